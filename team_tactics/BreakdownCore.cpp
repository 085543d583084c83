// The shared breakdown rules: allocation, slots, far and near lists, places and facings,
// the held ball, events and messages.
#include "team_tactics/BreakdownCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/Format.h"
#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/PitchExtensions.h"
#include "match/PlayerStats.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerEvents.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

using PlayerList = std::vector<PlayerRef>;

// Every change of who a breakdown involves (and every breakdown built) is counted, so that the
// players' per-tick checks may keep their answers between changes.
void NoteInvolvementChange() { ++*IBreakdownInvolvement::ChangeCounter(); }

// Compares through the IMatchPlayer base, the type Names takes. Null is never a member, so an
// empty reference is not mistaken for a listed player.
bool Contains(const PlayerList& list, const Player* const player) {
    if (player == nullptr) return false;
    const IMatchPlayer* const named = player;
    return std::any_of(list.begin(), list.end(), [named](const PlayerRef& p) { return p.Names(named); });
}

// A null player would be appended, as Contains says no to it; EnsureNear therefore tests the
// reference before calling.
void AppendOnce(PlayerList& list, const PlayerRef& player) {
    if (!Contains(list, player.Get())) list.push_back(player);
}

// A player without stats adds nothing to his side's power.
float PowerOf(const Player& player) {
    const PlayerStats* const stats = player.PlayerStats.Get();
    return stats != nullptr ? stats->CurrentWeightPower() : 0.0f;
}

// True for either half of a standing tackle, the one grabbing and the one grabbed. AllocatePlayer
// uses it to steer such a player to the fixed place.
bool IsActingTackleGrab(const Player& player) {
    const PlayerAnimatorManager* const manager = player.PlayerStateManager.Get();
    return manager != nullptr &&
           (manager->IsActingSpecific("Standing Tackle Grab") || manager->IsActingSpecific("Standing Tackled Grabbed"));
}

}  // namespace

// ---- [Helpers]

const BreakdownLimits& DefaultBreakdownLimits() {
    // A single object that lives until the program ends, so BreakdownLimitsOf can hand out a
    // reference to it.
    static const BreakdownLimits limits;
    return limits;
}

const BreakdownLimits& BreakdownLimitsOf(const Player* const player) {
    if (player == nullptr || !player->PlayerLimits) return DefaultBreakdownLimits();
    return player->PlayerLimits->Breakdowns;
}

// The sign of the team's heading, by which layouts are multiplied; without a team it is 1, which
// leaves a layout as authored.
float TeamHeadingY(const Team* const team) { return team != nullptr ? Engine::Mathf::Sign(team->TeamHeading.y) : 1.0f; }

int32_t ConsecutiveBreakdownCountOfTeam(const Team* const team) {
    const TeamAI* const ai = TeamAIOf(team);
    return ai != nullptr ? ai->ConsecutiveBreakdownCount() : 0;
}

// ---- [Entry points]

std::string EntryPoint::ToString() const {
    return Engine::Format("{0}: {1}", Engine::Format("({0}, {1})", PositionOffset.x, PositionOffset.y),
                          Player ? Player->ToString() : std::string("null"));
}

// ---- [BreakdownTeam]

BreakdownTeam::BreakdownTeam(ContestedBreakdown& breakdown, EntryPointList entryPoints,
                             const Engine::Vector2 interlockOffset, const float headingY,
                             const bool reserveForFixedPlayer, const bool preserveEntryOrder, const float nearDistance,
                             const float farDistance)
    : _nearDistance(nearDistance),
      _farDistance(farDistance),
      _entryPoints(std::move(entryPoints)),
      _breakdown(&breakdown),
      _interlockOffset(interlockOffset),
      _headingY(headingY),
      _reserveForFixedPlayer(reserveForFixedPlayer),
      _preserveEntryOrder(preserveEntryOrder) {
    // _layout keeps the offsets as authored, while the entry points hold them turned to the team's
    // heading. Multiplying by -1 turns both axes: (1, -2) becomes (-1, 2). Reset needs the
    // untouched values to apply a new heading.
    _layout.reserve(_entryPoints.size());
    for (const std::unique_ptr<EntryPoint>& entry : _entryPoints) {
        _layout.emplace_back(entry->PositionOffset, entry->Facing);
        entry->PositionOffset *= _headingY;
        entry->Facing *= _headingY;
    }
    // Room for everyone, so allocation during play does not allocate memory.
    const std::size_t capacity = _entryPoints.size() + 2;
    _players.reserve(capacity);
    _nearPlayers.reserve(capacity);
    _farPlayers.reserve(capacity);
    NoteInvolvementChange();
}

