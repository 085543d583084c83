// The development view: a software rasteriser just big enough for a pitch seen from
// above (blended pixels, clipped lines, ellipse outlines and discs), and the PNG
// writer. Every shape is clipped to the picture first, so no coordinate, however
// large or non-finite, costs more than the picture's own size.
#include "engine/DevView.h"

#include <algorithm>
#include <cmath>
#include <stb/stb_image_write.h>

#include "engine/Debug.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Rounds to the nearest byte, so 0.5 gives 127.5 and then 128. The range tests come first so that
// lround sees only values between 0 and 1, and infinity ends at 255.
uint8_t ToByte(const float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

// Maps world positions to pixels and draws into an image it doesn't own. The image must outlive
// the canvas and have its bytes allocated before the first drawing call. The settings must have
// passed SettingsFault, which rules out a zero-sized world rectangle in the scale divisions.
class Canvas {
public:
    Canvas(DevImage& image, const DevViewSettings& s)
        : image_(image),
          scaleX_(static_cast<float>(s.width) / (s.maxX - s.minX)),
          scaleZ_(static_cast<float>(s.height) / (s.maxZ - s.minZ)),
          minX_(s.minX),
          maxZ_(s.maxZ) {}

    float PixelX(const float x) const { return (x - minX_) * scaleX_; }
    // Measured down from maxZ because rows run top to bottom while z grows upwards. With the
    // default settings the scale is 960 / 120 = 8, so z = 60 maps to row 0 and z = 0 to row 480.
    float PixelY(const float z) const { return (maxZ_ - z) * scaleZ_; }
    float ScaleX() const { return scaleX_; }
    float ScaleZ() const { return scaleZ_; }

    void Fill(const Color& c) {
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) Set(x, y, c);
        }
    }

    // Mixes a colour over the pixel already there; pixels outside the picture are ignored, so
    // callers may pass any integer position. A non-finite alpha counts as 0 and leaves the colour
    // as it was. Blue at alpha 0.5 over black gives a blue byte of 128.
    void Blend(const int x, const int y, const Color& c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        const float a = std::clamp(std::isfinite(c.a) ? c.a : 0.0f, 0.0f, 1.0f);
        uint8_t* const p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
        const float channels[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const float src = std::clamp(std::isfinite(channels[i]) ? channels[i] : 0.0f, 0.0f, 1.0f);
            p[i] = ToByte(src * a + (p[i] / 255.0f) * (1.0f - a));
        }
        p[3] = 255;
    }

    // A one-pixel line between pixel positions, clipped to the picture: one pixel for
    // each column (or row, for steep lines) it crosses.
    void Line(float x0, float y0, float x1, float y1, const Color& c) {
        // The end points are by-value copies that clipping moves onto the picture, so the casts
        // and the loop below work on bounded numbers.
        if (!ClipToPicture(x0, y0, x1, y1)) return;
        const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
        // Swapping the axes of a steep line lets one loop serve both cases: x0 and x1 then hold
        // rows, and the Blend call swaps them back. The loop steps along the longer axis, so the
        // line has no gaps.
        if (steep) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const float dx = x1 - x0;
        // dx is the longer extent, so the slope lies between -1 and 1. It is 0 only when both ends
        // coincide, and then a single pixel is drawn.
        const float slope = dx > 0.0f ? (y1 - y0) / dx : 0.0f;
        const int first = static_cast<int>(std::floor(x0));
        const int last = static_cast<int>(std::floor(x1));
        for (int major = first; major <= last; ++major) {
            // Samples at the pixel's centre, but never beyond the ends: a line starting at 2.7
            // samples pixel 2 at 2.7, not 2.5, so the minor coordinate isn't extrapolated outside
            // the clipped segment.
            const float along = std::clamp(static_cast<float>(major) + 0.5f, x0, x1);
            const int minor = static_cast<int>(std::floor(y0 + (along - x0) * slope));
            if (steep) {
                Blend(minor, major, c);
            } else {
                Blend(major, minor, c);
            }
        }
    }

    // An ellipse outline of radii rx, ry pixels around (cx, cy).
    void Ellipse(const float cx, const float cy, const float rx, const float ry, const Color& c) {
        if (!Visible(cx, cy, rx, ry)) return;
        const float perimeter = 2.0f * 3.14159265f * std::max(rx, ry);
        // About one chord for every two pixels of the larger radius's circle: a radius of 10 gives
        // 62.8 / 2, so 31 segments. Clamping before the cast bounds the work and keeps a huge
        // radius within the range of int.
        const int segments = static_cast<int>(std::clamp(perimeter / 2.0f, 12.0f, 2048.0f));
        float px = cx + rx;
        float py = cy;
        for (int i = 1; i <= segments; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
            const float nx = cx + rx * std::cos(angle);
            const float ny = cy + ry * std::sin(angle);
            Line(px, py, nx, ny, c);
            px = nx;
            py = ny;
        }
    }

    // A filled ellipse; pixels whose centres lie inside it are blended.
    void Disc(const float cx, const float cy, const float rx, const float ry, const Color& c) {
        // Visible accepts a radius of 0, which the divisions below can't take, so it is refused
        // here.
        if (!Visible(cx, cy, rx, ry) || rx <= 0.0f || ry <= 0.0f) return;
        const float w = static_cast<float>(image_.width - 1);
        const float h = static_cast<float>(image_.height - 1);
        // The bounding box is clamped as floats before the casts, since a radius such as 1e30
        // doesn't fit in an int. A disc that covers the picture visits each pixel once.
        const int x0 = static_cast<int>(std::clamp(std::floor(cx - rx), 0.0f, w));
        const int x1 = static_cast<int>(std::clamp(std::ceil(cx + rx), 0.0f, w));
        const int y0 = static_cast<int>(std::clamp(std::floor(cy - ry), 0.0f, h));
        const int y1 = static_cast<int>(std::clamp(std::ceil(cy + ry), 0.0f, h));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // The offset of the pixel's centre in units of the radius, so the ellipse becomes
                // a unit circle. With cx = 50 and rx = 10, pixel 40 gives -0.95 and can be inside,
                // while pixel 39 gives -1.05 and can't.
                const float u = (static_cast<float>(x) + 0.5f - cx) / rx;
                const float v = (static_cast<float>(y) + 0.5f - cy) / ry;
                if (u * u + v * v <= 1.0f) Blend(x, y, c);
            }
        }
    }

