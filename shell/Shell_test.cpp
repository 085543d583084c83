// The shell: the start-up chain to the front end, scene transitions (one at a time, each wait
// bounded, a failed match build back to the front end with its error), the settings record
// checked as it is read, and the settings popup's choices surviving a killed process.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "crowd_audio/MixerController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Memory.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "presentation/MeshPool.h"
#include "render/Mesh.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SettingsData.h"
#include "match/Director.h"
#include "shell/BetterSceneLoader.h"
#include "shell/CloudInterface.h"
#include "shell/Initialiser.h"
#include "shell/SceneLoader.h"
#include "shell/SettingsPopup.h"
#include "shell/ShellCareerServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellSettings.h"
#include "shell/testing/ShellTesting.h"
#include "ui/Selectable.h"
#include "bridge/PluginInterface.h"

// POSIX has the program declare this itself. RunHelper passes it on, so the helper process
// inherits the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Halyard::BetterSceneLoader;
using namespace RugbyBase;

// Gives each test a reset engine, an empty in-memory store, default settings in English and a
// mixer to observe. StartToFrontEnd then runs the real start-up chain, and RunUntilSettled steps
// frames until the running transition has ended.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests in one process share the name, which is why TearDown removes the folder.
        folder = fs::temp_directory_path() / ("shell-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
        ShellTesting::UseServiceLibrary(folder.string());
        // ShellServices is given a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        Halyard::ShellServices::SetStore(&store);
        SettingsData::Instance() = SettingsData{};
        Engine::Localisation::SetCurrentLanguage("English");
        Engine::GameObject* const sound = Engine::GameObject::Create("Sound");
        // The start-up chain loads several scenes. Without this the mixer's object would go with
        // one of them, and the pointer kept in the fixture would dangle.
        Engine::DontDestroyOnLoad(sound);
        mixer = sound->AddComponent<RugbyBase::MixerController>();
    }
    void TearDown() override {
        // The world is reset first, while the store and the folder that its objects may use are
        // still there.
        Engine::Reset();
        Halyard::ShellServices::SetStore(nullptr);
        SettingsData::Instance() = SettingsData{};
        Engine::Localisation::SetCurrentLanguage("English");
        // The overload with an error code is used so that a folder that cannot be removed does not
        // throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The chain to the front end, with `root` as the match root generator's template.
    bool StartToFrontEnd(std::function<RugbyBase::RootGenerator*()> root = {}) {
        // With no `root` given, the config holds an empty function and there is no match root
        // generator: enough for menu tests, while a match asked for then ends back at the front
        // end.
        Halyard::ShellConfig config;
        config.RootGeneratorTemplate = std::move(root);
        config.FrontEndBuilder = [] { Engine::GameObject::Create("Home menu"); };
        Halyard::RegisterShellScenes(std::move(config));
        // The listener is added before StartShell, so `loaded` holds the chain from its first
        // scene on.
        Engine::SceneManager::SceneLoaded().AddListener([this](Engine::Scene scene, Engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
        Halyard::StartShell();
        return ShellTesting::RunToFrontEnd(driver);
    }
    // At 30 frames a second the default of 3000 frames is 100 s of game time. The result of
    // RunUntil is not passed on, so running out of frames does not fail a test by itself: the
    // caller checks the state afterwards.
    void RunUntilSettled(const int maxFrames = 3000) {
        driver.RunUntil([] { return BetterSceneLoader::Instance() && !BetterSceneLoader::Instance()->IsTransitioning(); }, maxFrames);
    }

    fs::path folder;
    Championship::MemoryGameStateStore store;
    Engine::HeadlessDriver driver{1.0f / 30.0f};
    RugbyBase::MixerController* mixer = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(ShellTest, StartUpRunsTheChainToTheFrontEndUnderTheSplash) {
    // The sound is turned off in the store before the shell starts. The record is loaded first so
    // that SoundOn is the one member changed, and the mixer check below then shows that start-up
    // both read the record and applied it.
    SettingsData stored;
    stored.LoadRecord(store);
    stored.SoundOn = false;
    ASSERT_TRUE(stored.SaveRecord(store));

    ASSERT_TRUE(StartToFrontEnd());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Start", "Initialiser", "SceneLoader", "FrontEnd"}));
    const BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"});
    // The splash screen was the first transition's screen, and is gone with it.
    EXPECT_FALSE(loader->SplashScreen);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(loader->LastError().empty());
    EXPECT_TRUE(mixer->Muted()) << "sound is off in the stored settings";
    EXPECT_EQ(CloudInterface::GetLifetimeStats().GamerName.value_or(""), CloudInterface::kDefaultGamerName);
}

TEST_F(ShellTest, TheCareerReachesTheShellsScoresAndLifetimeStatistics) {
    ShellTesting::RecordingScores scores;
    // The service is a local object, so it is registered before the chain starts and taken back at
    // the end, before it goes out of scope.
    Halyard::ShellServices::SetPrimaryScoresService(&scores);
    ASSERT_TRUE(StartToFrontEnd());
    CareerServices& services = Halyard::ShellCareerServices::Instance();  // what the front end hands a career
    services.CompleteAchievement("careerapps50");
    EXPECT_EQ(scores.completed, std::vector<std::string>{"careerapps50"});
    // Addresses are compared, not values: a career must write into the very statistics that the
    // shell holds, not into a copy.
    EXPECT_EQ(services.GetLifetimeStats(), &CloudInterface::GetLifetimeStats());
    Halyard::ShellServices::SetPrimaryScoresService(nullptr);
}

TEST_F(ShellTest, ASecondTransitionWhileOneRunsIsRefused) {
    ASSERT_TRUE(StartToFrontEnd());
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    int frontEnds = 0;
    loader->OnFrontEndLoaded.AddListener([&frontEnds](int32_t) { ++frontEnds; });
    // The first call is accepted and the next three are refused with no frame run in between, so
    // the loader counts as busy from the moment a request is accepted. A dummy record is enough
    // for the refused ones.
    EXPECT_TRUE(loader->LoadIntoFrontEnd("FrontEnd", 0));
    EXPECT_FALSE(loader->LoadIntoFrontEnd("FrontEnd", 0));
    EXPECT_FALSE(loader->LoadIntoGame(std::make_shared<RugbyBase::DirectorData>()));
    EXPECT_FALSE(Halyard::SceneLoader::Instance()->OnGoPressed(std::make_shared<RugbyBase::DirectorData>()));
    RunUntilSettled();
    // A count of one after settling shows that the refused requests were dropped and not queued to
    // run later.
    EXPECT_EQ(frontEnds, 1);
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"});
    EXPECT_TRUE(loader->IsLoading() == false);
}

TEST_F(ShellTest, AMenuTransitionToAMissingSceneEndsWithItsError) {
    ASSERT_TRUE(StartToFrontEnd());
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    const Engine::LogCapture quiet;
    // An empty name is a valid request: the old front end is unloaded, nothing replaces it and no
    // error is set. The missing name below also leaves no scene, but does set the error.
    ASSERT_TRUE(loader->LoadIntoFrontEnd("", 0));
    RunUntilSettled();
    EXPECT_TRUE(loader->ActiveSceneNames().empty()) << "an empty name loads nothing";
    EXPECT_TRUE(loader->LastError().empty());
    ASSERT_TRUE(loader->LoadIntoFrontEnd("NoSuchMenu", 0));
    RunUntilSettled();
    // A failed menu transition does not bring an earlier scene back, unlike a failed match, which
    // returns to the front end.
    EXPECT_TRUE(loader->ActiveSceneNames().empty());
    EXPECT_NE(loader->LastError().find("NoSuchMenu"), std::string::npos) << loader->LastError();
}

TEST_F(ShellTest, ADummyMatchWithAMissingSceneReturnsToTheFrontEndWithItsError) {
    ASSERT_TRUE(StartToFrontEnd());
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    const Engine::LogCapture quiet;
    // The second name is the missing one, so the failure comes after a scene has been loaded and
    // the loader has something to undo.
    ASSERT_TRUE(loader->LoadIntoDummyGame({"DummyGame", "NoSuchMenus"}));
    RunUntilSettled();
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"}) << "the scene that did load is unloaded again";
    EXPECT_NE(loader->LastError().find("NoSuchMenus"), std::string::npos) << loader->LastError();
}

// Double Enter on Play: one transition. A stadium that is not there: back to the front end,
// with the error to show, instead of a loading screen for ever.
TEST_F(ShellTest, AMatchThatCannotBeBuiltReturnsToTheFrontEndWithItsError) {
    // The match assembly is registered before the chain starts, since the root generator template
    // handed to the chain comes from MatchTemplates.
    MatchTemplates::RegisterMatchAssembly();
    ASSERT_TRUE(StartToFrontEnd([] { return MatchTemplates::CreateRootGenerator(); }));
    const MatchSetUp setUp = MatchLaunch::Build(RugbyBase::MatchSetUpChoices{});
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    // The stadium is changed after the record has been built successfully, so the failure has to
    // come from loading the scene and not from the set-up.
    setUp.Record->SceneOptions.StadiumSceneName = "NoSuchStadium";
    Halyard::SceneLoader* const scenes = Halyard::SceneLoader::Instance();
    const Engine::LogCapture quiet;
    EXPECT_TRUE(scenes->OnGoPressed(setUp.Record));
    // One frame is run so that the second press falls inside a transition under way, not in the
    // same frame as the first.
    driver.RunFrames(1);
    EXPECT_FALSE(scenes->OnGoPressed(setUp.Record)) << "the second press finds a transition running";
    RunUntilSettled();
    const BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    EXPECT_FALSE(loader->IsTransitioning());
    EXPECT_FALSE(loader->InStadiumScene());
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"});
    EXPECT_NE(loader->LastError().find("NoSuchStadium"), std::string::npos) << loader->LastError();
}

TEST_F(ShellTest, EveryWaitOfAGameTransitionIsBounded) {
    // The match is built, but a stadium without its crowd never becomes ready.
    MatchTemplates::RegisterMatchAssembly();
    ASSERT_TRUE(StartToFrontEnd([] { return MatchTemplates::CreateRootGenerator(); }));
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    // The limit is shortened so that the test ends soon. At 30 frames a second 2 s is about 60
    // frames, and the 600 frames allowed below are 20 s, well beyond the limit for the build and
    // the way back.
    loader->TransitionTimeLimit = 2.0f;
    const Engine::LogCapture quiet;
    const MatchSetUp setUp = MatchLaunch::Build(RugbyBase::MatchSetUpChoices{});
    ASSERT_TRUE(setUp.Record);
    ASSERT_TRUE(loader->LoadIntoGame(setUp.Record));
    RunUntilSettled(600);
    EXPECT_FALSE(loader->IsTransitioning());
    EXPECT_FALSE(loader->InStadiumScene()) << "the built match is taken down again";
    // Leaving the stadium is not enough: the director of the half-started match has to be gone
    // too, or it would live on behind the front end.
    EXPECT_FALSE(RootGenerator::Instance()->CurrentDirector());
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"});
    // The message names the limit in force, so this text depends on the TransitionTimeLimit set
    // above.
    EXPECT_EQ(loader->LastError(), "Building the match did not finish within 2 s.");
}

// The road of one match: built behind the loading screen, ended by its director, recorded in
// the front end's history and the lifetime statistics, its camera and assist options kept in
// the settings, and back to the front end with exit code 0.
TEST_F(ShellTest, AFinishedMatchIsRecordedItsOptionsKeptAndTheReturnWaitsForFullTimeToBeDismissed) {
    MatchTemplates::RegisterMatchAssembly();
    ASSERT_TRUE(StartToFrontEnd([] {
        RootGenerator* const root = MatchTemplates::CreateRootGenerator();
        if (root) MatchTemplates::AddPresentation(*root);
        return root;
    }));
    RugbyBase::MatchSetUpChoices choices;
    choices.User = MatchData::UserTeamSelection::Home;
    const MatchSetUp setUp = MatchLaunch::Build(choices);
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    std::vector<int32_t> entered;
    // The listener holds a reference to the local `entered`, so the token is kept and the listener
    // removed before the test returns.
    const auto token = Halyard::SceneLoader::EnterMenuSceneEvent().AddListener([&entered](int32_t code) { entered.push_back(code); });
    ASSERT_TRUE(Halyard::SceneLoader::Instance()->OnGoPressed(setUp.Record));
    RunUntilSettled();
    // The loader starts listening to the director a frame after the transition settles. Ending the
    // match at once could go unheard, so two more frames are run.
    driver.RunFrames(2);
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    ASSERT_TRUE(loader->InStadiumScene()) << loader->LastError();
    EXPECT_TRUE(loader->ActiveSceneNames().empty()) << "the front end is gone";
    Director* const director = RootGenerator::Instance()->CurrentDirector();
    ASSERT_TRUE(director);
    // A mesh made during the match (an area of the stadium, say) goes with the match.
    const std::shared_ptr<Engine::Mesh> area = MeshPool::CreatePooledMesh();
    const std::vector<Engine::Vector3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    area->SetVertices(corners);
    EXPECT_GE(MeshPool::PooledMeshCount(), 1u);
    // Chosen in the match's pause overlay.
    director->DirectorData->GameplayOptions.CameraHeight = CameraHeight::High;
    // The options are changed on the running director's data and not in the settings, so finding
    // them in the store later shows that the end of the match carried them over.
    director->DirectorData->GameplayOptions.UserAutoplayOptions = GameplayOptions::AutoMode::Try;
    // The history is static and may already hold matches, so the test compares with this count
    // rather than with 1.
    const int32_t playedBefore = Halyard::SceneLoader::FrontEndHistory().Played();
    // The full-time panel holds the return until it is dismissed.
    bool reading = true;
    int32_t asked = 0;
    // The hold is a static callback that captures locals by reference, so it is cleared as soon as
    // the return has happened.
    Halyard::SceneLoader::SetFullTimeHold([&] {
        ++asked;
        return reading;
    });
    director->EndDirector(Director::EndCondition::MatchFinish);
    // For 30 frames, about a second, the match has ended but must stay on screen. At least 29
    // questions are expected, which leaves one frame for the end to be noticed.
    driver.RunFrames(30);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(loader->InStadiumScene());
    EXPECT_GE(asked, 29) << "asked once a frame";
    reading = false;
    // With `reading` false the next question lets the return start. The wait is for the menu
    // event, which has to arrive exactly once and with code 0.
    driver.RunUntil([&entered] { return !entered.empty(); }, 3000);
    Halyard::SceneLoader::SetFullTimeHold(nullptr);
    Halyard::SceneLoader::EnterMenuSceneEvent().RemoveListener(token);

    EXPECT_EQ(entered, std::vector<int32_t>{0});
    EXPECT_FALSE(loader->InStadiumScene());
    EXPECT_FALSE(RootGenerator::Instance()->CurrentDirector());
    EXPECT_EQ(loader->ActiveSceneNames(), std::vector<std::string>{"FrontEnd"});
    EXPECT_EQ(Halyard::SceneLoader::FrontEndHistory().Played(), playedBefore + 1);
    EXPECT_EQ(MeshPool::PooledMeshCount(), 0u) << "the pool is emptied with the match";
    EXPECT_EQ(area->VertexCount(), 0);
    // A separate record is read back from the store, because the shared instance would show the
    // options even if they had never been saved.
    SettingsData stored;
    stored.LoadRecord(store);
    EXPECT_EQ(stored.CameraHeight, CameraHeight::High);
    EXPECT_EQ(stored.AutoPlaySettings, GameplayOptions::AutoMode::Try);
    // The history is loaded again from the store for the same reason: the new match must be
    // written, not just counted in memory.
    History history;
    ASSERT_TRUE(history.Load(store, Halyard::SceneLoader::kFrontEndHistoryName));
    EXPECT_EQ(history.Played(), playedBefore + 1);
    LifetimeStats stats;
    stats.Load(store);
    // Which list the match goes into depends on the kind of teams played, so one entry in either
    // is enough.
    ASSERT_FALSE(stats.MostPlayedInternationalTeams.empty() && stats.MostPlayedClubTeams.empty());
}

// A live game's side is counted once in the lifetime statistics: by the post, not again by the
// record of the match.
TEST_F(ShellTest, ALiveGamesSideIsCountedOnceInTheLifetimeStatistics) {
    MatchTemplates::RegisterMatchAssembly();
    ASSERT_TRUE(StartToFrontEnd([] { return MatchTemplates::CreateRootGenerator(); }));
    using Kind = CloudInterface::LiveGameEventType;
    // The service library starts once a process: its own ctest entry (shell.live_game) runs this alone.
    if (Lattice::PluginInterface::IsDestroyed()) GTEST_SKIP() << "the service library was torn down by an earlier test";
    // Whether a live game runs depends on the day, so on days without one the test is skipped and
    // not failed.
    if (!CloudInterface::IsLiveGameAvailable(Kind::Current)) GTEST_SKIP() << "no live game runs today";
    // The id is kept as a number to find the team in the statistics later; the set-up choices take
    // it as text.
    const int32_t home = CloudInterface::GetTeamIdForEvent(true, Kind::Current);
    RugbyBase::MatchSetUpChoices choices;
    choices.Home = std::to_string(home);
    choices.Away = std::to_string(CloudInterface::GetTeamIdForEvent(false, Kind::Current));
    choices.User = MatchData::UserTeamSelection::Home;
    const MatchSetUp setUp = MatchLaunch::Build(choices);
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    Halyard::SceneLoader* const scenes = Halyard::SceneLoader::Instance();
    // Both lists hold just the stadium that the record was built with, so index 0 leads to the
    // same scene by day or by night.
    scenes->DayStadiums = {setUp.Record->SceneOptions.StadiumSceneName};
    scenes->NightStadiums = scenes->DayStadiums;
    // The count is copied into a plain number. GetLifetimeStats hands out the live object, so a
    // kept reference would change along with the match.
    const int32_t playedBefore = CloudInterface::GetLifetimeStats().GamesPlayed;
    // This overload, with a stadium index and a night flag, is the live game's way in. The plain
    // one used by the other tests takes the stadium from the record.
    ASSERT_TRUE(scenes->OnGoPressed(0, false, setUp.Record));
    RunUntilSettled();
    driver.RunFrames(2);  // the scene loader hears the director from the frame after
    ASSERT_TRUE(BetterSceneLoader::Instance()->InStadiumScene()) << BetterSceneLoader::Instance()->LastError();
    // No full-time hold is set here, so the return starts without being dismissed.
    RootGenerator::Instance()->CurrentDirector()->EndDirector(Director::EndCondition::MatchFinish);
    driver.RunUntil([] { return !BetterSceneLoader::Instance()->InStadiumScene() && !BetterSceneLoader::Instance()->IsTransitioning(); }, 3000);
    const LifetimeStats& stats = CloudInterface::GetLifetimeStats();
    EXPECT_EQ(stats.GamesPlayed, playedBefore + 1) << "the post counted the game";
    int32_t counted = 0;
    // Both lists are searched and the counts added up, so a team entered twice and a single entry
    // counted twice would both give 2 and fail.
    for (const auto* list : {&stats.MostPlayedInternationalTeams, &stats.MostPlayedClubTeams}) {
        for (const auto& team : *list) {
            if (team && team->TeamId == home) counted += team->Count;
        }
    }
    EXPECT_EQ(counted, 1);
}

// A live game names its stadium by index: one outside the lists falls back to the first.
TEST_F(ShellTest, ALiveGameStadiumOutsideTheListsFallsBackToTheFirst) {
    ASSERT_TRUE(StartToFrontEnd());
    Halyard::SceneLoader* const scenes = Halyard::SceneLoader::Instance();
    scenes->DayStadiums = {"Ground", "Park"};
    scenes->NightStadiums = {"Ground_night", "Park_night"};
    struct Case {
        int32_t Index;
        bool Night;
        const char* Scene;
        bool Warned;
    };
    // Each list has two names, so 1 is the last good index: it gives Park by day and Park_night by
    // night, without a warning. Index 2 is one past the end and -1 is below the start: both fall
    // back to the first name, but still from the list that the night flag picks, so -1 at night
    // gives Ground_night.
    for (const Case c : {Case{1, false, "Park", false}, Case{1, true, "Park_night", false}, Case{2, false, "Ground", true},
                         Case{-1, true, "Ground_night", true}}) {
        const Engine::LogCapture log;
        auto record = std::make_shared<DirectorData>();
        // The stadium and the night flag are written into the record during the call itself, so
        // they can be checked before a frame is run.
        EXPECT_TRUE(scenes->OnGoPressed(c.Index, c.Night, record));
        EXPECT_EQ(record->SceneOptions.StadiumSceneName, c.Scene) << c.Index;
        EXPECT_EQ(record->SceneOptions.IsNight, c.Night);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.Warned) << c.Index;
        // Without this wait the next case would be refused, because the transition would still be
        // running.
        RunUntilSettled();  // no root generator: back to the front end
    }
}

// Stored indexes pick from tables: each out-of-range member is put back to its default as it
// is read, and reading through the accessors is safe whatever the record holds.
TEST_F(ShellTest, StoredSettingsOutsideTheirTablesAreRefusedAsTheyAreRead) {
    // Member and Value say what is stored out of range; the other columns are what must be read
    // back.
    struct Case {
        const char* Member;
        int32_t Value;
        int32_t MatchTime, Difficulty, DayNight, CameraHeight, Assists;
    };
    // The rows expect the same values because they start from the defaults and spoil one member.
    // For example, a stored MatchTime of 7 comes back as 0, while DayNight keeps 2, CameraHeight 1
    // and the assists 7.
    const std::array<Case, 6> cases = {{
        {"MatchTime", 7, 0, 0, 2, 1, 7},
        {"MatchTime", -1, 0, 0, 2, 1, 7},
        {"Difficulty", 3, 0, 0, 2, 1, 7},
        {"DayNight", 9, 0, 0, 2, 1, 7},
        {"CameraHeight", 5, 0, 0, 2, 1, 7},
        {"AutoPlaySettings", 8, 0, 0, 2, 1, 7},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Member) + " " + std::to_string(c.Value));
        // A new store for each case keeps one bad value from reaching the next, where it would add
        // a second warning.
        Championship::MemoryGameStateStore cases_store;
        SettingsData stored;
        stored.LoadRecord(cases_store);
        const std::string member = c.Member;
        if (member == "MatchTime") stored.MatchTime = c.Value;
        if (member == "Difficulty") stored.Difficulty = c.Value;
        if (member == "DayNight") stored.DayNight = c.Value;
        // The cast puts a number into the enum that none of its names need have, as a damaged
        // record could.
        if (member == "CameraHeight") stored.CameraHeight = static_cast<RugbyBase::CameraHeight>(c.Value);
        if (member == "AutoPlaySettings") stored.AutoPlaySettings = static_cast<RugbyBase::GameplayOptions::AutoMode>(c.Value);
        // At use, before any check: still a length from the table.
        EXPECT_EQ(stored.MatchLengthSeconds(), SettingsData::kMatchLengths[static_cast<size_t>(stored.MatchTimeIndex())]);
        // Saving accepts the bad value: the check belongs to reading, so whatever wrote the
        // record, its values are tested on the way in.
        ASSERT_TRUE(stored.SaveRecord(cases_store));

        // The capture starts after the save, so the single warning expected below comes from the
        // read and names the spoiled member.
        Engine::LogCapture log;
        SettingsData read;
        read.LoadRecord(cases_store);
        EXPECT_EQ(read.MatchTime, c.MatchTime);
        EXPECT_EQ(read.Difficulty, c.Difficulty);
        EXPECT_EQ(read.DayNight, c.DayNight);
        EXPECT_EQ(static_cast<int32_t>(read.CameraHeight), c.CameraHeight);
        EXPECT_EQ(static_cast<int32_t>(read.AutoPlaySettings), c.Assists);
        // In each case MatchTime is back at, or still at, index 0, whose length is 180 seconds.
        EXPECT_EQ(read.MatchLengthSeconds(), 180);
        const std::vector<std::string> warnings = log.Texts(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("stored ") + c.Member + " "), std::string::npos) << warnings[0];
    }
}

