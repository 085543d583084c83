// Reading the named buttons and axes asset.
#include "input/InputConfiguration.h"

#include <string>

#include "engine/Log.h"

namespace Engine {

namespace {

// Turns an asset of named axes and buttons into an InputConfiguration. Read walks both arrays,
// resolving key and controller names through the lookups of InputEvent.cpp. A bad name or range is
// recorded on the asset reader and parsing goes on, so one load can report several faults; only at
// the end does any fault discard the result. LoadDefault makes Read known to Resources before
// loading through it.
std::vector<KeyCode> ReadKeys(const AssetReader& reader, const std::string_view field) {
    std::vector<KeyCode> keys;
    for (const AssetReader& element : reader.OptionalArray(field)) {
        const std::string name = element.AsString();
        const KeyCode key = KeyCodeFromName(name);
        if (key == KeyCode::None) {
            element.Fail("", "names no key: '" + name + "'");
        } else {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

std::optional<InputConfiguration> InputConfiguration::Read(AssetReader& reader) {
    InputConfiguration configuration;
    for (const AssetReader& a : reader.OptionalArray("Axes")) {
        InputAxisSetting axis;
        axis.Name = a.String("Name");
        axis.Negative = ReadKeys(a, "Negative");
        axis.Positive = ReadKeys(a, "Positive");
        // Without the field, Controller stays empty, which is distinct from LeftX, whose value is
        // 0.
        if (a.Has("ControllerAxis")) {
            ControllerAxis controller{};
            const std::string name = a.String("ControllerAxis");
            if (ControllerAxisFromName(name, controller)) {
                axis.Controller = controller;
            } else {
                a.Fail("ControllerAxis", "names no controller axis: '" + name + "'");
            }
        }
        axis.Invert = a.Bool("Invert", false);
        axis.DeadZone = a.Float("DeadZone", 0.2f);
        axis.Gravity = a.Float("Gravity", 3.0f);
        axis.Sensitivity = a.Float("Sensitivity", 3.0f);
        axis.Snap = a.Bool("Snap", true);
        // The axis range is -1..1, so a dead zone of 1 would cover the whole travel.
        if (axis.DeadZone < 0.0f || axis.DeadZone >= 1.0f) a.Fail("DeadZone", "must lie in [0, 1)");
        configuration.Axes.push_back(std::move(axis));
    }
    for (const AssetReader& b : reader.OptionalArray("Buttons")) {
        InputButtonSetting button;
        button.Name = b.String("Name");
        button.Keys = ReadKeys(b, "Keys");
        for (const AssetReader& element : b.OptionalArray("ControllerButtons")) {
            ControllerButton controller{};
            const std::string name = element.AsString();
            if (ControllerButtonFromName(name, controller)) {
                button.ControllerButtons.push_back(controller);
            } else {
                element.Fail("", "names no controller button: '" + name + "'");
            }
        }
        configuration.Buttons.push_back(std::move(button));
    }
    // Faults noted on nested elements count here too, so a partly read configuration is never
    // returned.
    if (!reader.Ok()) return std::nullopt;
    return configuration;
}

InputConfiguration InputConfiguration::LoadDefault() {
    // The check lets this run repeatedly, as the test fixture does in each SetUp, and keeps a
    // loader registered earlier.
    if (!Resources::HasLoader<InputConfiguration>()) Resources::RegisterLoader<InputConfiguration>(&Read);
    const auto loaded = Resources::Load<InputConfiguration>(kDefaultAsset);
    if (!loaded) return {};
    return *loaded;
}

}  // namespace Engine
