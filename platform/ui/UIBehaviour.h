#pragma once
// Engine::UI::UIBehaviour: the base of the toolkit's components. It tells the canvas walk
// what a component is without a cast per type, and lets a widget tree be copied (see
// WidgetCopy.h): each widget adds a copy of its settings to a new object, then points its
// references into the copied tree.
#include <cstdint>
#include <unordered_map>

#include "engine/Component.h"

namespace Engine::UI {

enum class UIKind : uint8_t { Other, Graphic, CanvasGroup, Canvas, Mask };

// Originals to copies, for the references of a copied tree.
class CopyMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    // The copy of `original` when it lies in the copied tree; otherwise `original` itself
    // (a reference to something outside the tree stays as it was).
    template <class T>
    T* Remap(T* original) const {
        if (original == nullptr) return nullptr;
        const auto found = map_.find(static_cast<const Object*>(original));
        return found != map_.end() ? dynamic_cast<T*>(found->second) : original;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// A component that a widget copy can reproduce. Game components on list templates implement
// it too, so their copies keep references into their own copy of the tree.
class ICopyable {
public:
    // Adds a component with this one's settings to `target` and returns it. Listeners added
    // at run time are not copied.
    virtual Component* CopyTo(GameObject& target) const = 0;
    // Points the copy's references to objects of the copied tree.
    virtual void RemapReferences(const CopyMap& map) { (void)map; }

protected:
    ~ICopyable() = default;
};

class UIBehaviour : public Component, public ICopyable {
public:
    UIKind Kind() const { return kind_; }

protected:
    explicit UIBehaviour(const UIKind kind = UIKind::Other) : kind_(kind) {}

private:
    UIKind kind_;
};

}  // namespace Engine::UI
