// The asset check a match is played only after: every asset it needs loads, and each one
// that does not is named.
#include "assembly/MatchTemplates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "behavior/ExternalBehaviorTree.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/StadiumSound.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "match/StadiumLayout.h"
#include "players/PlayerAnimatorController.h"
#include "presentation/StadiumWeather.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {
namespace {

namespace fs = std::filesystem;

class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The process id keeps the shards of this program, run at once, apart.
        root = fs::temp_directory_path() / ("rugby-asset-check-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The animator names the players' sounds, so their clips come along.
        for (const char* const folder : {"animation", "audio", "formations", "stadiums", "trees"}) {
            fs::copy(fs::path(Engine::Resources::AssetRoot()) / folder, root / folder, fs::copy_options::recursive);
        }
    }
    void TearDown() override {
        Engine::Resources::ResetAssetRoot();
        BT::TreePool::Instance().Clear();
        Engine::Reset();
        fs::remove_all(root);
    }
    std::vector<std::string> Check() const {
        Engine::Resources::SetAssetRoot(root.string());
        BT::TreePool::Instance().Clear();
        MatchTemplates::RegisterMatchAssembly();
        const Engine::LogCapture quiet;
        return MatchTemplates::CheckAssets();
    }

    fs::path root;
};

TEST_F(AssetCheckTest, TheAuthoredAssetsAllLoad) { EXPECT_EQ(Check(), std::vector<std::string>()); }

// A match built after the check frees unused assets between its steps: what the check hands
// back outlives that, so the match's own loads find it without reading a file again.
TEST_F(AssetCheckTest, WhatTheCheckHandsBackIsNotReadAgain) {
    std::vector<std::shared_ptr<const void>> loaded;
    Engine::Resources::SetAssetRoot(root.string());
    BT::TreePool::Instance().Clear();
    MatchTemplates::RegisterMatchAssembly();
    ASSERT_EQ(MatchTemplates::CheckAssets(&loaded), std::vector<std::string>());
    EXPECT_EQ(loaded.size(), 3u);
    Engine::Memory::UnloadUnusedAssets();
    const std::size_t reads = Engine::Resources::FileReads();
    EXPECT_TRUE(PlayerAnimatorController::Load());
    EXPECT_TRUE(Engine::Resources::Load<TeamFormationSet>(MatchTemplates::kFormationSet));
    EXPECT_TRUE(StadiumLayout::Load(MatchTemplates::kDefaultStadiumLayout));
    EXPECT_EQ(Engine::Resources::FileReads(), reads);
}

TEST_F(AssetCheckTest, EachAssetThatDoesNotLoadIsNamed) {
    struct Case {
        const char* File;
        bool Remove;  // else it is cut short
        std::string Named;
    };
    const Case cases[] = {
        {"trees/Rules.json", false, "tree 'Rules' does not load"},
        {"trees/Player/OpenPlay.json", false, "tree 'Player/Logic' does not load"},
        {"trees/TeamSide.json", true, "tree 'TeamSide' does not load"},
        {"animation/PlayerAnimator.json", true, "the player animator 'animation/PlayerAnimator' does not load"},
        {"formations/Standard.json", false, "the formations 'formations/Standard' do not load"},
        {"stadiums/Default.json", true, "the stadium layout 'stadiums/Default' does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const fs::path file = root / c.File;
        ASSERT_TRUE(fs::exists(file));
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept);
        if (c.Remove) {
            fs::remove(file);
        } else {
            std::ofstream(file, std::ios::trunc) << "{\"root\": ";
        }
        const std::vector<std::string> errors = Check();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.Named, 0), 0u) << errors[0];
        fs::remove(file);
        fs::rename(kept, file);
        Engine::Reset();
    }
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// The stadium is heard only when sound runs: headless matches draw nothing for the crowd's
// random walk, so they play the same with or without the stadium's sound.
TEST(StadiumSceneTest, TheStadiumHasItsCrowdSoundOnlyWhenSoundRuns) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        Engine::Reset();
        if (sound) {
            Engine::Audio::StartNull();
        } else {
            Engine::Audio::Shutdown();
        }
        MatchTemplates::RegisterMatchAssembly();
        Engine::SceneManager::LoadScene(MatchTemplates::kDevStadium, Engine::LoadSceneMode::Single);
        Engine::HeadlessDriver(1.0f / 30.0f).RunFrames(2);
        ASSERT_NE(Crowd::Instance(), nullptr);
        EXPECT_EQ(Crowd::Instance()->AudioSystem != nullptr, sound);
        EXPECT_EQ(Engine::FindObjectOfType<MatchSounds>() != nullptr, sound);
        EXPECT_NE(StadiumWeatherSettings::Instance(), nullptr);
    }
    Engine::Reset();
    Engine::Audio::Shutdown();
}

}  // namespace
}  // namespace RugbyBase
