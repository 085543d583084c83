#pragma once
// Engine::DevView: a top-down picture of the pitch written to a PNG file, so a match
// can be looked at without a window. It shows the debug drawings of the frame
// (Engine::Debug) and markers the caller gives (players with their numbers, the
// ball, formation slots as rings) over a plain field with a metre grid and the
// lines the caller marks on it.
//
// Frame: world x runs across the image to the right, world z along it upwards
// (looking down the y axis); the caller gives the world rectangle, in metres, and
// the image size in pixels. Spheres and markers are drawn as discs of their radius.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace Engine {

struct DevMarker {
    Vector3 position;           // world position; y is ignored
    Color color = Color(1, 1, 1, 1);
    float radius = 0.6f;        // metres
    int label = -1;             // a number 0 to 99 written on the disc; none when outside that
    bool ring = false;          // only the outline, in the colour
};

// A straight line marked on the field (a try line, the halfway line).
struct DevLine {
    Vector3 start;              // world positions; y is ignored
    Vector3 end;
    Color color = Color(1, 1, 1, 0.6f);
};

struct DevViewSettings {
    // The world rectangle shown, metres: x across, z along.
    float minX = -40.0f;
    float maxX = 40.0f;
    float minZ = -60.0f;
    float maxZ = 60.0f;
    // The image size, pixels (1 to kMaxSide each).
    int width = 640;
    int height = 960;
    Color background = Color(0.16f, 0.42f, 0.18f, 1.0f);
    float gridSpacing = 10.0f;  // metres between grid lines; 0 for none
    Color gridColor = Color(1.0f, 1.0f, 1.0f, 0.15f);
    std::vector<DevLine> fieldLines;  // drawn over the grid, under everything else
    bool drawDebugShapes = true;
};

// An RGBA picture, rows top to bottom, 4 bytes a pixel.
struct DevImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // 0xRRGGBBAA of pixel (x, y); 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;
};

class DevView {
public:
    static constexpr int kMaxSide = 8192;

    // Draws the picture (empty when the settings are unusable).
    static DevImage Render(const DevViewSettings& settings, std::span<const DevMarker> markers = {});
    // Draws and writes it; false with a logged error (and *error set) when the
    // settings are unusable or the file cannot be written.
    static bool WritePng(const std::string& path, const DevViewSettings& settings,
                         std::span<const DevMarker> markers = {}, std::string* error = nullptr);
};

}  // namespace Engine
