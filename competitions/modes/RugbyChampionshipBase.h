#pragma once
// RugbyChampionshipBase: the rugby layer under every mode and the career's championships:
// what the hub shows, which standings the mode offers, the team data and rank of a team id,
// and the turn of a finished match's statistics into the result of the user's fixture.
// It also holds the game-state store the modes save into (the cloud's unless told otherwise).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "championship/ChampionshipBase.h"
#include "league/Fixture.h"
#include "modes/RugbyChampionshipData.h"
#include "saves/GameStateStore.h"

namespace RugbyBase {
class Match;
class TeamStats;
}  // namespace RugbyBase

class RugbyChampionshipBase : public Championship::ChampionshipBase {
public:
    enum class RoundType : int32_t {
        Match = 0,
        ChampionshipWon = 1,
        ChampionshipLost = 2,
        KnockedOutGroup = 3,
        KnockedOutQuarterFinal = 4,
        KnockedOutSemiFinal = 5,
        KnockedOutFinal = 6,
        WonFinal = 7,
        SeasonEnded = 8,
        CareerContractOffers = 9,
        CareerInternationalCallup = 10,
        ChampionshipEnded = 11,
    };
    enum class StandingsType : int32_t { League = 0, Group = 1, Knockout = 2, History = 3, None = 4 };

    static constexpr int32_t kUnknownTeamRank = 5;

    virtual RoundType GetCurrentRoundType() const;
    virtual StandingsType GetStandingsType() const { return StandingsType::League; }
    virtual std::shared_ptr<const RugbyBase::TeamData> GetOriginalTeamData(int32_t teamId) const;
    virtual std::shared_ptr<const RugbyBase::TeamData> GetTeamData(int32_t teamId) const { return GetOriginalTeamData(teamId); }
    // Lower is stronger; 5 for a team no definition knows.
    virtual int32_t GetRank(int32_t teamId) const;
    // After the final whistle (never after a quit): false for a null match, a match without a
    // user's side, or a result the user's fixture refuses; true when there is no user fixture.
    virtual bool OnUserMatchEnded(RugbyBase::Match* match);

    // What a finished match's statistics say of one side.
    struct SideTally {
        int32_t Tries = 0;
        int32_t Conversions = 0;
        int32_t PenaltyGoals = 0;
        int32_t DropGoals = 0;
        float PossessionPercentage = 0.0f;
        int32_t Turnovers = 0;
        int32_t PenaltyKicksTaken = 0;
        int32_t LineoutCatches = 0;
    };
    static SideTally TallyOf(const RugbyBase::TeamStats* stats);
    // The user's fixture result: possession rounded half to even, and each side's penalties
    // the penalty kicks its opponent took.
    static Championship::MatchYourResult ResultFromTallies(const SideTally& user, const SideTally& computer);
    // The same from the two sides' statistics; a missing side counts zero.
    static Championship::MatchYourResult ResultFromStats(const RugbyBase::TeamStats* user, const RugbyBase::TeamStats* computer) {
        return ResultFromTallies(TallyOf(user), TallyOf(computer));
    }
    // Records a finished match of the user in the active championship's user fixture (this
    // one when no manager holds another); the same answers as OnUserMatchEnded.
    bool RecordUserResult(const Championship::MatchYourResult& result);

    // The line-up of one of this championship's teams, and the squad entry standing in a slot
    // of it; nothing for a team or slot it does not have.
    void ChampionshipTeamNewLineup(int32_t team, std::span<const int32_t> lineup);
    std::optional<Championship::ChampionshipPlayer> getChampionshipPlayerByLineup(int32_t team, int32_t lineupIndex);

    const RugbyChampionshipData* GetRugbySettings() const { return dynamic_cast<const RugbyChampionshipData*>(GetSettings()); }
    // The store the four persistence operations use; the cloud's by default.
    Championship::IGameStateStore& GameStateStore() const;
    void SetGameStateStore(Championship::IGameStateStore* store);

protected:
    // Readies a fixture for its match: the user's side, round, speed and stadium, and each
    // side's team, rank and run speed with its score counters zeroed. The match figures
    // (possession, turnovers, penalties, lineouts) and the fixture's status stay.
    void PreMatch(Championship::Fixture& fixture, Championship::ChampConstants::YourTeamInMatch yourTeam, int32_t round,
                  Championship::ChampConstants::MatchSpeed speed, int32_t stadium) const;
    // The store changed: a mode drops what it keeps of the old one.
    virtual void OnStoreChanged() {}

private:
    Championship::IGameStateStore* _store = nullptr;
};
