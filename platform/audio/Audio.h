#pragma once
// Engine::Audio: the sound output of the process: one device, one mixer, the voices that
// sources play and the listeners that let them be heard.
//
//   Engine::Audio::Start(std::make_unique<SdlAudioDevice>());  // or StartNull() in tests and headless runs
//   Engine::Audio::LoadMixer("audio/Mixer");        // groups and snapshots (AudioMixer.h)
//   ... every frame, on real time:
//   Engine::Audio::Update(unscaledDeltaTime);       // blends snapshots, feeds gains to the mix
//
// Devices:
// - An output (AudioOutputDevice.h; SDL's is in audio_sdl): our own mix (VoiceMixer.h) runs
//   on the output's thread, stereo float at the requested rate.
// - Null: mixes into a buffer nobody hears, on Update (or Render) on the main thread, so a
//   test can read what would be heard: levels per group and overall, and which clips play.
// - None (before a start, after Shutdown): sources keep their state but nothing advances.
//
// Listeners: sound is heard only while at least one AudioListener is active and enabled;
// with none, the master is silent (the voices still advance). Switching a listener's
// object off (a loaded stadium's own camera listener) leaves the others.
//
// The main thread's service, like the scene it serves; only Mix runs on the device's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/VoiceMixer.h"
#include "engine/Loop.h"

namespace Engine {

class AudioOutputDevice;
class NullAudioDevice;

// One start of a clip, as the null device's play log keeps it.
struct AudioPlayRecord {
    AudioClipRef clip;
    int group = 0;         // mixer group index
    float volume = 1.0f;   // the source's volume (times the scale of a one-shot)
    bool oneShot = false;
};

class Audio {
public:
    static constexpr int kDefaultFrequency = 48000;
    static constexpr int kDefaultBufferFrames = 512;

    // Opens `output` (closing any other device) and keeps it; gives "" or the reason it failed
    // (the process then has no device: StartNull gives a silent one).
    static std::string Start(std::unique_ptr<AudioOutputDevice> output, int frequency = kDefaultFrequency,
                             int bufferFrames = kDefaultBufferFrames);
    // Switches to the null device (closing any other) and gives it.
    static NullAudioDevice& StartNull(int frequency = kDefaultFrequency);
    // Closes the device and stops every voice.
    static void Shutdown();
    static bool IsRunning();
    // The null device while it is the device, else null.
    static NullAudioDevice* Null();
    static int OutputFrequency();

    // The mixer in use: the asset "audio/Mixer" when it exists, else a lone master group.
    // Sources hold their group by index, so set the mixer before sources pick groups.
    static AudioMixer& Mixer();
    static void SetMixer(std::unique_ptr<AudioMixer> mixer);
    // Loads a mixer asset and uses it; gives "" or the error naming the file and field
    // (the mixer in use then stays).
    static std::string LoadMixer(std::string_view name);

    // Advances the mixer's blends by real (unscaled) frame time, passes the gains to the
    // mix, lets go of ended voices' clips and, on the null device, mixes that much sound.
    // Allocates nothing once the device's buffer has grown to a frame's sound.
    static void Update(float unscaledDeltaTime);
    // Runs Update from the frame loop's input phase on each frame's unscaled time.
    static void AttachToFrameLoop();
    static void DetachFromFrameLoop();

    static int ListenerCount();

    // [for sources, listeners and the null device]
    static VoiceMixer& Voices();
    static uint32_t NewSourceId();
    static void ListenerEnabled(bool enabled);
    static void RecordPlay(const AudioPlayRecord& record);
    // Warns, once per device start, that a sound found no free voice.
    static void ReportVoicesBusy();
    // Pushes the mixer's gains (and the listener gate) to the mix.
    static void PushGains();
};

}  // namespace Engine
