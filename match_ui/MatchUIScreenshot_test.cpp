// The HUD in play, the pause overlay, the set-piece screens, and the plain interface's HUD,
// event line and substitutions screen, drawn into a real window (Xvfb and Mesa in CI), with
// pixels checked in chosen places. Set RUGBY_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "match/Director.h"
#include "match/Messages.h"
#include "match/MatchRules.h"
#include "match/Messenger.h"
#include "match_ui/GameMatchUICaptions.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/GameMatchUIOverlays.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/LineoutUI.h"
#include "match_ui/MatchUI.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/MatchUIMessage.h"
#include "match_ui/MatchUIOverlays.h"
#include "match_ui/MatchUIScene.h"
#include "match_ui/MatchUISubstitutions.h"
#include "match_ui/MatchUITestSupport.h"
#include "match_ui/ScrumUI.h"
#include "controls/ControlsTemplate.h"
#include "controls/GameControls.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/TeamTacticsInterfaces.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Scrum.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "render/Graphics.h"
#include "render/Screenshot.h"
#include "window/Window.h"
#include "test_support/WindowLeakCheck.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"

namespace RugbyBase {
namespace {

// The side's AI as far as the interface asks: whether a person plays it.
class SideAtTheControls final : public Engine::Component, public ITeamAI {
public:
    Engine::Routine DirectorReset() override { co_return; }
    void ForceRebuildFormation() override {}
    bool UserControlled() const override { return User; }
    bool User = false;
};

// Each test gets a fresh engine, a real window and a match with a home side played by a person and
// an away side that is not. A test puts the interface into a state by setters or raised events,
// lets the driver run frames, calls Draw, then checks the pixels it read back. Without a display
// the whole test is skipped.
class MatchUIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip comes before the leak check is paused. TearDown still runs for a skipped test,
        // and finds leakCheckPaused false, so it does not resume a check that was never paused.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        ::Testing::PauseLeakCheck();
        leakCheckPaused = true;
        // What an earlier test left in the engine is cleared before the window opens and the new
        // objects are made.
        Engine::Reset();
        Engine::WindowSettings settings;
        settings.Title = "match interface";
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window = Engine::Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        window->SyncScreenSize();

