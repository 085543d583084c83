/*
 * Every static entry point works on one shared instance, and the queries build on each other: the
 * active check guards the event type, the type gives the collection, the collection gives the
 * event, and the event gives its teams and leaderboards. A step that finds nothing hands back
 * null, false or 0. The cloud counts as usable only after SetCloudActive has been called and while
 * the service reports itself synchronised. Posting a result makes all its checks before its first
 * write, then updates the leaderboard, the type, the event and the local statistics together, and
 * saves the statistics last.
 */
#include "shell/CloudInterface.h"

#include <exception>
#include <string>

#include "cloud/CloudServices.h"
#include "cloud/Leaderboard.h"
#include "cloud/LiveEvents.h"
#include "engine/Log.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "shell/ShellServices.h"
#include "shell/SocialInterface.h"

using Lattice::Cloud::CloudServices;
using Lattice::Cloud::LiveEvents::LiveEvent;
using Lattice::Cloud::LiveEvents::LiveEventManager;
using Lattice::Cloud::LiveEvents::LiveEventType;

namespace {

// Points at a collection that `type` hands out by reference, so callers keep their shared pointer
// to the type while they use it. A value outside the enum gives null, which both callers test for.
LiveEventType::LiveEventCollection* Collection(LiveEventType& type, const CloudInterface::LiveGameEventType which) {
    switch (which) {
        case CloudInterface::LiveGameEventType::Previous: return &type.PastEvents();
        case CloudInterface::LiveGameEventType::Current: return &type.ActiveEvents();
        case CloudInterface::LiveGameEventType::Future: return &type.FutureEvents();
    }
    return nullptr;
}

// The team id one side of an event names: the side's attribute holds the name of the integer
// attribute that holds the id.
int32_t SideTeamId(const LiveEvent& event, const bool home, const int32_t missing) {
    // Two lookups: if "HomeTeamType" holds "HomeInternationalElite", the id is the integer stored
    // under "HomeInternationalElite". `missing` is the fallback of the second lookup, so each
    // caller picks a value it can recognise.
    const auto attribute = event.GetConfigAttribute(home ? "HomeTeamType" : "AwayTeamType", CloudInterface::kDefaultTeamAttribute);
    const std::string name = attribute.value_or(CloudInterface::kDefaultTeamAttribute);
    return event.GetConfigAttribute(name, missing);
}

}  // namespace

CloudInterface& CloudInterface::Instance() {
    // Built on the first call and kept until the program ends. No lock guards its fields
    // afterwards.
    static CloudInterface instance;
    return instance;
}

void CloudInterface::StartService() {
    CloudInterface& self = Instance();
    CloudServices::SetURL(CloudServices::CloudServicesUrl::Live);
    CloudServices::ServiceStart(false);
    // Must come before RefreshGamerName, which keeps a name the loaded record already holds.
    self._lifetimeStats.Load(Halyard::ShellServices::Store());
    // A sign-in that throws is only logged, so start-up goes on and a gamer name is still settled
    // below.
    try {
        if (Halyard::IPrimaryScoresService* const scores = Halyard::ShellServices::PrimaryScoresService()) scores->Authenticate(false);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Silent sign-in failed: ") + error.what());
    }
    self.RefreshGamerName();
}

void CloudInterface::RefreshGamerName() {
    // A loaded name wins over the scores service; an empty string counts as no name.
    if (_lifetimeStats.GamerName && !_lifetimeStats.GamerName->empty()) return;
    std::string name;
    try {
        if (const Halyard::IPrimaryScoresService* const scores = Halyard::ShellServices::PrimaryScoresService()) name = scores->DisplayName();
    } catch (const std::exception&) {
        name.clear();
    }
    // With no service, an exception or an empty display name, `name` is empty here and the default
    // is used, so the record leaves this method with a name that is not empty.
    _lifetimeStats.GamerName = name.empty() ? std::string(kDefaultGamerName) : name;
}

void CloudInterface::SetCloudActive() { Instance()._cloudActive = true; }

bool CloudInterface::IsCloudActive() {
    // The status is read again on every call, so two calls in a row can differ. Callers that need
    // the type therefore test their own pointer even after an earlier check succeeded.
    return Instance()._cloudActive && CloudServices::SynchroniseStatus() == CloudServices::SyncStatus::Synchronised;
}

