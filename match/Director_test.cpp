// The director: its states, replays, resets and end, and the director-tree tasks, on the
// match fixture with a stage, recorder and controls that record what they are asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "engine/Engine.h"
#include "match/Director.h"
#include "match/BetterSceneLoader.h"
#include "match/DirectorBehaviorTasks.h"
#include "match/MatchTestFixture.h"
#include "match/StadiumPhysicsRoot.h"
#include "physics/World.h"

namespace RugbyBase {
namespace {

using S = DirectorState::HighLevelState;
using D = DirectorPlayerDestination;

// Stands in for the replay recorder. It records nothing real: it counts resets, logs the positions
// it is sent to and lets a test choose the length of the recording.
class FakeRecorder final : public Engine::Component, public IRecorder {
public:
    Mode mode = Mode::Record;
    int32_t frames = 0;
    // The wrap test depends on this length: steps of 1.5 give 1.5, 3.0 and then 4.5, which is 0.5
    // past the end.
    float duration = 4.0f;
    float playback = 0.0f;
    int resets = 0;
    std::vector<float> playbackTimes;
    Mode RecordMode() const override { return mode; }
    void SetRecordMode(const Mode m) override { mode = m; }
    void SetBufferFrameCount(const int32_t f) override { frames = f; }
    float Duration() const override { return duration; }
    // Position counts only while playing; in Record mode it reads 0 whatever was set before.
    float PlaybackTime() const override { return mode == Mode::Play ? playback : 0.0f; }
    void SetPlaybackTime(const float t) override {
        playback = t;
        playbackTimes.push_back(t);
    }
    void ResetRecording() override { ++resets; }
};

// Logs the order of calls. Saving and loading both report false, so the expected call lists also
// show that the director carries on after a failed save or load.
class FakeControls final : public Engine::Component, public IGameControls {
public:
    std::vector<std::string> calls;
    void DisableAll() override { calls.push_back("DisableAll"); }
    void Pause() override { calls.push_back("Pause"); }
    void Resume() override { calls.push_back("Resume"); }
    bool SaveData() override {
        calls.push_back("SaveData");
        return false;
    }
    bool LoadData() override {
        calls.push_back("LoadData");
        return false;
    }
    void SetActiveCamera(Engine::Component*) override { calls.push_back("SetActiveCamera"); }
};

// Records the side operations asked of it; every side holds skip positions when told.
class FakeStage final : public IDirectorStage {
public:
    std::vector<std::string> calls;
    // One flag shared by both sides. Storing for either raises it and moving either lowers it, so
    // a check made between the two sides of a skip would already read false.
    bool skipStored = false;
    std::vector<Engine::Component*> homeTrees;
    std::vector<Engine::Component*> awayTrees;
    // Must be set before the first recorded call: SideName calls a side "home" only if it equals
    // this reference, and anything else is "away".
    TeamRef home;

