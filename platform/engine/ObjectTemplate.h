#pragma once
// Engine::ObjectTemplate<T>: a named builder that creates a configured object tree and
// returns its chosen component T; every copy is built afresh, so the references a
// template sets up to its own objects and components, and the listeners it binds, belong
// to each copy.
//
//   ObjectTemplates::Register<Ball>("Ball", [](GameObject& root) {
//       auto* ball = root.AddComponent<Ball>();
//       ball->Shadow = GameObject::Create("Shadow", &root)->AddComponent<BallShadow>();
//       return ball;
//   });
//   ObjectTemplate<Ball> BallTemplate = ObjectTemplates::Get<Ball>("Ball");   // authored data
//   Ball* ball = BallTemplate.Instantiate(match->GetGameObject());
//
// Instantiation creates the root object "<name>(Clone)", runs the builder with every hook
// held back, then places the root (a root of the active scene, or under `parent` with its
// local pose as the builder left it) and, when it is active in the hierarchy, activates the
// tree as GameObject.h describes: all Awakes, then all OnEnables. Under an inactive parent
// nothing runs until the tree is first activated.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"

namespace Engine {

namespace Detail {
using TemplateBuilder = std::function<Component*(GameObject& root)>;
Component* InstantiateTemplate(const std::string& name, const TemplateBuilder& builder, GameObject* parent);
void RegisterTemplate(std::string name, TemplateBuilder builder);
const TemplateBuilder* FindTemplate(std::string_view name);
void LogMissingTemplate(std::string_view name);
}  // namespace Detail

template <class T>
class ObjectTemplate {
public:
    using Builder = std::function<T*(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_([b = std::move(builder)](GameObject& root) -> Component* { return b(root); }) {}

    const std::string& Name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(builder_); }
    explicit operator bool() const { return IsValid(); }

    // A new copy, or null (with an error logged) for an empty template.
    T* Instantiate(GameObject* parent = nullptr) const {
        return dynamic_cast<T*>(Detail::InstantiateTemplate(name_, builder_, parent));
    }

private:
    friend class ObjectTemplates;
    struct Erased {};
    ObjectTemplate(Erased, std::string name, Detail::TemplateBuilder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    std::string name_;
    Detail::TemplateBuilder builder_;
};

// The registry of templates by name (cleared by Engine::Reset).
class ObjectTemplates {
public:
    template <class T>
    static void Register(std::string name, typename ObjectTemplate<T>::Builder builder) {
        Detail::RegisterTemplate(std::move(name), [b = std::move(builder)](GameObject& root) -> Component* { return b(root); });
    }
    // The template of that name; empty (with an error logged) when none is registered.
    template <class T>
    static ObjectTemplate<T> Get(const std::string_view name) {
        if (const Detail::TemplateBuilder* const builder = Detail::FindTemplate(name)) {
            return ObjectTemplate<T>(typename ObjectTemplate<T>::Erased{}, std::string(name), *builder);
        }
        Detail::LogMissingTemplate(name);
        return {};
    }
    static bool Contains(std::string_view name) { return Detail::FindTemplate(name) != nullptr; }
};

}  // namespace Engine
