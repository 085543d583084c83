// The developer's dummy match from a competition's hub: the front end's button leaves for the
// scenes "DummyGame" and "InGameMenus", and the pause menu's Win comes back to the hub with a
// win recorded for the user's fixture.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "championship/ChampionshipManager.h"
#include "saves/GameStateStore.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "league/Fixture.h"
#include "modes/Metrics.h"
#include "saves/SettingsData.h"
#include "shell/BetterSceneLoader.h"
#include "shell/DummyGame.h"
#include "shell/Initialiser.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/testing/ShellTesting.h"
#include "ui/Selectable.h"

namespace {

namespace fs = std::filesystem;
using Halyard::BetterSceneLoader;

// Keeps each match end as a plain row of three numbers, yours, theirs and mode, so the test can
// compare the whole list at once and an extra or missing end shows as a difference.
struct EndRecorder final : Metrics::Sink {
    void LogCoreGameplayStart(std::string_view, std::string_view) override { ++starts; }
    void LogCoreGameplayEnd(const int32_t yours, const int32_t theirs, const Metrics::EndMode mode) override {
        ends.push_back({yours, theirs, static_cast<int32_t>(mode)});
    }
    void SendCustomEvent(const Metrics::CustomEvent&) override {}
    void LogUsageGoal(std::string_view) override {}
    int starts = 0;
    std::vector<std::vector<int32_t>> ends;
};

class DummyMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Halyard::InputLocks::Reset();
        // The process id is part of the name, so two runs at the same time on one machine don't
        // share or delete each other's folder.
        folder = fs::temp_directory_path() / ("dummy-match-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
        ShellTesting::UseServiceLibrary(folder.string());
        Halyard::ShellServices::SetStore(&store);
        // The settings are one instance for the whole process. They go back to their defaults here
        // and again in TearDown, so neither an earlier test nor this one leaks a choice into the
        // next.
        SettingsData::Instance() = SettingsData{};
        SettingsData::Instance().FavouriteTeamId = 1;
        Metrics::SetSink(&metrics);
    }
    void TearDown() override {
        // The engine is reset while the sink and the store are still set. Both point into this
        // fixture, so they are withdrawn afterwards, before the members are destroyed.
        Engine::Reset();
        Metrics::SetSink(nullptr);
        Halyard::InputLocks::Reset();
        Halyard::ShellServices::SetStore(nullptr);
        SettingsData::Instance() = SettingsData{};
        std::error_code ignored;
        // The overload taking an error code doesn't throw, so a folder that can't be removed
        // doesn't fail the test.
        fs::remove_all(folder, ignored);
    }
    // Waits, up to a limit of 600, for the loader to finish with exactly these scenes in this
    // order, then runs one more simulated second (30 frames of 1/30 s) and looks again. The second
    // look decides the result, so a wait that ran out, or scenes that changed again, both give
    // false.
    bool Settled(const std::vector<std::string>& scenes) {
        driver.RunUntil([&scenes] {
            const BetterSceneLoader* const loader = BetterSceneLoader::Instance();
            return loader && !loader->IsTransitioning() && loader->ActiveSceneNames() == scenes;
        }, 600);
        driver.RunFrames(30);
        const BetterSceneLoader* const loader = BetterSceneLoader::Instance();
        return loader && loader->ActiveSceneNames() == scenes;
    }
    // Null means either that no such object was found or that it has no button.
    static Engine::UI::Button* FindButton(const char* name) {
        Engine::GameObject* const object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<Engine::UI::Button>() : nullptr;
    }

    fs::path folder;
    Championship::MemoryGameStateStore store;
    EndRecorder metrics;
    Engine::HeadlessDriver driver{1.0f / 30.0f};
};

TEST_F(DummyMatchTest, AWinFromTheHubRecordsAWinForTheUsersFixture) {
#ifndef RUGBY_DEBUG_CHEATS
    GTEST_SKIP() << "fake results are in debug builds only";
#endif
    Halyard::ShellConfig config;
    config.FrontEndMenus = [](Engine::GameObject* const canvas, Halyard::MenuNavigation* const navigation) {
        return Halyard::BuildFrontEndMenus(canvas, navigation, {});
    };
    config.DummyMatchButton = true;
    // The config is moved away here, so the menu builder and the button flag have to be set above.
    Halyard::RegisterShellScenes(std::move(config));
    Halyard::StartShell();
    ASSERT_TRUE(ShellTesting::RunToFrontEnd(driver));
    driver.RunFrames(30);
    EXPECT_EQ(FindButton("Dummy match button"), nullptr) << "no competition open: the button is hidden";

    Halyard::TournamentRunner* const runner = Halyard::TournamentRunner::Instance();
    ASSERT_NE(runner, nullptr);
    runner->OnStartSixClicked();
    driver.RunFrames(120);
    runner->SetTeamSelected(1, Halyard::TournamentRunner::kNoOpponent);
    driver.RunFrames(120);
    ASSERT_EQ(Halyard::MenuNavigation::Instance()->CurrentMenuName(), "Competition hub");
    Championship::IChampionship* const six = Championship::ChampionshipManager::Instance()->ActiveChampionship().get();
    ASSERT_NE(six, nullptr);
    // Fetched before the match and kept, so the checks at the end look at the fixture that was
    // played, whichever one GetMyFixture would give by then. This relies on the championship and
    // its fixture outliving the scene changes.
    Championship::Fixture* const fixture = six->GetMyFixture();
    ASSERT_NE(fixture, nullptr);
    ASSERT_TRUE(fixture->IsUnplayed());

    Engine::UI::Button* const dummy = FindButton("Dummy match button");
    ASSERT_NE(dummy, nullptr) << "a competition is open: the button shows";
    dummy->OnClick.Invoke();
    ASSERT_TRUE(Settled({"DummyGame", "InGameMenus"}));
    EXPECT_FALSE(BetterSceneLoader::Instance()->InStadiumScene());
    EXPECT_EQ(metrics.starts, 1);
    ASSERT_NE(Halyard::MenuManagerInGame::Instance(), nullptr);
    Engine::UI::Button* const win = FindButton("Win");
    ASSERT_NE(win, nullptr);
    win->OnClick.Invoke();
    ASSERT_TRUE(Settled({"FrontEnd"}));

    // Exactly one end is expected: 5 to 0 for the user, as a success.
    EXPECT_EQ(metrics.ends, (std::vector<std::vector<int32_t>>{{5, 0, static_cast<int32_t>(Metrics::EndMode::Success)}}));
    EXPECT_EQ(Halyard::MenuNavigation::Instance()->CurrentMenuName(), "Competition hub");
    EXPECT_EQ(six->GetRound(), 1);
    ASSERT_TRUE(fixture->IsPlayed());
    // The recorded 5 to 0 is from the user's side, while the fixture stores home and away, so the
    // sides are mapped before the points are compared.
    const bool userAtHome = fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::First;
    const int32_t user = (userAtHome ? fixture->HomeTeam() : fixture->AwayTeam()).MatchPoints;
    const int32_t other = (userAtHome ? fixture->AwayTeam() : fixture->HomeTeam()).MatchPoints;
    EXPECT_GT(user, other);
}

}  // namespace