TEST_F(ShellTest, PopupChoicesAreHeldAtOnceAndStoredOnlyBySave) {
    Halyard::LoadStoredPreferences();
    Halyard::SettingsPopup* const popup = Halyard::CreateSettingsPopup(nullptr);
    popup->GetGameObject()->SetActive(true);
    // Sound and language take effect through the popup straight away. The match time of 7 is
    // turned down and leaves the setting at 0.
    popup->ToggleSound(false);
    popup->ToggleLanguage(1);
    popup->ToggleMatchTime(7);  // not a choice: refused
    EXPECT_TRUE(mixer->Muted()) << "the mixer is muted at once";
    EXPECT_EQ(Engine::Localisation::CurrentLanguage(), "French");
    EXPECT_EQ(SettingsData::Instance().MatchTime, 0);

    // Not saved yet: a restart reads the defaults.
    SettingsData::Instance() = SettingsData{};
    // A restart is imitated by putting the settings and the language back to their defaults while
    // the store stays, so anything that differs after loading must have come from the store.
    Engine::Localisation::SetCurrentLanguage("English");
    Halyard::LoadStoredPreferences();
    EXPECT_TRUE(SettingsData::Instance().SoundOn);
    EXPECT_EQ(Engine::Localisation::CurrentLanguage(), "English");

    // The settings were reset behind the popup's back, so it is brought into line with them before
    // the choices are made again.
    popup->UpdateInfo();  // shown again
    popup->ToggleSound(false);
    popup->ToggleLanguage(1);
    ASSERT_TRUE(popup->SaveOptions());
    // The same imitated restart as before, this time after SaveOptions: now both choices come
    // back.
    SettingsData::Instance() = SettingsData{};
    Engine::Localisation::SetCurrentLanguage("English");
    Halyard::LoadStoredPreferences();
    EXPECT_FALSE(SettingsData::Instance().SoundOn);
    EXPECT_EQ(Engine::Localisation::CurrentLanguage(), "French");
    // The popup shows what is held: French lit, English not.
    popup->UpdateInfo();
    EXPECT_TRUE(popup->French->IsOn());
    EXPECT_FALSE(popup->English->IsOn());
    EXPECT_TRUE(popup->SoundOff->IsOn());
}

