#pragma once
// Test fixture of the match library's tests only (included by *_test.cpp files, never by the
// library): minimal side, player and ball components implementing the match's interfaces, and
// a fixture match with two sides of players standing still. Every test of this library that
// needs a side or a player uses this header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchParticipants.h"
#include "match/MatchRules.h"
#include "match/Messenger.h"
#include "match/PlayerStats.h"
#include "match/Statistics.h"

namespace RugbyBase {

// Teams and players refer to each other, so the player is declared ahead. The two team methods
// that need the complete player type are defined below it.
class FixturePlayer;

// One side of the match. Calls that would start real team behaviour only raise a counter here, and
// the answers come from fields a test may overwrite at any time.
class FixtureTeam : public Engine::Component, public IMatchTeam {
public:
    Engine::Ref<RugbyBase::Match> Match;
    Engine::Vector2 TeamHeading{0.0f, 1.0f};
    std::optional<bool> UserControlled;  // none: no team AI
    // Players is indexed by roster index and ActivePlayerList by active index. MakeTeam fills both
    // alike, but a test can change one without the other.
    std::vector<Engine::Ref<FixturePlayer>> Players;
    std::vector<Engine::Ref<FixturePlayer>> ActivePlayerList;
    MatchMessageEvent OnTeamMessage;
    int PreparedSubstitutionCalls = 0;
    bool LastInactivePlayersBecomeSubs = false;
    int SkipCalls = 0;
    bool SkipAvailable = false;
    int ResetSteps = 2;  // frames the fixture's reset routine takes
    int ResetRuns = 0;

    // TeamRef is built from a non-const pointer while the interface method is const, hence the
    // cast.
    TeamRef GetTeamRef() const override { return TeamRef(const_cast<FixtureTeam*>(this)); }
    Engine::Ref<RugbyBase::Match> GetMatch() const override { return Match; }
    Engine::Vector2 GetTeamHeading() const override { return TeamHeading; }
    void SetTeamHeading(const Engine::Vector2& heading) override { TeamHeading = heading; }
    std::optional<bool> GetTeamAIUserControlled() const override { return UserControlled; }
    // Asks the match instead of keeping a flag, so the answer follows Match::SetPossessionTeam at
    // once. A team without a match has no possession.
    bool HasPossession() const override { return Match && Match->PossessionTeam() == GetTeamRef(); }
    void DoPreparedSubstitutions(const bool inactivePlayersBecomeSubs) override {
        ++PreparedSubstitutionCalls;
        LastInactivePlayersBecomeSubs = inactivePlayersBecomeSubs;
    }
    // Both arguments are dropped; a test can see only how often the call came.
    void SetTeamToSkipPositions(bool, bool) override { ++SkipCalls; }
    bool SkipPositionsAvailable() const override { return SkipAvailable; }
    MatchMessageEvent& GetTeamMessageEvent() override { return OnTeamMessage; }
    TeamStats* GetTeamStats() const override { return GetComponent<TeamStats>(); }
    int32_t GetRosterCount() const override { return static_cast<int32_t>(Players.size()); }
    PlayerStats* GetPlayerStats(int32_t rosterIndex) const override;
    int32_t GetActivePlayerCount() const override { return static_cast<int32_t>(ActivePlayerList.size()); }
    PlayerRef GetActivePlayerAt(int32_t index) const override;
    // Counts one run per routine, then yields once per step: with ResetSteps at 2 the caller gets
    // two frames before the routine ends, and with 0 it gets none.
    Engine::Routine DirectorReset() override {
        ++ResetRuns;
        for (int i = 0; i < ResetSteps; ++i) co_yield Engine::NextFrame;
    }
};

// A player whose stats, flags and weight are plain fields. Its position comes from the transform
// of its game object, so MoveTo is the way to place it.
class FixturePlayer : public Engine::Component, public IMatchPlayer {
public:
    Engine::Ref<FixtureTeam> Team;
    MatchMessageEvent OnPlayerMessage;
    // Not owned: whoever sets it must keep the carrier alive while the player may be asked for it.
    IBallCarrier* Carrier = nullptr;  // set by the ball tests
    bool InPossession = false;
    bool Forward = true;
    int DepossessCalls = 0;
    float Weight = 100.0f;
    uint8_t Power = 80;
    uint8_t Mental = 60;
    uint8_t Technique = 60;
    // Condition falls by one point per 100 m of condition distance.
    float MetresPerConditionPoint = 100.0f;