// Makes the side ready for another breakdown without rebuilding it. Offsets are computed from
// _layout, not from their current values, which already carry the old heading and would be turned
// twice. The entry points themselves stay where they are, and clearing the lists keeps their
// memory.
void BreakdownTeam::Reset(const float headingY) {
    _headingY = headingY;
    for (std::size_t i = 0; i < _entryPoints.size(); ++i) {
        EntryPoint& entry = *_entryPoints[i];
        entry.Player = PlayerRef();
        entry.PositionOffset = _layout[i].first * _headingY;
        entry.Facing = _layout[i].second * _headingY;
    }
    _halfBackPlayer = PlayerRef();
    _fixedPlayer = PlayerRef();
    _players.clear();
    _nearPlayers.clear();
    _farPlayers.clear();
    NoteInvolvementChange();
}

// The first to arrive, since players are appended to the near list as they come into range.
PlayerRef BreakdownTeam::FirstNearPlayer() const {
    return _nearPlayers.empty() ? PlayerRef() : _nearPlayers.front();
}

// Counts only players who have reached their place, and leaves out the ball carrier even when he
// is near.
float BreakdownTeam::TeamPower() const {
    float power = 0.0f;
    for (const PlayerRef& player : _nearPlayers) {
        if (player && !player->PlayerInPossession()) power += PowerOf(*player);
    }
    return power;
}

// The y of the occupied slot farthest from the centre line, with its sign kept: slots taken at
// -0.5 and -1.5 give -1.5. Empty slots do not count, and a side with none taken gives 0.
float BreakdownTeam::HindLegOffset() const {
    float offset = 0.0f;
    bool found = false;
    for (const std::unique_ptr<EntryPoint>& entry : _entryPoints) {
        if (!entry->Player) continue;
        if (!found || std::fabs(entry->PositionOffset.y) > std::fabs(offset)) offset = entry->PositionOffset.y;
        found = true;
    }
    return offset;
}

// The three lists mark how far a player has come: allocated, within the far distance, and at his
// place. Being near does not imply being far, because EnsureNear adds a player directly.
bool BreakdownTeam::IsInvolved(const Player* const player) const { return Contains(_players, player); }
bool BreakdownTeam::IsNear(const Player* const player) const { return Contains(_nearPlayers, player); }
bool BreakdownTeam::IsFar(const Player* const player) const { return Contains(_farPlayers, player); }

// The half back stands in the player list but takes no entry point, so he raises the number
// needed: three slots are full at three players, or at four once a half back is allocated.
bool BreakdownTeam::IsFull() const {
    return PlayerCount() == EntryPointCount() + (_halfBackPlayer ? 1 : 0);
}

bool BreakdownTeam::IsFullyNear() const {
    return NearPlayerCount() == EntryPointCount() + (_halfBackPlayer ? 1 : 0);
}

// An index out of range gives an empty reference instead of reading past the list, which lets
// InvokeMessageOnPlayers loop by the far count.
PlayerRef BreakdownTeam::GetAllocatedPlayer(const int32_t index) const {
    if (index < 0 || index >= PlayerCount()) return {};
    return _players[static_cast<std::size_t>(index)];
}

PlayerRef BreakdownTeam::GetNearPlayer(const int32_t index) const {
    if (index < 0 || index >= NearPlayerCount()) return {};
    return _nearPlayers[static_cast<std::size_t>(index)];
}

// Gives null for -1, so the result of a failed index lookup can be passed straight in. The side
// keeps ownership of the entry point.
EntryPoint* BreakdownTeam::GetEntryPointAt(const int32_t index) const {
    if (index < 0 || index >= EntryPointCount()) return nullptr;
    return _entryPoints[static_cast<std::size_t>(index)].get();
}

int32_t BreakdownTeam::GetEntryPointIndex(const Player* const player) const {
    // Without this test a null player would match the first empty slot, whose reference is null
    // too.
    if (player == nullptr) return -1;
    for (int32_t i = 0; i < EntryPointCount(); ++i) {
        if (_entryPoints[static_cast<std::size_t>(i)]->Player.Get() == player) return i;
    }
    return -1;
}

