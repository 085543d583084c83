/*
 * Blends the mixer between four named snapshots and plays or pauses the menu music to match.
 * Requests go through SetSnapshot, which records the latest and starts its blend only while sound
 * is on; SetMuted later restores from that record. The snapshot pointers must be filled in first,
 * as UseMixerSnapshots does, because a null one is recorded but blends nothing.
 */
#include "crowd_audio/MixerController.h"

#include "audio/Audio.h"
#include "engine/Time.h"

namespace RugbyBase {

void MixerController::Awake() {
    // A later controller stays in place, unregistered.
    if (!*_instance) *_instance = this;
}

void MixerController::OnDestroy() {
    // Only the registered controller empties the slot, so destroying a later one changes nothing.
    if (_instance->Get() == this) _instance->Reset();
}

void MixerController::UseMixerSnapshots() {
    const Engine::AudioMixer& mixer = Engine::Audio::Mixer();
    MenuSnapshot = mixer.FindSnapshot("Menu");
    LoadingSnapshot = mixer.FindSnapshot("Loading");
    GameSnapshot = mixer.FindSnapshot("Game");
    MutedSnapshot = mixer.FindSnapshot("Muted");
}

void MixerController::SetSnapshot(const Engine::AudioMixerSnapshot* const snapshot, const float duration) {
    _unmutedSnapshot = snapshot;
    if (!_muted && snapshot) snapshot->TransitionTo(duration);
}

Engine::Routine MixerController::StopMusic(const float delay) {
    float waited = 0.0f;
    while (waited < delay) {
        co_yield Engine::NextFrame;
        waited += Engine::Time::DeltaTime();
    }
    if (MenuMusicSource) MenuMusicSource->Pause();
}

void MixerController::SetMuted(const bool muted) {
    _muted = muted;
    if (muted) {
        if (MutedSnapshot) MutedSnapshot->TransitionTo(MuteDuration);
        // The extra null test matters: with no request yet and no Menu snapshot found, both
        // pointers are null and would compare equal.
        if (_unmutedSnapshot == MenuSnapshot && _unmutedSnapshot && MenuMusicSource) StartRoutine(StopMusic(MuteDuration));
        return;
    }
    SetSnapshot(_unmutedSnapshot, MuteDuration);
    if (_unmutedSnapshot == MenuSnapshot && _unmutedSnapshot && MenuMusicSource) MenuMusicSource->Play();
}

void MixerController::SetInMenu() {
    SetSnapshot(MenuSnapshot, MenuBlendDuration);
    if (MenuMusicSource) MenuMusicSource->Play();
}

void MixerController::SetInTransition() { SetSnapshot(LoadingSnapshot, LoadingBlendDuration); }

void MixerController::SetInGame() {
    SetSnapshot(GameSnapshot, GameBlendDuration);
    StartRoutine(StopMusic(GameBlendDuration));
}

}  // namespace RugbyBase
