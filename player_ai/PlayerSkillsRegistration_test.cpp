/*
 * Builds behavior trees from inline JSON to check that the registered player tasks accept their
 * authored fields and that the utility selector picks the right child. Both tests go through Load,
 * which wraps a root task in a fixed set of tree variables and resolves it against the one
 * registry that Vocabulary fills on first use.
 */
#include "player_ai/PlayerSkillsRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Tree.h"
#include "engine/Log.h"
#include "player_ai/PlayerBehaviorRegistration.h"

namespace RugbyBase::PlayerBehavior {
namespace {

// Built once, on the first call, and never deleted, so the reference stays good for the whole test
// run. Both registrars fill a fresh registry rather than TaskRegistry::Global(), so the results do
// not lean on what other code has put there.
BT::TaskRegistry& Vocabulary() {
    static BT::TaskRegistry* const registry = [] {
        auto* const r = new BT::TaskRegistry();
        RegisterPlayerBehavior(*r);
        RegisterPlayerSkills(*r);
        return r;
    }();
    return *registry;
}

// Splices root unparsed into the text, so it must be one complete JSON object; its var references
// resolve against the four variables declared here. The error is read after Instantiate, so that a
// failure in that step can be reported too.
std::unique_ptr<BT::Tree> Load(const std::string& root, std::string& error) {
    const std::string text = R"({"variables": [
        {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
        {"name": "Player", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
        {"name": "Chosen", "type": "BT.SharedString"},
        {"name": "Length", "type": "RugbyBase.PlayerBehavior.SharedLineoutLength", "value": "Long"}
    ], "root": )" + root + "}";
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // parsing and instantiation run.
    const Engine::LogCapture quiet;
    auto asset = BT::ExternalBehaviorTree::FromText("Skills.json", text, Vocabulary());
    std::unique_ptr<BT::Tree> tree = asset->Instantiate();
    error = asset->Error();
    return tree;
}

// Checks loading only, as the tree is never started or ticked. The fields cover the authored
// forms: enumerations by name such as Tied, nested records, arrays, variable references, and the
// task reference that ties FireAIPassToPlayerEvent to the PassUtility whose id is pass.
TEST(PlayerSkillsRegistrationTest, AuthoredFieldsEnumerationsAndRecordsLoad) {
    std::string error;
    const auto tree = Load(R"({"type": "BT.Sequence", "children": [
        {"type": "RugbyBase.PlayerBehavior.DropGoalKickUtility", "fields": {"Match": {"var": "Match"},
            "OffsetFromTryLine": {"MinimumValue": 15, "MaximumValue": 30},
            "UtilityVariableRange": {"MinimumValue": 0, "MaximumValue": 0.1}}},
        {"type": "RugbyBase.PlayerBehavior.EndPeriodWinUtility", "fields": {"Difference": "Tied"}},
        {"type": "RugbyBase.PlayerBehavior.DodgeUtility", "fields": {"DodgeDirection": 1, "ThreatMultiplier": 2}},
        {"type": "RugbyBase.PlayerBehavior.PassUtility", "id": "pass", "fields": {"TryLineIgnoreOffset": 10}},
        {"type": "RugbyBase.PlayerBehavior.FireAIPassToPlayerEvent",
            "fields": {"PassUtility": {"task": "pass"}, "Match": {"var": "Match"}}},
        {"type": "RugbyBase.PlayerBehavior.FireAIKickToAreaEvent", "fields": {"MinimumXMode": "NegativePitchLineOffset",
            "KickToExecute": "ConversionKick", "EventValues": {"EventName": "Kick", "Type": "Box"}}},
        {"type": "RugbyBase.PlayerBehavior.CatchKickTask", "fields": {"AttemptCatchRadiusPerSecond": 4}},
        {"type": "RugbyBase.PlayerBehavior.OffloadTask", "fields": {"Player": {"var": "Player"}}},
        {"type": "RugbyBase.PlayerBehavior.ConversionTask", "fields": {"Match": {"var": "Match"}, "ActionInt": 2}},
        {"type": "RugbyBase.PlayerBehavior.GetKickType", "fields": {"Match": {"var": "Match"}}},
        {"type": "RugbyBase.PlayerBehavior.IsGroundBallPossible", "fields": {"Prevent5mScrum": true}},
        {"type": "RugbyBase.PlayerBehavior.DiveTackleSuccessTask", "fields": {"AnimationActionName": "Dive Tackle Success"}},
        {"type": "RugbyBase.PlayerBehavior.StandingTackledStruggleTask"},
        {"type": "RugbyBase.PlayerBehavior.WarmupTask", "fields": {"RandomAnimationList": ["SideSkip", "PowerJog"]}},
        {"type": "RugbyBase.PlayerBehavior.HakaTask", "fields": {"Animation": "Follow"}},
        {"type": "RugbyBase.PlayerBehavior.HookOntoBreakdown", "fields": {"Match": {"var": "Match"}, "PositionHooked": true}},
        {"type": "RugbyBase.PlayerBehavior.FireBreakdownEventOnPlayer",
            "fields": {"Match": {"var": "Match"}, "CurrentBreakdown": false, "EventValues": {"EventName": "EnterRuck"}}},
        {"type": "RugbyBase.PlayerBehavior.MaulEngageTask", "fields": {"Match": {"var": "Match"}}},
        {"type": "RugbyBase.PlayerBehavior.ScrumPutInTask",
            "fields": {"PutInRelativeVelocity": [0.5, 0, 3], "PutInRelativeAngularSpeed": 2}},
        {"type": "RugbyBase.PlayerBehavior.LineoutTask", "fields": {"Prepare": true, "PassEventNames": ["LineoutPass"]}},
        {"type": "RugbyBase.PlayerBehavior.CompareSharedLineoutLength",
            "fields": {"Variable": {"var": "Length"}, "Value": "Medium"}}
    ]})",
                           error);
    EXPECT_TRUE(tree) << error;
}

