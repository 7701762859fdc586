#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;
class TextBlock;

/// The text without its <color=#RRGGBB> and </color> tags.
std::string StripMarkup(std::string_view text);

/// Words in a rectangle, with <color=#RRGGBB> runs. It wraps at the rectangle's width and shrinks until it fits; a side
/// of length 0 is no limit. Measuring needs no window.
class Text : public Graphic, public Measurable {
public:
    Text();
    ~Text() override;
    static void Describe(Schema<Text>& schema);

    /// The text as it was set, tags included. Setting the same text again changes nothing and raises no `onChanged`.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// `size` in data: the height of a Chinese character in canvas units.
    float FontSize() const { return size_; }
    void SetFontSize(float size);
    /// `markup` in data. When off, tags are shown as they are written: for what players type.
    void SetMarkup(bool markup);

    /// At the full font size: the width without wrapping, and the height at the rectangle's present width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float PreferredSize(LayoutAxis axis) const override;
    /// Narrows the rectangle to the unwrapped width, at most `mostWidth`, then gives it the height of the lines at that
    /// width; returns the size it took. For a bubble that grows around a line until the line must wrap.
    Vec2 FitWithin(float mostWidth);

    /// The font size after shrinking, and the lines at that size.
    float DrawnFontSize() const;
    int LineCount() const;
    /// True when it leaves its rectangle even at `minSize`, or stays within it only by splitting a word.
    bool Overflows() const;
    /// The lines as they are drawn.
    const TextBlock& Block() const;
    /// Draws only the first `count` letters, tags not counted, where the whole text puts them: for a line that types
    /// itself out without its words moving. None draws them all, as does a new text.
    void ShowFirstLetters(std::optional<std::size_t> count) { shownLetters_ = count; }
    std::optional<std::size_t> ShownLetters() const { return shownLetters_; }

    /// Letters that it is going to show, such as the rest of a line being typed or a clock's digits. While it is drawn
    /// they are laid into the letters' atlas a few a frame, so that none of them costs the frame that first shows it.
    void Foresee(std::string_view letters);

    void Draw(Painter& painter, const Look& look) const override;

    Align align = Align::Center;
    /// It never shrinks below this; a large value switches shrinking off.
    float minSize = 18;
    /// Raised when the text or its font size has changed.
    Signal<> onChanged;

private:
    struct Cache;

    Cache& Shaped() const;
    Cache& Fitted() const;
    void Changed();

    std::string text_;
    float size_ = 32;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    bool bold_ = false;
    bool markup_ = true;
    mutable std::unique_ptr<Cache> cache_;
    std::optional<std::size_t> shownLetters_;
    std::u32string foreseen_;
    /// Whether all the foreseen letters are laid at the size it was drawn at then.
    mutable std::optional<float> foreseenAt_;
};

/// A rim around the letters of the Text or WorldText on its node.
class Outline : public Component, public Tintable {
public:
    static void Describe(Schema<Outline>& schema);

    /// The rim's own colour; it fades with the opacity of the text.
    Color GetColor() const final { return color_; }
    void SetColor(Color color) final { color_ = color; }

    /// In canvas units.
    float width = 2.5f;

private:
    Color color_{0.16f, 0.11f, 0.07f};
};

/// Plates under the lines of the Text on its node, each as wide as its line's letters and as high as the line, so that
/// the words read as on a plain plate over whatever lies beneath them, while what lies around them still shows. They
/// fade with the opacity of the text, and stand under whole lines while the letters type themselves out.
class LinePlates : public Component, public Tintable {
public:
    static void Describe(Schema<LinePlates>& schema);

    Color GetColor() const final { return color_; }
    void SetColor(Color color) final { color_ = color; }

    /// Sliced over each plate; none draws plain colour.
    std::shared_ptr<Sprite> sprite;
    /// Makes the borders of the sliced sprite thicker or thinner.
    float borderScale = 1;
    /// How far each plate reaches beyond its line's letters, across and up and down, in canvas units.
    Vec2 padding{8, 0};

private:
    Color color_{0.18f, 0.13f, 0.09f};
};

/// Unwrapped words in the world, on the layer "UI", aligned on the node's origin. For its Outline it counts as a text
/// of size 32.
class WorldText : public TintedRenderer {
public:
    WorldText();
    static void Describe(Schema<WorldText>& schema);

    /// Setting the same text again changes nothing; another one is laid out again when it is next drawn or measured.
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// In world units, with the node's scale.
    Vec2 DrawnSize() const;

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;
    bool BoundsMoveWithNode() const override { return true; }

private:
    const TextBlock& Block() const;
    Rect LocalBounds() const;

    std::string text_;
    /// The height of a Chinese character in world units.
    float size_ = 0.25f;
    Align align_ = Align::Center;
    mutable std::shared_ptr<TextBlock> block_;
};

}  // namespace engine
