// The developer's touch test scene: each record becomes the next crosshair, at its place with
// its coordinates, in its finger's colour, looking as its phase; the toggles reach the bridge.
#include "controls/TestTouchBehaviour.h"

#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "controls/TouchManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace VarnelTouch {
namespace {

using VarnelGameControls::Testing::ScriptedTouchLibrary;

TEST(TestTouchBehaviourTest, EachRecordTakesTheNextCrosshairInItsFingersColour) {
    Engine::Reset();
    TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
    TestTouchBehaviour* const test = BuildTouchTestScene(2);
    test->Start();
    ASSERT_EQ(test->LegacyToggle->IsOn(), TouchManager::UseLegacyTouch());
    ScriptedTouchLibrary::Queued() = {{10, 7, TouchManager::kTouchDown, 100.0f, 50.0f},
                                      {12, 8, TouchManager::kTouchMove, 20.5f, 30.25f},
                                      {14, 7, TouchManager::kTouchUp, 110.0f, 55.0f}};
    test->Update();
    Crosshair* const first = test->Crosshairs[0].Get();
    Crosshair* const second = test->Crosshairs[1].Get();
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(second->Label()->GetText(), "20.5, 30.3");
    EXPECT_EQ(second->CurrentLook(), Crosshair::Look::Normal);
    // The third record wraps round to the first crosshair: finger 7 lifting.
    EXPECT_EQ(first->Label()->GetText(), "110.0, 55.0");
    EXPECT_EQ(first->CurrentLook(), Crosshair::Look::Up);
    EXPECT_EQ(first->GetComponent<Engine::UI::Image>()->Color(), first->Label()->Color());
    test->LateUpdate();
    EXPECT_EQ(TouchManager::TouchUpdateCount(), 0) << "the bridge is cleared at the end of the frame";

    const bool legacy = TouchManager::UseLegacyTouch();
    test->LegacyToggle->SetIsOnWithoutNotify(!legacy);
    test->Update();
    EXPECT_EQ(TouchManager::UseLegacyTouch(), !legacy);
    TouchManager::SetUseLegacyTouch(legacy);
    // The scripted library's record is shared with the bridge's own tests.
    ScriptedTouchLibrary::EnableCalls().clear();
    ScriptedTouchLibrary::Queued().clear();
    ScriptedTouchLibrary::Delivered().clear();
    TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
    Engine::Reset();
}

}  // namespace
}  // namespace VarnelTouch
