/*
 * Refreshes parts of a screen as it is shown, and watches the service dispatcher. Two components
 * do their work in OnEnable, so they run at each enabling; the third works in Update and searches
 * the scenes afresh instead of keeping a result. The search goes by object name, and the colour
 * rules it feeds sit in the header's template.
 */
#include "shell/ScreenComponents.h"

#include "bridge/MainThreadDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/MenuNavigation.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"

namespace Halyard {

void CanvasRefresh::OnEnable() {
    const Engine::UI::Canvas* const own = GetComponent<Engine::UI::Canvas>();
    for (Engine::UI::Canvas* const canvas : GetComponentsInChildren<Engine::UI::Canvas>()) {
        // Switching its own object would run this OnEnable again from inside itself.
        if (canvas == own) continue;
        Engine::GameObject* const object = canvas->GetGameObject();
        // One that is off by its own flag must be skipped, or the pair below would switch it on.
        if (!object->ActiveSelf()) continue;
        object->SetActive(false);
        object->SetActive(true);
    }
}

void ResetScrollOnNewShow::OnEnable() {
    Engine::UI::ScrollRect* const scroll = GetComponent<Engine::UI::ScrollRect>();
    if (!scroll) return;
    using Type = MenuNavigation::NavigationType;
    const Type last = *MenuNavigation::LastOperation;
    if (last == Type::Direct || last == Type::Forwards) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

namespace {

// Depth first, the object before its children, so with duplicate names the first one met on that
// path wins; inactive ones are not skipped.
Engine::GameObject* FindNamed(Engine::GameObject* const object, const std::string_view name) {
    if (object->Name() == name) return object;
    const Engine::Transform* const transform = object->GetTransform();
    for (int child = 0; child < transform->ChildCount(); ++child) {
        if (Engine::GameObject* const found = FindNamed(transform->GetChild(child)->GetGameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

Engine::GameObject* LatticeStateShow::NamedObject(const std::string_view name) {
    struct Search {
        std::string_view name;
        Engine::GameObject* found = nullptr;
    } search{name};
    Engine::Detail::VisitRoots([](void* context, Engine::GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        s.found = FindNamed(root, s.name);
        // Each root overwrites the result, so the visit has to end at the first match: hence the
        // true.
        return s.found != nullptr;
    }, &search);
    return search.found;
}

Engine::Color LatticeStateShow::StateColour() {
    using Lattice::Helpers::MainThreadDispatcher;
    return StateColourOf<MainThreadDispatcher>(MainThreadDispatcher::kObjectName);
}

void LatticeStateShow::Update() {
    if (Engine::UI::Graphic* const image = _image.Get()) image->SetColor(StateColour());
}

}  // namespace Halyard
