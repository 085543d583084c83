#pragma once
// Copies of widget trees, for list entries made from a template row.
//
// Instantiate(original, parent) builds a new tree with the original's names, tags, layers,
// active flags, local poses and rect layouts, and a copy of every component that can be copied
// (ICopyable: the toolkit's widgets, and game components that opt in). References a copied
// component holds into the original tree point into the copy; references outside it stay.
// Run-time listeners stay with the original, so each copy keeps its own state and callers bind
// their own handlers. The copy is placed under `parent` (a root when null) as its last child,
// keeping its local pose, and woken as one tree (all Awakes, then all OnEnables).
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

}  // namespace Engine::UI
