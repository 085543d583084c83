/*
 * Moves the stored preferences between the shell's store and the running program: the settings go
 * through SettingsData, the language through a blob of its own.
 */
#include "shell/ShellSettings.h"

#include <vector>

#include "engine/Log.h"
#include "localisation/Localisation.h"
#include "saves/SettingsData.h"
#include "shell/ShellServices.h"

namespace Halyard {

void LoadStoredPreferences() {
    Championship::IGameStateStore& store = ShellServices::Store();
    SettingsData::Load(store);
    const auto items = store.AccessGameStateData(kLanguageBlob);
    // Having nothing stored is an ordinary case, so the current language stays without a warning.
    if (!items->GetItemExists(kLanguageItem)) return;
    const auto bytes = items->GetItem(kLanguageItem);
    if (!bytes) {
        Engine::Log::Warning("The stored interface language (blob 'Localisation', item 'Language') is not text; English stays.");
        return;
    }
    const std::string language(bytes->begin(), bytes->end());
    // Checked before switching, since the stored bytes could name a language that has no terms
    // here.
    if (!Engine::Localisation::HasLanguage(language)) {
        Engine::Log::Warning("The stored interface language '" + language + "' has no term table; English stays.");
        return;
    }
    Engine::Localisation::SetCurrentLanguage(language);
}

bool SaveSettings() { return SettingsData::Save(ShellServices::Store()); }

bool SaveLanguage(const std::string_view language) {
    const auto items = ShellServices::Store().AccessGameStateData(kLanguageBlob);
    const std::vector<uint8_t> bytes(language.begin(), language.end());
    // The write sits between EnableModify and DisableModify, so the blob is open to changes for
    // this one item only.
    items->EnableModify();
    items->PutItem(kLanguageItem, bytes);
    items->DisableModify();
    return true;
}

}  // namespace Halyard
