/*
 * Turns a roster into a line-up and keeps that line-up consistent while players are placed,
 * swapped and substituted. Line-up changes go through SetActivePlayerPosition, which moves a
 * player between the slot map, the active list, the bench and the disabled list, then has the
 * blackboard rebuild its lists. DoInitialLineup must run before the other line-up calls mean much,
 * because it seeds the slot map from the construction. Queries read the same containers or ask the
 * match and ball, and answer null, false or an empty value when those are absent.
 */
#include "players/Team.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "match/Ball.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Pitch.h"
#include "match/StadiumPhysicsRoot.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/TeamData.h"


namespace RugbyBase {
namespace {

// FullTeamName returns a reference, so the case without team data needs a string that outlives the
// call.
const std::string kNoName;

int32_t IndexOf(const PlayerPosition::Position position, const PlayerPosition::Side side) {
    return PlayerPositionExtensions::GetPositionIndex(position, side);
}

}  // namespace

// The blackboard is made only once: a later call replaces the services but keeps the blackboard
// already built. With null services, or without a MakeBlackboard factory, the side simply has
// none, and the code that uses it tests for that.
void Team::SetServices(std::shared_ptr<const PlayerServices> services) {
    services_ = std::move(services);
    if (!ActiveBlackboard && services_ && services_->Tactics.MakeBlackboard) {
        ActiveBlackboard = services_->Tactics.MakeBlackboard(*this);
    }
}

// ---- [Hooks]

void Team::Awake() {
    // The interface pointer and the component Ref describe the same object. AI() returns the raw
    // pointer only while the Ref tests true, so both must be set together.
    teamAI_ = GetComponent<ITeamAI>();
    TeamAI = dynamic_cast<Engine::Component*>(teamAI_);
}

// Does nothing unless SetServices has already run. The factory is called even when GetPitch finds
// no pitch, in which case it receives null.
void Team::Start() {
    if (services_ && services_->Tactics.MakeHeatmap) {
        const Pitch* const pitch = GetPitch();
        ActiveHeatmap = services_->Tactics.MakeHeatmap(*this, pitch, kHeatmapCellSize);
    }
}

void Team::Update() {
    if (ActiveBlackboard) ActiveBlackboard->Resample();
    if (ActiveHeatmap) ActiveHeatmap->Resample();
}

// ---- [Queries]

const std::string& Team::FullTeamName() const { return TeamData ? TeamData->FullTeamName : kNoName; }

// The const_cast is needed because a Ref holds a mutable Team while this query is const. Without a
// match there is no opponent and the result is null.
Engine::Ref<Team> Team::OpposingTeam() const {
    if (!Match) return nullptr;
    return Match->GetOpposingTeam(Engine::Ref<Team>(const_cast<Team*>(this)));
}

// Gives null both for a slot that is empty and for one the line-up doesn't have. Using find keeps
// the query from inserting a key, which would make IsPartOfConstruction accept that slot.
Player* Team::GetActivePlayer(const PlayerPosition::Position position, const PlayerPosition::Side side) const {
    const auto it = ActivePlayers.find(IndexOf(position, side));
    return it == ActivePlayers.end() ? nullptr : it->second.Get();
}

bool Team::HasPossession() const { return Match && Match->PossessionTeam().Get() == this; }

// Asks the ball for its team, whereas HasPossession asks the match, so the two answers come from
// separate state and are not interchangeable.
bool Team::HasBallPossession() const {
    return Match && Match->Ball && Match->Ball->PossessionTeam().Get() == this;
}

Team::RosterPlayer Team::PossessionPlayer() const { return PossessionPlayerPointer(); }

// Returns whoever the ball reports as its holder, without checking that the player belongs to this
// side. The static_cast performs no run-time check, so it relies on the holder being a Player.
Player* Team::PossessionPlayerPointer() const {
    const RugbyBase::Match* const match = Match.Get();
    const RugbyBase::Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
    return ball != nullptr ? static_cast<Player*>(ball->PossessionInterface()) : nullptr;
}

PlayerStats* Team::GetPlayerStats(const int32_t rosterIndex) const {
    if (rosterIndex < 0 || rosterIndex >= static_cast<int32_t>(Players.size())) return nullptr;
    const RosterPlayer& player = Players[static_cast<size_t>(rosterIndex)];
    return player ? player->PlayerStats.Get() : nullptr;
}

// Matches by the identity of the record, not its contents, so an equal copy of a player's data
// finds nothing.
PlayerStats* Team::GetPlayerStats(const PlayerData* const playerData) const {
    for (const RosterPlayer& player : Players) {
        if (player && player->PlayerData.get() == playerData) return player->PlayerStats.Get();
    }
    return nullptr;
}

bool Team::IsSub(const Player* const player) const {
    return std::any_of(SubPlayers.begin(), SubPlayers.end(), [&](const RosterPlayer& p) { return p.Get() == player; });
}
bool Team::IsDisabled(const Player* const player) const {
    return std::any_of(DisabledPlayers.begin(), DisabledPlayers.end(),
                       [&](const RosterPlayer& p) { return p.Get() == player; });
}

// Returns -1 for a player outside the roster. AddToRosterOrdered uses the result as its sort key.
int32_t Team::RosterIndexOf(const Player* const player) const {
    for (size_t i = 0; i < Players.size(); ++i) {
        if (Players[i].Get() == player) return static_cast<int32_t>(i);
    }
    return -1;
}

// Sources are tried from the most specific to the most general: the match director's pitch, then
// one on a parent object, then the shared stadium root. The result can still be null, so callers
// must test it.
const Pitch* Team::GetPitch() const {
    if (Match && Match->Director && Match->Director->Pitch) return Match->Director->Pitch.Get();
    if (const Pitch* const above = GetComponentInParent<Pitch>(true)) return above;
    const StadiumPhysicsRoot* const root = StadiumPhysicsRoot::Instance();
    return root != nullptr ? root->Pitch.Get() : nullptr;
}

// An empty result means the side has no AI, which is different from an AI that reports false.
std::optional<bool> Team::GetTeamAIUserControlled() const {
    if (const ITeamAI* const ai = AI()) return ai->UserControlled();
    return std::nullopt;
}

void Team::SetTeamToSkipPositions(bool, bool) {}

PlayerRef Team::GetActivePlayerAt(const int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(ActivePlayerList.size())) return nullptr;
    return ActivePlayerList[static_cast<size_t>(index)];
}

