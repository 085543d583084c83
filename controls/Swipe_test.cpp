// Swipe trackers (length, speed over the second half, angle, held touches, freeing), the
// gestures' windows, and the swipe helper's kick, push and lineout readings.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "controls/ControlsSwipeHelper.h"
#include "controls/ControlsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/Match.h"
#include "render/Camera.h"

namespace VarnelGameControls {
namespace {

using Testing::ControlsFixture;
using VarnelTouch::TouchUpdate;

class SwipeTest : public ControlsFixture {
protected:
    TouchSwipe& Tracker() {
        if (!tracker) tracker = std::make_unique<TouchSwipe>(Engine::GameObject::Create("Trails"), 1024.0f, nullptr);
        return *tracker;
    }
    // A swipe through the points (x, y, time ms), lifted at the last one when `lift`.
    TouchSwipe& Draw(const std::vector<std::array<float, 3>>& points, const bool lift = true) {
        TouchSwipe& s = Tracker();
        s.ResetSwipe();
        s.ProcessTouchNewSwipe({static_cast<int64_t>(points[0][2]), 7, 2, points[0][0], points[0][1]});
        for (std::size_t i = 1; i < points.size(); ++i) {
            const bool last = i + 1 == points.size();
            s.ProcessTouch({static_cast<int64_t>(points[i][2]), 7, last && lift ? 5 : 3, points[i][0], points[i][1]});
        }
        return s;
    }
    std::unique_ptr<TouchSwipe> tracker;
};

TEST_F(SwipeTest, LengthScalesEachAxisByItsOwnScreenSide) {
    const TouchSwipe& s = Draw({{100, 100, 0}, {400, 300, 100}});
    EXPECT_NEAR(s.GetCurrentScaledLength(), 248.1f, 0.1f);  // (160, 189.6), not 192.3 by the width alone
    EXPECT_NEAR(s.GetAngle(), 56.31f, 0.01f);
}

TEST_F(SwipeTest, SpeedMeasuresTheSecondHalfOfThePath) {
    // A slow drag of 959 pixels in a second, then a flick of as much in 50 ms.
    const TouchSwipe& flick = Draw({{1, 500, 0}, {960, 500, 1000}, {1919, 500, 1050}});
    EXPECT_NEAR(flick.GetScaledSpeed(), (1919.0f - 960.0f) * 1024.0f / 1920.0f / 50.0f, 1e-3f);
    // The half-way point in a segment whose ends share a timestamp: an enormous speed.
    const TouchSwipe& same = Draw({{0, 500, 0}, {100, 500, 900}, {1000, 500, 900}});
    EXPECT_GT(same.GetScaledSpeed(), 1e30f);
    EXPECT_EQ(RugbyBase::ControlsSwipeHelper::GetKickForceFromSpeed(same.GetScaledSpeed(), 30.0f, 10.0f), 30.0f);
    // A one-point swipe has no speed, angle or direction.
    const TouchSwipe& tap = Draw({{500, 500, 0}}, false);
    EXPECT_EQ(tap.GetScaledSpeed(), 0.0f);
    EXPECT_EQ(tap.GetAngle(), 0.0f);
    EXPECT_EQ(tap.GetScreenDirectionVector(), Engine::Vector2{});
}

TEST_F(SwipeTest, PointsOffTheScreenAndRepeatsAreNotStoredAndTheBufferStopsAtAHundred) {
    TouchSwipe& s = Draw({{10, 10, 0}, {-5, 10, 10}, {10, 2000, 20}, {10, 10, 30}}, false);
    EXPECT_EQ(s.PointCount(), 1);
    EXPECT_EQ(s.Point(0).Time, 30);  // the same pixel refreshes the time only
    std::vector<std::array<float, 3>> many;
    for (int i = 0; i < 150; ++i) many.push_back({static_cast<float>(i * 10), 10.0f, static_cast<float>(i)});
    TouchSwipe& full = Draw(many);
    EXPECT_EQ(full.PointCount(), TouchSwipe::kMaxNumberPointsInSwipe);
    EXPECT_TRUE(full.Completed());
}

TEST_F(SwipeTest, AFingerHeldStillIsAHeldTouchUntilItHasMovedFiveUnitsInAll) {
    TouchSwipe& s = Draw({{500, 500, 0}}, false);
    Frame(5);  // 0.08 s
    EXPECT_FALSE(s.IsHeldTouch());
    Frame(3);  // 0.15 s
    EXPECT_TRUE(s.IsHeldTouch());
    s.ProcessTouch({200, 7, 3, 505, 500});  // 2.7 units
    EXPECT_TRUE(s.IsHeldTouch());
    s.ProcessTouch({210, 7, 3, 500, 500});  // 5.3 in all: the length only grows
    EXPECT_FALSE(s.IsHeldTouch());
}

TEST_F(SwipeTest, AnUnclaimedCompletedSwipeIsOfferedInTwoPumpsThenFreed) {
    TouchSwipe& s = Draw({{100, 100, 0}, {400, 300, 100}});
    s.UpdateSwipe();
    EXPECT_TRUE(s.InUse());
    s.UpdateSwipe();
    EXPECT_FALSE(s.InUse());
    EXPECT_EQ(s.TouchID(), -1);
}

TEST_F(SwipeTest, GestureAngleWindowsAreOpenNormalisedAndNeverWrap) {
    struct Case {
        float minimum;
        float maximum;
        float toX;
        float toY;
        bool matches;
    };
    const Case cases[] = {
        {-45, 45, 0, 300, true},      // straight up is 0
        {45, 135, 300, 0, true},      // right is 90
        {90, 135, 300, 0, false},     // the window is open at both ends
        {315, 405, 0, 300, true},     // normalised to -45 .. 45
        {135, -135, 0, -300, false},  // a window across 180 does not wrap
        {0, 0, 0, 300, false},        // the default angles never match
    };
    for (const Case& c : cases) {
        VirtualGesture g;
        g.ActionIdentifier = "Swiped";
        g.MinimumLength = 10.0f;
        g.MaximumLength = 0.0f;
        g.MinimumAngle = c.minimum;
        g.MaximumAngle = c.maximum;
        TouchSwipe& s = Draw({{960, 540, 0}, {960 + c.toX, 540 + c.toY, 100}});
        struct Recorder final : IControlAction {
            std::vector<std::string> names;
            void RaiseAction(ActionButtonPanel*, const std::string& n) override { names.push_back(n); }
            void RaiseSwipeEvent(Engine::Vector2, Engine::Vector2, Engine::Vector2, float) override {}
        } recorder;
        EXPECT_EQ(g.ProcessSwipe(s, nullptr, recorder), c.matches) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(recorder.names.size(), c.matches ? 1u : 0u);
        if (c.matches) {
            EXPECT_FALSE(s.InUse());  // a completed swipe that matches is freed at once
        }
    }
}

TEST_F(SwipeTest, GestureLengthAndSpeedWindowsAndWaitingForTheLift) {
    VirtualGesture g;
    g.ActionIdentifier = "Flick";
    g.MinimumLength = 100.0f;
    g.MaximumLength = 200.0f;
    g.MinimumAngle = -90.0f;
    g.MaximumAngle = 90.0f;
    g.MinimumSpeed = 1.0f;
    g.MaximumSpeed = 0.0f;
    g.WaitForTouchEnd = true;
    struct Null final : IControlAction {
        void RaiseAction(ActionButtonPanel*, const std::string&) override {}
        void RaiseSwipeEvent(Engine::Vector2, Engine::Vector2, Engine::Vector2, float) override {}
    } sink;
    // 150 units up in 100 ms: long enough, fast enough; but not before the lift.
    EXPECT_FALSE(g.ProcessSwipe(Draw({{960, 100, 0}, {960, 100 + 150 * 1080 / 1024.0f, 100}}, false), nullptr, sink));
    TouchSwipe& held = Tracker();
    EXPECT_TRUE(held.InUse());
    EXPECT_TRUE(g.ProcessSwipe(Draw({{960, 100, 0}, {960, 100 + 150 * 1080 / 1024.0f, 100}}), nullptr, sink));
    EXPECT_FALSE(g.ProcessSwipe(Draw({{960, 100, 0}, {960, 100 + 250 * 1080 / 1024.0f, 100}}), nullptr, sink));  // too long
    EXPECT_FALSE(g.ProcessSwipe(Draw({{960, 100, 0}, {960, 100 + 150 * 1080 / 1024.0f, 1000}}), nullptr, sink));  // too slow
}

TEST_F(SwipeTest, AWorldspaceSwipeThroughThePumpRecordsTheSwipeEventWhichStaysValid) {
    VirtualGesture kick;
    kick.ActionIdentifier = "Kick";
    kick.Type = VirtualGesture::GestureType::WorldspaceSwipe;
    kick.MinimumLength = 50.0f;
    kick.MaximumLength = 0.0f;
    kick.MinimumAngle = -90.0f;
    kick.MaximumAngle = 90.0f;
    AddPanel("Kicking", {kick});
    Running({"Kicking"});
    EXPECT_FALSE(controls->GetMostRecetSwipeEvent().Valid);
    Down(1, 960, 200, 0);
    Move(1, 960, 500, 50);
    Up(1, 960, 700, 100);
    Frame();
    EXPECT_TRUE(controls->IsActionTriggered("Kick"));
    const SwipeEvent swipe = controls->GetMostRecetSwipeEvent();
    EXPECT_TRUE(swipe.Valid);
    EXPECT_EQ(swipe.ScreenPositionStart, Engine::Vector2(960, 200));
    EXPECT_EQ(swipe.ScreenPositionEnd, Engine::Vector2(960, 700));
    EXPECT_EQ(swipe.ScreenDirection, Engine::Vector2(0, 1));
    Frame(3);
    EXPECT_FALSE(controls->IsActionTriggered("Kick"));
    EXPECT_TRUE(controls->GetMostRecetSwipeEvent().Valid);
}

TEST_F(SwipeTest, StationaryHoldGesturesReportThePressAndTheRelease) {
    VirtualGesture pressed;
    pressed.ActionIdentifier = "Hold";
    pressed.Type = VirtualGesture::GestureType::StationaryHoldPressed;
    VirtualGesture released = pressed;
    released.ActionIdentifier = "Let go";
    released.Type = VirtualGesture::GestureType::StationaryHoldReleased;
    AddPanel("Scrum", {pressed, released});
    Running({"Scrum"});
    Down(1, 960, 500);
    std::vector<std::string> all;
    for (int i = 0; i < 12; ++i) {
        Frame();
        for (const std::string& n : Raised()) all.push_back(n);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"Hold"}));
    controls->DisableAllButtonPanels();  // the reset reports the end of the hold through the catcher
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Let go"}));
}

