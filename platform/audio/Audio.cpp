/*
 * Holds one AudioState that the Audio functions reach through State(), with a VoiceMixer outliving
 * whichever device plays it. Start and StartNull close the old device, adopt the new one's rate
 * and push group routing, so that order matters when adding a device. Update then carries each
 * frame: the mixer blends first, its gains go to the voices, the null device mixes with them, and
 * Collect runs last. The null device keeps no voices of its own; it mixes and reports from
 * Audio::Voices().
 */
#include "audio/Audio.h"

#include <array>

#include "audio/AudioOutputDevice.h"
#include "audio/NullAudioDevice.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Engine {
namespace {

constexpr std::string_view kDefaultMixer = "audio/Mixer";

enum class DeviceKind { None, Null, Output };

struct AudioState {
    VoiceMixer voices{Audio::kDefaultFrequency};
    std::unique_ptr<AudioMixer> mixer;
    DeviceKind kind = DeviceKind::None;
    std::unique_ptr<NullAudioDevice> null;
    std::unique_ptr<AudioOutputDevice> output;
    int listeners = 0;
    uint32_t nextSourceId = 1;
    HookId frameHook;
    bool warnedVoicesBusy = false;
};

AudioState& State() {
    static WorldLocal<AudioState> state;
    return *state;
}

// Leaves the voices alone, so sounds already started carry on with the next device. The output was
// opened on state.voices, so it is closed before it is destroyed. Clearing the warning flag lets
// ReportVoicesBusy speak once more for the next device.
void CloseDevice(AudioState& state) {
    state.warnedVoicesBusy = false;
    if (state.output) state.output->Close();
    state.output.reset();
    state.null.reset();
    state.kind = DeviceKind::None;
}

// Routing goes to the mix whenever the mixer changes; gains on every update.
void PushRouting(AudioState& state, const AudioMixer& mixer) {
    std::array<int, VoiceMixer::kMaxGroups> parents{};
    std::array<float, VoiceMixer::kMaxGroups> gains{};
    // Groups past kMaxGroups never reach the mix, which keeps both fixed arrays in bounds.
    const int count = std::min(mixer.GroupCount(), VoiceMixer::kMaxGroups);
    for (int g = 0; g < count; ++g) {
        const AudioMixerGroup* const parent = mixer.Group(g)->Parent();
        // An index of -1 marks a group without a parent.
        parents[static_cast<std::size_t>(g)] = parent ? parent->Index() : -1;
        gains[static_cast<std::size_t>(g)] = mixer.Group(g)->OutputGain();
    }
    // The listener gate: with nobody listening, group 0 gets gain 0 whatever the mixer says.
    // PushGains repeats this, or the next update would undo it.
    if (state.listeners == 0) gains[0] = 0.0f;
    state.voices.SetGroups(parents.data(), gains.data(), count);
}

}  // namespace

// The old device is closed before the new one is tried, so any failure leaves DeviceKind::None
// rather than the previous device. A failed output is destroyed on return because it is moved into
// the state only after Open succeeds.
std::string Audio::Start(std::unique_ptr<AudioOutputDevice> output, const int frequency, const int bufferFrames) {
    AudioState& state = State();
    CloseDevice(state);
    if (!output) return "no audio output given";
    std::string error = output->Open(state.voices, frequency, bufferFrames);
    if (!error.empty()) {
        Log::Error("Audio: " + error);
        return error;
    }
    state.output = std::move(output);
    // Takes the rate the device reports, which need not be the one asked for.
    state.voices.SetOutputFrequency(state.output->Frequency());
    state.kind = DeviceKind::Output;
    PushRouting(state, Mixer());
    return {};
}

NullAudioDevice& Audio::StartNull(const int frequency) {
    AudioState& state = State();
    CloseDevice(state);
    // A zero or negative frequency falls back to 48000, so Advance has a positive rate to count
    // frames with.
    state.null = std::make_unique<NullAudioDevice>(frequency > 0 ? frequency : kDefaultFrequency);
    state.voices.SetOutputFrequency(state.null->Frequency());
    state.kind = DeviceKind::Null;
    PushRouting(state, Mixer());
    return *state.null;
}

// The device goes first, so its thread is no longer mixing while the voices are stopped and
// collected. The mixer, listener count and frame hook stay for a later start.
void Audio::Shutdown() {
    AudioState& state = State();
    CloseDevice(state);
    state.voices.StopAll();
    state.voices.Collect();
}

bool Audio::IsRunning() { return State().kind != DeviceKind::None; }

NullAudioDevice* Audio::Null() { return State().null.get(); }

int Audio::OutputFrequency() { return State().voices.OutputFrequency(); }

// Loads on first use. A failed load is logged once and replaced by a lone master, which is then
// kept, so later calls don't retry the asset.
AudioMixer& Audio::Mixer() {
    AudioState& state = State();
    if (!state.mixer) {
        if (Resources::Exists(kDefaultMixer)) {
            AudioMixer::LoadResult loaded = AudioMixer::Load(kDefaultMixer);
            if (!loaded.mixer) Log::Error("Audio: " + loaded.error);
            state.mixer = std::move(loaded.mixer);
        }
        if (!state.mixer) state.mixer = AudioMixer::MasterOnly();
        PushRouting(state, *state.mixer);
    }
    return *state.mixer;
}

