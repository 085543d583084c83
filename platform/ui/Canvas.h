#pragma once
// Canvases, their scaling to the screen, canvas groups and rect masks.
//
// A root canvas (one with no canvas above it) owns a tree of rect transforms. In screen space
// its rect covers the screen: size = screen size / scale factor, world units = screen pixels
// (origin bottom left). Its CanvasScaler, when it has one, picks the scale factor: constant, or
// from a reference resolution, blending the width and height ratios in log space by
// `MatchWidthOrHeight` (0 = match width, 1 = match height). A world-space canvas keeps the rect
// it is given and is seen through its `WorldCamera`; a camera-space canvas is laid out and
// drawn as an overlay (the UI draws on the screen batch, after the scene).
// A nested canvas belongs to the root's tree; disabling any canvas hides its subtree from
// drawing and raycasts ("visible" = the canvas's object active and the canvas enabled).
// Root canvases draw in ascending `SortingOrder`, ties in creation order; raycasts test them
// top first. A root canvas marked `Navigable` is a screen the keyboard and a pad can move
// through (EventSystem.h): menus are, the play HUD is not, so play's keys never press its buttons.
//
// A CanvasGroup multiplies the alpha of everything beneath it and can make its subtree
// non-interactable or let raycasts pass through it; `IgnoreParentGroups` stops the groups
// above from applying. A RectMask2D clips its subtree to its own rect, for drawing and raycasts.
#include <cstdint>
#include <span>

#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "ui/RectTransform.h"
#include "ui/ScreenCamera.h"
#include "ui/UIBehaviour.h"

namespace Engine::UI {

// The screen the canvases lay out against: Engine::Screen, which the window keeps current.
class CanvasScreen {
public:
    static Vector2 Size();
    static void SetSize(const Vector2& pixels);
};

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public UIBehaviour {
public:
    Canvas() : UIBehaviour(UIKind::Canvas) {}

    UI::RenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(const UI::RenderMode mode) { renderMode_ = mode; }
    int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(const int32_t order) { sortingOrder_ = order; }
    // Canvas units to screen pixels (1 for world space).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    // The camera a world-space canvas is seen through; null draws it as an overlay.
    const ScreenCamera* WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(const ScreenCamera* camera) { worldCamera_ = camera; }

    bool Navigable() const { return navigable_; }
    void SetNavigable(const bool value) { navigable_ = value; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform() const;

    // Places a root canvas on the screen and lays out its tree; nested canvases do nothing.
    void UpdateLayout();

    // Enabled canvases on active objects, in the order they were enabled.
    static std::span<Canvas* const> ActiveCanvases();
    // Lays out every root canvas (drawing and event processing do this first).
    static void LayoutAll();
    // The enabled root canvases, bottom first (ascending sorting order, ties in creation order).
    // The span stays valid until the next call; no allocation once the list has grown.
    static std::span<Canvas* const> SortedRootCanvases();

    void OnEnable() override;
    void OnDisable() override;
    Component* CopyTo(GameObject& target) const override;

private:
    UI::RenderMode renderMode_ = UI::RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    const ScreenCamera* worldCamera_ = nullptr;
    bool navigable_ = false;
};

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public UIBehaviour {
public:
    UI::ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(const UI::ScaleMode mode) { scaleMode_ = mode; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(const float factor) { scaleFactor_ = factor; }
    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(const float match) { match_ = match; }

    // The scale factor for a screen of this size.
    float ScaleFactorFor(const Vector2& screen) const;
    Component* CopyTo(GameObject& target) const override;

private:
    UI::ScaleMode scaleMode_ = UI::ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
};

class CanvasGroup final : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(UIKind::CanvasGroup) {}

    float Alpha() const { return alpha_; }
    void SetAlpha(const float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(const bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(const bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(const bool value) { ignoreParentGroups_ = value; }

    Component* CopyTo(GameObject& target) const override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class RectMask2D final : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(UIKind::Mask) {}
    Component* CopyTo(GameObject& target) const override;
};

// The camera through which pointers reach this object: its root canvas's world camera, or
// null for overlay canvases (and objects under no canvas).
const ScreenCamera* EventCamera(const GameObject* object);

// Whether the canvas groups above (and on) this object allow interaction.
bool GroupsAllowInteraction(const GameObject* object);

}  // namespace Engine::UI
