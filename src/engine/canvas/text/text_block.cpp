/*
 * Lays a text out in ems and draws it at any size. The constructor parses the tags into coloured
 * letters, gives them widths and break marks, and flows them unwrapped; Flow can then be called
 * again for another width without repeating that work. For drawing, CoatsOf turns the placement
 * and style into a glyph size and spreads, which Draw and Foresee share, so that foreseen letters
 * are the very ones drawn later. Lengths in ems are multiplied by the style's size only when boxes
 * or letters are placed.
 */
#include "engine/canvas/text/text_block.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/base/globals.h"
#include "engine/base/strings.h"
#include "engine/canvas/text/font.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.25f;
/// From the top of a line down to its baseline; it puts Chinese characters and capitals in the middle.
constexpr float kBaseline = 0.98f;
constexpr float kBoldSpread = 0.018f;
/// A text that is given exactly its own width must not wrap.
constexpr float kTolerance = 0.005f;

/// Above this many pixels to the em, letters are drawn from fewer sizes, so that a zoom does not flood the atlas.
constexpr int kLargestExactSize = 72;
constexpr int kLargeSizeStep = 16;
constexpr int kLargestSize = 256;

constexpr std::u32string_view kColorTag = U"<color=";
constexpr std::u32string_view kColorEndTag = U"</color>";

// Blanks may hang over the end of a line without wrapping it, and are cut from its width. A
// no-break space is not among them and counts as a letter.
bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\n' || code == U'\r';
}

/// Applies the tag at the front of the text to the open colours, and gives its length; 0 when there is none.
std::size_t ReadTag(std::u32string_view text, std::vector<Color>& open) {
    // An end tag with no colour open is still swallowed rather than shown.
    if (text.starts_with(kColorEndTag)) {
        if (!open.empty()) open.pop_back();
        return kColorEndTag.size();
    }
    if (!text.starts_with(kColorTag)) return 0;
    // A tag without its closing bracket, or with a colour that cannot be parsed, gives 0 and so is
    // shown as plain text.
    const std::size_t end = text.find(U'>');
    if (end == text.npos) return 0;
    const auto color = ParseColor(EncodeUtf8(text.substr(kColorTag.size(), end - kColorTag.size())));
    if (!color) return 0;
    open.push_back(*color);
    return end + 1;
}

void FindBreaks(std::vector<TextBlock::Letter>& letters) {
    struct BreakTables {
        BreakTables() { init_linebreak(); }
    };
    Global<BreakTables>();
    if (letters.empty()) return;

    std::vector<utf32_t> codes;
    // The library takes U+FFFF for the end of the text and aborts on what follows; it is no character to show.
    for (const auto& letter : letters) codes.push_back(letter.code == U'\uFFFF' ? U'\uFFFD' : letter.code);
    std::string breaks(codes.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(codes.data(), codes.size(), nullptr, breaks.data());
    // The library's mark for a forced break is below the one for an allowed break, so both pass.
    // Here they only permit a break; it is LineEnd that ends a line at a line feed.
    for (std::size_t i = 0; i < letters.size(); ++i) letters[i].mayBreakAfter = breaks[i] <= LINEBREAK_ALLOWBREAK;
}

// 40.4 gives 40; 73 is rounded up to the next multiple of 16, which is 80; 300 is held at 256.
int GlyphSize(float pixelsPerEm) {
    const int exact = std::clamp(RoundToInt(pixelsPerEm), 1, kLargestSize);
    return exact <= kLargestExactSize ? exact : (exact + kLargeSizeStep - 1) / kLargeSizeStep * kLargeSizeStep;
}

}  // namespace

// Holds references to what Draw was given, so it must not outlive that call.
struct TextBlock::Pen {
    Painter& painter;
    const Affine& placement;
    const Rect& rect;
    const Style& style;
    int glyphSize;
    /// The length of one pixel of a glyph in the rectangle's units.
    float glyphPixel;
    /// Upright text whose glyphs are drawn pixel for pixel is put on whole pixels, which keeps it sharp.
    bool snaps;

    void Put(const Glyph& glyph, Vec2 at, Color color) const {
        Affine place = placement;
        Vec2 origin = placement.Point(at);
        // At 2 pixels per unit an origin of 10.3 is pixel 20.6, which rounds to 21 and goes back
        // to 10.5.
        if (snaps) origin = glm::round(origin * painter.PixelsPerUnit()) / painter.PixelsPerUnit();
        place.origin = ToVec3(origin);
        const Rect box{glyph.box.min * glyphPixel, glyph.box.max * glyphPixel};
        painter.Quad(glyph.texture, place, box, glyph.uv, color * style.tint, style.blend);
    }
};

