/*
 * Registers, under fixed names, the recipes from which a match and its surroundings are built, and
 * the scenes a stadium name loads. RegisterMatchAssembly puts them in place, and
 * CreateRootGenerator then instantiates the root generator, whose sibling generators hold the
 * templates for director, match, sides, players, ball, referee, weather and controls.
 * AddPresentation adds the visible extras to a root generator that already exists. Builders mostly
 * log or tolerate an asset that fails to load, while CheckAssets and CheckPresentationAssets
 * gather such failures as messages.
 */
#include "assembly/MatchTemplates.h"

#include <memory>

#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "controls/ControlsTemplate.h"
#include "controls/GameControls.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "match/MatchData.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/Messenger.h"
#include "match/PlayerStats.h"
#include "match/Referee.h"
#include "match/StadiumLayout.h"
#include "match/StadiumPhysicsRoot.h"
#include "match/Statistics.h"
#include "match/StatisticsTally.h"
#include "assembly/AIWiring.h"
#include "assembly/MatchAssembly.h"
#include "animation/Animator.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerAnimatorController.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerKeyTransform.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/RosterSlots.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "presentation/Aimline.h"
#include "presentation/PitchMarkers.h"
#include "presentation/CameraTemplates.h"
#include "presentation/CeremonyGeometry.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/CrowdAudio.h"
#include "crowd_audio/PlayerAudio.h"
#include "crowd_audio/StadiumSound.h"
#include "audio/Audio.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/PresentationDirector.h"
#include "presentation/PresentationTasks.h"
#include "presentation/ReplayRecording.h"
#include "presentation/StadiumLoader.h"
#include "presentation/StadiumLook.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "ui/EventSystem.h"
#include "match/Pitch.h"
#include "match_ui/MatchUIScene.h"
#include "match_ui/OverlayTasks.h"
#include "presentation/StadiumWeather.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamFormationController.h"

