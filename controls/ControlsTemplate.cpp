/*
 * Turns a JSON template into live touch controls in two stages. ControlsTemplateData::Read and its
 * helpers fill a plain data tree; a bad value is noted on the reader with Fail and reading goes on
 * to the end, where the check of Ok rejects the whole template. BuildGameControls then creates the
 * joypads, the panels with their buttons and tutorials, and last the GameControls component on the
 * root. The build stage copies out of the data and does not check ranges itself, so a new range
 * rule belongs in the reading stage.
 */
#include "controls/ControlsTemplate.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "localisation/Localisation.h"
#include "render/Material.h"
#include "render/Texture2D.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace VarnelGameControls {

using Engine::AssetReader;
using Data = ControlsTemplateData;

namespace {

// A missing field quietly keeps the fallback, while a wrong count is a failure. Three numbers mean
// an opaque colour: [1, 0.6, 0.2] gets alpha 1. The values themselves are not checked against a
// range.
Engine::Color ReadColor(const AssetReader& r, const std::string_view field, const Engine::Color fallback) {
    if (!r.Has(field)) return fallback;
    const std::vector<AssetReader> parts = r.Array(field);
    if (parts.size() != 3 && parts.size() != 4) {
        r.Fail(field, "must hold 3 or 4 numbers");
        return fallback;
    }
    return {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat(), parts.size() == 4 ? parts[3].AsFloat() : 1.0f};
}

Data::Area ReadArea(const AssetReader& r, const std::string_view field) {
    Data::Area area;
    if (!r.Has(field)) return area;
    const std::vector<AssetReader> parts = r.Array(field);
    if (parts.size() != 4) {
        r.Fail(field, "must hold 4 numbers: left, bottom, right, top");
        return area;
    }
    area = {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat(), parts[3].AsFloat()};
    const auto inUnit = [](const float v) { return v >= 0.0f && v <= 1.0f; };
    // Left must be strictly below right and bottom below top, so [0, 0, 0.45, 0.6] passes and
    // [0.5, 0, 0.5, 1] fails for having no width. The bad area is still returned, but the failure
    // noted here makes Read give up the whole template.
    if (!inUnit(area.Left) || !inUnit(area.Bottom) || !inUnit(area.Right) || !inUnit(area.Top) ||
        area.Left >= area.Right || area.Bottom >= area.Top) {
        r.Fail(field, "must be fractions of the screen with left below right and bottom below top");
    }
    return area;
}

template <class E>
E ReadTrigger(const AssetReader& r) {
    // The position in the list becomes the enum value, so the names have to stay in the order of
    // the enumerators of both types used for E, VirtualButton::Action::Trigger and
    // PhysicalButton::Trigger.
    return static_cast<E>(r.OneOf("Trigger", {"ButtonDown", "ButtonUp", "ButtonHeld"}));
}

float NonNegative(const AssetReader& r, const std::string_view field, const float fallback) {
    const float value = r.Float(field, fallback);
    // Zero passes; a negative value is noted as a failure but still returned, so the caller reads
    // on.
    if (value < 0.0f) r.Fail(field, "must be at least 0");
    return value;
}

// Reads one entry of Panels, list by list, keeping the template's order. Fields read without a
// fallback argument, such as the names and action identifiers, have to be in the template.
Data::Panel ReadPanel(const AssetReader& p) {
    Data::Panel panel;
    panel.Name = p.String("Name");
    panel.ExclusivityGroup = p.String("ExclusivityGroup", "");
    for (const AssetReader& b : p.OptionalArray("Buttons")) {
        Data::Button button;
        button.Name = b.String("Name");
        button.Label = b.String("Label", "");
        button.Rect = ReadArea(b, "Rect");
        button.NormalColor = ReadColor(b, "NormalColor", button.NormalColor);
        button.PressedColor = ReadColor(b, "PressedColor", button.PressedColor);
        // Read with Array, where the panel's own lists use OptionalArray: a button has to state
        // its actions.
        for (const AssetReader& a : b.Array("Actions")) {
            VirtualButton::Action action;
            action.ActionIdentifier = a.String("ActionIdentifier");
            action.MinimumHoldTime = NonNegative(a, "MinimumHoldTime", 0.0f);
            action.MaximumHoldTime = NonNegative(a, "MaximumHoldTime", 0.0f);
            action.ActionTrigger = ReadTrigger<VirtualButton::Action::Trigger>(a);
            button.Actions.push_back(std::move(action));
        }
        panel.Buttons.push_back(std::move(button));
    }
    for (const AssetReader& g : p.OptionalArray("Gestures")) {
        VirtualGesture gesture;
        gesture.ActionIdentifier = g.String("ActionIdentifier");
        // Same rule as in ReadTrigger: the list must follow the order of
        // VirtualGesture::GestureType.
        gesture.Type = static_cast<VirtualGesture::GestureType>(
            g.OneOf("Type", {"Swipe", "StationaryHoldPressed", "StationaryHoldReleased", "WorldspaceSwipe"}));
        gesture.MinimumLength = NonNegative(g, "MinimumLength", 5.0f);
        // Left out, this is 5 and not 0; a template that wants 0, as the header's sample does, has
        // to write it.
        gesture.MaximumLength = NonNegative(g, "MaximumLength", 5.0f);
        gesture.MinimumAngle = g.Float("MinimumAngle", 0.0f);
        gesture.MaximumAngle = g.Float("MaximumAngle", 0.0f);
        gesture.MinimumSpeed = NonNegative(g, "MinimumSpeed", 0.0f);
        gesture.MaximumSpeed = NonNegative(g, "MaximumSpeed", 0.0f);
        gesture.WaitForTouchEnd = g.Bool("WaitForTouchEnd", false);
        panel.Gestures.push_back(std::move(gesture));
    }
    for (const AssetReader& h : p.OptionalArray("PhysicalButtons")) {
        PhysicalButton button;
        button.ActionIdentifier = h.String("ActionIdentifier");
        button.InputName = h.String("InputName", "");
        button.MinimumHoldTime = NonNegative(h, "MinimumHoldTime", 0.0f);
        button.MaximumHoldTime = NonNegative(h, "MaximumHoldTime", 0.0f);
        button.ActionTrigger = ReadTrigger<PhysicalButton::Trigger>(h);
        panel.PhysicalButtons.push_back(std::move(button));
    }
    for (const AssetReader& t : p.OptionalArray("Tutorials")) {
        Data::Tutorial tutorial;
        tutorial.Name = t.String("Name");
        tutorial.MinUsesToTrigger = t.Int("MinUsesToTrigger", 0);
        tutorial.MaxUsesToTrigger = t.Int("MaxUsesToTrigger", 0);
        tutorial.TriggerEvent = t.String("TriggerEvent", "");
        tutorial.PauseWhenDisplayed = t.Bool("PauseWhenDisplayed", false);
        tutorial.DelayButtonsActive = NonNegative(t, "DelayButtonsActive", 0.0f);
        tutorial.ShouldDisplay = t.Bool("ShouldDisplay", true);
        // The literal fallbacks in this block repeat the initialisers of Data::Tutorial, so a
        // changed default has to be changed in both places.
        tutorial.DisplayTime = NonNegative(t, "DisplayTime", 6.0f);
        tutorial.MaxTimesToShow = t.Int("MaxTimesToShow", 1);
        tutorial.Rect = ReadArea(t, "Rect");
        tutorial.Color = ReadColor(t, "Color", tutorial.Color);
        tutorial.Text = t.String("Text", "");
        panel.Tutorials.push_back(std::move(tutorial));
    }
    return panel;
}

// A rect filling the given fractions of its parent (the screen, for a canvas root's children).
Engine::UI::RectTransform* PlaceArea(Engine::GameObject* const parent, const std::string& name, const Data::Area& area) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(name, parent);
    // The anchors carry the whole layout: with no size delta the rect spans exactly from one to
    // the other and follows its parent's size. [0, 0, 0.45, 0.6] on a 1920 by 1080 parent covers
    // 864 by 648.
    rect->SetAnchorMin({area.Left, area.Bottom});
    rect->SetAnchorMax({area.Right, area.Top});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Engine::UI::RectTransform* CanvasObject(Engine::GameObject& root, const std::string& name) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject(name, &root);
    rect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    return rect;
}

