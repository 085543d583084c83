#pragma once
// Engine::UI::Font: a TrueType font rasterised into atlas pages, one per pixel size.
//
// A page holds every glyph of the toolkit's character set: printable ASCII and Latin-1, Latin
// Extended-A (the accented letters of French, Italian and Spanish names and terms, Œ, Š),
// typographic quotes and dashes, the ellipsis, the bullet, the euro and the trade mark sign.
// A character outside it is drawn as '?'. Pages are baked on first use (text of a new size),
// never in a steady frame; font sizes are em sizes in pixels, kerning comes from the font's
// kerning tables. Atlas pixels are RGBA8, white with the coverage in alpha, the bottom row
// first (as Texture2D keeps them), so v runs up.
// The DejaVu fonts of the system are the default faces.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

struct Glyph {
    char32_t Codepoint = 0;
    int32_t Index = 0;        // in the font, for kerning
    float X0, Y0, X1, Y1;     // quad from the pen on the baseline, pixels, y up
    float U0, V0, U1, V1;     // atlas coordinates, v up
    float Advance = 0.0f;
};

class FontPage {
public:
    int32_t PixelSize() const { return pixelSize_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Width × height RGBA8 pixels, the bottom row first.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative: below the baseline
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Texture coordinates of a plain white texel of the atlas.
    Vector2 WhiteUV() const { return whiteUV_; }
    // The atlas as a texture, made on first use (by the drawing backend).
    const Texture2D* Texture() const;

    // The glyph of a character, or the fallback '?'.
    const Glyph& Find(char32_t codepoint) const;
    bool Contains(char32_t codepoint) const;
    // Extra advance between two glyphs, in pixels (usually negative or 0).
    float Kerning(const Glyph& left, const Glyph& right) const;

private:
    friend class Font;
    const class Font* font_ = nullptr;
    int32_t pixelSize_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> latin1_;  // 0..255 directly, missing ones with Index -1
    std::vector<Glyph> others_;  // sorted by codepoint
    const Glyph* fallback_ = nullptr;
    Vector2 whiteUV_;
    mutable std::shared_ptr<Texture2D> texture_;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font in a TrueType file; null, with an error naming the file, when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans (regular or bold) from the system's fonts, loaded once.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    // Where the default faces are looked for.
    static std::string SystemFontDirectory();

    const std::string& Name() const { return name_; }
    // The page of that pixel size (1..256), baked on first use.
    const FontPage& Page(int32_t pixelSize);
    // The characters every page holds.
    static std::span<const char32_t> CharacterSet();

private:
    friend class FontPage;
    Font() = default;
    void Bake(FontPage& page, int32_t pixelSize) const;

    struct Info;
    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::vector<std::unique_ptr<FontPage>> pages_;
};

// Decodes UTF-8; malformed bytes read as U+FFFD. Returns the bytes used (at least 1).
int DecodeUtf8(std::string_view text, std::size_t at, char32_t& codepoint);

}  // namespace Engine::UI
