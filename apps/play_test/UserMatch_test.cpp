// A person's match in the window, under Xvfb with Mesa's software renderer. The home side is
// played from a recorded stream of pad input (PadStream.json, recorded from PadPerson below), from
// the load to five minutes on the match clock; the pad's player must gain ground, pass and tackle.
// A second test steers a carrier with the arrow keys. A third plays the set pieces by keyboard
// through the game's interface (KeyStream.json, recorded from KeyPerson below) and checks each
// screen's key hints as drawn.
//
// The simulation steps at the headless runner's fixed 1/30 s and only the set frames are drawn:
// drawing every frame in software would take longer than the match. The pictures are compared
// with small references (reference/*.png) as block averages: Mesa versions differ in edge pixels
// and shader rounding, which averaging over 10x10-pixel blocks absorbs, while a black screen, a
// lost pitch, a wrong camera or players drawn elsewhere still change whole blocks.
//
// A change of play changes the match the stream was recorded on: RUGBY_RECORD_PAD=1 records the
// stream afresh (RUGBY_RECORD_KEYS=1 the keyboard's), RUGBY_UPDATE_REFERENCES=1 writes the
// references, RUGBY_SCREENSHOT_DIR keeps the frames to look at. Run with `ctest -L play`.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assembly/MatchAssembly.h"
#include "audio/Audio.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/PlayerStats.h"
#include "match/Statistics.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/StatisticsTally.h"
#include "match_ui/KeyHint.h"
#include "match_ui/LineoutUI.h"
#include "match_ui/PenaltyUI.h"
#include "match_ui/ScrumUI.h"
#include "player_ai/ConditionTasks.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/Team.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/PresentationDirector.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "ui/DrawList.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "window/Window.h"
#include "team_tactics/TeamAI.h"
#include "test_support/WindowLeakCheck.h"
#include "viewer/DemoScene.h"
#include "viewer/MatchWindow.h"

namespace {

using namespace RugbyBase;

constexpr float kFrameTime = 1.0f / 30.0f;
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 360;
constexpr int32_t kBlock = 10;  // reference pictures are 64x36 block averages
constexpr int32_t kBlocksX = kWidth / kBlock;
constexpr int32_t kBlocksY = kHeight / kBlock;
// Normal time lasts 80 real minutes: the match clock keeps real time, so the first five
// minutes are five minutes of play (9,000 frames and the walk-out before them).
constexpr int32_t kLengthSeconds = 4800;
constexpr float kFiveMinutes = 5.0f * 60.0f;
// A called tackle closes in for at most 2 s before the grab or the dive.
constexpr int32_t kTackleFrames = 30 * 3;
constexpr int32_t kMaxFrames = 30 * 60 * 12;  // a stalled match fails instead of running on

const std::string kFolder = RUGBY_PLAY_TEST_DIR;

// The frames drawn and compared, counted from the first frame after the load.
constexpr std::array<int32_t, 3> kShotFrames = {1200, 6600, 9000};

using Picture = std::vector<float>;  // kBlocksX x kBlocksY x RGB, 0..255, top row first

Picture BlockAverages(const std::vector<uint8_t>& rgba) {
    Picture out(static_cast<std::size_t>(kBlocksX * kBlocksY * 3), 0.0f);
    for (int32_t y = 0; y < kHeight; ++y) {
        const int32_t row = kHeight - 1 - y;  // the frame comes bottom row first
        for (int32_t x = 0; x < kWidth; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            const std::size_t to = (static_cast<std::size_t>(row / kBlock) * kBlocksX + static_cast<std::size_t>(x / kBlock)) * 3;
            for (std::size_t c = 0; c < 3; ++c) out[to + c] += rgba[from + c];
        }
    }
    for (float& v : out) v /= static_cast<float>(kBlock * kBlock);
    return out;
}

std::string ReferencePath(const int32_t frame) { return kFolder + "/reference/frame_" + std::to_string(frame) + ".png"; }

bool WriteReference(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> bytes(picture.size());
    for (std::size_t i = 0; i < picture.size(); ++i) bytes[i] = static_cast<uint8_t>(std::lround(picture[i]));
    return stbi_write_png(path.c_str(), kBlocksX, kBlocksY, 3, bytes.data(), kBlocksX * 3) != 0;
}

std::optional<Picture> ReadReference(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(0);  // the texture loader leaves it set
    unsigned char* const data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return std::nullopt;
    std::optional<Picture> out;
    if (w == kBlocksX && h == kBlocksY) out = Picture(data, data + static_cast<std::ptrdiff_t>(w * h * 3));
    stbi_image_free(data);
    return out;
}

// What the frame must share with its reference: nearly every block within a few levels, and
// the mean difference small.
void ExpectLike(const Picture& got, const Picture& want, const int32_t frame) {
    double sum = 0.0;
    int32_t far = 0;
    for (std::size_t block = 0; block < got.size() / 3; ++block) {
        float worst = 0.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            const float d = std::fabs(got[block * 3 + c] - want[block * 3 + c]);
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 40.0f) ++far;
    }
    const double mean = sum / static_cast<double>(got.size());
    EXPECT_LT(mean, 6.0) << "frame " << frame << " differs from " << ReferencePath(frame);
    EXPECT_LE(far, kBlocksX * kBlocksY / 50) << "frame " << frame << ": blocks far from the reference";
}

