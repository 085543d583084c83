// Match assembly end to end: the build's step and frame accounting, the wiring of the player
// AI and side tactics, the failure paths of loading and unloading, the choreography's walks
// and skips, and a full headless match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "behavior/BehaviorTree.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Resources.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/StadiumPhysicsRoot.h"
#include "assembly/AIWiring.h"
#include "assembly/AssemblyTestSupport.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "assembly/MatchWatch.h"
#include "assembly/TeamChoreography.h"
#include "assembly/TestLoader.h"
#include "physics/World.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerEvents.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerAssets.h"
#include "players/PlayerKeyTransform.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/CeremonyGeometry.h"
#include "crowd_audio/Crowd.h"
#include "presentation/ReplayRecording.h"
#include "presentation/StadiumLoader.h"
#include "team_tactics/PlayerPositionData.h"
#include "team_tactics/TeamBehaviorTasks.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamFormationController.h"

namespace RugbyBase {
namespace {

using AssemblyTest = Testing::AssemblyFixture;

// The argument asks for inactive objects as well. The build keeps its players switched off until
// its last step, so a search for active ones would find none while the build test counts them
// frame by frame.
std::vector<Player*> AllPlayers() { return Engine::FindObjectsOfType<Player>(true); }

// Advances the engine one frame at a time and compares the players found after each frame with
// those seen before. The build's order and pace are read from outside this way, without a hook in
// the generators. The finished director, sides and recorders are then checked against the two
// rosters.
TEST_F(AssemblyTest, BuildsOnePlayerPerFrameForwardsOfBothSidesFirstAndActivatesEverythingAtTheEnd) {
    // Stays empty until the completion is called, so the loop below can tell a build still running
    // from one that has answered with a failure.
    std::optional<bool> result;
    root->LoadMatch(record, [&result](const bool ok) { result = ok; });
    struct Built {
        bool home;
        size_t rosterIndex;
        PlayerData::PlayerBuild build;
    };
    // Players are appended when first sighted. With no more than one new player per frame, which
    // the loop also checks, this order is the order of building.
    std::vector<Built> order;
    std::vector<const Player*> seen;
    bool directorSeenEarly = false;
    int lastBuiltFrame = 0;
    int firstActiveFrame = 0;
    bool allActiveTogether = true;
    int frames = 0;
    // The cap of 600 frames keeps a build that never answers from hanging the run; the result is
    // then still empty and the assertion after the loop fails.
    while (!result && frames < 600) {
        driver.RunFrames(1);
        ++frames;
        const std::vector<Player*> players = AllPlayers();
        int fresh = 0;
        for (const Player* const player : players) {
            if (std::find(seen.begin(), seen.end(), player) != seen.end()) continue;
            seen.push_back(player);
            ++fresh;
            // Relies on the player already having its side when it is first sighted; one without a
            // side would be filed under the away roster.
            const bool isHome = player->Team && player->Team->TeamData == home;
            const auto& roster = (isHome ? home : away)->Roster;
            const auto at = std::find(roster.begin(), roster.end(), player->PlayerData);
            order.push_back({isHome, static_cast<size_t>(at - roster.begin()), player->PlayerData->BodyType});
        }
        // Frames that bring no player are allowed, since the scene load and the other generators
        // take steps of their own. Two players in one frame would mean that a step of the routine
        // had been merged or skipped.
        EXPECT_LE(fresh, 1) << "frame " << frames;
        if (fresh > 0) lastBuiltFrame = frames;
        const auto active = std::count_if(players.begin(), players.end(),
                                          [](const Player* p) { return p->GetGameObject()->ActiveInHierarchy(); });
        // Frames are counted from 1, so 0 can stand for "nothing active yet". The block therefore
        // runs once, on the first frame after which an active player is found, and samples the
        // sides and the root's director at that moment.
        if (active > 0 && firstActiveFrame == 0) {
            firstActiveFrame = frames;
            // The bench players are the line-up's to switch off; the sides and match come on at once.
            for (const Team* const team : Engine::FindObjectsOfType<Team>(true)) {
                allActiveTogether &= team->GetGameObject()->ActiveInHierarchy();
            }
            directorSeenEarly = root->CurrentDirector() != nullptr;
        }
    }
    ASSERT_TRUE(result.value_or(false));
    // Nothing runs on a half-built match: all come on together after the last player, and
    // the director is handed over only after that step.
    EXPECT_FALSE(directorSeenEarly);
    // Strictly later: if the last player were built and switched on within the same frame, the two
    // numbers would be equal and this would fail.
    EXPECT_GT(firstActiveFrame, lastBuiltFrame);
    EXPECT_TRUE(allActiveTogether);
    ASSERT_EQ(order.size(), home->Roster.size() + away->Roster.size());

    // Home forwards, away forwards, home backs, away backs, each in roster order.
    const auto phase = [](const Built& b) { return (b.build == PlayerData::PlayerBuild::Forward ? 0 : 2) + (b.home ? 0 : 1); };
    // The phases are 0 for home forwards, 1 for away forwards, 2 for home backs and 3 for away
    // backs, and the roster index decides within a phase. An away forward at roster index 5 (phase
    // 1) must therefore come before a home back at index 0 (phase 2).
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [&](const Built& a, const Built& b) {
        return phase(a) != phase(b) ? phase(a) < phase(b) : a.rosterIndex < b.rosterIndex;
    }));

