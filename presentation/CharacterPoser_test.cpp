/*
 * Checks the clip table and the poser at three levels: the shipped assets, small JSON texts
 * written inline, and a tiny skeleton built by hand. The asset test reads the animator's JSON
 * directly and compares its state paths with the clip rules, so a state added without a matching
 * rule fails here. The inline texts pin down sampling and error messages without depending on the
 * shipped clips. The last test runs the poser itself in a freshly reset engine.
 */
#include "presentation/CharacterPoser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace RugbyBase {
namespace {

// Every state path of the player animator's base layer, as "Machine/Sub/State".
std::vector<std::string> PlayerStatePaths() {
    std::ifstream in(std::string(RUGBY_ASSET_DIR) + "/animation/PlayerAnimator.json");
    const nlohmann::json controller = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    // A std::function is used because the walk calls itself for nested machines. Each level adds
    // its name and a slash, so a state "Run" in the machine "Locomotion" becomes "Locomotion/Run".
    const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& machine,
                                                                                    const std::string& prefix) {
        for (const auto& state : machine.value("states", nlohmann::json::array())) paths.push_back(prefix + state["name"].get<std::string>());
        for (const auto& sub : machine.value("machines", nlohmann::json::array())) walk(sub, prefix + sub["name"].get<std::string>() + "/");
    };
    // The root starts with an empty prefix, so its own name does not appear in the paths.
    walk(controller["layers"][0]["root"], "");
    return paths;
}

TEST(PoseClips, EveryStateOfThePlayerAnimatorShowsAClip) {
    const auto clips = PoseClips::Default();
    ASSERT_NE(clips, nullptr);
    const auto paths = PlayerStatePaths();
    // Guards against an empty or misread controller, with which the loop below would pass without
    // checking anything.
    ASSERT_GT(paths.size(), 50u);
    for (const std::string& path : paths) {
        if (path == "Off Pitch") continue;  // not drawn on the pitch
        EXPECT_GE(clips->ClipForState(path), 0) << path;
    }
    struct Case {
        const char* state;
        const char* clip;
    };
    // Several of these paths hold more than one likely rule word, such as "Tackled" and "Tackle"
    // or "Lift" and "Jump", so the cases also protect the order of the rules in the asset.
    for (const Case& c : std::vector<Case>{{"Locomotion/Run", "Run"},
                                           {"Pass/Pass Left", "Pass"},
                                           {"Kick/Box Kick", "Kick"},
                                           {"Dive Tackle/Grounded/Dive Tackle Get Up", "GetUp"},
                                           {"Standing Tackled Grabbed/Standing Tackled Grabbed", "Tackled"},
                                           {"Standing Tackle Grab/Standing Tackle Front Grab", "Tackle"},
                                           {"Scrum Engage/Scrum Push", "Scrum"},
                                           {"Lineout Jump/Lift Front", "LineoutLift"},
                                           {"Lineout Jump/Catch Left Real", "LineoutJump"},
                                           {"Catch Pass/From Left", "Catch"},
                                           {"Touchdown/TryDive", "Dive"},
                                           {"Haka/Haka Lead", "Celebrate"}}) {
        const int clip = clips->ClipForState(c.state);
        // Must stop the test on failure, because the next line uses the value as an index.
        ASSERT_GE(clip, 0) << c.state;
        EXPECT_EQ(clips->clips[static_cast<std::size_t>(clip)].name, c.clip) << c.state;
    }
}

TEST(PoseClips, SamplingWrapsLoopsAndHoldsTheEndOfOneShots) {
    std::string error;
    const auto clips = PoseClips::Parse(R"({"clips": {
        "Swing": {"length": 1, "loop": true, "keys": [{"time": 0, "bones": {"Spine": [0, 0, 0]}}, {"time": 1, "bones": {"Spine": [90, 0, 0]}}]},
        "Once": {"length": 2, "loop": false, "keys": [{"time": 0, "bones": {}}, {"time": 1, "bones": {"Head": [0, 40, 0]}}]}},
        "states": [["Run", "Swing"]]})", "test clips", error);
    ASSERT_NE(clips, nullptr) << error;
    PoseClips::Pose pose;
    // 1.5 wraps to 0.5, halfway between the keys at 0 and 90, hence 45. Index 1 is "Spine" in
    // kBones.
    clips->Sample(clips->Find("Swing"), 1.5f, pose);
    EXPECT_NEAR(Engine::Quaternion::Angle(pose[1], Engine::Quaternion::Euler(45, 0, 0)), 0.0f, 0.01f);
    // 3.0 is clamped to 1.0, the time of the last key, so the full 40 is expected. Index 4 is
    // "Head".
    clips->Sample(clips->Find("Once"), 3.0f, pose);
    EXPECT_NEAR(Engine::Quaternion::Angle(pose[4], Engine::Quaternion::Euler(0, 40, 0)), 0.0f, 0.01f);
    EXPECT_EQ(clips->ClipForState("Locomotion/Run"), clips->Find("Swing"));
    EXPECT_EQ(clips->ClipForState("Ruck Engage/Ruck Bind"), -1);
}

TEST(PoseClips, BadClipsNameTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text breaks one rule, in order: an unknown bone, a zero length, falling key times, a
    // rule naming a missing clip, and a document that is not an object.
    for (const Case& c : std::vector<Case>{
             {R"({"clips": {"A": {"length": 1, "keys": [{"time": 0, "bones": {"Tail": [0, 0, 0]}}]}}})", "clips.A.keys: unknown bone 'Tail'"},
             {R"({"clips": {"A": {"length": 0, "keys": [{"time": 0, "bones": {}}]}}})", "clips.A.length"},
             {R"({"clips": {"A": {"length": 1, "keys": [{"time": 0.5, "bones": {}}, {"time": 0.2, "bones": {}}]}}})", "clips.A.keys: times"},
             {R"({"clips": {"A": {"length": 1, "keys": [{"time": 0, "bones": {}}]}}, "states": [["Run", "B"]]})", "states: unknown clip 'B'"},
             {R"([1, 2])", "clips"}}) {
        std::string error;
        EXPECT_EQ(PoseClips::Parse(c.text, "clips.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the source name leads the message.
        EXPECT_EQ(error.rfind("clips.json: ", 0), 0u) << error;
    }
}

TEST(CharacterPoser, PlayingAClipTurnsTheSkeletonsBonesAndLeavesTheRootAlone) {
    Engine::Reset();
    Engine::GameObject* const player = Engine::GameObject::Create("Player");
    player->GetTransform()->SetPosition({4, 0, 2});
    // Only two of the bones exist, so the test also covers a skeleton with most of them absent.
    // They are created before Play, which looks the bones up once.
    Engine::GameObject* const hips = Engine::GameObject::Create("Hips", player);
    Engine::GameObject* const leg = Engine::GameObject::Create("UpperLeg.L", hips);
    auto* const poser = player->AddComponent<CharacterPoser>();
    // There is no animator here, so holding a clip is what selects "Run" instead of the idle
    // fallback.
    poser->Play("Run", 0.0f);
    poser->ApplyPose();
    EXPECT_GT(Engine::Quaternion::Angle(leg->GetTransform()->LocalRotation(), Engine::Quaternion::identity), 10.0f);
    EXPECT_EQ(player->GetTransform()->Position(), Engine::Vector3(4, 0, 2));
    EXPECT_EQ(player->GetTransform()->Rotation(), Engine::Quaternion::identity);
    Engine::Reset();
}

}  // namespace
}  // namespace RugbyBase