namespace RugbyBase::MatchTemplates {

namespace {

using Engine::GameObject;
using Engine::ObjectTemplates;

// A tree component running the named asset, off until the director's reset switches it on.
BT::BehaviorTree* AddTree(GameObject& object, const char* treeName) {
    // Switched off before the tree is assigned, so the component does not hold a tree while
    // enabled. The tree comes from the shared pool by name; the two asset checks below report a
    // name that gives no valid tree.
    auto* const tree = object.AddComponent<BT::BehaviorTree>();
    tree->SetEnabled(false);
    tree->SetExternalBehavior(BT::TreePool::Instance().Get(treeName));
    return tree;
}

// The root is made inactive before anything is added, so the director is put together on an
// inactive object. The match and side templates do the same.
void RegisterDirector() {
    ObjectTemplates::Register<Director>(kDirector, [](GameObject& root) {
        root.SetActive(false);
        AddTree(root, kDirectorTree);
        root.AddComponent<RecorderManager>();
        root.AddComponent<DirectorRecorder>();
        return root.AddComponent<Director>();
    });
}

// The match is added first because the parts after it are stored in its fields. The messenger is
// linked both ways, so replacing it means setting both pointers. The tally is added to the object
// but not stored on the match.
void RegisterMatch() {
    ObjectTemplates::Register<Match>(kMatch, [](GameObject& root) {
        root.SetActive(false);
        auto* const match = root.AddComponent<Match>();
        match->Clock = root.AddComponent<MatchClock>();
        match->Rules = root.AddComponent<MatchUnionRules>();
        auto* const messenger = root.AddComponent<MatchMessenger>();
        messenger->Match = match;
        match->Messenger = messenger;
        match->MatchStats = root.AddComponent<MatchStats>();
        root.AddComponent<MatchTally>();
        match->RulesBehavior = AddTree(root, kRulesTree);
        return match;
    });
}

// A missing formation set is logged and the side is still built, without formations applied.
// CheckAssets loads the same asset and reports the failure to its caller instead.
void ApplyStandardFormations(TeamAI& ai) {
    const auto formations = Engine::Resources::Load<TeamFormationSet>(kFormationSet);
    if (formations) {
        ai.ApplyFormationSet(*formations.Asset());
    } else {
        Engine::Log::ErrorFormat("The side has no formations: {0}", formations.Error());
    }
}

// The side AI and its formation controller go first: the side finds its AI when it wakes.
void RegisterTeam() {
    ObjectTemplates::Register<Team>(kTeam, [](GameObject& root) {
        root.SetActive(false);
        auto* const ai = root.AddComponent<TeamAI>();
        ai->FormationController = root.AddComponent<TeamFormationController>();
        ai->BehaviorTree = AddTree(root, kTeamSideTree);
        ApplyStandardFormations(*ai);
        auto* const team = root.AddComponent<Team>();
        // The link back to the side can be set just here, since the AI has to be added before the
        // Team it points to.
        ai->Team = team;
        team->TeamStats = root.AddComponent<TeamStats>();
        root.AddComponent<TeamSkipPositions>();
        return team;
    });
}

// The two ball hands. The model has no skeleton to bind to, so each marker stays where it is
// placed: at waist height on its side, a little forward, where a carried ball sits.
void AddKeyTransforms(GameObject& root, Player& player) {
    struct Hand {
        const char* Name;
        PlayerKeyTransform::KeyTransformType Type;
        float Side;
    };
    // The sign in the last column picks the side of the body: -1 puts the marker at minus
    // kKeyTransformSideOffset on x, 1 at plus the same distance. Height and forward offset are
    // shared by both hands.
    constexpr Hand kHands[] = {{"LeftHandBall", PlayerKeyTransform::KeyTransformType::LeftHandBall, -1.0f},
                               {"RightHandBall", PlayerKeyTransform::KeyTransformType::RightHandBall, 1.0f}};
    for (const Hand& hand : kHands) {
        // Created as a child of the player's root, so the local position below moves and turns
        // with the player.
        GameObject* const object = GameObject::Create(hand.Name, &root);
        object->GetTransform()->SetLocalPosition({hand.Side * kKeyTransformSideOffset, kKeyTransformHeight,
                                                  kKeyTransformForwardOffset});
        auto* const marker = object->AddComponent<PlayerKeyTransform>();
        marker->TransformType = hand.Type;
        player.PlayerKeyTransforms.emplace_back(marker);
    }
}

// Builds one player for either template, adding components in dependency order and then linking
// them by hand. Moving a line can break a link: the recorder's list at the end, for one, looks up
// the movement controller and the motion on the root, so both must be there by then.
Player* BuildPlayer(GameObject& root) {
    const auto controller = PlayerAnimatorController::Load();
    auto* const animator = root.AddComponent<Engine::Animation::Animator>();
    // Without a controller the animator stays bare and the player is still built. Nothing is
    // logged here; CheckAssets is where this failure gets its message.
    if (controller) animator->SetController(controller.Asset());
    root.AddComponent<PlayerMotion>();
    root.AddComponent<PlayerMovementController>();
    root.AddComponent<PlayerPossession>();
    auto* const stats = root.AddComponent<PlayerStats>();
    auto* const recorder = root.AddComponent<AnimatorRecorder>();
    // The logic tree before the AI, and the AI before the player: each finds the one before it
    // when it wakes.
    BT::BehaviorTree* const logic = AddTree(root, kPlayerTree);
    auto* const manager = root.AddComponent<PlayerAnimatorManager>();
    // The manager takes the tree inside the component, while the AI and the player take the
    // component itself. AddTree has already assigned the asset by this point, so GetTree is asked
    // after the tree is set.
    manager->LogicBehaviorTree = logic->GetTree();
    auto* const ai = root.AddComponent<PlayerAI>();
    ai->LogicBehaviorTree = logic;
    auto* const player = root.AddComponent<Player>();
    player->PlayerStats = stats;
    player->PlayerStateManager = manager;
    player->LogicBehaviorTree = logic;
    AddKeyTransforms(root, *player);
    // What moves the player live stays off while a replay poses it.
    recorder->AdditionalBehaviours = {logic, ai, root.GetComponent<PlayerMovementController>(), root.GetComponent<PlayerMotion>()};
    // In a run without sound no voice is added and PlayerAudio keeps its default, so code that
    // uses it has to allow for an unset reference.
    if (Engine::Audio::IsRunning()) player->PlayerAudio = Engine::Ref<Engine::Component>(StadiumSound::AddVoice(root));
    return player;
}

// Forwards and backs share one builder but have separate names, because PlayerGenerator holds a
// template for each. A difference between the two would start here, with a second builder.
void RegisterPlayers() {
    ObjectTemplates::Register<Player>(kPlayerForward, BuildPlayer);
    ObjectTemplates::Register<Player>(kPlayerBack, BuildPlayer);
}

void RegisterBallAndReferee() {
    ObjectTemplates::Register<Ball>(kBall, [](GameObject& root) {
        const auto layout = StadiumLayout::Load(kDefaultStadiumLayout);
        // If the layout does not load, the ball is built from a default BallLayout, so a match
        // still has one.
        Ball* const ball = BuildBall(layout ? layout->Ball : BallLayout(), &root);
        // Added to the object the ball really sits on, which BuildBall decides, rather than to the
        // root passed in.
        ball->GetGameObject()->AddComponent<TransformRecorder>();
        return ball;
    });
    ObjectTemplates::Register<Referee>(kReferee, [](GameObject& root) {
        if (Engine::Audio::IsRunning()) StadiumSound::AddVoice(root);
        return root.AddComponent<Referee>();
    });
}

// The behaviour and overlay tasks are registered ahead of the templates that follow them. A camera
// or marker asset that fails to load costs the match that feature and a log entry, but each
// template still returns a component.
void RegisterPresentation() {
    RegisterPresentationBehavior();
    ObjectTemplates::Register<DirectorResponder>(kPresentationDirector, [](GameObject& root) {
        AddTree(root, kPresentationTree);  // started by the presentation director once bound
        auto* const presentation = root.AddComponent<PresentationDirector>();
        const auto cameras = CameraTemplateSet::Load();
        if (cameras) {
            presentation->CameraTemplates = cameras->BuildTemplates();
        } else {
            Engine::Log::ErrorFormat("The match has no cameras: {0}", cameras.Error());
        }
        return presentation;
    });
    MatchBehavior::RegisterOverlayTasks();
    ObjectTemplates::Register<MatchResponder>(kGameMatchUI, [](GameObject& root) {
        GameMatchUI* const ui = BuildGameMatchUI(root);
        // Presses of the mouse or a finger reach the interface's buttons.
        GameObject::Create("EventSystem", &root)->AddComponent<Engine::UI::EventSystem>();
        return ui;
    });
    ObjectTemplates::Register<MatchResponder>(kAimline, [](GameObject& root) {
        // The mesh starts with a name and no geometry set here; each aimline object gets its own
        // mesh and material, so changing one leaves another as it was.
        root.AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::make_shared<Engine::Mesh>("Aimline"));
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Varnel/Controls/Aim Ribbon"));
        material->SetName("Aimline");
        material->SetColor("_Color", Engine::Color(1.0f, 0.92f, 0.35f, 0.85f));
        root.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return root.AddComponent<Aimline>();
    });
    // The return type is written out because the two returns need not have the same pointer type,
    // and a lambda deduces its type only when they agree.
    ObjectTemplates::Register<MatchResponder>(kPitchMarkers, [](GameObject& root) -> MatchResponder* {
        const auto markers = PitchMarkerSet::Load();
        if (!markers) {
            Engine::Log::ErrorFormat("The match has no pitch markers: {0}", markers.Error());
            // A bare controller stands in for the markers, so whoever instantiates this template
            // still receives a responder.
            return root.AddComponent<PitchMarkerController>();
        }
        return markers->Build(root);
    });
}

void RegisterServices() {
    ObjectTemplates::Register<StadiumWeatherController>(
        kWeatherController, [](GameObject& root) { return root.AddComponent<StadiumWeatherController>(); });
    ObjectTemplates::Register<VarnelGameControls::GameControls>(
        kGameControls, [](GameObject& root) { return VarnelGameControls::BuildGameControls(root); });
}

// Copies the starting places in their roster order. The result is handed out as pointer to const,
// so the match generator can read the positions but not change them.
std::shared_ptr<const TeamConstruction> StartingConstruction() {
    auto construction = std::make_shared<TeamConstruction>();
    construction->Positions.assign(RosterSlots::kStartingPlaces.begin(), RosterSlots::kStartingPlaces.end());
    return construction;
}

// Wires the generators from the bottom up, since each needs a pointer to those it calls on:
// players before teams; teams, balls and referees before matches; matches, weather and controls
// before directors. The templates are fetched by name, so they must be registered before this
// builder runs. RootGenerator goes on last, when its siblings are already on the object.
void RegisterRootGenerator() {
    ObjectTemplates::Register<RootGenerator>(kRootGenerator, [](GameObject& root) {
        root.AddComponent<StadiumLoader>();
        auto* const players = root.AddComponent<PlayerGenerator>();
        players->PlayerForwardTemplate = ObjectTemplates::Get<Player>(kPlayerForward);
        players->PlayerBackTemplate = ObjectTemplates::Get<Player>(kPlayerBack);
        auto* const teams = root.AddComponent<TeamGenerator>();
        teams->TeamTemplate = ObjectTemplates::Get<Team>(kTeam);
        teams->PlayerGenerator = players;
        teams->KitBase = std::make_shared<KitMaterial>();
        auto* const balls = root.AddComponent<BallGenerator>();
        balls->BallTemplate = ObjectTemplates::Get<Ball>(kBall);
        auto* const referees = root.AddComponent<RefereeGenerator>();
        referees->RefereeTemplate = ObjectTemplates::Get<Referee>(kReferee);
        auto* const matches = root.AddComponent<MatchGenerator>();
        matches->MatchTemplate = ObjectTemplates::Get<Match>(kMatch);
        matches->TeamConstruction = StartingConstruction();
        matches->TeamGenerator = teams;
        matches->BallGenerator = balls;
        matches->RefereeGenerator = referees;
        auto* const weather = root.AddComponent<StadiumWeatherControllerGenerator>();
        weather->WeatherControllerTemplate = ObjectTemplates::Get<StadiumWeatherController>(kWeatherController);
        auto* const controls = root.AddComponent<VarnelGameControls::ControlsGenerator>();
        controls->GameControlsTemplate = ObjectTemplates::Get<VarnelGameControls::GameControls>(kGameControls);
        auto* const directors = root.AddComponent<DirectorGenerator>();
        directors->DirectorTemplate = ObjectTemplates::Get<Director>(kDirector);
        directors->MatchGenerator = matches;
        directors->StadiumWeatherControllerGenerator = weather;
        directors->GameControlsGenerator = controls;
        return root.AddComponent<RootGenerator>();
    });
}

// Every registered stadium is built from the same default layout; the scene name does not reach
// this function. Night is passed on to StadiumLook alone, so in a headless run the day and night
// scenes come out the same. If the layout fails to load the scene is left empty, and CheckAssets
// reports why.
void BuildStadiumScene(const bool night) {
    const auto layout = StadiumLayout::Load(kDefaultStadiumLayout);
    if (!layout) return;
    GameObject* const root = BuildStadium(*layout);
    root->AddComponent<StadiumPhysicsRoot>();
    Crowd* const crowd = GameObject::Create("Crowd", root)->AddComponent<Crowd>();
    // Only a run with sound hears the crowd (see StadiumSound.h).
    if (Engine::Audio::IsRunning()) {
        crowd->AudioSystem = StadiumSound::BuildCrowdAudio(*crowd->GetGameObject());
        auto* const sounds = crowd->GetGameObject()->AddComponent<MatchSounds>();
        sounds->Whistle = StadiumSound::Clip("referee/Whistle");
        sounds->LongWhistle = StadiumSound::Clip("referee/WhistleLong");
        for (const char* const name : {"players/Impact1", "players/Impact2"}) sounds->Impacts.push_back(StadiumSound::Clip(name));
    }
    // Made in headless runs too, outside the test below, and needed before it because
    // StadiumLook::Build takes it as an argument.
    auto* const weather = GameObject::Create("WeatherSettings", root)->AddComponent<StadiumWeatherSettings>();
    // What a person sees; headless runs build only what the match plays on.
    if (!Engine::Graphics::IsHeadless()) {
        StadiumLook::Size size;
        // The look is sized from the pitch just built, so its lines and surroundings agree. With
        // no Pitch under the root, the default sizes stay.
        if (const Pitch* const pitch = root->GetComponentInChildren<Pitch>()) {
            size.TouchLineOffset = pitch->TouchLineOffset();
            size.DeadBallOffset = pitch->DeadLineOffset();
        }
        // An empty string means success. An error is logged and the scene carries on, so the
        // tunnel and anthem below exist either way.
        if (const std::string error = StadiumLook::Build(*root, *crowd, *weather, size, night); !error.empty()) {
            Engine::Log::Error(error);
        }
    }
    GameObject* const tunnel = GameObject::Create("Tunnel", root);
    tunnel->AddComponent<TunnelController>()->InitWithDefaultSettings();
    GameObject* const anthem = GameObject::Create("Anthem", root);
    anthem->GetTransform()->SetLocalPosition({Director::kNationalAnthemDefaultX, 0.0f, Director::kNationalAnthemDefaultZ});
    anthem->AddComponent<NationalAnthemController>();
}

}  // namespace

