// Leaderboards and achievements of the scores service: what passes to the library, the
// one-shot score table, the achievement events, and what the Local service keeps.
#include "social/ScoresService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bridge/NativeCallbacks.h"
#include "bridge/testing/BridgeTesting.h"
#include "cloud/testing/CloudTesting.h"

namespace Lattice::Social::Services {
namespace {

using Row = ScoresService::ScoreTable::ScoreRow;

// The callback ids of the achievement events, caught as the first use registers them.
std::map<int32_t, int32_t>& AchievementEventIds() {
    // The lambda runs once in the process, at the first call, and the caught map is kept for later
    // calls. Registration happens only at the first use of the events, so the watch has to be in
    // place before that.
    static std::map<int32_t, int32_t> ids = [] {
        std::map<int32_t, int32_t> caught;
        const auto real = LATTICE_REAL(eventManager_registerEvent);
        LATTICE_REPLACING(eventManager_registerEvent) watch([&](const int32_t eventID, const int32_t callbackID) {
            caught[eventID] = callbackID;
            // The real entry still gets the call; without it the library would not know the
            // callback and the Local achievement test would see no events.
            real(eventID, callbackID);
        });
        ScoresService::Achievement::Events::OnComplete();
        return caught;
    }();
    return ids;
}

class ScoresServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs before the test body, so no test can register the events before the watch above is
        // there to catch their ids.
        AchievementEventIds();
        // The tests count on the primary being the Local service: the score table test expects
        // type 7 in its request.
        scores = SocialServices::PrimaryScoresService();
        ASSERT_NE(scores, nullptr);
    }
    std::shared_ptr<ScoresService> scores;
};

TEST_F(ScoresServiceTest, NameWrappersAreMadeOnceWithoutAForeignCallAndCompletionSends100) {
    LATTICE_COUNTING(hxSocialScores_getAchievement) reads;
    std::vector<int32_t> sent;
    LATTICE_REPLACING(hxSocialScores_setAchievement) set([&](LatticeHandle handle, const char* name, const int32_t percent) {
        EXPECT_EQ(handle, scores->Ptr());
        EXPECT_STREQ(name, "firstcontract");
        sent.push_back(percent);
    });
    const auto first = scores->GetAchievement("firstcontract");
    EXPECT_EQ(scores->GetAchievement("firstcontract"), first);
    EXPECT_EQ(scores->GetLeaderboard("careerwins"), scores->GetLeaderboard("careerwins"));
    // Checked before the completion, so the counts cover the name lookups alone: making or finding
    // a wrapper neither reads nor sends progress.
    EXPECT_EQ(reads.count, 0);
    EXPECT_TRUE(sent.empty());
    first->CompleteAchievement();
    EXPECT_EQ(sent, std::vector<int32_t>{100});
}

TEST_F(ScoresServiceTest, AnAchievementIsCompleteExactlyAt100) {
    int32_t progress = 0;
    LATTICE_REPLACING(hxSocialScores_getAchievement) read([&](LatticeHandle, const char*) { return progress; });
    const std::pair<int32_t, bool> cases[] = {{0, false}, {99, false}, {100, true}};
    for (const auto& [percent, complete] : cases) {
        progress = percent;
        EXPECT_EQ(scores->GetAchievement("50appearances")->IsComplete(), complete) << percent;
    }
}

TEST_F(ScoresServiceTest, ASubmittedScorePassesItsValuesAfterTheHandleAndName) {
    struct Sent {
        LatticeHandle handle;
        std::string name;
        int32_t score;
        int64_t context;
    };
    std::vector<Sent> sent;
    LATTICE_REPLACING(hxSocialScores_setScore)
    set([&](LatticeHandle h, const char* name, int32_t score, int64_t context) { sent.push_back({h, name, score, context}); });
    scores->GetLeaderboard("careerwins")->SetScore(12, 0);
    // A negative score and a context too wide for 32 bits: a narrowed or clamped value on the way
    // to the library would show here.
    scores->GetLeaderboard("careerwins")->SetScore(-3, int64_t{1} << 40);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].handle, scores->Ptr());
    EXPECT_EQ(sent[0].name, "careerwins");
    EXPECT_EQ(sent[0].score, 12);
    EXPECT_EQ(sent[0].context, 0);
    EXPECT_EQ(sent[1].score, -3);
    EXPECT_EQ(sent[1].context, int64_t{1} << 40);
}

