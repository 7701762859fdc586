#pragma once

#include <limits>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/canvas/align.h"
#include "engine/render/appearance.h"

namespace engine {

class Painter;

/// A text as letters in lines. Lengths are in ems.
class TextBlock {
public:
    struct Letter {
        char32_t code;
        /// That of the tag that it stands in.
        std::optional<Color> color;
        float advance = 0;
        bool mayBreakAfter = false;
    };
    /// A run of letters. Blanks at the end of a wrapped line have no width.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    /// How it is drawn. Lengths are in the units of the rectangle.
    struct Style {
        float size;
        Align align;
        Color color;
        /// Multiplies every colour.
        Color tint;
        Blend blend = Blend::Normal;
        Color outlineColor;
        float outlineWidth = 0;
        /// The letters drawn, from the first; the rest keep their places unseen.
        std::size_t shownLetters = std::numeric_limits<std::size_t>::max();
    };

    /// The letters of a text with colour tags. A tag that is never closed holds to the end; a faulty one is plain text.
    static std::vector<Letter> Parse(std::string_view text, bool markup);

    /// It starts out with no limit to its width.
    explicit TextBlock(std::string_view text, bool markup = true, bool bold = false, float lineSpacing = 1);

    /// Breaks it into lines of at most this width. A paragraph that would end on a line of one word alone (in Chinese,
    /// one character with the marks that hold to it) takes the word before it down too, where both fit on that line.
    void Flow(float width);

    /// The letters with the tags taken out, and the lines of the last Flow as runs of them.
    const std::vector<Letter>& Letters() const { return letters_; }
    const std::vector<Line>& Lines() const { return lines_; }
    /// The letters of that line as UTF-8, without tags; a line that does not exist throws std::out_of_range.
    std::string LineText(std::size_t line) const;
    /// The widest line across and the height of all lines, in ems; zero for a text with no letters.
    Vec2 Size() const { return size_; }
    /// Whether a word was longer than a line.
    bool SplitsAWord() const { return splitsAWord_; }

    /// Where Draw puts each line that has letters, in the rectangle's units: across its letters, and down from the top
    /// of the line by one line's height, so that the boxes of lines that follow each other meet.
    std::vector<Rect> LineBoxes(const Rect& rect, const Style& style) const;
    /// Draws the lines into the rectangle, aligned by the style; nothing when the letters would be under a pixel or the
    /// colour is fully transparent.
    void Draw(Painter& painter, const Affine& placement, const Rect& rect, const Style& style) const;
    /// Lays these letters into the font's atlas as Draw would draw them, within the font's allowance for letters that
    /// are not shown yet; true once all of them are there.
    bool Foresee(const Painter& painter, const Affine& placement, const Style& style,
                 std::u32string_view letters) const;

private:
    struct Pen;
    struct Coats;

    /// How Draw would draw the letters; false when it would draw nothing.
    bool CoatsOf(const Painter& painter, const Affine& placement, const Style& style, Coats& coats) const;

    /// Where the first line's top lies in the rectangle, and where a line begins across it.
    float FirstLineTop(const Rect& rect, const Style& style) const;
    float LineStart(const Line& line, const Rect& rect, const Style& style) const;
    /// Where the line that begins at this letter ends.
    std::size_t LineEnd(std::size_t begin, float width);
    void DrawCoat(const Pen& pen, float spread, std::optional<Color> onlyColor) const;

    std::vector<Letter> letters_;
    std::vector<Line> lines_;
    /// Worked out by each Flow: a name over a creature that walks is measured again in each frame.
    Vec2 size_;
    bool bold_;
    float lineSpacing_;
    bool splitsAWord_ = false;
};

}  // namespace engine
