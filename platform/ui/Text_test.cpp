// Fonts (character set, fallback, kerning, UTF-8) and text layout (wrapping, truncation,
// alignment, sharpness at the canvas scale), and world-space labels.
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "render/Texture2D.h"
#include "ui/CanvasDraw.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

TEST(FontTest, TheCharacterSetHasTheLettersOfTheTermsAndAFallback) {
    const std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr) << "DejaVu Sans in " << Font::SystemFontDirectory();
    const FontPage& page = font->Page(20);
    // Compares addresses, not contents: Text::PopulateMesh tells pages apart by pointer, so a
    // second page for the same size would force needless layouts.
    EXPECT_EQ(&page, &font->Page(20)) << "a page is baked once";
    for (const char32_t c : {U'A', U'z', U'0', U'é', U'ñ', U'ç', U'à', U'Œ', U'œ', U'€', U'’', U'–', U'…', U'ß'}) {
        EXPECT_TRUE(page.Contains(c)) << static_cast<uint32_t>(c);
        EXPECT_EQ(page.Find(c).Codepoint, c);
    }
    EXPECT_FALSE(page.Contains(U'漢'));
    // Find gives a usable glyph for a character outside the set, which is why the layout code
    // never checks for a missing one.
    EXPECT_EQ(page.Find(U'漢').Codepoint, U'?');
    EXPECT_GT(page.Ascent(), 0.0f);
    EXPECT_LT(page.Descent(), 0.0f);
    // Four bytes to a pixel.
    EXPECT_EQ(page.Pixels().size(), static_cast<std::size_t>(page.Width() * page.Height() * 4));
    // Kerning pulls a pair like "AV" together.
    EXPECT_LT(page.Kerning(page.Find(U'A'), page.Find(U'V')), 0.0f);
    // A pair without kerning shows that the negative value above belongs to "AV" and is not added
    // to all pairs.
    EXPECT_FLOAT_EQ(page.Kerning(page.Find(U'H'), page.Find(U'H')), 0.0f);
}

TEST(FontTest, MissingFontsAreReportedByName) {
    // Named for the process, so that programs running at once do not share it.
    const std::string empty =
        (std::filesystem::temp_directory_path() / ("FontTestEmpty" + std::to_string(getpid()) + ".ttf")).string();
    // Creates a file of zero bytes, a case apart from a missing file and from one with the wrong
    // contents.
    std::ofstream(empty).close();
    // Capture has to start before the loads and be read before the checks, or the messages would
    // miss the log.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Font::Load("/nonexistent/Missing.ttf"), nullptr);
    EXPECT_EQ(Font::Load(std::string(RUGBY_ASSET_DIR) + "/../CMakeLists.txt"), nullptr);
    EXPECT_EQ(Font::Load(empty), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    std::filesystem::remove(empty);
    EXPECT_NE(log.find("/nonexistent/Missing.ttf"), std::string::npos);
    EXPECT_NE(log.find("is not a TrueType font"), std::string::npos);
    // The path is part of the searched string, since the CMakeLists.txt load alone would already
    // satisfy the check above.
    EXPECT_NE(log.find(empty + "\" is not a TrueType font"), std::string::npos) << log;
}

TEST(FontTest, Utf8DecodesAndMarksMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string decoded;
    };
    // The euro case is written as two literals because a hex escape takes in all hex digits that
    // follow, and the 5 would become part of it.
    const Case cases[] = {
        {"Caf\xC3\xA9", U"Café"},
        {"\xE2\x82\xAC" "5", U"€5"},
        {"\xF0\x9F\x8F\x89", U"\U0001F3C9"},
        {"a\xFFz", U"a\uFFFDz"},          // a byte that starts nothing
        {"\xC3", U"\uFFFD"},              // cut short
        {"\xC0\xAF", U"\uFFFD"},          // overlong: one mark for the sequence
    };
    for (const Case& c : cases) {
        std::u32string out;
        // Steps through the bytes as Decode in Text.cpp does, so a wrong byte count shows up as
        // extra or lost characters.
        for (std::size_t i = 0; i < c.text.size();) {
            char32_t cp = 0;
            i += static_cast<std::size_t>(DecodeUtf8(c.text, i, cp));
            out.push_back(cp);
        }
        EXPECT_EQ(out, c.decoded) << c.text;
    }
}

