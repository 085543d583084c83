// The launcher's screen: rows step their selectors round their options, toggles flip, and a
// selector the launcher lacks is left alone.
#include "viewer/TestMenuScreen.h"

#include <gtest/gtest.h>

#include "assembly/TestLoader.h"
#include "engine/Engine.h"
#include "ui/RectTransform.h"

namespace Viewer {
namespace {

using RugbyBase::DropdownSelector;
using RugbyBase::TestLoader;
using RugbyBase::ToggleSelector;

TEST(TestMenuScreenTest, RowsStepTheirSelectorsRoundAndTogglesFlip) {
    Engine::Reset();
    auto* const launcher = Engine::GameObject::Create("Launcher")->AddComponent<TestLoader>();
    launcher->StadiumSelector = DropdownSelector{{"A", "B", "C"}, 0};
    launcher->UserHomeSelector = ToggleSelector{true};
    auto* const screen = Engine::UI::CreateUIObject("Screen")->GetGameObject()->AddComponent<TestMenuScreen>();
    screen->Launcher = Engine::Ref<TestLoader>(launcher);
    constexpr int32_t kUserHome = 2, kStadium = 3, kWeather = 4;
    screen->Step(kStadium, -1);
    EXPECT_EQ(launcher->StadiumSelector->Value, 2) << "back from the first wraps to the last";
    screen->Step(kStadium, 2);
    EXPECT_EQ(launcher->StadiumSelector->Value, 1);
    screen->Step(kUserHome, 1);
    EXPECT_FALSE(launcher->UserHomeSelector->IsOn);
    screen->Step(kWeather, 1);  // no weather selector
    EXPECT_FALSE(launcher->WeatherSelector.has_value());
    screen->Step(screen->Rows(), 1);  // past the last row: nothing
    Engine::Reset();
}

}  // namespace
}  // namespace Viewer