// ---- [The helper]

TEST(ControlsSwipeHelperTest, PushLineoutAndRunningKickReadings) {
    using RugbyBase::ControlsSwipeHelper;
    SwipeEvent swipe;
    swipe.Valid = true;
    struct Case {
        float speed;
        float push;
        float lineout;
        float kick;
    };
    const Case cases[] = {{0, 0.5f, 0, 10}, {4, 0.75f, 0.5f, 20}, {8, 1, 1, 30}, {20, 1, 1, 30}};
    for (const Case& c : cases) {
        swipe.Speed = c.speed;
        EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetScrumPushForceFromSwipe(swipe), c.push);
        EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetLineoutForceFromSwipe(swipe), c.lineout);
        EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetKickForceFromSpeed(c.speed, 30, 10), c.kick);
    }
    for (const float angle : {-170.0f, -90.0f, -1.0f, 0.0f, 45.0f, 179.0f}) {
        const float radians = angle * Engine::Mathf::Deg2Rad;
        swipe.ScreenDirection = {std::sin(radians), std::cos(radians)};
        EXPECT_EQ(ControlsSwipeHelper::IsSwipeValidRunningKick(swipe), angle > -90.0f && angle < 90.0f) << angle;
    }
}

TEST_F(SwipeTest, ConversionSwipesMustStartOnTheGroundAndReachTowardTheAttackedGoal) {
    using RugbyBase::ControlsSwipeHelper;
    auto* const match = Engine::GameObject::Create("Match")->AddComponent<RugbyBase::Match>();
    match->SetPitchOffsets({35.0f, 50.0f});
    // A camera 5 m up at z 20, looking along +z: the screen's middle row is the horizon.
    Engine::GameObject* const eye = Engine::GameObject::Create("Camera");
    auto* const camera = eye->AddComponent<Engine::Camera>();
    eye->GetTransform()->SetPosition({0.0f, 5.0f, 20.0f});
    SwipeEvent swipe;
    swipe.Valid = true;
    swipe.ScreenPositionStart = {960, 200};
    swipe.ScreenPositionEnd = {1000, 700};
    swipe.ScreenDirection = (swipe.ScreenPositionEnd - swipe.ScreenPositionStart).Normalized();
    EXPECT_TRUE(ControlsSwipeHelper::IsSwipeValidConversionKick(swipe, camera, *match, {0, 1}));
    EXPECT_FALSE(ControlsSwipeHelper::IsSwipeValidConversionKick(swipe, camera, *match, {0, -1}));  // its goal is behind
    EXPECT_FALSE(ControlsSwipeHelper::IsSwipeValidConversionKick(swipe, nullptr, *match, {0, 1}));
    const float angle = ControlsSwipeHelper::GetConversionKickAngleFromSwipe(swipe, camera, *match, {0, 1});
    EXPECT_GT(angle, 80.0f);
    EXPECT_LT(angle, 90.0f);  // a little to the right of straight up the pitch

    SwipeEvent high = swipe;  // begun above the horizon: its ray never meets the ground
    high.ScreenPositionStart = {960, 600};
    high.ScreenDirection = (high.ScreenPositionEnd - high.ScreenPositionStart).Normalized();
    EXPECT_FALSE(ControlsSwipeHelper::IsSwipeValidConversionKick(high, camera, *match, {0, 1}));

    const VarnelGameControls::SwipePlane away = ControlsSwipeHelper::GetPlaneOfGoal(*match, {0, -1});
    EXPECT_EQ(away.normal, Engine::Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(away.distance, 50.0f);  // the plane z = -50
    EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetAngleToGoal(*match, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetAngleToGoal(*match, {0, -1}), -90.0f);
    EXPECT_FLOAT_EQ(ControlsSwipeHelper::GetRunningKickAngleFromSwipe(swipe, camera),
                    std::atan2(500.0f, 40.0f) * Engine::Mathf::Rad2Deg);
}

}  // namespace
}  // namespace VarnelGameControls
