// The camera set: the authored one builds a camera for every slot but the scene's own, and a
// set that does not read is an error naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/CameraDrone.h"
#include "presentation/CameraTemplates.h"
#include "presentation/GameplayCameras.h"
#include "presentation/ReplayCameras.h"
#include "render/Camera.h"

namespace RugbyBase {
namespace {

using CameraTemplatesTest = Testing::FreshEngineTest;

// Runs the shipped asset through the whole chain, from loading to instantiated cameras, and
// samples one slot of several kinds to see that authored values reach the components.
TEST_F(CameraTemplatesTest, TheAuthoredSetFillsEverySlotButTheScenesOwnWithItsSettings) {
    const auto set = CameraTemplateSet::Load();
    ASSERT_TRUE(set) << set.Error();
    const auto templates = set->BuildTemplates();
    ASSERT_EQ(templates.size(), static_cast<size_t>(kCameraTypeCount));
    // Index 0 is MainScene, which ReadSet refuses as an entry, so its template must be empty.
    EXPECT_FALSE(templates[0]);
    for (size_t i = 1; i < templates.size(); ++i) EXPECT_TRUE(templates[i]) << i;

    Engine::Camera* const follow = templates[static_cast<size_t>(CameraType::GameplayFollowBehind)].Instantiate();
    const auto* const setups = follow->GetComponent<CameraFollow>();
    ASSERT_NE(setups, nullptr);
    // Set-ups 2 and 0 are High and Low. Comparing the two instead of testing fixed numbers leaves
    // the authored heights free to be tuned.
    EXPECT_GT(setups->HeightSetups[2].PositionOffset.y, setups->HeightSetups[0].PositionOffset.y);
    const auto* const right = templates[static_cast<size_t>(CameraType::SideLineRight)].Instantiate()->GetComponent<CameraSideLine>();
    ASSERT_NE(right, nullptr);
    EXPECT_GT(right->FixedXOffset, 0.0f);
    const auto* const drone = templates[static_cast<size_t>(CameraType::DroneCamera)].Instantiate()->GetComponent<CameraDrone>();
    ASSERT_NE(drone, nullptr);
    ASSERT_NE(drone->PredefinedMovements.Get(), nullptr);
    // The movement is found by its authored name, so renaming "Flyover" in the asset breaks this
    // test.
    const CameraMovementData* const flyover = drone->PredefinedMovements->GetMovementDataByName("Flyover");
    ASSERT_NE(flyover, nullptr);
    // A path object here shows that the name was resolved and the curve built during
    // instantiation, since loading keeps only the name.
    EXPECT_NE(flyover->BezierPostionPath.Get(), nullptr);
}

// Writes each faulty set to the same file in a temporary asset root, loads it and looks for the
// expected piece of the error message. Nested fields are named by their full path with indices,
// such as Cameras[0].Movements[0].Path.
TEST_F(CameraTemplatesTest, ASetThatDoesNotReadIsAnErrorNamingTheField) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("rugby-cameras-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "presentation");
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;
    // Each pair holds the JSON text and a fragment its error must contain; a null fragment marks a
    // set that must load. The set with one point and an empty camera list has two faults, and the
    // points are the one expected, because ReadSet complains of missing cameras only while nothing
    // else has failed. A field of view of 1e30 is a valid float and is stopped by the upper limit
    // alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "YOfset": 3}]})", "'Cameras[0].YOfset' is not a setting"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraCrane"}]})", "'Cameras[0].Camera' must be one of"},
        {R"({"Cameras": [{"Slot": "MainScene", "Camera": "CameraWire"}]})", "'Cameras[0].Slot' MainScene is always"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire"}, {"Slot": "Wire", "Camera": "CameraWire"}]})",
         "'Cameras[1].Slot' names a slot already given"},
        {R"({"Cameras": [{"Slot": "GameplayFollowBehind", "Camera": "CameraFollow", "HeightSetups": [{}]}]})",
         "'Cameras[0].HeightSetups' must hold three set-ups"},
        {R"({"Cameras": [{"Slot": "DroneCamera", "Camera": "CameraDrone", "Movements": [{"MovementName": "A", "MovementTime": 0}]}]})",
         "'Cameras[0].Movements[0].MovementTime' must be above 0"},
        {R"({"Cameras": [{"Slot": "DroneCamera", "Camera": "CameraDrone", "Movements": [{"MovementName": "A", "Path": "Nope"}]}]})",
         "'Cameras[0].Movements[0].Path' names no path"},
        {R"({"Paths": [{"Name": "P", "Points": [[0, 0, 0]]}], "Cameras": []})", "'Paths[0].Points' must hold four points"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "Position": [1, 2]}]})", "'Cameras[0].Position' must be three"},
        {R"({"Cameras": []})", "'Cameras' must hold at least one camera"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "FieldOfView": 0}]})", "'Cameras[0].FieldOfView' must be from 1 to 179"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "FieldOfView": -45}]})", "'Cameras[0].FieldOfView' must be from 1 to 179"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "FieldOfView": 1e30}]})", "'Cameras[0].FieldOfView' must be from 1 to 179"},
        {R"({"Paths": [{"Name": "P", "Points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]], "PrecalcDistanceDelta": 1e-30}],
            "Cameras": [{"Slot": "Wire", "Camera": "CameraWire"}]})", "'Paths[0].PrecalcDistanceDelta' must be 0"},
        {R"({"Cameras": [{"Slot": "Wire", "Camera": "CameraWire", "YOffset": 3, "comment": "fine"}]})", nullptr},
    };
    for (const auto& [text, error] : cases) {
        // All cases share one asset name, so without clearing the cache a case could be answered
        // with the result of an earlier one.
        Engine::Resources::ClearCache();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the text is on disk before Load opens the file.
        std::ofstream(root / "presentation" / "Test.json") << text;
        const auto set = CameraTemplateSet::Load("presentation/Test");
        if (!error) {
            EXPECT_TRUE(set) << set.Error();
            continue;
        }
        EXPECT_FALSE(set) << text;
        // The message must name the file as well as the field, so that an author can find the
        // mistake.
        EXPECT_NE(set.Error().find("/presentation/Test.json: field "), std::string::npos) << set.Error();
        EXPECT_NE(set.Error().find(error), std::string::npos) << set.Error();
    }
    // The asset root outlives this test's local variables, so it is put back before the temporary
    // directory is deleted.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace RugbyBase
