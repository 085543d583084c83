/*
 * Turns Image widgets into triangles in the frame's DrawList. PopulateMesh sets the draw state,
 * then emits a quad for a simple image, a cropped quad for a linear fill, or a triangle fan for a
 * partial radial fill. Positions are worked out in the local rect and texture coordinates are
 * interpolated from them, so a fill cuts the sprite instead of squeezing it. MeshContext then maps
 * each vertex to the screen.
 */
#include "ui/Graphic.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "ui/Canvas.h"

namespace Engine::UI {

// ---- [Sprite]

Engine::Rect Sprite::UVRect() const {
    const float w = TextureSize.x > 0.0f ? TextureSize.x : 1.0f;
    const float h = TextureSize.y > 0.0f ? TextureSize.y : 1.0f;
    // An empty rect stands for the whole texture. Otherwise pixels are scaled to 0..1: a rect at
    // (16, 0) of 16 × 32 in a 64 × 64 texture gives (0.25, 0, 0.25, 0.5).
    if (Rect.width <= 0.0f || Rect.height <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    return {Rect.x / w, Rect.y / h, Rect.width / w, Rect.height / h};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, const int32_t width,
                                       const int32_t height, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->Texture = std::move(texture);
    sprite->Rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    sprite->Pivot = {width * 0.5f, height * 0.5f};
    sprite->TextureSize = {static_cast<float>(width), static_cast<float>(height)};
    return sprite;
}

// ---- [Graphic]

RectTransform* Graphic::GetRectTransform() const {
    // Kept in the mutable rect_ after the first call, and looked up again if the reference tests
    // false.
    if (!rect_) rect_ = EnsureRectTransform(GetGameObject());
    return rect_.Get();
}

UI::Canvas* Graphic::Canvas() const { return GetComponentInParent<UI::Canvas>(true); }

// rect_ is left out because it refers to this object's transform; the copy finds its own on first
// use.
void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.color_ = color_;
    copy.tint_ = tint_;
    copy.raycastTarget_ = raycastTarget_;
}

// ---- [Image]

namespace {

// Linear map from a point in the rect to the sprite's coordinates: x = 150 in a rect from 100 to
// 300 is a quarter of the way across. A rect with no width or height maps to the start of that
// axis instead of dividing by zero.
Vector2 UVAt(const Engine::Rect& rect, const Engine::Rect& uv, const Vector2& p) {
    const float tx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    const float ty = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

void AddRect(const MeshContext& c, const Engine::Rect& rect, const Engine::Rect& uv, const uint32_t rgba) {
    c.List->AddQuad(c.Vertex({rect.XMin(), rect.YMin()}, {uv.XMin(), uv.YMin()}, rgba),
                    c.Vertex({rect.XMin(), rect.YMax()}, {uv.XMin(), uv.YMax()}, rgba),
                    c.Vertex({rect.XMax(), rect.YMax()}, {uv.XMax(), uv.YMax()}, rgba),
                    c.Vertex({rect.XMax(), rect.YMin()}, {uv.XMax(), uv.YMin()}, rgba));
}

// The point where a ray from the rect's centre at `degrees` leaves the rect.
Vector2 BoundaryPoint(const Engine::Rect& rect, const float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    const float hx = rect.width * 0.5f;
    const float hy = rect.height * 0.5f;
    // t is the distance to the nearer of the side lines the ray meets. In a 100 × 100 rect at 45
    // degrees both are 50 / 0.7071 = 70.7 away, which is the corner. A ray almost parallel to a
    // side skips that division.
    float t = Mathf::Infinity;
    if (std::fabs(dx) > 1e-6f) t = Mathf::Min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = Mathf::Min(t, hy / std::fabs(dy));
    const Vector2 c = rect.Center();
    // The clamp removes rounding errors that would put the point just outside the rect.
    return {Mathf::Clamp(c.x + dx * t, rect.XMin(), rect.XMax()), Mathf::Clamp(c.y + dy * t, rect.YMin(), rect.YMax())};
}

}  // namespace

void Image::PopulateMesh(const MeshContext& context) {
    const Engine::Rect rect = GetRectTransform()->Rect();
    const Engine::Rect uv = sprite_ ? sprite_->UVRect() : Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const uint32_t rgba = PackColor(context.Tint);
    // Must come before any vertex is added, so that the triangles are drawn with this image's
    // texture, order and clip.
    context.List->SetState(sprite_ ? sprite_->Texture.get() : nullptr, nullptr, context.SortOrder, context.Clip);
    if (type_ == ImageType::Simple) {
        AddRect(context, rect, uv, rgba);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    switch (fillMethod_) {
        case UI::FillMethod::Horizontal:
        case UI::FillMethod::Vertical: {
            // Crop along one axis from the origin edge (left or bottom 0, right or top 1).
            const int axis = fillMethod_ == UI::FillMethod::Horizontal ? 0 : 1;
            Vector2 lo = rect.Min();
            Vector2 hi = rect.Max();
            // For x from 100 to 300 and a fill of 0.25 the length is 50: origin 0 keeps 100..150
            // and origin 1 keeps 250..300. Any origin other than 1 counts as 0.
            const float length = (hi[axis] - lo[axis]) * fillAmount_;
            if (fillOrigin_ == 1) {
                lo[axis] = hi[axis] - length;
            } else {
                hi[axis] = lo[axis] + length;
            }
            const Vector2 uvMin = UVAt(rect, uv, lo);
            const Vector2 uvMax = UVAt(rect, uv, hi);
            AddRect(context, Engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y),
                    Engine::Rect::MinMaxRect(uvMin.x, uvMin.y, uvMax.x, uvMax.y), rgba);
            break;
        }
        case UI::FillMethod::Radial360:
            if (fillAmount_ >= 1.0f) {
                AddRect(context, rect, uv, rgba);
            } else {
                PopulateRadial(context, rect, uv, rgba);
            }
            break;
    }
}

void Image::PopulateRadial(const MeshContext& c, const Engine::Rect& rect, const Engine::Rect& uv,
                           const uint32_t rgba) const {
    // Sweep from the middle of the origin edge; a fan from the centre through the boundary
    // points at the start, every corner passed, and the end.
    static constexpr std::array<float, 4> kStartDegrees = {-90.0f, 0.0f, 90.0f, 180.0f};
    // SetFillOrigin takes any integer; the mask keeps the index within 0..3.
    const float start = kStartDegrees[static_cast<std::size_t>(fillOrigin_ & 3)];
    const float sweep = 360.0f * fillAmount_;
    // Angles grow anticlockwise because y runs up, so a clockwise sweep subtracts.
    const float direction = fillClockwise_ ? -1.0f : 1.0f;
    // Taken from the rect's real proportions: the top right corner of a 200 × 100 rect lies at
    // 26.6 degrees, not 45.
    const float cornerDegrees[4] = {
        std::atan2(rect.height, rect.width) * Mathf::Rad2Deg, std::atan2(rect.height, -rect.width) * Mathf::Rad2Deg,
        std::atan2(-rect.height, -rect.width) * Mathf::Rad2Deg, std::atan2(-rect.height, rect.width) * Mathf::Rad2Deg};
    // Distances along the sweep of each corner, sorted.
    std::array<float, 4> along{};
    for (int i = 0; i < 4; ++i) {
        // Clockwise from the top (90) of a square, the corner at 45 lies 45 along the sweep, while
        // the one at 135 gives -45 and wraps to 315.
        float s = (cornerDegrees[i] - start) * direction;
        s = std::fmod(s, 360.0f);
        if (s < 0.0f) s += 360.0f;
        along[static_cast<std::size_t>(i)] = s;
    }
    // The fan joins neighbouring points, so corners out of order would make its triangles overlap.
    for (std::size_t i = 1; i < along.size(); ++i) {
        for (std::size_t j = i; j > 0 && along[j - 1] > along[j]; --j) std::swap(along[j - 1], along[j]);
    }
    const Vector2 centre = rect.Center();
    const uint32_t centreIndex = c.List->AddVertex(c.Vertex(centre, UVAt(rect, uv, centre), rgba));
    const auto boundary = [&](const float s) {
        const Vector2 p = BoundaryPoint(rect, start + direction * s);
        return c.List->AddVertex(c.Vertex(p, UVAt(rect, uv, p), rgba));
    };
    uint32_t previous = boundary(0.0f);
    for (const float s : along) {
        // Corners at the start or beyond the end add nothing. For a square filled 0.3 clockwise
        // from the top, the sweep is 108: the corner at 45 is used, those at 135, 225 and 315 are
        // skipped, and two triangles result.
        if (s <= 0.0f || s >= sweep) continue;
        const uint32_t next = boundary(s);
        c.List->AddTriangle(centreIndex, previous, next);
        previous = next;
    }
    // Closes the fan at the exact end angle. It is the only triangle when no corner was passed.
    c.List->AddTriangle(centreIndex, previous, boundary(sweep));
}

Component* Image::CopyTo(GameObject& target) const {
    Image* const copy = target.AddComponent<Image>();
    CopyGraphicTo(*copy);
    // The copy shares the sprite with this image; the sprite itself is not duplicated.
    copy->sprite_ = sprite_;
    copy->type_ = type_;
    copy->fillMethod_ = fillMethod_;
    copy->fillAmount_ = fillAmount_;
    copy->fillClockwise_ = fillClockwise_;
    copy->fillOrigin_ = fillOrigin_;
    return copy;
}

}  // namespace Engine::UI
