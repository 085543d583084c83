#pragma once
// The in-match interface's scene: the root with its HUD and pause overlay, their widgets and
// bindings, and the HUD's panel animations from the controller assets under ui/animators.
// Match assembly builds it once per match; screens of other overlays attach beneath the root.
#include "engine/GameObject.h"
#include "match_ui/GameMatchUI.h"

namespace RugbyBase {

// The interface built on `root` (the object a match responder template is given); the caller
// binds it to its match and initialises it.
GameMatchUI* BuildGameMatchUI(Engine::GameObject& root);
// A new interface root beneath `parent`, bound to `match` (null for a screen without one).
// Its Start finds the HUD and overlays and hides them.
GameMatchUI* CreateGameMatchUI(Match* match, Engine::GameObject* parent = nullptr);

}  // namespace RugbyBase
