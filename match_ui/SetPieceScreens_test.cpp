// The set-piece screens against the headless widget model, on a match with real lineouts and
// scrums: when each screen appears, what the person's choices send to the match, the lineout
// throw judged against the call, and the scrum markers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/ControlsTemplate.h"
#include "controls/GameControls.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "input/InputConfiguration.h"
#include "localisation/Localisation.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "match_ui/LineoutUI.h"
#include "match_ui/PenaltyUI.h"
#include "match_ui/ScrumUI.h"
#include "match_ui/SetPieceScreens.h"
#include "team_tactics/BreakdownTestSupport.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Scrum.h"
#include "test_support/AllocationCounter.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase::Testing {
namespace {

using L = Lineout::Length;
using State = Match::MatchState;
using UIPhase = LineoutUI::UIPhase;

constexpr Engine::Vector2 kLineoutMark{-35.0f, 10.0f};
constexpr float kBarHeight = 440.0f;  // the aim bar's authored height

class SetPieceScreensTest : public BreakdownFixture {
protected:
    void SetUp() override {
        BreakdownFixture::SetUp();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        SetUserSide(home);
        Engine::GameObject* const controlsObject = Engine::GameObject::Create("Controls");
        controls = VarnelGameControls::BuildGameControls(*controlsObject);
        ASSERT_NE(controls, nullptr);
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        director->GameControls = controls;
        match->Director = director;
        screens = CreateSetPieceScreens(match, nullptr);
        driver.RunFrames(1);
    }
    // `team` at the controls, the other side the computer's; none: a spectator's match.
    void SetUserSide(Team* const team) {
        for (Team* const side : {home, away}) side->GetComponent<TeamAI>()->SetUserControlled(side == team);
    }
    // A lineout thrown in by `thrower`'s side, its thrower slot filled by him (when given).
    Lineout& StartLineout(Team* const throwing, Player* const thrower = nullptr) {
        match->SetupRestartOfPlayState(State::Lineout, kLineoutMark, throwing);
        Lineout& lineout = *std::dynamic_pointer_cast<Lineout>(match->CurrentBreakdown);
        if (thrower != nullptr) {
            EXPECT_TRUE(lineout.AllocatePlayerToBreakdown(RefOf(thrower)));
            lineout.EnsureEngagingPlayer(RefOf(thrower));
        }
        return lineout;
    }
    // Both sides ready to throw, the computer's side having made its call.
    void PrepareThrow(Lineout& lineout, const L aiCall = L::Medium) {
        lineout.CurrentPhase = Lineout::Phase::PrepareThrow;
        lineout.SignalTacticalDecision(away, aiCall);
        driver.RunFrames(1);
    }
    Player* Thrower(const float idealMargin, const float falloffMargin, const float aimSpeed = 1.0f) {
        Player* const player = MakePlayer(home, {0.0f, 0.0f}, Pos::Hooker);
        auto limits = std::make_shared<PlayerLimits>();
        limits->Breakdowns.IdealLineoutThrowAccuracyMargin = idealMargin;
        limits->Breakdowns.LineoutThrowAccuracyFalloffMargin = falloffMargin;
        limits->Breakdowns.LineoutThrowAimLineSpeed = aimSpeed;
        player->PlayerLimits = limits;
        return player;
    }
    // A swipe of `speed` scaled units per millisecond reported by the "Lineout" gesture.
    void Swipe(const float speed) {
        controls->RaiseSwipeEvent({600.0f, 100.0f}, {600.0f, 500.0f}, {0.0f, 1.0f}, speed);
        controls->RaiseAction(nullptr, LineoutUI::kAimAction);
    }
    bool Shown(const Engine::Component* screen) const { return screen->GetGameObject()->ActiveInHierarchy(); }
    bool LengthsShown() const { return screens.Lineout->LengthsPanel->ActiveInHierarchy(); }
    bool AimBarShown() const { return screens.Lineout->AimBar->GetGameObject()->ActiveInHierarchy(); }
    void RunFor(const float seconds) { driver.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    Engine::HeadlessDriver driver{kFrame};
    VarnelGameControls::GameControls* controls = nullptr;
    Director* director = nullptr;
    SetPieceScreens screens;
};

// ---- [Lineout: when the call is asked for]

TEST_F(SetPieceScreensTest, TheLineoutAsksForTheCallAtPrepareThrowWhileTheUserSideIsUndecided) {
    Lineout& lineout = StartLineout(home);
    EXPECT_TRUE(Shown(screens.Lineout));
    driver.RunFrames(2);
    EXPECT_FALSE(screens.Lineout->Phase().has_value()) << "still forming";
    EXPECT_FALSE(LengthsShown());
    PrepareThrow(lineout);
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Length);
    EXPECT_TRUE(LengthsShown());
    EXPECT_FALSE(AimBarShown());

