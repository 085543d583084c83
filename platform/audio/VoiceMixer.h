#pragma once
// Engine::VoiceMixer: the mixing core under Engine::Audio. A fixed table of voices (a
// clip, a read position, a gain, a pitch step, a group) summed into one bus per mixer
// group, each bus scaled by its group's gain and routed into its parent, the master bus
// being the output: interleaved stereo float.
//
// Threads: the device's thread calls Mix; the main thread changes voices and gains. One
// mutex guards it all; Mix holds it for one block of kBlockFrames at a time, and the main
// thread's calls hold it for a few stores. Mix allocates nothing, frees nothing and never
// waits on anything but that mutex: a voice's clip stays owned by the main thread, which
// lets go of the clips of ended voices in Collect.
//
// Gains change smoothly: each block ramps every voice and group from the gain it last
// used to the gain it is given, so volume steps and snapshot blends do not click.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "audio/AudioClip.h"

namespace Engine {

struct AudioLevel {
    float rms = 0.0f;   // root mean square over both channels of the measured frames
    float peak = 0.0f;  // largest absolute sample
};

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxGroups = 32;
    static constexpr int kBlockFrames = 256;

    // What the main thread knows of a voice: its slot and the generation it started.
    struct Handle {
        int slot = -1;
        uint32_t generation = 0;
        explicit operator bool() const { return slot >= 0; }
    };

    struct VoiceStart {
        AudioClipRef clip;
        uint32_t owner = 0;    // the source that plays it (0: none)
        bool oneShot = false;  // a one-shot keeps playing over the source's clip
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;   // the source's gain
        float scale = 1.0f;  // a one-shot's volume scale over it
        float pitch = 1.0f;
        int group = 0;
    };

    explicit VoiceMixer(int outputFrequency = 48000);

    int OutputFrequency() const { return frequency_; }
    void SetOutputFrequency(int frequency);

    // Mixes `frames` stereo frames into out (2 x frames floats), replacing its content,
    // and measures the levels of this call. Device thread or main thread.
    void Mix(float* out, std::size_t frames);

    // [main thread]
    // Starts a voice; an empty handle when every slot is busy.
    Handle Start(VoiceStart start);
    void Stop(Handle voice);
    bool IsPlaying(Handle voice) const;  // started, not ended, not paused
    bool IsActive(Handle voice) const;   // started and not ended (paused or not)
    // Position in clip frames.
    double Position(Handle voice) const;
    void SetPosition(Handle voice, double frames);
    // Every voice of an owner, or only its one-shots or only its clip.
    enum class Which { All, Clip, OneShots };
    void StopOwner(uint32_t owner, Which which = Which::All);
    void PauseOwner(uint32_t owner, bool paused);
    // The source's gain: its clip plays at it, each one-shot at it times the one-shot's scale.
    void SetOwnerGain(uint32_t owner, float gain);
    void SetOwnerPitch(uint32_t owner, float pitch);
    void SetOwnerLoop(uint32_t owner, bool loop);
    void SetOwnerGroup(uint32_t owner, int group);
    void StopAll();

    // Routing and gains of the groups: parents[i] < i for every group but 0 (the master).
    void SetGroups(const int* parents, const float* gains, int count);
    void SetGroupGains(const float* gains, int count);

    // Lets go of the clips of voices that ended (frees on the main thread, never in Mix).
    void Collect();

    // Levels measured by the last Mix: per group (after its own gain) and of the output
    // (the master's, before the output is clipped to -1..1).
    AudioLevel GroupLevel(int group) const;
    AudioLevel OutputLevel() const;
    // Voices started and not yet ended, and the clips they play (tests; allocates).
    int ActiveVoices() const;
    std::vector<AudioClipRef> ActiveClips() const;
    // Mix calls so far.
    uint64_t MixCount() const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float gain = 0.0f;  // source gain x scale
        float appliedGain = 0.0f;
        float scale = 1.0f;
        float pitch = 1.0f;
        uint32_t owner = 0;
        uint32_t generation = 0;
        int group = 0;
        bool active = false;
        bool paused = false;
        bool loop = false;
        bool oneShot = false;
    };
    struct Bus {
        std::array<float, 2 * kBlockFrames> samples{};
        float gain = 1.0f;
        float appliedGain = 1.0f;
        int parent = -1;
        double sumSquares = 0.0;
        float peak = 0.0f;
    };

    const Voice* Find(Handle h) const;
    Voice* Find(Handle h);
    void MixBlock(float* out, int frames);
    void MixVoice(Voice& voice, float* bus, int frames);
    double StepOf(const Voice& voice) const;

    mutable std::mutex mutex_;
    int frequency_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<AudioClipRef, kMaxVoices> clips_{};  // owned here, released only by the main thread
    std::array<Bus, kMaxGroups> buses_{};
    int groupCount_ = 1;
    uint32_t nextGeneration_ = 1;
    uint64_t mixCount_ = 0;
    std::array<AudioLevel, kMaxGroups> groupLevels_{};
};

}  // namespace Engine
