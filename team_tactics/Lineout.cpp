// The lineout's slots, decisions, winner, roles and timing.
#include "team_tactics/Lineout.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Mathf.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

using Role = Lineout::Role;
// Roles of slots 1 to 7 before any decision, as numbers 32, 33, 32, 33, 32, 33, 34: the Fake bit
// (32) plus the job. Slots 3 and 5 each belong to two groups and start as front lifters.
constexpr Role kInitialJumperRoles[Lineout::kJumperCount] = {
    Role::Fake | Role::FrontLift, Role::Fake | Role::Catcher, Role::Fake | Role::FrontLift, Role::Fake | Role::Catcher,
    Role::Fake | Role::FrontLift, Role::Fake | Role::Catcher, Role::Fake | Role::BackLift};
// Half-back offsets in metres from the mark: the first is the distance in from touch and gets its
// sign from InFieldSign, the second is the distance behind the mark, negative for both sides.
constexpr float kHalfBackInFromMark = 10.0f;
constexpr float kHalfBackBack = -3.0f;

// Slot 0 is the thrower, so groups start at 1, 3 and 5: Short covers slots 1-3, Medium 3-5, Long
// 5-7. Neighbouring groups share a lifter, slot 3 or slot 5.
int32_t GroupFirstSlot(const Lineout::Length length) { return 2 * static_cast<int32_t>(length) + 1; }

}  // namespace

const char* ToString(const Lineout::Length length) {
    // There is no default case, and a value cast from outside the enum falls through to "Unknown".
    switch (length) {
        case Lineout::Length::Short: return "Short";
        case Lineout::Length::Medium: return "Medium";
        case Lineout::Length::Long: return "Long";
    }
    return "Unknown";
}

std::string LineoutEntryPoint::ToString() const {
    // The role is printed as its raw bits, so a real catcher shows as 17 (16 + 1).
    return Engine::Format("{0} ({1})", EntryPoint::ToString(), static_cast<int32_t>(Role));
}

Lineout::Lineout(RugbyBase::Match& match, const Engine::Vector2 position) : ContestedBreakdown(match, position) {
    // Must come before BuildSides, because both slot tables read _slotSign. The call belongs in
    // this constructor, since a base constructor could not reach the overrides declared here.
    _slotSign = SlotSign();
    BuildSides();
}

float Lineout::SlotSign() const {
    // Example: a mark at x = -35 with the throwing side heading +1 gives -1. The value is taken
    // once at construction from InitialPosition, so the slots don't flip if the match's possession
    // changes later.
    return Engine::Mathf::Sign(InitialPosition.x) * TeamHeadingY(PossessionTeam().Get());
}

EntryPointList Lineout::PossessionEntryPoints() const {
    const float s = _slotSign;
    EntryPointList slots;
    // The order of the list is a contract: ThrowerEntryPoint reads index 0 and GroupFirstSlot
    // counts from index 1.
    slots.push_back(std::make_unique<LineoutEntryPoint>(Role::Thrower, Engine::Vector2(0.0f, 0.0f), Engine::Vector2(-s, 0.0f)));
    for (int32_t i = 0; i < kJumperCount; ++i) {
        // With s = -1 the first jumper's x offset is +6, so a mark at x = -35 puts him at -29, in
        // from touch. The -0.5 keeps him half a metre on his own side of the mark.
        slots.push_back(std::make_unique<LineoutEntryPoint>(
            kInitialJumperRoles[i], Engine::Vector2(-s * kJumperDistances[i], -0.5f), Engine::Vector2(s, 0.0f)));
    }
    return slots;
}

EntryPointList Lineout::NonPossessionEntryPoints() const {
    const float s = _slotSign;
    EntryPointList slots;
    // The defenders' slot 0 has the Thrower job too, but this man stands 3 m in and 3 m back. Only
    // the possession side's slot 0 is treated as the thrower when delays are set.
    slots.push_back(
        std::make_unique<LineoutEntryPoint>(Role::Thrower, Engine::Vector2(3.0f * s, -3.0f), Engine::Vector2(-s, 1.0f)));
    for (int32_t i = 0; i < kJumperCount; ++i) {
        // The x signs are the reverse of the possession side's, because the defenders' opposite
        // heading mirrors the offset; both rows therefore run in from touch.
        slots.push_back(std::make_unique<LineoutEntryPoint>(
            kInitialJumperRoles[i], Engine::Vector2(s * kJumperDistances[i], -0.5f), Engine::Vector2(-s, 0.0f)));
    }
    return slots;
}

