// The formation controller: root following, rebuild tests, the cost-matrix assignment with
// line balancing, repositioning and fixed set-ups.
//
// Sections: [Helpers] [Lifecycle] [Frame] [Root] [Rebuild tests] [Rebuild] [Reposition] [Fixed]
#include "team_tactics/TeamFormationController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Pitch.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {

// ---- [Helpers]

namespace {

// Serves both as the cost of a slot a player may not take and as the clamp limit when there is no
// pitch, where clamping to infinity leaves a finite position unchanged.
constexpr float kNoDistance = std::numeric_limits<float>::infinity();

// Zero counts as positive, and so does -0.0, so a value that must remember the negative side has
// to be truly below zero.
float SignOf(const float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Bits are compared instead of floats so that "unchanged" means exactly unchanged: a NaN equals
// itself, and 0.0 differs from -0.0.
uint32_t RepresentationOf(const float value) { return std::bit_cast<uint32_t>(value); }

// A stable insertion sort: runs repeat exactly and nothing is allocated.
template <class It, class Less>
void StableSort(const It first, const It last, const Less less) {
    // On an empty range first + 1 would already lie past the end.
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        // Only strictly greater elements move right, so equal ones keep their order: costs 2a, 2b,
        // 1 become 1, 2a, 2b.
        for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

// Highest average first; a result without any recorded cost has no average and sorts last.
bool HigherAverage(const TeamFormationController::PlayerResult* a, const TeamFormationController::PlayerResult* b) {
    // This test has to come before the one on b: two results without costs then compare false both
    // ways, which the sort treats as equal.
    if (a->AssignmentCount == 0) return false;
    if (b->AssignmentCount == 0) return true;
    return a->AssignmentAverage() > b->AssignmentAverage();
}

}  // namespace

std::string TeamFormationController::PlayerResult::ToString() const {
    const RugbyBase::Player* const player = Player.Get();
    return Engine::Format("[{0}] = {1:0.00}", player ? player->ToString() : std::string("None"), AssignmentAverage());
}

const char* ToString(const TeamFormationController::RebuildReason reason) {
    using R = TeamFormationController::RebuildReason;
    switch (reason) {
        case R::ForceRebuild: return "ForceRebuild";
        case R::DifferentFormation: return "DifferentFormation";
        case R::PlayerBitMaskChange: return "PlayerBitMaskChange";
        case R::LineReappear: return "LineReappear";
        case R::LineSlotDefecit: return "LineSlotDefecit";
        case R::OverlappingSlot: return "OverlappingSlot";
    }
    return "Unknown";
}

// ---- [Lifecycle]

TeamFormationController::TeamFormationController() { _slotPool.reserve(kInitialPoolCapacity); }

TeamFormationController::~TeamFormationController() = default;

// These handles may still be empty afterwards; BindToMatch asks for them again.
void TeamFormationController::Awake() {
    _team = GetComponent<Team>();
    _teamAI = GetComponent<TeamAI>();
}

void TeamFormationController::Start() { BindToMatch(); }

// Can be called more than once: it drops the old subscription, takes the handles from the team's
// present match and subscribes again. Without a match it leaves the controller unsubscribed, and
// Step retries once the team has one.
void TeamFormationController::BindToMatch() {
    if (!_team) _team = GetComponent<Team>();
    if (!_teamAI) _teamAI = GetComponent<TeamAI>();
    Team* const team = _team.Get();
    if (!team) return;
    Match* const match = team->Match.Get();
    // Must run while _match still refers to the old match, since the token belongs to that match's
    // event.
    if (_subscribed && _match) _match->OnMatchStateChanged.RemoveListener(_stateToken);
    _subscribed = false;
    _match = match;
    _ball = match ? match->Ball : Engine::Ref<Ball>();
    _pitch = Engine::Ref<Pitch>(const_cast<Pitch*>(team->GetPitch()));
    if (!match) return;
    // Makes the working copies of the lines now, so a later change between these formations finds
    // them ready in LinesFor.
    PrepareLines();
    _stateToken = match->OnMatchStateChanged.AddListener([this](const Match::MatchState state) { OnMatchStateChanged(state); });
    _subscribed = true;
    // The event reports only later changes, so the current state is handled by hand to set the
    // first root and do the first build.
    OnMatchStateChanged(match->State());
}

void TeamFormationController::OnDestroy() {
    if (_subscribed && _match) _match->OnMatchStateChanged.RemoveListener(_stateToken);
    _subscribed = false;
}

// ---- [Frame]

void TeamFormationController::Update() { Step(Engine::Time::DeltaTime()); }

// The order matters: the root moves first, the rebuild tests read the new normalised root, and
// repositioning then uses whichever slots are current. RepositionPlayers also runs after a
// rebuild, because a rebuild leaves slots at virtual positions and writes no player targets.
void TeamFormationController::Step(const float deltaTime) {
    if (!_match && _team && _team->Match) BindToMatch();  // the side met its match after Start
    if (!_match || !_team) return;
    // Tested before the fixed set-up flag, so while the match is stopped players are given their
    // own positions as targets even if a fixed set-up was chosen.
    if (State() == Match::MatchState::Stopped) {
        FollowPlayersWhileStopped();
        return;
    }
    if (_useFixedFormation) return;
    UpdateFormationRoot(deltaTime);
    RebuildReason reason = RebuildReason::ForceRebuild;
    if (NeedsRebuild(reason)) RebuildFormation(reason);
    RepositionPlayers();
}

void TeamFormationController::FollowPlayersWhileStopped() {
    // The loop below overwrites the players' targets. Without this reset, RepositionPlayers could
    // find its inputs unchanged on resuming and skip writing the formation targets back.
    _lastReposition.reset();
    const float heading = Heading();
    for (const Engine::Ref<Player>& player : _team->ActivePlayerList) {
        if (PlayerAI* const ai = PlayerAIOf(player.Get())) ai->FormationPosition = player->PitchPosition() * heading;
    }
}

// ---- [Root]

float TeamFormationController::Heading() const { return _team ? _team->TeamHeading.y : 1.0f; }

bool TeamFormationController::HasPossession() const { return _team && _team->HasPossession(); }

Match::MatchState TeamFormationController::State() const {
    return _match ? _match->State() : Match::MatchState::Stopped;
}

// Drops the height and turns the pitch position into the side's own frame. With a heading of -1, a
// ball at x 10, z 20 becomes (-10, -20).
Engine::Vector2 TeamFormationController::Relative(const Engine::Vector3 position) const {
    return Engine::Vector2(position.x, position.z) * Heading();
}

Engine::Vector2 TeamFormationController::BallRelativePosition() const {
    const Ball* const ball = _ball.Get();
    return ball ? Relative(ball->EffectivePosition()) : Engine::Vector2();
}

// Without a pitch the position comes back unchanged, still in metres.
Engine::Vector2 TeamFormationController::Normalised(const Engine::Vector2 position) const {
    const Pitch* const pitch = _pitch.Get();
    return pitch ? pitch->GetNormalisedPosition(position) : position;
}

// Slot positions and the normalised root are both taken from this point, while _formationRoot
// itself stays free of the side's offset.
Engine::Vector2 TeamFormationController::AdjustedFormationRoot() const {
    const TeamAI* const ai = _teamAI.Get();
    return _formationRoot + (ai ? ai->OffsetFromFormationRoot : Engine::Vector2());
}

void TeamFormationController::OnMatchStateChanged(Match::MatchState) {
    Ball* const ball = _ball.Get();
    if (ball) {
        // A kicked ball is met where it will next bounce, so the formation is built around the
        // landing point and not the ball in flight.
        _formationRoot = ball->BallMode() == Ball::Mode::Kicked ? Relative(ball->NextBouncePosition())
                                                                : Relative(ball->EffectivePosition());
    }
    // Restarts the ball delta from the new root, so the next open-play step does not add movement
    // made under the previous state.
    _previousBallPosition = _formationRoot;
    _normalisedFormationRoot = Normalised(AdjustedFormationRoot());
    RebuildFormation(RebuildReason::ForceRebuild);
}

// Places the root from the ball's mode first and the match state second, then derives its velocity
// and normalised position. Thrown and open-play steps move x by a scaled share of the ball's
// movement; the other branches set the root outright.
void TeamFormationController::UpdateFormationRoot(const float deltaTime) {
    // The velocity below divides by deltaTime. Written this way round, the test also rejects NaN.
    if (!(deltaTime > 0.0f)) return;
    Ball* const ball = _ball.Get();
    _previousFormationRoot = _formationRoot;
    _previousNormalisedFormationRoot = _normalisedFormationRoot;

    const Engine::Vector2 b = BallRelativePosition();
    const float scale = HasPossession() ? kOpenPlayPossessionXScale : kOpenPlayNonPossessionXScale;
    // A missing ball counts as Loose, so the Kicked branch can use the ball pointer without a test
    // of its own.
    const Ball::Mode mode = ball ? ball->BallMode() : Ball::Mode::Loose;
    const Match::MatchState state = State();
    using S = Match::MatchState;

    if (mode == Ball::Mode::Thrown) {
        _holdLine = true;
        // While the ball is in the air from a throw, the root keeps its last velocity along the
        // pitch instead of following the ball: at 6 m/s and a step of 0.02 s it moves 0.12 m.
        _formationRoot.y += _formationVelocity.y * deltaTime;
        _formationRoot.x += scale * (b.x - _previousBallPosition.x);
    } else if (mode == Ball::Mode::Kicked) {
        _holdLine = true;
        _formationRoot = Relative(ball->NextBouncePosition());
    } else if (state == S::OpenPlay) {
        if (HasPossession()) {
            _formationRoot.y = b.y;
        } else if (_holdLine && b.y > AdjustedFormationRoot().y) {
            // With the line held and the ball beyond the root, the root moves by a scaled part of
            // the ball's movement, with separate scales for forward and backward. The comparison
            // uses the adjusted root, so the side's own offset affects when the hold ends.
            const float moved = b.y - _previousBallPosition.y;
            _formationRoot.y =
                _previousFormationRoot.y + moved * (moved > 0.0f ? kOpenPlayPushLineYScale : kOpenPlayHoldLineYScale);
        } else {
            // The ball has come level with the root or behind it, so the hold ends and y follows
            // the ball exactly until another branch sets the flag again.
            _holdLine = false;
            _formationRoot.y = b.y;
        }
        _formationRoot.x += scale * (b.x - _previousBallPosition.x);
    } else if (state == S::Lineout) {
        _formationRoot = b;
        _holdLine = true;
    } else if (state == S::Penalty && _match->SelectedPenaltyOption() == Match::PenaltyOption::KickToGoal) {
        // Sets the root behind the ball as seen from this side, by the fixed offset along y.
        _formationRoot = {b.x, b.y - kKickForGoalPenaltyFormationOffset};
        _holdLine = true;
    } else if (state == S::Ruck || state == S::Maul || state == S::Scrum) {
        const Breakdown* const breakdown = _match->CurrentBreakdown.get();
        // The breakdown's own position is preferred to the ball's; it is in pitch coordinates and
        // needs the heading, whereas b is already relative to the team.
        _formationRoot = breakdown ? breakdown->CurrentPosition * Heading() : b;
        _holdLine = true;
    } else {
        _formationRoot = b;
        _holdLine = true;
    }
    // Stored after every branch, so the next delta covers exactly one step even when this branch
    // ignored the ball's movement.
    _previousBallPosition = b;

    _formationVelocity = (_formationRoot - _previousFormationRoot) / deltaTime;
    const float speed = _formationVelocity.Magnitude();
    // NaN would fail the speed comparison below and stay in the velocity, which the Thrown branch
    // feeds back into the root.
    if (std::isnan(speed)) {
        _formationVelocity = Engine::Vector2();
    } else if (speed >= MaximumFormationSpeed) {
        // Scales both components alike, so the direction is kept. Only the stored velocity is
        // limited; the root has already moved.
        _formationVelocity = _formationVelocity * (MaximumFormationSpeed / speed);
    }

    _normalisedFormationRoot = Normalised(AdjustedFormationRoot());
    const float previousSign = SignOf(_previousNormalisedFormationRoot.x);
    // Crossing the middle changes which side the lines are blended for. Within 0.1 of the middle
    // the old side is kept: going from -0.05 to 0.04 stores a tiny negative x, and a later 0.12
    // still differs in sign from it and forces the rebuild.
    if (SignOf(_normalisedFormationRoot.x) != previousSign) {
        if (std::fabs(_normalisedFormationRoot.x) < 0.1f) {
            // Close to the middle the formation stays mirrored for the side it came from.
            _normalisedFormationRoot.x = std::numeric_limits<float>::denorm_min() * previousSign;
        } else {
            RebuildFormation(RebuildReason::ForceRebuild);
        }
    }
}

// ---- [Rebuild tests]

uint32_t TeamFormationController::CurrentBitFlags() const {
    uint32_t flags = 0;
    const std::vector<Engine::Ref<Player>>& players = _team->ActivePlayerList;
    // The flags hold 32 bits, and shifting by 32 or more would be undefined.
    const std::size_t count = std::min<std::size_t>(players.size(), 32);
    const Engine::Ref<Player>* const refs = players.data();
    for (std::size_t i = 0; i < count; ++i) {
        const PlayerAI* const ai = PlayerAIOf(refs[i].Get());
        if (ai && ai->InFormation) flags |= 1u << i;
    }
    return flags;
}

// Besides answering, this refreshes each line's current count, which LineSlotDeficit then uses up,
// so it must run first. The loop does not stop at the first hit, because the remaining lines need
// their counts too.
bool TeamFormationController::LineReappeared() {
    FormationLines& lines = *_currentLines;
    bool reappeared = false;
    for (std::size_t i = 0; i < lines.AllLines().size(); ++i) {
        TeamLine& line = *lines.AllLines()[i];
        line.SetQueryNormalisedPosition(_normalisedFormationRoot);
        const int32_t now = line.VirtualSlotCount;
        const int32_t before = lines.PreviousSlotCounts[i];
        lines.CurrentSlotCounts[i] = now;
        lines.PreviousSlotCounts[i] = now;
        if (now > 0 && before == 0) reappeared = true;
    }
    return reappeared;
}

// Each placed player takes one from the line's current count, and a player who finds none left
// means a deficit. With four players on a line that now offers three slots, the fourth finds 0.
// The counts are spent afterwards and must be refreshed before another run.
bool TeamFormationController::LineSlotDeficit() {
    FormationLines& lines = *_currentLines;
    for (std::size_t i = 0; i < _finalSlots.size(); ++i) {
        const FormationSlot* const slot = _finalSlots[i];
        if (!slot || !slot->Player) break;
        const int32_t index = _finalSlotLineIndices[i];
        if (index < 0) continue;
        int32_t& count = lines.CurrentSlotCounts[static_cast<std::size_t>(index)];
        if (count <= 0) return true;
        --count;
    }
    return false;
}

bool TeamFormationController::SlotsOverlap() const {
    // With fewer than two slots the loop does not run. Slots of one line lie next to each other in
    // the pool, so neighbours are compared and pairs from different lines are skipped.
    for (int32_t i = _slotCount - 2; i >= 0; --i) {
        const FormationSlot& a = *_slotPool[static_cast<std::size_t>(i)];
        const FormationSlot& b = *_slotPool[static_cast<std::size_t>(i + 1)];
        // The distance is squared, so 0.01 stands for 0.1 m.
        if (a.Player && b.Player && a.Line == b.Line && (a.SlotPosition - b.SlotPosition).SqrMagnitude() < 0.01f) {
            return true;
        }
    }
    return false;
}

// Runs the cheap tests first and reports the first reason found. A rebuild clears every one of
// these conditions it can, so one reason is enough for a frame.
bool TeamFormationController::NeedsRebuild(RebuildReason& reason) {
    const TeamAI* const ai = _teamAI.Get();
    // Compared by pointer, as the handles compare: no copy of the side's handle each frame.
    const TeamFormation* const wanted = ai ? ai->CurrentFormation.get() : nullptr;
    if (_currentFormation.get() != wanted) {
        reason = RebuildReason::DifferentFormation;
        return true;
    }
    if (!_currentFormation || !_currentLines) return false;
    if (CurrentBitFlags() != _playerBitFlags) {
        reason = RebuildReason::PlayerBitMaskChange;
        return true;
    }
    // The line counts follow the normalised root, the deficit and overlap tests the slots; a
    // player lost since can only end a deficit or an overlap, never start one.
    const SettledTests inputs = CurrentTestInputs();
    // RebuildFormation and RepositionPlayers both raise _slotWrites, so equal inputs mean that
    // neither the slots nor the normalised root changed since all three tests last passed.
    if (_settledTests && *_settledTests == inputs) return false;
    if (LineReappeared()) {
        reason = RebuildReason::LineReappear;
        return true;
    }
    if (LineSlotDeficit()) {
        reason = RebuildReason::LineSlotDefecit;
        return true;
    }
    if (SlotsOverlap()) {
        reason = RebuildReason::OverlappingSlot;
        return true;
    }
    _settledTests = inputs;
    return false;
}

TeamFormationController::SettledTests TeamFormationController::CurrentTestInputs() const {
    return {_slotWrites,
            {RepresentationOf(_normalisedFormationRoot.x), RepresentationOf(_normalisedFormationRoot.y)}};
}

// ---- [Rebuild]

float TeamFormationController::GetDistanceXMultiplier(const Player& player, const RebuildReason reason) const {
    const bool breakdown = _match && MatchExtensions::IsBreakdownState(_match->State());
    // Sideways distance hardly counts for forwards in a breakdown, whatever the reason for the
    // rebuild: 10 m across weighs like 1 m.
    if (breakdown && PlayerPositionExtensions::IsForwardPosition(player.PlayerPosition)) return 0.1f;
    switch (reason) {
        case RebuildReason::ForceRebuild:
        case RebuildReason::DifferentFormation: return 1.0f;
        case RebuildReason::PlayerBitMaskChange:
        case RebuildReason::LineReappear:
        case RebuildReason::LineSlotDefecit:
        // Rebuilds during a running formation make sideways movement three times as dear, which
        // favours slots near the player's present x.
        case RebuildReason::OverlappingSlot: return 3.0f;
    }
    return 1.0f;
}

void TeamFormationController::PrepareLines() {
    const TeamAI* const ai = _teamAI.Get();
    if (!ai) return;
    for (const MatchFormationPair& pair : ai->MatchFormationPairs) {
        if (pair.DefensiveFormation) LinesFor(pair.DefensiveFormation);
        if (pair.AttackingFormation) LinesFor(pair.AttackingFormation);
    }
}

// Returns the controller's own copy, made on first use. Each copy is held through a unique_ptr, so
// _currentLines and the line pointers in the slots stay valid when other formations are added.
FormationLines& TeamFormationController::LinesFor(const std::shared_ptr<const TeamFormation>& formation) {
    std::unique_ptr<FormationLines>& lines = _lines[formation.get()];
    if (!lines) lines = std::make_unique<FormationLines>(formation);
    return *lines;
}

// Runs the whole assignment in a fixed order, each step reading what the one before it wrote:
// slots are counted, built, priced, given to players, numbered without gaps and lastly balanced
// between lines.
void TeamFormationController::RebuildFormation(const RebuildReason reason) {
    // Raised even when the method returns early, so results settled before this call are tested
    // again.
    ++_slotWrites;
    _lastReposition.reset();
    const TeamAI* const ai = _teamAI.Get();
    _currentFormation = ai ? ai->CurrentFormation : nullptr;
    if (!_currentFormation || !_team) return;
    _currentLines = &LinesFor(_currentFormation);
    ++_rebuildCount;
    _lastRebuildReason = reason;

    ResetAssignment();
    CountSlots();
    BuildSlots();
    BuildCostMatrix(reason);
    AssignSlots();
    SpaceOutSlots();
    BalanceAndFinalise();
}

void TeamFormationController::ResetAssignment() {
    for (TeamLine* const line : _currentLines->AllLines()) line->AllocatedSlots.clear();
    for (const std::unique_ptr<FormationSlot>& slot : _slotPool) {
        slot->Player = Engine::Ref<Player>();
        slot->Line = nullptr;
        slot->VirtualSlotIndex = 0;
    }
    for (PlayerResult& result : _playerResults) {
        if (!_playerResultsCreated) result.SlotCosts.reserve(kInitialPoolCapacity);
        result.SlotCosts.resize(_slotPool.size());
        result.Player = Engine::Ref<Player>();
        result.AssignmentTotal = 0.0f;
        result.AssignmentCount = 0;
        // The null slot and infinite cost mark unused entries. They sort behind the real costs,
        // and AssignSlots stops at the first null slot.
        for (PlayerSlotCost& cost : result.SlotCosts) cost = {nullptr, kNoDistance};
    }
    _playerResultsCreated = true;
    // The pool slots are about to be reused, and AppendFinal looks for the first null entry to
    // know where to write.
    _finalSlots.fill(nullptr);
    std::fill(_currentLines->CurrentSlotCounts.begin(), _currentLines->CurrentSlotCounts.end(), 0);
}

// Counts before anything is built so that the pool is large enough. The pool holds unique_ptrs, so
// growing it does not move slots that lines already point to, and every player's cost list grows
// with it.
void TeamFormationController::CountSlots() {
    int32_t count = 0;
    for (TeamLine* const line : _currentLines->AllLines()) {
        line->SetQueryNormalisedPosition(_normalisedFormationRoot);
        count += std::max(line->VirtualSlotCount, 0);
    }
    _slotCount = count;
    while (_slotPool.size() < static_cast<std::size_t>(count)) {
        _slotPool.push_back(std::make_unique<FormationSlot>());
        for (PlayerResult& result : _playerResults) result.SlotCosts.push_back({nullptr, kNoDistance});
    }
}

void TeamFormationController::BuildSlots() {
    const Engine::Vector2 root = AdjustedFormationRoot();
    std::size_t pooled = 0;
    for (TeamLine* const line : _currentLines->AllLines()) {
        line->SetQueryNormalisedPosition(_normalisedFormationRoot);
        line->Slots.clear();
        for (int32_t i = 0; i < line->VirtualSlotCount; ++i) {
            // Slots are handed out line by line, front line first when there is one. Lines of 4, 3
            // and 5 slots get pool entries 0-3, 4-6 and 7-11; SpaceOutSlots and SlotsOverlap
            // depend on each line's run being unbroken.
            FormationSlot& slot = *_slotPool[pooled++];
            slot.Player = Engine::Ref<Player>();
            slot.Line = line;
            const Engine::Vector2 offset = line->GetVirtualSlotOffset(i);
            slot.SlotPosition = root + offset;
            slot.VirtualOffsetX = offset.x;
            slot.VirtualSlotIndex = i;
            line->Slots.push_back(&slot);
        }
    }
}

void TeamFormationController::BuildCostMatrix(const RebuildReason reason) {
    _playerCount = 0;
    _playerBitFlags = 0;
    const std::vector<Engine::Ref<Player>>& players = _team->ActivePlayerList;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Player* const player = players[i].Get();
        const PlayerAI* const ai = PlayerAIOf(player);
        if (!ai || !ai->InFormation) continue;
        // Set before the limit on players is tested, because CurrentBitFlags knows no such limit
        // and the two must agree.
        if (i < 32) _playerBitFlags |= 1u << i;
        if (_playerCount >= kMaximumPlayers) continue;  // beyond a side's fifteen: no slot
        // Results are packed by count and not by list index, so players out of formation leave no
        // gaps in the first _playerCount entries.
        PlayerResult& result = _playerResults[static_cast<std::size_t>(_playerCount)];
        result.Player = players[i];
        FillPlayerResult(result, *player, reason);
        ++_playerCount;
    }
}

void TeamFormationController::FillPlayerResult(PlayerResult& result, const Player& player, const RebuildReason reason) {
    const Engine::Vector2 at = player.PitchPosition() * Heading();
    const float xMultiplier = GetDistanceXMultiplier(player, reason);
    const bool breakdown = TeamLineExtensions::IsInBreakdownState(player);
    std::size_t written = 0;
    // Every line's query position and every slot's virtual offset were set for this rebuild by
    // CountSlots and BuildSlots.
    for (int32_t s = 0; s < _slotCount; ++s) {
        FormationSlot& slot = *_slotPool[static_cast<std::size_t>(s)];
        const float base = TeamLineExtensions::GetSlotBaseCostForPlayer(
            *slot.Line, player.PlayerPosition, player.PlayerSide, breakdown, slot.VirtualSlotIndex,
            slot.VirtualOffsetX);
        // Forbidden slots are left out altogether; a single infinite cost would make the player's
        // total and average infinite.
        if (base == kNoDistance) continue;
        float cost = base * BaseCostMultiplier;
        // Costs below 1 ignore distance, so a strongly preferred slot stays cheap from anywhere on
        // the pitch. Otherwise distance is added per axis: with both multipliers at 1 and
        // xMultiplier at 3, a slot 2 m across and 4 m along adds 6 + 4 = 10.
        if (cost >= 1.0f) {
            const Engine::Vector2 d = slot.SlotPosition - at;
            cost += std::fabs(d.x) * DistanceCostMultiplier.x * xMultiplier + std::fabs(d.y) * DistanceCostMultiplier.y;
        }
        // NaN compares false with everything and would break the order of the cost sort.
        if (std::isnan(cost)) continue;
        result.SlotCosts[written++] = {&slot, cost};
        result.AssignmentTotal += cost;
        ++result.AssignmentCount;
    }
}

// A greedy assignment: players with the highest average cost choose first, and each takes the
// cheapest slot still free. If averages of 8 and 5 both favour one slot, the 8 gets it and the 5
// takes its next best. A player whose allowed slots are all taken stays without one.
void TeamFormationController::AssignSlots() {
    std::array<PlayerResult*, kMaximumPlayers> order{};
    for (int32_t i = 0; i < _playerCount; ++i) order[static_cast<std::size_t>(i)] = &_playerResults[static_cast<std::size_t>(i)];
    StableSort(order.begin(), order.begin() + _playerCount, HigherAverage);

    for (int32_t i = 0; i < _playerCount; ++i) {
        PlayerResult& result = *order[static_cast<std::size_t>(i)];
        const auto costs = result.SlotCosts.begin();
        // Sorts the list in place, so from here an entry's index no longer matches the pool index
        // and the slot must be read from its pointer. Equal costs keep pool order.
        StableSort(costs, costs + _slotCount,
                   [](const PlayerSlotCost& a, const PlayerSlotCost& b) { return a.Cost < b.Cost; });
        for (int32_t c = 0; c < _slotCount; ++c) {
            FormationSlot* const slot = result.SlotCosts[static_cast<std::size_t>(c)].Slot;
            if (!slot) break;
            if (slot->Player) continue;
            slot->Player = result.Player;
            // Slots are added in the order players chose, not by position along the line.
            slot->Line->AllocatedSlots.push_back(slot);
            break;
        }
    }
}

// Numbers the occupied slots of each line without gaps: players on virtual slots 0, 2 and 5 get
// spaced indices 0, 1 and 2. The spaced offset then depends on how many players the line holds and
// not on which virtual slots they took.
void TeamFormationController::SpaceOutSlots() {
    const TeamLine* previousLine = nullptr;
    int32_t counter = 0;
    for (int32_t s = 0; s < _slotCount; ++s) {
        FormationSlot& slot = *_slotPool[static_cast<std::size_t>(s)];
        if (!slot.Player) continue;
        if (slot.Line != previousLine) counter = 0;
        slot.SpacedSlotIndex = counter++;
        previousLine = slot.Line;
    }
}

// Moves the player at spaced index 0 of one line to index 0 of the other and returns false, with
// nothing changed, if that cannot be done. No slot cost is checked here; the caller pairs only
// lines that IsSimilar accepts.
bool TeamFormationController::ExchangeToBalance(TeamLine& intoLine, TeamLine& fromLine) {
    if (intoLine.AllocatedSlotCount() >= intoLine.VirtualSlotCount) return false;
    auto innermost = fromLine.AllocatedSlots.begin();
    for (; innermost != fromLine.AllocatedSlots.end(); ++innermost) {
        // AllocatedSlots is in order of choice, so index 0 has to be searched for. An empty line
        // ends the search with no match.
        if ((*innermost)->SpacedSlotIndex == 0) break;
    }
    if (innermost == fromLine.AllocatedSlots.end()) return false;
    FormationSlot* freeSlot = nullptr;
    for (FormationSlot* const slot : intoLine.Slots) {
        if (!slot->Player) {
            freeSlot = slot;
            break;
        }
    }
    if (!freeSlot) return false;

    // The slot pointer is copied first, since erasing invalidates the iterator.
    FormationSlot* const removed = *innermost;
    fromLine.AllocatedSlots.erase(innermost);
    // Both lines must keep indices from 0 without gaps: the giving line's 1, 2, 3 become 0, 1, 2,
    // and the receiving line's 0, 1 become 1, 2 to make room at 0.
    for (FormationSlot* const slot : fromLine.AllocatedSlots) --slot->SpacedSlotIndex;
    for (FormationSlot* const slot : intoLine.AllocatedSlots) ++slot->SpacedSlotIndex;
    intoLine.AllocatedSlots.push_back(freeSlot);
    freeSlot->Player = removed->Player;
    removed->Player = Engine::Ref<Player>();
    freeSlot->SpacedSlotIndex = 0;
    return true;
}

void TeamFormationController::AppendFinal(const TeamLine& line) {
    std::size_t next = static_cast<std::size_t>(FinalSlotCount());
    for (FormationSlot* const slot : line.AllocatedSlots) {
        if (next >= _finalSlots.size()) return;
        // The line index is stored beside the slot so that LineSlotDeficit can find the line's
        // count without a search on each test.
        _finalSlotLineIndices[next] = _currentLines->IndexOf(slot->Line);
        _finalSlots[next++] = slot;
    }
}

// Relies on the final list being filled from the front without holes, so the first null marks its
// end.
int32_t TeamFormationController::FinalSlotCount() const {
    int32_t count = 0;
    while (count < kMaximumPlayers && _finalSlots[static_cast<std::size_t>(count)]) ++count;
    return count;
}

// Each support line is compared with the first similar line after it, then written to the final
// list. Later passes look only at lines further on, so a line already written is not changed
// again.
void TeamFormationController::BalanceAndFinalise() {
    std::vector<TeamArcLine>& support = _currentLines->SupportLines();
    for (std::size_t i = 0; i < support.size(); ++i) {
        TeamArcLine& line = support[i];
        for (std::size_t j = i + 1; j < support.size(); ++j) {
            TeamArcLine& other = support[j];
            if (!TeamLineTypeExtensions::IsSimilar(line.LineType, other.LineType)) continue;
            const int32_t diff = line.AllocatedSlotCount() - other.AllocatedSlotCount();
            if (diff > 1) {
                // Moving half the difference, rounded down, leaves the lines at most one apart if
                // every exchange succeeds: 5 and 2 become 4 and 3, while 6 and 2 become 4 and 4.
                for (int32_t k = 0; k < diff / 2; ++k) {
                    if (!ExchangeToBalance(other, line)) break;
                }
            } else if (diff < -1) {
                for (int32_t k = 0; k < -diff / 2; ++k) {
                    if (!ExchangeToBalance(line, other)) break;
                }
            }
            break;
        }
        AppendFinal(line);
    }
    // The front line takes no part in balancing and is written last, so support lines come first
    // if the final list fills up.
    if (TeamFrontLine* const front = _currentLines->FrontLine()) AppendFinal(*front);
}

// ---- [Reposition]

void TeamFormationController::RepositionPlayers() {
    if (_useFixedFormation) return;
    const Pitch* const pitch = _pitch.Get();
    const float maxX = pitch ? pitch->TouchLineOffset() - 2.0f : kNoDistance;
    const float maxY = pitch ? pitch->TryLineOffset() + 0.2f : kNoDistance;
    // The side with the ball may follow it into the in-goal, never past the dead-ball line: a
    // kick at goal bouncing far beyond it took the whole side off the stadium.
    const float maxPossessionY = pitch ? pitch->DeadLineOffset() : kNoDistance;
    const bool possession = HasPossession();
    const Engine::Vector2 root = AdjustedFormationRoot();
    const RepositionInputs inputs{{RepresentationOf(root.x), RepresentationOf(root.y),
                                   RepresentationOf(_normalisedFormationRoot.x),
                                   RepresentationOf(_normalisedFormationRoot.y), RepresentationOf(maxX),
                                   RepresentationOf(maxY), RepresentationOf(maxPossessionY)},
                                  possession};
    // Equal inputs give equal targets, so the work is skipped. The assignment is not among the
    // inputs, which is why RebuildFormation has to clear the remembered value.
    if (_lastReposition && *_lastReposition == inputs) return;
    _lastReposition = inputs;
    ++_slotWrites;
    for (FormationSlot* const slot : _finalSlots) {
        if (!slot) break;
        if (!slot->Player || !slot->Line) continue;
        slot->Line->SetQueryNormalisedPosition(_normalisedFormationRoot);
        slot->SlotPosition = root + slot->Line->GetSpacedSlotOffset(slot->SpacedSlotIndex);
        PlayerAI* const ai = PlayerAIOf(slot->Player.Get());
        if (!ai) continue;
        Engine::Vector2 position = slot->SlotPosition;
        // Only the player's target is clamped; SlotPosition keeps the unclamped value, and that is
        // what SlotsOverlap compares.
        position.x = Engine::Mathf::Clamp(position.x, -maxX, maxX);
        const float limitY = possession ? maxPossessionY : maxY;
        position.y = Engine::Mathf::Clamp(position.y, -limitY, limitY);
        ai->FormationPosition = position;
    }
}

// ---- [Fixed]

void TeamFormationController::SetFixedFormation(const std::string& formationName, const bool moveKickerToBall) {
    const TeamAI* const ai = _teamAI.Get();
    Team* const team = _team.Get();
    const PlayerPositionTeamData* const setup =
        ai && ai->PlayerPositionData ? ai->PlayerPositionData->FindTeamDataByIdentifier(formationName) : nullptr;
    // An unknown name leaves the controller in its present mode, with no targets touched.
    if (!setup || !team) return;
    // From here Step no longer moves the root, rebuilds or repositions, so the targets written
    // below are not replaced by slot positions.
    _useFixedFormation = true;
    _lastReposition.reset();
    const float heading = Heading();
    const Ball* const ball = _ball.Get();
    for (const PlayerPositionTeamPlayerData& place : setup->PlayerPositions) {
        Player* const player = team->GetActivePlayer(place.Position, place.Side);
        PlayerAI* const playerAI = PlayerAIOf(player);
        if (!player || !playerAI) {
            Engine::Log::Error("ERROR!  Position not found in formation: " + formationName);
            continue;
        }
        // Authored places are already relative to the team, so unlike the ball's position below
        // they are not multiplied by the heading.
        Engine::Vector2 position(place.PlayerPosition.x, place.PlayerPosition.z);
        if (moveKickerToBall && place.Position == PlayerPosition::Position::FlyHalf && ball) {
            const Engine::Vector3 b = ball->EffectivePosition();
            position = {b.x * heading, b.z * heading - kFixedFormationPlayerDistanceFromBall};
        }
        playerAI->FormationPosition = position;
        playerAI->InFormation = true;
    }
}

// True when every active player who can act is within kMaximumDistance of his target, the limit
// itself included. Players without an AI or unable to act are passed over, so they cannot hold up
// the answer, and without a team it is true.
bool TeamFormationController::IsAtFormationPositions() const {
    const Team* const team = _team.Get();
    if (!team) return true;
    const float heading = Heading();
    for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
        const PlayerAI* const ai = PlayerAIOf(player.Get());
        if (!ai || !ai->CanAct()) continue;
        const Engine::Vector2 at = player->PitchPosition() * heading;
        if ((at - ai->FormationPosition).SqrMagnitude() > kMaximumDistance * kMaximumDistance) return false;
    }
    return true;
}

}  // namespace RugbyBase
