// audio_bench: the cost of the mix.
//
// MixSecond/32: one second of 48 kHz stereo output, mixed in 512-frame device buffers from
// 32 voices (half at pitch 1, half resampled: 44.1 kHz clips, pitches 0.8 to 1.2), routed
// through four groups into the master while a snapshot blend moves the group gains. The
// time per iteration is the CPU one second of sound costs; "per_buffer" is the time the
// mix holds its lock for one device buffer. "allocs" counts heap allocations per second
// of sound (the mix allocates nothing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "test_support/AllocationCounter.h"
#include "audio/Audio.h"
#include "audio/AudioListener.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "engine/Engine.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBufferFrames = 512;

Engine::AudioClipRef Tone(const int frequency, const float hertz, const bool stereo) {
    const int channels = stereo ? 2 : 1;
    std::vector<float> samples(static_cast<std::size_t>(frequency * channels * 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.1f * std::sin(6.2831853f * hertz * static_cast<float>(i / channels) / static_cast<float>(frequency));
    }
    return Engine::AudioClip::FromSamples("Tone", std::move(samples), channels, frequency).Clip();
}

void MixSecond(benchmark::State& state) {
    Engine::Reset();
    Engine::Audio::Shutdown();  // no device: the benchmark calls the mix itself
    Engine::Audio::Voices().SetOutputFrequency(kRate);
    Engine::Audio::LoadMixer("audio/Mixer");
    Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    Engine::AudioMixer& mixer = Engine::Audio::Mixer();
    const char* const groups[] = {"Music", "Crowd", "Players", "Interface"};
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* const source = Engine::GameObject::Create("Source")->AddComponent<Engine::AudioSource>();
        const bool resampled = i % 2 == 1;
        source->SetClip(Tone(resampled ? 44100 : kRate, 220.0f + 20.0f * static_cast<float>(i), i % 4 == 0));
        source->SetLoop(true);
        source->SetPitch(resampled ? 0.8f + 0.4f * static_cast<float>(i) / static_cast<float>(voices) : 1.0f);
        source->SetOutputAudioMixerGroup(mixer.FindGroup(groups[i % 4]));
        source->Play();
    }
    std::vector<float> buffer(2 * kBufferFrames);
    Engine::VoiceMixer& mix = Engine::Audio::Voices();
    bool toGame = true;
    const long allocationsBefore = Testing::Allocations();
    for (auto _ : state) {
        mixer.FindSnapshot(toGame ? "Game" : "Menu")->TransitionTo(1.0f);
        toGame = !toGame;
        for (int frames = 0; frames < kRate; frames += kBufferFrames) {
            if (frames % (kBufferFrames * 8) == 0) Engine::Audio::Update(8.0f * kBufferFrames / kRate);
            mix.Mix(buffer.data(), kBufferFrames);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    if (Testing::CountsAllocations())
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["per_buffer"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRate / kBufferFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Reset();
    Engine::Audio::Shutdown();
}
BENCHMARK(MixSecond)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
