#pragma once
// SettingsPopup: shows and edits the stored settings, and switches the interface language.
// Toggle handlers write the record at once without saving it; SaveOptions saves it (and the
// language), so a change survives a restart only after a save.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Toggle;
}

namespace Halyard {

class SettingsPopup : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> MatchTimeCareerMode;
    Engine::Ref<Engine::GameObject> MatchTimeNonCareerModes;
    Engine::Ref<Engine::GameObject> GeneralPanel;
    Engine::Ref<Engine::GameObject> GameplayPanel;
    Engine::Ref<Engine::UI::Toggle> General, Gameplay;
    Engine::Ref<Engine::UI::Toggle> SoundOn, SoundOff, SendStatsOn, SendStatsOff;
    Engine::Ref<Engine::UI::Toggle> MatchTimeShort, MatchTimeMid, MatchTimeLong;
    Engine::Ref<Engine::UI::Toggle> DifficultyEasy, DifficultyMed, DifficultyHard;
    Engine::Ref<Engine::UI::Toggle> Day, Night, Random;
    Engine::Ref<Engine::UI::Toggle> English, French, Italian, Spanish;
    std::array<std::string, 4> LanguageNames = {"English", "French", "Italian", "Spanish"};

    void OnEnable() override { UpdateInfo(); }
    void UpdateInfo();

    void ToggleSound(bool on);
    void ToggleSendStats(bool on);
    void ToggleMatchTime(int32_t index);
    void ToggleDifficulty(int32_t index);
    void ToggleDayNight(int32_t index);
    void ToggleLanguage(int32_t index);
    // False when the settings could not be written.
    bool SaveOptions();
    void SetInitialSelectTab(int32_t index);
    void ShowTab(int32_t index);

    const std::string& CurrentLanguage() const { return _currentLanguage; }

private:
    std::string _currentLanguage;
    int32_t _initialTab = 0;
};

// Builds the popup (inactive) under `parent`, wired to its handlers.
SettingsPopup* CreateSettingsPopup(Engine::GameObject* parent);

}  // namespace Halyard