TEST_F(ScoresServiceTest, AScoreTableAnswerRunsOnceAndASecondAnswerIsIgnored) {
    // The replaced entry only records the callback id and never answers, so the test itself
    // decides when and how often the answer comes.
    int32_t callbackID = -1;
    LATTICE_REPLACING(hxSocialScores_requestScoreTable)
    request([&](const int32_t type, const char* name, const int32_t first, const int32_t rows, const int32_t id) {
        EXPECT_EQ(type, 7);
        EXPECT_STREQ(name, "careerwins");
        EXPECT_EQ(first, 1);
        EXPECT_EQ(rows, 10);
        callbackID = id;
    });
    std::vector<bool> answers;
    scores->GetLeaderboard("careerwins")->RequestScoreTable(1, 10, [&](const std::shared_ptr<ScoresService::ScoreTable>& table) {
        answers.push_back(table != nullptr);
    });
    // A zero handle means no table, which the delegate sees as none and records as false. The
    // second call reuses the spent id and must add nothing.
    Helpers::NativeDelegateTypes::NativeDelegateFunctionP(callbackID, 0);
    Helpers::NativeDelegateTypes::NativeDelegateFunctionP(callbackID, 0);
    // Answers are delivered on the main thread while it is pumped. The few extra milliseconds give
    // a wrong second answer time to show.
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ScoresServiceTest, ATableYieldsItsRowsInOrderWithAMissingRowAsNone) {
    int32_t count = 0;
    LATTICE_REPLACING(hxScoreTable_getRowCount) rows([&](LatticeHandle) { return count; });
    LATTICE_REPLACING(hxScoreTable_getRow)
    row([](LatticeHandle, const int32_t index, int32_t* rank, uint64_t* score, uint64_t* context, LatticeHandle* name) {
        // A return of 0 marks the row as missing and leaves the outputs untouched. Index 0 gives
        // rank 1 and score 100, index 2 gives rank 3 and score 98.
        if (index == 1) return 0;
        *rank = index + 1;
        *score = 100u - static_cast<uint64_t>(index);
        *context = 4;
        *name = 0;
        return 1;
    });
    // The replaced entries ignore the handle they are given, so its value plays no part in the
    // results.
    const ScoresService::ScoreTable table(0x77);
    EXPECT_TRUE(table.Rows().empty());
    count = 3;
    const auto all = table.Rows();
    ASSERT_EQ(all.size(), 3u);
    ASSERT_TRUE(all[0].has_value());
    EXPECT_EQ(all[0]->Rank, 1);
    EXPECT_EQ(all[0]->Score, 100u);
    EXPECT_EQ(all[0]->PlayerName, std::nullopt);
    EXPECT_FALSE(all[1].has_value());
    ASSERT_TRUE(all[2].has_value());
    EXPECT_EQ(all[2]->Rank, 3);
}

// The Local service: an achievement reaches 100 once (event 43 with the progress, then the
// completion, which reaches the achievement's own event before the class-level subscribers),
// and its progress never goes back.
TEST_F(ScoresServiceTest, LocalAchievementsRaiseProgressAndCompletionOnceAndNeverGoBack) {
    const auto achievement = scores->GetAchievement("internationala");
    std::vector<std::string> seen;
    const auto progressToken = ScoresService::Achievement::Events::OnProgressChange().Add(
        [&](const std::shared_ptr<ScoresService::Achievement>& a, const int32_t progress) {
            // Class-level events are raised for other achievements too. Comparing pointers is
            // enough, because the service keeps one wrapper per name.
            if (a == achievement) seen.push_back("progress " + std::to_string(progress));
        });
    const auto completeToken = ScoresService::Achievement::Events::OnComplete().Add(
        [&](const std::shared_ptr<ScoresService::Achievement>& a) {
            if (a == achievement) seen.push_back("class complete");
        });
    achievement->OnComplete.Add([&] { seen.push_back("own complete"); });
    achievement->SetPercentProgress(40);
    // A lower value after 40 is dropped: the progress stays at 40 and no event is raised for it.
    achievement->SetPercentProgress(20);
    EXPECT_EQ(achievement->PercentProgress(), 40);
    achievement->CompleteAchievement();
    // The second completion finds the progress already at 100 and must raise neither event again.
    achievement->CompleteAchievement();
    EXPECT_TRUE(achievement->IsComplete());
    // Waits for the four expected entries, then pumps a little longer, so that a repeated event
    // would make the list too long.
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return seen.size() >= 4; }));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    // 40 gives one progress entry, 20 gives none, the first completion gives the other three, and
    // the second gives none.
    EXPECT_EQ(seen, (std::vector<std::string>{"progress 40", "progress 100", "own complete", "class complete"}));
    // The class-level events outlive this test, while the handlers refer to its local variables,
    // so they have to be taken off here.
    ScoresService::Achievement::Events::OnProgressChange().Remove(progressToken);
    ScoresService::Achievement::Events::OnComplete().Remove(completeToken);
}