// A white disc with a soft edge, shared by every joypad's ring and nub.
std::shared_ptr<const Engine::UI::Sprite> DiscSprite() {
    constexpr int32_t n = 64;
    // All four channels start at 255, so the loop below has to write just the alpha, the fourth
    // byte of each pixel.
    std::vector<uint8_t> pixels(static_cast<size_t>(n * n * 4), 255);
    for (int32_t y = 0; y < n; ++y) {
        for (int32_t x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
            // Distances are measured from pixel centres as fractions of the width, then scaled
            // back to pixels, so alpha ramps over one pixel at the rim. At x 0, y 32 the edge is
            // about 0.496 and alpha 126; a corner lies outside and gets 0.
            const float edge = (0.5f - std::sqrt(dx * dx + dy * dy)) * n;  // pixels inside the rim
            pixels[static_cast<size_t>((y * n + x) * 4 + 3)] =
                static_cast<uint8_t>(255.0f * (edge <= 0.0f ? 0.0f : edge >= 1.0f ? 1.0f : edge));
        }
    }
    auto texture = Engine::Texture2D::Create("JoypadDisc", n, n, pixels);
    return texture ? Engine::UI::Sprite::Create(std::move(texture), n, n, "JoypadDisc") : nullptr;
}

// Creates the panel's canvas object, then one child per button and per tutorial, and registers
// each child's component with the panel. Fields are assigned after AddComponent returns, so
// anything a component does while being added sees its defaults.
void BuildPanel(Engine::GameObject& root, const Data::Panel& data) {
    Engine::UI::RectTransform* const rect = CanvasObject(root, data.Name);
    Engine::GameObject* const object = rect->GetGameObject();
    object->AddComponent<Engine::UI::CanvasGroup>();
    auto* const panel = object->AddComponent<ActionButtonPanel>();
    panel->ExclusivityGroup = data.ExclusivityGroup;
    panel->TouchGestures = data.Gestures;
    panel->PhysicalButtons = data.PhysicalButtons;
    for (const Data::Button& b : data.Buttons) {
        Engine::UI::RectTransform* const area = PlaceArea(object, b.Name, b.Rect);
        auto* const image = area->GetGameObject()->AddComponent<Engine::UI::Image>();
        image->SetColor(b.NormalColor);
        auto* const button = area->GetGameObject()->AddComponent<VirtualButton>();
        button->NormalColor = b.NormalColor;
        button->PressedColor = b.PressedColor;
        button->ButtonActions = b.Actions;
        button->SetImage(image);
        panel->VirtualButtons.emplace_back(button);
        if (!b.Label.empty()) {
            // A default Area spans the whole button, so the caption is centred on it at any size.
            Engine::UI::RectTransform* const caption = PlaceArea(area->GetGameObject(), "Label", Data::Area{});
            auto* const text = caption->GetGameObject()->AddComponent<Engine::UI::Text>();
            text->SetText(Engine::Localisation::GetTranslationOrKey(b.Label));
            text->SetFontSize(24);
            text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
            // The caption covers the button, so as a raycast target it would catch the touches
            // meant for the button's image.
            text->SetRaycastTarget(false);
        }
    }
    for (const Data::Tutorial& t : data.Tutorials) {
        Engine::UI::RectTransform* const area = PlaceArea(object, t.Name, t.Rect);
        area->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor(t.Color);
        if (!t.Text.empty()) {
            Engine::UI::RectTransform* const caption = Engine::UI::CreateUIObject("Text", area->GetGameObject());
            caption->SetAnchorMin({0.0f, 0.0f});
            caption->SetAnchorMax({1.0f, 1.0f});
            // The anchors span the box, so the negative sizes shrink the text area by 24 across
            // and 12 down in total, which is 12 and 6 a side when centred.
            caption->SetSizeDelta({-24.0f, -12.0f});  // a margin inside the box
            auto* const text = caption->GetGameObject()->AddComponent<Engine::UI::Text>();
            text->SetText(Engine::Localisation::GetTranslationOrKey(t.Text));
            text->SetFontSize(20);
            text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
        }
        auto* const tutorial = area->GetGameObject()->AddComponent<ActionButtonPanelTutorial>();
        tutorial->MinUsesToTrigger = t.MinUsesToTrigger;
        tutorial->MaxUsesToTrigger = t.MaxUsesToTrigger;
        tutorial->TriggerEvent = t.TriggerEvent;
        tutorial->PauseWhenDisplayed = t.PauseWhenDisplayed;
        tutorial->DelayButtonsActive = t.DelayButtonsActive;
        tutorial->ShouldDisplay = t.ShouldDisplay;
        tutorial->DisplayTime = t.DisplayTime;
        tutorial->MaxTimesToShow = t.MaxTimesToShow;
        panel->TutorialCanvases.emplace_back(tutorial);
    }
}

