// The match interface against the headless widget model: overlay routing, pausing and the
// back key, and the HUD's clock, scores and notices.
#include "match_ui/GameMatchUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "localisation/Localisation.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "kits/KitData.h"
#include "match_ui/GameMatchUICaptions.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/MatchUIBadges.h"
#include "team_badges/TeamBadges.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"
#include "match_ui/GameMatchUIOverlays.h"
#include "match/PlayerStats.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/GameMatchUITeamLineup.h"
#include "match_ui/GameMatchUITeamManagement.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/MatchUIScene.h"
#include "match_ui/MatchUITestSupport.h"
#include "match_ui/OverlayTasks.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/PlayerDataExtensions.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "test_support/AllocationCounter.h"
#include "ui/Canvas.h"
#include "ui/CanvasDraw.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"

namespace RugbyBase {
namespace {

using HLS = DirectorState::HighLevelState;
// Every timing in these tests is counted in frames of this length. At 0.02 s a frame, one second
// is 50 frames, so a wait of 4.9 s is 245 frames and one of 5.1 s is 255.
constexpr float kHudFrame = 1.0f / 50.0f;

using Testing::StubControls;

// Builds a match with two bare teams and its interface, and drives them frame by frame without a
// window. Tests that need a director call StartPlay themselves, which lets others check how the
// interface behaves before there is one.
class MatchUITest : public ::testing::Test {
protected:
    // The order matters. The engine is reset before anything is created, and the teams, with their
    // short names, hang on the match before the interface is made, because the HUD takes its
    // abbreviations as it starts. One frame then lets the interface start before its parts are
    // looked up. Because it begins with a reset and assigns each object pointer it uses afresh, a
    // test may call it again to get a new match.
    void SetUp() override {
        Engine::Reset();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        Engine::GameObject* const root = Engine::GameObject::Create("Match");
        match = root->AddComponent<Match>();
        messenger = root->AddComponent<MatchMessenger>();
        // Match and messenger refer to each other, so both links are made by hand here before the
        // interface is created and can look for either.
        match->Messenger = messenger;
        messenger->Match = match;
        home = MakeTeam("Home", "HOM");
        away = MakeTeam("Away", "AWY");
        match->HomeTeam = home;
        match->AwayTeam = away;
        ui = CreateGameMatchUI(match);
        driver.RunFrames(1);
        hud = ui->Hud();
        pause = ui->PauseOverlay();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(pause, nullptr);
    }
    void TearDown() override { Engine::Reset(); }

    // The team gets data holding nothing but a short name. Kits, full names, statistics and badges
    // keep their defaults until a test sets them, and the team is not assigned to the match's home
    // or away side here.
    Team* MakeTeam(const char* name, const char* shortName) {
        Team* const team = Engine::GameObject::Create(name, match->GetGameObject())->AddComponent<Team>();
        team->Match = match;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->ShortTeamName = shortName;
        return team;
    }
    // The player knows his team, but the team's Players list is left alone. Tests that depend on
    // the roster, such as the full-time summary and the line-up, append him themselves, and the
    // order in which they do so is the roster order they check.
    Player* MakePlayer(Team* const team, const char* first, const char* last) {
        Player* const player = Engine::GameObject::Create(first, team->GetGameObject())->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerData->FirstName = first;
        player->PlayerData->LastName = last;
        return player;
    }
    // A director in play, hooked by the interface on the next frame.
    void StartPlay() {
        // Bare director data is enough for the pause menu, which reads and writes its gameplay
        // options. The stub controls record whether the interface has paused them, which the back
        // key test reads.
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        controls = Engine::GameObject::Create("Controls")->AddComponent<StubControls>();
        director->GameControls = controls;
        match->Director = director;
        // The interface picks up the director during this frame. If the state event below were
        // invoked before it, nothing would be listening yet and the HUD would stay hidden.
        driver.RunFrames(1);
        // Two separate things are set here. The event is what makes the HUD appear and the
        // overlays close, while the stored state is what the back key and the pause button consult
        // before they agree to pause. Tests below change one without the other to examine each
        // path.
        director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
        director->SetHighLevelState(HLS::MatchInPlay);
    }
    // Here `name` is the kind of restart, `key` the reason for it, and `awarded` the side that
    // gets it, which may be null to build a message that the HUD drops. The message is delivered
    // synchronously, so a queued notice can be counted as soon as this returns, without running a
    // frame.
    void Restart(const char* name, const char* key, Team* const awarded) {
        auto message = std::make_shared<MatchBehavior::InfringementMessage>();
        message->MessageName = name;
        message->InfringementType = key;
        message->AwardedTeam = awarded;
        messenger->OnMatchMessage.Invoke(message);
    }
    // The event is raised for the arriving player, and the message refers back to the one he
    // replaces. Swapping the two arguments would exchange the names in the notice. The side comes
    // from the arriving player, so he must have his Team set.
    void Substitute(Player* const leaving, Player* const arriving) {
        auto message = std::make_shared<MatchBehavior::BaseMessage>("SubstituteOn");
        message->ReferencePlayer = leaving;
        message->ReferenceTeam = arriving->Team;
        messenger->OnPlayerMessage.Invoke(arriving, message);
    }
    // Adding a half rounds to the nearest whole frame. Without it, a quotient such as 14.9999,
    // from dividing floats that should give 15, would be cut to 14 and the run would be a frame
    // short. The frames run even while the game is paused; it is the game time in them that stands
    // still.
    void RunFor(const float seconds) { driver.RunFrames(static_cast<int>(seconds / kHudFrame + 0.5f)); }
    // Takes the same road as a real request, a director message that the interface picks up, so
    // StartPlay must have run first: until then `director` is null.
    void Show(const char* name) { director->FireDirectorMessage(DirectorBaseMessage("showoverlay", name)); }
    std::string StatusText() const { return hud->StatusText->GetText(); }

    // Belongs to the fixture rather than to the engine's object tree, so it survives an engine
    // reset and serves a test that sets the match up more than once.
    Engine::HeadlessDriver driver{kHudFrame};
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;
    Team* home = nullptr;
    Team* away = nullptr;
    GameMatchUI* ui = nullptr;
    GameMatchUIHud* hud = nullptr;
    GameMatchUIPause* pause = nullptr;
    // Null until StartPlay. The tests that leave it so rely on the interface coping with a match
    // that has no director.
    Director* director = nullptr;
    StubControls* controls = nullptr;
};

// StartPlay is deliberately left out: what is checked is the state after creation and a single
// frame, with no director to show anything.
TEST_F(MatchUITest, StartHidesEverythingAndGivesTheHudTheAbbreviations) {
    EXPECT_FALSE(hud->IsVisible());
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(hud->HomeTeamText->GetText(), TeamDataExtensions::GetShortTeamName(*home->TeamData));
    EXPECT_EQ(hud->AwayTeamText->GetText(), TeamDataExtensions::GetShortTeamName(*away->TeamData));
}

// The numbers are the overlay cases as integers, and -1 means no overlay. The last entries guard
// against a lenient comparison: a capital letter, a trailing space, an empty name and a plausible
// but unknown word must each give -1 rather than the nearest match.
TEST_F(MatchUITest, OverlayNamesCompareExactly) {
    struct Case {
        const char* name;
        int32_t overlayCase;
    };
    for (const Case c : {Case{"introteamversus", 0}, Case{"introanthemaway", 1}, Case{"introhakahome", 2},
                         Case{"teamvteamscore", 3}, Case{"pointsscored", 4}, Case{"teamlineup", 5}, Case{"halftime", 6},
                         Case{"fulltime", 7}, Case{"pause", 8}, Case{"teammanagement", 9}, Case{"Pause", -1},
                         Case{"", -1}, Case{"pause ", -1}, Case{"scoreboard", -1}}) {
        EXPECT_EQ(GameMatchUI::OverlayCaseOf(c.name), c.overlayCase) << c.name;
    }
}

// Two names are matched here, that of the message and that of the overlay, and a mistake in either
// must leave the screen as it was. The near miss \"showoverlays\" carries a valid overlay name, so
// it proves the message name is checked as well.
TEST_F(MatchUITest, DirectorMessagesShowAndHideOverlaysByName) {
    StartPlay();
    for (const char* ignored : {"Pause", "", "nothing"}) {
        Show(ignored);
        EXPECT_FALSE(pause->IsVisible()) << ignored;
    }
    director->FireDirectorMessage(DirectorBaseMessage("showoverlays", "pause"));
    EXPECT_FALSE(pause->IsVisible()) << "an unknown message name is ignored";
    Show("pause");
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_TRUE(hud->IsVisible()) << "overlays are independent of one another";
    director->FireDirectorMessage(DirectorBaseMessage("hideoverlay", "pause"));
    EXPECT_FALSE(pause->IsVisible());
    Show("pause");
    // This message needs no overlay name, and unlike hiding by name it takes the HUD away too.
    director->FireDirectorMessage(DirectorBaseMessage("hidealloverlays", ""));
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_FALSE(hud->IsVisible());
}

// The events are invoked by hand, so this covers the interface's reaction to a state change and
// not the director's own transitions. Leaving play and entering it are not mirror images: the
// first touches the HUD alone, the second shows the HUD and clears whatever overlay was left open.
TEST_F(MatchUITest, TheHudFollowsTheDirectorState) {
    StartPlay();
    EXPECT_TRUE(hud->IsVisible());
    Show("pause");
    director->OnDirectorStateChanged.Invoke(HLS::HalfTime);
    EXPECT_FALSE(hud->IsVisible());
    EXPECT_TRUE(pause->IsVisible()) << "leaving play hides only the HUD";
    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    EXPECT_TRUE(hud->IsVisible());
    EXPECT_FALSE(pause->IsVisible()) << "entering play hides every overlay";
    director->EndDirector(Director::EndCondition::MatchFinish);
    EXPECT_FALSE(hud->IsVisible());
}

TEST_F(MatchUITest, AReplayIsLabelledAndTheBannersGiveWay) {
    StartPlay();
    EXPECT_FALSE(ui->ReplayLabelShown());
    Show("pointsscored");
    ASSERT_TRUE(ui->Overlay(GameMatchUI::OverlayCase::PointsScored)->IsVisible());
    director->OnDirectorStateChanged.Invoke(HLS::Replay);
    EXPECT_TRUE(ui->ReplayLabelShown());
    EXPECT_FALSE(hud->IsVisible());
    // Thirty frames are 0.6 s. The banner leaves with an animation, so its visibility is not
    // checked straight after the replay begins, unlike that of the HUD, which goes at once.
    driver.RunFrames(30);  // the banner's way out
    EXPECT_FALSE(ui->Overlay(GameMatchUI::OverlayCase::PointsScored)->IsVisible());
    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    EXPECT_FALSE(ui->ReplayLabelShown());
    EXPECT_TRUE(hud->IsVisible());
}

// Starting from 0.5 instead of 1 tells two behaviours apart: a resume that restores the earlier
// scale, and one that simply sets full speed. The freeze count must return to 0 as well, or a
// later pause and resume would leave play stopped.
TEST_F(MatchUITest, BackKeyPausesInPlayAndResumesToTheScaleOfThePause) {
    StartPlay();
    Engine::Time::SetTimeScale(0.5f);  // a slowed scale survives the pause
    ui->OnBackKey();
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 1);
    EXPECT_TRUE(controls->paused);
    ui->OnBackKey();
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 0);
    EXPECT_FALSE(controls->paused);
}