// Each name gives two scenes: "X" by day and "X_night" by night. MatchLaunch::Build adds the same
// suffix when it looks a scene up, so both places must change together. It also calls this for
// each team that names a stadium, so teams sharing a ground register the same name again.
void RegisterStadiumScene(const std::string& sceneName) {
    Engine::SceneManager::RegisterScene(sceneName, [] { BuildStadiumScene(false); });
    Engine::SceneManager::RegisterScene(sceneName + "_night", [] { BuildStadiumScene(true); });
}

// The game behaviour comes first, ahead of the templates that load trees, and the root generator
// comes after every template it fetches by name. The development stadium is registered here
// because DevMatchRecord names it; team stadiums are added later by MatchLaunch::Build.
void RegisterMatchAssembly() {
    AIWiring::RegisterGameBehavior();
    RegisterDirector();
    RegisterMatch();
    RegisterTeam();
    RegisterPlayers();
    RegisterBallAndReferee();
    RegisterServices();
    RegisterPresentation();
    RegisterRootGenerator();
    RegisterStadiumScene(kDevStadium);
}

// Appends to the responder lists without looking for earlier entries, so a second call on the same
// root adds the responders twice. If the director generator is missing nothing happens; if just
// the match generator is missing, the presentation director and replay recording are still set up.
void AddPresentation(RootGenerator& root) {
    if (DirectorGenerator* const directors = root.DirectorGenerator.Get()) {
        directors->ResponderTemplates.push_back(ObjectTemplates::Get<DirectorResponder>(kPresentationDirector));
        directors->RecordReplays = true;
        if (MatchGenerator* const matches = directors->MatchGenerator.Get()) {
            matches->ResponderTemplates.push_back(ObjectTemplates::Get<MatchResponder>(kAimline));
            matches->ResponderTemplates.push_back(ObjectTemplates::Get<MatchResponder>(kPitchMarkers));
        }
    }
}