    std::string SideName(const TeamRef& team) const { return team == home ? "home" : "away"; }
    // Gives out empty references, so the director under test works without tunnel and anthem
    // controllers and the calls below receive none worth looking at.
    Engine::Ref<TunnelController> FindOrCreateTunnelController() override { return {}; }
    Engine::Ref<NationalAnthemController> FindOrCreateAnthemController() override { return {}; }
    void ControlTunnelGate(TunnelController*, const bool open) override { calls.push_back(open ? "open" : "close"); }
    std::vector<Engine::Component*> PlayerLogicTrees(const TeamRef& team) const override {
        return team == home ? homeTrees : awayTrees;
    }
    Engine::Component* TeamAITree(const TeamRef&) const override { return nullptr; }
    void ClearPlayersReachedDestination(const TeamRef& t) override { calls.push_back("clear " + SideName(t)); }
    bool AllPlayersReachedDestination(const TeamRef&, D) const override { return arrived; }
    void ResetAllPlayers(const TeamRef& t, bool) override { calls.push_back("reset " + SideName(t)); }
    void SetTeamToTunnelLineup(const TeamRef& t, TunnelController*) override { calls.push_back("tunnel " + SideName(t)); }
    void SetTeamFromTunnelToWarmup(const TeamRef& t, D, TunnelController*, NationalAnthemController*,
                                   const bool anthem) override {
        // The flag becomes part of the recorded text, so a test can tell the two kinds of warm-up
        // apart by comparing strings.
        calls.push_back(std::string(anthem ? "anthem warmup " : "warmup ") + SideName(t));
    }
    void SetTeamToWalkToAnthem(const TeamRef& t, D, NationalAnthemController*) override {
        calls.push_back("anthem " + SideName(t));
    }
    void SetTeamToHaka(const TeamRef& t, D, const bool performing) override {
        calls.push_back(std::string(performing ? "haka " : "watch ") + SideName(t));
    }
    void SetTeamToPerformHaka(const TeamRef& t, const bool performing) override {
        calls.push_back(std::string(performing ? "perform " : "still ") + SideName(t));
    }
    void SetTeamToJogOffPitch(const TeamRef& t, D, TunnelController*) override { calls.push_back("off " + SideName(t)); }
    // Storing skip positions raises the flag but adds nothing to the call log. That's why the
    // expected lists for a skip hold only the moves.
    void SetSkipPositionsToWarmup(const TeamRef&, TunnelController*, NationalAnthemController*, bool) override {
        skipStored = true;
    }
    void SetSkipPositionsToAnthem(const TeamRef&, NationalAnthemController*) override { skipStored = true; }
    void SetSkipPositionsToHaka(const TeamRef&, bool) override { skipStored = true; }
    void SetSkipPositionsToTunnel(const TeamRef&, TunnelController*) override { skipStored = true; }
    bool SkipPositionsAvailable(const TeamRef&) const override { return skipStored; }
    void SetTeamToSkipPositions(const TeamRef& t, bool, bool) override {
        calls.push_back("skip " + SideName(t));
        // A move uses up the stored positions, so right after a skip CanSkipPositions has to fail
        // again.
        skipStored = false;
    }
    // Never set by these tests, so a wait for the players can end only through its timeout.
    bool arrived = false;
};

// A team record with just the answers the director tasks ask for. The type defaults to 1, and the
// match-type test gives it to both sides and expects the match to be of type 1.
class HakaRecord final : public IMatchTeamData {
public:
    explicit HakaRecord(const bool haka, const int32_t type = 1) : _haka(haka), _type(type) {}
    int32_t GetTeamType() const override { return _type; }
    std::string GetShortTeamName() const override { return "SIDE"; }
    bool GetPerformsHaka() const override { return _haka; }

private:
    bool _haka;
    int32_t _type;
};

// Builds a director on the fixture match with fakes around it. The tree, recorder, controls and
// director share one game object, whose components the engine owns; the raw pointers below are
// only borrowed.
class DirectorTest : public ::testing::Test {
protected:
    DirectorTest() {
        // Comes before FromText, since the tree's text names variable types that exist only once
        // registered. It runs for each test on the global registry, so registering the same names
        // again has to stay harmless.
        DirectorBehavior::RegisterDirectorBehavior();
        Engine::GameObject* const object = Engine::GameObject::Create("DirectorObject");
        tree = object->AddComponent<BT::BehaviorTree>();
        // Kept off so that frames run by a test don't start the tree. Only the director's reset is
        // expected to switch it on.
        tree->SetEnabled(false);
        tree->SetExternalBehavior(BT::ExternalBehaviorTree::FromText("test director", kTree));
        recorder = object->AddComponent<FakeRecorder>();
        controls = object->AddComponent<FakeControls>();
        director = object->AddComponent<Director>();
        director->Match = f.match;
        director->DirectorData = std::make_shared<DirectorData>();
        director->RecorderManager = recorder;
        director->GameControls = controls;
        stage = std::make_shared<FakeStage>();
        stage->home = f.home;
        director->Stage = stage;
    }
    void Frames(const int n, const float dt = 1.0f / 60.0f) { f.RunFrames(n, dt); }

