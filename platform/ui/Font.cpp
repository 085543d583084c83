/*
 * Turns a TrueType file into glyph atlases and answers the per-character questions of text layout.
 * Load reads the file into data_ and sets up the stb state over it. Page then bakes one FontPage
 * for each pixel size asked for and keeps it, so later calls for that size only search the list. A
 * baked page holds its pixels, metrics and glyph tables, which Find, Contains and Kerning read.
 * Kerning also goes back to the font through font_, so a page must not be used after its Font is
 * gone.
 */
#include "ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "render/Texture2D.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace Engine::UI {

// Defined here so that the stb types stay out of the header, which only declares the name.
struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

std::vector<char32_t> BuildCharacterSet() {
    std::vector<char32_t> set;
    // The set has 331 entries: 95 from the ASCII range, 224 from 0xA0 to 0x17F and the 12 listed
    // below. The gap from 0x7F to 0x9F holds only control codes.
    for (char32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c) set.push_back(c);
    for (const char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC, 0x2122}) {
        set.push_back(c);
    }
    return set;
}

const std::vector<char32_t>& CharacterSetVector() {
    static const std::vector<char32_t> set = BuildCharacterSet();
    return set;
}

}  // namespace

// The span views a function-level static, so it stays valid for as long as the program runs.
std::span<const char32_t> Font::CharacterSet() { return CharacterSetVector(); }

// The lead byte gives the length, and each continuation byte adds six bits: C3 A9 gives 0x03, then
// (0x03 << 6) | 0x29 = 0xE9. `at` must be less than text.size(), as the lead byte is read without
// a check.
int DecodeUtf8(const std::string_view text, const std::size_t at, char32_t& codepoint) {
    const auto byte = [&](const std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    int length = 0;
    char32_t value = 0;
    if (b0 < 0x80) {
        codepoint = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        value = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        value = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        value = b0 & 0x07;
    } else {
        codepoint = 0xFFFD;
        return 1;
    }
    // A sequence cut off by the end of the text uses up one byte, so a caller that steps by the
    // result still moves forward.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        codepoint = 0xFFFD;
        return 1;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(at + static_cast<std::size_t>(i));
        // Only the lead byte is used up here, because the byte that broke the sequence may itself
        // start a valid character.
        if ((b & 0xC0) != 0x80) {
            codepoint = 0xFFFD;
            return 1;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are malformed too.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The shape was right but the value is not, so the full length is still returned: C0 80
    // decodes to 0, below the minimum of 0x80 for two bytes, and reads as one U+FFFD.
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    codepoint = value;
    return length;
}

// Defaulted here rather than in the header, because unique_ptr<Info> needs the complete Info to
// delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (const std::string fault = Resources::RegularFileError(path, path); !fault.empty()) {
        Log::Error("Font: " + fault);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("Font: cannot open \"{0}\".", path));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // One read of the whole file: a face is most of a megabyte, too much to take a character at a time.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which becomes an empty buffer and is refused below.
    font->data_.resize(size > 0 ? static_cast<std::size_t>(size) : 0u);
    in.read(reinterpret_cast<char*>(font->data_.data()), static_cast<std::streamsize>(font->data_.size()));
    // Keeps only the bytes that were really read. data_ must not change after this, since stb
    // keeps a pointer into it.
    font->data_.resize(static_cast<std::size_t>(in.gcount()));
    font->info_ = std::make_unique<Info>();
    // stb is not told the buffer's size, so an empty one is turned into -1 before it can read a
    // header.
    const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->info_->font, font->data_.data(), offset) == 0) {
        Log::Error(Format("Font: \"{0}\" is not a TrueType font.", path));
        return nullptr;
    }
    const std::size_t slash = path.find_last_of('/');
    font->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    return font;
}

std::string Font::SystemFontDirectory() { return "/usr/share/fonts/truetype/dejavu/"; }