private:
    // Overwrites without mixing and without a bounds check, so x and y must lie in the picture, as
    // the loops in Fill ensure.
    void Set(const int x, const int y, const Color& c) {
        uint8_t* const p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = 255;
    }

    // Refuses non-finite and negative radii, then tests whether the ellipse's bounding box touches
    // the picture. A true result can still mean that no pixel is covered.
    bool Visible(const float cx, const float cy, const float rx, const float ry) const {
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) return false;
        if (rx < 0.0f || ry < 0.0f) return false;
        return cx + rx >= 0.0f && cy + ry >= 0.0f && cx - rx <= static_cast<float>(image_.width) &&
               cy - ry <= static_cast<float>(image_.height);
    }

    // Cohen-Sutherland clipping to [0, width) x [0, height), in doubles. Each cut
    // point is found from the slope, which stays exact for very long lines.
    bool ClipToPicture(float& fx0, float& fy0, float& fx1, float& fy1) const {
        if (!std::isfinite(fx0) || !std::isfinite(fy0) || !std::isfinite(fx1) || !std::isfinite(fy1)) return false;
        // The small margin keeps the clipped end below the width after conversion back to float,
        // so its floor is at most the last column. The same holds for rows.
        const double maxX = static_cast<double>(image_.width) - 0.001;
        const double maxY = static_cast<double>(image_.height) - 0.001;
        enum : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
        // One bit for each side the point lies beyond; 0 means inside, and a point past a corner
        // carries two bits.
        const auto code = [&](const double x, const double y) {
            return (x < 0.0 ? kLeft : 0) | (x > maxX ? kRight : 0) | (y < 0.0 ? kTop : 0) | (y > maxY ? kBottom : 0);
        };
        double x0 = fx0, y0 = fy0, x1 = fx1, y1 = fy1;
        int c0 = code(x0, y0);
        int c1 = code(x1, y1);
        // Each pass moves one end onto a picture edge. For a 100 x 200 picture, a line from (-50,
        // 100) to (150, 100) becomes (0, 100) and then (99.999, 100), and the third pass accepts
        // it. The limit ends the loop even if rounding keeps leaving an end outside.
        for (int pass = 0; pass < 8; ++pass) {
            if ((c0 | c1) == 0) {
                fx0 = static_cast<float>(x0);
                fy0 = static_cast<float>(y0);
                fx1 = static_cast<float>(x1);
                fy1 = static_cast<float>(y1);
                return true;
            }
            // Both ends lie beyond the same side, so the line can't cross the picture.
            if ((c0 & c1) != 0) return false;
            const int outside = c0 != 0 ? c0 : c1;
            double x = 0.0;
            double y = 0.0;
            // The other end doesn't share this side's bit, or the test above would have returned,
            // so the two x values differ and the division has a non-zero divisor. The same
            // reasoning covers y in the other branch.
            if (outside & (kLeft | kRight)) {
                x = (outside & kLeft) ? 0.0 : maxX;
                y = y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
            } else {
                y = (outside & kTop) ? 0.0 : maxY;
                x = x0 + (x1 - x0) * ((y - y0) / (y1 - y0));
            }
            if (!std::isfinite(x) || !std::isfinite(y)) return false;
            // The codes can't be equal here, because equal non-zero codes were rejected above, so
            // this comparison identifies which end was cut.
            if (outside == c0) {
                x0 = x;
                y0 = y;
                c0 = code(x0, y0);
            } else {
                x1 = x;
                y1 = y;
                c1 = code(x1, y1);
            }
        }
        return false;
    }

    DevImage& image_;
    float scaleX_;
    float scaleZ_;
    float minX_;
    float maxZ_;
};