    Director* const director = root->CurrentDirector();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(StadiumPhysicsRoot::Instance()->Director.Get(), director);
    EXPECT_TRUE(director->GetGameObject()->ActiveInHierarchy());
    const Match* const match = director->Match.Get();
    ASSERT_NE(match, nullptr);
    for (const bool isHome : {true, false}) {
        const Team* const team = (isHome ? match->HomeTeam : match->AwayTeam).Get();
        ASSERT_NE(team, nullptr);
        // The two sides face opposite ways along the pitch's y axis. Other code uses the sign of
        // this heading to tell the ends apart, as the anthem line-up test does when it passes
        // TeamHeading.y.
        EXPECT_EQ(team->TeamHeading, isHome ? Engine::Vector2(0.0f, 1.0f) : Engine::Vector2(0.0f, -1.0f));
        const auto& roster = (isHome ? home : away)->Roster;
        ASSERT_EQ(team->Players.size(), roster.size());
        // Forwards and backs are built in separate passes with the other side's forwards in
        // between, yet a player's place in the list must equal its roster index, whatever the
        // order of building was.
        for (size_t i = 0; i < roster.size(); ++i) EXPECT_EQ(team->Players[i]->PlayerData, roster[i]) << i;
        EXPECT_TRUE(team->GetGameObject()->ActiveInHierarchy());
    }
    // The ball's recorder first, then every home and every away player's, in roster order.
    const auto* const recorders = director->GetComponent<RecorderManager>();
    ASSERT_NE(recorders, nullptr);
    // One recorder for the ball plus one per rostered player, the bench included. With 23 names a
    // side that would be 1 + 23 + 23 = 47.
    ASSERT_EQ(recorders->Recorders.size(), 1 + home->Roster.size() + away->Roster.size());
    EXPECT_EQ(dynamic_cast<TransformRecorder*>(recorders->Recorders[0].Get())->GetComponent<Ball>(), match->Ball.Get());
    EXPECT_EQ(dynamic_cast<AnimatorRecorder*>(recorders->Recorders[1].Get())->GetComponent<Player>(),
              match->HomeTeam->Players[0].Get());
    // The home players fill the places after the ball, so the away side starts at 1 plus the home
    // roster's size: index 24 for a home roster of 23.
    EXPECT_EQ(dynamic_cast<AnimatorRecorder*>(recorders->Recorders[1 + home->Roster.size()].Get())->GetComponent<Player>(),
              match->AwayTeam->Players[0].Get());
    // The match heads the list of components that are switched off while a replay plays.
    EXPECT_EQ(recorders->AdditionalBehaviours.front().Get(), match);
}

// Covers two different failures: a scene name that was never registered, and a scene that loads
// but holds nothing except a plain object. Both must reach the completion as false and leave the
// root without a director.
TEST_F(AssemblyTest, AStadiumThatCannotBeLoadedOrHasNoPhysicsRootReportsFailure) {
    Engine::SceneManager::RegisterScene("BareField", [] { Engine::GameObject::Create("Grass"); });
    for (const char* const stadium : {"NoSuchStadium", "BareField"}) {
        Engine::LogCapture log;
        record->SceneOptions.StadiumSceneName = stadium;
        // Compared with a filled optional, so an empty result, meaning that no answer came, fails
        // as well as a success would.
        EXPECT_EQ(Load(), std::optional<bool>(false)) << stadium;
        EXPECT_EQ(root->CurrentDirector(), nullptr);
    }
}

// Sends a second request while the first is still loading. The refusal must not disturb the load
// under way, which is why the first request is driven to its end and must still succeed.
TEST_F(AssemblyTest, ABusyLoaderRefusesWithAnErrorAndStillAnswers) {
    Engine::LogCapture log;
    std::optional<bool> first;
    std::optional<bool> second;
    root->LoadMatch(record, [&first](const bool ok) { first = ok; });
    root->LoadMatch(record, [&second](const bool ok) { second = ok; });
    // No frame has run since the request, so the refusal has to be answered inside the LoadMatch
    // call itself.
    EXPECT_EQ(second, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The stadium loader is already busy doing something."));
    driver.RunUntil([&] { return first.has_value(); }, 600);
    EXPECT_EQ(first, std::optional<bool>(true));
}

TEST_F(AssemblyTest, UnloadDestroysTheDirectorAndGravityIsBackWhereItStarted) {
    // Taken before the load, because the stadium may change the physics world's gravity, and that
    // world outlives the scene.
    const Engine::Vector3 gravity = Engine::Physics::World::Instance().Gravity();
    ASSERT_EQ(Load(), std::optional<bool>(true));
    std::optional<bool> unloaded;
    root->UnloadMatch([&unloaded](const bool ok) { unloaded = ok; });
    // UnloadMatch returns before the work is done, so frames have to run until its completion
    // answers.
    driver.RunUntil([&] { return unloaded.has_value(); }, 60);
    EXPECT_EQ(unloaded, std::optional<bool>(true));
    EXPECT_EQ(root->CurrentDirector(), nullptr);
    EXPECT_EQ(StadiumPhysicsRoot::Instance(), nullptr);
    EXPECT_EQ(Engine::Physics::World::Instance().Gravity(), gravity);
}

// The stick a windowed program hands the root reaches the match it builds; a headless root hands none.
Engine::Vector2 HeldStick() { return {0.0f, 1.0f}; }

// Builds two matches from one root, the first without a stick source and the second with one. The
// first has to be unloaded before the second is loaded, and the source is set in between, ahead of
// the build that passes it on.
TEST_F(AssemblyTest, TheMatchReadsTheStickItsRootGeneratorWasHanded) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    EXPECT_EQ(root->CurrentDirector()->Match->InputAxes, nullptr);
    std::optional<bool> unloaded;
    root->UnloadMatch([&unloaded](const bool ok) { unloaded = ok; });
    driver.RunUntil([&] { return unloaded.has_value(); }, 60);
    root->InputAxes = &HeldStick;
    ASSERT_EQ(Load(), std::optional<bool>(true));
    EXPECT_EQ(root->CurrentDirector()->Match->InputAxes, &HeldStick);
}

