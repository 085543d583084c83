#pragma once
// Graphics: the drawn widgets. A Graphic has a colour, a raycast-target flag and a tint that
// its selectable sets (pressed, disabled); it writes its triangles into the frame's DrawList
// through a MeshContext that maps its local rect space to the screen.
//
// Image draws a sprite (plain white without one) tinted by its colour, whole or filled:
// horizontal and vertical fills crop the rect and the sprite from the fill origin; a radial
// fill sweeps 360 degrees × fillAmount from the origin edge's middle (Bottom, Right, Top,
// Left), clockwise unless asked otherwise. fillAmount is clamped to 0..1; a fill of 0 draws
// nothing. Raycasts test the whole rect, whatever the fill.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "ui/DrawList.h"
#include "ui/RectTransform.h"
#include "ui/UIBehaviour.h"

namespace Engine::UI {

class Canvas;

// Maps the local rect space of one graphic to the screen and carries its final colour.
struct MeshContext {
    Vector2 Origin;  // screen point of the local origin
    Vector2 AxisX;   // screen offset of one local unit along x
    Vector2 AxisY;
    Color Tint = Color::white;  // colour × tint × group alpha
    float PixelsPerUnit = 1.0f;  // canvas scale: font pages are chosen at this density
    int32_t SortOrder = 0;
    const ClipRect* Clip = nullptr;
    DrawList* List = nullptr;

    Vector2 ToScreen(const Vector2& local) const { return Origin + AxisX * local.x + AxisY * local.y; }
    UIVertex Vertex(const Vector2& local, const Vector2& uv, uint32_t rgba) const {
        const Vector2 p = ToScreen(local);
        return {p.x, p.y, uv.x, uv.y, rgba};
    }
};

// A rectangle of a texture. `Rect` and `Pivot` are in the texture's pixels.
struct Sprite {
    std::string Name;
    std::shared_ptr<const Texture2D> Texture;  // null: plain white
    Engine::Rect Rect;
    Vector2 Pivot;
    Vector2 TextureSize{1.0f, 1.0f};

    // The sprite's rectangle in texture coordinates (0..1).
    Engine::Rect UVRect() const;
    // A sprite over a whole texture of this size, its pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture, int32_t width, int32_t height,
                                          std::string name = {});
};

class Graphic : public UIBehaviour {
public:
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(const bool value) { raycastTarget_ = value; }
    // The selectable's tint, multiplied into the colour when drawn.
    const Engine::Color& TintColor() const { return tint_; }
    void CrossFadeColor(const Engine::Color& tint) { tint_ = tint; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) this object.
    UI::Canvas* Canvas() const;

    // Writes this graphic's triangles.
    virtual void PopulateMesh(const MeshContext& context) = 0;

protected:
    Graphic() : UIBehaviour(UIKind::Graphic) {}
    void CopyGraphicTo(Graphic& copy) const;

private:
    Engine::Color color_ = Engine::Color::white;
    Engine::Color tint_ = Engine::Color::white;
    bool raycastTarget_ = true;
    mutable Ref<RectTransform> rect_;
};

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Fill origins: horizontal Left 0, Right 1; vertical Bottom 0, Top 1; radial Bottom 0, Right 1, Top 2, Left 3.
enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image final : public Graphic {
public:
    const std::shared_ptr<const UI::Sprite>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const UI::Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType Type() const { return type_; }
    void SetType(const ImageType type) { type_ = type; }
    UI::FillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(const UI::FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(const float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(const bool clockwise) { fillClockwise_ = clockwise; }
    int32_t FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(const int32_t origin) { fillOrigin_ = origin; }

    void PopulateMesh(const MeshContext& context) override;
    Component* CopyTo(GameObject& target) const override;

private:
    void PopulateRadial(const MeshContext& context, const Engine::Rect& rect, const Engine::Rect& uv, uint32_t rgba) const;

    std::shared_ptr<const UI::Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    UI::FillMethod fillMethod_ = UI::FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int32_t fillOrigin_ = 0;
};

}  // namespace Engine::UI