EntryPoint* BreakdownTeam::GetEntryPoint(const Player* const player) const {
    return GetEntryPointAt(GetEntryPointIndex(player));
}

// The place in the order of allocation. On a side that preserves entry order this is also the
// number of the slot meant for the player.
int32_t BreakdownTeam::PlayerListIndex(const Player* const player) const {
    for (int32_t i = 0; i < PlayerCount(); ++i) {
        if (_players[static_cast<std::size_t>(i)].Get() == player) return i;
    }
    return -1;
}

// A point behind the last occupied slot, seen from the team's heading. With a clearance of 1 and
// the hind leg at -1.5, heading 1 gives -2.5; for heading -1 the leg is at 1.5 and the point at
// 2.5.
Engine::Vector2 BreakdownTeam::HindLegPoint() const {
    return Engine::Vector2(0.0f, HindLegOffset() - _headingY * _breakdown->HalfBackHindLegOffset()) + _interlockOffset;
}

// Chooses between three offsets: the half back holds the ball, his team holds it, or neither. An
// offset that is not set falls back to the hind leg.
Engine::Vector2 BreakdownTeam::HalfBackOffset() const {
    const Player* const halfBack = _halfBackPlayer.Get();
    std::optional<Engine::Vector2> offset;
    if (halfBack != nullptr && halfBack->PlayerInPossession()) {
        offset = _breakdown->PossessionHalfBackOffset();
    } else {
        const Match* const match = _breakdown->OwningMatch();
        const bool teamHasPossession =
            halfBack != nullptr && match != nullptr && halfBack->Team && match->PossessionTeam() == halfBack->Team;
        offset = teamHasPossession ? _breakdown->PossessionTeamNonPossessionHalfBackOffset()
                                   : _breakdown->NonPossessionTeamNonPossessionHalfBackOffset();
    }
    // Only the chosen offset is multiplied by the heading here; HindLegPoint has already taken it
    // into account.
    return offset ? *offset * _headingY : HindLegPoint();
}

// Tries the half back's place, then the player's own slot, then the slot his list position
// promises him, and last the centre of the side. GetPlayerFacing and GetPlayerPlace follow the
// same order, so a change here belongs in all three.
Engine::Vector2 BreakdownTeam::GetPlayerPositionOffset(const Player* const player) const {
    if (IsHalfBack(player)) return HalfBackOffset();
    if (const EntryPoint* const entry = GetEntryPoint(player)) return entry->PositionOffset + _interlockOffset;
    // With a preserved order the slot is known from the moment of allocation, so a player can head
    // for it before he has taken it.
    if (_preserveEntryOrder) {
        if (const EntryPoint* const entry = GetEntryPointAt(PlayerListIndex(player))) {
            return entry->PositionOffset + _interlockOffset;
        }
    }
    return _interlockOffset;
}

Engine::Vector2 BreakdownTeam::GetPlayerFacing(const Player* const player) const {
    // Straight up the pitch in the team's direction, for the half back and for players without a
    // slot.
    const Engine::Vector2 straight(0.0f, _headingY);
    if (IsHalfBack(player)) return straight;
    if (const EntryPoint* const entry = GetEntryPoint(player)) return entry->Facing;
    if (_preserveEntryOrder && PlayerListIndex(player) >= 0) {
        if (const EntryPoint* const entry = GetEntryPointAt(PlayerListIndex(player))) return entry->Facing;
    }
    return straight;
}

// Position and facing from a single search of the slots, for callers that need both. It must give
// what GetPlayerPositionOffset and GetPlayerFacing give separately.
std::pair<Engine::Vector2, Engine::Vector2> BreakdownTeam::GetPlayerPlace(const Player* const player) const {
    const Engine::Vector2 straight(0.0f, _headingY);
    if (IsHalfBack(player)) return {HalfBackOffset(), straight};
    const EntryPoint* entry = GetEntryPoint(player);
    if (entry == nullptr && _preserveEntryOrder) entry = GetEntryPointAt(PlayerListIndex(player));
    if (entry != nullptr) return {entry->PositionOffset + _interlockOffset, entry->Facing};
    return {_interlockOffset, straight};
}

