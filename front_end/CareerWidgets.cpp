/*
 * Provides the shared pieces of the career screens: access to the active career, a hidden popup
 * frame, and a ring gauge with a number in its centre. Popup returns both the root, which is
 * switched on and off, and the panel that takes the contents. CreateRadialBar builds on Ring and
 * hands the image and label to a RadialBar, whose SetValue then keeps the two in step.
 */
#include "front_end/CareerWidgets.h"

#include "career/Career.h"
#include "career/CareerLeagueDefinition.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Halyard {

using Engine::UI::TextAnchor;

// Takes a percentage: 75 fills three quarters of the ring and prints 75. The value is stored even
// if neither widget is set.
void RadialBar::SetValue(const int32_t value) {
    _value = value;
    if (Engine::UI::Image* const radial = Radial.Get()) radial->SetFillAmount(static_cast<float>(value) / 100.0f);
    if (Engine::UI::Text* const number = Number.Get()) number->SetText(std::to_string(value));
}

namespace CareerScreens {

Career* ActiveCareer() {
    const Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    // Null results when there is no manager, no active championship, or one that is not a Career,
    // so callers must check. The pointer carries no ownership.
    return manager ? dynamic_cast<Career*>(manager->ActiveChampionship().get()) : nullptr;
}

std::string LeagueDisplayName(const CareerLeagueDefinition* const league) { return league ? league->GetDisplayName() : std::string(); }

PopupObjects Popup(Engine::GameObject* const parent, const char* const name, const float w, const float h) {
    Engine::GameObject* const layer = Widgets::FullScreenCanvas((std::string(name) + " layer").c_str(), 20, parent);
    Engine::GameObject* const root = Widgets::Box(layer, name, 0.0f, 0.0f, 1280.0f, 720.0f)->GetGameObject();
    root->SetTag("Popup");
    // Switched off before it is returned, so callers can add components and set their references
    // while the popup is hidden.
    root->SetActive(false);
    Widgets::Backdrop(root, "Dim", Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    return {root, Widgets::Panel(root, "Panel", 0.0f, 0.0f, w, h, Engine::Color(0.03f, 0.1f, 0.06f, 1.0f))};
}

Engine::UI::Image* Ring(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float size,
                        const Engine::Color colour) {
    Engine::GameObject* const back = Widgets::Panel(parent, name, x, y, size, size, Engine::Color(0.15f, 0.15f, 0.15f, 1.0f));
    Engine::GameObject* const ring = Widgets::Panel(back, "Fill", 0.0f, 0.0f, size, size, colour);
    Engine::UI::Image* const image = ring->GetComponent<Engine::UI::Image>();
    image->SetType(Engine::UI::ImageType::Filled);
    image->SetFillMethod(Engine::UI::FillMethod::Radial360);
    image->SetFillOrigin(static_cast<int32_t>(Engine::UI::Origin360::Top));
    // Starts empty, so only the dark backing shows until a value is set.
    image->SetFillAmount(0.0f);
    return image;
}

RadialBar* CreateRadialBar(Engine::GameObject* const parent, const char* const name, const float x, const float y, const float size) {
    Engine::GameObject* const back = Widgets::Box(parent, name, x, y, size, size)->GetGameObject();
    Engine::UI::Image* const ring = Ring(back, "Ring", 0.0f, 0.0f, size, Engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    RadialBar* const bar = back->AddComponent<RadialBar>();
    bar->Radial = Engine::Ref<Engine::UI::Image>(ring);
    // Created after the ring so that it covers the middle. At size 100 it is 70 wide, leaving a
    // band of 15, and the number's font size is 30.
    Engine::GameObject* const centre = Widgets::Panel(back, "Centre", 0.0f, 0.0f, size * 0.7f, size * 0.7f, Engine::Color(0.03f, 0.1f, 0.06f, 1.0f));
    bar->Number = Engine::Ref<Engine::UI::Text>(Widgets::Label(centre, "Number", 0.0f, 0.0f, size * 0.7f, "", static_cast<int32_t>(size * 0.3f),
                                                               TextAnchor::MiddleCenter));
    return bar;
}

}  // namespace CareerScreens

}  // namespace Halyard