    PlayerRef GetPlayerRef() const override { return PlayerRef(const_cast<FixturePlayer*>(this)); }
    TeamRef GetTeam() const override { return Team; }
    Engine::Vector2 PitchPosition() const override {
        // The pitch plane is the x and z of the transform; pitch y is therefore local z, and the
        // height is dropped.
        const Engine::Vector3 local = GetTransform()->LocalPosition();
        return {local.x, local.z};
    }
    Engine::Vector2 RelativePitchPosition() const override {
        // Multiplying both axes by the heading's y turns the pitch by half a turn for a side
        // heading to -1: (3, 4) becomes (-3, -4). A player without a team is treated as heading to
        // +1.
        const float heading = Team ? Team->TeamHeading.y : 1.0f;
        return PitchPosition() * heading;
    }
    bool PlayerInPossession() const override { return InPossession; }
    // Lowers only the player's own flag; the ball's PossessionPlayer stays as it was.
    void DepossessBall() override {
        ++DepossessCalls;
        InPossession = false;
    }
    MatchMessageEvent& GetPlayerMessageEvent() override { return OnPlayerMessage; }
    PlayerStats* GetPlayerStats() const override { return GetComponent<PlayerStats>(); }
    bool IsInForwardPosition() const override { return Forward; }
    uint8_t GetCondition(const float distance) const override {
        // At the default rate 2500 m leaves 75 points. The floor at 0 comes before the cast
        // because converting a negative float to an unsigned byte is undefined. Fractions are cut
        // off, so 150 m gives 98.
        const float condition = 100.0f - distance / MetresPerConditionPoint;
        return static_cast<uint8_t>(condition < 0.0f ? 0.0f : condition);
    }
    uint8_t GetScaledStat(const uint8_t condition, const uint8_t stored) const override {
        // Full condition keeps the whole stat and condition 0 keeps half of it. The last 0.5
        // rounds to nearest: a stored 60 at condition 75 gives 60 * 0.875 = 52.5, hence 53.
        return static_cast<uint8_t>(stored * (0.5f + 0.5f * static_cast<float>(condition) / 100.0f) + 0.5f);
    }
    uint8_t GetStoredAttribute(const PlayerAttribute attribute) const override {
        if (attribute == PlayerAttribute::Power) return Power;
        if (attribute == PlayerAttribute::Technique) return Technique;
        // Attributes without a field of their own read as 60.
        return attribute == PlayerAttribute::Mental ? Mental : 60;
    }
    float GetWeight() const override { return Weight; }
    IBallCarrier* GetBallCarrier() override { return Carrier; }
    // The co_return makes this a coroutine that finishes without waiting for a frame.
    Engine::Routine DirectorReset() override { co_return; }

    // The second argument is the pitch's y and goes to z, matching PitchPosition; the height is
    // set to 0.
    void MoveTo(const float x, const float y) { GetTransform()->SetLocalPosition(Engine::Vector3(x, 0.0f, y)); }
};

// The index is not checked, so callers stay below GetActivePlayerCount.
inline PlayerRef FixtureTeam::GetActivePlayerAt(const int32_t index) const {
    return ActivePlayerList[static_cast<std::size_t>(index)];
}

// An empty roster slot gives null, but an index outside the roster is not caught.
inline PlayerStats* FixtureTeam::GetPlayerStats(const int32_t rosterIndex) const {
    const FixturePlayer* const player = Players[static_cast<std::size_t>(rosterIndex)].Get();
    return player ? player->GetPlayerStats() : nullptr;
}

// The ball as the match sees it. Tests drive it through Possess or by writing its fields; writing
// PossessionPlayer directly tells no listener.
class FixtureBall : public Engine::Component, public IMatchBall {
public:
    Engine::Event<const PlayerRef&> OnBallPossessed;
    Engine::Event<PitchLocation> OnEnterLocation;
    PlayerRef PossessionPlayer;
    PlayerRef PreviousPossessionPlayer;
    // Independent of the transform: moving the ball object changes GetPitchPosition but not this
    // value, which is the one the breakdown factory reads.
    Engine::Vector2 EffectivePitchPosition;
    bool Stationary = true;
    bool PreviousModeKicked = false;
    Engine::Vector3 PreviousBallModeStartPosition;
    int FreezeCalls = 0;
    int ResetRuns = 0;