// The green of the grass over much of the lower half: the camera looks at the pitch.
int32_t GrassBlocks(const Picture& p) {
    int32_t count = 0;
    for (int32_t y = kBlocksY / 2; y < kBlocksY; ++y) {
        for (int32_t x = 0; x < kBlocksX; ++x) {
            const float* const c = &p[static_cast<std::size_t>(y * kBlocksX + x) * 3];
            if (c[1] > c[0] + 8.0f && c[1] > c[2] + 8.0f) ++count;
        }
    }
    return count;
}

int32_t Tackles(const PlayerStats& stats) {
    return stats.GetEventCount(PlayerStatsEventType::StandingTackleSuccess) +
           stats.GetEventCount(PlayerStatsEventType::DiveTackleSuccess);
}

// The person the stored stream was recorded from (RUGBY_RECORD_PAD=1 records it afresh): he
// watches the match and works the pad as a player would. With the ball he runs up the pitch,
// sprinting in space, and passes toward his nearest team-mate when a tackler closes; in defence
// he steers at the carrier, sprints in, and presses tackle once within reach.
class PadPerson {
public:
    // Only what a person must do for play to go on, since the set pieces wait for him: Kick for
    // the side's own kick-offs, drop-outs and conversions (it stops the aim's angle sweep, then its
    // force sweep), tap and go at the side's penalties, the middle call at every lineout and the
    // throw held to about half-way at the side's own, and Kick to push in the scrum.
    void PlaySetPieces(const Match& match, const Team& home, const int64_t ms, std::vector<Engine::InputEvent>& out) {
        for (Held& held : held_) {
            if (held.untilMs > 0 && ms >= held.untilMs) {
                out.push_back({ms, Engine::InputEventType::ButtonUp, static_cast<int32_t>(held.button)});
                held.untilMs = 0;
            }
        }
        if (ms < nextSetPieceMs_) return;
        using State = Match::MatchState;
        const State state = match.State();
        const bool ours = match.PossessionTeam().Get() == &home;
        if (ours && (state == State::KickOff || state == State::Dropout || state == State::Conversion)) {
            Press(Engine::ControllerButton::North, ms, out);
            nextSetPieceMs_ = ms + 1500;
        } else if (ours && state == State::Penalty) {
            Press(Engine::ControllerButton::South, ms, out);
            nextSetPieceMs_ = ms + 1500;
        } else if (state == State::Lineout) {
            if (!called_) {
                Press(Engine::ControllerButton::North, ms, out);
                called_ = true;
                nextSetPieceMs_ = ms + 500;
            } else if (ours) {
                Press(Engine::ControllerButton::South, ms, out, 450);
                nextSetPieceMs_ = ms + 2000;
            }
        } else if (state == State::Scrum) {
            Press(Engine::ControllerButton::North, ms, out);
            nextSetPieceMs_ = ms + 400;
        }
        if (state != State::Lineout) called_ = false;
    }

    void Frame(const Match& match, const Team& home, const Player* controlled, const int64_t ms,
               std::vector<Engine::InputEvent>& out) {
        PlaySetPieces(match, home, ms, out);
        Engine::Vector2 stick{0.0f, 0.9f};
        bool sprint = false;
        const Player* const carrier = match.Ball ? match.Ball->PossessionPlayer().Get() : nullptr;
        const bool openPlay = match.State() == Match::MatchState::OpenPlay;
        if (controlled && carrier && openPlay) {
            const Engine::Vector2 at = controlled->PitchPosition();
            const float heading = home.TeamHeading.y;  // pitch to side-relative and back
            if (carrier == controlled) {
                const float threat = Nearest(*match.AwayTeam.Get(), at, nullptr).distance;
                sprint = threat > 8.0f;
                if (threat < 4.0f && ms >= nextPassMs_) {
                    const Nearest mate = Nearest(home, at, controlled);
                    if (mate.player) {
                        const bool left = (mate.player->PitchPosition().x - at.x) * heading < 0.0f;
                        Press(left ? Engine::ControllerButton::West : Engine::ControllerButton::East, ms, out);
                        nextPassMs_ = ms + 1500;
                    }
                }
            } else if (carrier->Team.Get() != &home) {
                const Engine::Vector2 to = (carrier->PitchPosition() - at) * heading;
                const float distance = to.Magnitude();
                if (distance > 0.01f) stick = to / distance;
                sprint = distance < 12.0f;
                if (distance < 3.5f && ms >= nextTackleMs_) {
                    Press(Engine::ControllerButton::South, ms, out);
                    nextTackleMs_ = ms + 2500;
                }
            }
        }
        // The stick in steps of 0.1, sent when it moves, as a pad's driver reports it.
        const Engine::Vector2 step{std::round(stick.x * 10.0f) / 10.0f, std::round(stick.y * 10.0f) / 10.0f};
        if (step.x != stick_.x) out.push_back({ms, Engine::InputEventType::Axis, 0, step.x});
        if (step.y != stick_.y) out.push_back({ms, Engine::InputEventType::Axis, 1, step.y});
        stick_ = step;
        if (sprint != sprinting_) {
            out.push_back({ms, sprint ? Engine::InputEventType::ButtonDown : Engine::InputEventType::ButtonUp,
                           static_cast<int32_t>(Engine::ControllerButton::RightShoulder)});
            sprinting_ = sprint;
        }
    }

private:
    struct Held {
        Engine::ControllerButton button;
        int64_t untilMs = 0;
    };
    struct Nearest {
        const Player* player = nullptr;
        float distance = 1e9f;
        Nearest(const Team& team, const Engine::Vector2& at, const Player* except) {
            for (const Team::RosterPlayer& rostered : team.ActivePlayerList) {
                const Player* const p = rostered.Get();
                if (!p || p == except) continue;
                const float d = (p->PitchPosition() - at).Magnitude();
                if (d < distance) distance = d, player = p;
            }
        }
    };
    void Press(const Engine::ControllerButton button, const int64_t ms, std::vector<Engine::InputEvent>& out,
               const int64_t holdMs = 100) {
        for (Held& held : held_) {
            if (held.button != button) continue;
            if (held.untilMs > 0) return;
            out.push_back({ms, Engine::InputEventType::ButtonDown, static_cast<int32_t>(button)});
            held.untilMs = ms + holdMs;
        }
    }

