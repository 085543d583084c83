#pragma once
// What the shell adds to every front end: a bar with the front end's title, the record of the
// matches played from it (the match history and the lifetime statistics), the last
// transition's error when there was one, and the settings button with its popup.
#include <string>

namespace Halyard {

class SettingsPopup;

// The record line as the bar shows it, in the current language.
std::string FrontEndRecordText();
void BuildFrontEndShell(const std::string& version);

}  // namespace Halyard
