#pragma once
// The user's record of everything that outlives a single mode: live games, the career's
// appearance and win counters, the teams used most, and the gamer name shown on cloud
// leaderboards. Stored in blob and item "LiveStats".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saves/GameStateStore.h"
#include "saves/SaveSlot.h"
#include "serialization/Nrbf.h"

namespace RugbyBase {
class TeamData;
}

class TeamPlayed {
public:
    int32_t TeamId = 0;
    int32_t Count = 0;
    bool operator==(const TeamPlayed&) const = default;
};

class LifetimeStats {
public:
    static constexpr std::string_view kLiveStatsName = "LiveStats";
    static constexpr int32_t kClubTeamType = 1;

    int32_t GamesPlayed = 0;
    int32_t GamesWon = 0;
    int32_t PointsScored = 0;
    int32_t HighestRank = 0;
    int32_t CareerAppearances = 0;
    int32_t CareerGamesWon = 0;
    std::vector<std::shared_ptr<TeamPlayed>> MostPlayedInternationalTeams;
    std::vector<std::shared_ptr<TeamPlayed>> MostPlayedClubTeams;
    std::optional<std::string> GamerName;

    // The entry with the largest count, the earlier on a tie; null when no count is above 0.
    std::shared_ptr<TeamPlayed> GetMostPlayedInternationalTeam() const { return MostPlayed(MostPlayedInternationalTeams); }
    std::shared_ptr<TeamPlayed> GetMostPlayedClubTeam() const { return MostPlayed(MostPlayedClubTeams); }
    void PlayedTeamId(const RugbyBase::TeamData& teamData);
    void UpdateRank(int32_t rank);
    // A posted live game: counted, its points added, its team's use counted, the rank of the
    // user's previous leaderboard score (when there is one) met, a win counted, then saved. A
    // match the user left is never a win, whatever its score.
    bool RecordLiveGame(Championship::IGameStateStore& store, const RugbyBase::TeamData& teamData, int32_t yourScore,
                        int32_t opponentScore, std::optional<int32_t> previousRank, bool quit);

    // False with an error when no load has been tried yet (nothing is written then).
    bool Save(Championship::IGameStateStore& store);
    // Takes the stored statistics into this record, if any, and allows saving. A failure of
    // the store is logged and start-up goes on, with saving still refused.
    void Load(Championship::IGameStateStore& store);
    bool CanSave() const { return _canSave; }

    static void Register(Engine::Serialization::Registry& registry);

private:
    static std::shared_ptr<TeamPlayed> MostPlayed(const std::vector<std::shared_ptr<TeamPlayed>>& teams);

    // Stored with the record but never taken from a stored copy.
    bool _canSave = false;
    Championship::SaveSlot slot_;
};
