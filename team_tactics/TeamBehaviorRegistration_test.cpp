// Every side-tree task is known to the registry under its qualified name, with its fields.
#include <gtest/gtest.h>

#include "behavior/ExternalBehaviorTree.h"
#include "engine/Log.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

// The names are written out by hand and not taken from the registering code, so a task dropped or
// renamed there is noticed here. A newly added task is covered once it is added to this list.
TEST(TeamBehaviorRegistration, EveryTaskIsRegisteredUnderItsQualifiedName) {
    const BT::TaskRegistry& registry = Testing::TacticsRegistry();
    const char* const tasks[] = {
        "GetBestBallChaser", "GetBestSupportingPlayers", "GetBestTackleChasers", "GetBestTracker",
        "IsPotentialChaserBetter", "IsPotentialTrackerBetter", "CompareControlledPlayerValid", "ComparePossession",
        "ComparePossessionEntering22", "ComparePossessionEnteringInGoal", "CompareUserControlled",
        "GetPossessionTeam", "GetNonPossessionTeam", "GetOpposingTeam", "GetTeamFromPlayer",
        "GetDefensiveTeamFromPosition", "GetTeamHeading", "GetPlayerInPosition", "GetPlayerEventCount",
        "GetTeamEventCount", "GetRandomFormation", "GetKickToGoalDefendFormation", "MultiplyByTeamHeadingFloat",
        "MultiplyByTeamHeadingVector2", "MultiplyByTeamHeadingVector3", "IsAtFormationPositions",
        "MoveToFixedFormationPositions", "StopFixedFormationPositions", "SetKickOffFormationForIntro",
        "ResetPlayers", "SetControlledPlayer", "UpdateTeamSkipPositions", "ClearTeamSkipPositions", "EndDowned",
        "EndEvent", "FireEventOnPlayer", "FireMessageOnTeam", "FireInfringementMessageOnTeam"};
    // EXPECT lets the loop go on, so one run reports every missing name, each printed with its
    // failure.
    for (const char* task : tasks) {
        EXPECT_TRUE(registry.FindTask(std::string("RugbyBase.TeamBehavior.") + task)) << task;
    }
}

// Loads one tree that uses each kind of setting: a field bound to a variable, enumerators by name,
// a plain boolean, a number and a list of strings. Init resolves them all, so a single unknown
// name would fail it.
TEST(TeamBehaviorRegistration, SettingsAndEnumerationsLoadByName) {
    const std::string text = R"({"variables": [
        {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
        {"name": "Count", "type": "BT.SharedInt"}],
        "root": {"type": "BT.Sequence", "children": [
          {"type": "RugbyBase.TeamBehavior.GetPlayerEventCount",
           "fields": {"Team": {"var": "Team"}, "EventType": "RuckWinPlayer", "Value": {"var": "Count"}}},
          {"type": "RugbyBase.TeamBehavior.GetPlayerInPosition",
           "fields": {"Team": {"var": "Team"}, "PlayerPosition": "Hooker", "PlayerSide": "Middle", "Fallback": false}},
          {"type": "RugbyBase.TeamBehavior.IsPotentialChaserBetter",
           "fields": {"Comparer": "DistanceToBallBounce", "NearerRangeDelta": 2.5}},
          {"type": "RugbyBase.TeamBehavior.GetRandomFormation", "fields": {"SourceFormations": ["A", "B"]}}]}})";
    auto asset = BT::ExternalBehaviorTree::FromText("Side.json", text, Testing::TacticsRegistry());
    EXPECT_TRUE(asset->Init()) << asset->Error();

    // Keeps the log of the failure expected below out of the test output.
    const Engine::LogCapture quiet;
    // "Nearest" is not among the registered Comparison names. The asset has to be refused, not
    // loaded with a default comparison.
    auto bad = BT::ExternalBehaviorTree::FromText(
        "Bad.json", R"({"root": {"type": "RugbyBase.TeamBehavior.IsPotentialChaserBetter", "fields": {"Comparer": "Nearest"}}})",
        Testing::TacticsRegistry());
    EXPECT_FALSE(bad->Init());
    // The message must name the field at fault, since that is what lets an author find the mistake
    // in a large tree.
    EXPECT_NE(bad->Error().find("Comparer"), std::string::npos) << bad->Error();
}

}  // namespace
}  // namespace RugbyBase