// The joypad component and the template's name go on the inner object, and the canvas gets the
// name with Canvas added, so a search by name finds the joypad and not its canvas.
void BuildJoypad(Engine::GameObject& root, const Data::Joypad& data) {
    Engine::UI::RectTransform* const canvas = CanvasObject(root, data.Name + "Canvas");
    Engine::UI::RectTransform* const rect = PlaceArea(canvas->GetGameObject(), data.Name, data.Rect);
    Engine::GameObject* const object = rect->GetGameObject();
    object->AddComponent<Engine::UI::CanvasGroup>();
    auto* const joypad = object->AddComponent<JoypadPanel>();
    joypad->ControlsSprint = data.ControlsSprint;
    joypad->PhysicalHorizAxis = data.PhysicalHorizAxis;
    joypad->PhysicalVertAxis = data.PhysicalVertAxis;
    joypad->PhysicalSprintButton = data.PhysicalSprintButton;
    joypad->SprintColor = data.SprintColor;
    // Ring and nub sit at the rect's lower left corner; the ring moves to the finger.
    Engine::UI::RectTransform* const ring = Engine::UI::CreateUIObject("Surround", object);
    // Both anchors at the parent's lower left corner make the anchored position an offset from
    // that corner. A RingSize of 220 puts the ring at 220, 220.
    ring->SetAnchorMin({0.0f, 0.0f});
    ring->SetAnchorMax({0.0f, 0.0f});
    ring->SetSizeDelta({data.RingSize, data.RingSize});
    ring->SetAnchoredPosition({data.RingSize, data.RingSize});
    auto* const ringImage = ring->GetGameObject()->AddComponent<Engine::UI::Image>();
    ringImage->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    // A child of the ring, so it moves along when the ring does.
    Engine::UI::RectTransform* const nub = Engine::UI::CreateUIObject("Nub", ring->GetGameObject());
    nub->SetSizeDelta({data.NubSize, data.NubSize});
    joypad->JoypadSurround = ringImage;
    joypad->JoypadNupsee = nub->GetGameObject()->AddComponent<Engine::UI::Image>();
    const std::shared_ptr<const Engine::UI::Sprite> disc = DiscSprite();
    ringImage->SetSprite(disc);
    joypad->JoypadNupsee->SetSprite(disc);
}

}  // namespace

