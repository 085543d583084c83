#pragma once
// MixerController: switches the audio mixer between its menu, loading, game and muted
// snapshots, and starts and pauses the menu music. One for the application; the shell drives
// it (start-up and the sound toggle set Muted; a scene transition calls SetInTransition,
// entering a match SetInGame, returning to the menus SetInMenu).
//
// While muted a snapshot request is only recorded; unmuting blends back to the one asked
// for last. The menu music pauses once the game blend (or, in the menu, the mute blend) is
// over, on game time.
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace RugbyBase {

class MixerController : public Engine::Component {
public:
    // Fields, in declaration order. Snapshots belong to the mixer in use (Engine::Audio::Mixer()).
    const Engine::AudioMixerSnapshot* MenuSnapshot = nullptr;
    const Engine::AudioMixerSnapshot* LoadingSnapshot = nullptr;
    const Engine::AudioMixerSnapshot* GameSnapshot = nullptr;
    const Engine::AudioMixerSnapshot* MutedSnapshot = nullptr;
    Engine::Ref<Engine::AudioSource> MenuMusicSource;
    float MuteDuration = 0.2f;
    float MenuBlendDuration = 2.0f;
    float LoadingBlendDuration = 2.0f;
    float GameBlendDuration = 2.0f;

    static MixerController* Instance() { return _instance->Get(); }

    // Takes the four snapshots of the mixer in use by their names "Menu", "Loading", "Game"
    // and "Muted"; a name the mixer lacks stays unset (and is never blended to).
    void UseMixerSnapshots();

    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    void SetInMenu();
    void SetInTransition();
    void SetInGame();

    // The snapshot asked for last, restored on unmute; null before any.
    const Engine::AudioMixerSnapshot* UnmutedSnapshot() const { return _unmutedSnapshot; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetSnapshot(const Engine::AudioMixerSnapshot* snapshot, float duration);
    Engine::Routine StopMusic(float delay);

    const Engine::AudioMixerSnapshot* _unmutedSnapshot = nullptr;
    bool _muted = false;
    static inline Engine::WorldLocal<Engine::Ref<MixerController>> _instance;
};

}  // namespace RugbyBase