    match->SetupRestartOfPlayState(State::Scrum, {0.0f, 0.0f}, home);
    EXPECT_FALSE(Shown(screens.Lineout));
    EXPECT_FALSE(screens.Lineout->CurrentLineout());
}

TEST_F(SetPieceScreensTest, NoCallIsAskedForADecidedSideASpectatorOrAStateWithoutALineout) {
    {
        Lineout& lineout = StartLineout(home);
        lineout.SignalTacticalDecision(home, L::Long);
        PrepareThrow(lineout);
        EXPECT_FALSE(screens.Lineout->Phase().has_value()) << "the side had called already";
        match->TransitionToState(State::OpenPlay);
    }
    {
        SetUserSide(nullptr);
        Lineout& lineout = StartLineout(home);
        lineout.CurrentPhase = Lineout::Phase::PrepareThrow;
        driver.RunFrames(1);
        EXPECT_FALSE(screens.Lineout->Phase().has_value()) << "nobody at the controls";
        EXPECT_FALSE(LengthsShown());
        match->TransitionToState(State::OpenPlay);
        SetUserSide(home);
    }
    // A lineout state whose breakdown is something else shows the bare screen and asks nothing.
    match->CurrentBreakdown = std::make_shared<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
    match->OnMatchStateChanged.Invoke(State::Lineout);
    driver.RunFrames(1);
    EXPECT_TRUE(Shown(screens.Lineout));
    EXPECT_FALSE(screens.Lineout->Phase().has_value());
    EXPECT_FALSE(LengthsShown());
    EXPECT_FALSE(AimBarShown());
}

// ---- [Lineout: the call, the aim bar and the hide]

// The call's buttons run from the top in the order of their keys, each naming its key, or the
// pad's button once a pad is used, or nothing on a touch screen; the penalty's the same.
TEST_F(SetPieceScreensTest, ChoicesNameTheKeyOrButtonOfTheDeviceInUse) {
    Lineout& lineout = StartLineout(away);
    PrepareThrow(lineout);
    ASSERT_TRUE(LengthsShown());
    const auto keyOf = [](const Engine::Component* button) {
        const Engine::Transform* const key = button->GetTransform()->Find("Key");
        return key ? key->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText() : std::string("none");
    };
    const auto play = [&](const Engine::InputEvent& event) {
        Engine::Input::BeginFrame();
        Engine::Input::Feed(event);
        Engine::Input::EndEvents(0.02f);
        driver.RunFrames(1);
    };
    const std::vector<LineoutUILengthButton*>& buttons = screens.Lineout->LengthButtons;
    ASSERT_EQ(buttons.size(), 3u);
    const L order[] = {L::Short, L::Medium, L::Long};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->Length, order[i]) << "button " << i;
        if (i > 0) {
            EXPECT_GT(buttons[i - 1]->GetTransform()->Position().y, buttons[i]->GetTransform()->Position().y) << i;
        }
    }
    struct Case {
        Engine::InputEvent event;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {{0, Engine::InputEventType::KeyDown, static_cast<int32_t>(Engine::KeyCode::Q), 0, 0}, {"1", "2", "3"}},
        {{0, Engine::InputEventType::ButtonDown, static_cast<int32_t>(Engine::ControllerButton::Start), 0, 0},
         {Engine::Localisation::GetTranslationOrKey("Input/PadWest"), Engine::Localisation::GetTranslationOrKey("Input/PadNorth"),
          Engine::Localisation::GetTranslationOrKey("Input/PadEast")}},
        {{0, Engine::InputEventType::TouchDown, 5, 10, 10}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        play(c.event);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(keyOf(buttons[i]), c.keys[i]) << "button " << i;
    }
    Engine::Input::Clear();
}

