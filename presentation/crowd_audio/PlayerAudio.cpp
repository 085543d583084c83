/*
 * Plays clips on a person's audio source for two callers: an animator state behaviour that picks a
 * random clip after a delay, and a behaviour-tree action that sounds the match referee. For the
 * first, Configure checks and keeps clip names, LoadClips turns them into clips once the player
 * has a voice, and state enter, update and exit drive playback through _wait and _played. For the
 * second, the parser at the end loads the clip while the tree is prepared.
 */
#include "crowd_audio/PlayerAudio.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "animation/BehaviourFields.h"
#include "crowd_audio/StadiumSound.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/Match.h"
#include "match/Referee.h"
#include "players/Player.h"

namespace RugbyBase {

using Engine::Animation::Animator;
using Engine::Animation::AnimatorStateInfo;

// ---- [PlayerAudio]

void PlayerAudio::Awake() { _source = GetComponent<Engine::AudioSource>(); }

void PlayerAudio::PlayOneShot(const Engine::AudioClipRef& clip, const float volume) {
    if (_source && clip) _source->PlayOneShot(clip, volume);
}

void PlayerAudio::Play(const Engine::AudioClipRef& clip) {
    if (!_source || !clip) return;
    _source->SetClip(clip);
    _source->Play();
}

// The volume is set on the source itself, and the overload without a volume does not touch it, so
// a later Play(clip) keeps this level.
void PlayerAudio::Play(const Engine::AudioClipRef& clip, const float volume) {
    if (!_source || !clip) return;
    _source->SetClip(clip);
    _source->SetVolume(volume);
    _source->Play();
}

void PlayerAudio::Stop() {
    if (_source) _source->Stop();
}

// ---- [PlayerAudioAction]

void PlayerAudioAction::Register() {
    // Replaces the players' silent form of the same name.
    Engine::Animation::BehaviourRegistry::Global().Register<PlayerAudioAction>(kClassName);
}

void PlayerAudioAction::Initialise(Player* const player) {
    _player = player;
    // Decoded here, while the match is set up, rather than on the first play mid-match.
    if (Audio() != nullptr) LoadClips();
}

namespace {
// The same names recur in every state, so each clip's file is looked for once a world.
std::string LocateClip(const std::string& name) {
    // Holds Locate's answer for each name: empty text means the file was found, anything else is
    // the error to report. Misses are kept too.
    static Engine::WorldLocal<std::map<std::string, std::string, std::less<>>> located;
    std::map<std::string, std::string, std::less<>>& errors = *located;
    if (const auto it = errors.find(name); it != errors.end()) return it->second;
    return errors.emplace(name, Engine::AudioClip::Locate(name)).first->second;
}
}  // namespace

void PlayerAudioAction::LoadClips() {
    // A filled pool is kept, so repeated calls cost little. Names that give no clip are skipped,
    // which keeps null out of the pool but can leave it shorter than _clipNames.
    if (!AudioClipPool.empty()) return;
    for (const std::string& name : _clipNames) {
        // Every state of every player's animator names the same few clips: decoded once a world.
        if (Engine::AudioClipRef clip = StadiumSound::SharedClip(name)) AudioClipPool.push_back(std::move(clip));
    }
}

// The player's field holds a general component, so the cast yields null for an unset field or
// another component type.
PlayerAudio* PlayerAudioAction::Audio() const {
    const Player* const player = _player.Get();
    return player ? dynamic_cast<PlayerAudio*>(player->PlayerAudio.Get()) : nullptr;
}

void PlayerAudioAction::OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) {
    _wait = AudioDelay;
    _played = false;
    if (_wait <= 0.0f) PlayAudioClip();
}

void PlayerAudioAction::OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) {
    if (_played) return;
    // With AudioDelay 0.15 and frames of 0.1 s, _wait goes 0.15, 0.05, -0.05, and the clip plays
    // on the second update.
    _wait -= Engine::Time::DeltaTime();
    if (_wait <= 0.0f) PlayAudioClip();
}