std::shared_ptr<Font> Font::Default() {
    // The result is kept even when it is null: a failed load is logged once and not tried again.
    static const std::shared_ptr<Font> font = Load(SystemFontDirectory() + "DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static const std::shared_ptr<Font> font = Load(SystemFontDirectory() + "DejaVuSans-Bold.ttf");
    return font;
}

// Sizes outside the range share the page of the nearest limit, so 300 gives the 256 page. Pages
// are held by pointer, so references returned earlier stay valid when pages_ grows.
const FontPage& Font::Page(int32_t pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    for (const auto& page : pages_) {
        if (page->pixelSize_ == pixelSize) return *page;
    }
    auto page = std::make_unique<FontPage>();
    Bake(*page, pixelSize);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

void Font::Bake(FontPage& page, const int32_t pixelSize) const {
    const stbtt_fontinfo& info = info_->font;
    const std::vector<char32_t>& set = CharacterSetVector();
    page.font_ = this;
    page.pixelSize_ = pixelSize;
    // Maps the em square to pixelSize. STBTT_POINT_SIZE below asks the packer for the same
    // mapping; the two must agree, or metrics and kerning would not match the glyphs.
    page.scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    page.ascent_ = ascent * page.scale_;
    page.descent_ = descent * page.scale_;
    page.lineGap_ = lineGap * page.scale_;

    std::vector<int> codepoints(set.begin(), set.end());
    // Runs parallel to the set: packed[i] describes set[i].
    std::vector<stbtt_packedchar> packed(set.size());
    std::vector<unsigned char> alpha;
    int size = 128;
    // Glyphs are packed into size × size; the rows below them hold a white block that
    // untextured quads sample, so images and text can share one batch.
    constexpr int kWhiteRows = 4;
    // Tries 128 and doubles until all glyphs fit, up to 4096. The buffer is cleared on each try,
    // as a failed one leaves glyphs behind. The packer is told only size × size, so it cannot
    // touch the white rows, and its padding of 1 keeps neighbours apart under bilinear sampling.
    while (true) {
        alpha.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size + kWhiteRows), 0);
        stbtt_pack_context context;
        stbtt_PackBegin(&context, alpha.data(), size, size, 0, 1, nullptr);
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        const int fitted = stbtt_PackFontRanges(&context, info_->font.data, 0, &range, 1);
        stbtt_PackEnd(&context);
        if (fitted != 0 || size >= 4096) break;
        size *= 2;
    }
    const int height = size + kWhiteRows;
    for (int y = size; y < height; ++y) {
        for (int x = 0; x < kWhiteRows; ++x) alpha[static_cast<std::size_t>(y * size + x)] = 255;
    }
    page.width_ = size;
    page.height_ = height;
    page.pixels_.resize(alpha.size() * 4);
    // The packer writes rows from the top; textures keep the bottom row first.
    const auto rowBytes = static_cast<std::size_t>(size);
    const auto rows = static_cast<std::size_t>(height);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t from = row * rowBytes;
        // With size 128 and height 132, row 0 goes to row 131 and row 128, the first white one, to
        // row 3.
        const std::size_t to = (rows - 1 - row) * rowBytes;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            uint8_t* const pixel = &page.pixels_[(to + x) * 4];
            // Colour is white even where coverage is 0, so blending between texels at a glyph's
            // edge changes only alpha.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = alpha[from + x];
        }
    }
    // The white block is now rows 0..3 from the bottom; its centre texel.
    page.whiteUV_ = {1.5f / static_cast<float>(size), 1.5f / static_cast<float>(height)};
    const float w = static_cast<float>(size);
    const auto h = static_cast<float>(height);
    // Slots that the set doesn't fill, such as control codes, keep Index -1 and so lead to the
    // fallback.
    page.latin1_.assign(256, Glyph{0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f});
    for (std::size_t i = 0; i < set.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g{};
        g.Codepoint = set[i];
        g.Index = stbtt_FindGlyphIndex(&info, static_cast<int>(set[i]));
        if (g.Index == 0) g.Index = -1;  // not in this font: drawn as the fallback
        g.X0 = p.xoff;
        g.X1 = p.xoff2;
        // stb counts y downwards from the baseline, so the signs flip and the ends swap: yoff -10
        // and yoff2 2 become Y0 -2 and Y1 10.
        g.Y0 = -p.yoff2;
        g.Y1 = -p.yoff;
        g.U0 = p.x0 / w;
        g.U1 = p.x1 / w;
        // Divides by the full height, white rows included, to match the flip above: y1 = 33 in a
        // height of 132 gives 0.75.
        g.V0 = 1.0f - p.y1 / h;  // bottom of the quad
        g.V1 = 1.0f - p.y0 / h;
        g.Advance = p.xadvance;
        if (set[i] < 256) {
            page.latin1_[set[i]] = g;
        } else {
            page.others_.push_back(g);
        }
    }
    // Contains and Find use a binary search, which needs this order.
    std::sort(page.others_.begin(), page.others_.end(), [](const Glyph& a, const Glyph& b) { return a.Codepoint < b.Codepoint; });
    // Points into latin1_, which must not be resized or reassigned from here on.
    page.fallback_ = &page.latin1_['?'];
}

const Texture2D* FontPage::Texture() const {
    // Baking leaves the texture unmade, so text can be measured from a page before anything is
    // uploaded.
    if (!texture_) {
        // Bilinear: snapped text maps texels to pixels one to one (no blur), while rotated or
        // scaled text and world labels stay smooth; the white block is wide enough for it.
        texture_ = Texture2D::Create(Format("{0} {1}px", font_->Name(), pixelSize_), width_, height_, pixels_);
    }
    return texture_.get();
}

bool FontPage::Contains(const char32_t codepoint) const {
    if (codepoint < 256) return latin1_[codepoint].Index >= 0;
    const auto it = std::lower_bound(others_.begin(), others_.end(), codepoint,
                                     [](const Glyph& g, const char32_t c) { return g.Codepoint < c; });
    // lower_bound gives the first entry not below the codepoint, so equality must be tested:
    // 0x2015 lands on 0x2018.
    return it != others_.end() && it->Codepoint == codepoint && it->Index >= 0;
}

const Glyph& FontPage::Find(const char32_t codepoint) const {
    if (codepoint < 256) {
        const Glyph& g = latin1_[codepoint];
        return g.Index >= 0 ? g : *fallback_;
    }
    const auto it = std::lower_bound(others_.begin(), others_.end(), codepoint,
                                     [](const Glyph& g, const char32_t c) { return g.Codepoint < c; });
    return it != others_.end() && it->Codepoint == codepoint && it->Index >= 0 ? *it : *fallback_;
}

float FontPage::Kerning(const Glyph& left, const Glyph& right) const {
    // Index -1 marks a character the font lacks, which has no kerning pairs. The table's values
    // are in font units, hence the scale.
    if (left.Index <= 0 || right.Index <= 0) return 0.0f;
    return stbtt_GetGlyphKernAdvance(&font_->info_->font, left.Index, right.Index) * scale_;
}

}  // namespace Engine::UI