        // The Match must exist before the teams, since MakeTeam parents each team to the match's
        // object and stores the match in it. The messenger and the match are linked both ways
        // before the interface is created on top of them.
        Engine::GameObject* const root = Engine::GameObject::Create("Match");
        match = root->AddComponent<Match>();
        messenger = root->AddComponent<MatchMessenger>();
        match->Messenger = messenger;
        messenger->Match = match;
        match->HomeTeam = MakeTeam("Home", "NZL", true);
        match->AwayTeam = MakeTeam("Away", "FRA", false);
        ui = CreateGameMatchUI(match);
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        match->Director = director;
        // Two frames let the new components start before the state is announced. The interface
        // hides its HUD when it starts, so an announcement made earlier could be undone.
        driver.RunFrames(2);
        // The state is stored first and then announced through the event, so a listener that asks
        // the director during the call reads the same state as the one it was passed.
        director->SetHighLevelState(DirectorState::HighLevelState::MatchInPlay);
        director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::MatchInPlay);
    }
    void TearDown() override {
        // The engine is reset while the window still exists, and the window goes after it. Keep
        // this order: the objects being destroyed may still hold things that belong to the
        // window's device.
        Engine::Reset();
        window.reset();
        if (leakCheckPaused) ::Testing::ResumeLeakCheck();
    }
    // Builds a side under the match with only the data the interface reads: its short name here,
    // and more from the tests that need it. TeamData is made new for each side, so a change to one
    // does not show in the other.
    Team* MakeTeam(const char* name, const char* shortName, const bool user) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, match->GetGameObject());
        object->AddComponent<SideAtTheControls>()->User = user;  // before the Team, which looks for it
        Team* const team = object->AddComponent<Team>();
        team->Match = match;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->ShortTeamName = shortName;
        return team;
    }
    // Draws the canvases over a plain pitch colour, keeps the picture under `name` and copies the
    // pixels into `frame` for Pixel and BrightPixels. It does not run the driver, so animations
    // stay where the test left them. It returns void because the ASSERT macros need that.
    void Draw(const char* name) {
        Engine::RenderDevice& device = Engine::Graphics::Device();
        // Every coordinate in the tests is a fixed pixel of a 1280 by 720 picture, so another
        // drawable size would make them point at the wrong things.
        ASSERT_EQ(window->DrawableWidth(), 1280);
        ASSERT_EQ(window->DrawableHeight(), 720);
        Engine::UI::DrawList list;
        for (int frame = 0; frame < 2; ++frame) {
            // The pitch colour is the background of the frame, so a pixel that still has it shows
            // that no interface was drawn there.
            device.BeginFrame(1280, 720, kPitch);
            Engine::UI::DrawCanvases(list);
            Engine::UI::SubmitDrawList(list, device);
            device.EndFrame();
        }
        std::string error;
        EXPECT_TRUE(Engine::KeepScreenshot(device, 1280, 720, name, error)) << error;
        // Out here `frame` is the fixture's byte buffer again; inside the loop above the counter
        // of the same name hides it.
        frame = Engine::ReadFrame(device, 1280, 720);
        ASSERT_EQ(frame.size(), 1280u * 720u * 4u);
    }
    // Reads from the last Draw. Rows count from the bottom, so y = 652 is near the top of the
    // screen. There are four bytes a pixel and the fourth is dropped: (20, 300) starts at byte
    // (300 * 1280 + 20) * 4 = 1536080. The channels come back as int, so tests can subtract them
    // without wrapping.
    std::array<int, 3> Pixel(const int x, const int y) const {
        const size_t i = (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }
    // Compares in steps of 0 to 255 with a tolerance of 10, which absorbs rounding and blending.
    // The pitch's green of 0.42 is 107.1, so 98 to 117 pass. Alpha is not compared.
    static void ExpectColour(const std::array<int, 3>& got, const Engine::Color& want, const char* where) {
        EXPECT_NEAR(got[0], want.r * 255.0f, 10) << where;
        EXPECT_NEAR(got[1], want.g * 255.0f, 10) << where;
        EXPECT_NEAR(got[2], want.b * 255.0f, 10) << where;
    }
    // Pixels of a block brighter than `level` on every channel: text ink.
    int BrightPixels(const int x0, const int y0, const int w, const int h, const int level) const {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const auto p = Pixel(x, y);
                // All three channels must pass, which keeps coloured panels out of the count: the
                // accent's red is about 217, but its green is about 31, so at level 200 only
                // near-white ink counts.
                if (p[0] > level && p[1] > level && p[2] > level) ++count;
            }
        }
        return count;
    }

    // These repeat colours the interface draws with, except the pitch, which is the tests' own
    // background. A change of the interface's palette has to be made here too.
    static constexpr Engine::Color kPitch{0.16f, 0.42f, 0.18f, 1.0f};
    static constexpr Engine::Color kAccent{0.85f, 0.12f, 0.16f, 1.0f};
    static constexpr Engine::Color kButton{0.16f, 0.24f, 0.38f, 1.0f};

    std::unique_ptr<Engine::Window> window;
    bool leakCheckPaused = false;
    // Each frame advances a sixtieth of a second, so 30 frames are half a second and 60 a whole
    // one.
    Engine::HeadlessDriver driver{1.0f / 60.0f};
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;
    GameMatchUI* ui = nullptr;
    Director* director = nullptr;
    // The RGBA bytes of the last Draw, 1280 * 720 * 4 = 3686400 of them. Empty until Draw has run,
    // so Pixel must not be called before it.
    std::vector<uint8_t> frame;
};

