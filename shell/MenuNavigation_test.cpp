// Menu navigation: the kinds of moves, the back key's rules, popups closed by their closing
// animation, and input held off until the last of two overlapping fades has ended.
#include "shell/MenuNavigation.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "saves/SettingsData.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"

namespace {

using Halyard::MenuNavigation;
using Nav = MenuNavigation::NavigationType;
using Engine::GameObject;

// Sets up three menus, three popups and one MenuNavigation that starts on Home, and moves time by
// hand through driver. Second and Third get a CanvasGroup for fading; Home has none.
class MenuNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input locks and settings are static and would carry over from an earlier test, so SetUp
        // and TearDown both put them back along with the engine.
        Engine::Reset();
        Halyard::InputLocks::Reset();
        SettingsData::Instance() = SettingsData{};
        // A team is already chosen here; TheFirstRunOpensTheFavouriteTeamPopup keeps this field at
        // its default.
        SettingsData::Instance().FavouriteTeamId = 4;
        events = GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        home = Menu("Home");
        second = Menu("Second", true);
        third = Menu("Third", true);
        popup = Popup("Popup");
        other = Popup("Other");
        exit = Popup("Exit");
        GameObject* const object = GameObject::Create("Navigation");
        // The object stays inactive while the component is added and its fields are filled, so
        // MenuNavigation starts up with its menus assigned. On an active object it could start
        // with no StartMenu, the case of the last test.
        object->SetActive(false);
        navigation = object->AddComponent<MenuNavigation>();
        navigation->StartMenu = Engine::Ref<GameObject>(home);
        navigation->HomeMenu = Engine::Ref<GameObject>(home);
        navigation->ExitAppPopupMenu = Engine::Ref<GameObject>(exit);
        navigation->DebugMenus = false;
        object->SetActive(true);
        driver.RunFrames(1);
    }
    void TearDown() override {
        Engine::Reset();
        Halyard::InputLocks::Reset();
        SettingsData::Instance() = SettingsData{};
    }
    static GameObject* Menu(const char* name, const bool faded = false) {
        GameObject* const menu = GameObject::Create(name);
        menu->SetTag("Menu");
        if (faded) menu->AddComponent<Engine::UI::CanvasGroup>();
        return menu;
    }
    static GameObject* Popup(const char* name) {
        GameObject* const popup = GameObject::Create(name);
        popup->SetTag("Popup");
        popup->SetActive(false);
        return popup;
    }
    // 200 frames at 1/30 second are about 6.7 simulated seconds, enough for a started fade to end.
    void Settle() { driver.RunFrames(200); }

    Engine::HeadlessDriver driver{1.0f / 30.0f};
    Engine::UI::EventSystem* events = nullptr;
    GameObject *home = nullptr, *second = nullptr, *third = nullptr, *popup = nullptr, *other = nullptr, *exit = nullptr;
    MenuNavigation* navigation = nullptr;
};

// LastOperation is checked right after the call because the kind is recorded when the move starts;
// the current menu is read after Settle, when the fade is over.
TEST_F(MenuNavigationTest, EachMoveRecordsItsKind) {
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Direct);
    EXPECT_EQ(navigation->CurrentMenu(), home) << "only the start menu is shown";
    navigation->NavigateForward(second);
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Forwards);
    Settle();
    EXPECT_EQ(navigation->CurrentMenu(), second);
    EXPECT_EQ(navigation->CurrentMenuName(), "Second");
    navigation->NavigateSideways(third, false);
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Sideways);
    Settle();
    // The flag decides the kind recorded: the same method gives Sideways with false and Forwards
    // with true.
    navigation->NavigateSideways(second, true);
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Forwards);
    Settle();
    // The path so far is Home, Second, Third, Second. One step back reaches Home and empties the
    // stack, so the sideways moves left no menu to return to.
    navigation->NavigateBack();
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Backwards);
    Settle();
    EXPECT_EQ(navigation->CurrentMenu(), home);
    EXPECT_EQ(navigation->MenuStackSize(), 0u);
    navigation->NavigateHome();  // empty stack: nothing
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Backwards);
}

