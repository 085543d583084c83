/*
 * Draws the touch records of a frame as markers on a canvas. Update first passes changed toggles
 * to the touch bridge, then polls it and gives each record the next marker in a ring, coloured by
 * finger. LateUpdate empties the bridge, which matters because polling adds to what is already
 * there. The rest builds the canvas, the toggles and the hidden markers in code.
 */
#include "controls/TestTouchBehaviour.h"

#include "controls/TouchManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace VarnelTouch {

// ---- [Crosshair]

void Crosshair::Awake() {
    _image = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>());
    _text = Engine::Ref<Engine::UI::Text>(GetComponentInChildren<Engine::UI::Text>(true));
}

void Crosshair::SetColour(const Engine::Color& colour) {
    if (Engine::UI::Image* const image = _image.Get()) image->SetColor(colour);
    if (Engine::UI::Text* const text = _text.Get()) text->SetColor(colour);
}

void Crosshair::SetLook(const Look look) {
    _look = look;
    const float size = look == Look::Down ? DownSize : look == Look::Up ? UpSize : NormalSize;
    if (auto* const rect = dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform())) rect->SetSizeDelta({size, size});
}

void Crosshair::Place(const float x, const float y) {
    const auto* const parent = dynamic_cast<const Engine::UI::RectTransform*>(GetGameObject()->GetTransform()->Parent());
    // Local positions count from the parent's pivot, so its bottom left corner is added. In a 1920
    // by 1080 parent with a centred pivot that corner is (-960, -540), and the touch (100, 50)
    // lands at (-860, -490) while the label still reads 100.0, 50.0.
    const Engine::Vector2 min = parent ? parent->Rect().Min() : Engine::Vector2::zero;
    GetGameObject()->GetTransform()->SetLocalPosition({x + min.x, y + min.y, 0.0f});
    if (Engine::UI::Text* const text = _text.Get()) text->SetText(Engine::Format("{0:0.0}, {1:0.0}", x, y));
}

// ---- [TestTouchBehaviour]

void TestTouchBehaviour::Start() {
    TouchManager::Clear();
    if (Engine::UI::Toggle* const legacy = LegacyToggle.Get()) legacy->SetIsOnWithoutNotify(TouchManager::UseLegacyTouch());
    if (Engine::UI::Toggle* const enable = EnableToggle.Get()) enable->SetIsOnWithoutNotify(TouchManager::Enabled());
}

void TestTouchBehaviour::Update() {
    // The bridge is told only when a toggle differs from it, and before the poll, so a switch
    // already decides where this frame's touches come from.
    if (const Engine::UI::Toggle* const legacy = LegacyToggle.Get(); legacy && legacy->IsOn() != TouchManager::UseLegacyTouch()) {
        TouchManager::SetUseLegacyTouch(legacy->IsOn());
    }
    if (const Engine::UI::Toggle* const enable = EnableToggle.Get(); enable && enable->IsOn() != TouchManager::Enabled()) {
        TouchManager::SetEnabled(enable->IsOn());
    }
    TouchManager::PollForTouches();
    // Without markers the poll has still run, but the ring below would divide by zero.
    if (Crosshairs.empty()) return;
    for (int32_t i = 0; i < TouchManager::TouchUpdateCount(); ++i) {
        TouchUpdate update;
        TouchManager::GetTouchUpdate(i, update);
        auto colour = _colors.find(update.PointerID);
        // A finger gets a random colour at its first record and keeps it from frame to frame, so
        // its marks can be told from another finger's.
        if (colour == _colors.end()) {
            const float hue = Engine::Random::Range(0.0f, 1.0f);
            const float saturation = Engine::Random::Range(0.5f, 0.7f);
            const float value = Engine::Random::Range(0.8f, 1.0f);
            colour = _colors.emplace(update.PointerID, Engine::Color::HSVToRGB(hue, saturation, value)).first;
        }
        Crosshair* const crosshair = Crosshairs[static_cast<size_t>(_crosshairIndex)].Get();
        if (crosshair != nullptr) {
            crosshair->GetGameObject()->SetActive(true);
            crosshair->SetColour(colour->second);
            crosshair->Place(update.X, update.Y);
            if (update.Phase == TouchManager::kTouchUp) {
                crosshair->SetLook(Crosshair::Look::Up);
                // Erasing comes after the colour's last use, as it invalidates the iterator. A
                // later press with the same id then draws a fresh colour.
                _colors.erase(colour);
            } else {
                crosshair->SetLook(update.Phase == TouchManager::kTouchDown ? Crosshair::Look::Down : Crosshair::Look::Normal);
            }
        }
        // The index carries over between frames and moves on even past an empty reference. With
        // two markers, three records take 0, 1 and 0, and the next frame starts at 1.
        _crosshairIndex = (_crosshairIndex + 1) % static_cast<int32_t>(Crosshairs.size());
    }
}