    std::array<Held, 4> held_{{{Engine::ControllerButton::South},
                               {Engine::ControllerButton::West},
                               {Engine::ControllerButton::East},
                               {Engine::ControllerButton::North}}};
    Engine::Vector2 stick_{0.0f, 0.0f};
    bool sprinting_ = false;
    int64_t nextPassMs_ = 0;
    int64_t nextTackleMs_ = 0;
    int64_t nextSetPieceMs_ = 0;
    bool called_ = false;
};

class UserMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        ::Testing::PauseLeakCheck();
        leakCheckPaused_ = true;
        Engine::Reset();
        Engine::Random::InitState(7);
        MatchTemplates::RegisterMatchAssembly();
        Engine::WindowSettings settings;
        settings.Title = "user match";
        settings.Width = width_;
        settings.Height = height_;
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window_ = Engine::Window::Open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
        window_->SyncScreenSize();
        Engine::Input::Clear();
        Viewer::StartSound(true, "play_tests");
    }
    void TearDown() override {
        Engine::Loop::RemoveHook(drawHook_);
        Engine::Loop::RemoveHook(frameHook_);
        view_.reset();
        scene_.reset();
        Engine::Audio::DetachFromFrameLoop();
        Engine::Audio::Shutdown();
        Engine::Reset();
        window_.reset();
        if (leakCheckPaused_) ::Testing::ResumeLeakCheck();
    }

    // Loads the home side's match for the pad and starts it as the game does, with the scene
    // that shows it; frames are drawn only while draw_ is set.
    void StartMatch(const bool gameInterface = false) {
        MatchSetUpChoices choices;
        choices.User = MatchData::UserTeamSelection::Home;
        choices.LengthSeconds = kLengthSeconds;
        const MatchSetUp setUp = MatchLaunch::Build(choices);
        ASSERT_TRUE(setUp.Record) << setUp.Error;
        RootGenerator* const root = MatchTemplates::CreateRootGenerator();
        ASSERT_NE(root, nullptr);
        root->InputAxes = &Engine::Input::HorizontalVerticalAxes;
        if (auto* const players = root->GetGameObject()->GetComponent<PlayerGenerator>()) players->UseAuthoredAppearance();
        MatchTemplates::AddPresentation(*root);
        if (gameInterface) Viewer::AddMatchInterface(*root, Viewer::MatchInterface::Game);
        Director* const director = Viewer::LoadAndStartMatch(*root, setUp.Record);
        ASSERT_TRUE(director && director->Match);
        match_ = director->Match.Get();
        home_ = match_->HomeTeam.Get();
        homeAI_ = TeamAIOf(home_);
        ASSERT_TRUE(home_ && homeAI_ && homeAI_->UserControlled() && match_->Ball && match_->Clock);

        scene_ = std::make_unique<Viewer::DemoScene>(Viewer::FindPitchSize());
        if (PresentationDirector::GetPresentationDirectorInstance()) scene_->MainCamera()->GetGameObject()->SetActive(false);
        view_ = std::make_unique<Viewer::MatchView>(*match_, *scene_);
        Viewer::LookAtTheWeather(*director, false);
        frameHook_ = Engine::Loop::AddHook(Engine::FramePhase::Frame, [this] { view_->Frame(kFrameTime); });
        drawHook_ = Engine::Loop::AddHook(Engine::FramePhase::Drawing, [this, gameInterface] {
            if (!draw_) return;
            if (gameInterface) {
                Viewer::DrawFrame(canvases_);  // the interface's canvases over the scene
                return;
            }
            Engine::RenderDevice& device = Engine::Graphics::Device();
            const auto cameras = Engine::Camera::AllCameras();
            device.BeginFrame(kWidth, kHeight, cameras.empty() ? Engine::Color::black : cameras[0]->BackgroundColor());
            Engine::Graphics::RenderScene();
            device.EndFrame();
        });
    }

    // The home player the pad moves now; at a kick-off the side's controlled player is the
    // ball holder of either side, and none of ours.
    Player* ControlledHomePlayer() const {
        const PlayerAI* const ai = homeAI_->ControlledPlayer.Get();
        Player* const player = ai ? ai->Player.Get() : nullptr;
        return player && player->Team.Get() == home_ ? player : nullptr;
    }

    // The frame just drawn, kept under `name` when RUGBY_SCREENSHOT_DIR asks, as block averages.
    Picture Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Engine::KeepScreenshot(Engine::Graphics::Device(), kWidth, kHeight, name, error)) << error;
        const std::vector<uint8_t> rgba = Engine::ReadFrame(Engine::Graphics::Device(), kWidth, kHeight);
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
        window_->Present();
        return rgba.size() == static_cast<std::size_t>(kWidth * kHeight * 4) ? BlockAverages(rgba) : Picture{};
    }

    // The window's size: the game's interface is laid out for the game's own 1280x720.
    int32_t width_ = kWidth;
    int32_t height_ = kHeight;
    std::unique_ptr<Engine::Window> window_;
    bool leakCheckPaused_ = false;
    Match* match_ = nullptr;
    Team* home_ = nullptr;
    TeamAI* homeAI_ = nullptr;
    std::unique_ptr<Viewer::DemoScene> scene_;
    std::unique_ptr<Viewer::MatchView> view_;
    Engine::HookId frameHook_;
    Engine::HookId drawHook_;
    bool draw_ = false;
    Engine::UI::DrawList canvases_;
};

