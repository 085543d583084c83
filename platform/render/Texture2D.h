#pragma once
// Engine::Texture2D: an RGBA8 image, kept in memory and uploaded to the GPU when drawn;
// Engine::Sprite: a part of one.
// Rows run bottom to top (row 0 is the bottom of the picture), as the GPU samples them.
//
// Textures come from pixels in memory (Create), from PNG files (LoadPng, stb_image), or from
// the cache by name (Textures::Get), which can drop one entry so the next Get reads the
// file again. A texture whose pixels change is uploaded again at its next use.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "render/RenderHandle.h"

namespace Engine {

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

class Texture2D {
public:
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // `rgba` holds width * height * 4 bytes, bottom row first; null (with an error logged)
    // when the sizes disagree or are not positive.
    static std::shared_ptr<Texture2D> Create(std::string name, int32_t width, int32_t height,
                                             std::span<const uint8_t> rgba);
    // A PNG file, flipped so row 0 is the bottom; null with `error` set when it cannot be read.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path, std::string name, std::string& error);
    // A PNG image in memory, as LoadPng.
    static std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> file, std::string name, std::string& error);

    const std::string& Name() const { return name_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }
    // Replaces every pixel (same size); false when the span is the wrong size.
    bool SetPixels(std::span<const uint8_t> rgba);
    // Replaces the pixels of a block of `width` x `height` at (x, y); false when it does not fit.
    bool SetPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::span<const uint8_t> rgba);
    // 0xAABBGGRR at (x, y); 0 outside the image.
    uint32_t GetPixel(int32_t x, int32_t y) const;

    FilterMode Filter() const { return filter_; }
    void SetFilter(const FilterMode mode) { filter_ = mode; ++revision_; }
    TextureWrapMode Wrap() const { return wrap_; }
    void SetWrap(const TextureWrapMode mode) { wrap_ = mode; ++revision_; }

    // The device's upload of this texture (0 before the first use or on another device) and
    // the pixels' revision it holds.
    TextureHandle DeviceHandle(const uint32_t deviceSerial) const { return deviceSerial == deviceSerial_ ? deviceHandle_ : TextureHandle{}; }
    void SetDeviceHandle(TextureHandle handle, uint32_t revision, uint32_t deviceSerial) const;
    uint32_t UploadedRevision() const { return uploadedRevision_; }
    uint32_t Revision() const { return revision_; }

private:
    Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> pixels);

    std::string name_;
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    uint32_t revision_ = 1;
    mutable TextureHandle deviceHandle_;
    mutable uint32_t uploadedRevision_ = 0;
    mutable uint32_t deviceSerial_ = 0;
};

// A picture cut from a texture: a rectangle of its pixels, a pivot (0..1 across the
// rectangle) and how many pixels make one world unit.
class Sprite {
public:
    // Null (logged) when the rectangle does not lie inside the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const RectInt& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const RectInt& TextureRect() const { return rect_; }
    const Vector2& Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The rectangle in texture coordinates (0..1), for drawing: (u0, v0) and (u1, v1).
    Vector2 UvMin() const;
    Vector2 UvMax() const;

private:
    std::shared_ptr<Texture2D> texture_;
    RectInt rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

// Textures by name: "textures/Pitch" is assets/textures/Pitch.png.
class Textures {
public:
    // The cached texture, read on first use; null (the error logged once) when it cannot load.
    static std::shared_ptr<Texture2D> Get(std::string_view name);
    // Forgets one cached texture (holders keep theirs); true when it was cached.
    static bool Drop(std::string_view name);
    static bool IsCached(std::string_view name);
    static std::size_t CachedCount();
    // Forgets cached textures nobody else holds; gives how many.
    static std::size_t ReleaseUnused();
    static void Clear();
    // The PNG file a name stands for, inside the asset root, or the error.
    static std::string ResolvePath(std::string_view name, std::string& error);
};

}  // namespace Engine
