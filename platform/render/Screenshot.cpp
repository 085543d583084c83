/*
 * Turns a device's frame into bottom-up RGBA pixels and PNG images. SaveScreenshot gets its pixels
 * from ReadFrame, and KeepScreenshot only builds a path before calling it, while EncodePng works
 * on pixels the caller already has and touches no device. Both PNG routes turn the picture over
 * without copying it.
 */
#include "render/Screenshot.h"

#include <cstdlib>

#include <stb/stb_image_write.h>

#include "render/RenderDevice.h"

namespace Engine {

std::vector<uint8_t> ReadFrame(RenderDevice& device, const int32_t width, const int32_t height) {
    // Checked before the casts below, where a negative size would become a huge unsigned one.
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    if (!device.ReadPixels(RectInt(0, 0, width, height), pixels)) return {};
    return pixels;
}

bool SaveScreenshot(RenderDevice& device, const int32_t width, const int32_t height, const std::string& path,
                    std::string& error) {
    const std::vector<uint8_t> pixels = ReadFrame(device, width, height);
    if (pixels.empty()) {
        error = "the frame cannot be read back";
        return false;
    }
    // Image files run top to bottom: start at the last row and step backwards.
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    // For a 4 x 3 frame the stride is 16, so the encoder starts at byte 32 and the negative stride
    // takes it to 16 and then 0.
    const uint8_t* const lastRow = pixels.data() + stride * static_cast<std::size_t>(height - 1);
    if (stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(stride)) == 0) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const int32_t width, const int32_t height, const std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return {};
    std::vector<uint8_t> file;
    // The encoder takes a plain function pointer, so the lambda captures nothing and the vector
    // arrives through `context`. Appending keeps the bytes in order however many pieces come.
    const auto append = [](void* const context, void* const data, const int size) {
        auto* const out = static_cast<std::vector<uint8_t>*>(context);
        const auto* const bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    const uint8_t* const lastRow = rgba.data() + stride * static_cast<std::size_t>(height - 1);
    if (stbi_write_png_to_func(append, &file, width, height, 4, lastRow, -static_cast<int>(stride)) == 0) return {};
    return file;
}

bool KeepScreenshot(RenderDevice& device, const int32_t width, const int32_t height, const std::string& name, std::string& error) {
    const char* const dir = std::getenv("RUGBY_SCREENSHOT_DIR");
    if (dir == nullptr) return true;
    return SaveScreenshot(device, width, height, std::string(dir) + "/" + name + ".png", error);
}

}  // namespace Engine
