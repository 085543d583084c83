// The HUD in play, the pause overlay and the set-piece screens drawn into a real window (Xvfb and Mesa in CI), with
// pixels checked in chosen places. Set RUGBY_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "match/Director.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/LineoutUI.h"
#include "match_ui/MatchUIScene.h"
#include "match_ui/ScrumUI.h"
#include "controls/ControlsTemplate.h"
#include "controls/GameControls.h"
#include "players/TeamTacticsInterfaces.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Scrum.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "render/Graphics.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "test_support/WindowLeakCheck.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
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

class MatchUIScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        ::Testing::PauseLeakCheck();
        leakCheckPaused = true;
        Engine::Reset();
        Engine::WindowSettings settings;
        settings.Title = "match interface";
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window = Engine::Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        window->SyncScreenSize();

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
        driver.RunFrames(2);
        director->SetHighLevelState(DirectorState::HighLevelState::MatchInPlay);
        director->OnDirectorStateChanged.Invoke(DirectorState::HighLevelState::MatchInPlay);
    }
    void TearDown() override {
        Engine::Reset();
        window.reset();
        if (leakCheckPaused) ::Testing::ResumeLeakCheck();
    }
    Team* MakeTeam(const char* name, const char* shortName, const bool user) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, match->GetGameObject());
        object->AddComponent<SideAtTheControls>()->User = user;  // before the Team, which looks for it
        Team* const team = object->AddComponent<Team>();
        team->Match = match;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->ShortTeamName = shortName;
        return team;
    }
    void Draw(const char* name) {
        Engine::RenderDevice& device = Engine::Graphics::Device();
        ASSERT_EQ(window->DrawableWidth(), 1280);
        ASSERT_EQ(window->DrawableHeight(), 720);
        Engine::UI::DrawList list;
        for (int frame = 0; frame < 2; ++frame) {
            device.BeginFrame(1280, 720, kPitch);
            Engine::UI::DrawCanvases(list);
            Engine::UI::SubmitDrawList(list, device);
            device.EndFrame();
        }
        std::string error;
        EXPECT_TRUE(Engine::KeepScreenshot(device, 1280, 720, name, error)) << error;
        frame = Engine::ReadFrame(device, 1280, 720);
        ASSERT_EQ(frame.size(), 1280u * 720u * 4u);
    }
    std::array<int, 3> Pixel(const int x, const int y) const {
        const size_t i = (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }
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
                if (p[0] > level && p[1] > level && p[2] > level) ++count;
            }
        }
        return count;
    }

    static constexpr Engine::Color kPitch{0.16f, 0.42f, 0.18f, 1.0f};
    static constexpr Engine::Color kAccent{0.85f, 0.12f, 0.16f, 1.0f};
    static constexpr Engine::Color kButton{0.16f, 0.24f, 0.38f, 1.0f};

    std::unique_ptr<Engine::Window> window;
    bool leakCheckPaused = false;
    Engine::HeadlessDriver driver{1.0f / 60.0f};
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;
    GameMatchUI* ui = nullptr;
    Director* director = nullptr;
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
    hud->ProcessStatusMessages();
    driver.RunFrames(30);  // the notice slides in
    ASSERT_TRUE(hud->StatusPanel->ActiveInHierarchy()) << hud->StatusAnimator->CurrentStateName() << " [" << hud->StatusText->GetText() << "]";
    Draw("match_hud");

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
    EXPECT_LT(dimmed[1], static_cast<int>(kPitch.g * 255.0f * 0.6f)) << "the pitch is dimmed";
    EXPECT_GT(BrightPixels(440, 178, 400, 52, 200), 30) << "the resume caption";
    ui->ResumeGame();
}

TEST_F(MatchUIScreenshotTest, LineoutScreenOffersTheCallThenTheAimBar) {
    auto* const controls = VarnelGameControls::BuildGameControls(*Engine::GameObject::Create("Controls"));
    director->GameControls = controls;
    match->SetPossessionTeam(match->HomeTeam);
    auto lineout = std::make_shared<Lineout>(*match, Engine::Vector2(-35.0f, 10.0f));
    match->CurrentBreakdown = lineout;
    match->OnMatchStateChanged.Invoke(Match::MatchState::Lineout);
    lineout->CurrentPhase = Lineout::Phase::PrepareThrow;
    driver.RunFrames(1);
    Draw("lineout_call");
    ExpectColour(Pixel(985, 394), kButton, "the back (long) button, clear of its caption");
    ExpectColour(Pixel(985, 226), kButton, "the front (short) button");
    EXPECT_GT(BrightPixels(980, 256, 240, 60, 200), 30) << "the middle button's caption";
    ExpectColour(Pixel(1200, 560), kPitch, "no aim bar yet");

    LineoutUI* const screen = ui->GetComponentInChildren<LineoutUI>(true);
    ASSERT_NE(screen, nullptr);
    screen->SelectLength(Lineout::Length::Medium);
    driver.RunFrames(1);
    controls->RaiseSwipeEvent({600.0f, 100.0f}, {600.0f, 500.0f}, {0.0f, 1.0f}, 3.6f);  // a fill of 0.45
    controls->RaiseAction(nullptr, LineoutUI::kAimAction);
    driver.RunFrames(40);
    Draw("lineout_aim");
    ExpectColour(Pixel(1200, 150), {0.95f, 0.75f, 0.15f, 1.0f}, "the fill near the bottom of the bar");
    ExpectColour(Pixel(1162, 404), Engine::Color::white, "the mark at the call's height (0.6 of the bar)");
    ExpectColour(Pixel(985, 394), kPitch, "the call buttons are gone");
    EXPECT_GT(Pixel(1200, 150)[0] - Pixel(1200, 420)[0], 100) << "the bar above the fill is unfilled";
}

TEST_F(MatchUIScreenshotTest, PenaltyScreenShowsTheOptions) {
    match->SetPossessionTeam(match->HomeTeam);
    match->OnMatchStateChanged.Invoke(Match::MatchState::Penalty);
    driver.RunFrames(1);
    Draw("penalty_options");
    for (const int y : {410, 336, 262, 188}) ExpectColour(Pixel(484, y), kButton, "an option's button");
    EXPECT_GT(BrightPixels(480, 406, 320, 64, 200), 30) << "the first option's caption";
}

TEST_F(MatchUIScreenshotTest, ScrumScreenShowsTheMarkersOfBothSides) {
    match->SetPossessionTeam(match->HomeTeam);
    auto scrum = std::make_shared<Scrum>(*match, Engine::Vector2(0.0f, 0.0f));
    match->CurrentBreakdown = scrum;
    match->OnMatchStateChanged.Invoke(Match::MatchState::Scrum);
    scrum->CurrentPhase = Scrum::Phase::Set;
    scrum->PossessionPush = 0.5f;  // the home side's, which the person plays
    driver.RunFrames(60);
    Draw("scrum_push");
    ExpectColour(Pixel(1174, 260), {0.2f, 0.6f, 1.0f, 1.0f}, "the user's marker half-way up to the middle");
    ExpectColour(Pixel(1174, 558), {0.85f, 0.12f, 0.16f, 1.0f}, "the other side's marker at the top");
    ExpectColour(Pixel(1174, 170), kPitch, "nothing left at the bottom");
}

}  // namespace
}  // namespace RugbyBase