TEST_F(MatchUIScreenshotTest, HudInPlayShowsScoresClockAndANotice) {
    GameMatchUIHud* const hud = ui->Hud();
    hud->SetTeamScores(17, 10);
    hud->SetClockTime("63:27", false);
    hud->SetWindSpeed(5.5f);
    auto message = std::make_shared<MatchBehavior::InfringementMessage>();
    message->MessageName = "Scrum";
    message->InfringementType = "KnockOn";
    message->AwardedTeam = match->AwayTeam;
    messenger->OnMatchMessage.Invoke(message);
    // The notice is taken up by this call rather than left to a later frame, so all 30 frames
    // below go to its animation.
    hud->ProcessStatusMessages();
    driver.RunFrames(30);  // the notice slides in
    // Checked before drawing, with the animator's state and the text in the failure message, so a
    // notice that never opened is told apart from one drawn in the wrong place.
    ASSERT_TRUE(hud->StatusPanel->ActiveInHierarchy()) << hud->StatusAnimator->CurrentStateName() << " [" << hud->StatusText->GetText() << "]";
    Draw("match_hud");

    // Colour checks use a spot where no glyph falls, and text is checked by counting bright pixels
    // in a block, so neither depends on the exact shape of a letter.
    ExpectColour(Pixel(128, 652), kAccent, "home score box, clear of its digits");
    ExpectColour(Pixel(20, 300), kPitch, "the pitch shows through the middle of the screen");
    EXPECT_GT(BrightPixels(194, 648, 100, 44, 200), 40) << "the clock's digits";
    EXPECT_GT(BrightPixels(390, 100, 500, 38, 200), 40) << "the notice's text";
}

TEST_F(MatchUIScreenshotTest, PauseOverlayDimsThePlayAndShowsItsMenu) {
    ui->PauseGame();
    ui->ShowHideOverlay("pause", true);
    Draw("match_pause");

    ExpectColour(Pixel(445, 183), kButton, "resume button, clear of its caption");
    const auto dimmed = Pixel(20, 300);
    // The limit is 0.42 * 255 * 0.6, cut to 64, against about 107 for the undimmed pitch. Only an
    // upper bound is set, so the exact strength of the dimming may change.
    EXPECT_LT(dimmed[1], static_cast<int>(kPitch.g * 255.0f * 0.6f)) << "the pitch is dimmed";
    EXPECT_GT(BrightPixels(440, 178, 400, 52, 200), 30) << "the resume caption";
    ui->ResumeGame();
}

// The plain interface in place of the game's.
class PlainMatchUIScreenshotTest : public MatchUIScreenshotTest {
protected:
    void SetUp() override {
        MatchUIScreenshotTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here; otherwise the lines below would use objects that were never made.
        if (IsSkipped() || HasFatalFailure()) return;
        // The game's interface goes at once, not at the end of a frame, so it neither draws over
        // the plain one nor answers the same events.
        Engine::DestroyImmediate(ui->GetGameObject());
        ui = nullptr;
        match->HomeTeam->TeamData->FullTeamName = "New Zealand";
        match->AwayTeam->TeamData->FullTeamName = "France";
        plain = CreateMatchUI(match);
        driver.RunFrames(2);
        // The base SetUp announced play before this interface existed, so the event is raised
        // again for it. The director's stored state is already right.
        director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::MatchInPlay);
    }
    static Player* MakePlayer(Team* const team, const char* first, const char* last,
                              const PlayerPosition::Position position, const bool bench) {
        return Testing::InterfaceMatch::MakePlayer(team, first, last, position, bench);
    }
    // The plain panels are black at 60%: the pitch at 40% shows through.
    static Engine::Color Shaded(const Engine::Color& under, const float keep) {
        // Gives the colour left when a black panel lets `keep` of what is under it through: the
        // pitch's green of 0.42 at 0.4 becomes 0.168, about 43 of 255. For two panels on top of
        // each other, multiply their shares.
        return {under.r * keep, under.g * keep, under.b * keep, 1.0f};
    }

    MatchUI* plain = nullptr;
};