// ---- [Line-up]

bool Team::IsPartOfConstruction(const int32_t positionIndex) const {
    return ActivePlayers.find(positionIndex) != ActivePlayers.end();
}

// A player keeps its position and side after leaving the pitch, so those fields alone prove
// nothing; the slot must also point back at this very player.
bool Team::OccupiesOwnSlot(const Player& player) const {
    const auto it = ActivePlayers.find(IndexOf(player.PlayerPosition, player.PlayerSide));
    return it != ActivePlayers.end() && it->second.Get() == &player;
}

// Searches every slot by occupant and ignores the player's own position fields, so stale values
// there can't mislead it.
bool Team::IsOnPitch(const Player& player) const {
    return std::any_of(ActivePlayers.begin(), ActivePlayers.end(),
                       [&](const auto& slot) { return slot.second.Get() == &player; });
}

// Removes every entry for the player, keeps the order of the rest, and changes nothing if the
// player isn't listed.
void Team::Remove(std::vector<RosterPlayer>& list, const Player* const player) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const RosterPlayer& p) { return p.Get() == player; }),
               list.end());
}

// Inserts before the first entry with a higher roster index. With roster indices 2, 5 and 9 in the
// list, a player with index 7 goes before 9. A player already listed is not added again.
void Team::AddToRosterOrdered(std::vector<RosterPlayer>& list, Player& player) {
    if (std::any_of(list.begin(), list.end(), [&](const RosterPlayer& p) { return p.Get() == &player; })) return;
    const int32_t index = RosterIndexOf(&player);
    const auto at = std::find_if(list.begin(), list.end(), [&](const RosterPlayer& p) { return RosterIndexOf(p) > index; });
    list.insert(at, RosterPlayer(&player));
}