// Which offset a half-back gets follows the match's side in possession, which can change
// while the lineout stands (a throw won by the other side); the heading that mirrors the offset
// must be that same side's, or the half-back is sent 10 m beyond touch instead of in from it.
float Lineout::InFieldSign() const {
    const Match* const match = OwningMatch();
    // Falls back to the breakdown's own throwing side when there is no match or the match has
    // nobody in possession.
    const TeamRef possession = match && match->PossessionTeam() ? match->PossessionTeam() : TeamRef(PossessionTeam());
    return Engine::Mathf::Sign(CurrentPosition.x) * TeamHeadingY(possession.Get());
}

std::optional<Engine::Vector2> Lineout::PossessionTeamNonPossessionHalfBackOffset() const {
    // Example: a mark at x = 35 with the side in possession heading +1 gives an offset of -10, so
    // the half-back waits at x = 25.
    return Engine::Vector2(-kHalfBackInFromMark * InFieldSign(), kHalfBackBack);
}

std::optional<Engine::Vector2> Lineout::NonPossessionTeamNonPossessionHalfBackOffset() const {
    // The sign is opposite to the method above, as this offset is mirrored by the other side's
    // heading: +10 for a side heading -1 also ends at x = 25.
    return Engine::Vector2(kHalfBackInFromMark * InFieldSign(), kHalfBackBack);
}

LineoutEntryPoint* Lineout::ThrowerEntryPoint() const {
    // The cast gives null for a slot that is null or of another type, so callers must test the
    // result.
    return dynamic_cast<LineoutEntryPoint*>(PossessionSide()->GetEntryPointAt(0));
}

void Lineout::SetActualLength(const std::optional<Length> length) {
    _actualLength = length;
    // The length may arrive before or after the decisions, so each setter resolves again. Passing
    // an empty length leaves WinningTeam as it was.
    ResolveForWinningTeam();
}

void Lineout::SignalTeamReady(const TeamRef& team, const Phase phase) {
    // An empty team counts as the non-possession side here, because IsPossessionSide is false for
    // it.
    if (IsPossessionSide(team)) {
        PossessionPhase = phase;
    } else {
        NonPossessionPhase = phase;
    }
    // The shared phase moves when both sides report the same one, but Throw from either side takes
    // effect at once. If one side reports PrepareThrow while the other is at Arrive, CurrentPhase
    // stays at Arrive.
    if (phase == Phase::Throw || PossessionPhase == NonPossessionPhase) CurrentPhase = phase;
}

void Lineout::SignalTacticalDecision(const TeamRef& team, const Length length) {
    const bool possession = IsPossessionSide(team);
    (possession ? _possessionTacticalDecision : _nonPossessionTacticalDecision) = length;
    // A repeated decision is allowed: it rewrites this side's jumper roles and draws new delays,
    // so any earlier AdjustDelays shift on those slots is lost. The other side's slots are
    // untouched.
    ReassignRoles(possession ? *PossessionSide() : *NonPossessionSide(), length);
    ResolveForWinningTeam();
}

std::optional<Lineout::Length> Lineout::GetTacticalDecision(const TeamRef& team) const {
    return IsPossessionSide(team) ? _possessionTacticalDecision : _nonPossessionTacticalDecision;
}

