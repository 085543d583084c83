#pragma once
// The developer's touch test scene: every touch record the bridge hands the controls in a frame
// is drawn as a crosshair at its position, coloured by its finger, with its coordinates; two
// toggles switch between the engine's and the native library's touches and polling on or off.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace VarnelTouch {

// One marker. The three looks stand for the phases: a plain mark while a finger moves or
// rests, a larger one as it goes down, a smaller one as it lifts.
class Crosshair : public Engine::Component {
public:
    enum class Look { Normal, Down, Up };
    float NormalSize = 28.0f;
    float DownSize = 44.0f;
    float UpSize = 16.0f;

    void Awake() override;
    void SetColour(const Engine::Color& colour);
    void SetLook(Look look);
    // At screen (x, y), in pixels from the bottom left, with the coordinates as its text.
    void Place(float x, float y);
    Look CurrentLook() const { return _look; }
    const Engine::UI::Text* Label() const { return _text.Get(); }

private:
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Ref<Engine::UI::Text> _text;
    Look _look = Look::Normal;
};

class TestTouchBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Toggle> LegacyToggle;
    Engine::Ref<Engine::UI::Toggle> EnableToggle;
    std::vector<Engine::Ref<Crosshair>> Crosshairs;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::unordered_map<int32_t, Engine::Color> _colors;
    int32_t _crosshairIndex = 0;
};

// Builds the scene's objects: a full-screen canvas, the two toggles and `crosshairs` markers.
TestTouchBehaviour* BuildTouchTestScene(int32_t crosshairs = 10);

}  // namespace VarnelTouch
