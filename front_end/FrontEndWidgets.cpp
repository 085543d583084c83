/*
 * Builds the pieces that the front end's menus have in common and gives them small helpers to
 * update what was built. The builders lay out boxes, panels and labels under a parent the caller
 * supplies and hand back the object or references to its parts. The caller keeps those references
 * and later passes them to the setters, which look the target up on each call and do nothing when
 * it is gone. The remaining helpers reach the navigation, the translations and the championship
 * manager, and allow for a missing instance.
 */
#include "front_end/FrontEndWidgets.h"

#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Halyard::FrontEndWidgets {

using Engine::UI::TextAnchor;

// The height is 720 - 70 = 650, and the centre moves down by half the bar, 35, so the box runs
// from the bar's lower edge to the bottom of the layout.
Engine::GameObject* Menu(Engine::GameObject* const parent, const char* const name) {
    // Below the shell's bar (the top 70 pixels of the 720-pixel layout).
    Engine::GameObject* const menu = Widgets::Box(parent, name, 0.0f, -35.0f, 1280.0f, 650.0f)->GetGameObject();
    menu->SetTag("Menu");
    return menu;
}

// The card is only laid out here: the initials are empty and the swatches white until the caller
// fills them through the references returned. Positions count from the card's centre. The badge
// spans 90 to 200 across, and the two swatches, 90 to 140 and 150 to 200, line up with its edges.
ShownTeamWidgets TeamCard(Engine::GameObject* const parent, const char* const name, const float x, const float y) {
    ShownTeamWidgets shown;
    Engine::GameObject* const card = Widgets::Panel(parent, name, x, y, 440.0f, 250.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    Engine::GameObject* const preview = Widgets::Panel(card, "Team preview area", -70.0f, 0.0f, 280.0f, 230.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    shown.Preview = Engine::Ref<Engine::UI::Image>(preview->GetComponent<Engine::UI::Image>());
    Engine::GameObject* const badge = Widgets::Panel(card, "Badge", 145.0f, 60.0f, 110.0f, 110.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    shown.Badge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
    shown.BadgeText = Engine::Ref<Engine::UI::Text>(Widgets::Label(badge, "Initials", 0.0f, 0.0f, 100.0f, "", 26, TextAnchor::MiddleCenter));
    Widgets::Label(card, "Kits", 145.0f, -28.0f, 140.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/Kits"), 16, TextAnchor::MiddleCenter);
    Engine::GameObject* const home = Widgets::Panel(card, "Home kit", 115.0f, -70.0f, 50.0f, 50.0f, Engine::Color::white);
    Engine::GameObject* const away = Widgets::Panel(card, "Away kit", 175.0f, -70.0f, 50.0f, 50.0f, Engine::Color::white);
    shown.HomeSwatch = Engine::Ref<Engine::UI::Image>(home->GetComponent<Engine::UI::Image>());
    shown.AwaySwatch = Engine::Ref<Engine::UI::Image>(away->GetComponent<Engine::UI::Image>());
    return shown;
}

void NavigateBack() {
    if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->NavigateBack();
}

// The ring fills clockwise from the top, so a fill of 0.25 covers the upper right quarter.
Engine::Ref<Engine::UI::Image> Ring(Engine::GameObject* const parent, const char* const name, const float x, const float y,
                                    const float size, const Engine::Color colour) {
    Engine::UI::Image* const ring = Widgets::Panel(parent, name, x, y, size, size, colour)->GetComponent<Engine::UI::Image>();
    // The fill amount given to SetFill later takes effect through this type; the method, origin
    // and direction below only shape it.
    ring->SetType(Engine::UI::ImageType::Filled);
    ring->SetFillMethod(Engine::UI::FillMethod::Radial360);
    ring->SetFillOrigin(static_cast<int32_t>(Engine::UI::Origin360::Top));
    ring->SetFillClockwise(true);
    return Engine::Ref<Engine::UI::Image>(ring);
}

std::string Term(const std::string_view key) { return Engine::Localisation::GetTranslationOrKey(key); }

// Null without a manager and also when no championship is active, so callers check one result for
// both. The pointer is borrowed and does not keep the championship alive; ask again instead of
// storing it.
Championship::IChampionship* ActiveChampionship() {
    const Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    return manager ? manager->ActiveChampionship().get() : nullptr;
}

Engine::Ref<Engine::UI::Text> TextRef(Engine::UI::Text* const text) { return Engine::Ref<Engine::UI::Text>(text); }

// The reference is resolved once and the result tested, so a menu may leave a text out or outlive
// it without checking first.
void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
    if (Engine::UI::Text* const t = text.Get()) t->SetText(value);
}

void SetFill(const Engine::Ref<Engine::UI::Image>& image, const float fill) {
    if (Engine::UI::Image* const i = image.Get()) i->SetFillAmount(fill);
}

void Show(const Engine::Ref<Engine::GameObject>& object, const bool shown) {
    if (Engine::GameObject* const o = object.Get()) o->SetActive(shown);
}

}  // namespace Halyard::FrontEndWidgets
