/*
 * Turns UTF-8 strings into positioned glyph quads and passes them to a DrawList, for text in a
 * canvas rect and for labels in the world. Both classes decode a string once, when it changes, and
 * their layout setters only mark the layout stale. LayoutText, which they share, then breaks and
 * aligns the lines on the next use. Text does this in PopulateMesh, where the screen density is
 * known; TextMesh does it in Quads, then projects each corner through the camera. Enabled labels
 * sit in a list kept per world, which DrawAll walks.
 */
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/RectTransformUtility.h"

namespace Engine::UI {

namespace {

// Steps by the byte count DecodeUtf8 returns, so the loop ends only if that count is at least 1,
// for malformed bytes too.
void Decode(const std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        i += static_cast<std::size_t>(DecodeUtf8(text, i, c));
        out.push_back(c);
    }
}

// Half-open range of code point indices. Start == End is an empty line, which still takes up a
// line's height.
struct LineRange {
    int Start, End;
};

// Break opportunities; a no-break space is not one.
bool IsSpace(const char32_t c) { return c == U' ' || c == U'\t'; }

// Width of a line in page pixels, trailing blanks left out.
float LineWidth(const std::span<const char32_t> cps, const LineRange line, const FontPage& page) {
    // Trailing blanks are dropped so that they do not push a centred or right-aligned line to the
    // left. Leading blanks still count.
    int end = line.End;
    while (end > line.Start && IsSpace(cps[static_cast<std::size_t>(end - 1)])) --end;
    float x = 0.0f;
    const Glyph* previous = nullptr;
    for (int i = line.Start; i < end; ++i) {
        const Glyph& g = page.Find(cps[static_cast<std::size_t>(i)]);
        // Kerning goes in before the advance, as in both loops of LayoutText; the three sums must
        // agree or aligned lines drift from their box edge.
        if (previous != nullptr) x += page.Kerning(*previous, g);
        x += g.Advance;
        previous = &g;
    }
    return x;
}

}  // namespace

