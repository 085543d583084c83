#pragma once
// The start-up chain. PreInitialiser, on the first scene's camera, asks for the scene
// "Initialiser" once the first frame has been drawn, so the first scene is on screen while
// the rest loads. Initialiser reads the stored settings and the interface language, starts the
// cloud service through CloudInterface, keeps itself and the match root generator alive for
// the whole run, sets the sound state, loads the base scene "SceneLoader" and from there opens
// the front end. For the rest of the run it pumps the service SDK once per frame.
//
// Scenes of a run: "Start" -> "Initialiser" (replacing) -> "SceneLoader" (replacing; stays as
// the base scene) -> "FrontEnd" on top of it, exit code 0.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Loop.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/FrontEndShell.h"

namespace Lattice::Helpers {
class MainThreadDispatcher;
}
namespace RugbyBase {
class RootGenerator;
}

namespace Halyard {

class PreInitialiser : public Engine::Component {
public:
    bool Loading() const { return _loading; }
    // After each drawn frame of the first scene.
    void OnPostRender();
    void Awake() override;
    void OnDestroy() override;

private:
    bool _loading = false;
    Engine::HookId _drawn{};
};

class Initialiser : public Engine::Component {
public:
    static constexpr float kSceneLoaderTimeLimit = 60.0f;

    Engine::Ref<Lattice::Helpers::MainThreadDispatcher> LatticeThreadObject;
    // Builds the match root generator (its template).
    std::function<RugbyBase::RootGenerator*()> RootGeneratorTemplate;

    void Start() override;
    void Update() override;
    Engine::Routine SetupSceneLoader();
    // Set when the base scene never came: start-up cannot go on.
    bool Failed() const { return _failed; }

private:
    bool _failed = false;
};

// What the application puts into the scenes of the chain.
struct ShellConfig {
    std::function<RugbyBase::RootGenerator*()> RootGeneratorTemplate;
    // Builds the scene "FrontEnd" (the shell adds its own bar and popups to it).
    std::function<void()> FrontEndBuilder;
    // Builds the front end's menus under the shell's canvas (the home menu first); none: the
    // shell's plain start menu.
    FrontEndMenusBuilder FrontEndMenus;
    std::string Version = "0.1.0";
    // The developer's button into the dummy match, in the front end while a competition is open.
    bool DummyMatchButton = false;
};

// Registers "Start", "Initialiser", "SceneLoader", "FrontEnd" and the dummy match's two scenes.
void RegisterShellScenes(ShellConfig config);
// Loads the first scene; the chain then runs by itself frame by frame.
void StartShell();

}  // namespace Halyard
