#pragma once
// The sound of a player or of the referee: PlayerAudio is the audio source of one of them;
// PlayerAudioAction, a state behaviour of the player's animator, plays a random clip of its
// pool when its state is entered (after an optional delay); RefereeAudioClip, a tree action,
// plays one clip on the match referee.
#include <string>
#include <vector>

#include "animation/StateMachineBehaviour.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/MatchBehaviorTasks.h"
#include "players/PlayerAnimatorManager.h"
#include "engine/Fields.h"

namespace RugbyBase {

class Player;

class PlayerAudio : public Engine::Component {
public:
    void PlayOneShot(const Engine::AudioClipRef& clip, float volume = 1.0f);
    void Play(const Engine::AudioClipRef& clip);
    void Play(const Engine::AudioClipRef& clip, float volume);
    void Stop();
    Engine::AudioSource* Source() const { return _source.Get(); }

    void Awake() override;

private:
    Engine::Ref<Engine::AudioSource> _source;
};

class PlayerAudioAction : public Engine::Animation::StateMachineBehaviour, public IPlayerStateBehaviour {
public:
    static constexpr const char* kClassName = "PlayerAudioAction";

    // Fields, in declaration order. Clips are named by asset ("audio/players/Grunt1"); loading
    // the controller only checks that their files exist, and the pool is decoded when the
    // behaviour is handed a player with a voice, so a match nobody hears decodes no sound.
    std::vector<Engine::AudioClipRef> AudioClipPool;
    bool PlayOneShot = false;
    bool StopOnEnd = false;
    float AudioDelay = 0.0f;

    // Registers the class with the animator's behaviour registry (once).
    static void Register();

    void Initialise(Player* player);
    void SetPlayer(Player* player) override { Initialise(player); }

    void OnStateEnter(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;
    void OnStateUpdate(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                       int32_t layerIndex) override;
    void OnStateExit(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;
    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;

    bool Played() const { return _played; }

private:
    void PlayAudioClip();
    void StopAudioClip();
    PlayerAudio* Audio() const;
    // Fills an empty pool from the configured names once the player has a voice.
    void LoadClips();

    Engine::Ref<Player> _player;
    std::vector<std::string> _clipNames;
    bool _played = false;
    float _wait = 0.0f;
};

// A tree action: plays AudioClip on the match's referee. In a tree asset the clip is named
// by its path under assets/audio ("referee/Whistle").
class RefereeAudioClip : public BT::Action {
public:
    MatchBehavior::SharedMatch Match;
    Engine::AudioClipRef AudioClip;
    bool PlayOneShot = false;
    float Volume = 1.0f;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(RefereeAudioClip, Match, AudioClip, PlayOneShot, Volume)
};

// Registers RefereeAudioClip as "RugbyBase.MatchBehavior.RefereeAudioClip".
void RegisterSoundTasks(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase

namespace BT {

// An audio-clip field of a tree asset: the clip's path under assets/audio, which the tree's
// preparation loads (a name that leaves that folder, or a clip that does not load, fails it).
template <>
struct ValueParser<Engine::AudioClipRef> {
    static bool Parse(const nlohmann::json& json, Engine::AudioClipRef& out, PrepareContext& context);
};

}  // namespace BT