    // The smallest tree that can end: it repeats one comparison until Loaded is true, then
    // succeeds. The reset test uses this to see when the director sets the variable, and that the
    // end of the tree ends the director. The variables are found by name, so the names matter.
    static constexpr const char* kTree = R"({
      "variables": [
        {"name": "Director", "type": "RugbyBase.DirectorBehavior.SharedDirector"},
        {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
        {"name": "Period", "type": "RugbyBase.MatchBehavior.SharedMatchPeriod"},
        {"name": "Loaded", "type": "BT.SharedBool"}
      ],
      "root": {"type": "BT.UntilSuccess", "children": [
        {"type": "BT.CompareBool", "fields": {"A": {"var": "Loaded"}, "B": true}}]}
    })";

    // Three players a side, few enough that the kicker's index 9 has to be clamped in the initial
    // score test.
    FixtureMatch f{3};
    BT::BehaviorTree* tree = nullptr;
    FakeRecorder* recorder = nullptr;
    FakeControls* controls = nullptr;
    Director* director = nullptr;
    std::shared_ptr<FakeStage> stage;
};

// Sets three states, the last two equal. The repeat raises the event and resets the recorder like
// a real change, giving three of each, but the previous state stays PreMatchIntro instead of
// becoming MatchInPlay.
TEST_F(DirectorTest, SettingTheSameStateStillRaisesAndResetsButKeepsThePreviousState) {
    std::vector<S> raised;
    director->OnDirectorStateChanged.AddListener([&raised](const S s) { raised.push_back(s); });
    director->SetHighLevelState(S::PreMatchIntro);
    director->SetHighLevelState(S::MatchInPlay);
    director->SetHighLevelState(S::MatchInPlay);
    EXPECT_EQ(raised, (std::vector<S>{S::PreMatchIntro, S::MatchInPlay, S::MatchInPlay}));
    EXPECT_EQ(director->CurrentDirectorState().PreviousHighLevelState(), S::PreMatchIntro);
    EXPECT_EQ(recorder->resets, 3);
}

TEST_F(DirectorTest, ReplayPlaybackWrapsOnceItPassesTheDurationAndHoldsWithNothingRecorded) {
    // Lifts the engine's limit on a frame's delta above 1.5, so that the long steps below arrive
    // in full and the expected positions are exact.
    Engine::Time::SetMaximumDeltaTime(2.0f);
    director->SetHighLevelState(S::MatchInPlay);
    director->StartReplay();
    EXPECT_EQ(director->HighLevelState(), S::Replay);
    EXPECT_TRUE(director->ReplayRestart());
    EXPECT_EQ(recorder->mode, Mode::Play);
    // Drops what starting the replay set, leaving one entry for each of the three frames that
    // follow.
    recorder->playbackTimes.clear();
    std::vector<bool> restarts;
    for (int i = 0; i < 3; ++i) {
        Frames(1, 1.5f);
        // Read after each frame because the flag belongs to that frame: true straight after the
        // start, false on the next two, true again where playback wraps.
        restarts.push_back(director->ReplayRestart());
    }
    ASSERT_EQ(recorder->playbackTimes.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->playbackTimes[0], 1.5f);
    EXPECT_FLOAT_EQ(recorder->playbackTimes[1], 3.0f);
    // 3.0 + 1.5 is 4.5, and with a duration of 4.0 the time beyond the end is carried over, so
    // playback resumes at 0.5 and not at 0.
    EXPECT_FLOAT_EQ(recorder->playbackTimes[2], 0.5f);
    EXPECT_EQ(restarts, (std::vector<bool>{false, false, true}));

    // The end poses the last frame, and two frames later play is back where it was.
    director->EndReplay();
    Frames(1);
    EXPECT_EQ(director->HighLevelState(), S::Replay);
    Frames(1);
    EXPECT_EQ(director->HighLevelState(), S::MatchInPlay);
    EXPECT_EQ(recorder->mode, Mode::Record);

    // A recording of no length: the playback holds at its start instead of looping for ever.
    recorder->duration = 0.0f;
    director->StartReplay();
    recorder->playbackTimes.clear();
    Frames(2, 1.5f);
    // Two frames give two entries, so the position is still set on each frame although it can't
    // advance.
    EXPECT_EQ(recorder->playbackTimes, (std::vector<float>{0.0f, 0.0f}));
}

// Ends the director twice with different conditions. Listeners hear only the first, and the
// controls are stopped and saved once, in that order.
TEST_F(DirectorTest, TheEndIsSignalledOnceWithTheFirstConditionAndPausesAndSavesTheControls) {
    std::vector<Director::EndCondition> ends;
    director->OnDirectorEnded.AddListener([&ends](const Director::EndCondition c) { ends.push_back(c); });
    director->EndDirector(Director::EndCondition::ManualExit);
    director->EndDirector(Director::EndCondition::MatchFinish);
    EXPECT_EQ(ends, std::vector<Director::EndCondition>{Director::EndCondition::ManualExit});
    EXPECT_EQ(controls->calls, (std::vector<std::string>{"DisableAll", "Pause", "SaveData"}));
    EXPECT_EQ(director->HighLevelState(), S::Uninitialised);
}

// Follows the reset frame by frame. The order matters: the director's own tree comes on first, a
// player's tree a frame later, and Loaded is set last, so logic waiting for it can't run before
// the other trees are on.
TEST_F(DirectorTest, TheResetSwitchesTheTreesOnOnePerFrameAndLoadsLast) {
    auto* const homeTree = f.home->GetGameObject()->AddComponent<BT::BehaviorTree>();
    homeTree->SetEnabled(false);
    stage->homeTrees = {homeTree};
    std::vector<Director::EndCondition> ends;
    director->OnDirectorEnded.AddListener([&ends](const Director::EndCondition c) { ends.push_back(c); });
    // The routine runs up to its first wait inside this call, so the new name can be checked
    // before a frame has passed.
    director->StartRoutine(director->DirectorReset());
    EXPECT_EQ(director->Name(), "Director");
    EXPECT_FALSE(tree->Enabled());
    Frames(4);  // the match's reset: the fixture's sides take two frames each
    EXPECT_TRUE(tree->Enabled());
    // Still off on the frame that enabled the director's tree: the trees come on one per frame.
    EXPECT_FALSE(homeTree->Enabled());
    Frames(1);
    EXPECT_TRUE(homeTree->Enabled());
    // Every tree in this test is on by now, but loading isn't finished. A director that set Loaded
    // together with the last tree would fail here.
    EXPECT_FALSE(tree->GetVariableValue<bool>("Loaded"));
    Frames(4);
    EXPECT_TRUE(tree->GetVariableValue<bool>("Loaded"));
    EXPECT_EQ(tree->GetVariableValue<Engine::Ref<Director>>("Director").Get(), director);
    EXPECT_EQ(recorder->frames, 420);
    EXPECT_EQ(recorder->mode, Mode::Record);
    EXPECT_FALSE(f.match->IsInControl);
    // Data is loaded before the controls resume, and the camera is set after both.
    EXPECT_EQ(controls->calls, (std::vector<std::string>{"LoadData", "Resume", "SetActiveCamera"}));
    // The tree sees Loaded and finishes: the director ends with MatchFinish.
    Frames(2);
    EXPECT_EQ(ends, std::vector<Director::EndCondition>{Director::EndCondition::MatchFinish});
}

// With both sides marked as performing, home performs and away watches. The second half checks
// that NoDestination is refused both as a destination and as a skip position.
TEST_F(DirectorTest, OnlyTheHomeSidePerformsWhenBothCouldAndNoDestinationReportsFalse) {
    f.data->HomeTeam = std::make_shared<HakaRecord>(true);
    f.data->AwayTeam = std::make_shared<HakaRecord>(true);
    EXPECT_TRUE(director->SetPlayersDestination(D::Haka));
    director->SetTeamsToPerformHaka();
    // Each step handles home and then away: arrival marks are cleared, the sides are sent out, and
    // only the later call starts the haka itself.
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"clear home", "clear away", "haka home", "watch away",
                                                      "perform home", "still away"}));
    stage->calls.clear();
    EXPECT_FALSE(director->SetPlayersDestination(D::NoDestination));
    // Arrival marks are cleared before the destination is looked at, so even a refused one forgets
    // who had arrived.
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"clear home", "clear away"}));
    EXPECT_FALSE(director->SetPlayerSkipPositions(D::NoDestination));
}