// Null means a lone master group. The previous mixer is destroyed here, so references got earlier
// from Mixer() must not be kept across this call.
void Audio::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    AudioState& state = State();
    state.mixer = mixer ? std::move(mixer) : AudioMixer::MasterOnly();
    PushRouting(state, *state.mixer);
}

std::string Audio::LoadMixer(const std::string_view name) {
    AudioMixer::LoadResult loaded = AudioMixer::Load(name);
    if (!loaded.mixer) {
        Log::Error("Audio: " + loaded.error);
        return loaded.error;
    }
    SetMixer(std::move(loaded.mixer));
    return {};
}

void Audio::PushGains() {
    AudioState& state = State();
    // If this is the first use of the mixer, Mixer() pushes the parents too, so the groups are set
    // up before SetGroupGains sends gains alone.
    const AudioMixer& mixer = Mixer();
    std::array<float, VoiceMixer::kMaxGroups> gains{};
    const int count = std::min(mixer.GroupCount(), VoiceMixer::kMaxGroups);
    for (int g = 0; g < count; ++g) gains[static_cast<std::size_t>(g)] = mixer.Group(g)->OutputGain();
    if (state.listeners == 0) gains[0] = 0.0f;
    state.voices.SetGroupGains(gains.data(), count);
}

void Audio::Update(const float unscaledDeltaTime) {
    AudioState& state = State();
    Mixer().Update(unscaledDeltaTime);
    PushGains();
    if (state.kind == DeviceKind::Null) state.null->Advance(unscaledDeltaTime);
    state.voices.Collect();
}

void Audio::AttachToFrameLoop() {
    AudioState& state = State();
    // A second attach does nothing; otherwise Update would run twice a frame and blends would go
    // at double speed.
    if (state.frameHook) return;
    state.frameHook = Loop::AddHook(FramePhase::Input, [] { Update(Time::UnscaledDeltaTime()); });
}

void Audio::DetachFromFrameLoop() {
    AudioState& state = State();
    if (!state.frameHook) return;
    Loop::RemoveHook(state.frameHook);
    // An empty hook is what lets AttachToFrameLoop add a new one later.
    state.frameHook = {};
}

int Audio::ListenerCount() { return State().listeners; }

VoiceMixer& Audio::Voices() { return State().voices; }

uint32_t Audio::NewSourceId() { return State().nextSourceId++; }

// Counts listeners rather than naming them, so calls must come in pairs. An extra disable stops at
// 0, and the gains are pushed at once so the gate doesn't wait for the next Update.
void Audio::ListenerEnabled(const bool enabled) {
    AudioState& state = State();
    state.listeners += enabled ? 1 : -1;
    if (state.listeners < 0) state.listeners = 0;
    PushGains();
}

void Audio::RecordPlay(const AudioPlayRecord& record) {
    AudioState& state = State();
    if (state.kind == DeviceKind::Null) state.null->playLog_.push_back(record);
}

void Audio::ReportVoicesBusy() {
    AudioState& state = State();
    if (state.warnedVoicesBusy) return;
    state.warnedVoicesBusy = true;
    Log::Warning("Audio: all " + std::to_string(VoiceMixer::kMaxVoices) + " voices are busy; a sound was dropped");
}

// [null device]

void NullAudioDevice::Render(const std::size_t frames) {
    // Two floats per stereo frame. The buffer only grows, so it may be longer than the last mix;
    // bufferedFrames_ tells how much is current.
    if (buffer_.size() < 2 * frames) buffer_.resize(2 * frames);
    Audio::Voices().Mix(buffer_.data(), frames);
    bufferedFrames_ = frames;
    framesRendered_ += frames;
}

void NullAudioDevice::Advance(const float seconds) {
    if (!(seconds > 0.0f)) return;
    // The fraction of a frame is carried over so that rounding down loses no time. At 44100 Hz,
    // steps of 1/128 s are 344.53125 frames: the first renders 344 and keeps 0.53125, the second
    // reaches 345.0625 and renders 345.
    carry_ += static_cast<double>(seconds) * frequency_;
    const auto frames = static_cast<std::size_t>(carry_);
    carry_ -= static_cast<double>(frames);
    if (frames > 0) Render(frames);
}

AudioLevel NullAudioDevice::GroupLevel(const std::string_view group) const {
    const AudioMixerGroup* const found = Audio::Mixer().FindGroup(group);
    return found ? Audio::Voices().GroupLevel(found->Index()) : AudioLevel{};
}

AudioLevel NullAudioDevice::OutputLevel() const { return Audio::Voices().OutputLevel(); }

std::vector<AudioClipRef> NullAudioDevice::PlayingClips() const { return Audio::Voices().ActiveClips(); }

// Compares the whole clip name. Clips loaded from files are named by file stem, so "Whistle"
// matches and "sounds/Ref/Whistle" does not.
bool NullAudioDevice::IsPlaying(const std::string_view clipName) const {
    for (const AudioClipRef& clip : PlayingClips()) {
        if (clip->Name() == clipName) return true;
    }
    return false;
}

}  // namespace Engine