// Allocating a player who is already listed succeeds without listing him twice: a second
// place would shift every later slot of a preserve-order side.
bool BreakdownTeam::AllocatePlayer(const PlayerRef& player) {
    if (!player) return false;
    // Comes before the limit below, so a player already listed still succeeds when the side can
    // take no more.
    if (IsInvolved(player.Get())) return true;
    // A grabbing or grabbed player goes to the fixed place. If another player holds it, he carries
    // on as an ordinary entrant.
    if (IsActingTackleGrab(*player) && AllocateFixedPlayer(player)) return true;
    // The list may grow to one more than the slots here: with three slots a fourth player is
    // accepted and a fifth refused. The half back counts towards this as well.
    if (PlayerCount() >= EntryPointCount() + 1) return false;
    _players.push_back(player);
    NoteInvolvementChange();
    return true;
}

// There is one half back for each breakdown. Asking again for the same player succeeds and another
// is refused, as is a player already listed in a different role.
bool BreakdownTeam::AllocateHalfBack(const PlayerRef& player) {
    if (!player) return false;
    if (_halfBackPlayer) return _halfBackPlayer.Get() == player.Get();
    if (IsInvolved(player.Get())) return false;
    _halfBackPlayer = player;
    _players.push_back(player);
    NoteInvolvementChange();
    return true;
}

// Follows the half back's rules for the fixed place. It only marks and lists the player; his slot
// is handed out later by AllocateEntryPoint.
bool BreakdownTeam::AllocateFixedPlayer(const PlayerRef& player) {
    if (!player) return false;
    if (_fixedPlayer) return _fixedPlayer.Get() == player.Get();
    if (IsInvolved(player.Get())) return false;
    _fixedPlayer = player;
    _players.push_back(player);
    NoteInvolvementChange();
    return true;
}

// Gives the index of the player's slot, or -1 when he gets none. He must have been allocated
// first, since only players in the list are served.
int32_t BreakdownTeam::AllocateEntryPoint(const PlayerRef& player) {
    const int32_t listIndex = PlayerListIndex(player.Get());
    if (!player || listIndex < 0 || _entryPoints.empty()) return -1;
    const auto takeSlot = [&](const int32_t index) -> int32_t {
        EntryPoint* const entry = GetEntryPointAt(index);
        if (entry == nullptr) return -1;
        // Asking again for a slot he already holds gives the same index, so repeated calls do no
        // harm.
        if (entry->Player.Get() == player.Get()) return index;
        if (entry->Player) return -1;
        entry->Player = player;
        return index;
    };
    // The slot with his list number or none: if it is taken or past the last one he gets -1, and
    // no other slot is tried, which keeps the order intact.
    if (_preserveEntryOrder) return takeSlot(listIndex);
    // Slot 0 is held back for the fixed player and stays empty until he claims it. With three
    // slots the others get 1 and 2, and a third ordinary player gets -1.
    if (_reserveForFixedPlayer && _fixedPlayer.Get() == player.Get()) return takeSlot(0);
    for (int32_t i = _reserveForFixedPlayer ? 1 : 0; i < EntryPointCount(); ++i) {
        EntryPoint& entry = *_entryPoints[static_cast<std::size_t>(i)];
        if (entry.Player.Get() == player.Get()) return i;
        if (!entry.Player) {
            entry.Player = player;
            return i;
        }
    }
    return -1;
}

// Adds the player without looking at his distance or whether he has a slot.
void BreakdownTeam::EnsureNear(const PlayerRef& player) {
    if (player) AppendOnce(_nearPlayers, player);
}

void BreakdownTeam::CheckFarPlayers(const Engine::Vector2 currentPosition) {
    // Distance is taken to the first entry point, not to the player's own, because he may not have
    // a slot until he passes this test.
    const Engine::Vector2 reference =
        currentPosition + (_entryPoints.empty() ? Engine::Vector2() : _entryPoints.front()->PositionOffset);
    // Index loop: giving a slot never changes the player list.
    for (std::size_t i = 0; i < _players.size(); ++i) {
        const PlayerRef player = _players[i];
        if (!player || IsFar(player.Get())) continue;
        // A player exactly at the far distance is still outside.
        if (Engine::Vector2::Distance(player->PitchPosition(), reference) >= _farDistance) continue;
        _farPlayers.push_back(player);
        // Slots go out as players arrive. When several come into range in the same pass, the one
        // allocated earlier is served first.
        if (!IsHalfBack(player.Get()) && GetEntryPointIndex(player.Get()) < 0) AllocateEntryPoint(player);
    }
}