// An empty result means the tree, cameras and markers loaded. Checking goes on after a failure, so
// one call reports every problem among them.
std::vector<std::string> CheckPresentationAssets() {
    std::vector<std::string> errors;
    const std::shared_ptr<BT::ExternalBehaviorTree> tree = BT::TreePool::Instance().Get(kPresentationTree);
    if (!tree || !tree->IsValid()) {
        errors.push_back(Engine::Format("tree '{0}' does not load: {1}", kPresentationTree,
                                        tree ? tree->Error() : std::string("no such asset")));
    }
    if (const auto cameras = CameraTemplateSet::Load(); !cameras) errors.push_back(cameras.Error());
    if (const auto markers = PitchMarkerSet::Load(); !markers) errors.push_back(markers.Error());
    return errors;
}

// Collects all failures rather than stopping at the first. `loaded` may be null; when given, it
// receives the animator controller, formations and layout that did load, and holding those
// pointers keeps the assets alive. Trees are checked but not added, as they come from the pool.
std::vector<std::string> CheckAssets(std::vector<std::shared_ptr<const void>>* const loaded) {
    std::vector<std::string> errors;
    const auto keep = [loaded](const auto& asset) {
        if (loaded && asset) loaded->push_back(asset.Asset());
    };
    for (const char* const tree : {kDirectorTree, kRulesTree, kPlayerTree, kTeamSideTree}) {
        const std::shared_ptr<BT::ExternalBehaviorTree> asset = BT::TreePool::Instance().Get(tree);
        // A null asset has no error text to ask for, so the message below uses a fixed phrase in
        // that case.
        if (!asset || !asset->IsValid()) {
            errors.push_back(Engine::Format("tree '{0}' does not load: {1}", tree,
                                            asset ? asset->Error() : std::string("no such asset")));
        }
    }
    const auto controller = PlayerAnimatorController::Load();
    keep(controller);
    if (!controller) {
        errors.push_back(Engine::Format("the player animator '{0}' does not load: {1}",
                                        PlayerAnimatorController::kAssetName, controller.Error()));
    }
    const auto formations = Engine::Resources::Load<TeamFormationSet>(kFormationSet);
    keep(formations);
    if (!formations) {
        errors.push_back(Engine::Format("the formations '{0}' do not load: {1}", kFormationSet, formations.Error()));
    }
    const auto layout = StadiumLayout::Load(kDefaultStadiumLayout);
    keep(layout);
    if (!layout) {
        errors.push_back(Engine::Format("the stadium layout 'stadiums/{0}' does not load: {1}", kDefaultStadiumLayout,
                                        layout.Error()));
    }
    return errors;
}

