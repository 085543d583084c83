#pragma once
// Match assembly: the persistent root generator, which loads the stadium scene a set-up
// record names and then runs the chain of generators that build, one step per frame, the
// director, the match and its ball, both sides and their players (forwards of both sides
// before any back), the referee, the weather, the controls, the replay recorders and the
// responders; everything is built inactive and switched on together at the end.
//
// Sections: [Generators of the match] [DirectorGenerator] [RootGenerator] [Set-up helpers]
//
// Each generator builds from object templates set on it as authored data; a step routine
// hands out the object it built as the value of its last step, and the outer routine picks
// it out by type.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "match/Generator.h"
#include "match/Match.h"
#include "kits/KitData.h"
#include "match/MatchData.h"

namespace Engine {
class Transform;
}
namespace VarnelGameControls {
class ControlsGenerator;
}

namespace RugbyBase {

class Ball;
class CharacterShadow;
class Director;
class KitMaterial;
class Match;
struct MatchWorldServices;
class Player;
struct PlayerServices;
class PlayerGenerator;
class Referee;
class StadiumLoader;
class StadiumWeatherControllerGenerator;
class Team;
class TeamConstruction;
class TeamData;


// ---- [Generators of the match]

class BallGenerator : public Generator<Ball> {
public:
    Engine::ObjectTemplate<Ball> BallTemplate;
    Ball* GenerateBall(Engine::GameObject* parent = nullptr) const;
};

class RefereeGenerator : public Generator<Referee> {
public:
    Engine::ObjectTemplate<Referee> RefereeTemplate;
    Referee* GenerateReferee(Engine::GameObject* parent = nullptr) const;
};

class TeamGenerator : public Generator<Team> {
public:
    Engine::ObjectTemplate<Team> TeamTemplate;
    Engine::Ref<RugbyBase::PlayerGenerator> PlayerGenerator;
    std::shared_ptr<const KitMaterial> KitBase;
    std::string ColorisedKitShader = "Varnel/PlayerRendering/Kit Colourised";
    std::string NonColorisedKitShader = "Varnel/PlayerRendering/Kit";

    // services: the players' part of the match world's services, handed to the side as it is made.
    Engine::Routine GenerateTeam(std::shared_ptr<TeamData> teamData, std::shared_ptr<KitData> fallbackKitData,
                                 std::shared_ptr<const TeamConstruction> teamConstruction,
                                 std::shared_ptr<const PlayerServices> services);
    Engine::Routine GenerateForwardPlayers(Engine::Ref<Team> team, std::shared_ptr<TeamData> teamData,
                                           CharacterShadow& shadowBuilder, bool isNight);
    Engine::Routine GenerateBackPlayers(Engine::Ref<Team> team, std::shared_ptr<TeamData> teamData,
                                        CharacterShadow& shadowBuilder, bool isNight);

private:
    Engine::Routine GeneratePlayers(Engine::Ref<Team> team, std::shared_ptr<TeamData> teamData,
                                    CharacterShadow& shadowBuilder, bool isNight, bool forwards);
};

class MatchGenerator : public Generator<Match> {
public:
    Engine::ObjectTemplate<Match> MatchTemplate;
    std::shared_ptr<const RugbyBase::TeamConstruction> TeamConstruction;
    Engine::Ref<RugbyBase::TeamGenerator> TeamGenerator;
    Engine::Ref<RugbyBase::BallGenerator> BallGenerator;
    Engine::Ref<RugbyBase::RefereeGenerator> RefereeGenerator;
    std::vector<Engine::ObjectTemplate<MatchResponder>> ResponderTemplates;

    // services: the match world's, whose parts go to the match, the sides and their AI.
    Engine::Routine GenerateMatch(std::shared_ptr<MatchData> matchData, bool isNight,
                                  std::shared_ptr<const MatchWorldServices> services);

private:
    Engine::Routine GenerateSide(Engine::Ref<Match> match, std::shared_ptr<TeamData> teamData,
                                 std::shared_ptr<KitData> kit, bool home,
                                 std::shared_ptr<const MatchWorldServices> services);
};

// ---- [DirectorGenerator]

class DirectorGenerator : public Generator<Director> {
public:
    Engine::ObjectTemplate<Director> DirectorTemplate;
    Engine::Ref<RugbyBase::MatchGenerator> MatchGenerator;
    Engine::Ref<RugbyBase::StadiumWeatherControllerGenerator> StadiumWeatherControllerGenerator;
    Engine::Ref<VarnelGameControls::ControlsGenerator> GameControlsGenerator;
    std::vector<Engine::ObjectTemplate<DirectorResponder>> ResponderTemplates;
    // Only a match with a presentation shows replays (MatchTemplates::AddPresentation sets it).
    bool RecordReplays = false;

    Engine::Routine GenerateDirector(std::shared_ptr<DirectorData> directorData);

    // The recorders of the ball and of every home then away player, in roster order, and
    // the components switched off while a replay plays.
    static void HookupRecorders(Director& director);
};

// ---- [RootGenerator]

class RootGenerator : public Engine::Component {
public:
    // Told once per request whether it succeeded.
    using Completion = std::function<void(bool success)>;

    Engine::Ref<RugbyBase::StadiumLoader> StadiumLoader;
    Engine::Ref<RugbyBase::DirectorGenerator> DirectorGenerator;
    // Handed to every match it builds (Match::InputAxes): the windowed programs give the input's
    // axes, a headless run none.
    Match::InputAxesSource InputAxes = nullptr;

    static RootGenerator* Instance() { return _instance->Get(); }
    // The director of the last completed build; none during a build and after UnloadMatch.
    Director* CurrentDirector() const { return _currentDirector.Get(); }

    // Loads the record's stadium scene and builds the match in it. Returns at once; the
    // completion hears of a refused or failed load as well as of a finished build.
    void LoadMatch(std::shared_ptr<DirectorData> directorData, Completion onFinished = {});
    // Unloads the stadium and destroys the director; a failure is logged and reported.
    void UnloadMatch(Completion onFinished = {});
    Engine::Routine GenerateDirector(std::shared_ptr<DirectorData> directorData, Engine::Transform* targetTransform);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine BuildInStadium(std::shared_ptr<DirectorData> directorData, Engine::Ref<Engine::Transform> root,
                                   Completion onFinished);

    Engine::Ref<Director> _currentDirector;
    static inline Engine::WorldLocal<Engine::Ref<RootGenerator>> _instance;
};

// ---- [Set-up helpers]

// A side's record as the set-up record holds it.
class TeamDataHandle : public IMatchTeamData {
public:
    explicit TeamDataHandle(std::shared_ptr<TeamData> teamData) : Data(std::move(teamData)) {}
    std::shared_ptr<TeamData> Data;
    int32_t GetTeamType() const override;
    std::string GetShortTeamName() const override;
    bool GetPerformsHaka() const override;
};

// The TeamData behind a set-up record's side; none when it is not one.
std::shared_ptr<TeamData> TeamDataOf(const std::shared_ptr<IMatchTeamData>& side);

}  // namespace RugbyBase