TEST_F(PlainMatchUIScreenshotTest, HudAndEventLineShowOverPlay) {
    // The rules are added before the try is announced, because the event line states how many
    // points it is worth.
    match->Rules = match->GetGameObject()->AddComponent<MatchUnionRules>();
    plain->Hud()->SetTeamScores(21, 7);
    plain->Hud()->SetClockTime("52:08");
    Player* const scorer = MakePlayer(match->HomeTeam.Get(), "Aroha", "Tane", PlayerPosition::Position::Wing, false);
    auto message = std::make_shared<MatchBehavior::BaseMessage>("ScoreTry");
    message->ReferencePlayer = scorer;
    // In seconds: 3128 is 52 * 60 + 8, which the event line shows as 52:08.
    message->MatchTime = 3128.0f;
    messenger->OnMatchMessage.Invoke(message);
    ASSERT_EQ(plain->Message()->MessageText->GetText(), "[52:08] Try scored by Aroha Tane for 5 points!");
    Draw("plain_hud");

    ExpectColour(Pixel(403, 668), Shaded(kPitch, 0.4f), "the score bar, clear of its texts");
    ExpectColour(Pixel(20, 300), kPitch, "the pitch shows through the middle of the screen");
    EXPECT_GT(BrightPixels(570, 664, 140, 44, 200), 40) << "the clock's digits";
    EXPECT_GT(BrightPixels(500, 664, 70, 44, 200), 20) << "the home score";
    EXPECT_GT(BrightPixels(140, 80, 1000, 44, 200), 200) << "the event line";
    // The line fills the rows from 80 up, and this block ends at row 73. A count of exactly zero
    // shows that a single message does not spill into the space below.
    EXPECT_EQ(BrightPixels(140, 30, 1000, 44, 200), 0) << "nothing beneath the line";
}

TEST_F(PlainMatchUIScreenshotTest, SubstitutionsScreenListsBothGroupsOverDimmedPlay) {
    Team* const home = match->HomeTeam.Get();
    MakePlayer(home, "Sione", "Vai", PlayerPosition::Position::Prop, false);
    MakePlayer(home, "Matiu", "Rangi", PlayerPosition::Position::Lock, false);
    MakePlayer(home, "Aroha", "Tane", PlayerPosition::Position::Wing, false);
    MakePlayer(home, "Hemi", "Pou", PlayerPosition::Position::Prop, true);
    MakePlayer(home, "Rewi", "Kora", PlayerPosition::Position::Wing, true);
    MatchUISubstitutions* const subs = plain->Substitutions();
    // The team is set before the screen is shown, so that the lists are filled from this side's
    // players.
    subs->Team = home;
    subs->SetVisibility(true);
    driver.RunFrames(1);
    Draw("plain_substitutions");

    const Engine::Color entry{0.22f, 0.22f, 0.22f, 1.0f};
    // The entries of a list are 34 rows apart, going down: 565, 531, 497. Prop and Lock make two
    // forwards on the pitch and the Wing belongs to the backs, so the third place must be empty.
    ExpectColour(Pixel(70, 565), entry, "first forward on the pitch, clear of its name");
    ExpectColour(Pixel(70, 531), entry, "second forward on the pitch");
    // With no entry there, two shades lie over the pitch, the screen's and the list's: 0.4 * 0.4 =
    // 0.16.
    ExpectColour(Pixel(70, 497), Shaded(kPitch, 0.16f), "no third forward");
    ExpectColour(Pixel(360, 565), entry, "the forward on the bench");
    ExpectColour(Pixel(950, 565), entry, "the back on the bench");
    EXPECT_GT(BrightPixels(80, 550, 240, 30, 200), 40) << "a name on the first entry";
    EXPECT_GT(BrightPixels(480, 64, 160, 52, 200), 20) << "the swap button's caption";
    ExpectColour(Pixel(20, 300), Shaded(kPitch, 0.4f), "the play is dimmed");
    // The open screen must hold the game still, so this is read before Close.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    subs->Close();
}