void Team::RebuildBlackboardLists() {
    if (ActiveBlackboard) ActiveBlackboard->RepopulateLists();
}

// The last argument decides where a displaced player goes, but DoInitialLineup calls this only for
// slots it has just found empty, so nobody is displaced.
void Team::PlaceInitial(Player& player, const PlayerPosition& slot) {
    SetActivePlayerPosition(player, slot.PositionValue, slot.SideValue, false);
}

// Fills the slots in three passes of falling priority: the authored line-up, then each player's
// preferred slot, then the best fit from the bench. Each pass leaves filled slots alone, so an
// earlier choice wins.
void Team::DoInitialLineup() {
    ActivePlayers.clear();
    ActivePlayerList.clear();
    SubPlayers.clear();
    DisabledPlayers.clear();
    // Everyone starts on the bench, and placement takes players off it. What remains after the
    // three passes is the real bench.
    for (const RosterPlayer& player : Players) {
        if (player) SubPlayers.push_back(player);
    }
    const std::vector<PlayerPosition> noSlots;
    const std::vector<PlayerPosition>& slots = TeamConstruction ? TeamConstruction->Positions : noSlots;
    for (const PlayerPosition& slot : slots) ActivePlayers.emplace(PlayerPositionExtensions::GetPositionIndex(slot), nullptr);

    const auto warnNotInConstruction = [](const PlayerPosition::Position position, const PlayerPosition::Side side) {
        Engine::Log::WarningFormat("Team construction does not define a player for position {0} on side {1}.",
                                   ToString(position), ToString(side));
    };
    if (TeamData && TeamData->InitialLineup) {
        for (const auto& [slot, rosterIndex] : TeamData->InitialLineup->Entries()) {
            const int32_t index = PlayerPositionExtensions::GetPositionIndex(slot);
            // This test must come before ActivePlayers[index], because operator[] would create the
            // missing slot and make it look like part of the construction.
            if (!IsPartOfConstruction(index)) {
                warnNotInConstruction(slot.PositionValue, slot.SideValue);
                continue;
            }
            // An entry that names no player of this side is passed over like an empty roster entry.
            if (rosterIndex < 0 || rosterIndex >= static_cast<int32_t>(Players.size())) continue;
            Player* const player = Players[static_cast<size_t>(rosterIndex)].Get();
            if (player != nullptr && !ActivePlayers[index]) PlaceInitial(*player, slot);
        }
    }
    for (const RosterPlayer& player : Players) {
        if (!player || !player->PlayerData) continue;
        const PlayerPosition slot(player->PlayerData->PreferredPosition, player->PlayerData->PreferredSide);
        const int32_t index = PlayerPositionExtensions::GetPositionIndex(slot);
        if (!IsPartOfConstruction(index)) {
            warnNotInConstruction(slot.PositionValue, slot.SideValue);
            continue;
        }
        // When several players prefer the same slot, the first in roster order gets it and the
        // others stay available for the best-fit pass.
        if (!ActivePlayers[index]) PlaceInitial(*player, slot);
    }
    for (const PlayerPosition& slot : slots) {
        if (ActivePlayers[PlayerPositionExtensions::GetPositionIndex(slot)]) continue;
        Engine::Log::WarningFormat(
            "Team is not fully constructed (currently no player specified from position {0} on side {1}); will try "
            "to best-fit any other 'sub' players.",
            ToString(slot.PositionValue), ToString(slot.SideValue));
        // Forwards are matched with forward slots and backs with back slots, going by preferred
        // position only; the first match in bench order is taken.
        const bool forwardSlot = PlayerPositionExtensions::IsForwardPosition(slot.PositionValue);
        Player* fit = nullptr;
        for (const RosterPlayer& sub : SubPlayers) {
            if (sub && sub->PlayerData &&
                PlayerPositionExtensions::IsForwardPosition(sub->PlayerData->PreferredPosition) == forwardSlot) {
                fit = sub.Get();
                break;
            }
        }
        // With nobody of the right kind left, the first benched player is used, since a misplaced
        // player is preferred to an empty slot.
        if (fit == nullptr && !SubPlayers.empty()) fit = SubPlayers.front().Get();
        if (fit == nullptr) {
            Engine::Log::ErrorFormat(
                "There are no available players left to fill position {0} on side {1}. Team will not be complete.",
                ToString(slot.PositionValue), ToString(slot.SideValue));
            continue;
        }
        // Placing the player removes it from SubPlayers, which is why the search loop has already
        // ended and kept a plain pointer instead of a reference into the list.
        PlaceInitial(*fit, slot);
    }
    for (const RosterPlayer& sub : SubPlayers) {
        if (sub) sub->GetGameObject()->SetActive(false);
    }
    // Each placement rebuilds the lists too, but this call also covers a line-up in which nobody
    // was placed after the containers were cleared.
    RebuildBlackboardLists();
}

