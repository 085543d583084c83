/*
 * Gives the menus their click sounds through static calls that need no pointer to a controller.
 * MenuSoundController::Awake stores its object's audio sources in a shared list, and Source looks
 * them up there by sample type. Play and Stop do nothing until a controller is awake.
 * ButtonClickSound hooks a button or toggle in its Awake, so a click ends in Play.
 */
#include "shell/MenuSoundController.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "saves/SettingsData.h"
#include "ui/Selectable.h"

namespace Halyard {

void MenuSoundController::Awake() {
    *_instance = Engine::Ref<MenuSoundController>(this);
    std::vector<Engine::Ref<Engine::AudioSource>>& sources = *_audioSources;
    sources.clear();
    for (Engine::AudioSource* const source : GetGameObject()->GetComponents<Engine::AudioSource>()) sources.emplace_back(source);
    if (static_cast<int32_t>(sources.size()) < SampleTypeCount) {
        Engine::Log::Error("SoundController - the number of AudioSources does not match the SampleType enum!");
    }
}

void MenuSoundController::OnDestroy() {
    // A later controller's Awake replaces _instance, so an older one destroyed afterwards must
    // leave it alone.
    if (_instance->Get() == this) *_instance = {};
}

Engine::AudioSource* MenuSoundController::Source(const SampleType sampleType) {
    const std::vector<Engine::Ref<Engine::AudioSource>>& sources = *_audioSources;
    const auto index = static_cast<std::size_t>(sampleType);
    // Too few sources are logged in Awake but still accepted, so an index past the end gives null
    // and the sound is skipped.
    return index < sources.size() ? sources[index].Get() : nullptr;
}

void MenuSoundController::Play(const SampleType sampleType) {
    if (!*_instance || !SettingsData::Instance().SoundOn) return;
    if (Engine::AudioSource* const source = Source(sampleType)) source->Play();
}

// SoundOn is not consulted here, so a sound started before the setting was turned off can still be
// stopped.
void MenuSoundController::Stop(const SampleType sampleType) {
    if (!*_instance) return;
    if (Engine::AudioSource* const source = Source(sampleType)) source->Stop();
}

void MenuSoundController::StopAll() {
    for (int32_t type = 0; type < SampleTypeCount; ++type) Stop(static_cast<SampleType>(type));
}

MenuSoundController::SampleType MenuSoundController::GetSampleType(const Engine::AudioSource* const audioSource) {
    const std::vector<Engine::Ref<Engine::AudioSource>>& sources = *_audioSources;
    const auto at = std::find_if(sources.begin(), sources.end(),
                                 [audioSource](const Engine::Ref<Engine::AudioSource>& source) { return source.Get() == audioSource; });
    if (at == sources.end()) {
        Engine::Log::Error("Couldn't find sample type!");
        // A source not in the list also comes back as ButtonPress; the logged error is what tells
        // it from a real match at position 0.
        return SampleType::ButtonPress;
    }
    return static_cast<SampleType>(at - sources.begin());
}

void ButtonClickSound::Awake() {
    if (Engine::UI::Button* const button = GetGameObject()->GetComponentInChildren<Engine::UI::Button>(true)) {
        button->OnClick.AddListener([this] { PlaySound(); });
    } else if (Engine::UI::Toggle* const toggle = GetGameObject()->GetComponentInChildren<Engine::UI::Toggle>(true)) {
        toggle->OnValueChanged.AddListener([this](bool) { PlaySound(); });
    }
}

}  // namespace Halyard