void BreakdownTeam::CheckNearPlayers(const Engine::Vector2 currentPosition) {
    // Goes through the slots, not the player list, so a player who has not been given a slot is
    // passed over here.
    for (const std::unique_ptr<EntryPoint>& entry : _entryPoints) {
        const PlayerRef& player = entry->Player;
        if (!player || IsNear(player.Get())) continue;
        const Engine::Vector2 slot = currentPosition + entry->PositionOffset;
        if (Engine::Vector2::Distance(player->PitchPosition(), slot) < _nearDistance) _nearPlayers.push_back(player);
    }
    // The half back holds no entry point, so the loop above misses him and he is measured against
    // his own place.
    if (_halfBackPlayer && !IsNear(_halfBackPlayer.Get())) {
        const Engine::Vector2 place = currentPosition + HalfBackOffset();
        if (Engine::Vector2::Distance(_halfBackPlayer->PitchPosition(), place) < _nearDistance) {
            _nearPlayers.push_back(_halfBackPlayer);
        }
    }
}

// ---- [ContestedBreakdown]

ContestedBreakdown::ContestedBreakdown(RugbyBase::Match& match, const Engine::Vector2 position)
    : _match(&match), _possessionTeam(match.PossessionTeam()), _nonPossessionTeam(match.NonPossessionTeam()) {
    // The two sides are not made here; BuildSides does that. Until it has run both are null, and
    // the lookups below answer with empty results.
    InitialPosition = position;
    CurrentPosition = position;
    NoteInvolvementChange();
}

ContestedBreakdown::~ContestedBreakdown() = default;

// Makes both sides from the same rules, each turned to its own team's heading. The side without
// the ball is also shifted sideways by kInterlockXOffset, so the two rows fit between each other.
void ContestedBreakdown::BuildSides() {
    _possession = std::make_unique<BreakdownTeam>(*this, PossessionEntryPoints(), Engine::Vector2(0.0f, 0.0f),
                                                  TeamHeadingY(_possessionTeam.Get()), ReserveFixedPlayerEntryPoint(),
                                                  PreserveEntryOrder(), NearDistance(), FarDistance());
    _nonPossession = std::make_unique<BreakdownTeam>(
        *this, NonPossessionEntryPoints(), Engine::Vector2(kInterlockXOffset, 0.0f),
        TeamHeadingY(_nonPossessionTeam.Get()), ReserveFixedPlayerEntryPoint(), PreserveEntryOrder(), NearDistance(),
        FarDistance());
}

// Prepares the same object for a new breakdown. The teams are read from the match again before the
// sides are reset, because each reset takes its heading from the team now in that role. Layouts
// belong to the role, not the team: whoever has the ball gets the possession slots.
void ContestedBreakdown::Renew(const Engine::Vector2 position) {
    RugbyBase::Match* const match = _match.Get();
    InitialPosition = position;
    CurrentPosition = position;
    WinningTeam = TeamRef();
    ImmediateWin = false;
    ElapsedTime = 0.0f;
    ClearedTeam = TeamRef();
    _currentSpeed = 0.0f;
    _possessionTeam = match ? match->PossessionTeam() : TeamRef();
    _nonPossessionTeam = match ? match->NonPossessionTeam() : TeamRef();
    NoteInvolvementChange();  // the sides may have swapped
    _active = false;
    _keepBallInBreakdown = false;
    if (_possession) _possession->Reset(TeamHeadingY(_possessionTeam.Get()));
    if (_nonPossession) _nonPossession->Reset(TeamHeadingY(_nonPossessionTeam.Get()));
}

// Empty until there is a winner; after that it is whichever of the two teams did not win.
TeamRef ContestedBreakdown::LosingTeam() const {
    if (!WinningTeam) return {};
    return WinningTeam == _possessionTeam ? _nonPossessionTeam : _possessionTeam;
}

// One player at his place on either side is enough.
bool ContestedBreakdown::BreakdownEngaged() const {
    return (_possession && _possession->NearPlayerCount() > 0) ||
           (_nonPossession && _nonPossession->NearPlayerCount() > 0);
}

void ContestedBreakdown::SetActive(const bool active) { _active = active; }

BreakdownTeam* ContestedBreakdown::GetBreakdownTeam(const Player* const player) const {
    if (player == nullptr || !player->Team) return nullptr;
    return GetBreakdownTeam(player->Team.Get());
}

