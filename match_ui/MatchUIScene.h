#pragma once
// The in-match interfaces' scenes. The game interface: the root with its HUD and pause overlay,
// their widgets and bindings, and the HUD's panel animations from the controller assets under
// ui/animators. The plain interface: its simple HUD, event line, four overlays and the
// substitutions screen. The developer displays: the frame-rate label and the ball read-out,
// with the debug canvas and the ball repossessor in debug builds. Each is built once per match.
#include "engine/GameObject.h"
#include "match_ui/GameMatchUI.h"

namespace RugbyBase {

class MatchUI;
class FrameRateDisplay;
class BallPhysicsUI;
class DebugCanvas;
class DebugRepossessor;

// The interface built on `root` (the object a match responder template is given); the caller
// binds it to its match and initialises it.
GameMatchUI* BuildGameMatchUI(Engine::GameObject& root);
// A new interface root beneath `parent`, bound to `match` (null for a screen without one).
// Its Start finds the HUD and overlays and hides them.
GameMatchUI* CreateGameMatchUI(Match* match, Engine::GameObject* parent = nullptr);

// The plain interface, likewise.
MatchUI* CreateMatchUI(Match* match, Engine::GameObject* parent = nullptr);

struct DeveloperDisplays {
    FrameRateDisplay* FrameRate = nullptr;
    BallPhysicsUI* BallPhysics = nullptr;
    // Null in builds without the developer cheats.
    DebugCanvas* Canvas = nullptr;
    DebugRepossessor* Repossessor = nullptr;
};

// The developer displays for `match` (its ball and the director's weather, when there are).
DeveloperDisplays CreateDeveloperDisplays(Match* match, Engine::GameObject* parent = nullptr);

}  // namespace RugbyBase
