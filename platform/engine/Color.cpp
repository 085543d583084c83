// Colour space conversions.
#include "engine/Color.h"

#include "engine/Resources.h"

namespace Engine {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; leaving here with 0 also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // Position on a circle of six sectors, with red at 0, green at 2 and blue at 4. For (0.9, 0.1,
    // 0.5) it is (0.1 - 0.5) / 0.8 = -0.5, and Repeat wraps -0.5 / 6 to about 0.917.
    if (max == rgb.r) sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g) sector = 2.0f + (rgb.b - rgb.r) / delta;
    else sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::Read(const AssetReader& reader, const std::string_view field) {
    const AssetReader color = reader.Object(field);
    return {color.Float("r"), color.Float("g"), color.Float("b"), color.Float("a", 1.0f)};
}

Color Color::HSVToRGB(const float h, const float s, const float v) {
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Min keeps the index at 5 should rounding bring sector up to 6.
    const int i = Mathf::Min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // With h = 1/3 and s = v = 1, i is 2 and f, p and t are 0, which gives pure green. Alpha is
    // not an input: the constructor's default of 1 applies.
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace Engine
