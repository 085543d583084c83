#pragma once
// What the shell adds to every front end: a bar with the front end's title, the record of the
// matches played from it (the match history and the lifetime statistics), the last
// transition's error when there was one, and the settings button with its popup.
#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Halyard {

class MenuNavigation;
class SettingsPopup;

// Builds the front end's menus under the shell's canvas and gives the first of them (the home
// menu); null leaves the shell's plain start menu.
using FrontEndMenusBuilder = std::function<Engine::GameObject*(Engine::GameObject* canvas, MenuNavigation* navigation)>;

// The record line as the bar shows it, in the current language.
std::string FrontEndRecordText();
// `dummyMatch`: the developer's button into the dummy match.
void BuildFrontEndShell(const std::string& version, const FrontEndMenusBuilder& menus = {}, bool dummyMatch = false);

}  // namespace Halyard