    // The returned token is the key for removal, so a listener has to keep it to unsubscribe.
    Engine::ListenerToken AddBallPossessedListener(PossessionListener listener) override {
        return OnBallPossessed.AddListener(std::move(listener));
    }
    void RemoveBallPossessedListener(const Engine::ListenerToken token) override { OnBallPossessed.RemoveListener(token); }
    Engine::ListenerToken AddEnterLocationListener(LocationListener listener) override {
        return OnEnterLocation.AddListener(std::move(listener));
    }
    void RemoveEnterLocationListener(const Engine::ListenerToken token) override { OnEnterLocation.RemoveListener(token); }
    PlayerRef GetPossessionPlayer() const override { return PossessionPlayer; }
    PlayerRef GetPreviousPossessionPlayer() const override { return PreviousPossessionPlayer; }
    Engine::Vector2 GetEffectivePitchPosition() const override { return EffectivePitchPosition; }
    Engine::Vector2 GetPitchPosition() const override {
        const Engine::Vector3 local = GetTransform()->LocalPosition();
        return {local.x, local.z};
    }
    bool GetIsStationary() const override { return Stationary; }
    bool GetPreviousBallModeIsKicked() const override { return PreviousModeKicked; }
    Engine::Vector3 GetPreviousBallModeStartPosition() const override { return PreviousBallModeStartPosition; }
    // Counts the call and leaves Stationary and the transform alone.
    void FreezeBall(bool) override { ++FreezeCalls; }
    Engine::Routine DirectorReset() override {
        ++ResetRuns;
        co_return;
    }

    // A player takes the ball: the ball's own bookkeeping first, then every listener.
    void Possess(const PlayerRef& player) {
        // The previous carrier changes only when somebody else takes over. A then B leaves A as
        // previous, while A taking the ball twice leaves the earlier value in place. This must run
        // before PossessionPlayer is overwritten.
        if (PossessionPlayer && PossessionPlayer != player) PreviousPossessionPlayer = PossessionPlayer;
        PossessionPlayer = player;
        // The static_cast is unchecked, so any player passed in must be a FixturePlayer. An empty
        // reference skips the flag but still reaches the listeners.
        if (auto* const fixturePlayer = static_cast<FixturePlayer*>(player)) fixturePlayer->InPossession = true;
        // Comes last so that a listener that queries the ball or the player already sees the new
        // carrier.
        OnBallPossessed.Invoke(player);
    }
};

// A breakdown that records what the match asks of it.
class FixtureBreakdown : public Breakdown {
public:
    explicit FixtureBreakdown(const Kind kind, const bool active = false) : _kind(kind), _active(active) {}
    Kind GetKind() const override { return _kind; }
    bool Active() const override { return _active; }
    void SetActive(const bool active) override { _active = active; }
    // Updates counts each call, active or not, while ElapsedTime grows only when active. A test
    // can thus tell an idle breakdown from one that is not updated at all.
    void Update(const float deltaTime) override {
        ++Updates;
        if (_active) ElapsedTime += deltaTime;
    }
    float CurrentSpeed() const override { return 0.0f; }
    bool BreakdownEngaged() const override { return Engaged; }
    // The player is ignored: everybody is placed at the breakdown's own position.
    Engine::Vector2 GetPlayerPosition(const PlayerRef&) const override { return CurrentPosition; }
    Engine::Vector2 GetPlayerFacing(const PlayerRef&) const override { return {0.0f, 1.0f}; }
    // Just one team can have a half back at a time; asking for another team gives an empty
    // reference.
    PlayerRef GetAllocatedHalfBack(const TeamRef& team) const override {
        return team == HalfBackTeam ? HalfBack : PlayerRef();
    }
    PlayerRef GetAllocatedPlayer(const TeamRef& team, const int32_t index) const override {
        // Only slot 0 of AllocatedTeam is ever filled, so a loop over the slots finds at most one
        // player.
        return team == AllocatedTeam && index == 0 ? Allocated : PlayerRef();
    }
    bool IsPlayerNear(const PlayerRef& player) const override {
        for (const PlayerRef& near : Near) {
            if (near == player) return true;
        }
        return false;
    }
    bool IsFullyNear(const TeamRef& team) const override { return team == FullyNearTeam; }
    void FreezeBallWithBreakdown() override { ++Freezes; }
    bool IsPushingForward() const override { return PushingForward; }
    ScrumPhase CurrentScrumPhase() const override { return ScrumPhaseValue; }
    int32_t PushCount() const override { return Pushes; }
    LineoutPhase CurrentLineoutPhase() const override { return LineoutPhaseValue; }

