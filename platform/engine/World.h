#pragma once
// The engine's single context: every object, scene, routine, clock and registry of a run.
// Engine::Reset() destroys all objects (their OnDisable and OnDestroy run), unloads every
// scene, clears the scene and template registries, the application's overrides and the
// clocks, the asset cache and the memory counters, and starts again with an empty active
// scene, so tests do not leak into each other. Frame hooks of the layers (Loop.h) and the
// asset root stay as they are. Routine handles and scene handles are never reused, so one
// kept from before a reset reads as finished or invalid afterwards.
namespace Engine {

void Reset();

}  // namespace Engine
