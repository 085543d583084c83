// The players' and referee's sounds as the game's data gives them, heard through the null
// device: the shipped animator's effort and collision states play their grunts and impacts
// on the player's voice, and a tree names the referee's clip by its path under assets/audio.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "audio/AudioTestSupport.h"
#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "crowd_audio/PlayerAudio.h"
#include "crowd_audio/StadiumSound.h"
#include "engine/Loop.h"
#include "match/Match.h"
#include "match/MatchBehaviorTasks.h"
#include "match/Referee.h"
#include "players/Player.h"
#include "players/PlayerAnimatorController.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerMotion.h"
#include "players/SetPieceActionStandIns.h"

namespace RugbyBase {
namespace {

class PlayerSoundsTest : public Engine::AudioTesting::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The game's own mixer, whose "Players" group the voices go through.
        ASSERT_EQ(Engine::Audio::LoadMixer("audio/Mixer"), "");
        Engine::Audio::Mixer().FindSnapshot("Game")->TransitionTo(0.0f);
        Engine::Audio::AttachToFrameLoop();
    }
    void TearDown() override {
        Engine::Audio::DetachFromFrameLoop();
        AudioFixture::TearDown();
    }
    // The names of the clips played since the log was cleared, one-shots only.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (const Engine::AudioPlayRecord& record : device_->PlayLog()) {
            if (record.oneShot && record.clip) names.push_back(record.clip->Name());
        }
        return names;
    }

    Engine::HeadlessDriver driver{1.0f / 60.0f};
};

TEST_F(PlayerSoundsTest, EffortAndCollisionStatesOfTheShippedAnimatorSoundOnThePlayersVoice) {
    PlayerAudioAction::Register();
    Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();

    Engine::GameObject* const object = Engine::GameObject::Create("Player");
    object->AddComponent<PlayerMotion>();
    PlayerAudio* const voice = StadiumSound::AddVoice(*object);
    auto* const animator = object->AddComponent<Engine::Animation::Animator>();
    animator->SetController(controller.Asset());
    object->AddComponent<PlayerAnimatorManager>();
    Player* const player = object->AddComponent<Player>();
    player->PlayerAudio = Engine::Ref<Engine::Component>(voice);
    driver.RunFrames(1);  // the manager hands the player to its state behaviours
    ASSERT_FALSE(animator->GetBehaviours<PlayerAudioAction>().empty());  // the sound library's class, not the silent one

    struct Case {
        const char* state;
        int32_t actionIndex;  // held so the state runs on
        const char* clip;  // what the clip's name starts with
        float delay;
    };
    const Case cases[] = {
        {"Kick/Running Kick", 8, "Grunt", 0.15f},
        {"Dive Tackle/Dive Tackle Pre", 0, "Grunt", 0.0f},
        {"Standing Tackled Grabbed/Standing Tackled Grabbed", 0, "Impact", 0.0f},
        {"Ruck Engage/Ruck Bind", 0, "Impact", 0.0f},
    };
    for (const Case& c : cases) {
        device_->ClearPlayLog();
        animator->SetInteger("ActionIndex", c.actionIndex);
        ASSERT_TRUE(animator->Play(c.state)) << c.state;
        if (c.delay > 0.0f) {
            driver.RunFrames(static_cast<int>(c.delay * 60.0f) - 2);
            EXPECT_TRUE(OneShots().empty()) << c.state << " sounds before its delay";
        }
        driver.RunFrames(4);
        const std::vector<std::string> played = OneShots();
        ASSERT_EQ(played.size(), 1u) << c.state << " now in " << animator->ActiveStatePath(0) << ", log "
                                     << device_->PlayLog().size();
        EXPECT_EQ(played.front().rfind(c.clip, 0), 0u) << c.state << ": " << played.front();
        ASSERT_NE(Engine::Audio::Mixer().FindGroup("Players"), nullptr);
        EXPECT_EQ(device_->PlayLog().back().group, Engine::Audio::Mixer().FindGroup("Players")->Index());
        // Heard: the players' group carries it in the mix.
        device_->Render(480);
        EXPECT_GT(device_->GroupLevel("Players").peak, 0.01f) << c.state;
    }
    // A plain run makes no sound.
    device_->ClearPlayLog();
    animator->SetInteger("ActionIndex", 0);
    ASSERT_TRUE(animator->Play("Locomotion/Run"));
    driver.RunFrames(90);  // long enough for the last sounds to end
    EXPECT_TRUE(OneShots().empty());
    device_->Render(480);
    EXPECT_LT(device_->GroupLevel("Players").peak, 1e-4f);
}