TEST_F(AssemblyTest, OneServicesObjectServesTheWholeMatchWorldAndGoesWithIt) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    driver.RunFrames(1);  // the players start
    const Match* const match = root->CurrentDirector()->Match.Get();
    EXPECT_NE(match->GetBreakdownFactory(), nullptr);
    const Team& home = *match->HomeTeam;
    const Team& away = *match->AwayTeam;
    ASSERT_NE(home.Services(), nullptr);
    // Compares the pointers, not the contents: both sides must share one services object, and two
    // equal copies would fail.
    EXPECT_EQ(home.Services(), away.Services());
    for (const Team* const team : {&home, &away}) {
        EXPECT_NE(team->ActiveBlackboard, nullptr);
        EXPECT_NE(team->ActiveHeatmap, nullptr);
        EXPECT_NE(TeamAIOf(team)->SideServices(), nullptr);
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) EXPECT_NE(player->PlayerBlackboard, nullptr);
    }
    // Held weakly so that the test does not keep the object alive itself; with a shared pointer
    // here the check for expiry at the end could not succeed. The references to the sides above
    // must not be used once the unload has run.
    const std::weak_ptr<const PlayerServices> world = home.Services();

    std::optional<bool> unloaded;
    root->UnloadMatch([&unloaded](const bool ok) { unloaded = ok; });
    driver.RunUntil([&] { return unloaded.has_value(); }, 60);
    ASSERT_EQ(unloaded, std::optional<bool>(true));
    EXPECT_TRUE(world.expired());
}

// The warning must already be logged when the creating call returns, so the capture is opened
// before it. The first root keeps the registration, and the second exists without replacing it.
TEST_F(AssemblyTest, ASecondRootGeneratorWarnsAndStaysUnregistered) {
    Engine::LogCapture log;
    RootGenerator* const second = MatchTemplates::CreateRootGenerator();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "There are multiple RootGenerator objects instanced at the moment. This shouldn't happen."));
    EXPECT_EQ(RootGenerator::Instance(), root);
    EXPECT_NE(second, root);
}

// Plays a whole match without a person at the controls and records the director's state changes
// and its end. Both listeners are added before the reset starts, so that the opening states are
// not missed.
TEST_F(AssemblyTest, AFullMatchRunsFromTheRecordToTheDirectorsEndWithTheStatesInOrder) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    Director* const director = root->CurrentDirector();
    std::vector<DirectorState::HighLevelState> states;
    director->OnDirectorStateChanged.AddListener([&states](const DirectorState::HighLevelState s) { states.push_back(s); });
    std::vector<Director::EndCondition> ends;
    director->OnDirectorEnded.AddListener([&ends](const Director::EndCondition c) { ends.push_back(c); });
    director->StartRoutine(director->DirectorReset());
    // Each half's clock starts with its kick-off, after the taker's set-up, and after the hooter
    // play goes on until the ball is dead.
    driver.RunUntil([&] { return !ends.empty(); }, 60 * 480);
    // The wait above gives up after 60 * 480 = 28,800 frames, in which case the list is empty and
    // this fails. Comparing the whole list also catches an end that is announced twice.
    ASSERT_EQ(ends, std::vector<Director::EndCondition>{Director::EndCondition::MatchFinish});
    using S = DirectorState::HighLevelState;
    // MatchInPlay appears twice, once per half, with HalfTime and HalfTimeRestart between them.
    // The comparison is exact, so an added, missing or repeated state change fails too.
    const std::vector<S> expected = {S::PreMatchIntro, S::PreMatchPlayersRunOut, S::NationalAnthem, S::MatchInPlay,
                                     S::HalfTime,      S::HalfTimeRestart,       S::MatchInPlay,    S::FullTime};
    EXPECT_EQ(states, expected);
    const Match* const match = director->Match.Get();
    EXPECT_TRUE(match->HasEnded());
    EXPECT_EQ(match->State(), Match::MatchState::Stopped);
}

// Everything that shows the course of a match: each message with its match time, and every
// second the exact place of every player and the ball.
std::vector<std::string> PlayAndRecord(RootGenerator& root, Engine::HeadlessDriver& driver) {
    std::vector<std::string> course;
    Director* const director = root.CurrentDirector();
    Match* const match = director->Match.Get();
    // A message without a match time is written with -1, which keeps it in the record. Null
    // messages are passed over.
    match->Messenger->OnMatchMessage.AddListener([&course](const MessagePtr& message) {
        if (message) course.push_back(Engine::Format("{0} {1}", message->MatchTime.value_or(-1.0f), message->MessageName));
    });
    bool ended = false;
    director->OnDirectorEnded.AddListener([&ended](Director::EndCondition) { ended = true; });
    director->StartRoutine(director->DirectorReset());
    int frame = 0;
    driver.RunUntil([&] {
        // The counter goes up each time the condition is asked, and positions are written on every
        // 60th count. The sampling does no more than read the match, so it does not alter the
        // course it records.
        if (++frame % 60 == 0) {
            char text[64];
            for (const Team* const team : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
                for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
                    const Engine::Vector3 at = player->GetTransform()->Position();
                    // %a writes the float in hexadecimal without rounding, so two lines are equal
                    // only if the values are. A decimal format with a few places could hide a
                    // small drift between two runs.
                    std::snprintf(text, sizeof(text), "%d %a %a", frame, at.x, at.z);
                    course.emplace_back(text);
                }
            }
            const Engine::Vector3 ball = match->Ball->Position();
            std::snprintf(text, sizeof(text), "%d ball %a %a %a", frame, ball.x, ball.y, ball.z);
            course.emplace_back(text);
        }
        return ended;
    }, 60 * 480);
    // The closing entry holds whether the director ended, then the score for true and the score
    // for false. A run stopped by the frame cap is thus told apart from a finished one, and the
    // caller checks for that.
    course.push_back(Engine::Format("end {0} {1}-{2}", ended, match->Rules->GetScore(true), match->Rules->GetScore(false)));
    return course;
}