TEST_F(SetPieceScreensTest, DefendingTheChoiceIsOnlyAGuessAndTheScreenHidesASecondLater) {
    Lineout& lineout = StartLineout(away);
    PrepareThrow(lineout);
    ASSERT_EQ(screens.Lineout->Phase(), UIPhase::Length);
    screens.Lineout->LengthButtons[0]->Button->OnClick.Invoke();  // the top button: the front, key 1
    EXPECT_EQ(lineout.GetTacticalDecision(home), L::Short);
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Pending);
    EXPECT_FALSE(LengthsShown());
    EXPECT_FALSE(AimBarShown());
    EXPECT_FALSE(lineout.ActualLength().has_value());

    // The hide runs on game time: a pause holds it.
    Engine::Time::FreezeTime();
    RunFor(2.0f);
    EXPECT_TRUE(Shown(screens.Lineout));
    Engine::Time::UnfreezeTime();
    RunFor(0.9f);
    EXPECT_TRUE(Shown(screens.Lineout));
    RunFor(0.2f);
    EXPECT_FALSE(Shown(screens.Lineout));
    EXPECT_FALSE(screens.Lineout->Phase().has_value());
    EXPECT_FALSE(screens.Lineout->CurrentLineout());
}

TEST_F(SetPieceScreensTest, ThrowingTheCallPlacesTheMarkAndAimsWithTheThrowersSpeed) {
    Lineout& lineout = StartLineout(home, Thrower(0.1f, 0.1f, 2.0f));
    PrepareThrow(lineout);
    screens.Lineout->SelectLength(L::Medium);
    EXPECT_EQ(lineout.GetTacticalDecision(home), L::Medium);
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Aim);
    EXPECT_FLOAT_EQ(screens.Lineout->AimSpeed, 2.0f);
    // The mark stands at 0.6 of the bar; the fill starts empty.
    const Engine::UI::RectTransform* const bar = screens.Lineout->AimBar;
    EXPECT_NEAR(screens.Lineout->AimLine->LocalPosition().y, bar->Bottom() + 0.6f * kBarHeight, 1e-3f);
    EXPECT_NEAR(screens.Lineout->AimFill->OffsetMax().y, -kBarHeight, 1e-3f);

    driver.RunFrames(2);
    EXPECT_TRUE(AimBarShown());
    EXPECT_FALSE(LengthsShown());
    EXPECT_TRUE(controls->FindButtonPanel(LineoutUI::kButtonPanel)->IsPanelEnabled());
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Aim) << "the bar waits for the swipe";

    Swipe(4.8f);  // 0.6 of the full speed
    driver.RunFrames(1);
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::AimFilling);
    driver.RunFrames(1);
    // Two bar units a second: the fill rises 0.04 a frame, and its top edge follows.
    EXPECT_NEAR(screens.Lineout->AimValue(), 0.04f, 1e-5f);
    EXPECT_NEAR(screens.Lineout->AimFill->OffsetMax().y, -(1.0f - 0.04f) * kBarHeight, 1e-2f);
    RunFor(0.4f);
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Pending);
    EXPECT_NEAR(screens.Lineout->AimValue(), 0.6f, 1e-5f);
    EXPECT_EQ(lineout.ActualLength(), L::Medium);
    EXPECT_EQ(lineout.WinningTeam, TeamRef(home));
    EXPECT_TRUE(AimBarShown()) << "the filled bar stays up until the hide";
}