// Left in place, this frame's records would be drawn again along with the next poll's.
void TestTouchBehaviour::LateUpdate() { TouchManager::Clear(); }

// ---- [The scene]

namespace {

// Anchor and pivot are both top left, so a more negative y is further down: at -20 and 40 high the
// first toggle covers 20 to 60 below the top edge, and at -70 the second covers 70 to 110.
Engine::UI::Toggle* LabelledToggle(Engine::GameObject* const parent, const char* const name, const float y, const char* const text) {
    using namespace Engine::UI;
    RectTransform* const rect = CreateUIObject(name, parent);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({20.0f, y});
    rect->SetSizeDelta({260.0f, 40.0f});
    Image* const back = rect->GetGameObject()->AddComponent<Image>();
    back->SetColor(Engine::Color(0.15f, 0.15f, 0.15f, 0.9f));
    Toggle* const toggle = rect->GetGameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(back);
    RectTransform* const lit = CreateUIObject("On", rect->GetGameObject());
    lit->SetAnchorMin({0.0f, 0.5f});
    lit->SetAnchorMax({0.0f, 0.5f});
    lit->SetAnchoredPosition({20.0f, 0.0f});
    lit->SetSizeDelta({24.0f, 24.0f});
    Image* const face = lit->GetGameObject()->AddComponent<Image>();
    face->SetColor(Engine::Color(0.2f, 0.8f, 0.3f, 1.0f));
    toggle->SetGraphic(face);
    RectTransform* const labelRect = CreateUIObject("Label", rect->GetGameObject());
    labelRect->SetAnchorMin({0.0f, 0.0f});
    labelRect->SetAnchorMax({1.0f, 1.0f});
    labelRect->SetSizeDelta({-50.0f, 0.0f});
    labelRect->SetAnchoredPosition({25.0f, 0.0f});
    Text* const label = labelRect->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(18);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetColor(Engine::Color::white);
    label->SetText(text);
    return toggle;
}

}  // namespace

TestTouchBehaviour* BuildTouchTestScene(const int32_t crosshairs) {
    using namespace Engine::UI;
    RectTransform* const canvasRect = CreateUIObject("Touch test");
    Engine::GameObject* const root = canvasRect->GetGameObject();
    root->AddComponent<Canvas>();
    Engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* const test = root->AddComponent<TestTouchBehaviour>();
    test->LegacyToggle = Engine::Ref<Toggle>(LabelledToggle(root, "Legacy", -20.0f, "Engine touches"));
    test->EnableToggle = Engine::Ref<Toggle>(LabelledToggle(root, "Enable", -70.0f, "Polling on"));
    for (int32_t i = 0; i < crosshairs; ++i) {
        RectTransform* const rect = CreateUIObject("Crosshair", root);
        rect->GetGameObject()->AddComponent<Image>();
        RectTransform* const labelRect = CreateUIObject("Position", rect->GetGameObject());
        labelRect->SetAnchoredPosition({0.0f, 30.0f});
        labelRect->SetSizeDelta({160.0f, 24.0f});
        Text* const label = labelRect->GetGameObject()->AddComponent<Text>();
        label->SetFontSize(14);
        label->SetAlignment(TextAnchor::MiddleCenter);
        // Added once the image and the label exist, because Awake looks them up and later calls
        // use what it found.
        auto* const crosshair = rect->GetGameObject()->AddComponent<Crosshair>();
        crosshair->SetLook(Crosshair::Look::Normal);
        // Hidden until Update gives it a record; nothing here hides it again, so the last marks
        // stay on show.
        rect->GetGameObject()->SetActive(false);
        test->Crosshairs.emplace_back(crosshair);
    }
    return test;
}

}  // namespace VarnelTouch
