// A process that plays one round of a World Cup saved through our native service library, for
// the restart test: `round DIR` (DIR the persistent folder) resumes the cup from its save, or
// starts a new one when there is none, plays the user's match of the round as a win, completes
// and saves the round, and prints the stage it reached and, at the end, the final position.
#include <cstdio>
#include <memory>
#include <string>

#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/WorldCup.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/CloudGameStateStore.h"

namespace {

std::shared_ptr<WorldCupDefinition> Definition() {
    auto definition = ModeTesting::NumberedTeams<WorldCupDefinition>(WorldCup::kNumberOfTeams);
    definition->SaveFileName = "worldcup";
    return definition;
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "round") return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    Championship::CloudGameStateStore store;
    const auto definition = Definition();
    auto cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
    cup->SetGameStateStore(&store);
    int result = 0;
    Engine::Random::InitState(31);
    if (cup->FileExists()) {
        if (!cup->Load()) result = 1;
    } else {
        cup->SetDefaults();
        cup->SetChampMode(true);
        cup->SetYourTeamId(3);
        cup->SetupChampionship();
    }
    if (result == 0) {
        cup->MatchPrepare();
        if (Championship::Fixture* const mine = cup->GetMyFixture()) {
            Championship::MatchYourResult win;
            win.Teams[0].Tries = 6;
            mine->SetYourMatchResult(win);
        }
        cup->OnRoundComplete();
        result = cup->Save() ? 0 : 1;
        std::printf("stage %d", cup->GetChampStage());
        if (cup->HasChampionshipEnded()) std::printf(" position %d", cup->GetFinalPosition());
        std::printf("\n");
    }
    std::fflush(stdout);
    Lattice::PluginInterface::EnsureDestroy();
    return result;
}