// A fill away from the call by the ideal margin (0.05) and the whole fall-off (0.1) or more always
// fails: the throw goes to the length nearest the fill (halves to even) and the side's own
// jumpers are sent to the next length round, so the opponents take it.
TEST_F(SetPieceScreensTest, AFailedThrowGoesToTheNearestLengthAndReSignalsTheCall) {
    struct Case {
        L call;
        float swipeSpeed;
        float fill;
        L actual;
        L resignalled;
    };
    const Case cases[] = {
        {L::Long, 6.0f, 0.75f, L::Long, L::Short},      // 1.5 rounds to 2
        {L::Medium, 3.0f, 0.375f, L::Short, L::Medium},  // 0.25 rounds to 0
        {L::Long, 0.0f, 0.0f, L::Short, L::Medium},     // no swipe speed: the fill stays at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call) * 100 + static_cast<int>(c.fill * 100.0f));
        Lineout& lineout = StartLineout(home, Thrower(0.05f, 0.1f));
        PrepareThrow(lineout);
        screens.Lineout->SelectLength(c.call);
        driver.RunFrames(1);
        Swipe(c.swipeSpeed);
        driver.RunFrames(1);
        if (c.swipeSpeed == 0.0f) {
            driver.RunFrames(1);
            EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Pending) << "judged on the first filling frame";
        }
        RunFor(1.0f);
        EXPECT_NEAR(screens.Lineout->AimValue(), c.fill, 1e-5f);
        EXPECT_EQ(lineout.ActualLength(), c.actual);
        EXPECT_EQ(lineout.GetTacticalDecision(home), c.resignalled);
        EXPECT_EQ(lineout.WinningTeam, TeamRef(away));
        match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(SetPieceScreensTest, TheLengthNearestAFillRoundsHalvesToTheEvenLength) {
    LineoutUI& ui = *screens.Lineout;
    ui.MinimumDistance = 0.25f;  // bounds whose halves are exact in binary
    ui.MaximumDistance = 0.75f;
    const std::pair<float, L> cases[] = {
        {0.375f, L::Short},  // half-way from Short to Medium: 0.5 goes to 0
        {0.625f, L::Long},   // half-way from Medium to Long: 1.5 goes to 2
        {0.5f, L::Medium}, {0.0f, L::Short}, {1.0f, L::Long},
    };
    for (const auto& [fill, length] : cases) EXPECT_EQ(ui.LengthNearest(fill), length) << fill;
}

TEST_F(SetPieceScreensTest, WithoutAThrowerTheDefaultLimitsJudgeTheThrow) {
    Lineout& lineout = StartLineout(home);  // nobody on the thrower's slot
    ASSERT_TRUE(lineout.ThrowerEntryPoint() == nullptr || !lineout.ThrowerEntryPoint()->Player);
    PrepareThrow(lineout);
    screens.Lineout->AimSpeed = 5.0f;
    screens.Lineout->SelectLength(L::Short);
    EXPECT_FLOAT_EQ(screens.Lineout->AimSpeed, BreakdownLimits().LineoutThrowAimLineSpeed);
    driver.RunFrames(1);
    Swipe(2.4f);  // 0.3: the call exactly
    RunFor(1.0f);
    EXPECT_EQ(lineout.ActualLength(), L::Short);
    EXPECT_EQ(lineout.WinningTeam, TeamRef(home));
}

TEST_F(SetPieceScreensTest, TheOddsOfAThrowFallOffAcrossTheFalloffMargin) {
    // Inside the ideal margin a throw is sure and draws nothing; beyond both margins it is lost.
    Engine::Random::InitState(7);
    const Engine::Random::State before = Engine::Random::state();
    EXPECT_TRUE(LineoutUI::JudgeThrow(0.049f, 0.05f, 0.1f));
    EXPECT_TRUE(LineoutUI::JudgeThrow(0.0f, 0.05f, 0.1f));
    EXPECT_FALSE(LineoutUI::JudgeThrow(0.15f, 0.05f, 0.1f));
    EXPECT_FALSE(LineoutUI::JudgeThrow(0.4f, 0.05f, 0.1f));
    EXPECT_EQ(Engine::Random::state(), before);
    // 0.1 from the call is half-way across the fall-off: one throw in two.
    int good = 0;
    constexpr int kThrows = 4000;
    for (int i = 0; i < kThrows; ++i) good += LineoutUI::JudgeThrow(0.1f, 0.05f, 0.1f) ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(good) / kThrows, 0.5f, 0.03f);
}

