#pragma once
// The named buttons and axes of the game and what drives them, an asset
// ("input/InputManager"):
//
//   { "Axes": [ { "Name": "Horizontal", "Negative": ["LeftArrow", "A"], "Positive": ["RightArrow", "D"],
//                 "ControllerAxis": "LeftX", "DeadZone": 0.2, "Gravity": 3, "Sensitivity": 3, "Snap": true } ],
//     "Buttons": [ { "Name": "Pass", "Keys": ["Space"], "ControllerButtons": ["South"] } ] }
//
// Key and controller names are those of InputEvent.h. Unknown names fail the load naming the field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "input/InputEvent.h"

namespace Engine {

struct InputAxisSetting {
    std::string Name;
    std::vector<KeyCode> Negative;
    std::vector<KeyCode> Positive;
    std::optional<ControllerAxis> Controller;
    bool Invert = false;
    float DeadZone = 0.2f;
    float Gravity = 3.0f;      // units a second back toward zero with no key held
    float Sensitivity = 3.0f;  // units a second toward a held key
    bool Snap = true;          // opposite key held: jump through zero
};

struct InputButtonSetting {
    std::string Name;
    std::vector<KeyCode> Keys;
    std::vector<ControllerButton> ControllerButtons;
};

struct InputConfiguration {
    std::vector<InputAxisSetting> Axes;
    std::vector<InputButtonSetting> Buttons;

    static constexpr std::string_view kDefaultAsset = "input/InputManager";
    static std::optional<InputConfiguration> Read(AssetReader& reader);
    // The default asset, or an empty configuration (with the error logged) when it cannot load.
    static InputConfiguration LoadDefault();
};

}  // namespace Engine