TEST_F(UserMatchTest, PadStreamPlaysTheFirstFiveMinutes) {
    std::ifstream file(kFolder + "/PadStream.json");
    ASSERT_TRUE(file) << kFolder << "/PadStream.json";
    const nlohmann::json stored = nlohmann::json::parse(file);
    Engine::AssetErrors errors("PadStream.json");
    Engine::AssetReader reader(stored, errors);
    std::optional<Engine::ScriptedInputSource> pad = Engine::ScriptedInputSource::Read(reader);
    ASSERT_TRUE(pad) << errors.First();

    ASSERT_NO_FATAL_FAILURE(StartMatch());
    Match& match = *match_;
    Team* const home = home_;
    MatchTally* const tally = MatchTally::Of(&match);
    ASSERT_NE(tally, nullptr);

    // What the person's player did: the ground carried, the passes thrown and the tackles made
    // while the pad controlled him, each seen across the frame that did it.
    float ground = 0.0f;
    int32_t passes = 0;
    int32_t tackles = 0;
    std::unordered_map<const Player*, int32_t> lastControlled;  // the last frame the pad had him
    std::unordered_map<const Player*, int32_t> tacklesSeen;
    bool kickedOff = false;
    std::vector<Picture> shots;
    const bool recording = std::getenv("RUGBY_RECORD_PAD") != nullptr;
    PadPerson person;
    std::vector<Engine::InputEvent> frameEvents;
    std::vector<Engine::InputEvent> recorded;
    double recordedMs = 0.0;
    int32_t frame = 0;
    const bool update = std::getenv("RUGBY_UPDATE_REFERENCES") != nullptr;
    for (; frame < kMaxFrames && match.Clock->CurrentOfficialTimeClamped() < kFiveMinutes; ++frame) {
        Player* const controlled = ControlledHomePlayer();
        const bool carrying = controlled && match.Ball->PossessionPlayer().Get() == controlled;
        const float yBefore = controlled ? controlled->RelativePitchPosition().y : 0.0f;
        const bool defending = match.State() == Match::MatchState::OpenPlay && match.PossessionTeam() &&
                               match.PossessionTeam() != match.HomeTeam;
        const int32_t passesBefore = tally->GetCount(true, TallyFigure::PassThrown);

        draw_ = std::find(kShotFrames.begin(), kShotFrames.end(), frame) != kShotFrames.end();
        if (recording) {
            // The frame's events, stamped as the stream's playhead will reach them.
            recordedMs += static_cast<double>(kFrameTime) * 1000.0;
            frameEvents.clear();
            person.Frame(match, *home, controlled, static_cast<int64_t>(std::floor(recordedMs)), frameEvents);
            Engine::Input::BeginFrame();
            for (const Engine::InputEvent& e : frameEvents) Engine::Input::Feed(e);
            Engine::Input::EndEvents(kFrameTime);
            recorded.insert(recorded.end(), frameEvents.begin(), frameEvents.end());
        } else {
            pad->PlayFrame(kFrameTime);
        }
        Engine::Loop::RunFrame(kFrameTime);
        if (draw_) shots.push_back(Shot("user_match_" + std::to_string(frame)));

        // A tackle the pad called for is made a moment later, by a player the side may no
        // longer name as its controlled one.
        for (const Team::RosterPlayer& rostered : home->ActivePlayerList) {
            const Player* const player = rostered.Get();
            if (!player || !player->PlayerStats) continue;
            int32_t& seen = tacklesSeen[player];
            const int32_t now = Tackles(*player->PlayerStats);
            const auto last = lastControlled.find(player);
            if (now > seen && last != lastControlled.end() && frame - last->second <= kTackleFrames) tackles += now - seen;
            seen = now;
        }
        kickedOff = kickedOff || match.Clock->CurrentOfficialTimeClamped() > 0.0f;
        if (!controlled) continue;
        if (carrying && match.Ball->PossessionPlayer().Get() == controlled) {
            ground += controlled->RelativePitchPosition().y - yBefore;
        }
        if (carrying && tally->GetCount(true, TallyFigure::PassThrown) > passesBefore) ++passes;
        if (defending) lastControlled[controlled] = frame;
    }

    ASSERT_TRUE(kickedOff);
    ASSERT_GE(match.Clock->CurrentOfficialTimeClamped(), kFiveMinutes) << "the clock stood after " << frame << " frames";
    if (recording) {
        std::ofstream stream(kFolder + "/PadStream.json");
        std::string text = Engine::ScriptedInputSource(recorded).ToJson().dump();
        // One event a line, so a new recording reads as a diff.
        for (std::size_t at = text.find("},{"); at != std::string::npos; at = text.find("},{", at + 3)) text.replace(at, 3, "},\n{");
        stream << text << "\n";
        ASSERT_TRUE(stream) << kFolder << "/PadStream.json";
    }
    std::printf("%d frames; user carries gained %.1f m, %d passes, %d tackles\n", frame, ground, passes, tackles);
    EXPECT_GT(ground, 10.0f) << "the pad's player gained no ground";
    EXPECT_GE(passes, 1) << "the pad's player passed no ball";
    EXPECT_GE(tackles, 1) << "the pad's player made no tackle";

    ASSERT_EQ(shots.size(), kShotFrames.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int32_t at = kShotFrames[i];
        EXPECT_GT(GrassBlocks(shots[i]), kBlocksX * kBlocksY / 8) << "frame " << at << " shows little of the pitch";
        if (update) {
            EXPECT_TRUE(WriteReference(shots[i], ReferencePath(at))) << ReferencePath(at);
            continue;
        }
        const std::optional<Picture> reference = ReadReference(ReferencePath(at));
        ASSERT_TRUE(reference) << ReferencePath(at) << " is missing or not " << kBlocksX << "x" << kBlocksY;
        ExpectLike(shots[i], *reference, at);
    }
}

}  // namespace

