#pragma once
// The presentation director's camera templates, from the data asset "presentation/Cameras":
// one entry per camera slot (which camera component stands there and with which settings),
// the Bezier paths the drone flies and the drones' movement lists. See
// assets/presentation/README.md for the format.
#include <functional>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/Vector3.h"
#include "presentation/CameraDrone.h"
#include "presentation/PresentationDirector.h"

namespace Engine {
class Camera;
class GameObject;
}

namespace RugbyBase {

struct CameraPathSetup {
    std::string Name;
    Engine::Vector3 Points[4];
    float PrecalcDistanceDelta = 0.0f;
};

// A drone movement as authored: its path is named, not yet built.
struct CameraMovementSetup {
    CameraMovementData Movement;
    std::string Path;
};

struct CameraSlotSetup {
    CameraType Slot = CameraType::MainScene;
    std::string Camera;  // the component's class name
    Engine::Vector3 Position;
    Engine::Vector3 Rotation;  // Euler angles, degrees
    float FieldOfView = 60.0f;
    // Applies the entry's settings to the new camera object (its components already added).
    std::function<void(Engine::GameObject&)> Configure;
    std::vector<CameraMovementSetup> Movements;  // drones only
};

class CameraTemplateSet {
public:
    static constexpr const char* kAssetName = "presentation/Cameras";

    std::vector<CameraSlotSetup> Slots;
    std::vector<CameraPathSetup> Paths;

    static Engine::AssetResult<CameraTemplateSet> Load(std::string_view name = kAssetName);
    // One template per slot, kCameraTypeCount long; a slot without an entry stays empty.
    std::vector<Engine::ObjectTemplate<Engine::Camera>> BuildTemplates() const;
    const CameraPathSetup* FindPath(std::string_view name) const;
};

}  // namespace RugbyBase