// Plays the same record twice and compares the two courses entry by entry. Both runs have to
// happen inside one test, because what is being looked for is state that survives in the process.
TEST_F(AssemblyTest, TheSameSeedPlayedTwiceInOneProcessGivesTheSameMatch) {
    // Whatever one match leaves behind (caches, prepared trees, the generator's state) must not
    // change the next one.
    record->Match->Timekeeping->NormalRealtimeDurationSeconds = 40;
    ASSERT_EQ(Load(), std::optional<bool>(true));
    const std::vector<std::string> first = PlayAndRecord(*root, driver);
    // Takes the fixture down and sets it up again by hand. The match world is made afresh while
    // the process, with whatever static state it holds, carries on.
    TearDown();
    SetUp();
    // Set again after the fresh set-up, so that both runs play with the same shortened length.
    record->Match->Timekeeping->NormalRealtimeDurationSeconds = 40;
    ASSERT_EQ(Load(), std::optional<bool>(true));
    const std::vector<std::string> second = PlayAndRecord(*root, driver);
    // Guards against an empty pass: two courses with next to nothing in them would also be equal.
    ASSERT_GT(first.size(), 100u);
    // rfind with start position 0 can match only at the front of the string, which makes this a
    // test for the prefix. "end False" would mean that the match ran into the frame cap.
    EXPECT_EQ(first.back().rfind("end True", 0), 0u) << first.back();
    ASSERT_EQ(first.size(), second.size());
    // Asserts instead of expecting, so the loop stops at the first difference; after one
    // divergence the later entries would be likely to differ too and bury the place where it
    // began.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "first difference at entry " << i;
}

TEST_F(AssemblyTest, APlayerCarriesTheBallInItsHandAndTheBallGoesWhereThePlayerGoes) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    driver.RunFrames(1);
    const Match* const match = root->CurrentDirector()->Match.Get();
    for (const Team* const team : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        for (const Engine::Ref<Player>& player : team->Players) {
            ASSERT_EQ(player->PlayerKeyTransforms.size(), 2u);
        }
    }
    Player* const carrier = match->HomeTeam->ActivePlayerList.front().Get();
    // The test goes on to look at the right hand's key transform, so it depends on a player who is
    // not left-handed.
    ASSERT_FALSE(carrier->PlayerData->LeftHanded);
    carrier->FullReset({3.0f, -20.0f}, {0.0f, 1.0f});
    // Opened after the reset, so the count of errors covers the taking of the ball and nothing
    // before it.
    const Engine::LogCapture log;
    carrier->PlayerPossession->PossessBall(match->Ball);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    const Engine::Transform* const hand = carrier->GetKeyTransform(PlayerKeyTransform::KeyTransformType::RightHandBall);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(match->Ball->GetTransform()->Parent(), hand);
    // Moves the player alone. The ball's new place then follows from its being a child of the
    // hand, without a frame being run.
    carrier->GetTransform()->SetPosition({10.0f, 0.0f, 5.0f});
    const Engine::Vector3 at = match->Ball->Position();
    EXPECT_NEAR(at.y, MatchTemplates::kKeyTransformHeight, 1e-4f);
    // The side and forward offsets are the two legs of a right triangle on the ground, so the
    // distance from player to ball is compared with its hypotenuse. The check therefore holds
    // whichever way the player is turned.
    EXPECT_NEAR((Engine::Vector2(at.x, at.z) - Engine::Vector2(10.0f, 5.0f)).Magnitude(),
                Engine::Vector2(MatchTemplates::kKeyTransformSideOffset, MatchTemplates::kKeyTransformForwardOffset)
                    .Magnitude(),
                1e-4f);
}

// Holds the match clock while play is on and expects the watch to call it a stall. The limit is
// lowered to 5 seconds to keep the run short.
TEST_F(AssemblyTest, AMatchWhoseClockIsHeldStillInPlayIsReportedAsStalled) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    Director* const director = root->CurrentDirector();
    Match* const match = director->Match.Get();
    director->StartRoutine(director->DirectorReset());
    // Play must be under way before the clock is held. This waits up to 3,600 frames for that, and
    // the assertion after it tells success from a timeout.
    driver.RunUntil([&] { return match->IsInControl && match->State() != Match::MatchState::Stopped; }, 60 * 60);
    ASSERT_TRUE(match->IsInControl);
    StallLimits limits;
    limits.NoClockProgressRealSeconds = 5.0f;
    MatchWatch watch(*match, limits);
    match->Clock->PauseTime();
    constexpr float kFrame = 1.0f / 60.0f;
    const int frames = driver.RunUntil([&] { return watch.Frame(kFrame); }, 60 * 20);
    // At 1/60 second per frame the limit of 5 seconds takes 300 frames, so an earlier report would
    // be premature. If the watch never reported, the wait would end after 1,200 frames and the
    // check of the text below would fail.
    EXPECT_GE(frames, 5 * 60);
    // Compares the front of the text only, because what follows "at" depends on the moment of the
    // stall.
    EXPECT_EQ(watch.Stall().rfind("no clock progress for 5 s of real time at ", 0), 0u) << watch.Stall();
}

