#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "championship/ChampionshipBase.h"
#include "championship/ChampionshipData.h"
#include "championship/ChampionshipManager.h"
#include "championship/Terms.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Championship {
namespace {

// An empty result means the term has no translation. Callers then show the term itself or a
// fallback, and Team/Unnamed and Champ/Untranslated rely on that.
std::string English(const std::string_view term) {
    if (term == "FixturesResults/Round") return "Round";
    if (term == "ClubTeam/TBD") return "To be decided";
    if (term == "Champ/Six") return "Six Teams";
    if (term == "Team/Lions") return "The Lions";
    return {};
}

// A definition with a short team list.
class ListedData : public ChampionshipData {
public:
    std::vector<std::shared_ptr<RugbyBase::TeamData>> Teams;
    std::shared_ptr<ChampionshipBase> CreateChampionship() const override;
    int32_t GetNumberOfEligibleTeams() const override { return static_cast<int32_t>(Teams.size()); }
    // Has no range check of its own: the base class rejects a bad index before it calls this.
    int32_t GetEligibleTeamId(const int32_t index) const override { return Teams[static_cast<size_t>(index)]->TeamId; }
    std::shared_ptr<const RugbyBase::TeamData> FindEligibleTeam(const int32_t teamId) const override {
        for (const auto& team : Teams) {
            if (team->TeamId == teamId) return team;
        }
        return nullptr;
    }
};

// The smallest championship: a stage, a four-row table, and a record of the calls made on it.
class StubChampionship : public ChampionshipBase {
public:
    // Starts at 0, not set up. Tests write it directly to jump to a round or to the end.
    int32_t Stage = 0;
    League<LeagueTeam> Table{4};
    // Holds the names of the logged calls in the order they were made.
    std::vector<std::string> Calls;

    void OnRoundComplete() override {
        Calls.push_back("OnRoundComplete");
        // Stage 3 is the last of the three rounds, so completing it gives -1, ended; stages 0 to 2
        // just move up by one.
        Stage = Stage >= 3 ? -1 : Stage + 1;
    }
    void MatchPrepare() override { Calls.push_back("MatchPrepare"); }
    bool Save(FileName) override {
        Calls.push_back("Save");
        return true;
    }
    void SetupChampionship() override {}
    void ForceEnd() override {}
    Fixture* GetMyFixture() override { return nullptr; }
    Fixture* GetFixture(int32_t) override { return nullptr; }
    Fixture* GetFixture(int32_t, int32_t) override { return nullptr; }
    // The same table answers for any group, and it has no teams until a test sets them.
    const LeagueBase* GetLeague(int32_t) const override { return &Table; }
    void SetYourTeamId(int32_t) override {}
    // The user's team is 30, which is also the last team of the test definition.
    int32_t GetYourTeamId() const override { return 30; }
    int32_t GetNumberOfTeams() const override { return 4; }
    int32_t GetTeamId(int32_t) const override { return 0; }
    int32_t GetNumberOfGroups() const override { return 1; }
    int32_t GetNumberOfRounds() const override { return 3; }
    bool DidWin() const override { return false; }
    void SetChampMode(bool) override {}
    void Reset(bool) override {}
    int32_t GetNumberOfFixturesForRound(int32_t) const override { return 2; }
    int32_t GetChampStage() const override { return Stage; }
    bool FileExists(FileName) override { return false; }
    bool Load(FileName) override { return false; }
    bool Delete(FileName) override { return false; }
};

// Defined out of class because the stub is declared after the definition. Binding through
// shared_from_this makes the championship share ownership of its definition, which must itself
// already be held by a shared pointer.
std::shared_ptr<ChampionshipBase> ListedData::CreateChampionship() const {
    auto championship = std::make_shared<StubChampionship>();
    championship->ChampionshipSettings = shared_from_this();
    return championship;
}

// Teams 10 and 30 get a name key without a translation and team 20 gets one with it, so both
// naming paths can be tested.
std::shared_ptr<ListedData> Definition() {
    auto data = std::make_shared<ListedData>();
    data->DisplayName = "Champ/Six";
    for (const int32_t id : {10, 20, 30}) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        team->NameKey = id == 20 ? "Team/Lions" : "Team/Unnamed";
        data->Teams.push_back(team);
    }
    return data;
}