std::shared_ptr<LiveEventType> CloudInterface::GetLiveEventType() {
    if (!IsCloudActive()) return nullptr;
    // A lookup that throws becomes null, leaving callers a single failure case to handle.
    try {
        return LiveEventManager::GetLiveEventType(kLiveEventTypeName);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool CloudInterface::IsLiveGameAvailable(const LiveGameEventType which) {
    const auto type = GetLiveEventType();
    if (!type) return false;
    LiveEventType::LiveEventCollection* const events = Collection(*type, which);
    return events && events->EventCount() > 0;
}

std::shared_ptr<LiveEvent> CloudInterface::GetLiveEvent(const LiveGameEventType which) {
    if (!IsLiveGameAvailable(which)) return nullptr;
    const auto type = GetLiveEventType();
    // The type is fetched a second time after the availability check, and the cloud may have
    // dropped out in between, so pointer and count are both tested again.
    if (!type) return nullptr;
    LiveEventType::LiveEventCollection* const events = Collection(*type, which);
    const int32_t count = events ? events->EventCount() : 0;
    // Takes the last entry of the collection: with three events that is index 2.
    return count > 0 ? events->GetEvent(count - 1) : nullptr;
}

std::shared_ptr<Lattice::Cloud::Scores::Leaderboard> CloudInterface::GetLeaderboard(const bool home, const LiveGameEventType which) {
    const auto event = GetLiveEvent(which);
    // Board 0 is the home side's and board 1 the away side's, the same numbering
    // FindLeaderboardIndexFromTeamId returns.
    return event ? event->GetLeaderboard(home ? 0 : 1) : nullptr;
}

int32_t CloudInterface::GetTeamIdForEvent(const bool home, const LiveGameEventType which) {
    const auto event = GetLiveEvent(which);
    // 0 stands both for no event and for an event that gives no id for this side; a caller cannot
    // tell the two apart.
    return event ? SideTeamId(*event, home, 0) : 0;
}

std::shared_ptr<RugbyBase::TeamData> CloudInterface::GetTeamDataForEvent(const RugbyBase::TeamList& teamList, const bool home,
                                                                         const LiveGameEventType which) {
    return teamList.FindTeamById(GetTeamIdForEvent(home, which));
}

int32_t CloudInterface::FindLeaderboardIndexFromTeamId(const LiveEvent& liveEvent, const int32_t teamId) {
    // Uses -1 for a missing id, not 0, so a team whose id is 0 does not match a side that names no
    // team. Home is tested first and wins if both sides carry the same id.
    const int32_t homeId = SideTeamId(liveEvent, true, -1);
    const int32_t awayId = SideTeamId(liveEvent, false, -1);
    if (teamId == homeId) return 0;
    if (teamId == awayId) return 1;
    return -1;
}

const char* CloudInterface::WinAchievementFor(const int32_t gamesWon) {
    // Matches exact counts, not thresholds: 10 gives the ten-win achievement, 11 gives none. This
    // works because the count goes up by one and is checked after each win.
    switch (gamesWon) {
        case 50: return Halyard::SocialInterface::kAchievementWin50LiveGames;
        case 10: return Halyard::SocialInterface::kAchievementWin10LiveGames;
        case 1: return Halyard::SocialInterface::kAchievementWinLiveGame;
        default: return nullptr;
    }
}

void CloudInterface::CheckWinAchievements() {
    const char* const name = WinAchievementFor(_lifetimeStats.GamesWon);
    if (!name) return;
    if (Halyard::IPrimaryScoresService* const scores = Halyard::ShellServices::PrimaryScoresService()) scores->CompleteAchievement(name);
}

bool CloudInterface::SendScoreForPlayersTeam(const bool won, const int32_t score, const RugbyBase::TeamData& teamData,
                                             const int32_t favouriteTeamId) {
    CloudInterface& self = Instance();
    const auto type = GetLiveEventType();
    if (!type || !IsLiveGameAvailable(LiveGameEventType::Current)) return false;
    const auto event = GetLiveEvent(LiveGameEventType::Current);
    if (!event) return false;
    const int32_t index = FindLeaderboardIndexFromTeamId(*event, teamData.TeamId);
    // The team plays on neither side. Like the other early returns, this comes before any write,
    // so false means that neither the cloud nor the statistics were changed.
    if (index < 0) return false;
    const auto board = event->GetLeaderboard(index);
    if (!board) return false;
    LifetimeStats& stats = self._lifetimeStats;
    CloudServices::SetGamerName(stats.GamerName ? std::optional<std::string_view>(*stats.GamerName) : std::nullopt);
    const int64_t context = favouriteTeamId;
    // The leaderboard holds a running total: an entry of 40 and a match score of 25 post 65. The
    // rank comes from the entry fetched before this post; a first post has no entry, so the rank
    // is left alone.
    if (const auto mine = board->MyGlobalScore()) {
        board->SetScore(static_cast<double>(score) + mine->Score(), context);
        stats.UpdateRank(static_cast<int32_t>(mine->Rank()));
    } else {
        board->SetScore(static_cast<double>(score), context);
    }
    type->IncrementResultAttribute("MatchesPlayed", 1.0);
    stats.GamesPlayed += 1;
    type->IncrementResultAttribute("PointsScored", static_cast<double>(score));
    stats.PointsScored += score;
    // One counter per team, with the id in its name: team 12 counts under "TeamPlayed12".
    const std::string teamPlayed = "TeamPlayed" + std::to_string(teamData.TeamId);
    type->IncrementResultAttribute(teamPlayed, 1.0);
    stats.PlayedTeamId(teamData);
    // Type attributes count both sides together, while the event keeps separate home and away
    // counters, chosen by the board index found above.
    const bool home = index == 0;
    event->IncrementResultAttribute(home ? "HomeMatchGames" : "AwayMatchGames", 1.0);
    event->IncrementResultAttribute(home ? "HomeMatchPoints" : "AwayMatchPoints", static_cast<double>(score));
    if (won) {
        event->IncrementResultAttribute(home ? "HomeMatchWins" : "AwayMatchWins", 1.0);
        // Raised before the check, which reads this field: the tenth win moves it from 9 to 10 and
        // completes that achievement.
        stats.GamesWon += 1;
        self.CheckWinAchievements();
    }
    // Comes last so that one save covers the rank, games, points, team and win changes made above.
    stats.Save(Halyard::ShellServices::Store());
    return true;
}

// Hands out the live record, not a copy. Changes made through it reach the store only when Save is
// called.
LifetimeStats& CloudInterface::GetLifetimeStats() { return Instance()._lifetimeStats; }