namespace {

// The keyboard moves the player it controls: from the first carry of the home side in open play,
// Left then Right (with Up held) take the carrier to his left, then to his right, while he runs
// on up the pitch. Pictures of both ends are kept under RUGBY_SCREENSHOT_DIR to look at.
TEST_F(UserMatchTest, KeysSteerTheCarrier) {
    constexpr float kSpace = 7.0f;  // no opponent this near: the keys have time to show
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    // No input but the set pieces': the carrier stands on an idle stick.
    PadPerson restarts;
    std::vector<Engine::InputEvent> restartEvents;
    int64_t idleMs = 0;
    const auto idleFrame = [&] {
        restartEvents.clear();
        restarts.PlaySetPieces(*match_, *home_, idleMs, restartEvents);
        Engine::Input::BeginFrame();
        for (const Engine::InputEvent& e : restartEvents) Engine::Input::Feed(e);
        Engine::Input::EndEvents(kFrameTime);
        Engine::Loop::RunFrame(kFrameTime);
        idleMs += static_cast<int64_t>(kFrameTime * 1000.0f);
    };
    // The first carry shows the attack panel's tutorial, which holds play while it is up; the
    // keys go to a later carrier in space, with play running.
    // A carrier who has run with the ball for a second: a half-back picking up at a ruck passes at
    // once, whatever the keys say.
    const Player* first = nullptr;
    const Player* holder = nullptr;
    int32_t held = 0;
    const auto carrying = [this, &first, &holder, &held] {
        const Player* const p = ControlledHomePlayer();
        if (!p || match_->State() != Match::MatchState::OpenPlay || match_->Ball->PossessionPlayer().Get() != p) return false;
        if (!first) first = p;
        held = p == holder ? held + 1 : 0;
        holder = p;
        if (p == first || held < 30 || Engine::Time::TimeScale() == 0.0f) return false;
        for (const Team::RosterPlayer& rostered : match_->AwayTeam->ActivePlayerList) {
            const Player* const opponent = rostered.Get();
            if (opponent && (opponent->PitchPosition() - p->PitchPosition()).Magnitude() < kSpace) return false;
        }
        return true;
    };
    // Carries of a second in space come a few times a half, not every few minutes: search longer
    // than a stalled match would take.
    for (int32_t frame = 0; frame < 3 * kMaxFrames && !carrying(); ++frame) idleFrame();
    Player* const carrier = ControlledHomePlayer();
    ASSERT_TRUE(carrying()) << "the home side never carried the ball twice";

    using Engine::InputEventType;
    const auto key = [](const int64_t ms, const InputEventType type, const Engine::KeyCode code) {
        return Engine::InputEvent{ms, type, static_cast<int32_t>(code)};
    };
    Engine::ScriptedInputSource keys({
        key(0, InputEventType::KeyDown, Engine::KeyCode::UpArrow),
        key(0, InputEventType::KeyDown, Engine::KeyCode::LeftArrow),
        key(700, InputEventType::KeyUp, Engine::KeyCode::LeftArrow),
        key(700, InputEventType::KeyDown, Engine::KeyCode::RightArrow),
        key(1400, InputEventType::KeyUp, Engine::KeyCode::RightArrow),
        key(1400, InputEventType::KeyUp, Engine::KeyCode::UpArrow),
    });
    const Engine::Vector2 start = carrier->RelativePitchPosition();
    Engine::Vector2 turn;
    for (int32_t frame = 0; frame < 42; ++frame) {
        draw_ = frame == 20 || frame == 41;
        keys.PlayFrame(kFrameTime);
        Engine::Loop::RunFrame(kFrameTime);
        if (draw_) Shot(frame == 20 ? "keys_left" : "keys_right");
        if (frame == 20) turn = carrier->RelativePitchPosition();
        ASSERT_EQ(match_->Ball->PossessionPlayer().Get(), carrier) << "frame " << frame << ": he lost the ball";
    }
    const Engine::Vector2 end = carrier->RelativePitchPosition();
    std::printf("keys: from (%.1f, %.1f) left to (%.1f, %.1f), right to (%.1f, %.1f)\n", start.x, start.y, turn.x, turn.y, end.x,
                end.y);
    // Side-relative: y toward the goal attacked, x to the right of a player facing it.
    EXPECT_LT(turn.x - start.x, -0.4f) << "Left did not take him left";
    EXPECT_GT(end.x - turn.x, 0.4f) << "Right did not take him right";
    EXPECT_GT(end.y - start.y, 2.0f) << "Up did not take him up the pitch";
}

}  // namespace