// Each child writes a different word into Chosen, so the final value shows which one ran. The
// baselines are 2, 2 and 1: a tie won by the later child would leave "second", and a first child
// scoring 2 or more would leave "never".
TEST(PlayerSkillsRegistrationTest, TheUtilitySelectorRunsTheGreatestAndKeepsTheEarlierOnATie) {
    std::string error;
    const auto tree = Load(R"({"type": "BT.UtilitySelector", "children": [
        {"type": "BT.Sequence", "children": [
            {"type": "RugbyBase.PlayerBehavior.EndPeriodWinUtility"},
            {"type": "BT.SetString", "fields": {"Target": {"var": "Chosen"}, "Value": "never"}}]},
        {"type": "BT.Sequence", "children": [
            {"type": "RugbyBase.PlayerBehavior.BaselineUtility", "fields": {"BaselineUtilityValue": 2}},
            {"type": "BT.SetString", "fields": {"Target": {"var": "Chosen"}, "Value": "first"}}]},
        {"type": "BT.Sequence", "children": [
            {"type": "RugbyBase.PlayerBehavior.BaselineUtility", "fields": {"BaselineUtilityValue": 2}},
            {"type": "BT.SetString", "fields": {"Target": {"var": "Chosen"}, "Value": "second"}}]},
        {"type": "BT.Sequence", "children": [
            {"type": "RugbyBase.PlayerBehavior.BaselineUtility", "fields": {"BaselineUtilityValue": 1}},
            {"type": "BT.SetString", "fields": {"Target": {"var": "Chosen"}, "Value": "lower"}}]}
    ]})",
                           error);
    // Stops the test on a null tree, which the next lines dereference; an EXPECT would carry on
    // into them.
    ASSERT_TRUE(tree) << error;
    tree->Start();
    // A single tick has to score the children and carry the chosen sequence through to its
    // SetString.
    tree->Tick(0.02f);
    EXPECT_EQ(tree->GetVariableValue<std::string>("Chosen"), "first");
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