// Why settings cannot be drawn, or null when they can.
const char* SettingsFault(const DevViewSettings& s) {
    // The limit is also spelled out in the message, so kMaxSide and the text have to change
    // together.
    if (s.width < 1 || s.height < 1 || s.width > DevView::kMaxSide || s.height > DevView::kMaxSide) {
        return "the picture must be 1 to 8192 pixels a side";
    }
    // Equal bounds are refused too, since Canvas divides by the differences. Writing the
    // comparisons negated makes NaN fail them as well.
    if (!std::isfinite(s.minX) || !std::isfinite(s.maxX) || !std::isfinite(s.minZ) || !std::isfinite(s.maxZ) ||
        !(s.maxX > s.minX) || !(s.maxZ > s.minZ)) {
        return "the world rectangle must be finite with its maximum above its minimum";
    }
    return nullptr;
}

void DrawGrid(Canvas& canvas, const DevViewSettings& s) {
    if (!(s.gridSpacing > 0.0f) || !std::isfinite(s.gridSpacing)) return;
    // No grid finer than two pixels: it would only tint the field.
    if (s.gridSpacing * canvas.ScaleX() < 2.0f || s.gridSpacing * canvas.ScaleZ() < 2.0f) return;
    // Whole multiples of the spacing; at most one line every two pixels, as checked above.
    const double firstX = std::ceil(static_cast<double>(s.minX) / s.gridSpacing);
    const double lastX = std::floor(static_cast<double>(s.maxX) / s.gridSpacing);
    // i counts multiples, and each position is computed afresh from it, so rounding errors don't
    // add up. With the default settings x runs from -4 to 4 times 10 metres.
    for (double i = firstX; i <= lastX; i += 1.0) {
        // A line exactly at maxX maps to the column just past the last one, and clipping discards
        // it; with the default settings that is x = 40 at pixel 640.
        const float px = canvas.PixelX(static_cast<float>(i * s.gridSpacing));
        canvas.Line(px, 0.0f, px, static_cast<float>(s.height), s.gridColor);
    }
    const double firstZ = std::ceil(static_cast<double>(s.minZ) / s.gridSpacing);
    const double lastZ = std::floor(static_cast<double>(s.maxZ) / s.gridSpacing);
    for (double i = firstZ; i <= lastZ; i += 1.0) {
        const float py = canvas.PixelY(static_cast<float>(i * s.gridSpacing));
        canvas.Line(0.0f, py, static_cast<float>(s.width), py, s.gridColor);
    }
}

// Height plays no part, as only x and z are mapped. The two axes may have different scales, so a
// sphere becomes an ellipse with its own radius on each axis.
void DrawShape(Canvas& canvas, const DebugShape& shape) {
    const float cx = canvas.PixelX(shape.start.x);
    const float cy = canvas.PixelY(shape.start.z);
    const float rx = shape.radius * canvas.ScaleX();
    const float ry = shape.radius * canvas.ScaleZ();
    switch (shape.kind) {
        case DebugShapeKind::Line:
            canvas.Line(cx, cy, canvas.PixelX(shape.end.x), canvas.PixelY(shape.end.z), shape.color);
            break;
        case DebugShapeKind::WireSphere: canvas.Ellipse(cx, cy, rx, ry, shape.color); break;
        case DebugShapeKind::Sphere: canvas.Disc(cx, cy, rx, ry, shape.color); break;
    }
}