TEST_F(SetPieceScreensTest, SteadyFramesOfTheAimBarAllocateNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Lineout& lineout = StartLineout(home, Thrower(0.1f, 0.1f, 0.5f));
    PrepareThrow(lineout);
    screens.Lineout->SelectLength(L::Long);
    screens.Lineout->Update();  // the panel is switched on once
    long before = ::Testing::Allocations();
    for (int frame = 0; frame < 10; ++frame) screens.Lineout->Update();
    EXPECT_EQ(::Testing::Allocations() - before, 0) << "waiting for the swipe";
    Swipe(8.0f);
    screens.Lineout->Update();
    ASSERT_EQ(screens.Lineout->Phase(), UIPhase::AimFilling);
    before = ::Testing::Allocations();
    for (int frame = 0; frame < 10; ++frame) screens.Lineout->Update();
    EXPECT_EQ(::Testing::Allocations() - before, 0) << "filling";
}

// ---- [Lineout by pad or keyboard: the real controls and input configuration]

class SetPieceKeysTest : public SetPieceScreensTest {
protected:
    void SetUp() override {
        Engine::Input::SetConfiguration(Engine::InputConfiguration::LoadDefault());
        SetPieceScreensTest::SetUp();
        controls->Resume();
    }
    void TearDown() override {
        Engine::Input::Clear();
        Engine::Input::SetConfiguration(Engine::InputConfiguration{});
        SetPieceScreensTest::TearDown();
    }
    static Engine::InputEvent Key(const Engine::KeyCode key, const bool down = true) {
        return {0, down ? Engine::InputEventType::KeyDown : Engine::InputEventType::KeyUp, static_cast<int32_t>(key)};
    }
    static Engine::InputEvent Pad(const Engine::ControllerButton button, const bool down = true) {
        return {0, down ? Engine::InputEventType::ButtonDown : Engine::InputEventType::ButtonUp,
                static_cast<int32_t>(button)};
    }
    // One frame, with these presses and releases read before it.
    void InputFrame(std::vector<Engine::InputEvent> events = {}) {
        Engine::Input::BeginFrame();
        for (const Engine::InputEvent& e : events) Engine::Input::Feed(e);
        Engine::Input::EndEvents(kFrame);
        driver.RunFrames(1);
    }
    // Pressed and let go a frame later, then the frames the pump and the screen take to see it.
    void Tap(const Engine::InputEvent& press) {
        Engine::InputEvent release = press;
        release.Type = press.Type == Engine::InputEventType::KeyDown ? Engine::InputEventType::KeyUp
                                                                     : Engine::InputEventType::ButtonUp;
        InputFrame({press});
        InputFrame({release});
        InputFrame();
    }
};

TEST_F(SetPieceKeysTest, AHardwareButtonPerLengthMakesTheCall) {
    using Engine::ControllerButton;
    using Engine::KeyCode;
    const std::pair<Engine::InputEvent, L> cases[] = {
        {Key(KeyCode::Alpha1), L::Short},  {Key(KeyCode::Alpha2), L::Medium}, {Key(KeyCode::Alpha3), L::Long},
        {Pad(ControllerButton::West), L::Short}, {Pad(ControllerButton::North), L::Medium},
        {Pad(ControllerButton::East), L::Long},
    };
    for (const auto& [press, length] : cases) {
        SCOPED_TRACE(static_cast<int>(press.Type) * 100 + press.Code);
        Lineout& lineout = StartLineout(away);
        PrepareThrow(lineout);
        ASSERT_EQ(screens.Lineout->Phase(), UIPhase::Length);
        InputFrame();  // the panel comes on with the call asked for
        EXPECT_TRUE(controls->FindButtonPanel(LineoutUI::kButtonPanel)->IsPanelEnabled());
        Tap(press);
        EXPECT_EQ(lineout.GetTacticalDecision(home), length);
        EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Pending) << "defending: only the guess";
        match->TransitionToState(State::OpenPlay);
    }
}