    // Updates and Freezes are written by the methods above; the fields after them are for the test
    // to set and are handed back unchanged.
    int Updates = 0;
    int Freezes = 0;
    bool Engaged = false;
    bool PushingForward = false;
    int32_t Pushes = 0;
    ScrumPhase ScrumPhaseValue = ScrumPhase::Arrive;
    LineoutPhase LineoutPhaseValue = LineoutPhase::Arrive;
    std::vector<PlayerRef> Near;
    TeamRef HalfBackTeam;
    PlayerRef HalfBack;
    TeamRef AllocatedTeam;
    PlayerRef Allocated;
    TeamRef FullyNearTeam;

private:
    Kind _kind;
    bool _active;
};

// Gives each kind its starting conditions: a ruck is active from the moment it is made, while a
// maul, scrum or lineout waits for SetActive. Ruck and maul pass no position, so Make places them
// at the ball.
class FixtureBreakdownFactory : public BreakdownFactory {
public:
    std::shared_ptr<Breakdown> CreateRuck(Match& match) override { return Make(match, Breakdown::Kind::Ruck, true, {}); }
    std::shared_ptr<Breakdown> CreateMaul(Match& match) override { return Make(match, Breakdown::Kind::Maul, false, {}); }
    std::shared_ptr<Breakdown> CreateScrum(Match& match, const Engine::Vector2& position) override {
        return Make(match, Breakdown::Kind::Scrum, false, position);
    }
    std::shared_ptr<Breakdown> CreateLineout(Match& match, const Engine::Vector2& position) override {
        return Make(match, Breakdown::Kind::Lineout, false, position);
    }
    int Created = 0;

private:
    std::shared_ptr<Breakdown> Make(Match& match, const Breakdown::Kind kind, const bool active,
                                    std::optional<Engine::Vector2> position) {
        // Counts breakdowns of every kind together, so a test can tell which of two factories a
        // match used.
        ++Created;
        auto breakdown = std::make_shared<FixtureBreakdown>(kind, active);
        IMatchBall* const ball = match.BallApi();
        // A given position wins, then the ball's effective position, then a default vector when
        // the match has no ball.
        const Engine::Vector2 at = position ? *position : (ball ? ball->GetEffectivePitchPosition() : Engine::Vector2());
        breakdown->InitialPosition = at;
        breakdown->CurrentPosition = at;
        return breakdown;
    }
};

// A match object (match, clock, union rules, messenger, statistics), a ball and two sides of
// `playersPerSide` standing players each. Built active; Engine::Reset() on destruction.
struct FixtureMatch {
    explicit FixtureMatch(int playersPerSide = 3) {
        // Clears what an earlier test left in the engine, so it must precede the first Create.
        Engine::Reset();
        factory = std::make_shared<FixtureBreakdownFactory>();
        data = std::make_shared<MatchData>();
        data->Timekeeping = std::make_shared<MatchTimekeepingData>();
        data->Progression = std::make_shared<MatchProgressionData>();

        Engine::GameObject* const root = Engine::GameObject::Create("Match");
        // The root stays inactive while components are added and linked, and goes active only at
        // the end of the constructor, when the match has its data, ball and sides.
        root->SetActive(false);
        match = root->AddComponent<Match>();
        // The match gets the same factory object that the fixture keeps, so Created can be read
        // from the test.
        match->SetServices(std::make_shared<const MatchServices>(MatchServices{factory}));
        clock = root->AddComponent<MatchClock>();
        rules = root->AddComponent<MatchUnionRules>();
        messenger = root->AddComponent<MatchMessenger>();
        stats = root->AddComponent<MatchStats>();
        match->MatchData = data;
        match->Clock = clock;
        match->Rules = rules;
        match->Messenger = messenger;
        match->MatchStats = stats;
        messenger->Match = match;
        clock->SetTimekeepingData(data->Timekeeping);

        ball = Engine::GameObject::Create("Ball", root)->AddComponent<FixtureBall>();
        // The concrete ball reference is left empty; the match gets its ball through the
        // IMatchBall interface alone.
        match->SetBall(Engine::Ref<RugbyBase::Ball>(), ball);

        // The headings are opposite, so home plays towards positive y and away towards negative y.
        home = MakeTeam("Home", root, {0.0f, 1.0f}, playersPerSide);
        away = MakeTeam("Away", root, {0.0f, -1.0f}, playersPerSide);
        match->HomeTeam = home;
        match->AwayTeam = away;
        root->SetActive(true);
    }
    ~FixtureMatch() { Engine::Reset(); }
    // A copy would reset the engine when destroyed and leave the first fixture with dangling
    // pointers.
    FixtureMatch(const FixtureMatch&) = delete;
    FixtureMatch& operator=(const FixtureMatch&) = delete;

