// The HUD in play and the pause overlay drawn into a real window (Xvfb and Mesa in CI), with
// pixels checked in chosen places. Set RUGBY_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "match/Director.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match_ui/GameMatchUICaptions.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/MatchUIScene.h"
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
        match->HomeTeam = MakeTeam("Home", "NZL");
        match->AwayTeam = MakeTeam("Away", "FRA");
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
    Team* MakeTeam(const char* name, const char* shortName) {
        Team* const team = Engine::GameObject::Create(name, match->GetGameObject())->AddComponent<Team>();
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

TEST_F(MatchUIScreenshotTest, AnthemCaptionSitsLowWithTheSidesBadge) {
    match->HomeTeam->TeamData->NameKey = "Northland";
    ui->ShowHideOverlay("introanthemhome", true);
    driver.RunFrames(40);  // past the pre-wait
    Draw("match_anthem");

    ExpectColour(Pixel(294, 100), kAccent, "the caption's stripe");
    ExpectColour(Pixel(20, 300), kPitch, "the play above the caption shows through");
    EXPECT_GT(BrightPixels(410, 74, 560, 56, 200), 40) << "the side's name";
    EXPECT_GT(BrightPixels(314, 75, 80, 80, 200), 200) << "the badge, white for a side with no kit";
}

TEST_F(MatchUIScreenshotTest, IntervalSummaryShowsTheHeaderAndStatistics) {
    ui->ShowHideOverlay("halftime", true);
    auto* const interval = ui->GetComponent<MatchUIInterval>();
    interval->SetHeader(Match::MatchPeriod::FirstHalf);
    Draw("match_interval");

    const auto panel = Pixel(300, 500);
    EXPECT_LT(std::max({panel[0], panel[1], panel[2]}), 60) << "the summary's dark panel over the pitch";
    EXPECT_GT(BrightPixels(290, 110 + 440, 700, 56, 200), 60) << "the header";
    EXPECT_GT(BrightPixels(410, 110 + 320, 80, 40, 200), 10) << "the first home statistic";
}

}  // namespace
}  // namespace RugbyBase
