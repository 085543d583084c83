#pragma once
// Team: one side on the pitch. Keeps the line-up (which roster player fills which
// playing slot, who is on the bench and who is out for good), applies substitutions,
// refreshes the side's blackboard and heatmap each frame, routes messages addressed
// to the side and answers the queries rules, tasks and tactics ask of a side.
//
// Index: [Line-up] [Queries] [Commands] [What the match asks of a side]
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "match/MatchParticipants.h"
#include "players/ParticipantTypes.h"
#include "players/PlayerPosition.h"
#include "players/PlayerServices.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase {

class Match;
class Player;
class TeamData;
class PlayerData;
class PlayerStats;
class TeamStats;

// The playing slots that make up a line-up.
class TeamConstruction {
public:
    std::vector<PlayerPosition> Positions;
};

class Team : public Engine::Component, public IMatchTeam {
public:
    using RosterPlayer = Engine::Ref<Player>;
    using SubstitutionPair = std::pair<RosterPlayer, RosterPlayer>;  // going off, coming on

    static constexpr float kHeatmapCellSize = 5.0f;

    Engine::Ref<RugbyBase::Match> Match;
    Engine::Vector2 TeamHeading{0.0f, 1.0f};
    std::shared_ptr<const RugbyBase::TeamConstruction> TeamConstruction;
    std::shared_ptr<RugbyBase::TeamData> TeamData;
    std::vector<RosterPlayer> Players;
    // Position index -> occupant (null while the slot is empty).
    std::unordered_map<int32_t, RosterPlayer> ActivePlayers;
    std::vector<RosterPlayer> ActivePlayerList;
    // Kept in roster order, so the best-fit search walks the roster.
    std::vector<RosterPlayer> SubPlayers;
    std::vector<RosterPlayer> DisabledPlayers;
    std::vector<SubstitutionPair> PreparedSubstitutions;
    std::unique_ptr<ITeamBlackboard> ActiveBlackboard;
    std::unique_ptr<ITeamHeatmap> ActiveHeatmap;
    Engine::Ref<RugbyBase::TeamStats> TeamStats;
    Engine::Ref<Engine::Component> TeamAI;  // the component behind AI()
    MatchMessageEvent OnTeamMessage;

    // The services of the match world the side plays in, from the assembly (or a test). The
    // side blackboard is made on receiving them: a side receives them before its players.
    void SetServices(std::shared_ptr<const PlayerServices> services);
    const std::shared_ptr<const PlayerServices>& Services() const { return services_; }

    // ---- [Queries]
    ITeamAI* AI() const { return TeamAI ? teamAI_ : nullptr; }
    Engine::Ref<Team> OpposingTeam() const;
    Player* operator()(PlayerPosition::Position position, PlayerPosition::Side side) const {
        return GetActivePlayer(position, side);
    }
    Player* GetActivePlayer(PlayerPosition::Position position, PlayerPosition::Side side) const;
    bool HasPossession() const override;
    bool HasBallPossession() const;
    RosterPlayer PossessionPlayer() const;
    // The same player as a plain pointer, for readers that use it at once and keep no handle.
    Player* PossessionPlayerPointer() const;
    bool CanSkipPositions() const { return false; }
    RugbyBase::PlayerStats* GetPlayerStats(int32_t rosterIndex) const override;
    RugbyBase::PlayerStats* GetPlayerStats(const PlayerData* playerData) const;
    bool IsSub(const Player* player) const;
    bool IsDisabled(const Player* player) const;
    int32_t RosterIndexOf(const Player* player) const;
    // The pitch the side plays on: the stadium's pitch above the side's object.
    const Pitch* GetPitch() const;

    // ---- [Commands]
    void DoInitialLineup();
    void SetActivePlayerPosition(Player& player, PlayerPosition::Position position, PlayerPosition::Side side,
                                 bool existingPlayerBecomesSub);
    void SwapPlayerPositions(Player& playerA, Player& playerB, bool inactivePlayerBecomesSub);
    void DoPreparedSubstitutions(bool inactivePlayersBecomeSubs) override;
    void ResetAllPlayers(bool andClearEvents);
    void InvokeMessage(const MessagePtr& message);
    void InvokeMessage(std::string_view name);
    Engine::Routine DirectorReset() override;

    // ---- [Hooks]
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- [What the match asks of a side]
    TeamRef GetTeamRef() const override { return TeamRef(const_cast<Team*>(this)); }
    Engine::Ref<RugbyBase::Match> GetMatch() const override { return Match; }
    RugbyBase::TeamStats* GetTeamStats() const override { return TeamStats.Get(); }
    Engine::Vector2 GetTeamHeading() const override { return TeamHeading; }
    void SetTeamHeading(const Engine::Vector2& heading) override { TeamHeading = heading; }
    std::optional<bool> GetTeamAIUserControlled() const override;
    void SetTeamToSkipPositions(bool andClear, bool andClearEvents) override;
    bool SkipPositionsAvailable() const override { return CanSkipPositions(); }
    MatchMessageEvent& GetTeamMessageEvent() override { return OnTeamMessage; }
    int32_t GetRosterCount() const override { return static_cast<int32_t>(Players.size()); }
    int32_t GetActivePlayerCount() const override { return static_cast<int32_t>(ActivePlayerList.size()); }
    PlayerRef GetActivePlayerAt(int32_t index) const override;

private:
    bool IsPartOfConstruction(int32_t positionIndex) const;
    // The slot a player occupies according to its own position and side, when it does.
    bool OccupiesOwnSlot(const Player& player) const;
    bool IsOnPitch(const Player& player) const;
    void PlaceInitial(Player& player, const PlayerPosition& slot);
    void RebuildBlackboardLists();
    static void Remove(std::vector<RosterPlayer>& list, const Player* player);
    void AddToRosterOrdered(std::vector<RosterPlayer>& list, Player& player);
    const std::string& FullTeamName() const;

    ITeamAI* teamAI_ = nullptr;
    std::shared_ptr<const PlayerServices> services_;
};

}  // namespace RugbyBase
