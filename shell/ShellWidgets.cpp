/*
 * Builds the shell's interface objects in code. The functions create a child object under the
 * given parent through CreateUIObject, set its rectangle, add components and return the part that
 * the caller goes on to use. Box is the base of the centred shapes: Panel, Label, Button and
 * Toggle start from it, while Backdrop and FullScreenCanvas call CreateUIObject themselves. Button
 * and Toggle also nest a Label inside their own object, so the caption moves with them. No state
 * is kept between calls.
 */
#include "shell/ShellWidgets.h"

#include "shell/MenuSoundController.h"

#include "engine/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard::Widgets {

using namespace Engine::UI;

Engine::GameObject* FullScreenCanvas(const char* const name, const int32_t sortingOrder, Engine::GameObject* const parent) {
    RectTransform* const rect = CreateUIObject(name, parent);
    Canvas* const canvas = rect->GetGameObject()->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return rect->GetGameObject();
}

RectTransform* Box(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float w,
                   const float h) {
    RectTransform* const rect = CreateUIObject(name, parent);
    // Both anchors sit on the parent's centre, so x and y are offsets from there, and the size
    // delta is the full width and height rather than a difference from the parent's size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

Engine::GameObject* Backdrop(Engine::GameObject* const parent, const char* const name, const Engine::Color colour) {
    RectTransform* const rect = CreateUIObject(name, parent);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // With the anchors at opposite corners the size delta is added to the parent's size, so zero
    // makes the rectangle match the parent and follow it when it is resized.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->GetGameObject()->AddComponent<Image>()->SetColor(colour);
    return rect->GetGameObject();
}

Engine::GameObject* Panel(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float w,
                          const float h, const Engine::Color colour) {
    Engine::GameObject* const panel = Box(parent, name, x, y, w, h)->GetGameObject();
    panel->AddComponent<Image>()->SetColor(colour);
    return panel;
}

Text* Label(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float w,
            const std::string& text, const int32_t size, const TextAnchor anchor) {
    // The height follows the font size, so callers give a width alone: size 12 makes a box 19.2
    // high.
    Text* const label = Box(parent, name, x, y, w, static_cast<float>(size) * 1.6f)->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(size);
    label->SetAlignment(anchor);
    label->SetColor(Engine::Color::white);
    label->SetText(text);
    return label;
}

Engine::UI::Button* Button(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float w,
                           const float h, const std::string& text, const int32_t size) {
    RectTransform* const rect = Box(parent, name, x, y, w, h);
    Image* const image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(Engine::Color(0.16f, 0.42f, 0.22f, 1.0f));
    Engine::UI::Button* const button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(image);
    // The click sound sits on the same object as the Button, so screens built from these widgets
    // need no sound wiring of their own.
    rect->GetGameObject()->AddComponent<ButtonClickSound>();
    Label(rect->GetGameObject(), "Label", 0.0f, 0.0f, w, text, size, TextAnchor::MiddleCenter);
    return button;
}

Engine::UI::Toggle* Toggle(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float w,
                           const float h, const std::string& text, const int32_t size) {
    RectTransform* const rect = Box(parent, name, x, y, w, h);
    Image* const back = rect->GetGameObject()->AddComponent<Image>();
    back->SetColor(Engine::Color(0.12f, 0.2f, 0.15f, 1.0f));
    Engine::UI::Toggle* const toggle = rect->GetGameObject()->AddComponent<Engine::UI::Toggle>();
    toggle->SetTargetGraphic(back);
    rect->GetGameObject()->AddComponent<ButtonClickSound>();
    // The lit face, shown while on.
    RectTransform* const lit = Box(rect->GetGameObject(), "On", 0.0f, 0.0f, w - 6.0f, h - 6.0f);
    // The face is 6 smaller than the toggle both ways, which leaves a border of 3 of the dark back
    // on each side: a 100 by 40 toggle has a 94 by 34 face.
    Image* const face = lit->GetGameObject()->AddComponent<Image>();
    face->SetColor(Engine::Color(0.2f, 0.6f, 0.3f, 1.0f));
    // The toggle holds two images: the back is its target graphic and stays, while this one shows
    // the on state.
    toggle->SetGraphic(face);
    // The caption is a child of the toggle and not of the lit face, so hiding the face does not
    // hide it.
    Label(rect->GetGameObject(), "Label", 0.0f, 0.0f, w, text, size, TextAnchor::MiddleCenter);
    return toggle;
}

}  // namespace Halyard::Widgets