// The key goes back one level at a time. From the controls page the first press returns to the
// main page with the game still stopped, and the second closes the menu and restores the scale.
TEST_F(MatchUITest, BackKeyOnTheControlsPageReturnsToTheMainPage) {
    StartPlay();
    ui->OnBackKey();
    pause->OnViewControls();
    EXPECT_TRUE(pause->ControlsCanvas->ActiveSelf());
    EXPECT_FALSE(pause->MainSettingsCanvas->ActiveSelf());
    ui->OnBackKey();
    EXPECT_TRUE(pause->MainSettingsCanvas->ActiveSelf());
    EXPECT_FALSE(pause->ControlsCanvas->ActiveSelf());
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "it does not resume";
    ui->OnBackKey();
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(MatchUITest, BackKeyDoesNothingOutOfPlayOrWhenTimeIsStopped) {
    ui->OnBackKey();  // no director yet
    EXPECT_FALSE(pause->IsVisible());
    StartPlay();
    director->SetHighLevelState(HLS::Replay);
    ui->OnBackKey();
    EXPECT_FALSE(pause->IsVisible());
    director->SetHighLevelState(HLS::MatchInPlay);
    // The scale is set to zero directly, with no freeze taken. That is the case in which the key
    // refuses to pause; a scale held at zero by a freeze, as in the next test, does not stop it.
    Engine::Time::SetTimeScale(0.0f);
    ui->OnBackKey();
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_FALSE(ui->Paused());
}

// Freezes are counted, so two holders can overlap. The tutorial brings the count to one, the pause
// adds its own and the resume removes just that, leaving one. Play therefore stays stopped after
// the menu closes, until the tutorial lets go.
TEST_F(MatchUITest, BackKeyPausesThroughATutorialThatHoldsPlay) {
    StartPlay();
    Engine::Time::FreezeTime();  // the first-carry tutorial holds play
    ui->OnBackKey();
    EXPECT_TRUE(pause->IsVisible());
    ui->OnBackKey();
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 1) << "the tutorial's hold is its own";
    Engine::Time::UnfreezeTime();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The interface has to remember whether it holds a freeze itself. If a resume lowered the count
// regardless, the second call here would take it from 1 to 0 and play would run on underneath the
// tutorial that is still holding it.
TEST_F(MatchUITest, AResumeGivesBackOnlyItsOwnFreeze) {
    StartPlay();
    ui->ResumeGame();  // before any pause
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "a resume with no pause leaves play running";
    Engine::Time::FreezeTime();  // someone else, a tutorial say, holds play too
    ui->PauseGame();
    ui->ResumeGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the other freeze still holds";
    ui->ResumeGame();
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 1) << "a second resume gives back nothing";
    Engine::Time::UnfreezeTime();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The system pause and the HUD's button lead to the same menu as the back key, under the same
// condition that the director's state is play. The steps alternate between states so that a pause
// that ignored the state would show up at half time.
TEST_F(MatchUITest, PauseButtonAndSystemPausePauseOnlyInPlay) {
    StartPlay();
    hud->OnApplicationPause(false);
    EXPECT_FALSE(pause->IsVisible()) << "a resume of the application does nothing";
    director->SetHighLevelState(HLS::HalfTime);
    hud->OnApplicationPause(true);
    EXPECT_FALSE(pause->IsVisible());
    director->SetHighLevelState(HLS::MatchInPlay);
    hud->OnApplicationPause(true);
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    pause->OnResumeButtonClicked();
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    hud->OnPauseButtonClick();
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

TEST_F(MatchUITest, QuitResumesAndEndsTheMatchAsAManualExit) {
    StartPlay();
    // An optional separates \"the event did not fire\" from any end condition it might carry. The
    // assertion on it comes first because reading an empty optional is undefined.
    std::optional<Director::EndCondition> ended;
    director->OnDirectorEnded.AddListener([&](const Director::EndCondition c) { ended = c; });
    ui->OnBackKey();
    pause->OnQuitMatchButtonClicked();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, Director::EndCondition::ManualExit);
    // Quitting has to undo the pause as well as end the match. Time scale and freeze count are
    // global to the engine, so a freeze left behind would hold whatever runs after the match.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 0);
    EXPECT_FALSE(pause->IsVisible());
}

TEST_F(MatchUITest, PauseOptionsAreReadOnOpeningAndWrittenByTheToggles) {
    StartPlay();
    GameplayOptions& options = director->DirectorData->GameplayOptions;
    options.CameraHeight = CameraHeight::Medium;
    // Seven is binary 111, so all three low bits are on. Turning sprint off must give 110, which
    // is 6: bit 0 goes and the other two options stay. Starting from 1 would not show whether the
    // neighbouring bits were kept.
    options.UserAutoplayOptions = static_cast<GameplayOptions::AutoMode>(7);
    // Leaves the menu on its controls page before it is opened, so that the check for the main
    // page below has something to undo.
    pause->OnViewControls();
    ui->PauseGame();
    ui->ShowHideOverlay("pause", true);
    EXPECT_TRUE(pause->MainSettingsCanvas->ActiveSelf()) << "always opens on the main page";
    EXPECT_TRUE(pause->CameraMedium->IsOn());
    EXPECT_FALSE(pause->CameraLow->IsOn());
    EXPECT_TRUE(pause->AutoSprintOn->IsOn());
    EXPECT_FALSE(pause->AutoSprintOff->IsOn());
    // Switching the toggle on runs its listener, which writes straight into the director's
    // options. There is no separate step to apply the choices, so the options can be read on the
    // next line.
    pause->AutoSprintOff->SetIsOn(true);
    EXPECT_EQ(static_cast<int32_t>(options.UserAutoplayOptions), 6) << "only the sprint bit is cleared";
    pause->AutoSprintOn->SetIsOn(true);
    EXPECT_EQ(static_cast<int32_t>(options.UserAutoplayOptions), 7);
    pause->CameraHigh->SetIsOn(true);
    EXPECT_EQ(options.CameraHeight, CameraHeight::High);
    pause->CameraLow->SetIsOn(true);
    EXPECT_EQ(options.CameraHeight, CameraHeight::Low);
    // The value 5 matches none of the three toggles. Low was chosen just above, so it must still
    // be on after the menu is opened again: reading the option selects a toggle when it knows the
    // height and otherwise changes nothing.
    options.CameraHeight = static_cast<CameraHeight>(5);
    ui->ShowHideOverlay("pause", true);
    EXPECT_TRUE(pause->CameraLow->IsOn()) << "an unknown height leaves the toggles as they are";
}

// The flag decides the colour, not the text: the clock does not work out from \"40:00\" that a
// period is ending. The third call checks that the colour returns to normal, since a clock that
// only set the end colour would keep it into the next period.
TEST_F(MatchUITest, TheClockTurnsColourAtTheEndOfAPeriod) {
    hud->SetClockTime("39:59", false);
    EXPECT_EQ(hud->ClockText->GetText(), "39:59");
    EXPECT_EQ(hud->ClockText->Color(), hud->ClockTextColourNormal);
    hud->SetClockTime("40:00", true);
    EXPECT_EQ(hud->ClockText->GetText(), "40:00");
    EXPECT_EQ(hud->ClockText->Color(), hud->ClockTextColourEndPeriod);
    hud->SetClockTime("00:00", false);
    EXPECT_EQ(hud->ClockText->Color(), hud->ClockTextColourNormal);
}

// The keys are matched exactly and several share a term. Whatever is not in the mapping falls back
// to reason 01, so \"knockon\" in lower case, an empty key and \"Offside\" all end there. A new
// infringement key left out of the mapping will not fail; it will show that general reason.
TEST_F(MatchUITest, RestartsMapTheirInfringementKeysToReasons) {
    struct Case {
        const char* key;
        const char* term;
    };
    for (const Case c : {Case{"KnockOn", "HUD/GameState_PenaltyReason_07"},
                         Case{"IntoDeadOffensive", "HUD/GameState_PenaltyReason_19"},
                         Case{"IntoDeadDefensive", "HUD/GameState_PenaltyReason_19"},
                         Case{"KickoffIntoTouchDirect", "HUD/GameState_PenaltyReason_14"},
                         Case{"DropoutIntoTouchDirect", "HUD/GameState_PenaltyReason_14"},
                         Case{"PenaltyKickIntoTouch", "HUD/GameState_PenaltyReason_14"},
                         Case{"KickIntoTouchDirectInside22", "HUD/GameState_PenaltyReason_14"},
                         Case{"KickIntoTouchDirectInside22Brought", "HUD/GameState_PenaltyReason_13"},
                         Case{"ThrowIntoTouchDirectAccidental", "HUD/GameState_PenaltyReason_10"},
                         Case{"Unplayable", "HUD/GameState_PenaltyReason_22"},
                         Case{"knockon", "HUD/GameState_PenaltyReason_01"},
                         Case{"", "HUD/GameState_PenaltyReason_01"},
                         Case{"Offside", "HUD/GameState_PenaltyReason_01"}}) {
        EXPECT_EQ(GameMatchUIHud::PenaltyReasonTerm(c.key), c.term) << c.key;
    }
}

// Of the four messages only the first gives a notice. The others each break one condition: the
// wrong message type although the name is a restart, a missing side, and a name that is not a
// restart although the rest is complete.
TEST_F(MatchUITest, RestartNoticesNameTheKindTheSideAndTheReason) {
    StartPlay();
    Restart("Scrum", "KnockOn", away);
    auto plain = std::make_shared<MatchBehavior::BaseMessage>("Penalty");
    messenger->OnMatchMessage.Invoke(plain);  // no infringement record
    Restart("Lineout", "KnockOn", nullptr);  // no awarded side
    Restart("Maul", "KnockOn", home);        // not a restart
    ASSERT_EQ(hud->StatusMessages().size(), 1u);
    // A notice is queued as its message arrives, but its text and panel are filled in by the HUD's
    // update, so one frame must pass before they can be read.
    driver.RunFrames(1);
    EXPECT_EQ(StatusText(), Engine::Localisation::GetTranslation("HUD/GameState_Scrum") + " " +
                                TeamDataExtensions::GetShortTeamName(*away->TeamData));
    EXPECT_EQ(hud->PenaltyText->GetText(), Engine::Localisation::GetTranslation("HUD/GameState_PenaltyReason_07"));
    EXPECT_TRUE(hud->StatusPanel->ActiveSelf());
}

TEST_F(MatchUITest, StatusNoticesShowFiveSecondsEachAndWaitWhilePaused) {
    StartPlay();
    Restart("Scrum", "KnockOn", away);
    Restart("Penalty", "NotReleasing", home);
    Restart("Dropout", "IntoDeadDefensive", home);
    // The notices are timed one after another and not together. After 4.9 s the first has about
    // 0.1 s left and the other two have not begun, which is why all three are still queued.
    RunFor(4.9f);
    EXPECT_EQ(hud->StatusMessages().size(), 3u);
    ui->PauseGame();
    RunFor(3.0f);
    EXPECT_EQ(hud->StatusMessages().size(), 3u) << "paused, the timers stand still";
    ui->ResumeGame();
    // Running time reaches 4.9 + 0.2 = 5.1 s, not counting the pause, and the first notice
    // expires. Had the 3 s spent paused been counted, it would have gone before the resume.
    RunFor(0.2f);
    EXPECT_EQ(hud->StatusMessages().size(), 2u);
    EXPECT_TRUE(hud->StatusAnimator->IsInState("GameStatus_OUT"));
    // The outgoing animation is checked before this frame, because the next notice takes over the
    // texts on the update after the old one has left.
    driver.RunFrames(1);
    EXPECT_NE(StatusText().find(Engine::Localisation::GetTranslation("HUD/GameState_Penalty")), std::string::npos);
    RunFor(10.0f);
    EXPECT_TRUE(hud->StatusMessages().empty());
    RunFor(1.0f);
    EXPECT_FALSE(hud->StatusPanel->ActiveSelf()) << "the out-animation hides the panel";
}

// On the time line the restart notice fills 0 to 5 s, the first substitution about 5 to 10 s and
// the second about 10 to 15 s. The checks fall at 4, 5.5, 10.5 and 15.5 s, well clear of the
// changes, so a frame more or less at each change does not matter.
TEST_F(MatchUITest, SubstitutionsWaitForStatusNoticesAndFollowOneAnother) {
    StartPlay();
    Player* const off1 = MakePlayer(home, "Ann", "Able");
    Player* const on1 = MakePlayer(home, "Ben", "Baker");
    Player* const off2 = MakePlayer(home, "Cid", "Cole");
    Player* const on2 = MakePlayer(home, "Dan", "Dunn");
    Restart("Scrum", "KnockOn", away);
    Substitute(off1, on1);
    Substitute(off2, on2);
    auto bare = std::make_shared<MatchBehavior::BaseMessage>("SubstituteOn");
    messenger->OnPlayerMessage.Invoke(on1, bare);  // no leaving player or side: ignored
    ASSERT_EQ(hud->SubstitutionMessages().size(), 2u);
    RunFor(4.0f);
    EXPECT_FALSE(hud->SubsPanel->ActiveSelf()) << "a substitution waits while a restart notice shows";
    // The waiting substitution still has its full display time. Its countdown starts when it
    // reaches the screen, so a long queue ahead of it does not shorten it.
    EXPECT_EQ(hud->SubstitutionMessages().front().DisplayTime, GameMatchUIHud::kNoticeSeconds);
    RunFor(1.5f);
    EXPECT_TRUE(hud->SubsPanel->ActiveSelf());
    EXPECT_EQ(hud->PlayerOffText->GetText(), off1->PlayerData->FullName());
    EXPECT_EQ(hud->PlayerOnText->GetText(), on1->PlayerData->FullName());
    EXPECT_EQ(hud->TeamNameText->GetText(), TeamDataExtensions::GetShortTeamName(*home->TeamData));
    ASSERT_NE(hud->TeamBadge, nullptr);
    EXPECT_EQ(hud->TeamBadge->Sprite(), InGameBadgeSprite(home)) << "the substituting side's badge";
    RunFor(5.0f);
    EXPECT_EQ(hud->PlayerOnText->GetText(), on2->PlayerData->FullName());
    EXPECT_TRUE(hud->SubsAnimator->IsInState("Subs_IN")) << "no out-animation between consecutive substitutions";
    RunFor(5.0f);
    EXPECT_TRUE(hud->SubstitutionMessages().empty());
    EXPECT_TRUE(hud->SubsAnimator->IsInState("Subs_OUT"));
}

TEST_F(MatchUITest, NoticesWaitWhileTheHudIsHidden) {
    StartPlay();
    director->OnDirectorStateChanged.Invoke(HLS::HalfTime);
    Restart("Scrum", "KnockOn", away);
    // Six seconds is longer than a notice lasts, so one whose timer ran behind the hidden HUD
    // would be gone by now. It must instead have its whole five seconds left, which the 5.1 s
    // after play resumes then use up.
    RunFor(6.0f);
    EXPECT_EQ(hud->StatusMessages().size(), 1u);
    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    RunFor(5.1f);
    EXPECT_TRUE(hud->StatusMessages().empty());
}

TEST_F(MatchUITest, WindIsShownInWholeMilesPerHour) {
    struct Case {
        float metresPerSecond;
        int32_t mph;
    };
    for (const Case c : {Case{5.5f, 12}, Case{0.0f, 0}, Case{0.44f, 0}, Case{0.45f, 1}, Case{10.0f, 22}}) {
        EXPECT_EQ(GameMatchUIHud::WindSpeedMph(c.metresPerSecond), c.mph) << c.metresPerSecond;
    }
    hud->SetWindSpeed(5.5f);
    EXPECT_EQ(hud->WindSpeedText->GetText(), "12");
}

TEST_F(MatchUITest, ScoresAndAdvantage) {
    hud->SetTeamScores(17, 3);
    EXPECT_EQ(hud->HomeScoreText->GetText(), "17");
    EXPECT_EQ(hud->AwayScoreText->GetText(), "3");
    // The advantage sign starts out hidden. Hiding it again must not play the way out, or the sign
    // would flash up just to leave; the outgoing animation runs only when the sign had been
    // brought in.
    hud->SetAdvantageVisible(false);
    EXPECT_FALSE(hud->AdvantageAnimator->IsInState("Advantage_OUT")) << "out only after in";
    hud->SetAdvantageVisible(true);
    EXPECT_TRUE(hud->AdvantageAnimator->IsInState("Advantage_IN"));
    hud->SetAdvantageVisible(false);
    EXPECT_TRUE(hud->AdvantageAnimator->IsInState("Advantage_OUT"));
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// The wind's two components are the world's x and z, and the camera's vertical tilt is ignored, as
// the second case shows with its -0.5. Positive angles turn to the left: wind along +x with the
// camera facing +z is to its right and gives -90. The strength of the wind has no effect, so (0,
// -3) is simply a half turn, reported as +180 and not -180.
TEST_F(MatchUITest, WindArrowTurnsByTheAngleFromTheCameraToTheWind) {
    struct Case {
        Engine::Vector2 wind;
        Engine::Vector3 camera;
        float degrees;
    };
    for (const Case c : {Case{{0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f}, Case{{1.0f, 0.0f}, {0.0f, -0.5f, 1.0f}, -90.0f},
                         Case{{-1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 90.0f}, Case{{0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, 180.0f},
                         Case{{1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 45.0f}}) {
        EXPECT_NEAR(GameMatchUIHud::WindArrowDegrees(c.wind, c.camera), c.degrees, 1e-3f)
            << c.wind.x << "," << c.wind.y;
    }
    StartPlay();
    // The speed shown is the length of the vector, here 5.5 m/s and so 12 mph. It is written even
    // though the arrow cannot be turned without a camera.
    hud->SetWindSpeedAndDirection({0.0f, 5.5f});
    EXPECT_EQ(hud->WindSpeedText->GetText(), "12");
    EXPECT_EQ(hud->WindDirectionObject->GetTransform()->LocalRotation(), Engine::Quaternion::identity)
        << "without an active camera the arrow keeps its heading";
}

TEST_F(MatchUITest, ExtraTimePanelCountsAndSlidesOutForNotices) {
    StartPlay();
    MatchClock* const clock = match->GetGameObject()->AddComponent<MatchClock>();
    clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());  // 10-minute extra-time halves
    match->Clock = clock;
    clock->BeginPeriod(Match::MatchPeriod::SecondHalf, 0);
    driver.RunFrames(1);
    EXPECT_FALSE(hud->ExtraTimeYellowCardPanel->ActiveSelf()) << "only in extra time";
    clock->BeginPeriod(Match::MatchPeriod::ExtraTimeFirstHalf, 0);
    // A half of 600 s less the 150 s played leaves 450 s, which is 7:30. Sudden death has no
    // length to count down from, so further below 65 s played reads as 01:05.
    clock->AdvanceTime(150.0f, true);
    RunFor(0.5f);
    ASSERT_TRUE(hud->ExtraTimeYellowCardPanel->ActiveSelf());
    EXPECT_FALSE(hud->YellowCardHomePanel->ActiveSelf());
    EXPECT_EQ(hud->ExtraTimeClockText->GetText(), "07:30") << "extra-time halves count down";
    Restart("Scrum", "KnockOn", away);
    RunFor(1.0f);
    EXPECT_FALSE(hud->ExtraTimeYellowCardPanel->ActiveSelf()) << "slid out for the notice";
    // Together with the second before it this makes 5.5 s, past the five seconds of the restart
    // notice, so the queue is empty and the panel has had time to return.
    RunFor(4.5f);
    EXPECT_TRUE(hud->ExtraTimeYellowCardPanel->ActiveSelf()) << "back once the queues are empty";
    clock->BeginPeriod(Match::MatchPeriod::SuddenDeath, 0);
    clock->AdvanceTime(65.0f, true);
    driver.RunFrames(1);
    EXPECT_EQ(hud->ExtraTimeClockText->GetText(), "01:05") << "sudden death counts up";
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// A side of three forwards and two backs on the pitch, with a bench listed out of roster order:
// the rows must follow the line-up fielded and the roster.
class TeamManagementTest : public MatchUITest {
protected:
    // Leaves the game paused and the substitutions screen open over the pause menu, so each test
    // starts where a person choosing a change would be. The line-up has to be complete before the
    // last call, because the screen reads it into its rows as it opens.
    void SetUp() override {
        MatchUITest::SetUp();
        StartPlay();
        auto construction = std::make_shared<TeamConstruction>();
        using P = PlayerPosition;
        // The scrum-half stands between the forwards on purpose. Rows gather the forwards first,
        // so the slots 0, 1, 2, 3, 4 must become the rows 0, 1, 3, 2, 4; a screen that copied the
        // slots in order would fail.
        construction->Positions = {{P::Position::Prop, P::Side::Left},       {P::Position::Hooker, P::Side::Middle},
                                   {P::Position::ScrumHalf, P::Side::Middle}, {P::Position::Lock, P::Side::Left},
                                   {P::Position::FlyHalf, P::Side::Middle}};
        home->TeamConstruction = construction;
        const char* const names[] = {"Prop", "Hooker", "Half", "Lock", "Fly", "BenchWing", "BenchProp", "BenchLock"};
        // The preferred position decides where a bench player is listed, as he has no slot on the
        // pitch. The wing therefore belongs to the backs' bench, and the prop and the lock to the
        // forwards'.
        const P::Position preferred[] = {P::Position::Prop,  P::Position::Hooker, P::Position::ScrumHalf,
                                         P::Position::Lock,  P::Position::FlyHalf, P::Position::Wing,
                                         P::Position::Prop,  P::Position::Lock};
        for (int i = 0; i < 8; ++i) {
            roster[i] = MakePlayer(home, names[i], "Test");
            roster[i]->PlayerData->PreferredPosition = preferred[i];
            roster[i]->PlayerData->ShirtNumber = i + 1;
            home->Players.emplace_back(roster[i]);
        }
        // The first five of the roster take the slots with the same index, so roster[i] plays in
        // Positions[i]. The remaining three, 5 to 7, form the bench.
        for (int i = 0; i < 5; ++i) {
            const PlayerPosition& slot = construction->Positions[static_cast<size_t>(i)];
            home->SetActivePlayerPosition(*roster[i], slot.PositionValue, slot.SideValue, true);
        }
        // Lists the bench as 7, 5, 6. Its rows come out as 6, 7 and then 5: split by group first,
        // and in roster order inside each group, whatever the order of this list.
        home->SubPlayers = {roster[7], roster[5], roster[6]};
        subs = ui->TeamManagement();
        ASSERT_NE(subs, nullptr);
        subs->Team = home;
        ui->PauseGame();
        ui->ShowHideOverlay("pause", true);
        pause->OnTeamManagementClicked();
    }
    // Indices here are roster indices, which differ from row indices after the first two. Row 2 is
    // roster[3], row 3 is roster[2], row 5 is roster[6], row 6 is roster[7] and row 7 is
    // roster[5]. Calls such as SelectPlayer take rows.
    std::array<Player*, 8> roster{};
    GameMatchUITeamManagement* subs = nullptr;
};

TEST_F(TeamManagementTest, RowsFollowTheLineUpAndTheBenchInRosterOrder) {
    EXPECT_TRUE(subs->IsVisible());
    EXPECT_FALSE(pause->IsVisible());
    using G = GameMatchUITeamManagement::RowGroup;
    struct Row {
        Player* player;
        G group;
    };
    // The groups take up consecutive rows: 0 to 2 forwards, 3 and 4 backs, 5 and 6 the forward
    // bench, 7 the back bench. The group of a row therefore follows from three boundaries, here 3,
    // 5 and 7, and row 8 is past the end.
    const Row expected[] = {{roster[0], G::Forwards},     {roster[1], G::Forwards},     {roster[3], G::Forwards},
                            {roster[2], G::Backs},        {roster[4], G::Backs},        {roster[6], G::ForwardBench},
                            {roster[7], G::ForwardBench}, {roster[5], G::BackBench}};
    ASSERT_EQ(subs->RowCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(subs->RowPlayer(i), expected[i].player) << "row " << i;
        EXPECT_EQ(subs->GroupOf(i), expected[i].group) << "row " << i;
        EXPECT_EQ(subs->PlayerObjects[static_cast<size_t>(i)]->PlayerName->GetText(),
                  expected[i].player->PlayerData->FullName());
    }
    EXPECT_EQ(subs->GroupOf(8), G::None);
}

// A swap needs one row from the pitch and one from the bench, both of the group whose tab is open.
// Changing the tab clears the selections, so a pair cannot be left half chosen on a tab that is
// out of sight.
TEST_F(TeamManagementTest, SelectionsShowTheSwapButtonOnlyForAPairOfTheOpenTab) {
    subs->SelectPlayer(1);
    EXPECT_FALSE(subs->SwapButton->ActiveSelf());
    subs->SelectPlayer(7);  // a back on the bench: not the forwards tab's
    EXPECT_FALSE(subs->SwapButton->ActiveSelf());
    subs->SelectPlayer(5);
    EXPECT_TRUE(subs->SwapButton->ActiveSelf());
    subs->SelectPlayer(5);
    EXPECT_EQ(subs->SelectedSub(), -1) << "selecting a row twice deselects it";
    EXPECT_FALSE(subs->SwapButton->ActiveSelf());
    subs->SelectPlayer(5);
    subs->ForwardsBackTabPressed(true);
    EXPECT_EQ(subs->SelectedPlayer(), -1);
    EXPECT_EQ(subs->SelectedSub(), -1);
    EXPECT_FALSE(subs->SwapButton->ActiveSelf());
}

TEST_F(TeamManagementTest, ConfirmedSwapsReachTheTeamAndArePlayed) {
    subs->SelectPlayer(1);
    subs->SelectPlayer(5);
    subs->SwapPlayers();
    // The swap exchanges the two players within the rows at once, so the screen shows the line-up
    // as it would become. The team itself is untouched until the pair is confirmed.
    EXPECT_EQ(subs->RowPlayer(1), roster[6]);
    EXPECT_EQ(subs->RowPlayer(5), roster[1]);
    EXPECT_TRUE(subs->RowSubbed(1) && subs->RowSubbed(5));
    EXPECT_FALSE(subs->PlayerObjects[1]->EnsureToggle()->Interactable()) << "both rows are greyed out";
    EXPECT_TRUE(home->PreparedSubstitutions.empty()) << "nothing reaches the team before confirming";
    subs->ConfirmSubs();
    EXPECT_FALSE(subs->IsVisible());
    EXPECT_TRUE(pause->IsVisible());
    ASSERT_EQ(home->PreparedSubstitutions.size(), 1u);
    // In each pair the player leaving comes first and the one arriving second. The hooker,
    // roster[1], goes off for roster[6].
    EXPECT_EQ(home->PreparedSubstitutions[0].first.Get(), roster[1]);
    EXPECT_EQ(home->PreparedSubstitutions[0].second.Get(), roster[6]);

    pause->OnTeamManagementClicked();  // reopened before the team applies it
    // Opening the screen reads the rows again from the team, which has not played the change yet,
    // so the hooker is back in row 1. The greyed marks come from the team's pending pairs instead;
    // without them the same player could be chosen for a second change.
    EXPECT_EQ(subs->RowPlayer(1), roster[1]);
    EXPECT_TRUE(subs->RowSubbed(1)) << "a confirmed pair stays greyed out until it is played";
    EXPECT_TRUE(subs->RowSubbed(5));

    home->DoPreparedSubstitutions(true);
    EXPECT_EQ(home->GetActivePlayer(PlayerPosition::Position::Hooker, PlayerPosition::Side::Middle), roster[6]);
}

TEST_F(TeamManagementTest, ComparisonPanelsColourEachAttributeOfTheSelectedPair) {
    PlayerData& onPitch = *roster[1]->PlayerData;  // row 1, the hooker
    PlayerData& bench = *roster[6]->PlayerData;    // row 5, the first forward on the bench
    // The attributes are set before any row is selected, as the panels are filled on selection.
    // The three compared cover each outcome: tackling 80 to 60 is higher, power 70 to 70 is equal,
    // speed 55 to 90 is lower.
    onPitch.TackleSkill = 80;
    bench.TackleSkill = 60;
    onPitch.Power = bench.Power = 70;
    onPitch.Speed = 55;
    bench.Speed = 90;
    onPitch.Weight = 104.6f;
    EXPECT_TRUE(subs->UnselectedStats->ActiveSelf());
    EXPECT_FALSE(subs->SelectedStats->ActiveSelf());
    subs->SelectPlayer(1);
    EXPECT_TRUE(subs->SelectedStats->ActiveSelf());
    EXPECT_FALSE(subs->UnselectedStats->ActiveSelf());
    EXPECT_TRUE(subs->UnselectedBench->ActiveSelf()) << "no bench player yet";
    EXPECT_EQ(subs->SelectedPlayerName->GetText(), onPitch.FullName());
    EXPECT_FALSE(subs->SelectedStarRating->ActiveSelf());
    // Attributes run to 100 and sliders to 1, so 80 becomes 0.8. The slider order is fixed: index
    // 0 is tackling, 1 power and 2 speed, and the colours below use the same indices.
    EXPECT_FLOAT_EQ(subs->Stats[0]->Value(), 0.8f);
    EXPECT_FLOAT_EQ(subs->Stats[2]->Value(), 0.55f);
    // The weight is cut to whole kilograms, so 104.6 reads 104 and not 105.
    EXPECT_EQ(subs->SelectedWeight->GetText(), "104 kg");
    EXPECT_EQ(subs->StatsImage[0]->Color(), subs->NormalColour) << "nothing to compare with";

    subs->SelectPlayer(5);
    EXPECT_TRUE(subs->SelectedBench->ActiveSelf());
    EXPECT_EQ(subs->SelectedSubName->GetText(), bench.FullName());
    struct Case {
        size_t stat;
        Engine::Color player, sub;
    };
    for (const Case& c : {Case{0, subs->HigherColour, subs->LowerColour}, Case{1, subs->NormalColour, subs->NormalColour},
                          Case{2, subs->LowerColour, subs->HigherColour}}) {
        EXPECT_EQ(subs->StatsImage[c.stat]->Color(), c.player) << "attribute " << c.stat;
        EXPECT_EQ(subs->StatsBenchImage[c.stat]->Color(), c.sub) << "attribute " << c.stat;
    }
    // Each side is rated for its own row's slot, the bench player not for the slot he would fill.
    const float benchRating = PlayerDataExtensions::RosterIndexRating(bench, 5);
    EXPECT_EQ(subs->SelectedSubOverall->GetText(), std::to_string(static_cast<int32_t>(benchRating)));
    EXPECT_FLOAT_EQ(subs->SelectedSubOverallRadial->FillAmount(), benchRating / 100.0f);

    subs->SwapPlayers();
    // Row 1 now holds the former bench player, so his name moves to the pitch side of the panels.
    // The selection is already cleared by then, which means the panels are filled before it is
    // dropped.
    EXPECT_EQ(subs->SelectedPlayerName->GetText(), bench.FullName()) << "the panels still show the pair just swapped";
    EXPECT_EQ(subs->SelectedPlayer(), -1);
}

TEST_F(TeamManagementTest, RowsShowTheKitColourConditionAndMarks) {
    auto kit = std::make_shared<KitData>();
    kit->BaseColour = Engine::Color(0.8f, 0.1f, 0.1f, 1.0f);
    home->TeamData->ActiveKit = kit;
    PlayerStats* const stats = roster[0]->GetGameObject()->AddComponent<PlayerStats>();
    roster[0]->PlayerStats = stats;
    driver.RunFrames(1);
    stats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("SentOffYellowCard"));
    stats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("Injured"));
    pause->OnTeamManagementClicked();  // rows are filled as the screen opens
    const InGameTeamManagementPlayer& row = *subs->PlayerObjects[0];
    EXPECT_EQ(row.PlayerShirtImage->Color(), kit->BaseColour);
    EXPECT_FLOAT_EQ(row.ConditionSlider->Value(), static_cast<float>(stats->Condition()) / 100.0f);
    EXPECT_TRUE(row.Injured->ActiveSelf());
    EXPECT_TRUE(row.YellowCard->ActiveSelf());
    EXPECT_FALSE(row.RedCard->ActiveSelf());
    EXPECT_FALSE(row.Subbed->ActiveSelf());
    const InGameTeamManagementPlayer& clean = *subs->PlayerObjects[1];
    EXPECT_FALSE(clean.Injured->ActiveSelf() || clean.YellowCard->ActiveSelf());
    // This player was given no PlayerStats, so there is no condition to read. The row falls back
    // to a full slider and no marks, where an empty slider would make him look exhausted.
    EXPECT_FLOAT_EQ(clean.ConditionSlider->Value(), 1.0f) << "a player with no statistics is fresh";
}

TEST_F(TeamManagementTest, TabsShowTheRowsOfTheirGroups) {
    // Which tab a row appears under is decided by its parent object: the row is moved into the
    // container of its group, and the tabs show or hide the containers. Hiding a container
    // therefore hides its rows without touching each one.
    const auto shownIn = [&](const int32_t row) { return subs->PlayerObjects[static_cast<size_t>(row)]->GetTransform()->Parent(); };
    EXPECT_EQ(shownIn(2), subs->Forwards->GetTransform());
    EXPECT_EQ(shownIn(3), subs->Backs->GetTransform());
    EXPECT_EQ(shownIn(6), subs->ForwardSubs->GetTransform());
    EXPECT_EQ(shownIn(7), subs->BackSubs->GetTransform());
    EXPECT_FALSE(subs->PlayerObjects[8]->GetGameObject()->ActiveSelf()) << "a row beyond the line-up is hidden";
    EXPECT_TRUE(subs->Forwards->ActiveSelf() && subs->ForwardSubs->ActiveSelf());
    EXPECT_FALSE(subs->Backs->ActiveSelf() || subs->BackSubs->ActiveSelf());
    // Goes through the toggle and not ForwardsBackTabPressed, so it also covers the link between
    // the widget and the method.
    subs->BacksToggle->SetIsOn(true);
    EXPECT_TRUE(subs->Backs->ActiveSelf() && subs->BackSubs->ActiveSelf());
    EXPECT_FALSE(subs->Forwards->ActiveSelf() || subs->ForwardSubs->ActiveSelf());
    // The screen is opened again while it is still showing the backs. That must reset both the
    // toggle and the containers, or the highlighted tab and the visible rows would disagree.
    pause->OnTeamManagementClicked();
    EXPECT_TRUE(subs->ForwardsToggle->IsOn()) << "the screen always opens on the forwards";
    EXPECT_TRUE(subs->Forwards->ActiveSelf());
}

// With nothing swapped there is nothing to hand to the team, so the screen stays open and gives
// the reason, where closing would look like a change had been made.
TEST_F(TeamManagementTest, ConfirmWithoutASwapSaysSoAndStays) {
    ASSERT_NE(subs->NoticeText, nullptr);
    EXPECT_EQ(subs->NoticeText->GetText(), "");
    subs->ConfirmSubs();
    EXPECT_TRUE(subs->IsVisible());
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(subs->NoticeText->GetText(), Engine::Localisation::GetTranslationOrKey("Pause/NoSubstitution"));
    subs->OnBackButtonClicked();
    pause->OnTeamManagementClicked();
    EXPECT_EQ(subs->NoticeText->GetText(), "") << "the notice goes when the screen opens again";
}

// The pause menu and the substitutions screen by keyboard alone and by a pad alone: pause, open
// the substitutions, swap the hooker for the first forward on the bench, confirm, and quit.
TEST_F(TeamManagementTest, KeyboardAndPadSubstituteAndQuit) {
    for (const Testing::MenuDevice& d : {Testing::MenuDevice::Keyboard(), Testing::MenuDevice::Controller()}) {
        SCOPED_TRACE(d.Name);
        // Gives each device a fresh match, since the first run ends its match by quitting. The
        // framework has already called this once before the loop; the reset at the start of the
        // base fixture's set-up makes the repeat harmless.
        SetUp();
        // Created after the set-up because its engine reset would take an earlier event system
        // with it. The simulated person below keeps a reference to it, so both live for one pass
        // of the loop.
        Engine::UI::EventSystem* const events =
            Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Testing::MenuPlayer person(driver, *events);
        std::optional<Director::EndCondition> ended;
        director->OnDirectorEnded.AddListener([&](const Director::EndCondition c) { ended = c; });
        driver.RunFrames(1);
        // The fixture opened the screen: back out to the pause menu, then to play.
        person.Press(d.Back);
        EXPECT_FALSE(subs->IsVisible());
        ASSERT_TRUE(pause->IsVisible());
        person.Press(d.Back);
        ASSERT_FALSE(pause->IsVisible());
        EXPECT_FALSE(ui->Paused());

        person.Press(d.Pause);
        ASSERT_TRUE(pause->IsVisible());
        // The directions given are the ones a person would need from the current focus. The
        // assertion therefore checks that the button can be reached by moving that way, and not
        // only that it reacts once focused; a changed layout may need other directions here.
        ASSERT_TRUE(person.Reach(person.Named(pause->MainSettingsCanvas, "TeamManagementButton"), {d.Down}));
        person.Press(d.Submit);
        ASSERT_TRUE(subs->IsVisible());
        ASSERT_TRUE(person.Reach(subs->PlayerObjects[1]->GetGameObject(), {d.Down}));
        person.Press(d.Submit);
        EXPECT_EQ(subs->SelectedPlayer(), 1);
        // The bench stands to the right of the players on the pitch. Up is allowed too because the
        // move across may land lower than the first bench row.
        ASSERT_TRUE(person.Reach(subs->PlayerObjects[5]->GetGameObject(), {d.Right, d.Up}));
        person.Press(d.Submit);
        EXPECT_EQ(subs->SelectedSub(), 5);
        ASSERT_TRUE(person.Reach(subs->SwapButton, {d.Down, d.Right}));
        person.Press(d.Submit);
        EXPECT_EQ(subs->RowPlayer(1), roster[6]);
        ASSERT_TRUE(person.Reach(person.Named(subs->GetGameObject(), "Panel/ConfirmButton"), {d.Down, d.Right, d.Left}));
        person.Press(d.Submit);
        EXPECT_FALSE(subs->IsVisible());
        ASSERT_TRUE(pause->IsVisible());
        // The same result that the direct calls give in ConfirmedSwapsReachTheTeamAndArePlayed,
        // this time by way of focus and key presses, with the hooker going off for roster[6].
        ASSERT_EQ(home->PreparedSubstitutions.size(), 1u);
        EXPECT_EQ(home->PreparedSubstitutions[0].first.Get(), roster[1]);
        EXPECT_EQ(home->PreparedSubstitutions[0].second.Get(), roster[6]);
        ASSERT_TRUE(person.Reach(person.Named(pause->MainSettingsCanvas, "QuitButton"), {d.Down}));
        person.Press(d.Submit);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, Director::EndCondition::ManualExit);
        // Input state is global. A press left over from the keyboard's pass would otherwise be
        // read as the pad's in the next one.
        Engine::Input::Clear();
    }
}

TEST_F(TeamManagementTest, BackDropsUnconfirmedSwaps) {
    // Rows 3 and 7 are backs, so on the forwards tab these two calls select no pair. If they had
    // left selections behind, the repeated calls after the tab changes would deselect the rows
    // again, and the swap below would have nothing to exchange.
    subs->SelectPlayer(3);
    subs->SelectPlayer(7);
    subs->ForwardsBackTabPressed(true);
    subs->SelectPlayer(3);
    subs->SelectPlayer(7);
    subs->SwapPlayers();
    EXPECT_EQ(subs->PreparedSubstitutions().size(), 1u);
    ui->OnBackKey();  // the back key acts as the screen's back button
    EXPECT_FALSE(subs->IsVisible());
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_TRUE(home->PreparedSubstitutions.empty());
    pause->OnTeamManagementClicked();
    // The pair has to be gone from the screen as well as absent from the team. If it stayed in the
    // screen's own list, a later confirmation would send a change that the person had backed out
    // of.
    EXPECT_TRUE(subs->PreparedSubstitutions().empty());
    EXPECT_FALSE(subs->RowSubbed(3));
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, IntervalShowsThePeriodNamesAndSevenStatistics) {
    StartPlay();
    MatchClock* const clock = match->GetGameObject()->AddComponent<MatchClock>();
    clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());
    match->Clock = clock;
    home->TeamData->FullTeamName = "Home Side";
    away->TeamData->FullTeamName = "Away Side";
    TeamStats* const homeStats = home->GetGameObject()->AddComponent<TeamStats>();
    TeamStats* const awayStats = away->GetGameObject()->AddComponent<TeamStats>();
    home->TeamStats = homeStats;
    away->TeamStats = awayStats;
    driver.RunFrames(1);
    homeStats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("LineoutSuccessfulCatch"));
    // The two times add up to 100, so the seconds and the percentage are the same figure and the
    // expected texts can be read off directly. Both end in a half, to show how halves are rounded:
    // 37.5 becomes 38 while 62.5 becomes 62.
    homeStats->SetMatchTimeInPossession(62.5f);
    awayStats->SetMatchTimeInPossession(37.5f);
    // The heading names the break that follows the period on the clock, so a clock in the first
    // half gives the half-time heading.
    clock->BeginPeriod(Match::MatchPeriod::FirstHalf, 0);
    Show("halftime");
    auto* const interval = ui->GetComponent<MatchUIInterval>();
    ASSERT_NE(interval, nullptr);
    EXPECT_TRUE(interval->IsVisible());
    EXPECT_EQ(interval->Header->GetText(), Engine::Localisation::GetTranslation("PostGame/HalfTime"));
    EXPECT_EQ(interval->HomeTeamName->GetText(), "Home Side");
    const char* const homeLines[] = {"0", "0", "0", "0", "1", "0", "62"};  // 62.5 rounds to even
    const char* const awayLines[] = {"0", "0", "0", "0", "0", "0", "38"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(interval->HomeTeamStats[i]->GetText(), homeLines[i]) << "line " << i;
        EXPECT_EQ(interval->AwayTeamStats[i]->GetText(), awayLines[i]) << "line " << i;
    }
    // An odd whole part is needed as well. Cutting the fraction would also turn 62.5 into 62, but
    // it would turn 63.5 into 63; only rounding halves to the even neighbour gives both 62 and 64.
    homeStats->SetMatchTimeInPossession(63.5f);
    awayStats->SetMatchTimeInPossession(36.5f);
    EXPECT_EQ(MatchUIInterval::StatLines(*homeStats)[6], 64);

    // Five texts get the scoring counts and the lineouts caught, nothing more.
    std::vector<Engine::UI::Text*> five(interval->HomeTeamStats.begin(), interval->HomeTeamStats.begin() + 5);
    // A marker text in a widget outside the shortened list. It would be overwritten if the method
    // wrote seven lines regardless of how many texts it was given.
    interval->HomeTeamStats[6]->SetText("untouched");
    MatchUIInterval::PopulateTeamStats(*homeStats, five);
    EXPECT_EQ(interval->HomeTeamStats[4]->GetText(), "1");
    EXPECT_EQ(interval->HomeTeamStats[6]->GetText(), "untouched");

    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    EXPECT_FALSE(interval->IsVisible()) << "entering play hides the summary";
    EXPECT_EQ(MatchUIInterval::HeaderTerm(Match::MatchPeriod::KickingCompetition), "");
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, OverlayTasksDriveTheOverlaysThroughTheDirector) {
    StartPlay();
    PresentationDirector* const presentation =
        Engine::GameObject::Create("Presentation")->AddComponent<PresentationDirector>();
    // The tasks hold no reference to the interface. They go from the shared instance to the
    // presentation director, from there to the match director, and its messages reach the
    // overlays.
    presentation->Object = director;
    const SharedPresentationDirector instance{Engine::Ref<PresentationDirector>(presentation)};
    MatchBehavior::ShowUIOverlay show;
    show.PresentationDirectorInstance = instance;
    show.OverlayToShow = std::string("pause");
    // Each task finishes in a single tick, and the message is delivered within it, so the
    // overlay's state can be checked without running a frame.
    EXPECT_EQ(show.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(pause->IsVisible());
    MatchBehavior::HideUIOverlay hide;
    hide.PresentationDirectorInstance = instance;
    hide.OverlayToShow = std::string("pause");
    EXPECT_EQ(hide.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(pause->IsVisible());
    MatchBehavior::HideAllUIOverlays hideAll;
    hideAll.PresentationDirectorInstance = instance;
    EXPECT_EQ(hideAll.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_FALSE(hud->IsVisible());
    MatchBehavior::ShowUIOverlay unbound;  // no presentation director: nothing to tell, still one tick
    EXPECT_EQ(unbound.OnUpdate(), BT::TaskStatus::Success);
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, PointsBannerShowsTheScoreAndClosesAfterFiveSeconds) {
    StartPlay();
    auto* const banner = ui->GetComponentInChildren<GameMatchUIPointsScored>(true);
    ASSERT_NE(banner, nullptr);
    Player* const scorer = MakePlayer(home, "Ann", "Able");
    scorer->PlayerData->ShirtNumber = 10;
    auto other = std::make_shared<MatchBehavior::BaseMessage>("TackleMade");
    messenger->OnPlayerMessage.Invoke(scorer, other);
    EXPECT_FALSE(banner->IsVisible()) << "only the four score messages";
    auto conversion = std::make_shared<MatchBehavior::BaseMessage>("ScoreConversion");
    conversion->ReferenceTeam = home;
    // This is 39 minutes and 10 seconds, or 2350 s. The banner names the minute being played, so
    // it reads 40' where cutting to whole minutes would give 39'.
    conversion->MatchTime = 39.0f * 60.0f + 10.0f;
    messenger->OnPlayerMessage.Invoke(scorer, conversion);
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->TimeText->GetText(), "40'");
    EXPECT_EQ(banner->PointsText->GetText(), Engine::Localisation::GetTranslation("HUD/PointsScored_Conversion"));
    EXPECT_EQ(banner->PlayerNumberText->GetText(), "10");
    EXPECT_EQ(banner->PlayerNameText->GetText(), scorer->PlayerData->FullName());
    ASSERT_NE(banner->TeamBadgeImage, nullptr);
    EXPECT_EQ(banner->TeamBadgeImage->Sprite(), InGameBadgeSprite(home)) << "the scoring side's badge";
    RunFor(3.0f);
    messenger->OnPlayerMessage.Invoke(scorer, conversion);  // a second show restarts the time
    // Seven seconds after the first show but four after the second. The banner would be gone if
    // the second show had kept the old countdown.
    RunFor(4.0f);
    EXPECT_TRUE(banner->IsVisible());
    ui->PauseGame();
    RunFor(3.0f);
    EXPECT_TRUE(banner->IsVisible()) << "the countdown stands still while paused";
    ui->ResumeGame();
    // The countdown continues from the 4 s reached before the pause, so 1.2 s more brings it to
    // 5.2 s and past the limit.
    RunFor(1.2f);
    EXPECT_FALSE(banner->IsVisible());
}

TEST_F(MatchUITest, ScoreCardShowsThePeriodAndClosesItself) {
    StartPlay();
    auto* const card = ui->GetComponentInChildren<GameMatchUITeamVTeamScore>(true);
    ASSERT_NE(card, nullptr);
    Show("teamvteamscore");
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->TournamentNameText->GetText(), "") << "no clock: the header stays empty";
    // The half-time and full-time headings follow from the period just played. A period without a
    // heading gives an empty term, which is left empty and not looked up.
    for (const auto& [period, term] : {std::pair{Match::MatchPeriod::FirstHalf, "PostGame/HalfTime"},
                                      std::pair{Match::MatchPeriod::SecondHalf, "PostGame/FullTime"},
                                      std::pair{Match::MatchPeriod::KickingCompetition, ""}}) {
        EXPECT_EQ(GameMatchUITeamVTeamScore::HeaderTerm(period), term);
    }
    RunFor(5.1f);
    EXPECT_FALSE(card->IsVisible());
}

TEST_F(MatchUITest, FullTimeListsEachPlayersScoresInRosterOrder) {
    Player* const first = MakePlayer(home, "Ann", "Able");
    Player* const second = MakePlayer(home, "Ben", "Baker");
    for (Player* const player : {first, second}) {
        player->PlayerStats = player->GetGameObject()->AddComponent<PlayerStats>();
        home->Players.emplace_back(player);
    }
    driver.RunFrames(1);
    first->PlayerStats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("ScoreTry"));
    first->PlayerStats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("ScoreTry"));
    second->PlayerStats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("ScoreTry"));
    second->PlayerStats->HandleMessage(std::make_shared<MatchBehavior::BaseMessage>("ScoreConversion"));
    // A count in brackets follows a name only when it is above one: two tries read \"(2)\", a
    // single one has the name alone. Players with none of that event are left out, so a line
    // nobody belongs in is an empty string, not a zero.
    EXPECT_EQ(GameMatchUIFulltime::StatLine(*home, PlayerStatsEventType::ScoreTry),
              first->PlayerData->FullName() + " (2), " + second->PlayerData->FullName());
    EXPECT_EQ(GameMatchUIFulltime::StatLine(*home, PlayerStatsEventType::ScoreConversion), second->PlayerData->FullName());
    EXPECT_EQ(GameMatchUIFulltime::StatLine(*home, PlayerStatsEventType::SentOffYellowCard), "");
    // Comes after the scores because the lines above are static and need no director, while
    // showing the overlay by name does.
    StartPlay();
    Show("fulltime");
    auto* const summary = ui->GetComponentInChildren<GameMatchUIFulltime>(true);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->IsVisible());
    EXPECT_EQ(summary->HomeTeamStats[0]->GetText(), first->PlayerData->FullName() + " (2), " + second->PlayerData->FullName());
    EXPECT_EQ(summary->AwayTeamStats[0]->GetText(), "");
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, LineupHiddenByNameSlidesOutAndEndsOnItsAnimationEvent) {
    StartPlay();
    Player* const first = MakePlayer(home, "Ann", "Able");
    home->Players.emplace_back(first);
    auto* const lineup = ui->GetComponentInChildren<GameMatchUITeamLineup>(true);
    ASSERT_NE(lineup, nullptr);
    // With one player on the roster, only text 0 is written. The marker in text 1 shows where the
    // filling stops.
    lineup->HomeTeamPlayerNames[1]->SetText("stale");
    Show("teamlineup");
    EXPECT_TRUE(lineup->IsVisible());
    EXPECT_EQ(lineup->HomeTeamPlayerNames[0]->GetText(), first->PlayerData->FullName());
    EXPECT_EQ(lineup->HomeTeamPlayerNames[1]->GetText(), "stale") << "texts beyond the roster keep their contents";
    // Ratings are cut to whole numbers, so 79.9 shows as 79.
    lineup->PopulateTeamRatings(79.9f, 0.0f);
    EXPECT_EQ(lineup->HomeTeamRatingText->GetText(), "79");
    // Hiding this overlay by name only starts the animation; what takes it off the screen is the
    // event at the animation's end. The 0.6 s run below, 30 frames, is there to let that event
    // arrive.
    director->FireDirectorMessage(DirectorBaseMessage("hideoverlay", "teamlineup"));
    EXPECT_TRUE(lineup->TransitionAnimator->IsInState("LineupIntro_OUT"));
    EXPECT_TRUE(lineup->IsVisible()) << "visible while it slides out";
    RunFor(0.6f);
    EXPECT_FALSE(lineup->IsVisible()) << "the out-animation's end event hides it";
    Show("teamlineup");
    director->FireDirectorMessage(DirectorBaseMessage("hidealloverlays", ""));
    EXPECT_FALSE(lineup->IsVisible()) << "hiding everything removes it at once";
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// A caption is active from the moment it is asked for, but counts as visible only once its wait of
// half a second is over. The two states are checked separately throughout, since an active canvas
// here does not mean that anything is drawn.
TEST_F(MatchUITest, CaptionsAreDrawnOnlyAfterTheirPreWait) {
    StartPlay();
    auto* const versus = ui->GetComponentInChildren<GameMatchUITeamVersus>(true);
    ASSERT_NE(versus, nullptr);
    // Shown, then hidden 0.3 s later: laid out meanwhile, never drawn.
    Show("introteamversus");
    EXPECT_TRUE(versus->VersusCanvas->GetGameObject()->ActiveSelf()) << "laid out at once";
    EXPECT_FALSE(versus->IsVisible());
    RunFor(0.3f);
    director->FireDirectorMessage(DirectorBaseMessage("hideoverlay", "introteamversus"));
    // This reaches 0.8 s after the show, past the half second. A hide that left the wait running
    // would let the caption appear now, after it had been dismissed.
    RunFor(0.5f);
    EXPECT_FALSE(versus->IsVisible());
    EXPECT_FALSE(versus->VersusCanvas->GetGameObject()->ActiveSelf());
    // Shown twice within the wait: drawn 0.5 s after the second show.
    Show("introteamversus");
    RunFor(0.3f);
    Show("introteamversus");
    // It is now 0.7 s since the first show and 0.4 s since the second. Another 0.14 s makes 0.54 s
    // from the second, just past the wait, with two frames to spare.
    RunFor(0.4f);
    EXPECT_FALSE(versus->IsVisible()) << "the second show restarted the wait";
    RunFor(0.14f);
    EXPECT_TRUE(versus->IsVisible());
    // The wait is game time: it stands still while play is paused.
    versus->SetVisibility(false);
    Show("introteamversus");
    ui->PauseGame();
    // Two seconds of frames, four times the wait, pass without moving it. After the resume the
    // whole half second is still to run.
    RunFor(2.0f);
    EXPECT_FALSE(versus->IsVisible());
    ui->ResumeGame();
    RunFor(0.54f);
    EXPECT_TRUE(versus->IsVisible());
}

TEST_F(MatchUITest, CaptionTextsNameTheTournamentAndTheRightSide) {
    StartPlay();
    auto* const versus = ui->GetComponentInChildren<GameMatchUITeamVersus>(true);
    struct Case {
        const char* tournament;
        const char* match;
        const char* shown;
    };
    // The separator appears only when both parts are present, so a missing tournament or match
    // name leaves no stray dash.
    for (const Case c : {Case{"Six Nations", "Round 2", "Six Nations - Round 2"}, Case{"Six Nations", "", "Six Nations"},
                         Case{"", "Final", "Final"}, Case{"", "", ""}}) {
        versus->PopulateTournamentName(c.tournament, c.match);
        EXPECT_EQ(versus->TournamentName->GetText(), c.shown) << c.tournament << " / " << c.match;
    }
    // Localised names: a key with no term reads as itself.
    home->TeamData->NameKey = "Northland";
    away->TeamData->NameKey = "Southland";
    auto* const anthem = ui->GetComponentInChildren<GameMatchUIAnthem>(true);
    auto* const haka = ui->GetComponentInChildren<GameMatchUIHaka>(true);
    struct Side {
        const char* overlay;
        SideCaptionOverlay* caption;
        const char* shown;
    };
    // Home and away share one caption object per kind, and the ending of the overlay's name picks
    // the side. Showing the second over the first therefore has to replace both text and badge.
    // The haka caption adds its own word after the team's name.
    for (const Side s : {Side{"introanthemhome", anthem, "Northland"}, Side{"introanthemaway", anthem, "Southland"},
                         Side{"introhakahome", haka, "Northland - HAKA"}, Side{"introhakaaway", haka, "Southland - HAKA"}}) {
        Show(s.overlay);
        EXPECT_EQ(s.caption->TeamName->GetText(), s.shown) << s.overlay;
        Team* const side = std::string_view(s.overlay).ends_with("away") ? away : home;
        EXPECT_EQ(s.caption->TeamBadge->Sprite(), InGameBadgeSprite(side)) << s.overlay;
    }
}

TEST_F(MatchUITest, EachSideHasOneBadgeInItsKitColours) {
    Team* const side = MakeTeam("Blues", "BLU");
    auto kit = std::make_shared<KitData>();
    kit->BaseColour = Engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    kit->SecondColour = Engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
    // The kit must be in place before the badge is first asked for. The sprite is kept with the
    // side from then on, so colours set later would not show in it.
    side->TeamData->Kits[0] = kit;
    const auto badge = InGameBadgeSprite(side);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(InGameBadgeSprite(side), badge) << "made once and kept with the side";
    EXPECT_NE(InGameBadgeSprite(away), badge);
    EXPECT_EQ(InGameBadgeSprite(TeamRef()), nullptr);
    const Engine::Texture2D& texture = *badge->Texture;
    constexpr int32_t n = InGameBadge::kSize;
    // Pixels are packed with alpha in the highest byte, then blue, green and red. Pure blue is
    // thus 0xFFFF0000, and yellow, with red and green full, is 0xFF00FFFF. Rows count upwards, so
    // n - 6 lies near the top of the shield.
    EXPECT_EQ(texture.GetPixel(n / 2, n - 6), 0xFFFF0000u) << "the kit's base colour above";
    EXPECT_EQ(texture.GetPixel(n / 2, n / 2), 0xFF00FFFFu) << "a band of its second colour";
    EXPECT_EQ(texture.GetPixel(0, 0) >> 24, 0u) << "clear outside the shield";
}

TEST_F(MatchUITest, TheBadgeMadeWithTheMatchSetUpIsTheOneShown) {
    Team* const side = MakeTeam("Wales", "WAL");
    side->TeamData->Badge = "Badges/Wales";
    // Makes the badge before the interface asks for one. InGameBadgeSprite must then return this
    // same sprite; a second one drawn from the kit colours would replace the team's picture.
    const BadgeSpriteRef made = TeamBadges::GenerateInGameBadgeSprite(*side->TeamData);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(InGameBadgeSprite(side), made);
    EXPECT_EQ(made->Texture->Width(), 128) << "the team's picture, not the drawn badge";
}

TEST_F(MatchUITest, TheHudCarriesBothSidesBadges) {
    // The fixture's interface started before any badge was asked for: the HUD's are the sides' own.
    ASSERT_NE(hud->HomeTeamImage, nullptr);
    EXPECT_EQ(hud->HomeTeamImage->Sprite(), InGameBadgeSprite(home));
    EXPECT_EQ(hud->AwayTeamImage->Sprite(), InGameBadgeSprite(away));
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, ASteadyHudFrameAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    StartPlay();
    MatchClock* const clock = match->GetGameObject()->AddComponent<MatchClock>();
    clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());
    match->Clock = clock;
    clock->BeginPeriod(Match::MatchPeriod::FirstHalf, 0);
    Engine::UI::DrawList canvases;
    // The clock ticks every frame and its text changes every second; the first seconds grow
    // the text meshes and the draw list to their size.
    const auto frames = [&](const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kHudFrame + 0.5f); ++i) {
            clock->AdvanceTime(kHudFrame, true);
            driver.RunFrames(1);
            Engine::UI::DrawCanvases(canvases);
        }
    };
    // The warm-up covers 150 frames and three changes of the clock's text. Buffers that grow once
    // and are then reused reach their size here, so the 250 frames measured below show only what
    // is allocated again and again.
    frames(3.0f);
    ASSERT_TRUE(hud->IsVisible());
    const long before = ::Testing::Allocations();
    frames(5.0f);
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    // Guards the measurement itself. With a clock that stood still the text would never be
    // rebuilt, and zero allocations would prove little.
    EXPECT_NE(hud->ClockText->GetText(), "00:03") << "the clock ran on";
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(MatchUITest, ScoreCardShowsFlagsUnlessTheHomeBadgeIsColourised) {
    StartPlay();
    auto* const card = ui->GetComponentInChildren<GameMatchUITeamVTeamScore>(true);
    struct Case {
        bool homeColourised, awayColourised, badges;
    };
    // The home side's setting decides for both sides, so a card does not mix a badge with a flag.
    // The first case has only the away badge colourised and still shows two flags; the second has
    // only the home one and shows two badges.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}, Case{false, false, false}}) {
        home->TeamData->BadgeisColourised = c.homeColourised;
        away->TeamData->BadgeisColourised = c.awayColourised;
        // The card is already open from the second case on. Showing it again must fill it afresh,
        // or the changed settings would have no effect.
        Show("teamvteamscore");
        for (const auto& [badge, flag, side] : {std::tuple{card->HomeTeamBadge, card->HomeTeamFlag, home},
                                                std::tuple{card->AwayTeamBadge, card->AwayTeamFlag, away}}) {
            EXPECT_EQ(badge->GetGameObject()->ActiveSelf(), c.badges) << c.homeColourised << c.awayColourised;
            EXPECT_EQ(flag->GetGameObject()->ActiveSelf(), !c.badges) << c.homeColourised << c.awayColourised;
            EXPECT_EQ((c.badges ? badge : flag)->Sprite(), c.badges ? InGameBadgeSprite(side) : InGameFlagSprite(side));
        }
    }
    EXPECT_NE(InGameFlagSprite(home), InGameBadgeSprite(home));
    EXPECT_EQ(InGameFlagSprite(home)->Texture->Width(), InGameBadge::kFlagWidth);
}

}  // namespace
}  // namespace RugbyBase