// Works in two passes: the first cuts the code points into lines, measuring in page pixels, and
// the second places glyphs in local units with y pointing up. The returned count is taken after
// truncation, and empty input without truncation counts as one line.
int LayoutText(const std::span<const char32_t> cps, const FontPage& page, const float unitsPerPixel, const Engine::Rect& box,
               const TextSettings& settings, std::vector<GlyphQuad>& quads) {
    quads.clear();
    static thread_local std::vector<LineRange> lines;  // reused: layouts after the first allocate nothing here
    lines.clear();
    const bool wrap = settings.HorizontalOverflow == HorizontalWrapMode::Wrap;
    // The box width is brought into page pixels once. The small slack keeps float rounding from
    // breaking a line that fits exactly.
    const float maxWidth = box.width / unitsPerPixel + 0.01f;
    const int n = static_cast<int>(cps.size());
    int lineStart = 0;
    // -1 stands for no blank seen yet on the current line.
    int lastSpace = -1;
    float x = 0.0f;
    const Glyph* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const char32_t c = cps[static_cast<std::size_t>(i)];
        // The newline belongs to neither line. "12\n34\n\n56" gives the ranges 0-2, 3-5, 6-6 and
        // 7-9, the third one empty.
        if (c == U'\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = -1;
            x = 0.0f;
            previous = nullptr;
            continue;
        }
        const Glyph& g = page.Find(c);
        const float kern = previous != nullptr ? page.Kerning(*previous, g) : 0.0f;
        // Compares the glyph's right edge, not its advance, with the limit. Blanks never cause a
        // break, so they may hang past the edge. i > lineStart leaves at least one glyph on each
        // wrapped line; without it, a glyph wider than the box would break at the same place for
        // ever.
        if (wrap && !IsSpace(c) && i > lineStart && x + kern + g.X1 > maxWidth) {
            // Break before the word, or, for a word wider than the line, before this glyph.
            const int breakAt = lastSpace > lineStart ? lastSpace : i;
            lines.push_back({lineStart, breakAt});
            // A break at a blank swallows it: "ab cd" breaking at the d (i = 4, lastSpace = 2)
            // gives 0-2, and the next line starts at 3. With no blank, "abcd" breaking at the d
            // gives 0-3 and restarts at 3, losing nothing.
            lineStart = breakAt == lastSpace ? lastSpace + 1 : i;
            lastSpace = -1;
            x = 0.0f;
            previous = nullptr;
            // The loop's ++i brings i back to lineStart, so the carried-over part of the word is
            // measured again from x = 0.
            i = lineStart - 1;
            continue;
        }
        if (IsSpace(c)) lastSpace = i;
        x += kern + g.Advance;
        previous = &g;
    }
    // The last line has no terminator, so it is added here; a string ending in a newline thus gets
    // an empty last line.
    lines.push_back({lineStart, n});

    const float lineHeight = page.LineHeight() * settings.LineSpacing * unitsPerPixel;
    int count = static_cast<int>(lines.size());
    if (settings.VerticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        // Only whole lines count: a height of 50 with lines of 24 keeps 2. A box lower than one
        // line keeps none, and the lineHeight test above avoids a division by zero.
        count = std::min(count, static_cast<int>(std::floor((box.height + 0.01f) / lineHeight)));
    }
    const float blockHeight = count * lineHeight;
    // Relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, so row
    // 2 and column 1.
    const int row = static_cast<int>(settings.Alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(settings.Alignment) % 3;  // 0 left, 1 centre, 2 right
    // Top edge of the block. In a box from 0 to 100, a middle block 40 high starts at 100 - 30 =
    // 70; a block taller than the box sticks out equally above and below.
    const float top = row == 0 ? box.YMax() : (row == 1 ? box.YMax() - (box.height - blockHeight) * 0.5f : box.YMin() + blockHeight);
    for (int l = 0; l < count; ++l) {
        const LineRange line = lines[static_cast<std::size_t>(l)];
        const float width = LineWidth(cps, line, page) * unitsPerPixel;
        float penX = column == 0 ? box.XMin() : (column == 1 ? box.Center().x - width * 0.5f : box.XMax() - width);
        const float baseline = top - l * lineHeight - page.Ascent() * unitsPerPixel;
        const Glyph* prev = nullptr;
        for (int i = line.Start; i < line.End; ++i) {
            const Glyph& g = page.Find(cps[static_cast<std::size_t>(i)]);
            if (prev != nullptr) penX += page.Kerning(*prev, g) * unitsPerPixel;
            // A glyph without area gets no quad but still moves the pen, so quads and code points
            // do not match one to one.
            if (g.X1 > g.X0 && g.Y1 > g.Y0) {
                quads.push_back({{penX + g.X0 * unitsPerPixel, baseline + g.Y0 * unitsPerPixel},
                                 {penX + g.X1 * unitsPerPixel, baseline + g.Y1 * unitsPerPixel},
                                 {g.U0, g.V0},
                                 {g.U1, g.V1}});
            }
            penX += g.Advance * unitsPerPixel;
            prev = &g;
        }
    }
    return count;
}

// ---- [Text]

void Text::SetText(const std::string_view text) {
    // Setting the same string again keeps the layout, so callers may do it every frame without a
    // new layout.
    if (text == text_) return;
    text_.assign(text);
    Decode(text_, codepoints_);
    Invalidate();
}
void Text::SetFont(std::shared_ptr<UI::Font> font) {
    font_ = std::move(font);
    Invalidate();
}
void Text::SetFontSize(const int32_t size) {
    // At least 1, so that a page of a positive size is asked for.
    fontSize_ = std::max(1, size);
    Invalidate();
}
void Text::SetAlignment(const TextAnchor alignment) {
    settings_.Alignment = alignment;
    Invalidate();
}
void Text::SetHorizontalOverflow(const HorizontalWrapMode mode) {
    settings_.HorizontalOverflow = mode;
    Invalidate();
}
void Text::SetVerticalOverflow(const VerticalWrapMode mode) {
    settings_.VerticalOverflow = mode;
    Invalidate();
}
void Text::SetLineSpacing(const float spacing) {
    settings_.LineSpacing = spacing;
    Invalidate();
}

