// Textures in memory, from PNG files, and the cache by name.
#include "render/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "render/Graphics.h"

namespace Engine {

namespace {

// The limits are tested before the casts, so no negative number is multiplied. At the largest
// size, 16384 x 16384 x 4 is 2^30 bytes. A 2 x 2 image must have exactly 16.
bool SizeFits(const int32_t width, const int32_t height, const std::size_t bytes) {
    return width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
           bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

// A name is in at most one of the two maps: `hits` holds loaded textures, `misses` the error text
// of names that failed. The transparent std::less<> lets both be searched with a string_view
// without building a string.
struct Cache {
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> hits;
    std::map<std::string, std::string, std::less<>> misses;
};

Cache& TheCache() {
    static WorldLocal<Cache> cache;
    return *cache;
}

}  // namespace

// Checks nothing itself. Create and DecodePng run SizeFits first, so pixels_ holds exactly width *
// height * 4 bytes, which the pixel methods rely on when they index it.
Texture2D::Texture2D(std::string name, const int32_t width, const int32_t height, std::vector<uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

Texture2D::~Texture2D() {
    // A texture that was never uploaded has a null handle and nothing to release. The serial goes
    // along because a handle only has meaning on the device that gave it.
    if (!deviceHandle_.IsNull()) Graphics::ReleaseTexture(deviceHandle_, deviceSerial_);
}

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, const int32_t width, const int32_t height,
                                             const std::span<const uint8_t> rgba) {
    if (!SizeFits(width, height, rgba.size())) {
        Log::Error("Texture '" + name + "': " + std::to_string(rgba.size()) + " bytes do not make an RGBA image of " +
                   std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<Texture2D>(
        new Texture2D(std::move(name), width, height, std::vector<uint8_t>(rgba.begin(), rgba.end())));
}

// A PNG's chunks must each lie inside the file, and its picture must be one we keep: the decoder
// sizes its buffers from the declared chunk lengths and dimensions before it reads them, so a
// short damaged file could otherwise ask for gigabytes.
// Only PNG is read: the decoder's other formats are pictures the game never writes or ships, and
// some of them make a whole picture of gigabytes out of a few bytes.
static std::string PngStructureError(const std::span<const uint8_t> file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        return "not a PNG image";
    }
    // PNG stores its numbers with the high byte first. Nothing is checked here, so the caller must
    // know that four bytes follow `at`.
    const auto be32 = [&file](const std::size_t at) {
        return (uint32_t{file[at]} << 24) | (uint32_t{file[at + 1]} << 16) | (uint32_t{file[at + 2]} << 8) | uint32_t{file[at + 3]};
    };
    std::size_t at = sizeof kSignature;
    // `at` stands on a chunk's length field. A chunk is 4 bytes of length, 4 of type, the data and
    // 4 of checksum, so 12 bytes plus the data. A header chunk with 13 data bytes at offset 8 puts
    // the next one at 33.
    while (at < file.size()) {
        if (file.size() - at < 12) return "damaged PNG: a chunk is cut short";
        const uint32_t length = be32(at);
        // The line before guarantees that the subtraction cannot wrap. Comparing this way round
        // also avoids adding a large declared length to the offset.
        if (length > file.size() - at - 12) return "damaged PNG: a chunk runs past the end of the file";
        const bool header = std::equal(file.begin() + at + 4, file.begin() + at + 8, "IHDR");
        // Width and height are the first 8 data bytes, so a shorter header is not read here and is
        // left to the decoder.
        if (header && length >= 8) {
            const uint32_t width = be32(at + 8);
            const uint32_t height = be32(at + 12);
            if (width == 0 || height == 0 || width > 16384 || height > 16384) {
                return "image of " + std::to_string(width) + " x " + std::to_string(height) + " is too large";
            }
        }
        // Bytes after the end chunk are not looked at.
        if (std::equal(file.begin() + at + 4, file.begin() + at + 8, "IEND")) break;
        at += 12 + std::size_t{length};
    }
    return {};
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(const std::span<const uint8_t> file, std::string name, std::string& error) {
    // The decoder takes the length as an int, so a larger file could not be passed to it.
    if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "empty or oversized image file";
        return nullptr;
    }
    if (std::string damaged = PngStructureError(file); !damaged.empty()) {
        error = std::move(damaged);
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The decoder allocates for the declared size before it reads a pixel: a size no texture may
    // have is refused first.
    if (stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels) == 0) {
        error = std::string("not a readable image: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
        return nullptr;
    }
    // Must come before the load: it makes the decoder deliver the bottom row first, the order this
    // class keeps. The setting is per thread, so decoding on other threads is not affected.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds, which is why the byte count below uses 4
    // and not `channels`.
    stbi_uc* const data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = std::string("not a readable image: ") + stbi_failure_reason();
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    std::shared_ptr<Texture2D> texture;
    if (SizeFits(w, h, bytes)) {
        // The pixels are copied into the texture's own vector, so the decoder's buffer can be
        // freed below on either branch.
        texture = std::shared_ptr<Texture2D>(new Texture2D(std::move(name), w, h, std::vector<uint8_t>(data, data + bytes)));
    } else {
        error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
    }
    stbi_image_free(data);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string name, std::string& error) {
    // Asked before the file is opened, so a path refused here never reaches the stream.
    if (std::string fault = Resources::RegularFileError(path, path); !fault.empty()) {
        error = std::move(fault);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = DecodePng(file, std::move(name), error);
    // DecodePng knows only bytes, so the path is put in front of its message here.
    if (!texture) error = path + ": " + error;
    return texture;
}

bool Texture2D::SetPixels(const std::span<const uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) return false;
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    // A revision different from the uploaded one marks the device's copy as out of date.
    ++revision_;
    return true;
}

bool Texture2D::SetPixels(const int32_t x, const int32_t y, const int32_t width, const int32_t height,
                          const std::span<const uint8_t> rgba) {
    // Written as a subtraction so that x + width cannot overflow; the sign checks before it keep
    // the difference in range. In a texture 8 wide, a block 4 wide may start at x = 4 at most.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > width_ - width || y > height_ - height) return false;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return false;
    for (int32_t row = 0; row < height; ++row) {
        const auto src = rgba.subspan(static_cast<std::size_t>(row) * width * 4u, static_cast<std::size_t>(width) * 4u);
        // The source rows are packed, the target rows are width_ apart. In a texture 8 wide, a
        // block at (2, 1) starts at byte (1 * 8 + 2) * 4 = 40.
        std::copy(src.begin(), src.end(), pixels_.begin() + ((static_cast<std::size_t>(y + row) * width_ + x) * 4u));
    }
    ++revision_;
    return true;
}

uint32_t Texture2D::GetPixel(const int32_t x, const int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* const p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    // Red ends up in the lowest byte: FF 00 00 80 gives 0x800000FF. Alpha is widened to unsigned
    // first, since shifting 128 or more by 24 does not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Const because an upload does not change the picture; the three fields are mutable for this. They
// are set together, as DeviceHandle gives the handle out only for the matching serial.
void Texture2D::SetDeviceHandle(const TextureHandle handle, const uint32_t revision, const uint32_t deviceSerial) const {
    deviceHandle_ = handle;
    uploadedRevision_ = revision;
    deviceSerial_ = deviceSerial;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const RectInt& rect, const Vector2& pivot,
                                       const float pixelsPerUnit) {
    // The null test must stay first, as the later ones read the texture's size. Writing !(x > 0)
    // also refuses NaN, which x <= 0 would let through.
    if (!texture || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x > texture->Width() - rect.width || rect.y > texture->Height() - rect.height || !(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite: the rectangle must lie inside its texture ('" + (texture ? texture->Name() : std::string("none")) +
                   "') and the pixels per unit be above zero");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The sprite shares ownership, so its texture stays alive and ReleaseUnused does not count it
    // as unused.
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

// Create has made sure that there is a texture with a size above zero, so the division is sound.
// In a texture 256 wide, a rectangle at x = 64 that is 128 wide runs from u = 0.25 to 0.75.
Vector2 Sprite::UvMin() const {
    return {static_cast<float>(rect_.x) / static_cast<float>(texture_->Width()),
            static_cast<float>(rect_.y) / static_cast<float>(texture_->Height())};
}

Vector2 Sprite::UvMax() const {
    return {static_cast<float>(rect_.x + rect_.width) / static_cast<float>(texture_->Width()),
            static_cast<float>(rect_.y + rect_.height) / static_cast<float>(texture_->Height())};
}

std::string Textures::ResolvePath(const std::string_view name, std::string& error) {
    const Resources::ResolvedName resolved = Resources::Resolve(name);
    if (!resolved.error.empty()) {
        error = resolved.error;
        return {};
    }
    // The name was checked against the root as a JSON asset; the picture sits beside it.
    std::filesystem::path path(resolved.path);
    path.replace_extension(".png");
    std::error_code ec;
    // The check is repeated for the picture because it is a different file from the one Resolve
    // looked at, and a link in its place could lead elsewhere. Canonical paths have links and ".."
    // resolved.
    const auto root = std::filesystem::weakly_canonical(Resources::AssetRoot(), ec);
    const auto file = std::filesystem::weakly_canonical(path, ec);
    // Paths are compared part by part, not as text, so /game/assets2 does not pass for
    // /game/assets. The file is inside when the whole root matches; an empty last part, left by a
    // trailing slash, is allowed.
    const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || (rootEnd != root.end() && !rootEnd->empty())) {
        error = "texture name '" + std::string(name) + "' leads outside the asset root";
        return {};
    }
    return file.string();
}

std::shared_ptr<Texture2D> Textures::Get(const std::string_view name) {
    Cache& cache = TheCache();
    if (const auto hit = cache.hits.find(name); hit != cache.hits.end()) return hit->second;
    // A name that failed once returns null without touching the disk or logging again, until Drop,
    // ReleaseUnused or Clear forgets it.
    if (cache.misses.contains(name)) return nullptr;
    std::string error;
    const std::string path = ResolvePath(name, error);
    std::shared_ptr<Texture2D> texture;
    // LoadPng runs only when the name resolved; either way `error` holds the reason for the
    // message below.
    if (error.empty()) texture = Texture2D::LoadPng(path, std::string(name), error);
    if (!texture) {
        Log::Error("Texture '" + std::string(name) + "' cannot be loaded: " + error);
        cache.misses.emplace(std::string(name), error);
        return nullptr;
    }
    cache.hits.emplace(std::string(name), texture);
    return texture;
}

bool Textures::Drop(const std::string_view name) {
    Cache& cache = TheCache();
    bool dropped = false;
    if (const auto it = cache.hits.find(name); it != cache.hits.end()) {
        cache.hits.erase(it);
        dropped = true;
    }
    // A remembered failure is forgotten too, so the next Get tries the file again, but the result
    // stays false because no texture was dropped.
    if (const auto it = cache.misses.find(name); it != cache.misses.end()) cache.misses.erase(it);
    return dropped;
}

bool Textures::IsCached(const std::string_view name) { return TheCache().hits.contains(name); }
std::size_t Textures::CachedCount() { return TheCache().hits.size(); }

std::size_t Textures::ReleaseUnused() {
    Cache& cache = TheCache();
    // A use count of 1 means that the cache is the only holder.
    const std::size_t released = std::erase_if(cache.hits, [](const auto& entry) { return entry.second.use_count() == 1; });
    // Failures go as well, so those names are tried again; they are not part of the returned
    // count.
    cache.misses.clear();
    return released;
}

// Only the cache's own references go; a texture held elsewhere lives on, and the next Get by its
// name reads a second one.
void Textures::Clear() {
    TheCache().hits.clear();
    TheCache().misses.clear();
}

}  // namespace Engine
