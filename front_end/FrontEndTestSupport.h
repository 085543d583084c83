#pragma once
// Test support of the front end's tests (included by *_test.cpp files only): the menus as the
// shell builds them, without the start-up chain, over a store in memory and a headless loop.
#include <gtest/gtest.h>

#include "saves/GameStateStore.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"

namespace Halyard::Testing {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InputLocks::Reset();
        ShellServices::SetStore(&store);
        SettingsData::Instance() = SettingsData{};
        Engine::Localisation::SetCurrentLanguage("English");
    }
    void TearDown() override {
        Engine::Reset();
        InputLocks::Reset();
        ShellServices::SetStore(nullptr);
        SettingsData::Instance() = SettingsData{};
    }
    // The event system, the front end's canvas, its navigation and the home menu, one frame run.
    void BuildFrontEnd(const FrontEndOptions& options = {}) {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Front end", 0);
        Engine::GameObject* const object = Engine::GameObject::Create("Navigation");
        object->SetActive(false);
        navigation = object->AddComponent<MenuNavigation>();
        home = BuildFrontEndMenus(canvas, navigation, options);
        navigation->StartMenu = Engine::Ref<Engine::GameObject>(home);
        navigation->HomeMenu = Engine::Ref<Engine::GameObject>(home);
        navigation->DebugMenus = false;
        object->SetActive(true);
        driver.RunFrames(1);
        runner = TournamentRunner::Instance();
    }

    Championship::MemoryGameStateStore store;
    Engine::HeadlessDriver driver{1.0f / 30.0f};
    MenuNavigation* navigation = nullptr;
    Engine::GameObject* home = nullptr;
    TournamentRunner* runner = nullptr;
};

}  // namespace Halyard::Testing