// The chosen group is written last, so a lifter shared with another group keeps its role and delay.
void Lineout::ReassignRoles(BreakdownTeam& side, const Length chosen) {
    // Gives one group its jobs and a single delay, so lifters and catcher act together. The delay
    // range comes from the catcher's limits, and missing slots are skipped.
    const auto assign = [&](const Length length, const Role outcome, const bool real) {
        LineoutEntryPoint* front = nullptr;
        LineoutEntryPoint* catcher = nullptr;
        LineoutEntryPoint* back = nullptr;
        GetCatcherGroupEntryPoints(&side, length, front, catcher, back);
        const BreakdownLimits& limits = BreakdownLimitsOf(catcher != nullptr ? catcher->Player.Get() : nullptr);
        const float delay = real ? limits.LineoutRealJumpTimeRange.PickRandom() : limits.LineoutFakeJumpTimeRange.PickRandom();
        const Role jobs[3] = {Role::FrontLift, Role::Catcher, Role::BackLift};
        LineoutEntryPoint* const group[3] = {front, catcher, back};
        for (int32_t i = 0; i < 3; ++i) {
            if (group[i] == nullptr) continue;
            group[i]->Role = outcome | jobs[i];
            group[i]->DelayBeforeAction = delay;
        }
    };
    // Example for Medium: Short and Long first write fakes over slots 1-3 and 5-7, then the chosen
    // group overwrites 3-5. Slot 3 goes from fake back lift (34) to real front lift (16), and
    // slots 1 to 7 end as 32, 33, 16, 17, 18, 33, 34.
    for (const Length length : {Length::Short, Length::Medium, Length::Long}) {
        if (length != chosen) assign(length, Role::Fake, false);
    }
    assign(chosen, Role::Real, true);
}

// "LineoutLosePossession" goes out only when the winner becomes the defenders, not again at
// every later re-resolution that keeps them the winner.
void Lineout::ResolveForWinningTeam() {
    // All three values must be present. The defenders' decision is only waited for; its value
    // never affects who wins.
    if (!_possessionTacticalDecision || !_nonPossessionTacticalDecision || !_actualLength) return;
    const TeamRef previous = WinningTeam;
    if (*_possessionTacticalDecision == *_actualLength) {
        WinningTeam = PossessionTeam();
        return;
    }
    WinningTeam = NonPossessionTeam();
    // An unset previous winner counts as a change, so the first loss is announced, and so is a
    // loss after the ball was won back.
    const bool becameDefenders = !previous || previous != WinningTeam;
    if (becameDefenders && PossessionTeam()) PossessionTeam()->InvokeMessage("LineoutLosePossession");
}

void Lineout::AdjustDelays(const float throwDuration, const float ballAirDuration, const float catchDuration) {
    LineoutEntryPoint* front = nullptr;
    LineoutEntryPoint* catcher = nullptr;
    LineoutEntryPoint* back = nullptr;
    GetWinningCatcherGroupEntryPoints(front, catcher, back);
    if (catcher == nullptr) return;
    // Time by which the catcher would be ready after the ball arrives. With a delay of 2.0 and
    // durations 0.5, 1.0 and 0.8 it is 2.0 + 0.8 - 1.5 = 1.3, and the thrower waits 1.3 s.
    const float slack = catcher->DelayBeforeAction + catchDuration - (throwDuration + ballAirDuration);
    if (slack >= 0.0f) {
        if (LineoutEntryPoint* const thrower = ThrowerEntryPoint()) thrower->DelayBeforeAction = slack;
        return;
    }
    // The ball would arrive too late for the jump, so the others wait longer. Slack is negative
    // here, so subtracting it adds time: -0.4 makes each delay 0.4 s longer.
    const auto delaySide = [slack](const BreakdownTeam& side, const int32_t first) {
        // Bounded by both counts, so near players beyond the last slot are never used as an index.
        const int32_t n = std::min(side.NearPlayerCount(), side.EntryPointCount());
        for (int32_t i = first; i < n; ++i) {
            if (auto* const entry = dynamic_cast<LineoutEntryPoint*>(side.GetEntryPointAt(i))) entry->DelayBeforeAction -= slack;
        }
    };
    // Starts at 1 to leave out the thrower, whose wait would cancel the gain; the defenders start
    // at 0 because their slot 0 does not throw.
    delaySide(*PossessionSide(), 1);
    delaySide(*NonPossessionSide(), 0);
}

void Lineout::GetCatcherGroupEntryPoints(const BreakdownTeam* const side, const Length length,
                                         LineoutEntryPoint*& frontLift, LineoutEntryPoint*& catcher,
                                         LineoutEntryPoint*& backLift) const {
    // Outputs are cleared first, so an early return never leaves a caller with stale pointers.
    frontLift = catcher = backLift = nullptr;
    if (side == nullptr) return;
    const int32_t first = GroupFirstSlot(length);
    frontLift = dynamic_cast<LineoutEntryPoint*>(side->GetEntryPointAt(first));
    catcher = dynamic_cast<LineoutEntryPoint*>(side->GetEntryPointAt(first + 1));
    backLift = dynamic_cast<LineoutEntryPoint*>(side->GetEntryPointAt(first + 2));
}