std::optional<ControlsTemplateData> ControlsTemplateData::Read(AssetReader& r) {
    // Anything but an object would read as a template of nothing: no joypad, no panels.
    if (!r.IsObject()) {
        r.Fail("", "must be an object of settings");
        return std::nullopt;
    }
    Data data;
    data.NormalAlpha = r.Float("NormalAlpha", data.NormalAlpha);
    data.FadedOutAlpha = r.Float("FadedOutAlpha", data.FadedOutAlpha);
    data.FadeOutDelay = NonNegative(r, "FadeOutDelay", data.FadeOutDelay);
    data.FadeOutDuration = NonNegative(r, "FadeOutDuration", data.FadeOutDuration);
    data.SwipeLineMaterial = r.String("SwipeLineMaterial", "");
    for (const AssetReader& h : r.OptionalArray("ActionHolds")) {
        ActionHeld hold;
        hold.HeldActionIdentifier = h.String("HeldActionIdentifier");
        hold.BeginHoldAction = h.String("BeginHoldAction");
        hold.EndHoldAction = h.String("EndHoldAction");
        data.ActionHolds.push_back(std::move(hold));
    }
    for (const AssetReader& j : r.OptionalArray("Joypads")) {
        Data::Joypad joypad;
        joypad.Name = j.String("Name");
        joypad.Rect = ReadArea(j, "Rect");
        joypad.RingSize = j.Float("RingSize", joypad.RingSize);
        joypad.NubSize = j.Float("NubSize", joypad.NubSize);
        // The default NubSize of 80 takes part as well: a RingSize of 60 on its own fails, since
        // 80 is not below 60. The test also rules out a ring of zero or negative size.
        if (joypad.NubSize <= 0.0f || joypad.NubSize >= joypad.RingSize) j.Fail("NubSize", "must be above 0 and below RingSize");
        joypad.ControlsSprint = j.Bool("ControlsSprint", false);
        joypad.PhysicalHorizAxis = j.String("PhysicalHorizAxis", "");
        joypad.PhysicalVertAxis = j.String("PhysicalVertAxis", "");
        joypad.PhysicalSprintButton = j.String("PhysicalSprintButton", "");
        joypad.SprintColor = ReadColor(j, "SprintColor", joypad.SprintColor);
        data.Joypads.push_back(std::move(joypad));
    }
    for (const AssetReader& p : r.OptionalArray("Panels")) data.Panels.push_back(ReadPanel(p));
    // One noted failure drops everything read, so no partly valid template is returned.
    if (!r.Ok()) return std::nullopt;
    return data;
}