// ---- [Director-tree tasks]

TEST_F(DirectorTest, SkipAndPositionTasksSucceedOnlyWhenTheDirectorCanDoIt) {
    // The tasks are built and updated by hand, without a tree. Assigning to a shared field gives
    // it a value of its own, so no variable has to be bound.
    DirectorBehavior::SkipPlayersToDestination skip;
    skip.Director = Engine::Ref<Director>(director);
    skip.Destination = D::NoDestination;
    EXPECT_EQ(skip.OnUpdate(), BT::TaskStatus::Failure);
    // An empty log shows that the failed store stopped the task before it moved anyone.
    EXPECT_TRUE(stage->calls.empty());
    skip.Destination = D::AnthemLineup;
    EXPECT_EQ(skip.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"skip home", "skip away"}));

    DirectorBehavior::CanSkipPositions canSkip;
    canSkip.Director = Engine::Ref<Director>(director);
    // Fails although positions were stored a moment ago, because the skip above used them.
    EXPECT_EQ(canSkip.OnUpdate(), BT::TaskStatus::Failure);

    DirectorBehavior::SetPlayersDestination send;
    send.Director = Engine::Ref<Director>(director);
    send.Destination = D::PreAnthemWarmup;
    send.SetSkipPositions = true;
    EXPECT_EQ(send.OnUpdate(), BT::TaskStatus::Success);
    // The same condition now succeeds: sending the players with SetSkipPositions on stored new
    // positions, and nobody has been moved to them yet.
    EXPECT_EQ(canSkip.OnUpdate(), BT::TaskStatus::Success);

    DirectorBehavior::StadiumCommand command;
    command.Director = Engine::Ref<Director>(director);
    stage->calls.clear();
    // 0 and 1 are the two commands and 7 is neither. The enum has a fixed underlying type, so the
    // cast is well defined and the value really reaches the switch.
    for (const int value : {0, 1, 7}) {
        command.Command = static_cast<DirectorBehavior::StadiumCommand::DirectorStadiumCommand>(value);
        EXPECT_EQ(command.OnUpdate(), value == 7 ? BT::TaskStatus::Failure : BT::TaskStatus::Success) << value;
    }
    // Two entries for three updates: the unknown command failed without touching the gate.
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"open", "close"}));
}

