#pragma once
// Reading the frame just drawn back into memory or a PNG file (screenshots, pictures of the
// game for its own use). Call between drawing and presenting.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class RenderDevice;

// RGBA8 rows, bottom row first; empty when the device cannot read back (the null device).
std::vector<uint8_t> ReadFrame(RenderDevice& device, int32_t width, int32_t height);
// Writes the frame as a PNG (top row first, as image files are); false with `error` set.
bool SaveScreenshot(RenderDevice& device, int32_t width, int32_t height, const std::string& path, std::string& error);

// RGBA8 rows, bottom row first, as the bytes of a PNG file (top row first, as image files are);
// empty when the sizes disagree or the image cannot be encoded.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);

// Tests keep pictures to look at: when RUGBY_SCREENSHOT_DIR names a folder, the frame is saved
// there as `name`.png. True when it was saved or nobody asked for it; false with `error` set.
bool KeepScreenshot(RenderDevice& device, int32_t width, int32_t height, const std::string& name, std::string& error);

}  // namespace Engine
