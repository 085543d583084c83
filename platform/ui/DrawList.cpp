#include "ui/DrawList.h"

#include <cmath>

namespace Engine::UI {

uint32_t PackColor(const Color& color) {
    const Color32 c(color);
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    stateOpen_ = false;
}

void DrawList::SetState(const Texture2D* const texture, const FontPage* const font, const int32_t sortOrder,
                        const ClipRect* const clip) {
    const bool clipped = clip != nullptr;
    if (stateOpen_ && state_.Texture == texture && state_.Font == font && state_.SortOrder == sortOrder &&
        state_.Clipped == clipped && (!clipped || state_.Clip == *clip)) {
        return;
    }
    stateOpen_ = true;
    state_.Texture = texture;
    state_.Font = font;
    state_.SortOrder = sortOrder;
    state_.Clipped = clipped;
    state_.Clip = clipped ? *clip : ClipRect{};
    state_.FirstIndex = static_cast<uint32_t>(indices_.size());
    state_.IndexCount = 0;
}

DrawBatch& DrawList::Current() {
    // A batch is recorded when its first triangle arrives, so state changes without drawing leave none.
    if (batches_.empty() || batches_.back().FirstIndex + batches_.back().IndexCount != indices_.size() ||
        batches_.back().Texture != state_.Texture || batches_.back().Font != state_.Font ||
        batches_.back().SortOrder != state_.SortOrder || batches_.back().Clipped != state_.Clipped ||
        !(batches_.back().Clip == state_.Clip)) {
        DrawBatch batch = state_;
        batch.FirstIndex = static_cast<uint32_t>(indices_.size());
        batch.IndexCount = 0;
        batches_.push_back(batch);
    }
    return batches_.back();
}

void DrawList::AddTriangle(const uint32_t a, const uint32_t b, const uint32_t c) {
    DrawBatch& batch = Current();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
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
    for (uint32_t i = 0; i + 2 < batch.IndexCount; i += 3) {
        const UIVertex& a = vertices_[indices_[batch.FirstIndex + i]];
        const UIVertex& b = vertices_[indices_[batch.FirstIndex + i + 1]];
        const UIVertex& c = vertices_[indices_[batch.FirstIndex + i + 2]];
        area += std::fabs((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y));
    }
    return area * 0.5f;
}

}  // namespace Engine::UI