// Vacates the player's old slot, moves out any occupant of the requested one, then seats the
// player and updates its fields. The flag sends the displaced occupant to the bench when true and
// to the disabled list when false.
void Team::SetActivePlayerPosition(Player& player, const PlayerPosition::Position position,
                                   const PlayerPosition::Side side, const bool existingPlayerBecomesSub) {
    const int32_t requested = IndexOf(position, side);
    // This has to read the player's old position before the fields are overwritten further down;
    // otherwise the old slot would go on pointing at the player.
    if (OccupiesOwnSlot(player)) {
        const int32_t own = IndexOf(player.PlayerPosition, player.PlayerSide);
        if (own == requested) return;
        ActivePlayers[own] = nullptr;
        Engine::Log::InfoFormat("{0}: {1} ({2}) = null", FullTeamName(), ToString(player.PlayerPosition),
                                ToString(player.PlayerSide));
        Remove(ActivePlayerList, &player);
    }
    // A reference into the map, so the assignment below fills the slot itself.
    RosterPlayer& occupant = ActivePlayers[requested];
    if (occupant) {
        Player& previous = *occupant;
        AddToRosterOrdered(existingPlayerBecomesSub ? SubPlayers : DisabledPlayers, previous);
        Remove(ActivePlayerList, &previous);
    }
    occupant = RosterPlayer(&player);
    ActivePlayerList.push_back(occupant);
    Engine::Log::InfoFormat("{0}: {1} ({2}) = {3}", FullTeamName(), ToString(position), ToString(side),
                            player.PlayerData ? player.PlayerData->FullName() : player.Name());
    // The player may come from the bench or the disabled list; removing it from both keeps an
    // active player out of either.
    Remove(SubPlayers, &player);
    Remove(DisabledPlayers, &player);
    player.PlayerPosition = position;
    player.PlayerSide = side;
    Player::NotePositionChanged();
    RebuildBlackboardLists();
}

