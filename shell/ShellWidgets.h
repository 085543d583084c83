#pragma once
// The few widget shapes the shell's screens are built from: boxes anchored to the screen's
// centre (so a panel stays centred whatever the window size), labels, buttons and toggles,
// and full-screen canvases.
#include <cstdint>
#include <string>

#include "engine/Color.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class RectTransform;
class Text;
class Toggle;
enum class TextAnchor : uint8_t;
}  // namespace Engine::UI

namespace Halyard::Widgets {

// A root canvas over the whole screen, drawn above canvases of lower order.
Engine::GameObject* FullScreenCanvas(const char* name, int32_t sortingOrder, Engine::GameObject* parent = nullptr);
Engine::UI::RectTransform* Box(Engine::GameObject* parent, const char* name, float x, float y, float w, float h);
// A box stretched over its parent, filled with a colour.
Engine::GameObject* Backdrop(Engine::GameObject* parent, const char* name, Engine::Color colour);
Engine::GameObject* Panel(Engine::GameObject* parent, const char* name, float x, float y, float w, float h, Engine::Color colour);
Engine::UI::Text* Label(Engine::GameObject* parent, const char* name, float x, float y, float w, const std::string& text,
                        int32_t size, Engine::UI::TextAnchor anchor);
Engine::UI::Button* Button(Engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                           const std::string& text, int32_t size);
// A toggle drawn as a button that is lit while on.
Engine::UI::Toggle* Toggle(Engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                           const std::string& text, int32_t size);

}  // namespace Halyard::Widgets