// Any team other than the one in possession gets the other side, even one not taking part. The
// roles are those noted at construction or by Renew, so a turnover in the match does not swap the
// sides meanwhile.
BreakdownTeam* ContestedBreakdown::GetBreakdownTeam(const Team* const team) const {
    if (team == nullptr) return nullptr;
    return team == _possessionTeam.Get() ? _possession.get() : _nonPossession.get();
}

// Like the lookups that follow, this relies on GetBreakdownTeam giving null for an empty reference
// or a player without a team, and then answers with a neutral value.
bool ContestedBreakdown::IsPlayerInvolvedInBreakdown(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr && side->IsInvolved(player.Get());
}

bool BreakdownTeam::IsHalfBack(const Player* const player) const {
    return player != nullptr && _halfBackPlayer.Get() == player;
}

bool ContestedBreakdown::IsPlayerNear(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr && side->IsNear(player.Get());
}

bool ContestedBreakdown::IsFull(const TeamRef& team) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    return side != nullptr && side->IsFull();
}

bool ContestedBreakdown::IsFullyNear(const TeamRef& team) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    return side != nullptr && side->IsFullyNear();
}

PlayerRef ContestedBreakdown::GetAllocatedHalfBack(const TeamRef& team) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    return side != nullptr ? side->AllocatedHalfBack() : PlayerRef();
}

PlayerRef ContestedBreakdown::GetAllocatedPlayer(const TeamRef& team, const int32_t index) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    return side != nullptr ? side->GetAllocatedPlayer(index) : PlayerRef();
}

PlayerRef ContestedBreakdown::GetFirstNearPlayer(const TeamRef& team) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    return side != nullptr ? side->FirstNearPlayer() : PlayerRef();
}

EntryPoint* ContestedBreakdown::GetEntryPoint(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr ? side->GetEntryPoint(player.Get()) : nullptr;
}

int32_t ContestedBreakdown::GetPlayerIndex(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr ? side->GetEntryPointIndex(player.Get()) : -1;
}

// Pitch position of the player's place: the breakdown's current position plus his offset. A player
// with no side is sent to the centre.
Engine::Vector2 ContestedBreakdown::GetPlayerPosition(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr ? CurrentPosition + side->GetPlayerPositionOffset(player.Get()) : CurrentPosition;
}

Engine::Vector2 ContestedBreakdown::GetPlayerFacing(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr ? side->GetPlayerFacing(player.Get()) : Engine::Vector2(0.0f, 1.0f);
}

Breakdown::PlayerPlace ContestedBreakdown::GetPlayerPlace(const PlayerRef& player) const {
    const BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    if (side == nullptr) return {CurrentPosition, Engine::Vector2(0.0f, 1.0f)};
    const auto [offset, facing] = side->GetPlayerPlace(player.Get());
    return {CurrentPosition + offset, facing};
}

float ContestedBreakdown::GetPlayerDistance(const EntryPoint& entryPoint) const {
    // An empty slot is infinitely far away, so it cannot pass for one whose player has arrived.
    if (!entryPoint.Player) return Engine::Mathf::Infinity;
    return Engine::Vector2::Distance(entryPoint.Player->PitchPosition(), CurrentPosition + entryPoint.PositionOffset);
}

bool ContestedBreakdown::AllocatePlayerToBreakdown(const PlayerRef& player) {
    // Once a team has won, kinds that close their entry refuse everyone, including players already
    // allocated, because this test runs before the side is asked.
    if (WinningPreventsEntry() && WinningTeam) return false;
    BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr && side->AllocatePlayer(player);
}

bool ContestedBreakdown::AllocateHalfBack(const PlayerRef& player) {
    if (WinningPreventsEntry() && WinningTeam) return false;
    BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr && side->AllocateHalfBack(player);
}

bool ContestedBreakdown::AllocateFixedPlayerToBreakdown(const PlayerRef& player) {
    if (WinningPreventsEntry() && WinningTeam) return false;
    BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    return side != nullptr && side->AllocateFixedPlayer(player);
}

// Puts a player into the contest at once, whatever his distance and even after a win. He must
// already be allocated to receive a slot; otherwise he is listed as near without one.
void ContestedBreakdown::EnsureEngagingPlayer(const PlayerRef& player) {
    BreakdownTeam* const side = GetBreakdownTeam(player.Get());
    if (side == nullptr) return;
    side->EnsureNear(player);
    side->AllocateEntryPoint(player);
}

