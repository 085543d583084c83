// Engine::Application: program facts, data folders, quality settings and quitting.
#include "engine/Application.h"

#include <cstdlib>

#include "engine/World.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {

// The initialisers are both the start values and the reset values, since ResetApplication assigns
// a fresh object. persistentOverride is empty when nothing was set; persistentPath only stores the
// last answer so that a reference to it can be returned.
struct ApplicationState {
    std::string dataPath = RUGBY_ASSET_DIR;
    std::string persistentOverride;
    std::string persistentPath;
    std::string companyName = "Rugby";
    std::string productName = "Rugby";
    std::string version = "0.1.0";
    std::string identifier = "com.rugby.game";
    QualitySettings quality;
    bool quitting = false;
    Event<> quittingEvent;
};

ApplicationState& ApplicationStateOf() {
    static WorldLocal<ApplicationState> state;
    return *state;
}

// A variable that is set but empty counts as unset and falls through to the next choice. With the
// start names the suffix is /Rugby/Rugby, so HOME=/home/u without XDG_DATA_HOME gives
// /home/u/.local/share/Rugby/Rugby. The last resort gets no suffix.
std::string DefaultPersistentPath() {
    const ApplicationState& s = ApplicationStateOf();
    const std::string suffix = "/" + s.companyName + "/" + s.productName;
    if (const char* const xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return xdg + suffix;
    if (const char* const home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share" + suffix;
    }
    return "./persistent";
}

}  // namespace

const std::string& Application::DataPath() { return ApplicationStateOf().dataPath; }
void Application::SetDataPath(std::string path) { ApplicationStateOf().dataPath = std::move(path); }

const std::string& Application::PersistentDataPath() {
    ApplicationState& s = ApplicationStateOf();
    // Worked out again on every call, so a new override, product name or environment value shows
    // at once. The string is rewritten in place: copy it to keep a path, as a held reference
    // changes with later calls.
    s.persistentPath = s.persistentOverride.empty() ? DefaultPersistentPath() : s.persistentOverride;
    return s.persistentPath;
}
void Application::SetPersistentDataPath(std::string path) { ApplicationStateOf().persistentOverride = std::move(path); }

const std::string& Application::ProductName() { return ApplicationStateOf().productName; }
const std::string& Application::CompanyName() { return ApplicationStateOf().companyName; }
const std::string& Application::Version() { return ApplicationStateOf().version; }
const std::string& Application::Identifier() { return ApplicationStateOf().identifier; }

void Application::SetProductInfo(std::string companyName, std::string productName, std::string version,
                                 std::string identifier) {
    ApplicationState& s = ApplicationStateOf();
    s.companyName = std::move(companyName);
    s.productName = std::move(productName);
    s.version = std::move(version);
    s.identifier = std::move(identifier);
}

QualitySettings& Application::Quality() { return ApplicationStateOf().quality; }

void Application::Quit() {
    ApplicationState& s = ApplicationStateOf();
    if (s.quitting) return;
    // Set before Invoke, so a listener that calls Quit again returns at the check above and one
    // that asks IsQuitting gets true.
    s.quitting = true;
    s.quittingEvent.Invoke();
}

bool Application::IsQuitting() { return ApplicationStateOf().quitting; }
Event<>& Application::Quitting() { return ApplicationStateOf().quittingEvent; }

namespace Detail {
// Clears the quitting flag too, so the next Quit raises the event again.
void ResetApplication() {
    ApplicationState& s = ApplicationStateOf();
    s = ApplicationState{};  // an Event keeps its listeners through assignment
    s.quittingEvent.RemoveAllListeners();
}
}  // namespace Detail

}  // namespace Engine