void Text::PopulateMesh(const MeshContext& context) {
    if (!font_ || codepoints_.empty() || context.PixelsPerUnit <= 0.0f) return;
    const float density = context.PixelsPerUnit;
    // The page is chosen by size on the screen: font size 14 at 1.5 pixels per unit asks for the
    // 21 pixel page.
    const auto pixelSize = static_cast<int32_t>(std::lround(static_cast<float>(fontSize_) * density));
    const FontPage& page = font_->Page(pixelSize);
    const Engine::Rect rect = GetRectTransform()->Rect();
    // The page is compared by address, since its glyph UVs are stored in the quads. Two densities
    // may round to the same page size, so density is checked as well.
    if (!layoutValid_ || &page != page_ || !rect.Size().Equals(layoutSize_) || density != layoutDensity_) {
        // The box starts at zero, not at the rect's position; moving the rect then needs no new
        // layout, as the origin is added to each quad below.
        lines_ = LayoutText(codepoints_, page, 1.0f / density, {0.0f, 0.0f, rect.width, rect.height}, settings_, quads_);
        page_ = &page;
        layoutSize_ = rect.Size();
        layoutDensity_ = density;
        layoutValid_ = true;
    }
    context.List->SetState(nullptr, page_, context.SortOrder, context.Clip);
    const uint32_t rgba = PackColor(context.Tint);
    // Whole-pixel placement keeps glyphs one texel to one pixel on axis-aligned canvases.
    const bool snap = context.AxisX.y == 0.0f && context.AxisY.x == 0.0f;
    const Vector2 origin = rect.Position();
    for (const GlyphQuad& q : quads_) {
        Vector2 lo = context.ToScreen(origin + q.Min);
        Vector2 hi = context.ToScreen(origin + q.Max);
        if (snap) {
            // The size is rounded apart from the position so that a glyph keeps its width wherever
            // it lands. From 10.4 to 15.6 the size 5.2 becomes 5, giving 10 to 15; rounding both
            // ends would give 10 to 16.
            const Vector2 size = hi - lo;
            lo = {std::round(lo.x), std::round(lo.y)};
            hi = lo + Vector2(std::round(size.x), std::round(size.y));
            context.List->AddQuad({lo.x, lo.y, q.UVMin.x, q.UVMin.y, rgba}, {lo.x, hi.y, q.UVMin.x, q.UVMax.y, rgba},
                                  {hi.x, hi.y, q.UVMax.x, q.UVMax.y, rgba}, {hi.x, lo.y, q.UVMax.x, q.UVMin.y, rgba});
        } else {
            context.List->AddQuad(context.Vertex(origin + q.Min, q.UVMin, rgba),
                                  context.Vertex(origin + Vector2(q.Min.x, q.Max.y), {q.UVMin.x, q.UVMax.y}, rgba),
                                  context.Vertex(origin + q.Max, q.UVMax, rgba),
                                  context.Vertex(origin + Vector2(q.Max.x, q.Min.y), {q.UVMax.x, q.UVMin.y}, rgba));
        }
    }
}

Component* Text::CopyTo(GameObject& target) const {
    Text* const copy = target.AddComponent<Text>();
    CopyGraphicTo(*copy);
    // SetText also fills the copy's code points. The quads are not copied: the copy lays itself
    // out when it is drawn.
    copy->SetText(text_);
    copy->font_ = font_;
    copy->fontSize_ = fontSize_;
    copy->settings_ = settings_;
    return copy;
}

// ---- [TextMesh]

namespace {
// Holds plain pointers and owns nothing; a label is listed from OnEnable to OnDisable.
WorldLocal<std::vector<TextMesh*>> enabledTextMeshes;  // each world's
}

void TextMesh::SetText(const std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Decode(text_, codepoints_);
    layoutValid_ = false;
}
void TextMesh::SetFont(std::shared_ptr<UI::Font> font) {
    font_ = std::move(font);
    layoutValid_ = false;
}
void TextMesh::SetFontSize(const int32_t size) {
    // Must stay positive, as Quads divides by it.
    fontSize_ = std::max(1, size);
    layoutValid_ = false;
}
void TextMesh::SetCharacterSize(const float size) {
    characterSize_ = size;
    layoutValid_ = false;
}
void TextMesh::SetAnchor(const TextAnchor anchor) {
    anchor_ = anchor;
    layoutValid_ = false;
}
void TextMesh::SetAlignment(const TextAnchor alignment) {
    alignment_ = alignment;
    layoutValid_ = false;
}