// Holding the throw button fills the bar at the thrower's aim speed; its release takes the fill
// reached as a swipe's value and the throw is judged against the call as a swipe's would be.
TEST_F(SetPieceKeysTest, HoldingTheThrowButtonFillsTheBarAndTheReleaseThrows) {
    struct Case {
        const char* what;
        float filling;  // seconds of filling before the release is seen
        float fill;     // at the release
        L actual;
        bool won;
    };
    const Case cases[] = {
        {"let go at the call", 0.6f, 0.6f, L::Medium, true},
        {"held past the top", 1.8f, 1.0f, L::Long, false},  // stays full; 0.4 from the call is lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lineout& lineout = StartLineout(home, Thrower(0.05f, 0.1f, 1.0f));
        PrepareThrow(lineout);
        InputFrame();
        Tap(Key(Engine::KeyCode::Alpha2));
        ASSERT_EQ(screens.Lineout->Phase(), UIPhase::Aim);
        ASSERT_EQ(screens.Lineout->ChosenLength(), L::Medium);

        InputFrame({Key(Engine::KeyCode::Space)});
        InputFrame();
        EXPECT_TRUE(screens.Lineout->ThrowHeld());
        const float before = screens.Lineout->AimValue();
        InputFrame();
        EXPECT_NEAR(screens.Lineout->AimValue() - before, kFrame, 1e-5f) << "one bar unit a second";
        const int fillingFrames = static_cast<int>(c.filling / kFrame + 0.5f);
        for (int frame = 2; frame < fillingFrames; ++frame) InputFrame();
        InputFrame({Key(Engine::KeyCode::Space, false)});
        InputFrame();
        EXPECT_EQ(screens.Lineout->Phase(), UIPhase::AimFilling);
        EXPECT_FALSE(screens.Lineout->ThrowHeld());
        const float released = screens.Lineout->AimValue();
        EXPECT_NEAR(released, c.fill, 1e-4f);
        InputFrame();
        EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Pending);
        EXPECT_FLOAT_EQ(screens.Lineout->AimValue(), released) << "no further than the release";
        EXPECT_EQ(lineout.ActualLength(), c.actual);
        EXPECT_EQ(lineout.WinningTeam, TeamRef(c.won ? home : away));
        match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(SetPieceKeysTest, TheThrowButtonWaitsForTheCallAndAPressBeforeItFillsNothing) {
    Lineout& lineout = StartLineout(home, Thrower(0.05f, 0.1f, 1.0f));
    PrepareThrow(lineout);
    InputFrame();
    // Held while the call is asked for: no fill once the call is made, until pressed anew.
    InputFrame({Key(Engine::KeyCode::Space)});
    InputFrame();
    Tap(Key(Engine::KeyCode::Alpha1));
    ASSERT_EQ(screens.Lineout->Phase(), UIPhase::Aim);
    for (int frame = 0; frame < 10; ++frame) InputFrame();
    EXPECT_FALSE(screens.Lineout->ThrowHeld());
    EXPECT_FLOAT_EQ(screens.Lineout->AimValue(), 0.0f);
    InputFrame({Key(Engine::KeyCode::Space, false)});
    InputFrame();
    EXPECT_EQ(screens.Lineout->Phase(), UIPhase::Aim) << "a release without its press throws nothing";
}

// ---- [Penalty by pad or keyboard]

TEST_F(SetPieceKeysTest, APenaltyOptionsHardwareButtonAsksForItAsItsClickDoes) {
    using Engine::ControllerButton;
    using Engine::KeyCode;
    using Option = Match::PenaltyOption;
    const std::pair<Engine::InputEvent, Option> cases[] = {
        {Key(KeyCode::Alpha1), Option::KickToGoal}, {Key(KeyCode::Alpha2), Option::KickToTouch},
        {Pad(ControllerButton::South), Option::TapAndGo}, {Pad(ControllerButton::West), Option::Scrum},
    };
    for (const auto& [press, option] : cases) {
        SCOPED_TRACE(static_cast<int>(option));
        match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, home);
        InputFrame();
        EXPECT_TRUE(controls->FindButtonPanel(PenaltyUI::kButtonPanel)->IsPanelEnabled());
        Tap(press);
        EXPECT_EQ(match->SelectedPenaltyOption(), option);
        RunFor(1.0f);
        EXPECT_FALSE(Shown(screens.Penalty));
        EXPECT_FALSE(controls->FindButtonPanel(PenaltyUI::kButtonPanel)->IsPanelEnabled()) << "gone with the screen";
        match->TransitionToState(State::OpenPlay);
    }
}

