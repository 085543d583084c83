// Every mode's save is a stored format that players' devices hold: the bytes a mode writes for
// a fixed game are kept under testdata/ and must not change. RUGBY_WRITE_MODE_SAVES=1 writes
// them afresh (only ever for a deliberate change of a stored format).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "modes/ChallengeMode.h"
#include "modes/LeagueModes.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/GameStateStore.h"

namespace {

using Championship::MatchYourResult;

// A file that cannot be opened gives an empty vector. As the test first asserts that the new bytes
// are not empty, a missing reference shows up as a mismatch.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new game set up and played for two rounds with a fixed seed, then saved.
std::vector<uint8_t> SavedBytes(const Championship::ChampionshipData& definition, const int32_t userTeam) {
    // A store of its own for each call, so no earlier mode's save can be found and FileExists must
    // answer false.
    Championship::MemoryGameStateStore store;
    // Without a fixed seed the random draws, and so the saved bytes, could differ from run to run.
    Engine::Random::InitState(11);
    auto mode = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition.CreateChampionship());
    mode->SetGameStateStore(&store);
    EXPECT_FALSE(mode->FileExists());
    mode->SetDefaults();
    mode->SetChampMode(true);
    mode->SetYourTeamId(userTeam);
    mode->SetupChampionship();
    mode->MatchPrepare();
    for (int32_t round = 0; round < 2 && !mode->HasChampionshipEnded(); ++round) {
        MatchYourResult result;
        // The results are 3 tries to 2 in the first round and 4 to 2 in the second.
        result.Teams[0].Tries = 3 + round;
        result.Teams[1].Tries = 2;
        mode->RecordUserResult(result);
        mode->OnRoundComplete();
        mode->MatchPrepare();
    }
    EXPECT_TRUE(mode->Save());
    // The save is looked up under SaveFileName both as the container and as the item. If nothing
    // was stored the result is empty, which the caller treats as a failure.
    const auto bytes = store.AccessGameStateData(definition.SaveFileName)->GetItem(definition.SaveFileName);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

template <class Definition>
std::shared_ptr<Definition> Numbered(const int32_t count, const std::string& saveName) {
    auto definition = ModeTesting::NumberedTeams<Definition>(count);
    definition->SaveFileName = saveName;
    return definition;
}

TEST(ModeSaveBytesTest, EveryModeWritesTheBytesItWroteBefore) {
    struct Case {
        std::string file;
        std::shared_ptr<const Championship::ChampionshipData> definition;
        int32_t userTeam;
    };
    // Five of seven teams playing once differ from the defaults of 4 teams and 2 times, so the
    // stored bytes depend on the configured values.
    auto cup = Numbered<LeagueCupDefinition>(7, "leaguecup");
    cup->NumberOfTeams = 5;
    cup->TimesToPlay = 1;
    auto series = Numbered<MatchSeriesDefinition>(6, "series");
    series->HistoryName = "seriesHistory";
    const std::vector<Case> cases = {
        {"SixNations", Numbered<SixNationsDefinition>(8, "sixnations"), 4},
        {"FourNations", Numbered<FourNationsDefinition>(6, "fournations"), 2},
        {"LeagueCup", cup, 3},
        {"MatchSeries", series, 1},
        {"WorldCup", Numbered<WorldCupDefinition>(20, "worldcup"), 5},
        {"PlayNow", Numbered<PlayNowDefinition>(4, "playnow"), 2},
        {"ChallengeMode", Numbered<ChallengeModeDefinition>(4, "challenges"), 1},
    };
    // Only the presence of the variable counts; setting it to 0 also turns writing on.
    const bool write = std::getenv("RUGBY_WRITE_MODE_SAVES") != nullptr;
    for (const Case& c : cases) {
        // A relative path, so the test must run from the directory that holds testdata.
        const std::string path = std::string("testdata/") + c.file + ".nrbf";
        const std::vector<uint8_t> bytes = SavedBytes(*c.definition, c.userTeam);
        // Checked before the write branch, so an empty save cannot replace a stored reference.
        ASSERT_FALSE(bytes.empty()) << c.file;
        if (write) {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // A writing run skips the comparison and so says nothing about whether the format
            // changed.
            continue;
        }
        // EXPECT rather than ASSERT lets the remaining modes be compared after one has differed.
        EXPECT_EQ(bytes, ReadFile(path)) << c.file << " no longer writes the bytes of " << path;
    }
}

}  // namespace