// A match nobody hears decodes no sound: loading the controller only checks that the clips
// exist, and a pool is decoded (once a world, shared) when its player has a voice.
TEST_F(PlayerSoundsTest, APoolIsDecodedOnlyForAPlayerWithAVoice) {
    Engine::Animation::BehaviourRegistry registry;
    registry.Register<PlayerAudioAction>(PlayerAudioAction::kClassName);
    const auto controllerWith = [&](const std::string& pool, std::string& error) {
        return Engine::Animation::AnimatorController::Parse(nlohmann::json::parse(R"({
          "name": "Voice", "layers": [{"name": "Base", "root": {"default": "Effort", "states": [
            {"name": "Effort", "length": 1, "loop": true,
             "behaviours": [{"type": "PlayerAudioAction", "PlayOneShot": true, "AudioClipPool": )" + pool + R"(}]}]}}]})"),
                                                            "Voice", registry, error);
    };
    std::string error;
    const auto controller = controllerWith(R"(["audio/players/Grunt1", "audio/players/Grunt2"])", error);
    ASSERT_TRUE(controller) << error;

    const auto poolOf = [&](const bool voiced) {
        Engine::GameObject* const object = Engine::GameObject::Create(voiced ? "Voiced" : "Silent");
        Player* const player = object->AddComponent<Player>();
        if (voiced) player->PlayerAudio = Engine::Ref<Engine::Component>(StadiumSound::AddVoice(*object));
        auto* const animator = object->AddComponent<Engine::Animation::Animator>();
        animator->SetController(controller);
        PlayerAudioAction* const action = animator->GetBehaviours<PlayerAudioAction>().at(0);
        action->SetPlayer(player);
        return action->AudioClipPool;
    };
    EXPECT_TRUE(poolOf(false).empty());
    const std::vector<Engine::AudioClipRef> first = poolOf(true);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name(), "Grunt1");
    EXPECT_EQ(first[1]->Name(), "Grunt2");
    EXPECT_EQ(poolOf(true), first);  // the same decoded clips, not copies

    // A clip that is not there still fails the controller's load, naming the field and file.
    EXPECT_FALSE(controllerWith(R"(["audio/players/Grunt1", "audio/players/NoSuchGrunt"])", error));
    EXPECT_NE(error.find("AudioClipPool"), std::string::npos) << error;
    EXPECT_NE(error.find("NoSuchGrunt"), std::string::npos) << error;
}

// ---- [The referee's clip in a tree]

std::string RefereeTree(const std::string& clip) {
    return R"({"variables": [{"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"}],
      "root": {"type": "RugbyBase.MatchBehavior.RefereeAudioClip", "fields": {"Match": {"var": "Match"},
        "AudioClip": )" + clip + R"(, "PlayOneShot": true, "Volume": 0.5}}})";
}

BT::TaskRegistry& SoundRegistry() {
    static BT::TaskRegistry* const registry = [] {
        auto* const r = new BT::TaskRegistry();
        MatchBehavior::RegisterMatchBehavior(*r);
        RegisterSoundTasks(*r);
        return r;
    }();
    return *registry;
}

TEST_F(PlayerSoundsTest, ATreeNamesTheRefereesClipUnderTheSoundsFolder) {
    auto* const match = Engine::GameObject::Create("Match")->AddComponent<Match>();
    Engine::GameObject* const official = Engine::GameObject::Create("Referee");
    StadiumSound::AddVoice(*official);
    match->Referee = official->AddComponent<Referee>();

    const auto asset = BT::ExternalBehaviorTree::FromText("Whistle.json", RefereeTree(R"("referee/Whistle")"), SoundRegistry());
    std::unique_ptr<BT::Tree> tree = asset->Instantiate();
    ASSERT_TRUE(tree) << asset->Error();
    tree->GetVariable<Engine::Ref<Match>>("Match").SetValue(Engine::Ref<Match>(match));
    tree->Start();
    device_->ClearPlayLog();
    EXPECT_EQ(tree->Tick(0.1f), BT::TaskStatus::Success);
    ASSERT_EQ(device_->PlayLog().size(), 1u);
    ASSERT_NE(device_->PlayLog().back().clip, nullptr);
    EXPECT_EQ(device_->PlayLog().back().clip->Name(), StadiumSound::Clip("referee/Whistle")->Name());
    EXPECT_NEAR(device_->PlayLog().back().volume, 0.5f, 1e-6f);

    // Names that leave the folder, or name no clip, fail the tree's preparation on the field.
    for (const char* const bad : {R"("../trees/Rules")", R"("/referee/Whistle")", R"("referee\\Whistle")",
                                  R"("referee/NoSuchClip")", "42"}) {
        const auto broken = BT::ExternalBehaviorTree::FromText("Bad.json", RefereeTree(bad), SoundRegistry());
        EXPECT_FALSE(broken->Instantiate()) << bad;
        EXPECT_NE(broken->Error().find("AudioClip"), std::string::npos) << bad << ": " << broken->Error();
    }
}

}  // namespace
}  // namespace RugbyBase
