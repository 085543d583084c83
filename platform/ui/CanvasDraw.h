#pragma once
// The walk over the canvases: drawing every visible graphic into a DrawList, bottom first,
// and finding the topmost graphic under a screen point that blocks raycasts.
//
// Both walk each root canvas's tree depth first (parents before children, siblings in
// order), skipping inactive objects, disabled canvases and their subtrees; later graphics
// draw over earlier ones, and the raycast takes the last hit of the topmost canvas. Canvas
// groups multiply alpha and can let raycasts through; rect masks clip both.
// A steady frame of layout and drawing allocates nothing.
#include "engine/Vector2.h"
#include "ui/DrawList.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class Graphic;

// Lays out and draws every root canvas into `list` (cleared first).
void DrawCanvases(DrawList& list);

struct RaycastResult {
    Graphic* Target = nullptr;
    UI::Canvas* Canvas = nullptr;
};

// The topmost raycast-target graphic under the screen point whose groups block raycasts.
bool RaycastTopmost(const Vector2& screenPoint, RaycastResult& result);

}  // namespace Engine::UI