// French and sound off chosen in the popup, the process killed outright, the game started
// again: the front end comes up in French, muted, and hears nothing from its first frame.
std::string RunHelper(const std::vector<std::string>& arguments, const bool killAfterSaved) {
    // Runs the helper program with its standard output tied to a pipe and returns what it printed.
    // With killAfterSaved the helper is killed as soon as it reports "saved". If the pipe or the
    // process cannot be made, a short message is returned instead, which then fails the caller's
    // comparison.
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output, and the read end, which just the
    // parent needs, is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {SHELL_RESTART_HELPER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so the list must be complete before they are
    // taken and must stay alive until the spawn. The list starts with the program's own path and
    // ends with a null, as posix_spawn requires.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SHELL_RESTART_HELPER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end. While it stayed open, read would never report
    // the end of the output and the loop below would hang once the helper had exited.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return "not started";
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        // The whole text so far is searched, not just the latest piece, because a pipe may deliver
        // "sav" and "ed\n" in separate reads.
        if (killAfterSaved && text.find("saved\n") != std::string::npos) {
            // SIGKILL cannot be caught, so the helper runs no exit code: whatever the next start
            // finds must have been written before it printed "saved".
            kill(pid, SIGKILL);
            break;
        }
    }
    close(out[0]);
    int status = 0;
    // Waiting collects the ended child so that it does not stay behind as a zombie, and makes sure
    // it is gone before a second helper opens the same folder. The status is not used, as a killed
    // helper is an expected ending.
    waitpid(pid, &status, 0);
    return text;
}

