// A process that uses the Local social service, for the restart tests. Modes (DIR is the
// persistent folder):
//   complete DIR NAME    completes the achievement NAME and prints "progress P events E",
//                        E the number of completion events that reached the game
//   read DIR NAME BOARD  prints "progress P board S rank R context C"
//   score DIR BOARD N    submits N (context 3) to the board
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bridge/MainThreadDispatcher.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Log.h"
#include "social/ScoresService.h"

namespace {

using Lattice::Social::SocialServices;
using Lattice::Social::Services::ScoresService;

// Pumps a while, so events raised by the library reach the game.
void Pump() {
    for (int i = 0; i < 20; ++i) {
        Lattice::Helpers::MainThreadDispatcher::Instance()->UpdateNative();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc < 4) return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    Lattice::PluginInterface::EnsureSetup();
    const std::string mode = argv[1];
    const auto scores = SocialServices::PrimaryScoresService();
    if (!scores) return 3;
    int result = 0;
    if (mode == "complete") {
        int events = 0;
        ScoresService::Achievement::Events::OnComplete().Add([&](const std::shared_ptr<ScoresService::Achievement>& a) {
            if (a && a->AchievementName == argv[3]) ++events;
        });
        scores->GetAchievement(argv[3])->CompleteAchievement();
        Pump();
        std::printf("progress %d events %d\n", scores->GetAchievement(argv[3])->PercentProgress(), events);
    } else if (mode == "read" && argc == 5) {
        const auto board = scores->GetLeaderboard(argv[4]);
        std::printf("progress %d board %d rank %d context %lld\n", scores->GetAchievement(argv[3])->PercentProgress(), board->Score(),
                    board->Rank(), static_cast<long long>(board->Context()));
    } else if (mode == "score" && argc == 5) {
        scores->GetLeaderboard(argv[3])->SetScore(std::atoi(argv[4]), 3);
    } else {
        result = 2;
    }
    std::fflush(stdout);
    Lattice::PluginInterface::EnsureDestroy();
    return result;
}