TEST_F(MatchUIScreenshotTest, LineoutScreenOffersTheCallThenTheAimBar) {
    auto* const controls = VarnelGameControls::BuildGameControls(*Engine::GameObject::Create("Controls"));
    director->GameControls = controls;
    // The home side is the one a person plays, so giving it the ball is what makes the throw the
    // user's to call.
    match->SetPossessionTeam(match->HomeTeam);
    auto lineout = std::make_shared<Lineout>(*match, Engine::Vector2(-35.0f, 10.0f));
    // The breakdown is in place before the state is announced, so a listener that looks it up on
    // the event finds this lineout. The phase is moved on only afterwards.
    match->CurrentBreakdown = lineout;
    match->OnMatchStateChanged.Invoke(Match::MatchState::Lineout);
    lineout->CurrentPhase = Lineout::Phase::PrepareThrow;
    driver.RunFrames(1);
    Draw("lineout_call");
    ExpectColour(Pixel(985, 394), kButton, "the back (long) button, clear of its caption");
    ExpectColour(Pixel(985, 226), kButton, "the front (short) button");
    EXPECT_GT(BrightPixels(980, 256, 240, 60, 200), 30) << "the middle button's caption";
    ExpectColour(Pixel(1200, 560), kPitch, "no aim bar yet");

    // The argument includes inactive objects, so the screen is found whether or not it is showing.
    LineoutUI* const screen = ui->GetComponentInChildren<LineoutUI>(true);
    ASSERT_NE(screen, nullptr);
    screen->SelectLength(Lineout::Length::Medium);
    driver.RunFrames(1);
    // The swipe only supplies the strength; the aim action on the next line is what uses it. A
    // fill of 0.45 stays below the mark at 0.6, so the picture has filled bar, unfilled bar and
    // mark to tell apart.
    controls->RaiseSwipeEvent({600.0f, 100.0f}, {600.0f, 500.0f}, {0.0f, 1.0f}, 3.6f);  // a fill of 0.45
    controls->RaiseAction(nullptr, LineoutUI::kAimAction);
    driver.RunFrames(40);
    Draw("lineout_aim");
    ExpectColour(Pixel(1200, 150), {0.95f, 0.75f, 0.15f, 1.0f}, "the fill near the bottom of the bar");
    ExpectColour(Pixel(1162, 404), Engine::Color::white, "the mark at the call's height (0.6 of the bar)");
    ExpectColour(Pixel(985, 394), kPitch, "the call buttons are gone");
    // The fill's red is about 242, so the bar above it must be below roughly 142. Row 420 lies
    // just over the mark and so well over the fill.
    EXPECT_GT(Pixel(1200, 150)[0] - Pixel(1200, 420)[0], 100) << "the bar above the fill is unfilled";
}

TEST_F(MatchUIScreenshotTest, PenaltyScreenShowsTheOptions) {
    match->SetPossessionTeam(match->HomeTeam);
    match->OnMatchStateChanged.Invoke(Match::MatchState::Penalty);
    driver.RunFrames(1);
    Draw("penalty_options");
    // The four options are 74 rows apart from the top one down, each sampled near its left edge,
    // away from the caption.
    for (const int y : {410, 336, 262, 188}) ExpectColour(Pixel(484, y), kButton, "an option's button");
    EXPECT_GT(BrightPixels(480, 406, 320, 64, 200), 30) << "the first option's caption";
}

TEST_F(MatchUIScreenshotTest, ScrumScreenShowsTheMarkersOfBothSides) {
    match->SetPossessionTeam(match->HomeTeam);
    auto scrum = std::make_shared<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
    match->CurrentBreakdown = scrum;
    match->OnMatchStateChanged.Invoke(Match::MatchState::Scrum);
    scrum->CurrentPhase = Scrum::Phase::Set;
    // Set after the scrum is announced and its phase is Set, then given a full second, so the
    // marker can travel from the bottom to where the push puts it.
    scrum->PossessionPush = 0.5f;  // the home side's, which the person plays
    driver.RunFrames(60);
    Draw("scrum_push");
    ExpectColour(Pixel(1174, 260), {0.2f, 0.6f, 1.0f, 1.0f}, "the user's marker half-way up to the middle");
    ExpectColour(Pixel(1174, 558), {0.85f, 0.12f, 0.16f, 1.0f}, "the other side's marker at the top");
    ExpectColour(Pixel(1174, 170), kPitch, "nothing left at the bottom");
}

