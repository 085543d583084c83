#pragma once
// The stored preferences as the shell reads and writes them: the settings record (checked
// as it is read) and the interface language, which the localisation package keeps in a blob
// of its own ("Localisation", item "Language", the name as UTF-8 bytes).
#include <string>
#include <string_view>

namespace Halyard {

// Reads the settings and the language; a stored language without a table is ignored (logged).
void LoadStoredPreferences();
// Writes the settings record; false when it could not be written.
bool SaveSettings();
bool SaveLanguage(std::string_view language);

constexpr std::string_view kLanguageBlob = "Localisation";
constexpr std::string_view kLanguageItem = "Language";

}  // namespace Halyard
