/*
 * Builds a playable match from a set-up record, spread over many frames, and takes it down again.
 * Loading waits for the stadium, then runs nested routines: the root's starts the director's,
 * which starts the match's, which generates both sides and then their players. Each routine yields
 * its product for the caller to pick up, and an early exit leaves the caller's reference empty.
 * One services object is made per match and its parts are handed down. Director, match and sides
 * stay inactive while they are linked and are switched on together at the end.
 */
#include "assembly/MatchAssembly.h"

#include "behavior/BehaviorTree.h"
#include "controls/GameControls.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Transform.h"
#include "kits/KitClash.h"
#include "match/Ball.h"
#include "match/BallFluidForce.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/Referee.h"
#include "match/StadiumPhysicsRoot.h"
#include "match/Statistics.h"
#include "assembly/AIWiring.h"
#include "assembly/MatchWorldServices.h"
#include "assembly/TeamChoreography.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/ReplayRecording.h"
#include "presentation/StadiumLoader.h"
#include "presentation/StadiumWeather.h"
#include "team_tactics/TeamAI.h"

namespace RugbyBase {

namespace {

// The child's local placement is kept, so it now counts from the parent and the child may move in
// the world. Nothing happens when either is null.
void ParentKeepingLocal(Engine::Component* const child, Engine::Component* const parent) {
    if (child && parent) child->GetTransform()->SetParent(parent->GetTransform(), Engine::ParentMode::KeepLocal);
}

// Null components are dropped here, so callers can pass optional parts without testing them.
void AddBehaviour(std::vector<Engine::Ref<Engine::Component>>& list, Engine::Component* const component) {
    if (component) list.emplace_back(component);
}

}  // namespace

// ---- [Set-up helpers]

int32_t TeamDataHandle::GetTeamType() const { return Data ? Data->TeamType : -1; }
std::string TeamDataHandle::GetShortTeamName() const { return Data ? Data->ShortTeamName : std::string(); }
bool TeamDataHandle::GetPerformsHaka() const { return Data && Data->PerformsHaka(); }

// A handle is unwrapped first and may hold no data; otherwise the side must itself be team data. A
// null side or another kind gives null, which callers must expect.
std::shared_ptr<TeamData> TeamDataOf(const std::shared_ptr<IMatchTeamData>& side) {
    if (const auto handle = std::dynamic_pointer_cast<TeamDataHandle>(side)) return handle->Data;
    return std::dynamic_pointer_cast<TeamData>(side);
}

// ---- [Generators of the match] ball and referee

Ball* BallGenerator::GenerateBall(Engine::GameObject* const parent) const { return GenerateInstance(BallTemplate, parent); }

Referee* RefereeGenerator::GenerateReferee(Engine::GameObject* const parent) const {
    return GenerateInstance(RefereeTemplate, parent);
}

// ---- [Generators of the match] TeamGenerator

Engine::Routine TeamGenerator::GenerateTeam(const std::shared_ptr<TeamData> teamData,
                                            const std::shared_ptr<KitData> fallbackKitData,
                                            const std::shared_ptr<const RugbyBase::TeamConstruction> teamConstruction,
                                            const std::shared_ptr<const PlayerServices> services) {
    Team* const team = GenerateInstance(TeamTemplate);
    if (!team) co_return;
    // Services go in while the team is being set up; it is then inactive until the director's last
    // step, long after its players exist.
    team->SetServices(services);
    team->GetGameObject()->SetActive(false);
    team->TeamData = teamData;
    team->TeamConstruction = teamConstruction;
    // A material that is already set wins, and the kit passed in is then ignored.
    if (teamData && !teamData->ActiveKitMaterial) {
        // The base material is copied, so that filling in one side's kit changes neither the
        // shared base nor the other side.
        auto material = KitBase ? std::make_shared<KitMaterial>(*KitBase) : std::make_shared<KitMaterial>();
        teamData->PopulateKitMaterial(material, fallbackKitData, ColorisedKitShader, NonColorisedKitShader, true);
    }
    // One empty slot per roster entry, because the players arrive later in two passes and are
    // stored by roster index.
    team->Players.assign(teamData ? teamData->Roster.size() : 0, nullptr);
    co_yield team;
    co_yield Engine::NextFrame;
}

Engine::Routine TeamGenerator::GenerateForwardPlayers(const Engine::Ref<Team> team, const std::shared_ptr<TeamData> teamData,
                                                      CharacterShadow& shadowBuilder, const bool isNight) {
    return GeneratePlayers(team, teamData, shadowBuilder, isNight, true);
}

Engine::Routine TeamGenerator::GenerateBackPlayers(const Engine::Ref<Team> team, const std::shared_ptr<TeamData> teamData,
                                                   CharacterShadow& shadowBuilder, const bool isNight) {
    return GeneratePlayers(team, teamData, shadowBuilder, isNight, false);
}

Engine::Routine TeamGenerator::GeneratePlayers(const Engine::Ref<Team> team, const std::shared_ptr<TeamData> teamData,
                                               CharacterShadow& shadowBuilder, const bool isNight, const bool forwards) {
    // Records and references are taken by value because the routine outlives the call that made
    // it. The shadow builder is a reference, so the caller must keep it alive until the routine
    // ends.
    if (!team || !teamData || !PlayerGenerator) co_return;
    const PlayerData::PlayerBuild wanted = forwards ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back;
    for (size_t i = 0; i < teamData->Roster.size(); ++i) {
        const std::shared_ptr<PlayerData>& record = teamData->Roster[i];
        // The team is tested again for every entry, since it may be destroyed while the routine
        // waits between frames. Skipped entries cost no frame and leave their slot empty.
        if (!record || record->BodyType != wanted || !team) continue;
        Player* const player = PlayerGenerator->GeneratePlayerWithSkinner(record, shadowBuilder, teamData->ActiveKitMaterial,
                                                                          isNight, team->GetGameObject());
        if (player) {
            if (teamData->PlayerLimits) player->PlayerLimits = teamData->PlayerLimits;
            player->Team = team;
            // The slot is the roster index, not the order of generation: a back at index 9 goes
            // into slot 9 even if he is the first one made in the backs' pass.
            if (i < team->Players.size()) team->Players[i] = player;
        }
        // One player is made per frame and his leftovers are collected at once, which spreads the
        // load and keeps memory from piling up over a whole roster.
        Engine::Memory::CollectGarbage();
        co_yield Engine::NextFrame;
    }
}

// ---- [Generators of the match] MatchGenerator

Engine::Routine MatchGenerator::GenerateSide(const Engine::Ref<Match> match, const std::shared_ptr<TeamData> teamData,
                                             const std::shared_ptr<KitData> kit, const bool home,
                                             const std::shared_ptr<const MatchWorldServices> services) {
    Engine::Ref<Team> team;
    if (TeamGenerator) {
        co_yield TeamGenerator->GenerateTeam(teamData, kit, TeamConstruction, PartOf(services, &MatchWorldServices::Players))
            .PickInto(team);
    }
    // Without a team generator or template there is no team, and the match may have gone during
    // the wait; the match's side then stays as it was.
    if (!match || !team) co_return;
    (home ? match->HomeTeam : match->AwayTeam) = team;
    // The two sides head in opposite directions along the pitch's y axis.
    team->TeamHeading = home ? Engine::Vector2(0.0f, 1.0f) : Engine::Vector2(0.0f, -1.0f);
    team->Match = match;
    ParentKeepingLocal(team, match);
    if (TeamAI* const ai = team->GetComponent<TeamAI>()) {
        ai->SetSideServices(PartOf(services, &MatchWorldServices::Sides));
        if (match->MatchData) {
            const MatchData::UserTeamSelection user = match->MatchData->UserTeam;
            // Both sides are told explicitly. With the home side selected, home gets true and away
            // false; a selection naming neither side gives false twice.
            ai->SetUserControlled(user == (home ? MatchData::UserTeamSelection::Home : MatchData::UserTeamSelection::Away));
        }
    }
    co_yield Engine::NextFrame;
}

Engine::Routine MatchGenerator::GenerateMatch(const std::shared_ptr<MatchData> matchData, const bool isNight,
                                              const std::shared_ptr<const MatchWorldServices> services) {
    // 1. The match and its ball.
    const Engine::Ref<Match> match = GenerateInstance(MatchTemplate);
    if (!match || !matchData) co_return;
    match->SetServices(PartOf(services, &MatchWorldServices::Match));
    match->GetGameObject()->SetActive(false);
    match->MatchData = matchData;
    if (BallGenerator) {
        if (Ball* const ball = BallGenerator->GenerateBall(match->GetGameObject())) {
            // Ball and match are linked both ways before the first wait, so later steps can reach
            // either from the other.
            ball->Match = match;
            match->SetBall(ball);
        }
    }
    co_yield Engine::NextFrame;

    // 2 and 3. Kits, then the sides.
    const std::shared_ptr<TeamData> homeData = TeamDataOf(matchData->HomeTeam);
    const std::shared_ptr<TeamData> awayData = TeamDataOf(matchData->AwayTeam);
    KitDataRef homeKit = homeData ? homeData->HomeKit() : nullptr;
    KitDataRef awayKit = awayData ? awayData->AwayKit() : nullptr;
    // Kits are compared before any side is generated, because generating a side fixes its
    // material. When both sides already have one, the chosen kits would go unused, so the
    // comparison is skipped.
    if (homeData && awayData && (!homeData->ActiveKitMaterial || !awayData->ActiveKitMaterial)) {
        KitClash::ResolveKits(*homeData, *awayData, homeKit, awayKit);
    }
    // It lives in this routine's frame while the player routines below use it by reference, so it
    // must not move to a scope that ends before them.
    CharacterShadow shadowBuilder;
    co_yield GenerateSide(match, homeData, homeKit, true, services);
    co_yield GenerateSide(match, awayData, awayKit, false, services);

    // 4 to 7. Forwards of both sides, then backs, each source model loaded once.
    RugbyBase::PlayerGenerator* const players = TeamGenerator ? TeamGenerator->PlayerGenerator.Get() : nullptr;
    // Forwards of both sides come first, then backs, so a source model serves both teams and is
    // destroyed before the next is prepared.
    for (const bool forwards : {true, false}) {
        if (players) {
            if (forwards) players->PrepareForwardSourceModel(); else players->PrepareBackSourceModel();
        }
        co_yield Engine::NextFrame;
        if (TeamGenerator) {
            if (forwards) {
                co_yield TeamGenerator->GenerateForwardPlayers(match->HomeTeam, homeData, shadowBuilder, isNight);
                co_yield TeamGenerator->GenerateForwardPlayers(match->AwayTeam, awayData, shadowBuilder, isNight);
            } else {
                co_yield TeamGenerator->GenerateBackPlayers(match->HomeTeam, homeData, shadowBuilder, isNight);
                co_yield TeamGenerator->GenerateBackPlayers(match->AwayTeam, awayData, shadowBuilder, isNight);
            }
        }
        if (players) {
            if (forwards) players->DestroyForwardSourceModel(); else players->DestroyBackSourceModel();
        }
        // This follows the destruction of the source model, whose assets can count as unused only
        // once it is gone.
        Engine::Memory::UnloadUnusedAssets();
        Engine::Memory::CollectGarbage();
        co_yield Engine::NextFrame;
    }

    // 8. Line-ups, referee, clock data.
    if (!match) co_return;
    // The line-ups wait for both passes, since until then the backs' slots in the player lists are
    // still empty.
    if (match->HomeTeam) match->HomeTeam->DoInitialLineup();
    if (match->AwayTeam) match->AwayTeam->DoInitialLineup();
    if (RefereeGenerator) {
        if (Referee* const referee = RefereeGenerator->GenerateReferee(match->GetGameObject())) {
            referee->Match = match;
            match->Referee = referee;
        }
    }
    if (match->Clock) match->Clock->SetTimekeepingData(matchData->Timekeeping);
    co_yield Engine::NextFrame;

    // 9. Responders, then the match itself.
    for (const Engine::ObjectTemplate<MatchResponder>& responderTemplate : ResponderTemplates) {
        if (MatchResponder* const responder = InstantiateResponder(responderTemplate, match.Get(), match->GetGameObject())) {
            responder->Initialize();
        }
        Engine::Memory::CollectGarbage();
        co_yield Engine::NextFrame;
    }
    // The match is handed over at the very end, so a caller never picks up one that is half built.
    co_yield match;
}

// ---- [DirectorGenerator]

void DirectorGenerator::HookupRecorders(Director& director) {
    // This needs the director's match to be linked and its players generated; players added
    // afterwards would not be recorded. Without a recorder manager or a match nothing is hooked
    // up.
    RecorderManager* const recorders = director.GetComponent<RecorderManager>();
    Match* const match = director.Match.Get();
    if (!recorders || !match) return;
    if (match->Ball) {
        if (TransformRecorder* const ball = match->Ball->GetComponent<TransformRecorder>()) recorders->Recorders.emplace_back(ball);
    }
    // The ball's recorder is listed first, then the home players' and the away players' in roster
    // order, passing over empty slots.
    for (Team* const side : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        if (!side) continue;
        for (const Engine::Ref<Player>& player : side->Players) {
            if (!player) continue;
            if (AnimatorRecorder* const recorder = player->GetComponent<AnimatorRecorder>()) recorders->Recorders.emplace_back(recorder);
        }
    }
    AddBehaviour(recorders->AdditionalBehaviours, match);
    AddBehaviour(recorders->AdditionalBehaviours, match->Clock.Get());
    AddBehaviour(recorders->AdditionalBehaviours, match->RulesBehavior.Get());
    for (Team* const side : {match->HomeTeam.Get(), match->AwayTeam.Get()}) {
        if (!side) continue;
        AddBehaviour(recorders->AdditionalBehaviours, side);
        AddBehaviour(recorders->AdditionalBehaviours, side->TeamStats.Get());
        AddBehaviour(recorders->AdditionalBehaviours, side->TeamAI.Get());
        AddBehaviour(recorders->AdditionalBehaviours, side->GetComponent<BT::BehaviorTree>());
    }
}

Engine::Routine DirectorGenerator::GenerateDirector(const std::shared_ptr<DirectorData> directorData) {
    // 1. The director, bound to the stadium.
    const Engine::Ref<Director> director = GenerateInstance(DirectorTemplate);
    if (!director || !directorData) co_return;
    // The director stays off while its parts are wired over many frames, so it does not run half
    // assembled.
    director->GetGameObject()->SetActive(false);
    // The stadium is looked up once, so it must be loaded before this routine starts. Without one
    // the pitch stays empty.
    StadiumPhysicsRoot* const stadium = StadiumPhysicsRoot::Instance();
    director->Pitch = stadium ? stadium->Pitch : Engine::Ref<RugbyBase::Pitch>();
    director->DirectorData = directorData;
    // The choreography, the match, both sides and the controls all draw on this one object; a
    // second one would split the state they share.
    const std::shared_ptr<const MatchWorldServices> services = AIWiring::MakeMatchWorldServices();
    director->Stage = std::make_shared<DirectorStage>(PartOf(services, &MatchWorldServices::Choreography));
    if (stadium) stadium->Director = director;
    co_yield Engine::NextFrame;

    // 2. The match.
    Engine::Ref<Match> match;
    if (MatchGenerator) {
        co_yield MatchGenerator->GenerateMatch(directorData->Match, directorData->SceneOptions.IsNight, services)
            .PickInto(match);
    }
    // Building the match takes many frames, in which the director may have been destroyed.
    if (!director) co_return;
    // The match is linked before the weather, recorders and responders, which reach it through the
    // director or need it in place.
    director->Match = match;
    if (match) {
        match->Director = director;
        ParentKeepingLocal(match, director);
    }
    co_yield Engine::NextFrame;

    // 3. The weather; the ball feels its wind.
    if (StadiumWeatherControllerGenerator) {
        StadiumWeatherController* const weather = StadiumWeatherControllerGenerator->GenerateWeatherController(
            directorData->WeatherProfile, director->GetGameObject());
        director->WeatherController = weather;
        if (match && match->Ball && match->Ball->FluidForce()) match->Ball->FluidForce()->WeatherController = weather;
    }
    co_yield Engine::NextFrame;

    // 4. The controls.
    if (GameControlsGenerator) {
        VarnelGameControls::GameControls* const controls = GameControlsGenerator->GenerateGameControls(director->GetGameObject());
        if (controls) controls->SetBlobProvider(services->Blobs);
        director->GameControls = controls;
    }
    co_yield Engine::NextFrame;

    // 5. The replay recorders.
    director->RecorderManager = director->GetComponent<RecorderManager>();
    director->RecordsReplays = RecordReplays;
    HookupRecorders(*director);

    // 6. The responders.
    for (const Engine::ObjectTemplate<DirectorResponder>& responderTemplate : ResponderTemplates) {
        if (DirectorResponder* const responder =
                InstantiateResponder(responderTemplate, director.Get(), director->GetGameObject())) {
            responder->Initialize();
        }
        Engine::Memory::CollectGarbage();
        co_yield Engine::NextFrame;
    }

    // 7. The director's tree, then everything on at once.
    if (directorData->DirectorTree) {
        // The tree is assigned while the director is still inactive, so that it is in place when
        // the director wakes. The cast is needed because the record holds the tree as const and
        // the component takes it as non-const.
        if (auto* const tree = director->GetComponent<BT::BehaviorTree>()) {
            tree->SetExternalBehavior(std::const_pointer_cast<BT::ExternalBehaviorTree>(directorData->DirectorTree));
        }
    }
    // Each object was switched off by itself, so switching on the director alone would leave the
    // match and sides off. Parents go first, so each child becomes active under a parent that
    // already is.
    director->GetGameObject()->SetActive(true);
    if (match) {
        match->GetGameObject()->SetActive(true);
        if (match->HomeTeam) match->HomeTeam->GetGameObject()->SetActive(true);
        if (match->AwayTeam) match->AwayTeam->GetGameObject()->SetActive(true);
    }
    co_yield director;
}

// ---- [RootGenerator]

void RootGenerator::Awake() {
    // The first generator keeps the place; a later one gets a warning and does not take over,
    // though it still finds its own loaders below.
    if (*_instance && _instance->Get() != this) {
        Engine::Log::Warning("There are multiple RootGenerator objects instanced at the moment. This shouldn't happen.");
    } else {
        *_instance = this;
    }
    // A loader assigned beforehand is kept; otherwise the one on the same object is used.
    if (!StadiumLoader) StadiumLoader = GetComponent<RugbyBase::StadiumLoader>();
    if (!DirectorGenerator) DirectorGenerator = GetComponent<RugbyBase::DirectorGenerator>();
}

void RootGenerator::OnDestroy() {
    // Only the registered generator clears the entry, so destroying a duplicate leaves the first
    // one reachable.
    if (_instance->Get() == this) _instance->Reset();
}

void RootGenerator::LoadMatch(std::shared_ptr<DirectorData> directorData, Completion onFinished) {
    // A missing part is answered within the call itself, so the completion may run before
    // LoadMatch returns.
    if (!StadiumLoader || !directorData) {
        Engine::Log::Error("The match cannot be loaded without a stadium loader and a set-up record.");
        if (onFinished) onFinished(false);
        return;
    }
    // The name is copied before the call below, because the record is moved into the callback
    // there and the order in which arguments are evaluated is not fixed. Reading it inside the
    // call could hit an emptied pointer.
    const std::string stadium = directorData->SceneOptions.StadiumSceneName;
    StadiumLoader->LoadStadium(stadium, [this, data = std::move(directorData), done = std::move(onFinished)](
                                            const bool success, Engine::Transform* const root) {
        if (!success) {
            Engine::Log::Error("The match was not loaded: its stadium could not be loaded.");
            if (done) done(false);
            return;
        }
        // The building starts from the loader's callback, so the director finds the stadium. The
        // routine keeps its own copies of record and completion, as the callback may be gone by
        // the next frame.
        StartRoutine(BuildInStadium(data, root, done));
    });
}

Engine::Routine RootGenerator::BuildInStadium(const std::shared_ptr<DirectorData> directorData,
                                              const Engine::Ref<Engine::Transform> root, const Completion onFinished) {
    co_yield GenerateDirector(directorData, root.Get());
    // Success means that a director exists; one built without a match generator also reports true.
    if (onFinished) onFinished(_currentDirector != nullptr);
}

Engine::Routine RootGenerator::GenerateDirector(const std::shared_ptr<DirectorData> directorData,
                                                Engine::Transform* const targetTransform) {
    // The raw pointer becomes a reference before the long wait, so a target destroyed in the
    // meantime is noticed and the parenting is skipped.
    const Engine::Ref<Engine::Transform> target = targetTransform;
    Engine::Ref<Director> director;
    if (DirectorGenerator) co_yield DirectorGenerator->GenerateDirector(directorData).PickInto(director);
    // This is stored even when it is empty, so a failed build is not mistaken for an earlier
    // director when the result is reported.
    _currentDirector = director;
    if (director && director->Match) director->Match->InputAxes = InputAxes;
    if (director && target) director->GetTransform()->SetParent(target.Get(), Engine::ParentMode::KeepLocal);
}

void RootGenerator::UnloadMatch(Completion onFinished) {
    if (!StadiumLoader) {
        Engine::Log::Error("The match could not be unloaded: there is no stadium loader.");
        if (onFinished) onFinished(false);
        return;
    }
    StadiumLoader->UnloadStadium([this, done = std::move(onFinished)](const bool success) {
        if (success) {
            // The director is destroyed at once rather than later, and its reference cleared, so a
            // completion that loads the next match does not meet the old one. If unloading fails,
            // both are kept.
            if (Director* const director = _currentDirector.Get()) Engine::DestroyImmediate(director->GetGameObject());
            _currentDirector.Reset();
        } else {
            Engine::Log::Error("The match could not be unloaded; its director stays.");
        }
        if (done) done(success);
    });
}

}  // namespace RugbyBase
