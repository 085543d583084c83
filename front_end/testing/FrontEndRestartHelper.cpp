// A process that runs the front end headless on the service library's saves and reports the
// competition hub it shows, for the restart test. Modes (DIR is the persistent folder):
//   start DIR    the Six Nations started with England and its first round won; prints the
//                hub, then "saved", and waits to be killed
//   resume DIR   the Six Nations button of a fresh front end; prints the hub it leads to
#include <unistd.h>

#include <cstdio>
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
    if (argc != 3) return 2;
    Engine::Log::SetSilenced(true);
    ShellTesting::UseServiceLibrary(argv[2]);
    const std::string mode = argv[1];
    if (mode != "start" && mode != "resume") return 2;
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
