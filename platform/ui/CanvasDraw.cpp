/*
 * Walks the canvas trees recursively, once to emit meshes and once to find what lies under a
 * point. Both entry points lay out the canvases first, since the walks read world corners, and
 * then take the sorted roots: drawing goes upwards, while the raycast starts at the top and stops
 * at the first root with a hit. Enter folds an object's groups and masks into a WalkState that is
 * passed by value, so the changes reach its descendants but not its siblings.
 */
#include "ui/CanvasDraw.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransformUtility.h"

namespace Engine::UI {

namespace {

// What an object inherits from those above it. Clip has meaning only while Clipped is true; the
// defaults describe a root with no group or mask.
struct WalkState {
    float Alpha = 1.0f;
    bool Blocks = true;
    bool Clipped = false;
    ClipRect Clip;
};

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    const int32_t x0 = std::max(a.XMin(), b.XMin());
    const int32_t y0 = std::max(a.YMin(), b.YMin());
    const int32_t x1 = std::min(a.XMax(), b.XMax());
    const int32_t y1 = std::min(a.YMax(), b.YMax());
    // Clamping keeps boxes that do not overlap from getting a negative size: spans 0 to 50 and 70
    // to 90 give x0 = 70, x1 = 50 and width 0. Spans 0 to 100 and 80 to 200 give start 80 and
    // width 20.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The screen box of a rect transform (its projected corners' bounds).
ClipRect ScreenBox(const RectTransform& rect, const ScreenCamera* const camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 lo = Vector2::positiveInfinity;
    Vector2 hi = Vector2::negativeInfinity;
    // All four corners are needed because a rotated rect can have its extremes at any of them; the
    // result is then the upright box around it.
    for (const Vector3& corner : corners) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    // Rounds to the nearest pixel with halves going up, for negative values too: -2.5 becomes -2,
    // where std::round would give -3. Edges at the same position therefore land on the same pixel.
    const auto x0 = static_cast<int32_t>(std::floor(lo.x + 0.5f));
    const auto y0 = static_cast<int32_t>(std::floor(lo.y + 0.5f));
    const auto x1 = static_cast<int32_t>(std::floor(hi.x + 0.5f));
    const auto y1 = static_cast<int32_t>(std::floor(hi.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Inside(const ClipRect& clip, const Vector2& p) {
    // The lower edges count as inside and the upper ones do not, so a point on the border of two
    // touching boxes belongs to one of them. A box of zero width or height contains no point.
    return p.x >= static_cast<float>(clip.XMin()) && p.x < static_cast<float>(clip.XMax()) &&
           p.y >= static_cast<float>(clip.YMin()) && p.y < static_cast<float>(clip.YMax());
}

// Applies this object's groups and masks to the state; false when its subtree is hidden.
bool Enter(const GameObject& object, const ScreenCamera* const camera, bool isRoot, WalkState& state) {
    const int count = object.ComponentCount();
    for (int i = 0; i < count; ++i) {
        auto* const ui = dynamic_cast<UIBehaviour*>(object.GetComponentAt(i));
        if (ui == nullptr) continue;
        switch (ui->Kind()) {
            case UIKind::Canvas:
                // Roots come from the list of enabled canvases, so this test matters for nested
                // ones.
                if (!ui->Enabled() && !isRoot) return false;
                break;
            case UIKind::CanvasGroup:
                if (ui->Enabled()) {
                    const auto* const group = static_cast<const CanvasGroup*>(ui);
                    // Replaces what was inherited instead of combining with it. Under a group of
                    // alpha 0.5, a group of alpha 0.5 gives 0.25, but 0.5 when it ignores its
                    // parents.
                    if (group->IgnoreParentGroups()) {
                        state.Alpha = group->Alpha();
                        state.Blocks = group->BlocksRaycasts();
                    } else {
                        state.Alpha *= group->Alpha();
                        state.Blocks = state.Blocks && group->BlocksRaycasts();
                    }
                }
                break;
            case UIKind::Mask:
                if (ui->Enabled()) {
                    if (const RectTransform* const rect = object.GetComponent<RectTransform>()) {
                        const ClipRect box = ScreenBox(*rect, camera);
                        // The first mask sets the clip and deeper ones can only shrink it. The
                        // flag is what tells an unset clip from an empty one.
                        state.Clip = state.Clipped ? Intersect(state.Clip, box) : box;
                        state.Clipped = true;
                    }
                }
                break;
            default:
                break;
        }
    }
    return true;
}

MeshContext ContextFor(const Graphic& graphic, const Canvas& canvas, const WalkState& state, DrawList& list) {
    const Transform* const t = graphic.GetTransform();
    const ScreenCamera* const camera = canvas.RenderMode() == RenderMode::WorldSpace ? canvas.WorldCamera() : nullptr;
    const Vector2 origin = RectTransformUtility::WorldToScreenPoint(camera, t->TransformPoint(Vector3::zero));
    MeshContext context;
    // Projecting the local origin and the two unit points gives the pixel step of one local unit
    // along each axis, with rotation and scale included. An AxisY of (0, 2) makes PixelsPerUnit 2.
    context.Origin = origin;
    context.AxisX = RectTransformUtility::WorldToScreenPoint(camera, t->TransformPoint(Vector3::right)) - origin;
    context.AxisY = RectTransformUtility::WorldToScreenPoint(camera, t->TransformPoint(Vector3::up)) - origin;
    Color tint = graphic.Color() * graphic.TintColor();
    tint.a *= state.Alpha;
    context.Tint = tint;
    context.PixelsPerUnit = context.AxisY.Magnitude();
    // The canvas handed down the walk is the root, so its sorting order, render mode and camera
    // apply to graphics under nested canvases as well.
    context.SortOrder = canvas.SortingOrder();
    // Points into the caller's WalkState, so it is valid only while that DrawTree call runs and
    // must not be kept beyond it.
    context.Clip = state.Clipped ? &state.Clip : nullptr;
    context.List = &list;
    return context;
}

void DrawTree(const GameObject& object, const Canvas& canvas, WalkState state, const bool isRoot, DrawList& list) {
    if (!object.ActiveInHierarchy()) return;
    const ScreenCamera* const camera = canvas.RenderMode() == RenderMode::WorldSpace ? canvas.WorldCamera() : nullptr;
    // Runs over all components before the first graphic is drawn, so an object's own groups and
    // masks affect its graphics whatever their component order.
    if (!Enter(object, camera, isRoot, state)) return;
    const int count = object.ComponentCount();
    for (int i = 0; i < count; ++i) {
        auto* const ui = dynamic_cast<UIBehaviour*>(object.GetComponentAt(i));
        if (ui == nullptr || ui->Kind() != UIKind::Graphic || !ui->Enabled()) continue;
        auto* const graphic = static_cast<Graphic*>(ui);
        // Skips the graphic but not the children: a group below that ignores its parents can make
        // its subtree visible again.
        if (state.Alpha <= 0.0f) continue;
        graphic->PopulateMesh(ContextFor(*graphic, canvas, state, list));
    }
    const Transform* const t = object.GetTransform();
    const int children = t->ChildCount();
    for (int i = 0; i < children; ++i) DrawTree(*t->GetChild(i)->GetGameObject(), canvas, state, false, list);
}

void RaycastTree(const GameObject& object, const Canvas& canvas, WalkState state, const bool isRoot,
                 const Vector2& point, RaycastResult& result) {
    if (!object.ActiveInHierarchy()) return;
    const ScreenCamera* const camera = canvas.RenderMode() == RenderMode::WorldSpace ? canvas.WorldCamera() : nullptr;
    if (!Enter(object, camera, isRoot, state)) return;
    // Ends the whole subtree, which is sound because clips only shrink on the way down.
    if (state.Clipped && !Inside(state.Clip, point)) return;
    // Guards this object's graphics only; the children are still visited, since a group that
    // ignores its parents can block raycasts again.
    if (state.Blocks) {
        const int count = object.ComponentCount();
        for (int i = 0; i < count; ++i) {
            auto* const ui = dynamic_cast<UIBehaviour*>(object.GetComponentAt(i));
            if (ui == nullptr || ui->Kind() != UIKind::Graphic || !ui->Enabled()) continue;
            auto* const graphic = static_cast<Graphic*>(ui);
            if (!graphic->RaycastTarget()) continue;
            if (RectTransformUtility::RectangleContainsScreenPoint(graphic->GetRectTransform(), point, camera)) {
                // No early return: a later hit overwrites an earlier one, and the walk order is
                // the drawing order, so the graphic drawn last remains.
                result.Target = graphic;
            }
        }
    }
    const Transform* const t = object.GetTransform();
    const int children = t->ChildCount();
    for (int i = 0; i < children; ++i) RaycastTree(*t->GetChild(i)->GetGameObject(), canvas, state, false, point, result);
}

}  // namespace

void DrawCanvases(DrawList& list) {
    list.Clear();
    Canvas::LayoutAll();
    for (Canvas* const canvas : Canvas::SortedRootCanvases()) {
        DrawTree(*canvas->GetGameObject(), *canvas, WalkState{}, true, list);
    }
}

bool RaycastTopmost(const Vector2& screenPoint, RaycastResult& result) {
    // Cleared first, so a miss leaves both pointers null.
    result = {};
    Canvas::LayoutAll();
    const auto roots = Canvas::SortedRootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        RaycastResult found;
        RaycastTree(*(*it)->GetGameObject(), **it, WalkState{}, true, screenPoint, found);
        if (found.Target != nullptr) {
            result.Target = found.Target;
            // This is the root canvas, even when the target sits under a nested one.
            result.Canvas = *it;
            return true;
        }
    }
    return false;
}

}  // namespace Engine::UI
