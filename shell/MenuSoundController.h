#pragma once
// The front end's click sounds: MenuSoundController plays one audio source per sample type
// (the sources on its own object, in the order of the enumeration), only while sound is on;
// ButtonClickSound plays the button press for the first button, else the first toggle, on its
// object or its children.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Engine {
class AudioSource;
}

namespace Halyard {

class MenuSoundController : public Engine::Component {
public:
    enum class SampleType : int32_t { ButtonPress = 0 };
    static constexpr int32_t SampleTypeCount = 1;

    static void Play(SampleType sampleType);
    static void Stop(SampleType sampleType);
    static void StopAll();
    static SampleType GetSampleType(const Engine::AudioSource* audioSource);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::AudioSource* Source(SampleType sampleType);
    static inline Engine::WorldLocal<Engine::Ref<MenuSoundController>> _instance;
    static inline Engine::WorldLocal<std::vector<Engine::Ref<Engine::AudioSource>>> _audioSources;
};

class ButtonClickSound : public Engine::Component {
public:
    void PlaySound() { MenuSoundController::Play(MenuSoundController::SampleType::ButtonPress); }
    void Awake() override;
};

}  // namespace Halyard