TEST_F(MenuNavigationTest, TheBackKeyFollowsItsRulesInOrder) {
    // The exit popup, on the home menu with nothing else open.
    navigation->OnBackKey();
    EXPECT_TRUE(exit->ActiveSelf());
    // An open popup changes what the back key does, so it is closed before the next case.
    navigation->PopupHideAll();

    // A popup shown directly: the back key closes every popup.
    navigation->PopupShow(popup);
    navigation->OnBackKey();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::PopupHide);

    // Popup to popup: back to the first one.
    navigation->PopupShow(popup);
    navigation->PopupNavigateForward(other);
    navigation->OnBackKey();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::PopupBackwards);
    navigation->PopupHideAll();

    // A menu that handles the back key itself keeps it.
    navigation->NavigateForward(second);
    Settle();
    navigation->CustomBackMenus = {Engine::Ref<GameObject>(second)};
    navigation->OnBackKey();
    Settle();
    EXPECT_EQ(navigation->CurrentMenu(), second);
    // With the list emptied, the same key on the same menu goes back to Home, which shows that the
    // entry was what held it.
    navigation->CustomBackMenus.clear();
    navigation->OnBackKey();
    Settle();
    EXPECT_EQ(navigation->CurrentMenu(), home);
}

TEST_F(MenuNavigationTest, InputStaysOffUntilTheLastOfTwoFadesEnds) {
    navigation->NavigateForward(second);
    EXPECT_FALSE(events->Enabled());
    // The ten-frame head start, a third of a second, lets the first fade finish first; the two
    // fades then hold one lock apiece.
    driver.RunFrames(10);
    navigation->NavigateSideways(third, false);  // while the first still fades
    EXPECT_EQ(Halyard::InputLocks::Count(), 2);
    // The first fade ends well before the second.
    driver.RunUntil([] { return Halyard::InputLocks::Count() < 2; }, 200);
    // The wait is capped at 200 frames, so the exact count is checked too: one lock released, one
    // left.
    EXPECT_EQ(Halyard::InputLocks::Count(), 1);
    EXPECT_FALSE(events->Enabled()) << "the second fade still owns the input";
    Settle();
    EXPECT_EQ(Halyard::InputLocks::Count(), 0);
    EXPECT_TRUE(events->Enabled());
}

TEST_F(MenuNavigationTest, AFadeCutShortGivesItsInputBack) {
    navigation->NavigateForward(second);
    driver.RunFrames(3);
    // Destroyed three frames into the fade, with no frame run afterwards, so the lock has to be
    // returned during the destruction itself.
    Engine::DestroyImmediate(navigation->GetGameObject());
    EXPECT_EQ(Halyard::InputLocks::Count(), 0);
    EXPECT_TRUE(events->Enabled());
}

TEST(MenuNavigationStart, TheFirstRunOpensTheFavouriteTeamPopup) {
    Engine::Reset();
    // This test does without the fixture: default settings stand for a first run.
    SettingsData::Instance() = SettingsData{};
    GameObject* const home = GameObject::Create("Home");
    home->SetTag("Menu");
    GameObject* const initial = GameObject::Create("Favourite");
    initial->SetTag("Popup");
    initial->SetActive(false);
    GameObject* const object = GameObject::Create("Navigation");
    object->SetActive(false);
    MenuNavigation* const navigation = object->AddComponent<MenuNavigation>();
    navigation->StartMenu = Engine::Ref<GameObject>(home);
    navigation->InitialPopupMenu = Engine::Ref<GameObject>(initial);
    navigation->DebugMenus = false;
    object->SetActive(true);
    Engine::HeadlessDriver(1.0f / 30.0f).RunFrames(1);
    EXPECT_TRUE(initial->ActiveSelf());
    EXPECT_EQ(*MenuNavigation::LastOperation, Nav::Popup);
    Engine::Reset();
}

TEST(MenuNavigationStart, WithoutAStartMenuItSaysSoAndShowsNothing) {
    Engine::Reset();
    // The capture starts before the component is added, because the object is already active and
    // the error may come during AddComponent or in the first frame.
    const Engine::LogCapture log;
    GameObject::Create("Navigation")->AddComponent<MenuNavigation>();
    Engine::HeadlessDriver(1.0f / 30.0f).RunFrames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No start menu has been assigned."));
    Engine::Reset();
}

}  // namespace
