// The screens' small components: canvases rebuilt on showing, a scroll list back at its top
// only when a screen is reached going forwards, and the dispatcher's state light.
#include <gtest/gtest.h>

#include <string>

#include "bridge/MainThreadDispatcher.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "shell/MenuNavigation.h"
#include "shell/ScreenComponents.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace {

using Engine::GameObject;

// Counts how often its object is switched on.
class Enables final : public Engine::Component {
public:
    int32_t Count = 0;
    void OnEnable() override { ++Count; }
};

// Three canvases stand for the three cases: the screen's own, an active child and a child switched
// off. Each object carries a counter, so one switched off and on shows one more enabling, while
// one left alone keeps its count.
TEST(ScreenComponentsTest, CanvasRefreshRebuildsEachActiveChildCanvasButItsOwn) {
    Engine::Reset();
    GameObject* const screen = Engine::UI::CreateUIObject("Screen")->GetGameObject();
    screen->AddComponent<Engine::UI::Canvas>();
    Enables* const own = screen->AddComponent<Enables>();
    GameObject* const shown = Engine::UI::CreateUIObject("Shown", screen)->GetGameObject();
    shown->AddComponent<Engine::UI::Canvas>();
    Enables* const shownEnables = shown->AddComponent<Enables>();
    GameObject* const hidden = Engine::UI::CreateUIObject("Hidden", screen)->GetGameObject();
    hidden->AddComponent<Engine::UI::Canvas>();
    Enables* const hiddenEnables = hidden->AddComponent<Enables>();
    hidden->SetActive(false);
    auto* const refresh = screen->AddComponent<Halyard::CanvasRefresh>();
    // Switching the component alone runs its OnEnable without switching the screen's object, which
    // would enable the counters too.
    refresh->SetEnabled(false);
    // Later counts are compared with these, not with zero, since the set-up may have enabled the
    // counters already.
    const int32_t ownBefore = own->Count, shownBefore = shownEnables->Count, hiddenBefore = hiddenEnables->Count;
    refresh->SetEnabled(true);  // the screen shown again
    EXPECT_EQ(own->Count, ownBefore) << "its own canvas is not switched";
    EXPECT_EQ(shownEnables->Count, shownBefore + 1) << "switched off and on";
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(hiddenEnables->Count, hiddenBefore);
    EXPECT_FALSE(hidden->ActiveSelf());
    Engine::Reset();
}

// Runs five kinds of navigation through the same list. Each time the position is moved away from
// the corner, the object is switched on and the position is read back: (0, 1) means it was reset,
// (0.5, 0.25) that it was kept.
TEST(ScreenComponentsTest, AScrollListStartsAtItsTopOnlyWhenReachedDirectlyOrForwards) {
    Engine::Reset();
    using Type = Halyard::MenuNavigation::NavigationType;
    GameObject* const root = Engine::UI::CreateUIObject("Canvas")->GetGameObject();
    root->AddComponent<Engine::UI::Canvas>();
    Engine::UI::RectTransform* const view = Engine::UI::CreateUIObject("List", root);
    view->SetSizeDelta({200, 100});
    auto* const scroll = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    Engine::UI::RectTransform* const content = Engine::UI::CreateUIObject("Content", view->GetGameObject());
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    // Content of 400 by 300 in a view of 200 by 100 leaves 200 to scroll on both axes, so 0.5 and
    // 0.25 are real positions, distinct from the corner.
    content->SetSizeDelta({400, 300});
    scroll->SetContent(content);
    view->GetGameObject()->AddComponent<Halyard::ResetScrollOnNewShow>();
    // The last operation is shared static state, so it is put back after the loop for later tests.
    const Type saved = *Halyard::MenuNavigation::LastOperation;
    struct Case {
        Type operation;
        bool reset;
    };
    for (const Case c : {Case{Type::Direct, true}, Case{Type::Forwards, true}, Case{Type::Backwards, false},
                         Case{Type::Sideways, false}, Case{Type::PopupHide, false}}) {
        // Off first: the position has to be set before the enabling that may reset it.
        view->GetGameObject()->SetActive(false);
        scroll->SetNormalizedPosition({0.5f, 0.25f});
        *Halyard::MenuNavigation::LastOperation = c.operation;
        view->GetGameObject()->SetActive(true);
        const Engine::Vector2 at = scroll->NormalizedPosition();
        EXPECT_NEAR(at.x, c.reset ? 0.0f : 0.5f, 1e-4f) << static_cast<int>(c.operation);
        EXPECT_NEAR(at.y, c.reset ? 1.0f : 0.25f, 1e-4f) << static_cast<int>(c.operation);
    }
    *Halyard::MenuNavigation::LastOperation = saved;
    Engine::Reset();
}

// Dispatchers are made on inactive objects here: one that wakes starts the service library.
TEST(ScreenComponentsTest, TheDispatcherLightShowsTheFirstStateThatHolds) {
    Engine::Reset();
    using Lattice::Helpers::MainThreadDispatcher;
    GameObject* const lightObject = Engine::UI::CreateUIObject("Light")->GetGameObject();
    auto* const light = lightObject->AddComponent<Halyard::LatticeStateShow>();
    auto* const image = lightObject->AddComponent<Engine::UI::Image>();
    light->_image = image;
    // Goes through Update and reads the image, so the colouring is tested along with the rules.
    const auto shown = [&] {
        light->Update();
        return image->Color();
    };
    EXPECT_EQ(shown(), Engine::Color::red) << "no dispatcher";
    GameObject* const other = GameObject::Create("Elsewhere");
    other->SetActive(false);
    // From here on a dispatcher exists, and inactive ones count, so red is ruled out; the named
    // object below never gets one of its own.
    other->AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(shown(), Engine::Color::blue) << "none on an object of its name";
    GameObject* const named = GameObject::Create(MainThreadDispatcher::kObjectName);
    EXPECT_EQ(shown(), Engine::Color::grey) << "the named object carries none";
    // The object still carries no dispatcher: magenta shows that inactivity is asked about before
    // the component is looked for.
    named->SetActive(false);
    EXPECT_EQ(shown(), Engine::Color::magenta) << "the named object inactive";
    Engine::Reset();
}

// The last two states, with a stand-in for the dispatcher (the real one starts the service
// library when it wakes).
TEST(LatticeStateShowTest, ADisabledDispatcherShowsYellowAndAWorkingOneGreen) {
    Engine::Reset();
    struct DispatcherStandIn final : Engine::Component {};
    const std::string name = "Dispatcher stand-in";
    const auto shown = [&name] { return Halyard::LatticeStateShow::StateColourOf<DispatcherStandIn>(name); };
    GameObject* const named = GameObject::Create(name);
    // The named object is there, but the test for red comes before the search by name.
    EXPECT_EQ(shown(), Engine::Color::red);
    auto* const dispatcher = named->AddComponent<DispatcherStandIn>();
    EXPECT_EQ(shown(), Engine::Color::green) << "on its object, active and enabled";
    dispatcher->SetEnabled(false);
    EXPECT_EQ(shown(), Engine::Color::yellow) << "disabled";
    // Enabled again, so that the holder's state alone decides the next colour.
    dispatcher->SetEnabled(true);
    GameObject* const parent = GameObject::Create("Holder");
    named->GetTransform()->SetParent(parent->GetTransform());
    // The child keeps its own active flag; only the hierarchy makes it inactive. It shows magenta,
    // not yellow, because that rule comes first.
    parent->SetActive(false);
    EXPECT_EQ(shown(), Engine::Color::magenta) << "its object inactive in the hierarchy";
    Engine::Reset();
}

}  // namespace