TEST_F(MatchUIScreenshotTest, AnthemCaptionSitsLowWithTheSidesBadge) {
    // Set before the overlay is shown, so the caption has a name to display for the home side.
    match->HomeTeam->TeamData->NameKey = "Northland";
    ui->ShowHideOverlay("introanthemhome", true);
    driver.RunFrames(40);  // past the pre-wait
    Draw("match_anthem");

    ExpectColour(Pixel(294, 100), kAccent, "the caption's stripe");
    ExpectColour(Pixel(20, 300), kPitch, "the play above the caption shows through");
    EXPECT_GT(BrightPixels(410, 74, 560, 56, 200), 40) << "the side's name";
    EXPECT_GT(BrightPixels(314, 75, 80, 80, 200), 200) << "the badge, white for a side with no kit";
}

// The two sides with the badge pictures of two authored teams; the badges the interface made
// at its start are forgotten, so it shows these from now on.
void GiveBadges(Match* const match) {
    // Each side gets an id and a badge path of its own, so the tests can tell by colour which
    // badge was drawn where.
    match->HomeTeam->TeamData->TeamId = 9;
    match->HomeTeam->TeamData->Badge = "Badges/NewZealand";  // a roundel, a white pale on black
    match->AwayTeam->TeamData->TeamId = 2;
    match->AwayTeam->TeamData->Badge = "Badges/France";  // a shield, navy above a white band
    for (Team* const side : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        // The old badge component is removed immediately, so a lookup later in the same frame
        // cannot find it and return the earlier picture. The extra badges kept in the team's data
        // are emptied for the same reason.
        if (InGameBadge* const made = side->GetComponent<InGameBadge>()) Engine::DestroyImmediate(made);
        side->TeamData->BadgesExtra.clear();
    }
}

TEST_F(MatchUIScreenshotTest, SubstitutionNoticeAndPointsBannerShowTheSidesBadges) {
    GiveBadges(match);
    Engine::DestroyImmediate(ui->GetGameObject());  // a new interface, which takes the badges at its start
    ui = CreateGameMatchUI(match);
    driver.RunFrames(2);
    // The replacement interface missed the announcement made in SetUp, so it is told again that
    // play is on; its HUD is needed for the notice.
    director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::MatchInPlay);
    Team* const home = match->HomeTeam.Get();
    Team* const away = match->AwayTeam.Get();
    Player* const leaving = Testing::InterfaceMatch::MakePlayer(home, "Sione", "Vai", PlayerPosition::Position::Prop, false);
    Player* const arriving = Testing::InterfaceMatch::MakePlayer(home, "Hemi", "Pou", PlayerPosition::Position::Prop, true);
    Player* const scorer = Testing::InterfaceMatch::MakePlayer(away, "Jean", "Dupont", PlayerPosition::Position::Wing, false);
    auto substitution = std::make_shared<MatchBehavior::BaseMessage>("SubstituteOn");
    // The message refers to the player going off, while the player coming on is passed as the
    // event's own argument. Swapping them would announce the change the wrong way round.
    substitution->ReferencePlayer = leaving;
    substitution->ReferenceTeam = home;
    messenger->OnPlayerMessage.Invoke(arriving, substitution);
    auto score = std::make_shared<MatchBehavior::BaseMessage>("ScoreTry");
    score->ReferenceTeam = away;
    score->MatchTime = 1500.0f;
    messenger->OnPlayerMessage.Invoke(scorer, score);
    driver.RunFrames(30);  // the notice slides in
    GameMatchUIHud* const hud = ui->Hud();
    ASSERT_TRUE(hud->SubsPanel->ActiveInHierarchy());
    auto* const banner = ui->GetComponentInChildren<GameMatchUIPointsScored>(true);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->IsVisible());
    Draw("match_badges");

    const Engine::Color white = Engine::Color::white;
    const Engine::Color navy{0.1f, 0.15f, 0.4f, 1.0f};
    // The home badge is recognised by two spots, its white pale and its black field, since white
    // alone could also be text or a plain badge. The away badge is recognised by its navy.
    ExpectColour(Pixel(426, 108), white, "the substitution notice: the home badge's pale");
    ExpectColour(Pixel(410, 100), Engine::Color(0.05f, 0.05f, 0.05f, 1.0f), "the substitution notice: the home badge's black field");
    ExpectColour(Pixel(368, 197), navy, "the points banner: the away badge's field");
    ExpectColour(Pixel(50, 676), white, "the score bar: the home badge's pale");
}

