#pragma once
// The names a render device gives its uploads: one type per kind of resource, so a texture's
// handle cannot be handed where a mesh's is meant. A handle is a plain number inside (0 is no
// upload); only the device that made it reads the number.
#include <cstdint>

namespace Engine {

template <class Tag>
class RenderHandle {
public:
    constexpr RenderHandle() = default;
    constexpr explicit RenderHandle(const uint32_t value) : value_(value) {}

    constexpr uint32_t Value() const { return value_; }
    constexpr bool IsNull() const { return value_ == 0; }
    friend constexpr bool operator==(RenderHandle, RenderHandle) = default;

private:
    uint32_t value_ = 0;
};

using MeshHandle = RenderHandle<struct MeshHandleTag>;
using TextureHandle = RenderHandle<struct TextureHandleTag>;
using RenderTargetHandle = RenderHandle<struct RenderTargetHandleTag>;

}  // namespace Engine
