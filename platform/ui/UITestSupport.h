#pragma once
// A small screen for the toolkit's tests: an overlay canvas over a 1280x720 screen at scale 1,
// an event system, and helpers that place widgets by their screen rectangle.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"

namespace Engine::UI::Testing {

// A rect at (x, y) from the bottom left of its parent, of the given size.
inline RectTransform* Place(GameObject* parent, const char* name, const float x, const float y, const float w, const float h) {
    RectTransform* const rect = CreateUIObject(name, parent);
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::zero);
    rect->SetPivot(Vector2::zero);
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        CanvasScreen::SetSize({1280.0f, 720.0f});
        canvas = CreateUIObject("Canvas")->GetGameObject()->AddComponent<Canvas>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Engine::Reset(); }

    static RectTransform* Place(GameObject* parent, const char* name, const float x, const float y, const float w,
                                const float h) {
        return Testing::Place(parent, name, x, y, w, h);
    }
    // An image with a button, counting its clicks.
    Button* MakeButton(GameObject* parent, const char* name, const float x, const float y, const float w, const float h,
                       int* clicks) {
        RectTransform* const rect = Place(parent, name, x, y, w, h);
        Image* const image = rect->GetGameObject()->AddComponent<Image>();
        Button* const button = rect->GetGameObject()->AddComponent<Button>();
        button->SetTargetGraphic(image);
        if (clicks != nullptr) button->OnClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void Tap(const Vector2 point, const int32_t pointer = 0) {
        events->ProcessPointer({pointer, point, PointerPhase::Down});
        events->ProcessPointer({pointer, point, PointerPhase::Up});
    }
    GameObject* Root() const { return canvas->GetGameObject(); }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace Engine::UI::Testing
