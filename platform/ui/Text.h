#pragma once
// Texts: Text (a graphic in a canvas, laid out in its rect) and TextMesh (a label in the
// world, drawn through a camera).
//
// Strings are UTF-8. A Text breaks lines at '\n' and, when wrapping, before the word that
// would cross the rect's right edge (a word longer than the line is broken where it must);
// it aligns each line and the block of lines by its TextAnchor; with Truncate it shows only
// the lines that fit the rect's height. Glyphs come from the font page whose pixel size
// matches the font size on the screen, so text stays sharp at any canvas scale, and are
// snapped to whole pixels on axis-aligned canvases. The layout is kept until the string, the
// settings, the rect's size or the screen density change: a steady frame only moves quads.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/ScreenCamera.h"

namespace Engine::UI {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

// One glyph quad of a laid-out text, in the text's local units.
struct GlyphQuad {
    Vector2 Min, Max;
    Vector2 UVMin, UVMax;
};

struct TextSettings {
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Overflow;
    float LineSpacing = 1.0f;
};

// Lays `codepoints` out in `box` (local units) with glyphs of `page`, `unitsPerPixel` local
// units to a page pixel. Quads go to `quads` (cleared first); returns the number of lines.
int LayoutText(std::span<const char32_t> codepoints, const FontPage& page, float unitsPerPixel, const Engine::Rect& box,
               const TextSettings& settings, std::vector<GlyphQuad>& quads);

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const std::shared_ptr<UI::Font>& Font() const { return font_; }
    void SetFont(std::shared_ptr<UI::Font> font);
    int32_t FontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    TextAnchor Alignment() const { return settings_.Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return settings_.HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return settings_.VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return settings_.LineSpacing; }
    void SetLineSpacing(float spacing);

    // Lines of the last layout (0 before the text is first drawn).
    int LineCount() const { return lines_; }
    std::span<const GlyphQuad> Quads() const { return quads_; }
    const FontPage* Page() const { return page_; }

    void PopulateMesh(const MeshContext& context) override;
    Component* CopyTo(GameObject& target) const override;

private:
    void Invalidate() { layoutValid_ = false; }

    std::string text_;
    std::vector<char32_t> codepoints_;
    std::shared_ptr<UI::Font> font_ = UI::Font::Default();
    int32_t fontSize_ = 14;
    TextSettings settings_;
    // The layout and what it was made for.
    std::vector<GlyphQuad> quads_;
    const FontPage* page_ = nullptr;
    Vector2 layoutSize_;
    float layoutDensity_ = 0.0f;
    int lines_ = 0;
    bool layoutValid_ = false;
};

// A label in the world: its text block sits on the object's local x-y plane, placed by
// `Anchor` about the object's origin, one em being `CharacterSize` world units.
class TextMesh final : public UIBehaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const std::shared_ptr<UI::Font>& Font() const { return font_; }
    void SetFont(std::shared_ptr<UI::Font> font);
    // The pixel size the glyphs are baked at.
    int32_t FontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

    // Quads in the object's local space (z = 0), laid out on demand.
    std::span<const GlyphQuad> Quads();
    // Projects every enabled text mesh through the camera into the list.
    static void DrawAll(const ScreenCamera& camera, DrawList& list, int32_t sortOrder = 0);

    void OnEnable() override;
    void OnDisable() override;
    Component* CopyTo(GameObject& target) const override;

private:
    void Draw(const ScreenCamera& camera, DrawList& list, int32_t sortOrder);

    std::string text_;
    std::vector<char32_t> codepoints_;
    std::shared_ptr<UI::Font> font_ = UI::Font::Default();
    int32_t fontSize_ = 32;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Engine::Color color_ = Engine::Color::white;
    std::vector<GlyphQuad> quads_;
    const FontPage* page_ = nullptr;
    bool layoutValid_ = false;
};

}  // namespace Engine::UI
