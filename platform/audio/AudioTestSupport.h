#pragma once
// Shared set-up of the audio tests: a null device, a small mixer, a listener, clips of
// known samples.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/NullAudioDevice.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace Engine::AudioTesting {

// Master <- Crowd <- Referee, Master <- Music. Menu: music only; Game: crowd only.
inline const char* const kTestMixer = R"({
  "Groups": [
    { "Name": "Master" },
    { "Name": "Crowd", "Parent": "Master" },
    { "Name": "Music", "Parent": "Master" },
    { "Name": "Referee", "Parent": "Crowd" }
  ],
  "Snapshots": [
    { "Name": "Menu", "Volumes": { "Crowd": 0, "Music": 1 } },
    { "Name": "Game", "Volumes": { "Crowd": 1, "Music": 0 } },
    { "Name": "Muted", "Volumes": { "Master": 0 } }
  ],
  "StartSnapshot": "Menu"
})";

inline std::unique_ptr<AudioMixer> MixerFrom(const std::string& text, std::string* error = nullptr) {
    const nlohmann::json document = nlohmann::json::parse(text);
    AssetErrors errors("assets/audio/Mixer.json");
    const AssetReader reader(document, errors);
    std::unique_ptr<AudioMixer> mixer = AudioMixer::Read(reader);
    if (error) *error = errors.First();
    return errors.Ok() ? std::move(mixer) : nullptr;
}

// A clip holding one value throughout: its level is that value.
inline AudioClipRef Constant(const std::string& name, const float value, const int frames = 4800,
                             const int frequency = 48000) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(frames), value), 1, frequency).Clip();
}

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        Reset();
        device_ = &Audio::StartNull(kRate);
        Audio::SetMixer(MixerFrom(kTestMixer));
        listener_ = GameObject::Create("Camera")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        Reset();
        Audio::Shutdown();
        Audio::SetMixer(nullptr);
    }

    AudioSource* NewSource(const std::string& name, const char* group = nullptr) {
        AudioSource* const source = GameObject::Create(name)->AddComponent<AudioSource>();
        if (group) source->SetOutputAudioMixerGroup(Audio::Mixer().FindGroup(group));
        return source;
    }
    AudioMixerGroup& Group(const char* name) { return *Audio::Mixer().FindGroup(name); }
    // Renders past the one-block ramp that follows any change, then the frames to measure.
    void Settle(const std::size_t frames = 480) {
        Audio::PushGains();
        device_->Render(VoiceMixer::kBlockFrames);
        device_->Render(frames);
    }

    NullAudioDevice* device_ = nullptr;
    AudioListener* listener_ = nullptr;
};

}  // namespace Engine::AudioTesting