TEST_F(DirectorTest, ConditionsOnSkipPressMatchTypeAndHaka) {
    DirectorBehavior::TestAndClearSkipPressed pressed;
    pressed.SkipStatus = true;
    EXPECT_EQ(pressed.OnUpdate(), BT::TaskStatus::Success);
    // Nothing has changed between the two updates except what the first did, so this failure shows
    // that it lowered the flag.
    EXPECT_EQ(pressed.OnUpdate(), BT::TaskStatus::Failure);

    f.data->HomeTeam = std::make_shared<HakaRecord>(true, 1);
    f.data->AwayTeam = std::make_shared<HakaRecord>(false, 1);
    DirectorBehavior::TestMatchType type;
    type.Director = Engine::Ref<Director>(director);
    type.TypeToCompare = 1;
    EXPECT_EQ(type.OnUpdate(), BT::TaskStatus::Success);
    type.TypeToCompare = -1;
    EXPECT_EQ(type.OnUpdate(), BT::TaskStatus::Failure);

    using H = DirectorBehavior::WillTeamPerformHaka::HakaTeam;
    DirectorBehavior::WillTeamPerformHaka haka;
    haka.Director = Engine::Ref<Director>(director);
    // Home is marked and away isn't, so EitherTeam succeeds through home alone. The value 9 is
    // outside the enum and has to fail, not fall back to a side.
    const std::vector<std::pair<H, BT::TaskStatus>> cases = {
        {H::HomeTeam, BT::TaskStatus::Success}, {H::AwayTeam, BT::TaskStatus::Failure},
        {H::EitherTeam, BT::TaskStatus::Success}, {static_cast<H>(9), BT::TaskStatus::Failure}};
    for (const auto& [team, expected] : cases) {
        haka.TeamToCheck = team;
        EXPECT_EQ(haka.OnUpdate(), expected) << static_cast<int>(team);
    }
}

