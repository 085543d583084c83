// The controls root: pause and resume toggle once, and the tutorial counters go through
// the cloud blob, which cannot be had until the cloud services provide it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/GameControls.h"
#include "engine/Engine.h"

namespace VarnelGameControls {
namespace {

class RecordingPanel final : public Engine::Component, public IControlPanel {
public:
    std::vector<std::string> calls;
    void SetPanelEnabled(const bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    void SetShown(const bool shown) override { calls.push_back(shown ? "show" : "hide"); }
    void SaveTutorialCounters(IKeyedDataBlob& blob) override { blob.PutItem("Swipe", 3); }
    void LoadTutorialCounters(IKeyedDataBlob& blob) override { calls.push_back(std::to_string(blob.GetItem("Swipe", -1))); }
};

class MemoryBlob final : public IKeyedDataBlob {
public:
    std::vector<std::string> calls;
    int value = -1;
    void EnableModify() override { calls.push_back("enable"); }
    void DisableModify() override { calls.push_back("disable"); }
    void PutItem(const std::string& key, const int32_t v) override {
        calls.push_back("put " + key);
        value = v;
    }
    int32_t GetItem(const std::string&, const int32_t fallback) override { return value < 0 ? fallback : value; }
};

class GameControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::ObjectTemplates::Register<GameControls>("Controls", [](Engine::GameObject& root) {
            auto* const controls = root.AddComponent<GameControls>();
            controls->AddPanel(root.AddComponent<RecordingPanel>());
            return controls;
        });
        generator = Engine::GameObject::Create("Generator")->AddComponent<ControlsGenerator>();
        generator->GameControlsTemplate = Engine::ObjectTemplates::Get<GameControls>("Controls");
    }
    void TearDown() override {
        GameControls::SetBlobProvider({});
        Engine::Reset();
    }
    ControlsGenerator* generator = nullptr;
};

TEST_F(GameControlsTest, NewControlsComeDisabledAndPauseAndResumeActOnlyOnAChange) {
    GameControls* const controls = generator->GenerateGameControls();
    ASSERT_NE(controls, nullptr);
    auto* const panel = controls->GetComponent<RecordingPanel>();
    controls->Pause();
    controls->Pause();
    controls->Resume();
    controls->Resume();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"disable", "hide", "show"}));
}

TEST_F(GameControlsTest, SavingAndLoadingReportFalseUntilTheCloudBlobCanBeObtained) {
    GameControls* const controls = generator->GenerateGameControls();
    EXPECT_FALSE(controls->SaveData());
    EXPECT_FALSE(controls->LoadData());

    auto blob = std::make_shared<MemoryBlob>();
    std::string asked;
    GameControls::SetBlobProvider([&](const std::string_view name) {
        asked = name;
        return blob;
    });
    EXPECT_TRUE(controls->SaveData());
    EXPECT_EQ(asked, "controlstutorial-ud3");
    EXPECT_EQ(blob->calls, (std::vector<std::string>{"enable", "put Swipe", "disable"}));
    EXPECT_TRUE(controls->LoadData());
    EXPECT_EQ(controls->GetComponent<RecordingPanel>()->calls.back(), "3");
}

}  // namespace
}  // namespace VarnelGameControls
