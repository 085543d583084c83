/*
 * Builds the two screens from shared widgets and returns their canvases for the caller to show and
 * hide; the splash text is fixed, while the loading text is looked up at each enabling.
 */
#include "shell/ShellScreens.h"

#include "engine/GameObject.h"
#include "localisation/Localisation.h"
#include "shell/ShellWidgets.h"
#include "ui/Text.h"

namespace Halyard {

using Engine::UI::TextAnchor;

Engine::GameObject* CreateSplashScreen(Engine::GameObject* const parent) {
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Splash screen", kScreenSortingOrder, parent);
    Widgets::Backdrop(canvas, "Backdrop", Engine::Color(0.04f, 0.22f, 0.1f, 1.0f));
    Widgets::Panel(canvas, "Stripe", 0.0f, 0.0f, 4000.0f, 150.0f, Engine::Color(0.9f, 0.9f, 0.85f, 1.0f));
    Engine::UI::Text* const title = Widgets::Label(canvas, "Title", 0.0f, 10.0f, 900.0f, "RUGBY", 96, TextAnchor::MiddleCenter);
    // The title takes the backdrop's green so that it stands out on the pale stripe.
    title->SetColor(Engine::Color(0.04f, 0.22f, 0.1f, 1.0f));
    Widgets::Label(canvas, "Subtitle", 0.0f, -130.0f, 900.0f, "union", 36, TextAnchor::MiddleCenter);
    return canvas;
}

Engine::GameObject* CreateLoadingScreen(Engine::GameObject* const parent) {
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Loading screen", kScreenSortingOrder, parent);
    Widgets::Backdrop(canvas, "Backdrop", Engine::Color(0.02f, 0.05f, 0.03f, 1.0f));
    // Empty here: LoadingText fills it when the canvas is enabled.
    Engine::UI::Text* const label = Widgets::Label(canvas, "Loading", 0.0f, 0.0f, 900.0f, "", 48, TextAnchor::MiddleCenter);
    // The language can change between two transitions: read the term each time it shows.
    struct LoadingText final : Engine::Component {
        Engine::Ref<Engine::UI::Text> Label;
        void OnEnable() override {
            if (Engine::UI::Text* const text = Label.Get()) text->SetText(Engine::Localisation::GetTranslationOrKey("Shell/Loading"));
        }
    };
    // The label is set after the component is added. An OnEnable that ran during the adding would
    // find no label and leave the text empty; the term then appears at the next enabling.
    canvas->AddComponent<LoadingText>()->Label = Engine::Ref<Engine::UI::Text>(label);
    Widgets::Panel(canvas, "Bar", 0.0f, -70.0f, 420.0f, 8.0f, Engine::Color(0.2f, 0.6f, 0.3f, 1.0f));
    return canvas;
}

}  // namespace Halyard