// The plain interface's intro card and full-time summary with the badges the teams name.
TEST_F(PlainMatchUIScreenshotTest, IntroAndFullTimeShowTheBadgesTheTeamsName) {
    // Unlike the game's interface in the test above, the plain one is not rebuilt: it is expected
    // to pick up the new badges when an overlay is shown.
    GiveBadges(match);
    plain->ShowHideOverlay("introteamversus", true);
    driver.RunFrames(40);  // past the pre-wait
    Draw("plain_intro_badges");
    // Home badge at (256, 328), 64 square; away at (960, 328).
    ExpectColour(Pixel(288, 372), Engine::Color::white, "the home badge's pale");
    // This is 14 across and 37 up inside the badge, left of the pale. The away spot is 54 up of
    // 64, in the navy part above the white band.
    ExpectColour(Pixel(270, 365), Engine::Color(0.05f, 0.05f, 0.05f, 1.0f), "the home badge's black field");
    ExpectColour(Pixel(992, 382), Engine::Color(0.1f, 0.15f, 0.4f, 1.0f), "the away badge's field");

    // The intro is hidden first, so that its card cannot cover or show through the summary, whose
    // badges stand only 18 rows lower.
    plain->ShowHideOverlay("introteamversus", false);
    plain->ShowHideOverlay("fulltime", true);
    Draw("plain_fulltime_badges");
    // Home badge at (256, 310), away at (960, 310).
    ExpectColour(Pixel(288, 354), Engine::Color::white, "full time: the home badge's pale");
    ExpectColour(Pixel(992, 364), Engine::Color(0.1f, 0.15f, 0.4f, 1.0f), "full time: the away badge's field");
}

TEST_F(MatchUIScreenshotTest, IntervalSummaryShowsTheHeaderAndStatistics) {
    ui->ShowHideOverlay("halftime", true);
    auto* const interval = ui->GetComponent<MatchUIInterval>();
    interval->SetHeader(Match::MatchPeriod::FirstHalf);
    Draw("match_interval");

    const auto panel = Pixel(300, 500);
    // The brightest channel is limited, not each one to a colour: the bare pitch would fail on its
    // green of about 107, while any dark shade of panel passes.
    EXPECT_LT(std::max({panel[0], panel[1], panel[2]}), 60) << "the summary's dark panel over the pitch";
    // The first term is the panel's bottom row and the second the text's height within it, so
    // moving the panel changes only the 110.
    EXPECT_GT(BrightPixels(290, 110 + 440, 700, 56, 200), 60) << "the header";
    EXPECT_GT(BrightPixels(410, 110 + 320, 80, 40, 200), 10) << "the first home statistic";
}

