#pragma once
// Engine::UI::DrawList: what the UI draws in one frame, as batches of screen triangles.
//
// Vertices are screen pixels with the origin at the bottom left, colour 0xAABBGGRR; a batch
// names its texture (null: plain white) or font page, its sort order and an optional clip
// rectangle, and its own ranges of the vertex and index lists (indices relative to its first
// vertex), so the renderer takes each batch as it is. Consecutive draws with the same state
// share a batch, and an untextured draw right after text joins the text's batch, sampling
// the white texel of its font page.
// Clear() keeps the capacity, so a steady frame allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

#include "render/RenderDevice.h"

namespace Engine::UI {

class FontPage;

// The renderer's screen vertex; clip rectangles are whole pixels from the bottom left.
using UIVertex = Engine::ScreenVertex;
using ClipRect = Engine::RectInt;

struct DrawBatch {
    const Texture2D* Texture = nullptr;
    const FontPage* Font = nullptr;
    int32_t SortOrder = 0;
    bool Clipped = false;
    ClipRect Clip;
    uint32_t FirstVertex = 0;
    uint32_t VertexCount = 0;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

// 0xAABBGGRR of a colour, each channel clamped.
uint32_t PackColor(const Color& color);

class DrawList {
public:
    void Clear();

    // The state of the following vertices and triangles.
    void SetState(const Texture2D* texture, const FontPage* font, int32_t sortOrder, const ClipRect* clip);
    uint32_t AddVertex(const UIVertex& vertex) {
        vertices_.push_back(vertex);
        if (white_) {
            vertices_.back().U = whiteUV_.x;
            vertices_.back().V = whiteUV_.y;
        }
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    // Three vertices by the indices AddVertex returned.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c, a-c-d.
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d);

    std::span<const UIVertex> Vertices() const { return vertices_; }
    std::span<const DrawBatch> Batches() const { return batches_; }
    std::span<const UIVertex> VerticesOf(const DrawBatch& batch) const {
        return std::span<const UIVertex>(vertices_).subspan(batch.FirstVertex, batch.VertexCount);
    }
    // Relative to the batch's first vertex.
    std::span<const uint32_t> IndicesOf(const DrawBatch& batch) const {
        return std::span<const uint32_t>(indices_).subspan(batch.FirstIndex, batch.IndexCount);
    }
    // The area the batch's triangles cover, in square pixels (overlaps counted twice).
    float AreaOf(const DrawBatch& batch) const;

private:
    DrawBatch& Current();

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    DrawBatch state_;
    bool stateOpen_ = false;
    bool white_ = false;  // plain quads drawn in a font page's batch
    Vector2 whiteUV_;
};

}  // namespace Engine::UI