TEST_F(DirectorTest, WaitingForPlayersRunsUntilTheTimeoutThenFails) {
    // Shows both ways to fill a shared field: Director is bound to a variable, while Destination
    // is written as a value by its registered name.
    const std::string text = R"({
      "variables": [{"name": "Director", "type": "RugbyBase.DirectorBehavior.SharedDirector"}],
      "root": {"type": "RugbyBase.DirectorBehavior.WaitPlayersAtDestination",
               "fields": {"Director": {"var": "Director"}, "Destination": "Haka", "Timeout": 1.0}}
    })";
    // A tree of its own on another object, so the fixture's disabled tree plays no part in the
    // result.
    auto* const waiting = f.home->GetGameObject()->AddComponent<BT::BehaviorTree>();
    waiting->SetExternalBehavior(BT::ExternalBehaviorTree::FromText("wait", text));
    waiting->SetVariable("Director", Engine::Ref<Director>(director));
    std::vector<BT::TaskStatus> results;
    waiting->OnTreeEnd.AddListener([&results](const BT::TaskStatus s) { results.push_back(s); });
    // Five steps of 0.2 come to 1.0, which is not more than the timeout, so the tree must still be
    // running.
    Frames(5, 0.2f);
    EXPECT_TRUE(results.empty());
    // Six steps make 1.2, past the limit. The seventh leaves a frame to spare, so the test doesn't
    // depend on which frame reports the end.
    Frames(2, 0.2f);
    EXPECT_EQ(results, std::vector<BT::TaskStatus>{BT::TaskStatus::Failure});
}

// Gives home a score and away a drop goal but no players, then checks who each message comes from
// and what the rules count.
TEST_F(DirectorTest, InitialScoresArePostedFromClampedPlayersAndSkippedForAnEmptySide) {
    MatchInitialState state;
    state.HomeTeamInitialState = {2, 1, 1, 0};
    // One drop goal that must not appear: the away side has no active player to post it from, so
    // its score stays 0.
    state.AwayTeamInitialState = {0, 0, 0, 1};
    f.data->InitialState = state;
    f.away->ActivePlayerList.clear();
    std::vector<std::pair<std::string, const FixturePlayer*>> posted;
    f.messenger->OnMatchMessage.AddListener([&posted](const MessagePtr& m) {
        posted.emplace_back(m->MessageName, m->ReferencePlayer.As<FixturePlayer>());
    });
    Frames(1);  // the statistics start listening
    DirectorBehavior::SetInitialState task;
    task.Match = Engine::Ref<Match>(f.match);
    // Called directly, since the posting happens in OnStart; OnUpdate would only report Success.
    task.OnStart();
    // Three active players: the try scorer and the kicker at index 9 are clamped to them.
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].first, "ScoreTry");
    EXPECT_EQ(posted[1].first, "ScoreTry");
    // The scorer is drawn at random, so the test can't name him. It can only check that both tries
    // come from the same player.
    EXPECT_EQ(posted[0].second, posted[1].second);
    // Index 9 clamped to three players is 2, the last one, for the penalty and the conversion
    // alike.
    EXPECT_EQ(posted[2], std::make_pair(std::string("ScorePenalty"), static_cast<const FixturePlayer*>(f.HomePlayer(2))));
    EXPECT_EQ(posted[3], std::make_pair(std::string("ScoreConversion"), static_cast<const FixturePlayer*>(f.HomePlayer(2))));
    // Two tries at 5, a penalty at 3 and a conversion at 2 make 15. The score is still there after
    // the task, so clearing the rules' queued messages doesn't take the points back.
    EXPECT_EQ(f.rules->GetScore(true), 2 * 5 + 3 + 2);
    EXPECT_EQ(f.rules->GetScore(false), 0);
}

