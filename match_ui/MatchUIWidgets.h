#pragma once
// The building blocks of the in-match screens made in code: the interface's colours and the
// placed rectangles, panels, labels, canvases and buttons they are laid out from. Positions are
// from the bottom left of the parent, in the reference 1280 x 720 canvas.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "localisation/Localisation.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase::MatchUIWidgets {

inline const Engine::Color kPanel{0.05f, 0.09f, 0.16f, 0.85f};
inline const Engine::Color kAccent{0.85f, 0.12f, 0.16f, 1.0f};
inline const Engine::Color kButton{0.16f, 0.24f, 0.38f, 1.0f};

// A rect at (x, y) from the bottom left of its parent, its pivot at `pivot` of itself.
inline Engine::UI::RectTransform* Place(Engine::GameObject* const parent, std::string name, const float x,
                                        const float y, const float w, const float h,
                                        const Engine::Vector2 pivot = Engine::Vector2::zero) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(std::move(name), parent);
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::zero);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

// A rect covering its parent.
inline Engine::UI::RectTransform* Stretch(Engine::GameObject* const parent, std::string name) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(std::move(name), parent);
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::one);
    rect->SetSizeDelta(Engine::Vector2::zero);
    return rect;
}

// A placed rect filled with `colour`.
inline Engine::UI::RectTransform* PanelRect(Engine::GameObject* const parent, std::string name, const float x,
                                            const float y, const float w, const float h, const Engine::Color& colour,
                                            const Engine::Vector2 pivot = Engine::Vector2::zero) {
    Engine::UI::RectTransform* const rect = Place(parent, std::move(name), x, y, w, h, pivot);
    rect->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor(colour);
    return rect;
}

inline Engine::GameObject* Panel(Engine::GameObject* const parent, std::string name, const float x, const float y,
                                 const float w, const float h, const Engine::Color& colour) {
    return PanelRect(parent, std::move(name), x, y, w, h, colour)->GetGameObject();
}

inline Engine::UI::Text* Label(Engine::GameObject* const parent, std::string name, const float x, const float y,
                               const float w, const float h, const std::string_view text, const int32_t size,
                               const Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter) {
    Engine::UI::Text* const label =
        Place(parent, std::move(name), x, y, w, h)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(anchor);
    return label;
}

// A label showing the translation of `term` (the term itself when untranslated).
inline Engine::UI::Text* Term(Engine::GameObject* const parent, std::string name, const float x, const float y,
                              const float w, const float h, const std::string_view term, const int32_t size) {
    return Label(parent, std::move(name), x, y, w, h, Engine::Localisation::GetTranslationOrKey(term), size);
}

// A screen's own canvas over its parent, drawn in `order` among the others.
inline Engine::UI::Canvas* MakeCanvas(Engine::GameObject* const parent, std::string name, const int32_t order) {
    Engine::UI::Canvas* const canvas =
        Stretch(parent, std::move(name))->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
}

// A button of the interface's colour with the translation of `term` on it.
inline Engine::UI::Button* MakeButton(Engine::GameObject* const parent, std::string name, const float x, const float y,
                                      const float w, const float h, const std::string_view term,
                                      const int32_t fontSize = 24) {
    Engine::GameObject* const object = Panel(parent, std::move(name), x, y, w, h, kButton);
    Engine::UI::Button* const button = object->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(object->GetComponent<Engine::UI::Image>());
    Term(object, "Label", 0.0f, 0.0f, w, h, term, fontSize);
    return button;
}

}  // namespace RugbyBase::MatchUIWidgets
