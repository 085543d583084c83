// A minute of a match with the home side user-controlled, played from a recorded input
// stream (keyboard, pad buttons and touches): the controls reach the user's player's tree,
// and the same stream gives the same match on every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assembly/AssemblyTestSupport.h"
#include "behavior/BehaviorTree.h"
#include "controls/GameControls.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "match/Ball.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {
namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::KeyCode;

InputEvent Key(const int64_t ms, const InputEventType type, const KeyCode key) {
    return {ms, type, static_cast<int32_t>(key), 0, 0};
}

// Forward on the stick from the start; sprints, passes, tackles and kicks pressed through the
// minute; a swipe up the screen half-way.
std::vector<InputEvent> RecordedStream() {
    std::vector<InputEvent> events{Key(0, InputEventType::KeyDown, KeyCode::W)};
    const auto press = [&](const int64_t ms, const KeyCode key, const int64_t holdMs = 100) {
        events.push_back(Key(ms, InputEventType::KeyDown, key));
        events.push_back(Key(ms + holdMs, InputEventType::KeyUp, key));
    };
    press(10000, KeyCode::LeftShift, 5000);
    for (int64_t s = 1; s < 60; s += 4) press(s * 1000, KeyCode::Q);
    for (int64_t s = 3; s < 60; s += 4) press(s * 1000, KeyCode::E);
    for (int64_t s = 2; s < 60; s += 2) press(s * 1000, KeyCode::F);
    press(50000, KeyCode::K);
    events.push_back({30000, InputEventType::TouchDown, 1, 900, 200});
    events.push_back({30040, InputEventType::TouchMove, 1, 905, 450});
    events.push_back({30080, InputEventType::TouchUp, 1, 910, 700});
    events.push_back(Key(40000, InputEventType::KeyUp, KeyCode::W));
    events.push_back(Key(40000, InputEventType::KeyDown, KeyCode::A));
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) {
        return a.TimestampMs < b.TimestampMs;
    });
    return events;
}

class UserControlMatchTest : public Testing::AssemblyFixture {
protected:
    UserControlMatchTest() : AssemblyFixture(11, 2400) {}

    struct Outcome {
        std::string state;
        int userFrames = 0;
        std::vector<std::string> actions;
    };

    Outcome PlayMinute() {
        Outcome outcome;
        record->Match->UserTeam = MatchData::UserTeamSelection::Home;
        Engine::Input::Clear();
        Match* const match = StartMatch();
        EXPECT_NE(match, nullptr);
        if (match == nullptr) return outcome;
        auto* const controls = dynamic_cast<VarnelGameControls::GameControls*>(match->Director->GameControls.Get());
        EXPECT_NE(controls, nullptr);
        Engine::ScriptedInputSource script(RecordedStream());
        for (int frame = 0; frame < 60 * 60; ++frame) {
            script.PlayFrame(driver.FrameTime());
            driver.RunFrames(1);
            for (const Engine::Ref<Player>& player : match->HomeTeam->ActivePlayerList) {
                const auto* const tree = player->GetComponent<BT::BehaviorTree>();
                if (tree != nullptr && tree->RunningPath().find("User") != std::string::npos) ++outcome.userFrames;
            }
            const VarnelGameControls::ActionNameList& raised = controls->EventsThisFrame();
            for (std::size_t i = 0; i < raised.Count(); ++i) outcome.actions.push_back(raised[i]);
        }
        char line[160];
        const Ball* const ball = match->Ball.Get();
        std::snprintf(line, sizeof(line), "ball %.4f %.4f mode %d; ", ball->EffectivePitchPosition().x,
                      ball->EffectivePitchPosition().y, static_cast<int>(ball->BallMode()));
        outcome.state += line;
        for (const Team* const side : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
            for (const Engine::Ref<Player>& player : side->ActivePlayerList) {
                std::snprintf(line, sizeof(line), "%.4f %.4f; ", player->PitchPosition().x, player->PitchPosition().y);
                outcome.state += line;
            }
        }
        Engine::Input::Clear();
        return outcome;
    }
};

TEST_F(UserControlMatchTest, AMinuteFromARecordedStreamIsPlayedThroughTheControlsTheSameWayEveryRun) {
    const Outcome first = PlayMinute();
    TearDown();
    SetUp();
    const Outcome second = PlayMinute();
    EXPECT_GT(first.userFrames, 0);  // the user's player was played through the controls
    EXPECT_FALSE(first.actions.empty());
    EXPECT_EQ(first.actions, second.actions);
    EXPECT_EQ(first.state, second.state);
}

// A match with a person in it keeps moving: the computer side kicks off after a short pause
// for the sides to settle, not after the minute of set-up it takes against another computer.
TEST_F(UserControlMatchTest, AComputerSideKicksOffWithinSecondsAgainstAPerson) {
    constexpr float kFrame = 1.0f / 60.0f;
    int measured = 0;
    for (const auto user : {MatchData::UserTeamSelection::Home, MatchData::UserTeamSelection::Away}) {
        SCOPED_TRACE(user == MatchData::UserTeamSelection::Home ? "the person plays home" : "the person plays away");
        if (user == MatchData::UserTeamSelection::Away) {
            TearDown();
            SetUp();
        }
        record->Match->UserTeam = user;
        Engine::Input::Clear();
        Match* const match = StartMatch();
        ASSERT_NE(match, nullptr);
        int frame = 0;
        while (frame < 60 * 60 && match->State() != Match::MatchState::KickOff) {
            driver.RunFrames(1);
            ++frame;
        }
        ASSERT_EQ(match->State(), Match::MatchState::KickOff);
        const Team* const kicking = match->PossessionTeam().Get();
        const Team* const person = user == MatchData::UserTeamSelection::Home ? match->HomeTeam.Get() : match->AwayTeam.Get();
        if (kicking == nullptr || kicking == person) continue;  // the person's own kick waits for him
        int waited = 0;
        while (waited < 60 * 60 && match->State() == Match::MatchState::KickOff) {
            driver.RunFrames(1);
            ++waited;
        }
        EXPECT_NE(match->State(), Match::MatchState::KickOff);
        EXPECT_LT(static_cast<float>(waited) * kFrame, 30.0f);  // against another computer: 45 s and more
        ++measured;
    }
    EXPECT_EQ(measured, 1);  // one of the two selections leaves the kick-off to the computer
}

}  // namespace
}  // namespace RugbyBase