GameControls* BuildGameControls(Engine::GameObject& root, const ControlsTemplateData& data) {
    for (const Data::Joypad& joypad : data.Joypads) BuildJoypad(root, joypad);
    for (const Data::Panel& panel : data.Panels) BuildPanel(root, panel);
    auto* const controls = root.AddComponent<GameControls>();
    controls->NormalAlpha = data.NormalAlpha;
    controls->FadedOutAlpha = data.FadedOutAlpha;
    controls->FadeOutDelay = data.FadeOutDelay;
    controls->FadeOutDuration = data.FadeOutDuration;
    controls->ActionHolds = data.ActionHolds;
    // An empty name leaves the component's material as it was made; no load is attempted.
    if (!data.SwipeLineMaterial.empty()) controls->SwipeLineMaterial = Engine::Material::Load(data.SwipeLineMaterial);
    return controls;
}

GameControls* BuildGameControls(Engine::GameObject& root, const std::string_view assetName) {
    // Registered on first use and checked each time, so building controls again does not register
    // the loader twice.
    if (!Engine::Resources::HasLoader<ControlsTemplateData>()) {
        Engine::Resources::RegisterLoader<ControlsTemplateData>(&ControlsTemplateData::Read);
    }
    const auto data = Engine::Resources::Load<ControlsTemplateData>(assetName);
    // A failed load still yields a component, whose fade settings and holds keep its own defaults.
    if (!data) return root.AddComponent<GameControls>();
    return BuildGameControls(root, *data);
}

}  // namespace VarnelGameControls
