/*
 * Collects a frame's vertices, indices and batches in three growing arrays. SetState only notes
 * what the following draws need; the batch itself is created by Current when AddTriangle runs. The
 * order is therefore state, then vertices, then the triangles that use them, and a triangle may
 * only use vertices added since its batch began.
 */
#include "ui/DrawList.h"

#include <cmath>

#include "ui/Font.h"

namespace Engine::UI {

// Red lands in the lowest byte and alpha in the highest: opaque red (1, 0, 0, 1) gives 0xFF0000FF.
uint32_t PackColor(const Color& color) {
    const Color32 c(color);
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

void DrawList::Clear() {
    white_ = false;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    stateOpen_ = false;
}

void DrawList::SetState(const Texture2D* const texture, const FontPage* const font, const int32_t sortOrder,
                        const ClipRect* const clip) {
    const bool clipped = clip != nullptr;
    // The rectangles are compared only when both states clip, since an unclipped state holds just
    // a default one.
    const bool sameClip = state_.Clipped == clipped && (!clipped || state_.Clip == *clip);
    if (stateOpen_ && texture == nullptr && font == nullptr && state_.Font != nullptr && state_.SortOrder == sortOrder &&
        sameClip) {
        // state_ stays as it is, so text in the same font can carry on in this batch afterwards;
        // AddVertex swaps in the white texel's coordinates meanwhile.
        white_ = true;
        whiteUV_ = state_.Font->WhiteUV();
        return;
    }
    white_ = false;
    if (stateOpen_ && state_.Texture == texture && state_.Font == font && state_.SortOrder == sortOrder &&
        state_.Clipped == clipped && (!clipped || state_.Clip == *clip)) {
        return;
    }
    stateOpen_ = true;
    state_.Texture = texture;
    state_.Font = font;
    state_.SortOrder = sortOrder;
    state_.Clipped = clipped;
    state_.Clip = clipped ? *clip : ClipRect();
    state_.FirstVertex = static_cast<uint32_t>(vertices_.size());
    state_.VertexCount = 0;
    state_.FirstIndex = static_cast<uint32_t>(indices_.size());
    state_.IndexCount = 0;
}

DrawBatch& DrawList::Current() {
    // A batch is recorded when its first triangle arrives, so state changes without drawing leave none.
    if (batches_.empty() || batches_.back().FirstVertex != state_.FirstVertex) {
        // The index start is read again here, at the first triangle, and the count is raised by
        // AddTriangle.
        DrawBatch batch = state_;
        batch.FirstIndex = static_cast<uint32_t>(indices_.size());
        batch.IndexCount = 0;
        batches_.push_back(batch);
    }
    DrawBatch& batch = batches_.back();
    // Counts every vertex added so far, which is why a triangle's vertices must be added before
    // it.
    batch.VertexCount = static_cast<uint32_t>(vertices_.size()) - batch.FirstVertex;
    return batch;
}

void DrawList::AddTriangle(const uint32_t a, const uint32_t b, const uint32_t c) {
    DrawBatch& batch = Current();
    // An index below the batch's first vertex would wrap round in this unsigned subtraction.
    indices_.push_back(a - batch.FirstVertex);
    indices_.push_back(b - batch.FirstVertex);
    indices_.push_back(c - batch.FirstVertex);
    batch.IndexCount += 3;
}

void DrawList::AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
    const uint32_t ia = AddVertex(a);
    const uint32_t ib = AddVertex(b);
    const uint32_t ic = AddVertex(c);
    const uint32_t id = AddVertex(d);
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

float DrawList::AreaOf(const DrawBatch& batch) const {
    float area = 0.0f;
    const auto v = VerticesOf(batch);
    const auto index = IndicesOf(batch);
    for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
        const UIVertex& a = v[index[i]];
        const UIVertex& b = v[index[i + 1]];
        const UIVertex& c = v[index[i + 2]];
        // The cross product is twice the triangle's area: (0,0), (4,0), (0,3) adds 12, halved to 6
        // on return.
        area += std::fabs((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y));
    }
    return area * 0.5f;
}

}  // namespace Engine::UI
