// A process that runs the front end headless on the service library's saves and reports the
// competition hub it shows, for the restart test. Modes (DIR is the persistent folder):
//   start DIR    the Six Nations started with England and its first round won; prints the
//                hub, then "saved", and waits to be killed
//   resume DIR   the Six Nations button of a fresh front end; prints the hub it leads to
//   worldcup DIR N  the World Cup started with England and N rounds won, saved for the game
//                to resume; prints the hub
//   playnow DIR N   play now, England against France, with N results (won, lost, drawn in turn)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "championship/ChampionshipManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "front_end/CompetitionHub.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "shell/Initialiser.h"
#include "shell/MenuNavigation.h"
#include "shell/testing/ShellTesting.h"

namespace {

void PrintHub() {
    const Halyard::MenuNavigation* const navigation = Halyard::MenuNavigation::Instance();
    Championship::IChampionship* const active = Championship::ChampionshipManager::Instance()->ActiveChampionship().get();
    std::printf("menu %s\n", navigation ? navigation->CurrentMenuName().c_str() : "-");
    if (!active) return;
    std::printf("round %d team %d\n%s\n%s\n", active->GetRound(), active->GetYourTeamId(), Halyard::CompetitionHub::LastResultText(*active).c_str(),
                Halyard::CompetitionHub::NextFixtureText(*active).c_str());
    for (const std::string& row : Halyard::CompetitionHub::TableTexts(*active)) std::printf("%s\n", row.c_str());
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    Engine::Log::SetSilenced(true);
    ShellTesting::UseServiceLibrary(argv[2]);
    const std::string mode = argv[1];
    const bool seeded = mode == "worldcup" || mode == "playnow";
    if (mode != "start" && mode != "resume" && !seeded) return 2;
    Halyard::ShellConfig config;
    config.FrontEndMenus = [](Engine::GameObject* const canvas, Halyard::MenuNavigation* const navigation) {
        return Halyard::BuildFrontEndMenus(canvas, navigation, {});
    };
    Halyard::RegisterShellScenes(std::move(config));
    Halyard::StartShell();
    Engine::HeadlessDriver driver(1.0f / 30.0f);
    if (!ShellTesting::RunToFrontEnd(driver)) return 1;
    driver.RunFrames(30);
    Halyard::TournamentRunner* const runner = Halyard::TournamentRunner::Instance();
    if (!runner) return 1;
    if (seeded) {
        const int results = argc == 4 ? std::atoi(argv[3]) : 0;
        if (mode == "worldcup") {
            runner->OnStartWorldClicked();
        } else {
            runner->OnPlayNowClicked();
        }
        driver.RunFrames(120);
        runner->SetTeamSelected(1, mode == "playnow" ? 2 : Halyard::TournamentRunner::kNoOpponent);
        driver.RunFrames(120);
        for (int i = 0; i < results; ++i) {
            if (mode == "playnow" && i % 3 == 1) {
                runner->OnLoseClicked();
            } else if (mode == "playnow" && i % 3 == 2) {
                runner->OnDrawClicked();
            } else {
                runner->OnWinClicked();
            }
            driver.RunFrames(30);
        }
        PrintHub();
        Engine::Reset();
        return 0;
    }
    runner->OnStartSixClicked();
    driver.RunFrames(120);
    if (mode == "start") {
        runner->SetTeamSelected(1, Halyard::TournamentRunner::kNoOpponent);
        driver.RunFrames(120);
        runner->OnWinClicked();
        PrintHub();
        std::printf("saved\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    PrintHub();
    std::fflush(stdout);
    Engine::Reset();
    return 0;
}