TEST_F(SetPieceKeysTest, TheKeysChooseOnlyOptionsOnScreenAndOnlyForTheUserSide) {
    // The scrum's button taken off the screen: its key offers nothing.
    std::erase_if(screens.Penalty->PenaltyButtons,
                  [](const PenaltyUIPenaltyButton* b) { return b->Option == Match::PenaltyOption::Scrum; });
    match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, home);
    InputFrame();
    Tap(Key(Engine::KeyCode::Alpha4));
    EXPECT_FALSE(match->SelectedPenaltyOption().has_value());
    EXPECT_TRUE(Shown(screens.Penalty));
    match->TransitionToState(State::OpenPlay);

    // Awarded to the computer's side: no screen, no panel, no choice.
    match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, away);
    InputFrame();
    EXPECT_FALSE(controls->FindButtonPanel(PenaltyUI::kButtonPanel)->IsPanelEnabled());
    const std::optional<Match::PenaltyOption> before = match->SelectedPenaltyOption();
    Tap(Key(Engine::KeyCode::Alpha1));
    EXPECT_EQ(match->SelectedPenaltyOption(), before);
}

// ---- [Penalty]

TEST_F(SetPieceScreensTest, ThePenaltyScreenShowsOnlyForAPenaltyToTheSideAtTheControls) {
    struct Case {
        const char* what;
        Team* user;
        Team* awarded;
        bool shown;
    };
    const Case cases[] = {
        {"awarded to the user side", home, home, true},
        {"awarded to the computer's side", home, away, false},
        {"in a spectator's match", nullptr, home, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUserSide(c.user);
        match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, c.awarded);
        EXPECT_EQ(Shown(screens.Penalty), c.shown);
        match->TransitionToState(State::OpenPlay);
        EXPECT_FALSE(Shown(screens.Penalty));
    }
}

TEST_F(SetPieceScreensTest, APenaltyChoiceReachesTheMatchAndTheLatestClickHolds) {
    match->SetupRestartOfPlayState(State::Penalty, {0.0f, 20.0f}, home);
    ASSERT_TRUE(Shown(screens.Penalty));
    ASSERT_EQ(screens.Penalty->PenaltyButtons.size(), 4u);
    const auto click = [&](const Match::PenaltyOption option) {
        for (PenaltyUIPenaltyButton* const button : screens.Penalty->PenaltyButtons) {
            if (button->Option == option) button->Button->OnClick.Invoke();
        }
    };
    click(Match::PenaltyOption::KickToGoal);
    EXPECT_EQ(match->SelectedPenaltyOption(), Match::PenaltyOption::KickToGoal);
    RunFor(0.5f);
    click(Match::PenaltyOption::KickToTouch);  // still live within the second
    EXPECT_EQ(match->SelectedPenaltyOption(), Match::PenaltyOption::KickToTouch);
    RunFor(0.6f);
    EXPECT_FALSE(Shown(screens.Penalty)) << "a second after the first click";
}

// ---- [Scrum]