// If exactly one player is on the pitch this is a substitution, if both are it is a change of
// places, and if neither is nothing moves. The argument order doesn't matter for a substitution.
void Team::SwapPlayerPositions(Player& playerA, Player& playerB, const bool inactivePlayerBecomesSub) {
    if (&playerA == &playerB) {
        Engine::Log::Warning("Cannot swap a player for the same player.");
        return;
    }
    const bool aOn = IsOnPitch(playerA);
    const bool bOn = IsOnPitch(playerB);
    if (aOn != bOn) {
        Player& goingOff = aOn ? playerA : playerB;
        Player& comingOn = aOn ? playerB : playerA;
        Engine::Log::InfoFormat("Swapping {0} (going off) for {1} (going on)", goingOff.ToString(), comingOn.ToString());
        // Seating the incoming player also moves the outgoing one to the bench or the disabled
        // list, so no separate removal is needed.
        SetActivePlayerPosition(comingOn, goingOff.PlayerPosition, goingOff.PlayerSide, inactivePlayerBecomesSub);
        Engine::Vector2 substitutionPoint;
        if (const Pitch* const pitch = GetPitch()) substitutionPoint = pitch->SubstitutionPoint();
        if (IPlayerAI* const ai = goingOff.AI()) ai->FireNextEvent("SubOff", substitutionPoint);
        // DoInitialLineup deactivates benched players' objects, so the object must be activated
        // again here.
        comingOn.GetGameObject()->SetActive(true);
        Engine::Transform* const transform = comingOn.GetTransform();
        // Pitch coordinates are two-dimensional: their y becomes the world's z and height is 0.
        // The heading converts the same way, so (0, 1) faces (0, 0, 1).
        transform->SetLocalPosition({substitutionPoint.x, 0.0f, substitutionPoint.y});
        transform->SetForward({TeamHeading.x, 0.0f, TeamHeading.y});
        const auto post = [](Player& target, Player& reference, const char* name) {
            auto message = std::make_shared<MatchBehavior::BaseMessage>(name);
            message->ReferencePlayer = Engine::Ref<Player>(&reference);
            target.InvokeMessage(message);
        };
        // Each player is told about the other: the message's reference player is the partner in
        // the swap, not the receiver.
        post(goingOff, comingOn, "SubstituteOff");
        post(comingOn, goingOff, "SubstituteOn");
    } else if (aOn) {
        Engine::Log::InfoFormat("Swapping {0} for {1} (both staying on)", playerA.ToString(), playerB.ToString());
        // A's slot must be saved first, as the next call overwrites it. If A is in slot 1 and B in
        // slot 2, moving A empties 1 and puts B on the disabled list for a moment; moving B into 1
        // takes it off again.
        const PlayerPosition::Position aPosition = playerA.PlayerPosition;
        const PlayerPosition::Side aSide = playerA.PlayerSide;
        SetActivePlayerPosition(playerA, playerB.PlayerPosition, playerB.PlayerSide, false);
        SetActivePlayerPosition(playerB, aPosition, aSide, false);
    } else {
        Engine::Log::Warning("Cannot swap players that are not active.");
    }
    RebuildBlackboardLists();
}

// Applies the prepared pairs in order, skipping incomplete ones, and clears the list so that none
// is applied twice. The formation is rebuilt once after all the swaps, and not at all if nothing
// was prepared.
void Team::DoPreparedSubstitutions(const bool inactivePlayersBecomeSubs) {
    if (PreparedSubstitutions.empty()) return;
    for (const auto& [off, on] : PreparedSubstitutions) {
        if (off && on) SwapPlayerPositions(*off, *on, inactivePlayersBecomeSubs);
    }
    PreparedSubstitutions.clear();
    if (ITeamAI* const ai = AI()) ai->ForceRebuildFormation();
}

void Team::ResetAllPlayers(const bool andClearEvents) {
    for (const RosterPlayer& player : Players) {
        if (!player) continue;
        player->Reset();
        if (andClearEvents) {
            if (IPlayerAI* const ai = player->AI()) ai->ClearAllEvents();
        }
    }
}

// Without a match or messenger the message is dropped silently.
void Team::InvokeMessage(const MessagePtr& message) {
    if (!Match || !Match->Messenger) return;
    Match->Messenger->InvokeMessage(Engine::Ref<Team>(this), message);
}

// The messenger creates the message, so its presence is checked here before the other overload
// checks it again. The side is stamped as the reference team before sending.
void Team::InvokeMessage(const std::string_view name) {
    if (!Match || !Match->Messenger) return;
    const MessagePtr message = Match->Messenger->NewMessage(name);
    message->ReferenceTeam = Engine::Ref<Team>(this);
    InvokeMessage(message);
}

// A coroutine that yields the players' resets one at a time in roster order, then the AI's, so the
// team AI's reset comes after those of its players. The final yield ends the routine on a frame
// boundary even for an empty roster.
Engine::Routine Team::DirectorReset() {
    if (TeamData) {
        GetGameObject()->SetName(Engine::Format("Team [{0} / {1}]", TeamData->ShortTeamName, TeamData->FullTeamName));
    }
    for (const RosterPlayer& player : Players) {
        if (player) co_yield player->DirectorReset();
    }
    if (ITeamAI* const ai = AI()) co_yield ai->DirectorReset();
    co_yield Engine::NextFrame;
}

}  // namespace RugbyBase