class ChampionshipTest : public ::testing::Test {
protected:
    // Championship terms and team names are translated through separate hooks, so both are set
    // here and both are cleared in TearDown.
    void SetUp() override {
        Engine::Reset();
        Terms::SetWorldTranslator(English);
        RugbyBase::TeamDataExtensions::SetWorldTranslator(English);
    }
    void TearDown() override {
        Terms::SetWorldTranslator(nullptr);
        RugbyBase::TeamDataExtensions::SetWorldTranslator(nullptr);
        Engine::Reset();
    }
};

TEST_F(ChampionshipTest, StageDrivesRoundAndPlayedRounds) {
    StubChampionship championship;
    // Stage 0 would give round -1, which is reported as 0.
    EXPECT_EQ(championship.GetRound(), 0);
    EXPECT_FALSE(championship.HasChampionshipEnded());
    EXPECT_FALSE(championship.HasRoundBeenPlayed(0));
    EXPECT_EQ(championship.GetFinalPosition(), -1);

    // In the last round the index is 3 - 1 = 2. Round 1 lies below it and counts as played, while
    // round 2 is still to come.
    championship.Stage = 3;
    EXPECT_EQ(championship.GetRound(), 2);
    EXPECT_TRUE(championship.HasRoundBeenPlayed(1));
    EXPECT_FALSE(championship.HasRoundBeenPlayed(2));
    EXPECT_FALSE(championship.IsNonMatchStage());

    championship.Stage = -1;
    EXPECT_EQ(championship.GetRound(), 0);
    EXPECT_TRUE(championship.IsNonMatchStage());
    // Once ended, the played test no longer looks at the round number.
    for (int32_t round = 0; round < 3; ++round) EXPECT_TRUE(championship.HasRoundBeenPlayed(round));
}

TEST_F(ChampionshipTest, FinalPositionIsTheUserRowOnceEnded) {
    StubChampionship championship;
    const std::vector<int32_t> ids = {10, 20, 30, 40};
    championship.Table.SetTeams(ids);
    // With 9 points team 40 sorts above team 30 with 6, and the other two teams have none.
    championship.Table.FindTeamById(40)->TablePoints = 9;
    championship.Table.FindTeamById(30)->TablePoints = 6;
    championship.Table.Sort();
    // The table is already sorted, but the stage is still 0, so no final place is given.
    EXPECT_EQ(championship.GetFinalPosition(), -1);
    championship.Stage = -1;
    // Positions count from 0, so second place is 1.
    EXPECT_EQ(championship.GetFinalPosition(), 1);
    championship.Table.Reset();  // the user's team is in no row
    EXPECT_EQ(championship.GetFinalPosition(), -1);
}

TEST_F(ChampionshipTest, DefinitionTextsAndEligibleTeams) {
    const auto definition = Definition();
    const auto championship = definition->CreateChampionship();
    // The very same object is expected, not a copy of the definition.
    EXPECT_EQ(championship->GetSettings(), definition.get());
    EXPECT_EQ(championship->GetDisplayName(), "Six Teams");
    // The stub has one group, but the default league name ignores the group number and gives the
    // championship's name.
    EXPECT_EQ(championship->GetLeagueName(3), "Six Teams");
    // Round index 4 is shown to the player as 5.
    EXPECT_EQ(championship->GetRoundName(4), "Round 5");
    EXPECT_EQ(championship->GetNumberOfEligibleTeams(), 3);
    EXPECT_EQ(championship->GetEligibleTeamId(2), 30);
    // Indexes just outside 0 to 2 give 999, the random-team id, on either side of the list.
    EXPECT_EQ(championship->GetEligibleTeamId(-1), 999);
    EXPECT_EQ(championship->GetEligibleTeamId(3), 999);

    StubChampionship bare;  // no definition
    EXPECT_EQ(bare.GetNumberOfEligibleTeams(), 0);
    EXPECT_EQ(bare.GetEligibleTeamId(0), 999);
    EXPECT_EQ(bare.GetDisplayName(), "");
    // The name is looked up on each call in the shared definition, so a change made after creation
    // shows through the championship.
    definition->DisplayName = "Champ/Untranslated";
    EXPECT_EQ(championship->GetDisplayName(), "Champ/Untranslated");
}