std::vector<TextBlock::Letter> TextBlock::Parse(std::string_view text, bool markup) {
    const std::u32string codes = DecodeUtf8(text);
    std::vector<Letter> letters;
    std::vector<Color> open;
    for (std::u32string_view rest = codes; !rest.empty();) {
        const std::size_t tag = markup && rest.front() == U'<' ? ReadTag(rest, open) : 0;
        // The innermost open colour wins, and closing it brings back the one around it. A letter
        // outside all tags has none and takes the style's colour when drawn.
        if (tag == 0) letters.push_back({rest.front(), open.empty() ? std::nullopt : std::optional(open.back())});
        rest.remove_prefix(std::max<std::size_t>(tag, 1));
    }
    return letters;
}

TextBlock::TextBlock(std::string_view text, bool markup, bool bold, float lineSpacing)
    : letters_(Parse(text, markup)), bold_(bold), lineSpacing_(lineSpacing) {
    for (Letter& letter : letters_) {
        letter.advance = Global<Font>().Advance(letter.code);
        // Room for the thickening on both sides, 0.036 em in all; invisible letters stay without
        // width.
        if (bold && letter.advance > 0) letter.advance += 2 * kBoldSpread;
    }
    FindBreaks(letters_);
    // Needs the widths and break marks set above. At this width only line feeds end a line, so the
    // size is the unwrapped one until Flow is called again.
    Flow(kLargestFloat);
}

void TextBlock::Flow(float width) {
    lines_.clear();
    splitsAWord_ = false;
    for (std::size_t begin = 0; begin < letters_.size();) {
        const std::size_t next = LineEnd(begin, width);
        // The next line begins at `next` even when blanks are cut from this one, so the blanks at
        // a wrap belong to no line. A lone line feed leaves an empty line that still takes up
        // height.
        Line line{begin, next, 0};
        while (line.end > begin && IsBlank(letters_[line.end - 1].code)) --line.end;
        for (std::size_t i = begin; i < line.end; ++i) line.width += letters_[i].advance;
        lines_.push_back(line);
        begin = next;
    }
    // Line spacing counts only between lines: three lines at spacing 1.2 are 1.25 * (1 + 2 * 1.2)
    // = 4.25 em high.
    size_ = lines_.empty() ? Vec2()
                           : Vec2{std::ranges::max(lines_, {}, &Line::width).width,
                                  kLineHeight * (1 + static_cast<float>(lines_.size() - 1) * lineSpacing_)};
}

// Gives the index where the next line begins. It is always beyond `begin`, since a line takes at
// least one letter however narrow the width; otherwise Flow would never end.
std::size_t TextBlock::LineEnd(std::size_t begin, float width) {
    std::size_t lastBreak = begin;
    float used = 0;
    for (std::size_t i = begin; i < letters_.size(); ++i) {
        const Letter& letter = letters_[i];
        if (letter.code == U'\n') return i + 1;
        used += letter.advance;
        if (used - kTolerance > width && i > begin && !IsBlank(letter.code)) {
            // With letters of half an em and a width of 2, the fifth letter reaches 2.5. The line
            // ends after the last break mark, or, if it has none, after the fourth letter, which
            // splits a word.
            splitsAWord_ |= lastBreak == begin;
            return lastBreak == begin ? i : lastBreak;
        }
        // Marked only after the width check, so that a break behind a letter that does not fit is
        // not used.
        if (letter.mayBreakAfter) lastBreak = i + 1;
    }
    return letters_.size();
}

std::string TextBlock::LineText(std::size_t line) const {
    std::u32string codes;
    for (std::size_t i = lines_.at(line).begin; i < lines_[line].end; ++i) codes += letters_[i].code;
    return EncodeUtf8(codes);
}

struct TextBlock::Coats {
    int glyphSize;
    /// The length of one pixel of a glyph in the rectangle's units.
    float glyphPixel;
    bool snaps;
    /// How far the letters and their outline, if they have one, are thickened.
    float spread;
    std::optional<float> outlineSpread;
};