TEST_F(ScoresServiceTest, ACompletionForAPlatformWithoutAScoresServiceRaisesNothing) {
    // Calling the caught id directly plays the part of the library raising event 44, with the
    // service type and the achievement name as arguments.
    const int32_t complete = AchievementEventIds().at(44);
    int raised = 0;
    const auto token = ScoresService::Achievement::Events::OnComplete().Add([&](const auto&) { ++raised; });
    // Static storage keeps the name valid for as long as the pump may still need it.
    static const char name[] = "winworldcup";
    Helpers::NativeDelegateTypes::NativeDelegateFunctionIP(complete, 3, reinterpret_cast<intptr_t>(name));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(raised, 0);
    // The same callback with type 7, which has a service, does raise the event. This proves that
    // the silence for type 3 was not a dead callback.
    Helpers::NativeDelegateTypes::NativeDelegateFunctionIP(complete, 7, reinterpret_cast<intptr_t>(name));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(raised, 1);
    ScoresService::Achievement::Events::OnComplete().Remove(token);
}

TEST_F(ScoresServiceTest, ALocalBoardKeepsThePlayersBestScoreAsFirstPlace) {
    const auto board = scores->GetLeaderboard("localbest");
    EXPECT_EQ(board->Rank(), 0) << "no score yet";
    board->SetScore(9, 5);
    // 4 does not beat 9, so the whole entry of the first score stays, its context 5 included; the
    // 6 is not kept.
    board->SetScore(4, 6);
    EXPECT_EQ(board->Score(), 9);
    EXPECT_EQ(board->Context(), 5);
    EXPECT_EQ(board->Rank(), 1);
    std::vector<std::optional<Row>> rows;
    bool answered = false;
    board->RequestScoreTable(1, 5, [&](const std::shared_ptr<ScoresService::ScoreTable>& table) {
        answered = true;
        if (table) rows = table->Rows();
    });
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return answered; }));
    // Five rows were asked for, but the board holds a single player, so one row comes back.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Rank, 1);
    EXPECT_EQ(rows[0]->Score, 9u);
    EXPECT_EQ(rows[0]->Context, 5u);
    // The platform's own screens are not on this device: asked for, they do nothing.
    scores->DisplayLeaderboards();
    scores->DisplayAchievements();
    board->DisplayLeaderboard();
}

std::string RunHelper(const std::string& arguments) {
    std::string output;
    FILE* const pipe = popen((std::string(LATTICE_SOCIAL_HELPER) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    // A helper that exits with an error gets a prefix, so the comparison fails and the message
    // shows what it printed.
    return pclose(pipe) == 0 ? output : "failed: " + output;
}

// Each helper run is a process of its own, so whatever the later runs report can only come from
// the folder. The repeated completion therefore reads 100 but raises 0 events.
TEST(ScoresRestartTest, AchievementsAndScoresSurviveTheProcessAndCompleteOnce) {
    const std::string folder = LatticeTesting::MakeTemporaryFolder("social-restart");
    EXPECT_EQ(RunHelper("read " + folder + " firstcontract careerwins"), "progress 0 board 0 rank 0 context 0\n");
    EXPECT_EQ(RunHelper("complete " + folder + " firstcontract"), "progress 100 events 1\n");
    EXPECT_EQ(RunHelper("score " + folder + " careerwins 12"), "");
    EXPECT_EQ(RunHelper("read " + folder + " firstcontract careerwins"), "progress 100 board 12 rank 1 context 3\n");
    EXPECT_EQ(RunHelper("complete " + folder + " firstcontract"), "progress 100 events 0\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Lattice::Social::Services