// Walks through both sides and their whole rosters to check that the AI components, the trees and
// the references between them were joined up during the build.
TEST_F(AssemblyTest, EveryPlayerHasItsAIAndLogicTreeAndEverySideItsAIWithTheStandardFormations) {
    // Has to be set before the load, because the build decides from the record which side is
    // controlled by a person. The loop below expects that of the home side alone.
    record->Match->UserTeam = MatchData::UserTeamSelection::Home;
    ASSERT_EQ(Load(), std::optional<bool>(true));
    const Match* const match = root->CurrentDirector()->Match.Get();
    for (const Team* const team : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        const TeamAI* const ai = team->GetComponent<TeamAI>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(dynamic_cast<const TeamAI*>(team->AI()), ai);
        EXPECT_EQ(ai->Team.Get(), team);
        EXPECT_EQ(ai->UserControlled(), team == match->HomeTeam.Get());
        EXPECT_EQ(ai->FormationController.Get(), team->GetComponent<TeamFormationController>());
        ASSERT_EQ(ai->MatchFormationPairs.size(), static_cast<size_t>(TeamFormationSet::kMatchStateCount));
        for (const MatchFormationPair& pair : ai->MatchFormationPairs) {
            EXPECT_TRUE(pair.AttackingFormation && pair.DefensiveFormation);
        }
        ASSERT_NE(ai->PlayerPositionData, nullptr);
        ASSERT_NE(ai->BehaviorTree, nullptr);
        EXPECT_EQ(ai->BehaviorTree.Get(), team->GetComponent<BT::BehaviorTree>());
        // The component refers to the tree held in the shared pool, so the sides point at one
        // definition. GetTree, checked next, is what the component made from it.
        EXPECT_EQ(ai->BehaviorTree->ExternalBehavior(), BT::TreePool::Instance().Get(MatchTemplates::kTeamSideTree));
        EXPECT_NE(ai->BehaviorTree->GetTree(), nullptr);
        EXPECT_NE(dynamic_cast<const ITeamSkipPositions*>(team->GetComponent<TeamSkipPositions>()), nullptr);
        // Makes sure there is a bench, without which the sleeping players in the loop below would
        // go untested.
        ASSERT_GT(team->Players.size(), team->ActivePlayerList.size());
        ASSERT_FALSE(team->ActivePlayerList.empty());
        for (const Engine::Ref<Player>& player : team->Players) {
            ASSERT_NE(player, nullptr);
            const PlayerAI* const playerAI = player->GetComponent<PlayerAI>();
            ASSERT_NE(playerAI, nullptr);
            auto* const tree = dynamic_cast<BT::BehaviorTree*>(player->LogicBehaviorTree.Get());
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(playerAI->LogicBehaviorTree.Get(), tree);
            EXPECT_EQ(tree->ExternalBehavior(), BT::TreePool::Instance().Get(MatchTemplates::kPlayerTree));
            ASSERT_NE(tree->GetTree(), nullptr);
            // The state manager holds the tree itself and not the component that owns it. The two
            // have to agree, or the player's states would speak to a different tree from the one
            // its AI runs.
            EXPECT_EQ(player->PlayerStateManager->LogicBehaviorTree, tree->GetTree());
            // A player on the pitch has woken: it found its AI and bound its tree (the bench
            // stays asleep until it comes on).
            if (!player->GetGameObject()->ActiveInHierarchy()) continue;
            EXPECT_EQ(dynamic_cast<const PlayerAI*>(player->AI()), playerAI);
            EXPECT_EQ(tree->GetVariableValue<PlayerRef>("Player").Get(), player.Get());
        }
    }
}

TEST_F(AssemblyTest, TheSideAISetUpsAreTheAuthoredOnesLookedUpExactly) {
    ASSERT_EQ(Load(), std::optional<bool>(true));
    const Team& team = *root->CurrentDirector()->Match->HomeTeam;
    // Loads the authored data separately and uses it as the yardstick, so the wiring is compared
    // with the source and not with a copy of the values written into the test.
    const auto authored = Engine::Resources::Load<PlayerPositionData>("formations/PlayerSetups");
    ASSERT_TRUE(authored) << authored.Error();
    const PlayerPositionTeamData* const kickOff = authored.Asset()->FindTeamDataByIdentifier("KickoffOption_01");
    ASSERT_NE(kickOff, nullptr);
    const auto entries = AIWiring::TeamAISetup(team, "KickoffOption_01");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), kickOff->PlayerPositions.size());
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].Position, kickOff->PlayerPositions[i].Position) << i;
        EXPECT_EQ((*entries)[i].Side, kickOff->PlayerPositions[i].Side) << i;
        EXPECT_EQ((*entries)[i].PlayerPosition, kickOff->PlayerPositions[i].PlayerPosition) << i;
    }
    // Differs from the identifier above only in its capitals and must find nothing: the lookup
    // does not fold case.
    EXPECT_FALSE(AIWiring::TeamAISetup(team, "kickoffoption_01"));
    EXPECT_FALSE(AIWiring::TeamAISetup(team, ""));
}