// False when nothing would show: an em of less than one pixel, or a text that is fully
// transparent. The coats are then not filled in.
bool TextBlock::CoatsOf(const Painter& painter, const Affine& placement, const Style& style, Coats& coats) const {
    const Vec2 scale = Vec2(glm::length(Vec2(placement.x)), glm::length(Vec2(placement.y))) * painter.PixelsPerUnit();
    // The longer axis decides, so that a stretched text is not drawn from glyphs too small for it.
    const float pixelsPerEm = style.size * std::max(scale.x, scale.y);
    if (pixelsPerEm < 1 || style.color.a * style.tint.a <= 0) return false;

    coats.glyphSize = GlyphSize(pixelsPerEm);
    const bool upright = placement.x.y == 0 && placement.y.x == 0 && std::abs(scale.x - scale.y) < 1e-3f * scale.x;
    coats.snaps = upright && coats.glyphSize <= kLargestExactSize;
    // Size 20 at 2 pixels per unit uses 40-pixel glyphs, each pixel 0.5 units long. Size 50 needs
    // 100 pixels, is drawn from 112-pixel glyphs and scaled down, with 50 / 112 units to the
    // pixel.
    coats.glyphPixel = coats.snaps ? 1 / scale.x : style.size / static_cast<float>(coats.glyphSize);
    coats.spread = bold_ ? kBoldSpread * static_cast<float>(coats.glyphSize) : 0;
    coats.outlineSpread.reset();
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
        // The rim's width is turned into glyph pixels and added to the bold spread, so that it
        // shows as wide around bold letters: 2.5 units at 0.5 units a pixel add 5.
        coats.outlineSpread = coats.spread + style.outlineWidth / coats.glyphPixel;
    }
    return true;
}

void TextBlock::Draw(Painter& painter, const Affine& placement, const Rect& rect, const Style& style) const {
    Coats coats;
    if (!CoatsOf(painter, placement, style, coats)) return;
    const Pen pen{painter, placement, rect, style, coats.glyphSize, coats.glyphPixel, coats.snaps};
    // The whole outline goes first, so that no letter's rim covers its neighbour.
    if (coats.outlineSpread) DrawCoat(pen, *coats.outlineSpread, style.outlineColor);
    DrawCoat(pen, coats.spread, std::nullopt);
}

bool TextBlock::Foresee(const Painter& painter, const Affine& placement, const Style& style,
                        std::u32string_view letters) const {
    Coats coats;
    if (!CoatsOf(painter, placement, style, coats)) return true;
    Font& font = Global<Font>();
    for (const char32_t letter : letters) {
        // Both coats are separate drawings in the atlas. Letters already there pass at once, so
        // repeated calls with the same list get further each frame.
        if (coats.outlineSpread && !font.Foresee(letter, coats.glyphSize, *coats.outlineSpread)) return false;
        if (!font.Foresee(letter, coats.glyphSize, coats.spread)) return false;
    }
    return true;
}

float TextBlock::FirstLineTop(const Rect& rect, const Style& style) const {
    // With 100 units of height, 60 of text and a share of 0.5, the first line begins 20 below the
    // top. A text that is too high has negative room and sticks out by the same shares.
    return rect.max.y - (rect.Size().y - Size().y * style.size) * SpareShare(style.align).y;
}

float TextBlock::LineStart(const Line& line, const Rect& rect, const Style& style) const {
    return rect.min.x + (rect.Size().x - line.width * style.size) * SpareShare(style.align).x;
}

std::vector<Rect> TextBlock::LineBoxes(const Rect& rect, const Style& style) const {
    std::vector<Rect> boxes;
    float top = FirstLineTop(rect, style);
    for (const Line& line : lines_) {
        const float start = LineStart(line, rect, style);
        // A line without letters gets no box, but the step down below still counts it.
        if (line.width > 0)
            boxes.push_back({{start, top - kLineHeight * style.size}, {start + line.width * style.size, top}});
        top -= kLineHeight * lineSpacing_ * style.size;
    }
    return boxes;
}

void TextBlock::DrawCoat(const Pen& pen, float spread, std::optional<Color> onlyColor) const {
    Font& font = Global<Font>();
    const Style& style = pen.style;
    Vec2 at{0, FirstLineTop(pen.rect, style) - kBaseline * style.size};
    for (const Line& line : lines_) {
        // Half of a bold letter's extra width lies to its left, so the pen starts that much
        // further in.
        at.x = LineStart(line, pen.rect, style) + (bold_ ? kBoldSpread * style.size : 0);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // The index also counts line feeds and blanks cut at a wrap, but not tags. Later
            // letters have higher indices, so the whole coat can end here; places come from full
            // lines, so shown letters do not move.
            if (i >= style.shownLetters) return;
            const Letter& letter = letters_[i];
            const std::optional<Color>& own = onlyColor ? onlyColor : letter.color;
            const Glyph glyph = font.GlyphOf(letter.code, pen.glyphSize, spread);
            // Blanks have no texture but still move the pen. A colour of its own, the outline's
            // included, is faded by the opacity of the text.
            if (glyph.texture) pen.Put(glyph, at, own ? own->WithAlpha(own->a * style.color.a) : style.color);
            at.x += letter.advance * style.size;
        }
        at.y -= kLineHeight * lineSpacing_ * style.size;
    }
}

}  // namespace engine
