#pragma once
// KeyHint: a prompt that names the key or pad button of the device in use. Its text follows
// Engine::Input::LastDevice: the keyboard's words, the pad's or the touch screen's, set only when
// the device changes (a steady frame allocates nothing).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/Input.h"
#include "match/AimlineMode.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Text;
}

namespace RugbyBase {

class KeyHint : public Engine::Component {
public:
    Engine::UI::Text* Target = nullptr;
    std::string Keyboard;
    std::string Controller;
    std::string Touch;

    // The words for `device`.
    const std::string& For(Engine::InputDevice device) const;
    void OnEnable() override;
    void Update() override;

private:
    void Show();
    std::optional<Engine::InputDevice> _shown;
};

class Aimline;

// The prompt of a kick the person aims (a kick-off, drop-out, conversion or penalty kick):
// which key stops the aim's sweep, then which sets the force. Shown only while the aim line is.
class KickPrompt : public Engine::Component {
public:
    Engine::UI::Text* Target = nullptr;
    // What shows and hides with the prompt (its panel); the text's own object when not given.
    Engine::GameObject* Panel = nullptr;
    // Found in the scene when not given.
    Engine::Ref<Aimline> Line;

    void Start() override;
    void Update() override;

private:
    std::string _texts[2][3];  // [aim, power][keyboard, pad, touch]
    int32_t _shown = -1;
};

// The pad's face buttons by where they sit ("North button"), in the language of the tables.
std::string PadButtonName(Engine::ControllerButton button);

}  // namespace RugbyBase
