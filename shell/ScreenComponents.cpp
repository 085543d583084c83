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
        if (canvas == own) continue;
        Engine::GameObject* const object = canvas->GetGameObject();
        if (!object->ActiveSelf()) continue;
        object->SetActive(false);
        object->SetActive(true);
    }
}

void ResetScrollOnNewShow::OnEnable() {
    Engine::UI::ScrollRect* const scroll = GetComponent<Engine::UI::ScrollRect>();
    if (!scroll) return;
    using Type = MenuNavigation::NavigationType;
    if (MenuNavigation::LastOperation == Type::Direct || MenuNavigation::LastOperation == Type::Forwards) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

namespace {

Engine::GameObject* FindNamed(Engine::GameObject* const object, const std::string_view name) {
    if (object->Name() == name) return object;
    const Engine::Transform* const transform = object->GetTransform();
    for (int child = 0; child < transform->ChildCount(); ++child) {
        if (Engine::GameObject* const found = FindNamed(transform->GetChild(child)->GetGameObject(), name)) return found;
    }
    return nullptr;
}

// The dispatcher's object by name, active or not.
Engine::GameObject* DispatcherObject() {
    struct Search {
        Engine::GameObject* found = nullptr;
    } search;
    Engine::Detail::VisitRoots([](void* context, Engine::GameObject* root) {
        auto& s = *static_cast<Search*>(context);
        s.found = FindNamed(root, Lattice::Helpers::MainThreadDispatcher::kObjectName);
        return s.found != nullptr;
    }, &search);
    return search.found;
}

}  // namespace

Engine::Color LatticeStateShow::StateColour() {
    using Lattice::Helpers::MainThreadDispatcher;
    if (Engine::FindObjectOfType<MainThreadDispatcher>(true) == nullptr) return Engine::Color::red;
    const Engine::GameObject* const object = DispatcherObject();
    if (object == nullptr) return Engine::Color::blue;
    if (!object->ActiveInHierarchy()) return Engine::Color::magenta;
    const MainThreadDispatcher* const dispatcher = object->GetComponent<MainThreadDispatcher>();
    if (dispatcher == nullptr) return Engine::Color::grey;
    if (!dispatcher->IsActiveAndEnabled()) return Engine::Color::yellow;
    return Engine::Color::green;
}

void LatticeStateShow::Update() {
    if (Engine::UI::Graphic* const image = _image.Get()) image->SetColor(StateColour());
}

}  // namespace Halyard