// Converts two walks, one with waypoints and one without. The first must give the waypoint type
// with its fields carried over; the second must give an event that is not of that type but keeps
// its name and reference values.
TEST(AIWiringTest, AWalkEventBecomesAWaypointEventOnlyWhenItHasWaypoints) {
    WalkEvent walk;
    walk.EventName = "MoveViaWaypoints";
    walk.WayPoints = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    walk.HasFinalFacingDirection = true;
    walk.FinalFacingDirection = {0.0f, -1.0f};
    walk.Destination = DirectorPlayerDestination::PreKickOffWarmup;
    walk.ReferencePosition = Engine::Vector2(3.0f, 4.0f);
    walk.ReferenceTime = 0.5f;
    const auto moving = std::dynamic_pointer_cast<PlayerBehavior::MoveViaWaypointsEvent>(AIWiring::PlayerEventOf(walk));
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->EventName, "MoveViaWaypoints");
    ASSERT_NE(moving->WayPoints, nullptr);
    EXPECT_EQ(*moving->WayPoints, walk.WayPoints);
    EXPECT_TRUE(moving->HasFinalFacingDirection);
    EXPECT_EQ(moving->FinalFacingDirection, walk.FinalFacingDirection);
    EXPECT_EQ(moving->Destination, DirectorPlayerDestination::PreKickOffWarmup);
    EXPECT_EQ(moving->ReferencePosition, walk.ReferencePosition);
    EXPECT_EQ(moving->ReferenceTime, std::optional<float>(0.5f));

    // This walk has no waypoints and no reference time. The event made from it must therefore fail
    // the cast to the waypoint type and leave its own reference time empty.
    WalkEvent anthem;
    anthem.EventName = "LineupForAnthem";
    anthem.ReferencePosition = Engine::Vector2(-1.0f, 0.0f);
    anthem.ReferenceDirection = Engine::Vector2(1.0f, 0.0f);
    const auto plain = AIWiring::PlayerEventOf(anthem);
    EXPECT_EQ(std::dynamic_pointer_cast<PlayerBehavior::MoveViaWaypointsEvent>(plain), nullptr);
    EXPECT_EQ(plain->EventName, "LineupForAnthem");
    EXPECT_EQ(plain->ReferencePosition, anthem.ReferencePosition);
    EXPECT_EQ(plain->ReferenceDirection, anthem.ReferenceDirection);
    EXPECT_FALSE(plain->ReferenceTime);
}

// ---- [Choreography]

class ChoreographyTest : public AssemblyTest {
protected:
    // Loads a match before each choreography test. A fatal failure here makes GoogleTest skip the
    // test body, so the tests can use the director and the match without checking them again.
    void SetUp() override {
        AssemblyTest::SetUp();
        ASSERT_EQ(Load(), std::optional<bool>(true));
        director = root->CurrentDirector();
        match = director->Match.Get();
        driver.RunFrames(1);  // the director's first frame finds the stadium's tunnel and anthem line
    }
    // Replaces this match world's choreography services.
    void UseChoreography(ChoreographyServices services) const {
        // The director holds its stage through a more general type, so the concrete one has to be
        // recovered before its services can be exchanged.
        auto* const stage = dynamic_cast<DirectorStage*>(director->Stage.get());
        ASSERT_NE(stage, nullptr);
        stage->SetServices(std::make_shared<const ChoreographyServices>(std::move(services)));
    }
    // These two do not own anything: the objects belong to the loaded match world and are valid
    // while it stands.
    Director* director = nullptr;
    Match* match = nullptr;
};

TEST_F(ChoreographyTest, SkippingToTheAnthemPlacesEveryActivePlayerOnItsLineUpSpot) {
    ASSERT_NE(director->GetAnthemController(), nullptr);
    EXPECT_FALSE(director->AnySkipMovementAvailable());
    // With nothing stored, a skip is refused with false. The test then stores destinations and
    // applies them as two separate calls, in that order.
    EXPECT_FALSE(director->SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition::SkipToStoredDestination));
    ASSERT_TRUE(director->SetPlayerSkipPositions(DirectorPlayerDestination::AnthemLineup));
    ASSERT_TRUE(director->SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition::SkipToStoredDestination));
    const NationalAnthemController* const anthem = director->GetAnthemController();
    for (const Team* const team : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        for (size_t i = 0; i < team->ActivePlayerList.size(); ++i) {
            // The spot comes from the player's index in the active list and the sign of its side's
            // heading, 1 for home and -1 for away, which keeps the two lines apart.
            const Engine::Vector2 spot = anthem->GetPlayerLineUp2DPosition(static_cast<int>(i), team->TeamHeading.y);
            const Engine::Vector2 at = team->ActivePlayerList[i]->PitchPosition();
            EXPECT_NEAR(at.x, spot.x, 1e-4f);
            EXPECT_NEAR(at.y, spot.y, 1e-4f);
        }
    }
    // Applying the skip uses up the stored destinations, so a second skip has nothing to act on.
    EXPECT_FALSE(director->AnySkipMovementAvailable());
}

TEST_F(ChoreographyTest, AWarmUpWithoutItsSetUpLogsAndLeavesThePlayersWhereTheyAre) {
    // The event poster is kept but the set-up lookup is left empty, so no warm-up set-up can be
    // found for either side.
    UseChoreography({&AIWiring::PostWalkEvent, {}});
    const Engine::Vector2 before = match->HomeTeam->ActivePlayerList[0]->PitchPosition();
    Engine::LogCapture log;
    // Returns true even though the set-up is missing: the destination is one the stage handles.
    // That nothing was stored shows in the false from the next call and in the unchanged position.
    EXPECT_TRUE(director->SetPlayerSkipPositions(DirectorPlayerDestination::PreKickOffWarmup));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "The player set-up 'ReceiveKickoff_01' is missing for England; the players stay where they are."));
    EXPECT_FALSE(director->SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition::SkipToStoredDestination));
    EXPECT_EQ(match->HomeTeam->ActivePlayerList[0]->PitchPosition(), before);
}

