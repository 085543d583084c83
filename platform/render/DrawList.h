#pragma once
// The draws one camera collects from the renderers, before sorting (internal to the renderer).
#include <array>
#include <vector>

#include "engine/Vector4.h"
#include "render/Mesh.h"
#include "render/RenderDevice.h"

namespace Engine {

struct DrawList {
    std::vector<DrawItem> items;
    uint32_t sequence = 0;
    Vector3 eye;
    Vector3 forward;
    std::array<Vector4, 6> planes{};  // frustum planes, normals inward
    bool shadowPass = false;

    void Clear() {
        items.clear();
        sequence = 0;
    }
    void Add(DrawItem item) {
        item.sequence = sequence++;
        items.push_back(item);
    }
    // The frustum of a view-projection matrix (Gribb and Hartmann's rows).
    void SetFrustum(const Matrix4x4& viewProjection);
    bool Visible(const Bounds& bounds) const;
};

}  // namespace Engine