TEST_F(MatchUIScreenshotTest, FullTimeLabelsEachStatisticLineAndSaysHowToGoOn) {
    match->HomeTeam->TeamData->FullTeamName = "New Zealand";
    match->AwayTeam->TeamData->FullTeamName = "France";
    ui->ShowHideOverlay("fulltime", true);
    auto* const summary = ui->GetComponentInChildren<GameMatchUIFulltime>(true);
    ASSERT_NE(summary, nullptr);
    summary->HomeTeamStats[0]->SetText("Aroha Tane (2), Rewi Kora");
    summary->HomeTeamStats[1]->SetText("Tama Iti (3)");
    summary->AwayTeamStats[2]->SetText("Jean Dupont (2)");
    summary->AwayTeamStats[4]->SetText("Paul Martin");
    Draw("match_fulltime");

    // Five labels in the accent colour, one over each pair of lines.
    int labelled = 0;
    for (int line = 0; line < 5; ++line) {
        // Lines go down by 78 rows and each label stands 44 above the bottom of its line: the
        // first starts at 496, the last at 184.
        const int bottom = 60 + 392 - 78 * line + 44;  // the label's rect (the frame's rows count from the bottom)
        int ink = 0;
        for (int y = bottom; y < bottom + 26; ++y) {
            for (int x = 500; x < 780; ++x) {
                const auto p = Pixel(x, y);
                // Accepts the accent, about (217, 31, 41), and its darker edge pixels, while white
                // text fails on green and blue. More than 20 such pixels count as a label.
                if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++ink;
            }
        }
        if (ink > 20) ++labelled;
    }
    EXPECT_EQ(labelled, 5);
    EXPECT_GT(BrightPixels(160, 60 + 392, 300, 44, 200), 30) << "the home tries line";
    EXPECT_EQ(BrightPixels(160, 60 + 392 - 78, 300, 44, 200) > 30, true) << "the home conversions line";
    // The away side does have text on this line, so the check also shows that it stays in its own
    // half.
    EXPECT_LT(BrightPixels(160, 60 + 392 - 78 * 2, 300, 44, 200), 5) << "no home penalty goals";
    EXPECT_GT(BrightPixels(300, 60 + 8, 700, 30, 200), 30) << "how to go on";
}

TEST_F(MatchUIScreenshotTest, PauseControlsPageNamesKeyboardPadAndTouch) {
    ui->PauseGame();
    ui->ShowHideOverlay("pause", true);
    ui->PauseOverlay()->OnViewControls();
    Draw("match_pause_controls");
    // The block is large and so is the limit: a caption or a single line passes with 30 or so
    // elsewhere, but only a page of text reaches 2000.
    EXPECT_GT(BrightPixels(320, 130, 640, 280, 200), 2000) << "three paragraphs of help";
    ui->ResumeGame();
}

TEST_F(MatchUIScreenshotTest, AReplayShowsItsLabelAndNoHud) {
    // As in SetUp, the state is stored before it is announced. The HUD was already showing play,
    // so this checks that it is taken down, not merely never shown.
    director->SetHighLevelState(DirectorState::HighLevelState::Replay);
    director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::Replay);
    Draw("match_replay");
    ExpectColour(Pixel(550, 690), kAccent, "the label's panel, top centre");
    EXPECT_GT(BrightPixels(560, 650, 160, 40, 200), 30) << "the label's word";
    ExpectColour(Pixel(128, 690), kPitch, "no score bar over the replay");
}

// The pause menu by keyboard: the selected button wears a yellow frame.
TEST_F(MatchUIScreenshotTest, PauseMenuFramesTheSelectedButton) {
    // Selection belongs to the event system, which SetUp does not create. It is made before the
    // menu opens so that the moves below have something to act on.
    auto* const events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    ui->PauseGame();
    ui->ShowHideOverlay("pause", true);
    driver.RunFrames(1);
    events->ProcessMove(Engine::UI::MoveDirection::Down);
    events->ProcessMove(Engine::UI::MoveDirection::Down);
    driver.RunFrames(1);
    ASSERT_NE(events->SelectedGameObject(), nullptr);
    EXPECT_EQ(events->SelectedGameObject()->Name(), "ControlsButton");
    Draw("match_pause_selected");
    // This counter hides the fixture's buffer of the same name within the test; Pixel still reads
    // the buffer.
    int frame = 0;
    for (int x = 430; x < 860; ++x) {
        for (int y = 280; y < 360; ++y) {  // rows from the bottom
            const auto p = Pixel(x, y);
            // Yellow is high red and green with little blue. The blue limit keeps the white
            // caption out of the count, and the red one keeps out the button's own colour.
            if (p[0] > 230 && p[1] > 190 && p[2] < 60) ++frame;
        }
    }
    EXPECT_GT(frame, 1000) << "the frame round the controls button";
    ui->ResumeGame();
}

}  // namespace
}  // namespace RugbyBase
