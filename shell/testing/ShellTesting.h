#pragma once
// What the shell's tests and their helper process share: the service library we build, a
// fresh persistent folder, a run of the start-up chain to the front end, headless, and a
// platform scores service that records the achievements it is given.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/NativeLibrary.h"
#include "engine/Application.h"
#include "engine/Loop.h"
#include "shell/BetterSceneLoader.h"
#include "shell/Initialiser.h"
#include "shell/ShellServices.h"

namespace ShellTesting {

inline void UseServiceLibrary(const std::string& persistentFolder) {
    Lattice::Native::SetSearchDirectory(LATTICE_BRIDGE_TEST_DIR);
    Engine::Application::SetPersistentDataPath(persistentFolder);
    Engine::Application::SetProductInfo("Varnel", "Rugby", "1.0.0", "com.example.rugby");
}

// Runs frames until the front end is up and its transition over; false when it never came.
inline bool RunToFrontEnd(Engine::HeadlessDriver& driver, const int maxFrames = 600) {
    driver.RunUntil(
        [] {
            const Halyard::BetterSceneLoader* const loader = Halyard::BetterSceneLoader::Instance();
            return loader && !loader->IsTransitioning() && !loader->ActiveSceneNames().empty();
        },
        maxFrames);
    const Halyard::BetterSceneLoader* const loader = Halyard::BetterSceneLoader::Instance();
    return loader && !loader->IsTransitioning() && !loader->ActiveSceneNames().empty();
}

// Signed in as "Tester"; keeps the names of the achievements completed, in order.
class RecordingScores final : public Halyard::IPrimaryScoresService {
public:
    void Authenticate(bool) override {}
    bool IsSignedIn() const override { return true; }
    std::string DisplayName() const override { return "Tester"; }
    void CompleteAchievement(const std::string_view name) override { completed.emplace_back(name); }
    void SignOut() override {}
    void ShowLeaderboards() override {}
    void ShowAchievements() override {}
    std::vector<std::string> completed;
};

}  // namespace ShellTesting