class TextTest : public Testing::ScreenTest {
protected:
    // The rect sits at 100, 100, but quads are laid out from the rect's own corner, so the
    // expected positions below leave that offset out.
    Text* MakeText(const float w, const float h, const std::string& s) {
        rect = Place(Root(), "Text", 100, 100, w, h);
        Text* const text = rect->GetGameObject()->AddComponent<Text>();
        text->SetText(s);
        text->SetFontSize(20);
        return text;
    }
    void Draw() { DrawCanvases(list); }
    // Bounds of the glyph quads in layout units, before any snapping to pixels. A text without
    // quads gives an inverted, infinite rect.
    Engine::Rect Extent(const Text& text) const {
        Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
        for (const GlyphQuad& q : text.Quads()) {
            lo = Vector2::Min(lo, q.Min);
            hi = Vector2::Max(hi, q.Max);
        }
        return Engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    RectTransform* rect = nullptr;
    DrawList list;
};

TEST_F(TextTest, WrapsAtWordsAndTruncatesToTheRect) {
    Text* const text = MakeText(130, 200, "Home Scrum Away Lineout Penalty");
    // Layout happens while drawing, so each change below needs a Draw before LineCount or the
    // quads are read.
    Draw();
    EXPECT_GE(text->LineCount(), 3);
    const Engine::Rect extent = Extent(*text);
    // The half unit of slack lies well above the tolerance LayoutText itself allows.
    EXPECT_LE(extent.XMax(), 130.0f + 0.5f);
    EXPECT_GE(extent.XMin(), 0.0f);
    const int wrapped = text->LineCount();
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Draw();
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_GT(Extent(*text).XMax(), 130.0f);
    // A word wider than the line is broken inside.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->SetText("Supercalifragilistic");
    Draw();
    EXPECT_GE(text->LineCount(), 2);
    EXPECT_LE(Extent(*text).XMax(), 130.5f);
    // Truncate keeps the lines that fit: one line of a 20 px font in a 30 px rect.
    text->SetText("Home Scrum Away Lineout Penalty");
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    // Height 30 gives exactly one line as long as the line height is above about 15 and no more
    // than 30.
    rect->SetSizeDelta({130, 30});
    Draw();
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_LT(text->LineCount(), wrapped);
    // Explicit line breaks.
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Three newlines make four lines; the empty one between the last two newlines counts.
    text->SetText("12\n34\n\n56");
    Draw();
    EXPECT_EQ(text->LineCount(), 4);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    Text* const text = MakeText(300, 100, "Try");
    struct Case {
        TextAnchor anchor;
        float left, right, top, bottom;  // expected gaps, -1: unchecked
    };
    for (const TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        text->SetAlignment(anchor);
        Draw();
        const Engine::Rect e = Extent(*text);
        // Gaps are measured to the glyphs' quads, not to the line box. The space a line keeps
        // above and below its letters falls into them, hence the wider vertical limits.
        const float leftGap = e.XMin();
        const float rightGap = 300.0f - e.XMax();
        const float topGap = 100.0f - e.YMax();
        const float bottomGap = e.YMin();
        switch (anchor) {
            case TextAnchor::UpperLeft:
                EXPECT_LT(leftGap, 3.0f);
                EXPECT_LT(topGap, 8.0f);
                break;
            case TextAnchor::MiddleCenter:
                // Centring uses advances, while the quads begin and end at glyph edges, so the two
                // gaps are close but need not be equal.
                EXPECT_NEAR(leftGap, rightGap, 2.0f);
                EXPECT_NEAR(topGap, bottomGap, 8.0f);
                break;
            default:
                EXPECT_LT(rightGap, 3.0f);
                EXPECT_LT(bottomGap, 8.0f);
                break;
        }
    }
}

TEST_F(TextTest, GlyphsComeFromThePageOfTheScreenSize) {
    Text* const text = MakeText(300, 100, "Scrum");
    Draw();
    ASSERT_NE(text->Page(), nullptr);
    EXPECT_EQ(text->Page()->PixelSize(), 20);
    ASSERT_FALSE(list.Batches().empty());
    EXPECT_EQ(list.Batches()[0].Font, text->Page());
    // Whole-pixel quads on an axis-aligned canvas.
    for (const UIVertex& v : list.Vertices()) {
        // Holds through the snapping branch of PopulateMesh, which runs only while neither axis is
        // tilted.
        EXPECT_FLOAT_EQ(v.X, std::round(v.X));
        EXPECT_FLOAT_EQ(v.Y, std::round(v.Y));
    }
    // Size 20 at two pixels per unit asks for the 40 pixel page, though the string and font size
    // did not change.
    canvas->SetScaleFactor(2.0f);
    Draw();
    EXPECT_EQ(text->Page()->PixelSize(), 40);
}

TEST_F(TextTest, PlainImagesAfterTextShareItsBatchThroughAWhiteTexel) {
    Text* const text = MakeText(300, 100, "Scrum");
    Image* const image = Place(Root(), "Bar", 0, 0, 10, 10)->GetGameObject()->AddComponent<Image>();
    Draw();
    // The image has no sprite, so it can be drawn with the font page's texture and needs no state
    // change.
    ASSERT_EQ(list.Batches().size(), 1u);
    const FontPage& page = *text->Page();
    const Vector2 white = page.WhiteUV();
    const auto vertices = list.VerticesOf(list.Batches()[0]);
    // The image was added after the text and is drawn after it, so the batch's last vertex is one
    // of its corners.
    const UIVertex& last = vertices[vertices.size() - 1];
    EXPECT_FLOAT_EQ(last.U, white.x);
    EXPECT_FLOAT_EQ(last.V, white.y);
    const auto x = static_cast<std::size_t>(white.x * static_cast<float>(page.Width()));
    const auto y = static_cast<std::size_t>(white.y * static_cast<float>(page.Height()));
    // Four bytes to a pixel with alpha last: the index is (y * width + x) * 4 + 3.
    EXPECT_EQ(page.Pixels()[(y * static_cast<std::size_t>(page.Width()) + x) * 4 + 3], 255) << "the texel is opaque white";
    // A sprite of its own still needs its own batch.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    // With a texture of its own the image can no longer use the font page, so the count rises from
    // 1 to 2.
    image->SetSprite(Sprite::Create(Texture2D::Create("Badge", 4, 4, pixels), 4, 4));
    Draw();
    EXPECT_EQ(list.Batches().size(), 2u);
}

TEST_F(TextTest, LabelsInTheWorldHangFromTheirAnchor) {
    TextMesh* const label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->SetText("12");
    label->SetCharacterSize(2.0f);
    label->SetAnchor(TextAnchor::MiddleCenter);
    float left = 1e9f, right = -1e9f;
    for (const GlyphQuad& q : label->Quads()) {
        left = Mathf::Min(left, q.Min.x);
        right = Mathf::Max(right, q.Max.x);
    }
    // A centred anchor puts the left and right glyph edges at equal distances from the origin.
    EXPECT_NEAR(left, -right, 1e-3f);
    EXPECT_GT(right - left, 1.0f);  // two digits of a 2-unit em
    EXPECT_LT(right - left, 4.0f);
    // Changing the anchor makes the layout stale, so the next Quads call places the block anew
    // from unshifted quads.
    label->SetAnchor(TextAnchor::UpperLeft);
    // On a single line the first glyph is the leftmost, and the shift by -left brings its edge to
    // 0.
    EXPECT_NEAR(label->Quads()[0].Min.x, 0.0f, 1e-3f);
    ScreenCamera camera;  // identity: world x, y in -1..1 fill the screen
    // The label lies at z = 0 and stays within the depth range, so Draw drops no quad.
    camera.WorldToClip = Matrix4x4::Scale({0.1f, 0.1f, 0.1f});
    DrawList world;
    TextMesh::DrawAll(camera, world);
    // Two digits with four corners each. The exact count also shows that no other label is listed
    // in this world.
    EXPECT_EQ(world.Vertices().size(), 8u);
}

}  // namespace
}  // namespace Engine::UI
