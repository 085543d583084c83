/*
 * Models rectangles as a corner and a size, in floats and in whole pixels. The size may be
 * negative: the edges are worked out from it on each call, smaller one first, and the containment
 * and overlap tests go through those edges, so a flipped rectangle still covers its area. The
 * stored corner and the normalised mapping keep the direction instead. Both types are plain values
 * with no shared state.
 */
#pragma once
// Rect: an axis-aligned 2D rectangle from a corner (x, y) with width and height.
// Contains includes the minimum edges and excludes the maximum ones (RectInt likewise).
#include <cstdint>

#include "engine/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(const float x_, const float y_, const float width_, const float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(const float xMin, const float yMin, const float xMax, const float yMax) {
        // Swapped edges are kept as a negative size: xMin 5 and xMax 2 give x 5 and width -3, from
        // which XMin() still returns 2.
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    constexpr bool Contains(const Vector2& p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely touch do not overlap: 0..2 against 2..4
        // fails on 2 < 2.
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    // The point at normalised coordinates (0..1 across each axis, clamped).
    Vector2 NormalizedToPoint(const Vector2& n) const {
        // Runs from the stored corner, not from XMin(): with a negative width, 0 maps to the
        // greater edge.
        return {Mathf::Lerp(x, x + width, n.x), Mathf::Lerp(y, y + height, n.y)};
    }
    Vector2 PointToNormalized(const Vector2& p) const {
        return {Mathf::InverseLerp(x, x + width, p.x), Mathf::InverseLerp(y, y + height, p.y)};
    }
    // Compares the stored fields, so a flipped rectangle differs from the upright one over the
    // same area.
    constexpr bool operator==(const Rect&) const = default;
};

// RectInt: a rectangle of whole pixels from a corner (x, y) with width and height.
struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(const int32_t x_, const int32_t y_, const int32_t width_, const int32_t height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    constexpr int32_t XMin() const { return width < 0 ? x + width : x; }
    constexpr int32_t XMax() const { return width < 0 ? x : x + width; }
    constexpr int32_t YMin() const { return height < 0 ? y + height : y; }
    constexpr int32_t YMax() const { return height < 0 ? y : y + height; }
    constexpr bool Contains(const int32_t px, const int32_t py) const {
        return px >= XMin() && px < XMax() && py >= YMin() && py < YMax();
    }
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace Engine