class ScrumScreenTest : public SetPieceScreensTest {
protected:
    Scrum& StartScrum(Team* const feeding) {
        match->SetupRestartOfPlayState(State::Scrum, {0.0f, 0.0f}, feeding);
        return *std::dynamic_pointer_cast<Scrum>(match->CurrentBreakdown);
    }
    float UserHeight() const { return screens.Scrum->UserTeam->LocalPosition().y; }
    float AIHeight() const { return screens.Scrum->AITeam->LocalPosition().y; }
    bool BarShown() const { return screens.Scrum->Bar->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(ScrumScreenTest, TheBarShowsThroughTheSetPhaseOnly) {
    Scrum& scrum = StartScrum(home);
    driver.RunFrames(1);
    EXPECT_TRUE(Shown(screens.Scrum));
    EXPECT_FALSE(BarShown());
    scrum.CurrentPhase = Scrum::Phase::Set;
    driver.RunFrames(1);
    EXPECT_TRUE(BarShown());
    scrum.CurrentPhase = Scrum::Phase::Collapse;
    driver.RunFrames(1);
    EXPECT_FALSE(BarShown());
    // A scrum state whose breakdown is no scrum hides the screen on its next frame.
    match->TransitionToState(State::OpenPlay);
    match->CurrentBreakdown.reset();
    match->OnMatchStateChanged.Invoke(State::Scrum);
    EXPECT_TRUE(Shown(screens.Scrum));
    driver.RunFrames(1);
    EXPECT_FALSE(Shown(screens.Scrum));
}

// Each marker heads for lerp(its end, the middle, its side's push); with a frame of 0.1 s of
// unscaled time or more it lands there, also while play is frozen.
TEST_F(ScrumScreenTest, MarkersJumpToTheirSidesPushOnALongUnscaledFrame) {
    struct Case {
        Team* feeding;
        float possessionPush;
        float nonPossessionPush;
        float user;  // expected share of the way from the bottom to the middle
        float ai;    // and from the top to the middle
    };
    const Case cases[] = {
        {home, 0.0f, 0.0f, 0.0f, 0.0f},
        {home, 1.0f, 1.0f, 1.0f, 1.0f},
        {home, 0.5f, 0.25f, 0.5f, 0.25f},
        {away, 0.5f, 0.25f, 0.25f, 0.5f},
    };
    driver.SetFrameTime(0.1f);
    Engine::Time::FreezeTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.possessionPush + 10.0f * c.nonPossessionPush);
        Scrum& scrum = StartScrum(c.feeding);
        scrum.CurrentPhase = Scrum::Phase::Set;
        scrum.PossessionPush = c.possessionPush;
        scrum.NonPossessionPush = c.nonPossessionPush;
        driver.RunFrames(1);
        const Engine::Rect bar = screens.Scrum->Bar->Rect();
        const float middle = bar.Center().y;
        EXPECT_NEAR(UserHeight(), bar.YMin() + c.user * (middle - bar.YMin()), 1e-3f);
        EXPECT_NEAR(AIHeight(), bar.YMax() - c.ai * (bar.YMax() - middle), 1e-3f);
        match->TransitionToState(State::OpenPlay);
    }
    Engine::Time::UnfreezeTime();
}

TEST_F(ScrumScreenTest, SteadyFramesOfTheMarkersAllocateNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Scrum& scrum = StartScrum(home);
    scrum.CurrentPhase = Scrum::Phase::Set;
    scrum.PossessionPush = 0.5f;
    screens.Scrum->Update();
    const long before = ::Testing::Allocations();
    for (int frame = 0; frame < 10; ++frame) screens.Scrum->Update();
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

TEST_F(ScrumScreenTest, MarkersEaseTenTimesTheUnscaledFrameOfTheWay) {
    Scrum& scrum = StartScrum(home);
    scrum.CurrentPhase = Scrum::Phase::Set;
    driver.SetFrameTime(0.1f);
    driver.RunFrames(1);  // both at their ends
    const Engine::Rect bar = screens.Scrum->Bar->Rect();
    const float middle = bar.Center().y;
    scrum.PossessionPush = 1.0f;
    driver.SetFrameTime(0.02f);
    driver.RunFrames(1);
    EXPECT_NEAR(UserHeight(), bar.YMin() + 0.2f * (middle - bar.YMin()), 1e-3f);
    EXPECT_NEAR(AIHeight(), bar.YMax(), 1e-3f);
}

}  // namespace
}  // namespace RugbyBase::Testing
