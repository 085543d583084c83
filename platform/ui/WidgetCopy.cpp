/*
 * Copies a widget tree in two passes. CopyTree walks the original depth first, creating objects
 * and components while it records each original with its copy in one CopyMap and lists the
 * ICopyable copies. Instantiate keeps the new root inactive during that walk, then lets the listed
 * copies remap their references, and last gives the root the original's active flag.
 */
#include "ui/WidgetCopy.h"

#include <vector>

#include "engine/GameObject.h"
#include "ui/RectTransform.h"
#include "ui/UIBehaviour.h"

namespace Engine::UI {

namespace {

void CopyTree(const GameObject& original, GameObject& copy, CopyMap& map, std::vector<ICopyable*>& copied) {
    map.Add(&original, &copy);
    map.Add(original.GetTransform(), copy.GetTransform());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    const Transform* const from = original.GetTransform();
    Transform* const to = copy.GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    const int count = original.ComponentCount();
    for (int i = 0; i < count; ++i) {
        const Component* const component = original.GetComponentAt(i);
        // The Transform was mapped and posed above, so it is skipped here.
        if (component == from || component->IsDestroying()) continue;
        Component* made = nullptr;
        if (const auto* const rect = dynamic_cast<const RectTransform*>(component)) {
            RectTransform* const copyRect = EnsureRectTransform(&copy);
            copyRect->CopyLayoutFrom(*rect);
            made = copyRect;
        } else if (const auto* const copyable = dynamic_cast<const ICopyable*>(component)) {
            made = copyable->CopyTo(copy);
            if (auto* const c = dynamic_cast<ICopyable*>(made)) copied.push_back(c);
        }
        // A component that is neither a rect nor ICopyable leaves this null. It gets no copy and
        // no map entry, so references to it keep pointing at the original.
        if (made != nullptr) {
            made->SetEnabled(component->Enabled());
            map.Add(component, made);
        }
    }
    const int children = from->ChildCount();
    for (int i = 0; i < children; ++i) {
        const GameObject& child = *from->GetChild(i)->GetGameObject();
        GameObject* const childCopy = GameObject::Create(child.Name(), &copy);
        childCopy->SetActive(child.ActiveSelf());
        CopyTree(child, *childCopy, map, copied);
    }
}

}  // namespace

GameObject* Instantiate(const GameObject* const original, GameObject* const parent) {
    if (original == nullptr) return nullptr;
    // Built inactive, so no hook runs before every reference points into the copy.
    GameObject* const root = GameObject::Create(original->Name(), parent);
    root->SetActive(false);
    CopyMap map;
    std::vector<ICopyable*> copied;
    CopyTree(*original, *root, map, copied);
    // Must wait for the whole walk: a parent's component may refer to a child that is copied after
    // it.
    for (ICopyable* const c : copied) c->RemapReferences(map);
    // An inactive template gives an inactive copy, which the caller has to switch on.
    root->SetActive(original->ActiveSelf());
    return root;
}

}  // namespace Engine::UI
