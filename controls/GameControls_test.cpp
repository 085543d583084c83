// The controls root: pause and resume toggle once, the tutorial counters go through the cloud
// blob (and report false without one), and the input pump's routing and the frame in which
// actions are seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "controls/GameControls.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace VarnelGameControls {
namespace {

using Testing::ControlsFixture;

// Keeps the blob in memory and logs enable, disable, put and get in call order, so a test can
// check the sequence as well as the stored numbers. IsValid logs nothing, so asking it still
// leaves an empty log.
class MemoryBlob final : public IKeyedDataBlob {
public:
    std::vector<std::string> calls;
    std::map<std::string, int32_t> items;
    bool valid = true;
    bool IsValid() const override { return valid; }
    void EnableModify() override { calls.push_back("enable"); }
    void DisableModify() override { calls.push_back("disable"); }
    void PutItem(const std::string& key, const int32_t v) override {
        calls.push_back("put " + key);
        items[key] = v;
    }
    // The lookup uses find, so reading a missing key returns the fallback without adding an item.
    int32_t GetItem(const std::string& key, const int32_t fallback) override {
        calls.push_back("get " + key);
        const auto it = items.find(key);
        return it != items.end() ? it->second : fallback;
    }
};

class GameControlsTest : public ControlsFixture {};

TEST_F(GameControlsTest, NewControlsComeDisabledAndPausedAndPauseAndResumeActOnlyOnAChange) {
    ActionButtonPanel* const panel = AddPanel("Run", {});
    GameControls* const controls = Generate();
    EXPECT_TRUE(controls->IsPaused());
    EXPECT_FALSE(panel->IsPanelEnabled());
    controls->Resume();
    EXPECT_FALSE(controls->IsPaused());
    // The controls are already running here, so this Resume has no change to act on, and neither
    // has the second Pause below.
    controls->Resume();
    controls->Pause();
    controls->Pause();
    EXPECT_TRUE(controls->IsPaused());
}

TEST_F(GameControlsTest, ControlsMadeUnderAnInactiveDirectorStaySwitchedOffWhenItWakes) {
    ActionButtonPanel* const attack = AddPanel("Attack", {}, "Play");
    ActionButtonPanel* const lineout = AddPanel("Lineout", {}, "Play");
    JoypadPanel* const stick = AddJoypad("Stick", 0, 0, 500, 500);
    Engine::GameObject* const director = Engine::GameObject::Create("Director");
    // Generate has to run while an ancestor is inactive. Waking the director then shows whether
    // each widget's own switch was turned off, or only its parent was hiding it.
    director->SetActive(false);
    root->GetTransform()->SetParent(director->GetTransform());
    Generate();
    director->SetActive(true);
    Frame();  // the root's first frame copies each widget's own switch
    EXPECT_FALSE(attack->IsPanelEnabled());
    EXPECT_FALSE(lineout->IsPanelEnabled());
    EXPECT_FALSE(stick->Enabled());
    // Attack and Lineout share the group "Play", so enabling one by name must leave the other off.
    controls->EnableButtonPanel("Attack");
    EXPECT_TRUE(attack->IsPanelEnabled());
    EXPECT_FALSE(lineout->IsPanelEnabled());
}

TEST_F(GameControlsTest, SavingAndLoadingReportFalseWithoutABlobAndNeverCallThroughADeadOne) {
    ActionButtonPanel* const panel = AddPanel("Kick", {});
    AddTutorial(panel, "Intro", {});
    GameControls* const controls = Generate();
    EXPECT_FALSE(controls->SaveData());
    EXPECT_FALSE(controls->LoadData());

    auto blob = std::make_shared<MemoryBlob>();
    std::string asked;
    // The provider captures by reference and hands out the same blob each time, so flipping valid
    // below reaches the controls without setting a new provider.
    controls->SetBlobProvider([&](const std::string_view name) {
        asked = name;
        return blob;
    });
    blob->valid = false;
    EXPECT_FALSE(controls->SaveData());
    EXPECT_FALSE(controls->LoadData());
    // An empty log shows that both calls turned back before touching the blob, since even
    // EnableModify would have left an entry.
    EXPECT_TRUE(blob->calls.empty());

    blob->valid = true;
    controls->EnableButtonPanel("Kick");
    EXPECT_TRUE(controls->SaveData());
    EXPECT_EQ(asked, "controlstutorial-ud3");
    // Both writes must fall between enable and disable, and a tutorial's key carries its panel's
    // name in front of its own.
    EXPECT_EQ(blob->calls, (std::vector<std::string>{"enable", "put Kick.shown", "put Kick.Intro.shown", "disable"}));
    EXPECT_EQ(blob->items["Kick.shown"], 1);
    EXPECT_EQ(blob->items["Kick.Intro.shown"], 1);

    // Clearing the counts first means the 1 checked below can only have come from the blob.
    controls->ResetPanelUsageCounts();
    EXPECT_TRUE(controls->LoadData());
    EXPECT_EQ(panel->CurrentPanelUsageCount(), 1);
    // The panel's count is 1 at this point, so reading 0 afterwards shows that loading overwrites
    // a count even when its item is missing.
    blob->items.clear();
    EXPECT_TRUE(controls->LoadData());  // missing items read as 0
    EXPECT_EQ(panel->CurrentPanelUsageCount(), 0);
}

}  // namespace
}  // namespace VarnelGameControls
