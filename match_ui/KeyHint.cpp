/*
 * Keeps on-screen prompts in step with the input device last used. Both components poll the device
 * every frame and remember what they last showed, so the text is set only when that changes. The
 * kick prompt builds its wording for both stages and three devices once in Start, and Update then
 * only picks from that table.
 */
#include "match_ui/KeyHint.h"

#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "presentation/Aimline.h"
#include "ui/Text.h"

namespace RugbyBase {

const std::string& KeyHint::For(const Engine::InputDevice device) const {
    switch (device) {
        case Engine::InputDevice::Controller: return Controller;
        case Engine::InputDevice::Touch: return Touch;
        case Engine::InputDevice::Keyboard: break;
    }
    return Keyboard;
}

void KeyHint::OnEnable() {
    // Forgetting the last device makes Show write the text again on every enable, even when the
    // device is the same as before.
    _shown.reset();
    Show();
}

void KeyHint::Update() { Show(); }

void KeyHint::Show() {
    const Engine::InputDevice device = Engine::Input::LastDevice();
    // An empty _shown equals no device, so the first call goes through. Without a Target nothing
    // is recorded, so the text is still written once one is set.
    if (_shown == device || Target == nullptr) return;
    _shown = device;
    Target->SetText(For(device));
}

void KickPrompt::Start() {
    if (!Line) Line = Engine::FindObjectOfType<Aimline>();
    const std::string keys[3] = {"K", PadButtonName(Engine::ControllerButton::North),
                                 Engine::Localisation::GetTranslationOrKey("HUD/KickButton")};
    // The column is the device's numeric value, because Update indexes the table with LastDevice
    // cast to an integer; keys must keep that order.
    for (int32_t device = 0; device < 3; ++device) {
        _texts[0][device] = Engine::Localisation::FormatTerm("HUD/KickStopAim", keys[device]);
        _texts[1][device] = Engine::Localisation::FormatTerm("HUD/KickSetPower", keys[device]);
    }
    if (Panel == nullptr && Target != nullptr) Panel = Target->GetGameObject();
    // Hidden to match the initial _shown of -1: Update would see no change and leave an active
    // panel on.
    if (Panel != nullptr) Panel->SetActive(false);
}

void KickPrompt::Update() {
    if (Target == nullptr) return;
    const MatchBehavior::AimKickMode mode = Line ? Line->AimMode() : MatchBehavior::AimKickMode::Inactive;
    const int32_t stage = mode == MatchBehavior::AimKickMode::Angle ? 0 : mode == MatchBehavior::AimKickMode::Force ? 1 : -1;
    const int32_t device = static_cast<int32_t>(Engine::Input::LastDevice());
    // Stage and device are packed into one number so a single comparison catches a change of
    // either: Force on device 1 gives 1 * 3 + 1 = 4. While hidden it stays -1 whatever the device.
    const int32_t shown = stage < 0 ? -1 : stage * 3 + device;
    if (shown == _shown) return;
    _shown = shown;
    if (Panel != nullptr) Panel->SetActive(shown >= 0);
    if (shown >= 0) Target->SetText(_texts[stage][device]);
}

std::string PadButtonName(const Engine::ControllerButton button) {
    switch (button) {
        case Engine::ControllerButton::South: return Engine::Localisation::GetTranslationOrKey("Input/PadSouth");
        case Engine::ControllerButton::East: return Engine::Localisation::GetTranslationOrKey("Input/PadEast");
        case Engine::ControllerButton::West: return Engine::Localisation::GetTranslationOrKey("Input/PadWest");
        case Engine::ControllerButton::North: return Engine::Localisation::GetTranslationOrKey("Input/PadNorth");
        default: return std::string(Engine::ControllerButtonName(button));
    }
}

}  // namespace RugbyBase
