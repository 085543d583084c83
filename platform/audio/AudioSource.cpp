/*
 * Turns play requests and setting changes into calls on the shared voice table, keyed by the id a
 * source takes at construction. Play and PlayOneShot both go through StartVoice, which copies the
 * current settings into a new voice; the setters for loop, level, pitch and group also push
 * changes to voices already started. Only the clip's voice has its handle kept, in voice_, so Time
 * and IsPlaying speak of it alone.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/Audio.h"
#include "audio/AudioMixer.h"
#include "engine/Log.h"

namespace Engine {
namespace {

constexpr float kMaxPitch = 3.0f;

float Clamped(const float value, const float low, const float high, const float fallback) {
    // NaN compares false with both bounds, so std::clamp could not bring it into range.
    if (std::isnan(value)) return fallback;
    return std::clamp(value, low, high);
}

}  // namespace

AudioSource::AudioSource() : id_(Audio::NewSourceId()) {}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    Audio::Voices().StopOwner(id_, VoiceMixer::Which::Clip);
    // With the old handle kept, Time would divide the old voice's position by the new clip's rate.
    voice_ = {};
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(const bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    Audio::Voices().SetOwnerLoop(id_, loop);
}

void AudioSource::SetVolume(const float volume) {
    const float clamped = Clamped(volume, 0.0f, 1.0f, 0.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    Audio::Voices().SetOwnerGain(id_, Gain());
}

void AudioSource::SetPitch(const float pitch) {
    const float clamped = Clamped(pitch, 0.0f, kMaxPitch, 1.0f);
    if (clamped == pitch_) return;
    pitch_ = clamped;
    Audio::Voices().SetOwnerPitch(id_, pitch_);
}

void AudioSource::SetMute(const bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    Audio::Voices().SetOwnerGain(id_, Gain());
}

const AudioMixerGroup* AudioSource::OutputAudioMixerGroup() const {
    return group_ == 0 ? nullptr : Audio::Mixer().Group(group_);
}

void AudioSource::SetOutputAudioMixerGroup(const AudioMixerGroup* const group) {
    int index = 0;
    if (group != nullptr) {
        // An index has meaning only within its own mixer, so the pointers are compared; a mismatch
        // leaves 0, the master.
        if (Audio::Mixer().Group(group->Index()) == group) {
            index = group->Index();
        } else {
            Log::Warning("AudioSource '" + Name() + "': the group '" + group->Name() +
                         "' is not of the mixer in use; the source plays through the master");
        }
    }
    group_ = index;
    Audio::Voices().SetOwnerGroup(id_, group_);
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("AudioSource '" + Name() + "' cannot play while it or its object is switched off");
    return false;
}

VoiceMixer::Handle AudioSource::StartVoice(const AudioClipRef& clip, const bool oneShot, const float scale) {
    VoiceMixer::VoiceStart start;
    start.clip = clip;
    start.owner = id_;
    start.oneShot = oneShot;
    start.loop = oneShot ? false : loop_;
    start.gain = Gain();
    start.scale = scale;
    start.pitch = pitch_;
    start.group = group_;
    const VoiceMixer::Handle voice = Audio::Voices().Start(std::move(start));
    if (!voice) {
        Audio::ReportVoicesBusy();
        return voice;
    }
    // Recorded only once a voice is granted, so a dropped sound leaves no entry in the log.
    Audio::RecordPlay({clip, group_, Gain() * scale, oneShot});
    return voice;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    VoiceMixer& voices = Audio::Voices();
    if (paused_) {
        // A paused source goes on from where it was (menu music muted and unmuted).
        UnPause();
        // After SetClip on a paused source there is no voice to resume, so Play falls through and
        // starts the new clip.
        if (voices.IsActive(voice_)) return;
    }
    voices.StopOwner(id_, VoiceMixer::Which::Clip);
    voice_ = StartVoice(clip_, false, 1.0f);
}

void AudioSource::Stop() {
    Audio::Voices().StopOwner(id_);
    voice_ = {};
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    Audio::Voices().PauseOwner(id_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Audio::Voices().PauseOwner(id_, false);
}

bool AudioSource::IsPlaying() const { return voice_ && !paused_ && Audio::Voices().IsActive(voice_); }

void AudioSource::PlayOneShot(AudioClipRef clip, const float volumeScale) {
    // Without a device a one-shot would hold its voice for ever: nothing would end it.
    if (!clip || !Audio::IsRunning() || !CanPlay()) return;
    // There is no practical upper limit: 2 doubles the source's level. A negative scale or NaN
    // becomes 0, and the voice still starts, silent.
    StartVoice(clip, true, Clamped(volumeScale, 0.0f, std::numeric_limits<float>::max(), 0.0f));
}

float AudioSource::Time() const {
    if (!clip_ || !voice_) return 0.0f;
    return static_cast<float>(Audio::Voices().Position(voice_) / clip_->Frequency());
}

void AudioSource::SetTime(const float seconds) {
    if (!clip_ || !voice_) return;
    // Positions count the clip's own frames: 0.5 s into a 24000 Hz clip is frame 12000, at any
    // pitch.
    Audio::Voices().SetPosition(voice_, static_cast<double>(seconds) * clip_->Frequency());
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