// Replaces both services: the poster collects the walks in a list, and the lookup answers any
// request with a set-up of a single full-back. The expected spots can then be worked out by hand.
TEST_F(ChoreographyTest, WarmUpSpotsComeFromTheSetUpMirroredForTheAwaySideWithGrowingStartDelays) {
    std::vector<std::pair<const Player*, WalkEvent>> events;
    UseChoreography({[&events](Player& p, const WalkEvent& e) { events.emplace_back(&p, e); },
                     [](const Team&, std::string_view) {
                         return std::optional<std::vector<PlayerSetupEntry>>(std::vector<PlayerSetupEntry>{
                             {PlayerPosition::Position::FullBack, PlayerPosition::Side::Middle, {3.0f, 0.0f, -40.0f}}});
                     }});
    ASSERT_TRUE(director->SetPlayersDestination(DirectorPlayerDestination::PreKickOffWarmup));
    const size_t homeCount = match->HomeTeam->ActivePlayerList.size();
    // One walk per active player, home side first. The loop depends on this order when it takes
    // the first homeCount entries as home and counts the away index from 0 again.
    ASSERT_EQ(events.size(), homeCount + match->AwayTeam->ActivePlayerList.size());
    for (size_t k = 0; k < events.size(); ++k) {
        const WalkEvent& e = events[k].second;
        const bool isHome = k < homeCount;
        const Player* const player = events[k].first;
        const size_t index = isHome ? k : k - homeCount;
        EXPECT_EQ(e.EventName, "MoveViaWaypointsAndWarmup");
        ASSERT_EQ(e.WayPoints.size(), 3u);
        const bool fullBack = player->PlayerPosition == PlayerPosition::Position::FullBack;
        // The set-up's x and z become the spot on the pitch, so (3, 0, -40) gives (3, -40) for the
        // home full-back and, negated, (-3, 40) for the away one. Positions that the set-up does
        // not list get the centre, (0, 0).
        const Engine::Vector2 spot = fullBack ? Engine::Vector2(3.0f, -40.0f) * (isHome ? 1.0f : -1.0f) : Engine::Vector2::zero;
        EXPECT_EQ(e.WayPoints[2], spot);
        // The delay grows by between 0.2 and 0.75 for each player along the list. The first waits
        // 0.2 to 0.75 and the third, at index 2, waits 0.6 to 2.25; the small margin absorbs
        // rounding in the sum.
        EXPECT_GE(e.ReferenceTime, 0.2f * static_cast<float>(index + 1) - 1e-4f);
        EXPECT_LE(e.ReferenceTime, 0.75f * static_cast<float>(index + 1) + 1e-4f);
    }
}

TEST_F(ChoreographyTest, TheWarmUpWalkReachesEveryActivePlayersAIAsAWaypointEvent) {
    ASSERT_TRUE(director->SetPlayersDestination(DirectorPlayerDestination::PreKickOffWarmup));
    for (const Team* const team : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        ASSERT_FALSE(team->ActivePlayerList.empty());
        // Starts again at 0 for each side. The first player's delay must therefore be above 0, and
        // each later one above that of the player before it.
        float previousDelay = 0.0f;
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
            const auto event = std::dynamic_pointer_cast<PlayerBehavior::MoveViaWaypointsEvent>(
                player->GetComponent<PlayerAI>()->CurrentEventRecord());
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->EventName, "MoveViaWaypointsAndWarmup");
            EXPECT_EQ(event->Destination, DirectorPlayerDestination::PreKickOffWarmup);
            ASSERT_NE(event->WayPoints, nullptr);
            ASSERT_EQ(event->WayPoints->size(), 3u);
            EXPECT_EQ(event->ReferencePosition, std::optional<Engine::Vector2>(event->WayPoints->back()));
            ASSERT_TRUE(event->ReferenceTime);
            EXPECT_GT(*event->ReferenceTime, previousDelay);
            previousDelay = *event->ReferenceTime;
        }
    }
    // The set-up spreads the side out: no two players head for one spot.
    const auto& players = match->HomeTeam->ActivePlayerList;
    // Compares each pair of home players once, since j starts after i. The last waypoint is taken
    // as the spot a player is heading for.
    for (size_t i = 0; i < players.size(); ++i) {
        for (size_t j = i + 1; j < players.size(); ++j) {
            const auto spot = [](const Engine::Ref<Player>& p) {
                return std::dynamic_pointer_cast<PlayerBehavior::MoveViaWaypointsEvent>(
                           p->GetComponent<PlayerAI>()->CurrentEventRecord())->WayPoints->back();
            };
            EXPECT_NE(spot(players[i]), spot(players[j])) << i << " " << j;
        }
    }
}

// Stores skip positions by two routes, the side's own component and the side services of its AI. A
// single skip by the director must honour both, which shows that they write to the same store.
TEST_F(ChoreographyTest, SkipPositionsStoredThroughTheSideAreWhereTheDirectorsSkipPlacesThePlayers) {
    Team& team = *match->HomeTeam;
    auto* const skips = dynamic_cast<ITeamSkipPositions*>(team.GetComponent<TeamSkipPositions>());
    ASSERT_NE(skips, nullptr);
    ASSERT_GE(team.ActivePlayerList.size(), 3u);
    Player& kept = *team.ActivePlayerList[0];
    Player& withdrawn = *team.ActivePlayerList[1];
    Player& setPiece = *team.ActivePlayerList[2];
    const Engine::Vector2 withdrawnBefore = withdrawn.PitchPosition();
    EXPECT_FALSE(director->AnySkipMovementAvailable());
    skips->SetPlayerSkipPosition(kept, {5.0f, -7.0f});
    skips->SetPlayerSkipPosition(withdrawn, {9.0f, 9.0f});
    // Withdraws one position after it was set. That player must stay where it was, although the
    // same skip moves the other two.
    skips->UnsetPlayerSkipPosition(withdrawn);
    ASSERT_NE(TeamAIOf(&team)->SideServices(), nullptr);
    TeamAIOf(&team)->SideServices()->SetPlayerSkipPosition(team, setPiece, {-3.0f, 12.0f}, Engine::Vector2(1.0f, 0.0f));
    EXPECT_TRUE(director->AnySkipMovementAvailable());
    ASSERT_TRUE(director->SetPlayersAbsolutePositions(DirectorPlayerAbsolutePosition::SkipToStoredDestination));
    EXPECT_EQ(kept.PitchPosition(), Engine::Vector2(5.0f, -7.0f));
    EXPECT_EQ(setPiece.PitchPosition(), Engine::Vector2(-3.0f, 12.0f));
    EXPECT_EQ(withdrawn.PitchPosition(), withdrawnBefore);
}

