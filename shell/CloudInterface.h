#pragma once
// CloudInterface: the game's own layer over the cloud service and the platform's scores
// service. It starts the cloud at launch, owns the one lifetime-statistics record and settles
// the gamer name, tells whether the cloud may be used, finds the server-run live games (live
// events of the type "Match") with their two teams and leaderboards, and posts the result of a
// finished live game to the event, its type, the side's leaderboard and the statistics.
#include <cstdint>
#include <memory>

#include "saves/LifetimeStats.h"

namespace Lattice::Cloud::LiveEvents {
class LiveEvent;
class LiveEventType;
}  // namespace Lattice::Cloud::LiveEvents
namespace Lattice::Cloud::Scores {
class Leaderboard;
}
namespace RugbyBase {
class TeamData;
class TeamList;
}  // namespace RugbyBase

class CloudInterface {
public:
    enum class LiveGameEventType : int32_t { Previous = 0, Current = 1, Future = 2 };

    static constexpr const char* kDefaultGamerName = "Rugby Fan";
    static constexpr const char* kLiveEventTypeName = "Match";
    static constexpr const char* kDefaultTeamAttribute = "HomeInternationalElite";

    static CloudInterface& Instance();

    static void StartService();
    static void SetCloudActive();
    static bool IsCloudActive();
    static std::shared_ptr<Lattice::Cloud::LiveEvents::LiveEventType> GetLiveEventType();
    static bool IsLiveGameAvailable(LiveGameEventType type);
    static std::shared_ptr<Lattice::Cloud::LiveEvents::LiveEvent> GetLiveEvent(LiveGameEventType type);
    static std::shared_ptr<Lattice::Cloud::Scores::Leaderboard> GetLeaderboard(bool home, LiveGameEventType type);
    static int32_t GetTeamIdForEvent(bool home, LiveGameEventType type);
    static std::shared_ptr<RugbyBase::TeamData> GetTeamDataForEvent(const RugbyBase::TeamList& teamList, bool home,
                                                                     LiveGameEventType type);
    // Posts a live game's result; false when nothing was posted (no running event, or the
    // user's side plays in neither of its teams).
    static bool SendScoreForPlayersTeam(bool won, int32_t score, const RugbyBase::TeamData& teamData, int32_t favouriteTeamId);
    static LifetimeStats& GetLifetimeStats();

    // The achievement a live-game win count completes, or none.
    static const char* WinAchievementFor(int32_t gamesWon);

private:
    CloudInterface() = default;
    void RefreshGamerName();
    void CheckWinAchievements();
    static int32_t FindLeaderboardIndexFromTeamId(const Lattice::Cloud::LiveEvents::LiveEvent& liveEvent, int32_t teamId);

    bool _cloudActive = false;
    LifetimeStats _lifetimeStats;
};