    // Creates the side and its players under the given root and returns a pointer the engine owns.
    // It reads the match member, so the match must exist first. A count of 0 gives a side with two
    // empty lists.
    FixtureTeam* MakeTeam(const std::string& name, Engine::GameObject* root, const Engine::Vector2 heading, const int count) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, root);
        FixtureTeam* const team = object->AddComponent<FixtureTeam>();
        object->AddComponent<TeamStats>();
        team->Match = match;
        team->TeamHeading = heading;
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* const playerObject = Engine::GameObject::Create(name + " player", object);
            FixturePlayer* const player = playerObject->AddComponent<FixturePlayer>();
            playerObject->AddComponent<PlayerStats>();
            player->Team = team;
            team->Players.emplace_back(player);
            team->ActivePlayerList.emplace_back(player);
        }
        return team;
    }

    // The index starts at 0, is not checked, and must be below the count given to the constructor.
    FixturePlayer* HomePlayer(const int index) const { return home->Players[static_cast<std::size_t>(index)].Get(); }
    FixturePlayer* AwayPlayer(const int index) const { return away->Players[static_cast<std::size_t>(index)].Get(); }

    // Posts a plain message named `name` to the player.
    MessagePtr PostToPlayer(FixturePlayer* const player, const std::string& name) const {
        // The name is what tells messages apart, as with "ScorePenalty" in the match tests. The
        // player is both the reference player and the addressee, and the message is returned so
        // that a test can inspect it after delivery.
        auto message = std::make_shared<MatchBehavior::BaseMessage>(name);
        message->ReferencePlayer = player;
        messenger->InvokeMessage(PlayerRef(player), message);
        return message;
    }

    void RunFrames(const int frames, const float frameTime = 0.1f) const {
        // Runs the engine's loop, not just this match, so other objects in the current world
        // advance too. Three frames of 0.1 make 0.3 s.
        for (int i = 0; i < frames; ++i) Engine::Loop::RunFrame(frameTime);
    }

    std::shared_ptr<FixtureBreakdownFactory> factory;
    std::shared_ptr<MatchData> data;
    // These raw pointers are non-owning: the engine holds the objects, and they dangle after
    // Engine::Reset.
    Match* match = nullptr;
    MatchClock* clock = nullptr;
    MatchUnionRules* rules = nullptr;
    MatchMessenger* messenger = nullptr;
    MatchStats* stats = nullptr;
    FixtureBall* ball = nullptr;
    FixtureTeam* home = nullptr;
    FixtureTeam* away = nullptr;
};

}  // namespace RugbyBase
