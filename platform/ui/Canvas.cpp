/*
 * Keeps a per-world list of enabled canvases, places the root ones on the screen and answers
 * questions that need a walk up the parents. OnEnable and OnDisable maintain the list; LayoutAll
 * and SortedRootCanvases read it. UpdateLayout takes the scale factor from the object's
 * CanvasScaler, writes the root rect from it and then lays out the tree below. The group and
 * camera lookups keep no state and climb from the given object on each call.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace Engine::UI {

namespace {
// Each world's canvases; capacity kept: enabling and disabling reuse it.
struct CanvasLists {
    std::vector<Canvas*> active;
    // Scratch storage for SortedRootCanvases, refilled on each call.
    std::vector<Canvas*> sortedRoots;
};
WorldLocal<CanvasLists> canvasLists;
}  // namespace

Vector2 CanvasScreen::Size() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
void CanvasScreen::SetSize(const Vector2& pixels) {
    // The casts drop fractions, so 1279.9 becomes 1279.
    Screen::SetSize(static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y));
}

// ---- [Canvas]

void Canvas::SetScaleFactor(const float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself. Enabled state is not looked at: a
    // disabled canvas further up still makes this one nested.
    for (const Transform* t = GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* t = GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
        // Overwritten at each canvas met on the way up, so the outermost one wins; with none
        // above, the canvas is its own root.
        if (Canvas* const c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() const { return EnsureRectTransform(GetGameObject()); }

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    RectTransform* const rect = GetRectTransform();
    if (renderMode_ != UI::RenderMode::WorldSpace) {
        const Vector2 screen = CanvasScreen::Size();
        if (const CanvasScaler* const scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->Enabled()) {
            // An enabled scaler replaces a factor set by hand at every layout. Without one the
            // last factor stays.
            SetScaleFactor(scaler->ScaleFactorFor(screen));
        }
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::zero);
        rect->SetPivot({0.5f, 0.5f});
        // SetScaleFactor turns zero, negative and NaN factors into 1, which keeps this division
        // valid. On a 1920x1080 screen with factor 2 the rect is 960x540 units, centred at (960,
        // 540); the local scale of 2 brings it back to 1920x1080 pixels.
        rect->SetSizeDelta(screen / scaleFactor_);
        rect->SetAnchoredPosition(screen * 0.5f);
        rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        GetTransform()->SetLocalRotation(Quaternion::identity);
    } else {
        scaleFactor_ = 1.0f;
    }
    // A root has no canvas rect above it to be laid out against, so a default one is passed.
    rect->LayoutSubtree(Engine::Rect());
}

std::span<Canvas* const> Canvas::ActiveCanvases() { return canvasLists->active; }

void Canvas::LayoutAll() {
    // Nested canvases are in the list too, but UpdateLayout returns at once for them.
    for (Canvas* const canvas : canvasLists->active) canvas->UpdateLayout();
}

std::span<Canvas* const> Canvas::SortedRootCanvases() {
    CanvasLists& lists = *canvasLists;
    std::vector<Canvas*>& sortedRoots = lists.sortedRoots;
    sortedRoots.clear();
    for (Canvas* const canvas : lists.active) {
        if (canvas->IsRootCanvas()) sortedRoots.push_back(canvas);
    }
    // Insertion sort: few canvases, and it neither allocates nor reorders equal keys.
    for (std::size_t i = 1; i < sortedRoots.size(); ++i) {
        Canvas* const key = sortedRoots[i];
        std::size_t j = i;
        // Must be true only for strictly later canvases, or equal keys would swap. With orders 5,
        // 0, 5 and instance ids 1, 2, 3 the result is ids 2, 1, 3.
        const auto after = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ > b->sortingOrder_
                                                        : a->GetInstanceID() > b->GetInstanceID();
        };
        while (j > 0 && after(sortedRoots[j - 1], key)) {
            sortedRoots[j] = sortedRoots[j - 1];
            --j;
        }
        sortedRoots[j] = key;
    }
    return sortedRoots;
}

void Canvas::OnEnable() {
    EnsureRectTransform(GetGameObject());
    canvasLists->active.push_back(this);
    // Laid out at once, so the rect is in place before the next LayoutAll.
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::vector<Canvas*>& active = canvasLists->active;
    // Keeps the remaining canvases in the order they were enabled.
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

// Fields are copied by hand, so a new field must be added here or copies keep its default. The
// camera pointer is shared with the copy, not cloned.
Component* Canvas::CopyTo(GameObject& target) const {
    Canvas* const copy = target.AddComponent<Canvas>();
    copy->renderMode_ = renderMode_;
    copy->sortingOrder_ = sortingOrder_;
    copy->scaleFactor_ = scaleFactor_;
    copy->worldCamera_ = worldCamera_;
    copy->navigable_ = navigable_;
    return copy;
}

// ---- [CanvasScaler]

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    if (scaleMode_ == UI::ScaleMode::ConstantPixelSize) return scaleFactor_;
    // A zero or negative size has no usable logarithm, so such input gives the neutral scale.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for match 0.5.
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    const float match = Mathf::Clamp01(match_);
    // With reference 800x600 and a 1600x600 screen the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Component* CanvasScaler::CopyTo(GameObject& target) const {
    CanvasScaler* const copy = target.AddComponent<CanvasScaler>();
    copy->scaleMode_ = scaleMode_;
    copy->scaleFactor_ = scaleFactor_;
    copy->referenceResolution_ = referenceResolution_;
    copy->match_ = match_;
    return copy;
}

// ---- [CanvasGroup and RectMask2D]

Component* CanvasGroup::CopyTo(GameObject& target) const {
    CanvasGroup* const copy = target.AddComponent<CanvasGroup>();
    copy->alpha_ = alpha_;
    copy->interactable_ = interactable_;
    copy->blocksRaycasts_ = blocksRaycasts_;
    copy->ignoreParentGroups_ = ignoreParentGroups_;
    return copy;
}

Component* RectMask2D::CopyTo(GameObject& target) const { return target.AddComponent<RectMask2D>(); }

const ScreenCamera* EventCamera(const GameObject* const object) {
    Canvas* canvas = object != nullptr ? object->GetComponentInParent<Canvas>(true) : nullptr;
    if (canvas == nullptr) return nullptr;
    // A nested canvas's own render mode and camera are not consulted; the outermost canvas decides
    // for the tree.
    canvas = canvas->RootCanvas();
    return canvas->RenderMode() == UI::RenderMode::WorldSpace ? canvas->WorldCamera() : nullptr;
}

// Climbs from the object itself to the top, and one enabled non-interactable group on the way is
// enough to refuse. The object must not be null, unlike in EventCamera.
bool GroupsAllowInteraction(const GameObject* object) {
    for (const Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject* const o = t->GetGameObject();
        const int count = o->ComponentCount();
        bool stop = false;
        for (int i = 0; i < count; ++i) {
            const auto* const group = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
            if (group == nullptr || !group->Enabled()) continue;
            if (!group->Interactable()) return false;
            // Acted on only after the component loop, so a later group on the same object can
            // still refuse.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