std::span<const GlyphQuad> TextMesh::Quads() {
    if (layoutValid_) return quads_;
    // Set before the early returns, so that an empty result is kept too and not worked out on each
    // call.
    layoutValid_ = true;
    quads_.clear();
    if (!font_ || codepoints_.empty()) return quads_;
    const FontPage& page = font_->Page(fontSize_);
    page_ = &page;
    // Font size cancels out of the label's size: 32 pixels at 1/32 unit each make one unit, as do
    // 64 at 1/64. It only changes how finely the glyphs are baked.
    const float unitsPerPixel = characterSize_ / static_cast<float>(fontSize_);
    TextSettings settings;
    settings.Alignment = static_cast<TextAnchor>(static_cast<int>(alignment_) % 3);  // upper row: lines hang from y = 0
    settings.HorizontalOverflow = HorizontalWrapMode::Overflow;
    // In a box of no size, left lines start at x = 0, centred ones straddle it and right ones end
    // there. The default vertical overflow keeps the zero height from cutting lines.
    const int lines = LayoutText(codepoints_, page, unitsPerPixel, {0.0f, 0.0f, 0.0f, 0.0f}, settings, quads_);
    // Place the block by the anchor: its extent is the lines' height and the glyphs' width.
    float left = Mathf::Infinity;
    float right = Mathf::NegativeInfinity;
    for (const GlyphQuad& q : quads_) {
        left = Mathf::Min(left, q.Min.x);
        right = Mathf::Max(right, q.Max.x);
    }
    // Without quads, left and right are still infinite and must not reach the offsets below.
    if (quads_.empty()) return quads_;
    const float height = lines * page.LineHeight() * unitsPerPixel;
    const int row = static_cast<int>(anchor_) / 3;
    const int column = static_cast<int>(anchor_) % 3;
    // Uses the glyphs' real extent: with left 0.1 and right 2.1, a centre anchor shifts by -1.1
    // and the block spans -1 to 1.
    const float dx = column == 0 ? -left : (column == 1 ? -(left + right) * 0.5f : -right);
    // The block hangs from 0 down to -height, so a middle anchor lifts it by half and a lower one
    // by all of it.
    const float dy = row == 0 ? 0.0f : (row == 1 ? height * 0.5f : height);
    for (GlyphQuad& q : quads_) {
        q.Min += Vector2(dx, dy);
        q.Max += Vector2(dx, dy);
    }
    return quads_;
}

void TextMesh::Draw(const ScreenCamera& camera, DrawList& list, const int32_t sortOrder) {
    // Must come before page_ is read, because Quads may lay out anew and set it.
    const std::span<const GlyphQuad> quads = Quads();
    if (quads.empty()) return;
    list.SetState(nullptr, page_, sortOrder, nullptr);
    const uint32_t rgba = PackColor(color_);
    const Transform* const t = GetTransform();
    const auto project = [&](const Vector2& p, const Vector2& uv, bool& visible) {
        const Vector3 s = camera.WorldToScreenPoint(t->TransformPoint({p.x, p.y, 0.0f}));
        // One corner outside the depth range drops the whole quad; glyphs are not cut at the near
        // or far plane.
        visible = visible && s.z >= -1.0f && s.z <= 1.0f;
        return UIVertex{s.x, s.y, uv.x, uv.y, rgba};
    };
    for (const GlyphQuad& q : quads) {
        bool visible = true;
        const UIVertex a = project(q.Min, q.UVMin, visible);
        const UIVertex b = project({q.Min.x, q.Max.y}, {q.UVMin.x, q.UVMax.y}, visible);
        const UIVertex c = project(q.Max, q.UVMax, visible);
        const UIVertex d = project({q.Max.x, q.Min.y}, {q.UVMax.x, q.UVMin.y}, visible);
        if (visible) list.AddQuad(a, b, c, d);
    }
}

void TextMesh::DrawAll(const ScreenCamera& camera, DrawList& list, const int32_t sortOrder) {
    // Labels are drawn in the order they were enabled, all with the same sort order.
    for (TextMesh* const mesh : *enabledTextMeshes) mesh->Draw(camera, list, sortOrder);
}

void TextMesh::OnEnable() { enabledTextMeshes->push_back(this); }
void TextMesh::OnDisable() {
    std::vector<TextMesh*>& meshes = *enabledTextMeshes;
    meshes.erase(std::remove(meshes.begin(), meshes.end(), this), meshes.end());
}

Component* TextMesh::CopyTo(GameObject& target) const {
    TextMesh* const copy = target.AddComponent<TextMesh>();
    copy->SetText(text_);
    copy->font_ = font_;
    copy->fontSize_ = fontSize_;
    copy->characterSize_ = characterSize_;
    copy->anchor_ = anchor_;
    copy->alignment_ = alignment_;
    copy->color_ = color_;
    return copy;
}

}  // namespace Engine::UI