TEST_F(ChampionshipTest, FirstManagerWinsAndKeepsTheActiveChampionship) {
    EXPECT_EQ(ChampionshipManager::Instance(), nullptr);
    ChampionshipManager* const first = Engine::GameObject::Create("Manager")->AddComponent<ChampionshipManager>();
    const Engine::Ref<ChampionshipManager> second = Engine::GameObject::Create("Other")->AddComponent<ChampionshipManager>();
    // One frame lets the second manager's removal take effect. The engine reference then reads as
    // empty, which a raw pointer could not show.
    Engine::Loop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ChampionshipManager::Instance(), first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->ActiveChampionship(), nullptr);
}

TEST_F(ChampionshipTest, TeamNamesFromTheActiveDefinitionElseUnknown) {
    EXPECT_EQ(ChampionshipManager::GetTeamName(20), "To be decided");  // no manager
    ChampionshipManager* const manager = Engine::GameObject::Create("Manager")->AddComponent<ChampionshipManager>();
    // The definition made here is a temporary; the championship's shared pointer keeps it alive
    // for the lookups below.
    manager->SetActiveChampionship(Definition()->CreateChampionship());
    EXPECT_EQ(ChampionshipManager::GetTeamName(20), "The Lions");
    // Team 10 is found, so its untranslated key is shown and not the unknown-team text.
    EXPECT_EQ(ChampionshipManager::GetTeamName(10), "Team/Unnamed");
    EXPECT_EQ(ChampionshipManager::GetTeamName(77), "To be decided");
    ASSERT_NE(ChampionshipManager::GetTeamDataById(30), nullptr);
    EXPECT_EQ(ChampionshipManager::GetTeamDataById(77), nullptr);
    // Without a translator the unknown-team term comes back empty, which leads to the built-in
    // TBD.
    Terms::SetWorldTranslator(nullptr);
    EXPECT_EQ(ChampionshipManager::GetTeamName(77), "TBD");
}

TEST_F(ChampionshipTest, AdvanceTournamentCompletesSavesAndPreparesUntilEnded) {
    ChampionshipManager* const manager = Engine::GameObject::Create("Manager")->AddComponent<ChampionshipManager>();
    manager->AdvanceTournament();  // nothing active: nothing to do
    auto championship = std::make_shared<StubChampionship>();
    // Starting in the last round makes a single advance end the championship.
    championship->Stage = 3;
    manager->SetActiveChampionship(championship);
    Engine::LogCapture log;
    manager->AdvanceTournament();
    // The next match is prepared even though completing the round has just ended the championship.
    EXPECT_EQ(championship->Calls, (std::vector<std::string>{"OnRoundComplete", "Save", "MatchPrepare"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Save after match."));
    EXPECT_TRUE(championship->HasChampionshipEnded());
    manager->AdvanceTournament();
    // The count stays at three because an ended championship is left before any call is made on
    // it.
    EXPECT_EQ(championship->Calls.size(), 3u);
}

TEST_F(ChampionshipTest, GlobalRandomIncludesBothEnds) {
    // A fixed seed makes the draws repeatable. With three possible values, 200 draws are ample to
    // meet both ends.
    Engine::Random::InitState(1);
    bool sawMin = false;
    bool sawMax = false;
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t value = ChampionshipManager::GetGlobalRandom(2, 4);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 4);
        sawMin = sawMin || value == 2;
        sawMax = sawMax || value == 4;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

}  // namespace
}  // namespace Championship