// ---- [Developer launcher]

TEST_F(AssemblyTest, TheLauncherBuildsItsRecordFromTheSelectorsResetsTheMatchAndReturnsToTheMenu) {
    Engine::SceneManager::RegisterScene("TestMenu", [] { Engine::GameObject::Create("Menu"); });
    auto* const launcher = Engine::GameObject::Create("Launcher")->AddComponent<TestLoader>();
    launcher->Teams = {home, away};
    launcher->TimekeepingData = {std::make_shared<MatchTimekeepingData>()};
    launcher->HomeSelector.emplace();
    launcher->AwaySelector.emplace();
    launcher->UserHomeSelector.emplace();
    // Index 1 picks the night stadium, from which the record's scene name and its night flag are
    // checked below.
    launcher->StadiumSelector = DropdownSelector{{"DevStadium", "DevStadium_night"}, 1};
    launcher->MatchLengthSelector.emplace();
    launcher->ExtraTimeLengthSelector.emplace();
    launcher->SuddenDeathLengthSelector.emplace();
    launcher->AutoSprintSelector.emplace();
    launcher->CanTieMatchSelector = ToggleSelector{true};
    // The launcher fills its selectors during this first frame. The indices chosen below are set
    // afterwards, when the options they point into exist.
    driver.RunFrames(1);
    EXPECT_EQ(TestLoader::AlreadyGotOne(), launcher);
    // The away selector starts on the second team, so the two sides differ without anyone touching
    // it.
    EXPECT_EQ(launcher->AwaySelector->Value, 1);
    EXPECT_EQ(launcher->MatchLengthSelector->Options[0], "\"True\" Length");
    launcher->MatchLengthSelector->Value = 4;
    launcher->ExtraTimeLengthSelector->Value = 3;
    launcher->SuddenDeathLengthSelector->Value = 1;

    Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    launcher->OnGoPressed();
    const DirectorData& setup = *launcher->DirectorSetup();
    // The selector for the person's side was left at its default, which gives the away team. This
    // is why the away side is the one handed to the computer further down.
    EXPECT_EQ(setup.Match->UserTeam, MatchData::UserTeamSelection::Away);
    // The chosen indices are turned into seconds: index 4 of the match lengths gives 30, index 3
    // of the extra-time lengths gives 60, and index 1 of the sudden-death lengths gives 300.
    EXPECT_EQ(setup.Match->Timekeeping->NormalRealtimeDurationSeconds, 30);
    EXPECT_EQ(setup.Match->Timekeeping->ExtraTimeRealtimeDurationSeconds, 60);
    EXPECT_EQ(setup.Match->Timekeeping->SuddenDeathRealtimeDurationSeconds, 300);
    EXPECT_TRUE(setup.SceneOptions.IsNight);
    EXPECT_EQ(setup.SceneOptions.StadiumSceneName, "DevStadium_night");
    EXPECT_EQ(setup.GameplayOptions.UserAutoplayOptions, GameplayOptions::AutoMode::Sprint);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Use night shadows"));

    // The crowd hears of the match only once the director has been reset.
    bool crowdToldBeforeLoaded = false;
    bool crowdTold = false;
    bool handedOver = false;
    driver.RunUntil([&] {
        // Nobody is at the controls here: the computer plays the person's side, whose kick-offs
        // would otherwise hold the clock for ever.
        if (const Director* const d = root->CurrentDirector(); !handedOver && d && d->Match && d->Match->AwayTeam) {
            // The side's AI exists only once the build has finished, so this is tried on each
            // frame until it succeeds, and the flag then stops it from being repeated.
            if (TeamAI* const ai = TeamAIOf(d->Match->AwayTeam.As<Team>())) {
                ai->SetUserControlled(false);
                handedOver = true;
            }
        }
        const Crowd* const crowd = Crowd::Instance();
        const Director* const director = root->CurrentDirector();
        // Looks once, on the first frame at which the crowd has a match. A missing director or
        // tree, or a "Loaded" variable that is still false, counts as being told too early.
        if (crowd && crowd->CurrentMatch && !crowdTold) {
            crowdTold = true;
            const auto* const tree = director ? dynamic_cast<const BT::BehaviorTree*>(director->BehaviourTree()) : nullptr;
            crowdToldBeforeLoaded = !tree || !tree->GetVariableValue<bool>("Loaded");
        }
        // The return to the menu scene ends the wait. The limit of 72,000 frames can end it too,
        // so the scene's name is checked again afterwards.
        return Engine::SceneManager::GetActiveScene().Name() == "TestMenu";
    }, 60 * 1200);
    EXPECT_TRUE(crowdTold);
    EXPECT_FALSE(crowdToldBeforeLoaded);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "TestMenu");
}

}  // namespace
}  // namespace RugbyBase
