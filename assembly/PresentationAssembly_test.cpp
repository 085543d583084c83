// A match shown through the presentation director: its assets load, exactly one camera is
// active once play is shown and the director (and through it the controls) knows which, and a
// try is followed by a replay, skippable, after which play resumes on the conversion camera; the
// presentation tree drives the match interface's captions and summaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assembly/AssemblyTestSupport.h"
#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "assembly/MatchAssembly.h"
#include "engine/ObjectTemplate.h"
#include "match_ui/GameMatchUI.h"
#include "match_ui/GameMatchUIHud.h"
#include "players/Team.h"
#include "presentation/PresentationDirector.h"
#include "presentation/ReplayRecording.h"
#include "render/Camera.h"

namespace RugbyBase {
namespace {

using S = DirectorState::HighLevelState;

class PresentationAssemblyTest : public Testing::AssemblyFixture {
protected:
    PresentationAssemblyTest() : AssemblyFixture(3, 60) {}

    // The match started with the presentation, run until it is in play.
    void StartShown() {
        MatchTemplates::AddPresentation(*root);
        ASSERT_NE(StartMatch(), nullptr);
        director = root->CurrentDirector();
        presentation = PresentationDirector::GetPresentationDirectorInstance();
        ASSERT_NE(presentation, nullptr);
        driver.RunUntil([&] { return director->HighLevelState() == S::MatchInPlay; }, 60 * 60);
        ASSERT_EQ(director->HighLevelState(), S::MatchInPlay);
        driver.RunFrames(5);
    }

    int ActiveCameras() const {
        int active = 0;
        for (int i = 0; i < presentation->CameraCount(); ++i) {
            const Engine::Camera* const camera = presentation->GetCamera(static_cast<CameraType>(i));
            if (camera && camera->GetGameObject()->ActiveInHierarchy()) ++active;
        }
        return active;
    }

    // A try: the rules give the conversion to the scoring side.
    void ScoreATry() {
        Match& match = *director->Match;
        match.SetupRestartOfPlayState(Match::MatchState::Conversion, {10.0f, 40.0f}, match.HomeTeam);
    }

    BT::BehaviorTree* Tree() const { return presentation->GetComponent<BT::BehaviorTree>(); }

    Director* director = nullptr;
    PresentationDirector* presentation = nullptr;
};

TEST(PresentationAssets, TheCameraSetAndThePresentationTreeLoad) {
    Engine::Reset();
    MatchTemplates::RegisterMatchAssembly();
    EXPECT_EQ(MatchTemplates::CheckPresentationAssets(), std::vector<std::string>{});
    Engine::Reset();
}

TEST_F(PresentationAssemblyTest, PlayIsShownThroughOneCameraThatTheDirectorKnows) {
    StartShown();
    for (int frame = 0; frame < 120; ++frame) {
        driver.RunFrames(1);
        ASSERT_EQ(ActiveCameras(), 1) << frame;
        EXPECT_EQ(director->GetActiveCamera(), presentation->GetActiveCamera());
    }
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::GameplayFollowBehind));
}

TEST_F(PresentationAssemblyTest, ATryIsReplayedThenTheConversionIsShown) {
    StartShown();
    ScoreATry();
    driver.RunFrames(2);
    ASSERT_EQ(director->HighLevelState(), S::Replay);
    const Engine::Camera* const replayCamera = presentation->GetActiveCamera();
    EXPECT_NE(replayCamera, presentation->GetCamera(CameraType::GameplayFollowBehind));
    EXPECT_EQ(ActiveCameras(), 1);
    // The replay runs one pass of its 7 s recording, then play returns on the conversion camera.
    driver.RunUntil([&] { return director->HighLevelState() != S::Replay; }, 60 * 10);
    EXPECT_EQ(director->HighLevelState(), S::MatchInPlay);
    driver.RunFrames(1);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Conversion));
    EXPECT_EQ(ActiveCameras(), 1);
}

TEST_F(PresentationAssemblyTest, AReplayCanBeSkipped) {
    StartShown();
    ScoreATry();
    driver.RunFrames(30);
    ASSERT_EQ(director->HighLevelState(), S::Replay);
    Tree()->SetVariable("SkipReplay", true);
    driver.RunFrames(5);  // the end poses the last frame, and two frames later play is back
    EXPECT_EQ(director->HighLevelState(), S::MatchInPlay);
    EXPECT_EQ(presentation->GetActiveCamera(), presentation->GetCamera(CameraType::Conversion));
}

TEST_F(PresentationAssemblyTest, AStateChangeOtherThanIntoTheReplayEmptiesEveryRecording) {
    StartShown();
    const auto* const ball = director->Match->Ball->GetComponent<TransformRecorder>();
    ASSERT_NE(ball, nullptr);
    driver.RunFrames(20);
    ASSERT_GT(ball->FrameCount(), 20);
    EXPECT_EQ(ball->BufferFrameCount(), 420);
    director->SetHighLevelState(S::MatchInPlay);  // the same state still resets
    EXPECT_EQ(ball->FrameCount(), 1);
    EXPECT_EQ(director->RecorderManager->Duration(), 0.0f);
    driver.RunFrames(30);
    director->StartReplay();  // into the replay: the recording is what is played back
    EXPECT_EQ(ball->FrameCount(), 31);
    EXPECT_GT(director->RecorderManager->Duration(), 0.4f);
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST_F(PresentationAssemblyTest, ThePresentationTreeDrivesTheMatchInterface) {
    MatchTemplates::AddPresentation(*root);
    root->DirectorGenerator->MatchGenerator->ResponderTemplates.push_back(
        Engine::ObjectTemplates::Get<MatchResponder>(MatchTemplates::kGameMatchUI));
    ASSERT_NE(StartMatch(), nullptr);
    director = root->CurrentDirector();
    std::vector<std::string> shown;
    director->OnDirectorMessage.AddListener([&shown](const DirectorBaseMessage& message) {
        if (message.MessageName == "showoverlay") shown.push_back(message.ContextString);
    });
    const auto wasShown = [&shown](const char* name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    driver.RunUntil([&] { return director->HighLevelState() == S::MatchInPlay; }, 60 * 60);
    driver.RunFrames(5);
    const GameMatchUI* const ui = Engine::FindObjectOfType<GameMatchUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(wasShown("introteamversus"));
    EXPECT_TRUE(wasShown("introanthemhome"));
    EXPECT_TRUE(ui->Hud()->IsVisible());
    for (const auto caption : {GameMatchUI::OverlayCase::TeamVersus, GameMatchUI::OverlayCase::Anthem,
                               GameMatchUI::OverlayCase::Haka}) {
        ASSERT_NE(ui->Overlay(caption), nullptr);
        EXPECT_FALSE(ui->Overlay(caption)->IsVisible()) << "no caption outlasts the pre-match";
    }
    driver.RunUntil([&] { return director->HighLevelState() == S::HalfTime; }, 60 * 240);
    ASSERT_EQ(director->HighLevelState(), S::HalfTime);
    driver.RunFrames(2);
    EXPECT_TRUE(ui->Overlay(GameMatchUI::OverlayCase::Interval)->IsVisible());
    EXPECT_FALSE(ui->Hud()->IsVisible());
    driver.RunUntil([&] { return director->HighLevelState() == S::MatchInPlay; }, 60 * 60);
    EXPECT_FALSE(ui->Overlay(GameMatchUI::OverlayCase::Interval)->IsVisible());
    EXPECT_TRUE(ui->Hud()->IsVisible());
}

}  // namespace
}  // namespace RugbyBase