void PlayerAudioAction::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {
    // Stop acts on the whole source, so it is skipped when the state ended before its delay ran
    // out and this behaviour had started nothing.
    if (StopOnEnd && _played && !PlayOneShot) StopAudioClip();
}

void PlayerAudioAction::PlayAudioClip() {
    // Set before the early returns, so that OnStateUpdate does not try again each frame for a
    // silent player or an empty pool.
    _played = true;
    // A player without a voice (headless matches give none) draws nothing, so play is the
    // same with or without sound.
    PlayerAudio* const audio = Audio();
    if (!audio) return;
    LoadClips();  // a voice given after the player was handed over
    if (AudioClipPool.empty()) return;
    // Range must leave out its upper bound: a pool of 3 gives index 0, 1 or 2.
    const Engine::AudioClipRef& clip =
        AudioClipPool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(AudioClipPool.size())))];
    if (PlayOneShot) {
        audio->PlayOneShot(clip);
    } else {
        audio->Play(clip);
    }
}

void PlayerAudioAction::StopAudioClip() {
    if (PlayerAudio* const audio = Audio()) audio->Stop();
}

bool PlayerAudioAction::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    Engine::Animation::BehaviourFields fields(config, error);
    if (!fields.Read("PlayOneShot", PlayOneShot) || !fields.Read("StopOnEnd", StopOnEnd) ||
        !fields.Read("AudioDelay", AudioDelay)) {
        return false;
    }
    // Both lists are emptied, since LoadClips would otherwise keep a pool decoded from earlier
    // names.
    AudioClipPool.clear();
    _clipNames.clear();
    const nlohmann::json* const pool = fields.Get("AudioClipPool");
    if (!pool) return true;
    if (!pool->is_array()) return fields.Fail("AudioClipPool", "must be an array of clip names");
    for (const nlohmann::json& name : *pool) {
        if (!name.is_string()) return fields.Fail("AudioClipPool", "must be an array of clip names");
        if (std::string missing = LocateClip(name.get<std::string>()); !missing.empty()) {
            return fields.Fail("AudioClipPool", missing);
        }
        _clipNames.push_back(name.get<std::string>());
    }
    return true;
}

// ---- [RefereeAudioClip]

BT::TaskStatus RefereeAudioClip::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Referee* const referee = match ? match->Referee.Get() : nullptr;
    if (PlayerAudio* const audio = referee ? referee->GetComponent<PlayerAudio>() : nullptr) {
        if (PlayOneShot) {
            audio->PlayOneShot(AudioClip, Volume);
        } else {
            audio->Play(AudioClip, Volume);
        }
    }
    // Success comes on the same tick, without waiting for the clip to end, and also when there is
    // no match, referee or voice.
    return BT::TaskStatus::Success;
}

void RegisterSoundTasks(BT::TaskRegistry& registry) {
    registry.Register<RefereeAudioClip>("RugbyBase.MatchBehavior.RefereeAudioClip");
}

}  // namespace RugbyBase

namespace BT {

bool ValueParser<Engine::AudioClipRef>::Parse(const nlohmann::json& json, Engine::AudioClipRef& out, PrepareContext& context) {
    if (json.is_null()) {
        // A null clip is valid here; PlayerAudio's play methods ignore it.
        out = nullptr;
        return true;
    }
    if (!json.is_string()) return context.Fail("must be the name of a clip under assets/audio");
    const std::string name = json.get<std::string>();
    // The name stays inside the sounds' folder: no climbing out of it, no absolute paths.
    const bool inside = !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos &&
                        name.find("..") == std::string::npos && name.find(':') == std::string::npos;
    if (!inside) return context.Fail("\"" + name + "\" is not a clip name under assets/audio");
    // "referee/Whistle" loads "audio/referee/Whistle", while "../trees/Rules" was already refused
    // for its "..".
    const Engine::AudioClipResult clip = Engine::AudioClip::Load("audio/" + name);
    if (!clip) return context.Fail(clip.Error());
    out = clip.Clip();
    return true;
}

}  // namespace BT
