/*
 * Runs the loader and the validator on the shipped controller, on a copy damaged in memory, and on
 * a name that has no asset. The damaged copy is parsed from fresh JSON with a registry of its own,
 * so neither the file nor the global registry is altered. Messages are compared in full, so
 * rewording one in the validator means changing it here too.
 */
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace RugbyBase {
namespace {

using Engine::Animation::AnimatorController;
using Engine::Animation::BehaviourRegistry;

// Each call parses the file again, so a test may edit its document freely. A file that cannot be
// read makes the parse throw.
nlohmann::json ShippedJson() {
    std::ifstream file(std::string(RUGBY_ASSET_DIR) + "/animation/PlayerAnimator.json");
    return nlohmann::json::parse(file);
}

// Returns a reference into the caller's document, so edits through it take effect there. It
// searches only the machines directly under the base layer's root and throws if the name is not
// among them.
nlohmann::json& Machine(nlohmann::json& controller, const std::string& name) {
    for (auto& m : controller["layers"][0]["root"]["machines"]) {
        if (m["name"] == name) return m;
    }
    throw std::runtime_error("no machine " + name);
}

bool Has(const std::vector<std::string>& problems, const std::string& text) {
    return std::find(problems.begin(), problems.end(), text) != problems.end();
}

TEST(PlayerAnimatorControllerTest, ShippedControllerLoadsByNameAndIsSound) {
    RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();
    const std::vector<std::string> problems = PlayerAnimatorController::Validate(*controller);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(controller->Layers().size(), 3u);
}

TEST(PlayerAnimatorControllerTest, ValidatorNamesWhatABrokenControllerLacks) {
    nlohmann::json json = ShippedJson();
    for (auto& state : Machine(json, "Catch Pass")["states"]) {
        if (state["name"] == "From Left") state.erase("events");
    }
    // Only the action's index changes; its any-state transition still tests the old one. This
    // single edit therefore yields two problems, a shared index and a lost way in.
    Machine(json, "Dodge")["behaviours"][0]["ActionIndex"] = Machine(json, "Pass")["behaviours"][0]["ActionIndex"];
    // The action is still there under a name that the table does not ask for, so the only report
    // is that "Kick" is missing.
    Machine(json, "Kick")["behaviours"][0]["ActionName"] = "Kik";
    Machine(json, "Pickup Ball")["behaviours"][0]["type"] = "PlayerAction";
    // Relies on the exit being the second transition of every Haka state; reordering them in the
    // asset breaks this edit.
    for (auto& state : Machine(json, "Haka")["states"]) state["transitions"].erase(1);  // the way out on -1
    BehaviourRegistry registry;
    PlayerAnimatorController::RegisterBehaviours(registry);
    RugbyBase::Testing::RegisterSetPieceActionStandIns(registry);
    std::string error;
    const auto controller = AnimatorController::Parse(json, "Broken", registry, error);
    // The edits leave a document that still parses, since these faults are for the validator to
    // find.
    ASSERT_TRUE(controller) << error;
    const std::vector<std::string> problems = PlayerAnimatorController::Validate(*controller);
    EXPECT_TRUE(Has(problems, "action \"Catch Pass\" has no \"OnAnimationTrigger\" in state \"From Left\""));
    EXPECT_TRUE(Has(problems, "actions \"Pass\" and \"Dodge\" share ActionIndex 3"));
    EXPECT_TRUE(Has(problems, "missing action \"Kick\""));
    EXPECT_TRUE(Has(problems, "action \"Pickup Ball\" must be a PickupBallAction"));
    EXPECT_TRUE(Has(problems, "ceremony \"Haka\" must leave every state when ActionInt becomes -1"));
    EXPECT_EQ(problems.size(), 6u);  // the dodge's own any-state entry now names the pass's index too
}

TEST(PlayerAnimatorControllerTest, MissingAssetIsAnError) {
    Engine::LogCapture quiet;
    const auto controller = PlayerAnimatorController::Load("animation/NoSuchController");
    EXPECT_FALSE(controller);
    EXPECT_NE(controller.Error().find("NoSuchController"), std::string::npos) << controller.Error();
}

}  // namespace
}  // namespace RugbyBase