namespace {

// The person of the keyboard stream (KeyStream.json; RUGBY_RECORD_KEYS=1 records it afresh): a
// new player, he reads each decision screen of the game's interface for 13 s (the lineout call
// 14.5 s) before he answers it with the key its hint names (a kick's force 1 s after its aim), and
// leaves the rest of play to his side's players. The lineout's middle
// call (2) and the throw (Space held), tap and go at a penalty (3), Kick (K) to stop a kick's aim
// and then its force, K to push in the scrum.
class KeyPerson {
public:
    static constexpr int64_t kReadingMs = 13000;  // how long he reads a screen before he answers
    static constexpr int64_t kCallMs = 14500;     // the lineout call's, the longest: just inside 15 s
    static constexpr int64_t kForceMs = 1000;     // and a kick's force sweep after he stopped its aim

    struct Screens {
        const LineoutUI* Lineout = nullptr;
        const PenaltyUI* Penalty = nullptr;
        const ScrumUI* Scrum = nullptr;
        const KickPrompt* Kick = nullptr;
    };
    static bool Shown(const Engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool LineoutCallShown(const Screens& s) { return s.Lineout && Shown(s.Lineout->LengthsPanel); }
    static bool LineoutThrowShown(const Screens& s) {
        return s.Lineout && s.Lineout->AimBar && Shown(s.Lineout->AimBar->GetGameObject());
    }
    static bool PenaltyShown(const Screens& s) { return s.Penalty && Shown(s.Penalty->GetGameObject()); }
    static bool KickShown(const Screens& s) { return s.Kick && Shown(s.Kick->Panel); }
    static bool ScrumShown(const Screens& s) { return s.Scrum && s.Scrum->Bar && Shown(s.Scrum->Bar->GetGameObject()); }

    void Frame(const Screens& screens, const int64_t ms, std::vector<Engine::InputEvent>& out) {
        for (Held& held : held_) {
            if (held.untilMs > 0 && ms >= held.untilMs) {
                out.push_back({ms, Engine::InputEventType::KeyUp, static_cast<int32_t>(held.key)});
                held.untilMs = 0;
            }
        }
        using Engine::KeyCode;
        Answer(call_, LineoutCallShown(screens), ms, 1, [&] { Press(KeyCode::Alpha2, ms, out); }, kCallMs);
        Answer(throw_, LineoutThrowShown(screens), ms, 1, [&] { Press(KeyCode::Space, ms, out, 450); });
        Answer(penalty_, PenaltyShown(screens), ms, 1, [&] { Press(KeyCode::Alpha3, ms, out); });
        Answer(kick_, KickShown(screens), ms, 2, [&] { Press(KeyCode::K, ms, out); });
        if (ScrumShown(screens) && ms >= nextPushMs_) {
            Press(KeyCode::K, ms, out);
            nextPushMs_ = ms + 400;
        }
    }

private:
    struct Showing {
        bool shown = false;
        int64_t lastMs = 0;  // when it appeared, or his last answer
        int32_t answers = 0;
    };
    struct Held {
        Engine::KeyCode key;
        int64_t untilMs = 0;
    };
    template <class Act>
    static void Answer(Showing& showing, const bool shown, const int64_t ms, const int32_t presses, Act&& act,
                       const int64_t reading = kReadingMs) {
        if (shown && !showing.shown) showing = {true, ms, 0};
        showing.shown = shown;
        if (!shown || showing.answers >= presses || ms - showing.lastMs < (showing.answers == 0 ? reading : kForceMs)) return;
        act();
        showing.lastMs = ms;
        ++showing.answers;
    }
    void Press(const Engine::KeyCode key, const int64_t ms, std::vector<Engine::InputEvent>& out, const int64_t holdMs = 100) {
        for (Held& held : held_) {
            if (held.key != key || held.untilMs > 0) continue;
            out.push_back({ms, Engine::InputEventType::KeyDown, static_cast<int32_t>(key)});
            held.untilMs = ms + holdMs;
        }
    }

    std::array<Held, 4> held_{{{Engine::KeyCode::Alpha2}, {Engine::KeyCode::Alpha3}, {Engine::KeyCode::K}, {Engine::KeyCode::Space}}};
    Showing call_, throw_, penalty_, kick_;
    int64_t nextPushMs_ = 0;
};

// Where a hint is on the screen: the top of its text's rectangle, from the bottom.
float HintTop(const Engine::UI::Text& text) {
    const auto* const rect = text.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!rect) return 0.0f;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return corners[1].y;
}

// The key hint's text drawn in its place: pixels of the hint colour (the key labels' and the
// kick prompt's yellow) inside the text's rectangle, in a frame read bottom row first.
int32_t HintPixels(const std::vector<uint8_t>& rgba, const int32_t width, const int32_t height, const Engine::UI::Text& text) {
    const auto* const rect = text.GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!rect) return 0;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const int32_t x0 = std::clamp(static_cast<int32_t>(corners[0].x), 0, width);
    const int32_t x1 = std::clamp(static_cast<int32_t>(corners[2].x), 0, width);
    const int32_t y0 = std::clamp(static_cast<int32_t>(corners[0].y), 0, height);
    const int32_t y1 = std::clamp(static_cast<int32_t>(corners[2].y), 0, height);
    int32_t count = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t* const p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            if (p[0] > 170 && p[1] > 110 && p[1] < 230 && p[2] < 110 && p[0] - p[2] > 100) ++count;
        }
    }
    return count;
}