// ---- [Stadium physics root]

TEST(StadiumPhysicsRootTest, GravityReturnsToItsStartAfterEveryScaledStadium) {
    // This test doesn't use the director fixture, so it resets the engine itself, before and
    // after, to keep its gravity and objects away from other tests.
    Engine::Reset();
    auto& world = Engine::Physics::World::Instance();
    const Engine::Vector3 start = world.Gravity();
    // Two rounds are needed to catch a scale that piles up: if the first stadium left gravity
    // doubled, the second would make it four times the start.
    for (int match = 0; match < 2; ++match) {
        Engine::GameObject* const object = Engine::GameObject::Create("Stadium");
        auto* const root = object->AddComponent<StadiumPhysicsRoot>();
        root->PhysicsScale = 2.0f;
        // The root can be found as soon as it is added, before it is activated; only activation
        // changes gravity.
        EXPECT_EQ(StadiumPhysicsRoot::Instance(), root);
        EXPECT_EQ(world.Gravity(), start);  // not active yet: enabling changed nothing
        root->Activate();
        EXPECT_EQ(world.Gravity(), start * 2.0f);
        EXPECT_FLOAT_EQ(StadiumPhysicsRoot::InstancePhysicsScale(), 2.0f);
        // Destroys at once instead of at the end of the frame, so the checks below can follow
        // without running one.
        Engine::DestroyImmediate(object);
        EXPECT_EQ(world.Gravity(), start);
        EXPECT_EQ(StadiumPhysicsRoot::Instance(), nullptr);
        // With no root left the scale reads 1, so code that multiplies by it needs no check for a
        // stadium.
        EXPECT_FLOAT_EQ(StadiumPhysicsRoot::InstancePhysicsScale(), 1.0f);
    }
    Engine::Reset();
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

TEST(BetterSceneLoaderTest, ObjectsListedForTheEndOfTheGameAreDestroyedAtOnceAndTheListEmptied) {
    Engine::Reset();
    // Never listed, so it must survive. It shows that only listed objects are destroyed, not
    // whatever is in the scene.
    Engine::GameObject* const kept = Engine::GameObject::Create("Kept");
    // Held as references because these turn false once their object is destroyed, where a raw
    // pointer would dangle.
    const Engine::Ref<Engine::GameObject> listed = Engine::GameObject::Create("Listed");
    const Engine::Ref<Engine::GameObject> gone = Engine::GameObject::Create("Gone");
    BetterSceneLoader& loader = BetterSceneLoader::Instance();
    loader.AddObjectToDestroyOnEndGame(listed.Get());
    loader.AddObjectToDestroyOnEndGame(gone.Get());
    // The list is given the two awkward entries, a null here and an object destroyed before its
    // turn on the next line, and has to get through both.
    loader.AddObjectToDestroyOnEndGame(nullptr);
    Engine::DestroyImmediate(gone.Get());
    loader.DestroyObjectsOnEndGame();
    EXPECT_FALSE(listed);
    EXPECT_TRUE(kept->IsAlive());
    // The count drops to zero for the null and the already destroyed entry too, so nothing is left
    // over for the next game.
    EXPECT_EQ(loader.PendingCount(), 0);
    Engine::Reset();
}

}  // namespace
}  // namespace RugbyBase