// Digits 0 to 9, three pixels wide and five high, one row a byte (bit 2 the left column).
constexpr uint8_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// A number centred on a pixel position, in blocks of `scale` pixels, dark on a light colour
// and light on a dark one.
void DrawLabel(Canvas& canvas, const float cx, const float cy, const int label, const int scale,
               const Color& under) {
    const int digits[2] = {label / 10, label % 10};
    // A label below 10 skips its leading zero. DrawMarker passes only 0 to 99, which keeps the
    // index into kDigitRows within 0 to 9.
    const int first = label >= 10 ? 0 : 1;
    const int count = 2 - first;
    // Each digit takes three blocks and a gap of one, without a gap after the last: 3 blocks for
    // one digit, 7 for two. At scale 3 a single digit is 9 pixels wide, so centred on column 50 it
    // starts at 50 - 4 = 46.
    const int width = (count * 4 - 1) * scale;
    const int left = static_cast<int>(std::lround(cx)) - width / 2;
    const int top = static_cast<int>(std::lround(cy)) - (5 * scale) / 2;
    // A weighted brightness in which green counts most. The weights add up to 1, so white gives 1
    // and gets black ink, while pure red gives 0.299 and gets white ink.
    const float light = 0.299f * under.r + 0.587f * under.g + 0.114f * under.b;
    const Color ink = light > 0.55f ? Color(0.0f, 0.0f, 0.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
    for (int d = 0; d < count; ++d) {
        const uint8_t* const rows = kDigitRows[digits[first + d]];
        const int x0 = left + d * 4 * scale;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Shifts the mask from bit 2 to bit 0 as the column goes from left to right; a
                // clear bit leaves the disc showing through.
                if ((rows[row] & (4 >> column)) == 0) continue;
                for (int y = 0; y < scale; ++y) {
                    for (int x = 0; x < scale; ++x) canvas.Blend(x0 + column * scale + x, top + row * scale + y, ink);
                }
            }
        }
    }
}

void DrawMarker(Canvas& canvas, const DevMarker& marker) {
    const float cx = canvas.PixelX(marker.position.x);
    const float cy = canvas.PixelY(marker.position.z);
    // At least a few pixels across, so a marker stays visible on a large pitch.
    const float rx = std::max(marker.radius * canvas.ScaleX(), 2.5f);
    // Each axis has its own minimum, so a marker doesn't collapse to a line when the two scales
    // differ greatly.
    const float ry = std::max(marker.radius * canvas.ScaleZ(), 2.5f);
    if (marker.ring) {
        canvas.Ellipse(cx, cy, rx, ry, marker.color);
        // Leaving here means a ring never gets a number, whatever its label.
        return;
    }
    canvas.Disc(cx, cy, rx, ry, marker.color);
    // Drawn after the disc so that the dark edge lies over the fill and sets the marker off from a
    // similar background.
    canvas.Ellipse(cx, cy, rx, ry, Color(0.0f, 0.0f, 0.0f, 0.8f));
    // A label only where it fits inside the disc: two digits take seven blocks across.
    const int scale = static_cast<int>(std::min(2.0f * rx / 8.0f, 2.0f * ry / 6.0f));
    if (marker.label >= 0 && marker.label <= 99 && scale >= 1) {
        DrawLabel(canvas, cx, cy, marker.label, scale, marker.color);
    }
}

}  // namespace

// Packs the bytes by shifting, so red is the top byte on any platform. An empty image has width 0
// and therefore returns 0 for each position.
uint32_t DevImage::PixelAt(const int x, const int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* const p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Paints back to front: background, grid, field lines, debug shapes, markers. Blending depends on
// what is already there, so changing the order changes the picture. Debug shapes are only read, so
// rendering twice in a frame shows them both times.
DevImage DevView::Render(const DevViewSettings& settings, const std::span<const DevMarker> markers) {
    DevImage image;
    if (SettingsFault(settings)) return image;
    image.width = settings.width;
    image.height = settings.height;
    // Allocated before the canvas draws, because Set and Blend index straight into these bytes.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    Canvas canvas(image, settings);
    canvas.Fill(settings.background);
    DrawGrid(canvas, settings);
    for (const DevLine& line : settings.fieldLines) {
        canvas.Line(canvas.PixelX(line.start.x), canvas.PixelY(line.start.z), canvas.PixelX(line.end.x),
                    canvas.PixelY(line.end.z), line.color);
    }
    if (settings.drawDebugShapes) {
        for (const DebugShape& shape : Debug::Shapes()) DrawShape(canvas, shape);
    }
    for (const DevMarker& marker : markers) DrawMarker(canvas, marker);
    return image;
}

bool DevView::WritePng(const std::string& path, const DevViewSettings& settings,
                       const std::span<const DevMarker> markers, std::string* const error) {
    std::string fault;
    // Render reports bad settings only by an empty image, so they are checked here first to obtain
    // the reason for the message.
    if (const char* const settingsFault = SettingsFault(settings)) {
        fault = std::string("DevView: ") + settingsFault;
    } else {
        const DevImage image = Render(settings, markers);
        // The last argument is the length of a row in bytes, four for each pixel with no padding.
        // The writer returns 0 on failure.
        if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
            fault = "DevView: cannot write '" + path + "'";
        }
    }
    if (fault.empty()) return true;
    Log::Error(fault);
    // Written only on failure; after a success the caller's string keeps its old content.
    if (error) *error = fault;
    return false;
}

}  // namespace Engine
