#pragma once
// The drawing backend of the toolkit: hands a frame's DrawList to the renderer's screen
// batch, one submission per batch, font pages as their atlas textures.
//
//   DrawList list;                       // kept: its capacity carries over
//   DrawCanvases(list);                  // layout and meshes of every canvas
//   SubmitDrawList(list, device);        // before the device's EndFrame
//
// Or add the UI's drawing hook once (AddCanvasDrawHook), which does both every frame in the
// loop's drawing phase for the device given. A steady frame allocates nothing.
#include "engine/Loop.h"
#include "render/RenderDevice.h"
#include "ui/DrawList.h"

namespace Engine::UI {

void SubmitDrawList(const DrawList& list, RenderDevice& device);

// Draws every canvas into `device` in each frame's drawing phase; remove with Loop::RemoveHook.
HookId AddCanvasDrawHook(RenderDevice& device, int order = 0);

}  // namespace Engine::UI
