// A process that runs the front end headless on the service library's saves and reports the
// competition hub it shows, for the restart test. Modes (DIR is the persistent folder):
//   start DIR    the Six Nations started with England and its first round won; prints the
//                hub, then "saved", and waits to be killed
//   resume DIR   the Six Nations button of a fresh front end; prints the hub it leads to
//   worldcup DIR N  the World Cup started with England and N rounds won, saved for the game
//                to resume; prints the hub
//   playnow DIR N   play now, England against France, with N results (won, lost, drawn in turn)
//   careerstart DIR a new career signed with its first offer and its first round won; prints
//                the home menu's career panel, then "saved", and waits to be killed
//   careerresume DIR  a fresh front end's career panel
//   careerseasonend DIR N, careercallup DIR N  a career played on (results won, XP claimed, the
//                first offer signed) for at most N steps, stopping at its first season's end or
//                at a call-up, saved for the game to resume; prints its status
//   careerxp DIR N  the same for N steps, the last match's XP left to claim on the hub
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "career/Career.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "front_end/CareerEditor.h"
#include "front_end/CareerHomePanel.h"
#include "front_end/CareerOffers.h"
#include "front_end/CompetitionHub.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "shell/Initialiser.h"
#include "shell/MenuNavigation.h"
#include "shell/testing/ShellTesting.h"
#include "ui/Text.h"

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

void PrintCareerPanel() {
    const auto* const panel = Engine::FindObjectOfType<Halyard::MainMenuCareer>(true);
    if (!panel) return;
    const auto text = [](const Engine::Ref<Engine::UI::Text>& t) { return t ? t->GetText() : std::string("-"); };
    std::printf("career panel\n%s\n%s\n%s\n%s\n%s\n", text(panel->Season).c_str(), text(panel->LeagueName).c_str(),
                text(panel->UserTeam.Name).c_str(), text(panel->NextTeam.Name).c_str(), text(panel->GamesWon).c_str());
}

// A new career from the home menu, signed with its first offer on the offers popup.
Career* StartCareer(Halyard::TournamentRunner& runner, Engine::HeadlessDriver& driver) {
    if (!runner.GetCareer()) {
        runner.OnStartCareerClicked();
        if (auto* const editor = Halyard::CareerEditPlayer::Instance()) {
            for (int frame = 0; frame < 60 && !editor->GetGameObject()->ActiveInHierarchy(); ++frame) driver.RunFrames(1);
            if (editor->GetGameObject()->ActiveInHierarchy()) editor->OnConfirmed();
        }
    }
    driver.RunFrames(200);
    Career* const career = runner.GetCareer();
    const auto* const table = Engine::FindObjectOfType<Halyard::ContractOfferTable>();
    if (!career || !table || table->WaitingForOffers()) return nullptr;
    auto* const row = table->GetComponentInChildren<Halyard::ContractOfferRow>();
    if (!row) return nullptr;
    row->OnAccept();
    driver.RunFrames(60);
    return career;
}

int PlayCareer(Halyard::TournamentRunner& runner, Engine::HeadlessDriver& driver, const int steps, const bool toCallUp,
               const bool leaveXP = false) {
    runner.OnStartCareerClicked();
    if (auto* const editor = Halyard::CareerEditPlayer::Instance()) {
            for (int frame = 0; frame < 60 && !editor->GetGameObject()->ActiveInHierarchy(); ++frame) driver.RunFrames(1);
            if (editor->GetGameObject()->ActiveInHierarchy()) editor->OnConfirmed();
        }
    if (Career* const created = runner.GetCareer()) {
        // An English player, whose nation has a B side to call him up to.
        created->GetCareerPlayer()->Nationality = Championship::LeagueConstants::Region::England;
        created->SetupChampionship();
        created->Save();
    }
    Career* const career = StartCareer(runner, driver);
    if (!career) return 1;
    using Status = Career::CareerStatus;
    for (int i = 0; i < steps; ++i) {
        const Status status = career->SaveData->Status;
        if ((status == Status::SeasonEnded && !toCallUp) || status == Status::InternationalNotification) break;
        if (status == Status::ChooseContract) {
            const auto offers = career->GetContractOffersDirect();
            if (offers.empty()) return 1;
            career->AcceptContract(offers.front());
            career->OnRoundComplete();
        } else if (career->IsNonMatchStage()) {
            runner.AdvanceTournament();
        } else if (!toCallUp && i % 6 == 2) {
            runner.OnLoseClicked();
        } else if (!toCallUp && i % 6 == 4) {
            runner.OnDrawClicked();
        } else {
            runner.OnWinClicked();
            // A fixed result plays no match: the player is given a good one's points.
            career->GetCareerPlayer()->SetMatchRatingPoints(30, CareerProgression::FixtureResult::Won);
        }
        CareerPlayer& player = *career->GetCareerPlayer();
        if (leaveXP && i == steps - 1) {
            career->Save();
            break;
        }
        player.ApplyUnclaimedXP();
        // The points go round the attributes the player can still raise.
        for (int type = 0; player.TrainingPointsSpent.Total() < player.TrainingPointsEarned && type < 7 * 100; ++type) {
            const auto attribute = static_cast<CareerPlayer::TrainingType>(type % 6);
            if (!player.IsTrainingMaxed(attribute)) player.Train(attribute);
        }
        career->Save();
        driver.RunFrames(10);
    }
    std::printf("status %s round %d seasons %d\n", std::string(Career::StatusName(career->SaveData->Status)).c_str(), career->GetRound(),
                career->SaveData->SeasonsPlayed);
    return 0;
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    Engine::Log::SetSilenced(true);
    ShellTesting::UseServiceLibrary(argv[2]);
    const std::string mode = argv[1];
    const bool seeded = mode == "worldcup" || mode == "playnow";
    const bool career = mode == "careerstart" || mode == "careerresume" || mode == "careerseasonend" || mode == "careercallup" || mode == "careerxp";
    if (mode != "start" && mode != "resume" && !seeded && !career) return 2;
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
    if (mode == "careerseasonend" || mode == "careercallup" || mode == "careerxp") {
        const int code = PlayCareer(*runner, driver, argc == 4 ? std::atoi(argv[3]) : 0, mode == "careercallup", mode == "careerxp");
        Engine::Reset();
        return code;
    }
    if (mode == "careerstart") {
        Career* const started = StartCareer(*runner, driver);
        if (!started) return 1;
        runner->OnWinClicked();
        driver.RunFrames(10);
        if (Halyard::MenuNavigation* const navigation = Halyard::MenuNavigation::Instance()) navigation->NavigateHome();
        driver.RunFrames(60);
        PrintCareerPanel();
        std::printf("saved\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    if (mode == "careerresume") {
        PrintCareerPanel();
        std::fflush(stdout);
        Engine::Reset();
        return 0;
    }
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