class UserMatchInterfaceTest : public UserMatchTest {
protected:
    UserMatchInterfaceTest() {
        width_ = 1280;
        height_ = 720;
    }
};

// The keyboard plays a lineout, a penalty and a kick-off through the game's interface, from a
// recorded stream: each screen names its keys for the keyboard as it appears, the keys it names
// answer it, and a person who answers within 15 s of a screen appearing is never called for
// time-wasting.
TEST_F(UserMatchInterfaceTest, KeysAnswerTheLineoutThePenaltyAndTheKickOffByTheirHints) {
    const bool recording = std::getenv("RUGBY_RECORD_KEYS") != nullptr;
    std::optional<Engine::ScriptedInputSource> keys;
    if (!recording) {
        std::ifstream file(kFolder + "/KeyStream.json");
        ASSERT_TRUE(file) << kFolder << "/KeyStream.json";
        const nlohmann::json stored = nlohmann::json::parse(file);
        Engine::AssetErrors errors("KeyStream.json");
        Engine::AssetReader reader(stored, errors);
        keys = Engine::ScriptedInputSource::Read(reader);
        ASSERT_TRUE(keys) << errors.First();
    }
    ASSERT_NO_FATAL_FAILURE(StartMatch(true));
    Match& match = *match_;
    KeyPerson::Screens screens;
    screens.Lineout = Engine::FindObjectOfType<LineoutUI>(true);
    screens.Penalty = Engine::FindObjectOfType<PenaltyUI>(true);
    screens.Scrum = Engine::FindObjectOfType<ScrumUI>(true);
    screens.Kick = Engine::FindObjectOfType<KickPrompt>(true);
    ASSERT_TRUE(screens.Lineout && screens.Penalty && screens.Scrum && screens.Kick) << "the game's interface is not there";

    // Time-wasting called on the person's side: a restart awarded to the other side for it.
    int32_t timewasting = 0;
    ASSERT_TRUE(match.Messenger);
    match.Messenger->OnTeamMessage.AddListener(
        [&timewasting, &match](const TeamRef&, const MessagePtr& message) {
            const auto* const notice = dynamic_cast<const MatchBehavior::InfringementMessage*>(message.get());
            if (notice && notice->InfringementType == "Timewasting" && notice->AwardedTeam != match.HomeTeam) ++timewasting;
        },
        this);

    // Each decision: when its screen first appeared and went again, and its hint as drawn a
    // second after it appeared.
    struct Decision {
        const char* name;
        std::function<bool()> shown;
        std::vector<std::string> texts;  // the hints' texts and their pixels, when drawn
        std::vector<int32_t> pixels;
        int32_t appeared = -1, answered = -1;
    };
    const auto ownKickOff = [&screens, &match] {
        return KeyPerson::KickShown(screens) && match.State() == Match::MatchState::KickOff && match.PossessionTeam() == match.HomeTeam;
    };
    std::array<Decision, 3> decisions{{{"lineout call", [&screens] { return KeyPerson::LineoutCallShown(screens); }, {}, {}},
                                       {"penalty choice", [&screens] { return KeyPerson::PenaltyShown(screens); }, {}, {}},
                                       {"kick-off's aim", ownKickOff, {}, {}}}};
    const auto hintsOf = [&screens](const std::size_t decision) {
        std::vector<const Engine::UI::Text*> hints;
        const auto add = [&hints](const Engine::GameObject* button) {
            const KeyHint* const hint = button ? button->GetComponent<KeyHint>() : nullptr;
            hints.push_back(hint ? hint->Target : nullptr);
        };
        if (decision == 0) {
            for (const LineoutUILengthButton* b : screens.Lineout->LengthButtons) add(b->GetGameObject());
        } else if (decision == 1) {
            for (const PenaltyUIPenaltyButton* b : screens.Penalty->PenaltyButtons) add(b->GetGameObject());
        } else {
            hints.push_back(screens.Kick->Target);
        }
        return hints;
    };

    KeyPerson person;
    std::vector<Engine::InputEvent> frameEvents;
    std::vector<Engine::InputEvent> recorded;
    double recordedMs = 0.0;
    const auto done = [&decisions] {
        return std::all_of(decisions.begin(), decisions.end(), [](const Decision& d) { return d.answered >= 0; });
    };
    int32_t frame = 0;
    for (; frame < kMaxFrames && !done(); ++frame) {
        draw_ = std::any_of(decisions.begin(), decisions.end(), [frame](const Decision& d) { return d.appeared >= 0 && frame == d.appeared + 30; });
        if (recording) {
            recordedMs += static_cast<double>(kFrameTime) * 1000.0;
            frameEvents.clear();
            person.Frame(screens, static_cast<int64_t>(std::floor(recordedMs)), frameEvents);
            Engine::Input::BeginFrame();
            for (const Engine::InputEvent& e : frameEvents) Engine::Input::Feed(e);
            Engine::Input::EndEvents(kFrameTime);
            recorded.insert(recorded.end(), frameEvents.begin(), frameEvents.end());
        } else {
            keys->PlayFrame(kFrameTime);
        }
        Engine::Loop::RunFrame(kFrameTime);
        std::vector<uint8_t> rgba;
        if (draw_) {
            std::string error;
            EXPECT_TRUE(Engine::KeepScreenshot(Engine::Graphics::Device(), width_, height_, "keys_" + std::to_string(frame), error)) << error;
            rgba = Engine::ReadFrame(Engine::Graphics::Device(), width_, height_);
            window_->Present();
        }
        for (std::size_t i = 0; i < decisions.size(); ++i) {
            Decision& d = decisions[i];
            const bool shown = d.shown();
            if (d.appeared < 0 && shown) d.appeared = frame;
            if (d.appeared >= 0 && d.answered < 0 && !shown) d.answered = frame;
            if (draw_ && frame == d.appeared + 30 && rgba.size() == static_cast<std::size_t>(width_ * height_ * 4)) {
                // Top of the screen first: the keys must read in their order down the panel.
                std::vector<const Engine::UI::Text*> hints = hintsOf(i);
                std::stable_sort(hints.begin(), hints.end(), [](const Engine::UI::Text* a, const Engine::UI::Text* b) {
                    return a && b && HintTop(*a) > HintTop(*b);
                });
                for (const Engine::UI::Text* const hint : hints) {
                    d.texts.push_back(hint ? hint->GetText() : "(none)");
                    d.pixels.push_back(hint ? HintPixels(rgba, width_, height_, *hint) : 0);
                }
            }
        }
    }
    match.Messenger->OnTeamMessage.RemoveListeners(this);
    if (recording) {
        std::ofstream stream(kFolder + "/KeyStream.json");
        std::string text = Engine::ScriptedInputSource(recorded).ToJson().dump();
        for (std::size_t at = text.find("},{"); at != std::string::npos; at = text.find("},{", at + 3)) text.replace(at, 3, "},\n{");
        stream << text << "\n";
        ASSERT_TRUE(stream) << kFolder << "/KeyStream.json";
    }

    EXPECT_EQ(timewasting, 0) << "time-wasting called on a person who answered within 15 s";
    const std::array<std::vector<std::string>, 3> keysNamed{{{"1", "2", "3"}, {"1", "2", "3", "4"}, {}}};
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        const Decision& d = decisions[i];
        SCOPED_TRACE(d.name);
        std::printf("%s: shown at frame %d, answered at frame %d\n", d.name, d.appeared, d.answered);
        ASSERT_GE(d.appeared, 0) << "never shown in " << frame << " frames";
        ASSERT_GE(d.answered, 0) << "never answered";
        EXPECT_LE(d.answered - d.appeared, 15 * 30) << "not answered within 15 s of appearing: the stream is not such a person's";
        ASSERT_FALSE(d.texts.empty()) << "not drawn";
        if (!keysNamed[i].empty()) {
            EXPECT_EQ(d.texts, keysNamed[i]) << "the keyboard's keys, in their order from the top";
        } else {
            ASSERT_EQ(d.texts.size(), 1u);
            EXPECT_NE(d.texts[0].find('K'), std::string::npos) << d.texts[0];
        }
        for (std::size_t h = 0; h < d.pixels.size(); ++h) {
            EXPECT_GE(d.pixels[h], 3) << "hint " << d.texts[h] << " is not drawn in its place";
        }
    }
}

}  // namespace
