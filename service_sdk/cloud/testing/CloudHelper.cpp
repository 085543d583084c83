// A process that plays live games against the library, for the restart tests. Modes (DIR is
// the persistent folder):
//   post DIR POINTS   posts POINTS for the home side of the active event: the side's
//                     leaderboard gets its total plus POINTS, the event and its type count a
//                     game and the points
//   read DIR          prints "board TOTAL CONTEXT games G points P played M"
//   authored DIR      reads the game's own live-events file and prints, per list, its
//                     count and the ids of its events, then the active event's settings
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "cloud/LiveEvents.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

using Lattice::Cloud::LiveEvents::LiveEventManager;
using Lattice::Cloud::LiveEvents::LiveEventType;

void Post(const double points) {
    const auto type = LiveEventManager::GetLiveEventType("Match");
    const auto event = type->ActiveEvents().GetEvent(0);
    const auto board = event->GetLeaderboard(0);
    const auto mine = board->MyGlobalScore();
    board->SetScore(points + (mine ? mine->Score() : 0.0), 7);
    event->IncrementResultAttribute("HomeMatchGames", 1);
    event->IncrementResultAttribute("HomeMatchPoints", points);
    type->IncrementResultAttribute("MatchesPlayed", 1);
}

void Read() {
    const auto type = LiveEventManager::GetLiveEventType("Match");
    const auto event = type->ActiveEvents().GetEvent(0);
    const auto mine = event->GetLeaderboard(0)->MyGlobalScore();
    std::printf("board %g %lld games %g points %g played %g\n", mine ? mine->Score() : -1.0,
                static_cast<long long>(mine ? mine->Context() : -1), event->GetResultAttributeValue("HomeMatchGames"),
                event->GetResultAttributeValue("HomeMatchPoints"), type->GetResultAttributeValue("MatchesPlayed"));
}

void PrintList(const char* name, LiveEventType::LiveEventCollection& events) {
    std::printf("%s %d", name, events.EventCount());
    for (const auto& event : events) std::printf(" %d", event->ID());
    std::printf("\n");
}

void Authored() {
    const auto type = LiveEventManager::GetLiveEventType("Match");
    PrintList("past", type->PastEvents());
    PrintList("active", type->ActiveEvents());
    PrintList("future", type->FutureEvents());
    const auto event = type->ActiveEvents().GetEvent(0);
    const auto home = event->GetConfigAttribute("HomeTeamType", "HomeInternationalElite").value_or("-");
    const auto away = event->GetConfigAttribute("AwayTeamType", "HomeInternationalElite").value_or("-");
    std::printf("home %d away %d difficulty %d weather %d length %d stadium %d time %d boards %d results %d %d\n",
                event->GetConfigAttribute(home, int32_t{-1}), event->GetConfigAttribute(away, int32_t{-1}),
                event->GetConfigAttribute("Difficulty", int32_t{-1}), event->GetConfigAttribute("Weather", int32_t{-1}),
                event->GetConfigAttribute("MatchLength", int32_t{-1}), event->GetConfigAttribute("Stadium", int32_t{-1}),
                event->GetConfigAttribute("TimeOfDay", int32_t{-1}), event->LeaderboardCount(),
                event->IsResultAttributeValid("AwayMatchWins") ? 1 : 0, type->IsResultAttributeValid("TeamPlayed12") ? 1 : 0);
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc < 3) return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    const std::string mode = argv[1];
    if (mode == "authored") Engine::Application::SetDataPath(RUGBY_ASSET_DIR);
    Lattice::PluginInterface::EnsureSetup();
    int result = 0;
    if (mode == "post" && argc == 4) {
        Post(std::atof(argv[3]));
    } else if (mode == "read") {
        Read();
    } else if (mode == "authored") {
        Authored();
    } else {
        result = 2;
    }
    std::fflush(stdout);
    Lattice::PluginInterface::EnsureDestroy();
    return result;
}