// Needs RegisterMatchAssembly to have run. The object is kept through scene loads, because the
// stadium is a scene of its own and loading it would otherwise take the generator away. The result
// may be null, and callers must test it.
RootGenerator* CreateRootGenerator() {
    RootGenerator* const generator = ObjectTemplates::Get<RootGenerator>(kRootGenerator).Instantiate();
    if (generator) Engine::DontDestroyOnLoad(generator->GetGameObject());
    return generator;
}

// A shorter route than MatchLaunch::Build: the sides are used as given, without copies, and no
// player limits or weather are loaded, so the caller must set what it needs on them. The stadium
// is the day scene that RegisterMatchAssembly registers.
std::shared_ptr<DirectorData> DevMatchRecord(std::shared_ptr<TeamData> home, std::shared_ptr<TeamData> away,
                                             const int32_t lengthSeconds) {
    auto record = std::make_shared<DirectorData>();
    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<TeamDataHandle>(std::move(home));
    match->AwayTeam = std::make_shared<TeamDataHandle>(std::move(away));
    match->UserTeam = MatchData::UserTeamSelection::Neither;
    match->Progression = std::make_shared<MatchProgressionData>();
    match->Timekeeping = std::make_shared<MatchTimekeepingData>();
    match->Timekeeping->NormalRealtimeDurationSeconds = lengthSeconds;
    record->Match = match;
    record->SceneOptions.StadiumSceneName = kDevStadium;
    return record;
}

}  // namespace RugbyBase::MatchTemplates