// No slot is asked for, as the half back's place does not come from the entry points.
void ContestedBreakdown::EnsureEngagingHalfBack(const PlayerRef& player) {
    if (BreakdownTeam* const side = GetBreakdownTeam(player.Get())) side->EnsureNear(player);
}

Ball* ContestedBreakdown::MatchBall() const { return _match ? _match->Ball.Get() : nullptr; }

Engine::Vector2 ContestedBreakdown::BallPitchPosition() const {
    const Ball* const ball = MatchBall();
    // Without a ball the breakdown's own position stands in, so callers need not handle its
    // absence.
    return ball != nullptr ? ball->EffectivePitchPosition() : CurrentPosition;
}

void ContestedBreakdown::PlaceBallAtBreakdown() const {
    if (Ball* const ball = MatchBall()) ball->SetPosition(PitchExtensions::GetLocalPosition(CurrentPosition + BallOffset(), 0.0f));
}

void ContestedBreakdown::FreezeBallWithBreakdown() {
    Ball* const ball = MatchBall();
    if (ball == nullptr) return;
    ball->FreezeBall(true);
    // Makes Update put the ball back at its place on each tick, since the breakdown's position may
    // change after this call.
    _keepBallInBreakdown = true;
    PlaceBallAtBreakdown();
}

void ContestedBreakdown::FireEventOnEngagers(const PlayerBehavior::BaseEvent& event) const {
    for (const BreakdownTeam* const side : {_possession.get(), _nonPossession.get()}) {
        if (side == nullptr) continue;
        // The count is read on each pass and players are fetched by index, so a handler that adds
        // a near player does not upset the loop.
        for (int32_t i = 0; i < side->NearPlayerCount(); ++i) {
            const PlayerRef player = side->GetNearPlayer(i);
            PlayerAI* const ai = PlayerAIOf(player.Get());
            if (ai == nullptr) continue;
            // Each player needs his own copy, because the position and direction written into it
            // are those of his place.
            const std::shared_ptr<PlayerBehavior::BaseEvent> clone = event.Clone();
            clone->ReferencePosition = GetPlayerPosition(player);
            clone->ReferenceDirection = GetPlayerFacing(player);
            ai->FireEvent(clone);
        }
    }
}

// Bounded by the far count: only the first FarPlayerCount allocated players hear of it.
void ContestedBreakdown::InvokeMessageOnPlayers(const TeamRef& team, const std::string_view messageName,
                                                const bool includeHalfBack) const {
    const BreakdownTeam* const side = GetBreakdownTeam(team.Get());
    if (side == nullptr) return;
    const PlayerRef halfBack = side->AllocatedHalfBack();
    for (int32_t i = 0; i < side->FarPlayerCount(); ++i) {
        const PlayerRef player = side->GetAllocatedPlayer(i);
        if (!player) continue;
        // The half back is skipped but still uses up one of the counted places: with three far
        // players and him second in the list, two players get the message.
        if (!includeHalfBack && player == halfBack) continue;
        player->InvokeMessage(messageName);
    }
}

void ContestedBreakdown::CheckPlayerDistances() {
    for (BreakdownTeam* const side : {_possession.get(), _nonPossession.get()}) {
        if (side == nullptr) continue;
        // The far check must run first. It hands out the slots that the near check measures
        // against, so a player already at his place can become far and near in one tick.
        side->CheckFarPlayers(CurrentPosition);
        side->CheckNearPlayers(CurrentPosition);
    }
}

void ContestedBreakdown::Update(const float deltaTime) {
    // Time counts only while the breakdown is active; the ball and ResolveBreakdown below are
    // handled either way.
    if (_active) ElapsedTime += deltaTime;
    if (_keepBallInBreakdown) {
        const Ball* const ball = MatchBall();
        // The ball is let go as soon as a player possesses it; placing it again would pull it out
        // of his hands.
        if (ball == nullptr || ball->PossessionPlayer()) {
            _keepBallInBreakdown = false;
        } else {
            PlaceBallAtBreakdown();
        }
    }
    // Runs last, so the outcome is decided with the clock and the ball already up to date for this
    // tick.
    ResolveBreakdown(deltaTime);
}

std::string ContestedBreakdown::ToString() const {
    // The object's address tells breakdowns of the same kind apart in text; it means nothing from
    // one run to the next.
    return Engine::Format("{0}:{1}", KindName(), static_cast<int64_t>(reinterpret_cast<std::uintptr_t>(this)));
}

}  // namespace RugbyBase