TEST(ShellRestart, FrenchAndSoundOffSurviveAKilledProcess) {
    const fs::path dir = fs::temp_directory_path() / ("shell-restart-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The two runs share nothing but the folder, so the second can know the choices solely from
    // the files of the first. The whole output is compared, so an extra line from the helper fails
    // the test too.
    EXPECT_EQ(RunHelper({"choose", dir.string()}, true), "saved\n");
    EXPECT_EQ(RunHelper({"check", dir.string()}, false), "front-end French sound=0 muted=1 peak=0\n");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(CloudInterfaceTest, LiveGameWinsCompleteTheirAchievementsAtExactCounts) {
    struct Case {
        int32_t Won;
        const char* Achievement;
    };
    // The counts 1, 10 and 50 each earn an achievement, and the counts just after 1, 10 and 50
    // earn nothing. The match is exact and not "at least", so a player with 11 wins is not given
    // the one for 10 again.
    for (const Case c : {Case{0, nullptr}, Case{1, "winlivegame"}, Case{2, nullptr}, Case{10, "win10livegames"},
                         Case{11, nullptr}, Case{50, "win50livegames"}, Case{51, nullptr}}) {
        const char* const got = CloudInterface::WinAchievementFor(c.Won);
        // A null result means no achievement. It is turned into "-" first, since a std::string
        // must not be made from a null pointer.
        EXPECT_EQ(std::string(got ? got : "-"), std::string(c.Achievement ? c.Achievement : "-")) << c.Won;
    }
}

}  // namespace