void Lineout::GetWinningCatcherGroupEntryPoints(LineoutEntryPoint*& frontLift, LineoutEntryPoint*& catcher,
                                                LineoutEntryPoint*& backLift) const {
    frontLift = catcher = backLift = nullptr;
    if (!_actualLength) return;
    // Until a winner is set this is false, so a known length alone yields the defenders' group.
    const bool possessionWins = WinningTeam && WinningTeam == PossessionTeam();
    GetCatcherGroupEntryPoints(possessionWins ? PossessionSide() : NonPossessionSide(), *_actualLength, frontLift,
                               catcher, backLift);
}

void Lineout::GetLosingCatcherGroupEntryPoints(LineoutEntryPoint*& frontLift, LineoutEntryPoint*& catcher,
                                               LineoutEntryPoint*& backLift) const {
    frontLift = catcher = backLift = nullptr;
    if (!_actualLength) return;
    const bool possessionWins = WinningTeam && WinningTeam == PossessionTeam();
    GetCatcherGroupEntryPoints(possessionWins ? NonPossessionSide() : PossessionSide(), *_actualLength, frontLift,
                               catcher, backLift);
}

void Lineout::GetTacticalCatcherGroupEntryPoints(const BreakdownTeam* const side, LineoutEntryPoint*& frontLift,
                                                 LineoutEntryPoint*& catcher, LineoutEntryPoint*& backLift) const {
    frontLift = catcher = backLift = nullptr;
    // A null side picks the defenders' decision here, but the next check returns before it is
    // used.
    const std::optional<Length>& decision =
        side == PossessionSide() ? _possessionTacticalDecision : _nonPossessionTacticalDecision;
    if (side == nullptr || !decision) return;
    GetCatcherGroupEntryPoints(side, *decision, frontLift, catcher, backLift);
}

PlayerRef Lineout::WinningCatcher() const {
    LineoutEntryPoint* front = nullptr;
    LineoutEntryPoint* catcher = nullptr;
    LineoutEntryPoint* back = nullptr;
    GetWinningCatcherGroupEntryPoints(front, catcher, back);
    // Empty until an actual length is set, or when the slot has no occupant.
    return catcher != nullptr ? catcher->Player : PlayerRef();
}

namespace {

// Copies the slot's values, so a view does not follow later role or delay changes. On false, the
// output keeps its former contents.
bool ViewOf(const LineoutEntryPoint* const entry, LineoutEntryPointView& out) {
    if (entry == nullptr) return false;
    out.Role = static_cast<int32_t>(entry->Role);
    out.DelayBeforeAction = entry->DelayBeforeAction;
    out.Player = entry->Player;
    return true;
}

}  // namespace

bool Lineout::GetThrowerEntryPoint(LineoutEntryPointView& out) const { return ViewOf(ThrowerEntryPoint(), out); }

bool Lineout::GetWinningCatcher(LineoutEntryPointView& out) const {
    LineoutEntryPoint* front = nullptr;
    LineoutEntryPoint* catcher = nullptr;
    LineoutEntryPoint* back = nullptr;
    GetWinningCatcherGroupEntryPoints(front, catcher, back);
    return ViewOf(catcher, out);
}

bool Lineout::GetEntryPoint(const PlayerRef& player, LineoutEntryPointView& out) const {
    // The one-argument call picks the base class overload, which the using declaration in the
    // header keeps visible beside this one.
    return ViewOf(dynamic_cast<const LineoutEntryPoint*>(GetEntryPoint(player)), out);
}

void Lineout::ResolveBreakdown(float) {
    // The elapsed time is unused: nothing here moves the mark or contests the ball.
    CheckPlayerDistances();
    EnsureActive();
}

void Lineout::EnsureActive() {
    // Guarded by Active so that SetActive runs once, not at every update during the throw.
    if (!Active() && CurrentPhase == Phase::Throw) SetActive(true);
}

}  // namespace RugbyBase
