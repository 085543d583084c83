#pragma once
// Engine::AudioSource: a component that plays clips through a mixer group.
//
//   auto* source = object->AddComponent<Engine::AudioSource>();
//   source->SetClip(bed);  source->SetLoop(true);  source->SetVolume(0.0f);
//   source->SetOutputAudioMixerGroup(Engine::Audio::Mixer().FindGroup("Crowd"));
//   source->Play();                         // the source's clip, from its start
//   source->PlayOneShot(whistle, 0.8f);     // overlaps the clip; does not replace it
//
// Rules:
// - The source's clip plays one voice at a time: Play restarts it from the beginning,
//   except on a paused source, which Play (like UnPause) lets go on from where it was.
//   One-shots each take a voice of their own at the source's volume times their scale,
//   never loop, and leave Clip() alone; with no device running they are not started.
// - Stop stops the clip and every one-shot; Pause holds both where they are and UnPause
//   goes on from there. IsPlaying is true while the clip plays, not paused; one-shots do
//   not count.
// - Volume 0..1 and pitch 0..3 are clamped (a value that is not a number counts as 0 for
//   volume, 1 for pitch); a one-shot's scale is at least 0. Changes reach playing voices
//   at once, ramped over one mixing block.
// - Pitch scales the playback rate: 2 plays an octave up in half the time.
// - A source that is not active and enabled does not play (a warning says so); switching
//   it or its object off stops it.
// - A voice is taken from a fixed table of VoiceMixer::kMaxVoices; when all are busy a
//   new sound is dropped (with one warning).
// - Main thread only.
#include <cstdint>

#include "audio/AudioClip.h"
#include "audio/VoiceMixer.h"
#include "engine/Component.h"

namespace Engine {

class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource();

    const AudioClipRef& Clip() const { return clip_; }
    // Replacing the clip stops the one that plays.
    void SetClip(AudioClipRef clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // The group this source plays through; null means the master.
    const AudioMixerGroup* OutputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(const AudioMixerGroup* group);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    // The clip's play position in seconds (0 when it does not play).
    float Time() const;
    void SetTime(float seconds);

    void OnDisable() override;

private:
    float Gain() const { return mute_ ? 0.0f : volume_; }
    bool CanPlay() const;
    VoiceMixer::Handle StartVoice(const AudioClipRef& clip, bool oneShot, float scale);

    AudioClipRef clip_;
    uint32_t id_;
    VoiceMixer::Handle voice_;
    int group_ = 0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
};

}  // namespace Engine
