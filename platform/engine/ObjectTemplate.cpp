// Object templates: the registry by name and instantiation with held-back hooks.
#include "engine/ObjectTemplate.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {
std::map<std::string, Detail::TemplateBuilder, std::less<>>& Templates() {
    // Registered while a world plays and cleared by its reset, so kept per world.
    static WorldLocal<std::map<std::string, Detail::TemplateBuilder, std::less<>>> templates;
    return *templates;
}
}  // namespace

namespace Detail {

Component* InstantiateTemplate(const std::string& name, const TemplateBuilder& builder, GameObject* const parent) {
    if (!builder) {
        Log::Error("The object template to instantiate is empty.");
        return nullptr;
    }
    ObjectAccess::BeginStaging();
    Ref<Component> chosen;
    try {
        GameObject* const root = GameObject::Create(name + "(Clone)", parent);
        chosen = builder(*root);
    } catch (...) {
        ObjectAccess::EndStaging();
        throw;
    }
    ObjectAccess::EndStaging();  // Awake and OnEnable of the copy run here when it is active
    return chosen.Get();
}

void RegisterTemplate(std::string name, TemplateBuilder builder) { Templates()[std::move(name)] = std::move(builder); }

const TemplateBuilder* FindTemplate(const std::string_view name) {
    const auto& templates = Templates();
    const auto found = templates.find(name);
    return found != templates.end() ? &found->second : nullptr;
}

void LogMissingTemplate(const std::string_view name) {
    Log::ErrorFormat("No object template named '{0}' is registered.", name);
}

void ResetTemplates() { Templates().clear(); }

}  // namespace Detail

}  // namespace Engine
