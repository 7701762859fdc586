/*
 * Shapes, fits and draws text on a canvas and in the world, with optional outlines and plates
 * behind the lines. Text keeps one shaped block in its cache, measured in multiples of the font
 * size, and flows it again as needed: at full size for the preferred height, and at the size that
 * fits the rectangle for drawing. Setting another text, size or markup goes through Changed, which
 * drops the cache, and the next query shapes anew. WorldText has no rectangle to fit; its block
 * sets its bounds instead.
 */
#include "engine/canvas/text.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/canvas/text/text_block.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// In canvas units.
constexpr float kOverhangAllowed = 0.5f;
// An outline's width on world text is meant for letters of this size: at size 64 a width of 2 is
// drawn as 4.
constexpr float kWorldTextOutlineSize = 32;

void AddOutline(TextBlock::Style& style, const Node& node, float scale) {
    const auto* outline = node.Get<Outline>();
    if (!outline || !outline->IsEnabled()) return;
    style.outlineColor = outline->GetColor();
    style.outlineWidth = outline->width * scale;
}

/// The plates of the node's LinePlates under the lines of the block, as the text's style puts the lines.
void DrawPlates(Painter& painter, const Affine& placement, const Node& node, const TextBlock& block, const Rect& rect,
                const TextBlock::Style& style) {
    const auto* plates = node.Get<LinePlates>();
    if (!plates || !plates->IsEnabled()) return;
    Color color = plates->GetColor() * style.tint;
    // The plates fade with the letters, and are skipped once nothing of them would show.
    color.a *= style.color.a;
    if (color.a <= 0) return;
    const Sprite* sprite = plates->sprite.get();
    const Sprite::Border* border = sprite ? &sprite->border : nullptr;
    const bool sliced = border && border->left + border->bottom + border->right + border->top > 0;
    for (const Rect& line : block.LineBoxes(rect, style)) {
        const Rect plate{line.min - plates->padding, line.max + plates->padding};
        if (sliced) {
            painter.Sliced(*sprite, placement, plate, plates->borderScale, color, style.blend);
        } else {
            painter.Quad(sprite ? &sprite->GetTexture() : nullptr, placement, plate,
                         sprite ? sprite->Uv() : Rect{{0, 0}, {1, 1}}, color, style.blend);
        }
    }
}

// Room of zero or less sets no limit on that axis. In a room of 100, a size of 100.4 fits and
// 100.6 does not.
bool IsWithin(Vec2 size, Vec2 room) {
    return (room.x <= 0 || size.x <= room.x + kOverhangAllowed) && (room.y <= 0 || size.y <= room.y + kOverhangAllowed);
}

}  // namespace

std::string StripMarkup(std::string_view text) {
    std::u32string codes;
    for (const auto& letter : TextBlock::Parse(text, true)) codes += letter.code;
    return EncodeUtf8(codes);
}

// The unwrapped width is read from the block before its first Flow, so block has to be declared
// ahead of it. Measuring and drawing flow the same block, and each flow replaces the lines of the
// one before.
struct Text::Cache {
    TextBlock block;
    float unwrappedWidth = block.Size().x;
    /// The last preferred height, and the width that it was for.
    std::optional<float> measuredAt;
    float height = 0;
    /// While the block is flowed for drawing: the rectangle's size and the smallest font size, and the size chosen.
    std::optional<Vec3> fittedTo;
    float drawnSize = 0;

    // At size 20, a width of 200 lets a line be 10 font sizes long. Without wrapping, or in a
    // rectangle that has no width, lines have no limit.
    void Flow(bool wrap, float width, float size) { block.Flow(wrap && width > 0 ? width / size : kLargestFloat); }
};

Text::Text() {
    catchesPointer = false;
}

// Defined here, where Cache is complete, because deleting the cache needs its full definition.
Text::~Text() = default;

void Text::Describe(Schema<Text>& schema) {
    schema.Inherit<Graphic>();
    schema.Field("text", &Text::text_);
    schema.Field("size", &Text::size_);
    schema.Field("minSize", &Text::minSize);
    schema.Field("align", &Text::align);
    schema.Field("wrap", &Text::wrap_);
    schema.Field("bold", &Text::bold_);
    schema.Field("lineSpacing", &Text::lineSpacing_);
    schema.Field("markup", &Text::markup_);
    schema.Method("SetText", &Text::SetText);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // The limit on shown letters was for the old text. Setting the same text again returns above
    // and keeps it.
    shownLetters_.reset();
    Changed();
}

void Text::SetFontSize(float size) {
    if (size != std::exchange(size_, size)) Changed();
}

void Text::SetMarkup(bool markup) {
    if (markup != std::exchange(markup_, markup)) Changed();
}

void Text::Changed() {
    cache_.reset();
    if (GetNode().Get<SizeFitter>()) InvalidateLayout(GetNode());
    onChanged();
}

Text::Cache& Text::Shaped() const {
    if (!cache_) cache_.reset(new Cache{TextBlock(text_, markup_, bold_, lineSpacing_)});
    return *cache_;
}

// It would rather shrink than split a word.
Text::Cache& Text::Fitted() const {
    Cache& cache = Shaped();
    const Vec2 room = GetNode().GetRect().Size();
    if (std::exchange(cache.fittedTo, ToVec3(room, minSize)) == ToVec3(room, minSize)) return cache;
    const float smallest = std::max(minSize, 1.0f);
    for (cache.drawnSize = size_;; cache.drawnSize = std::max(cache.drawnSize - 1, smallest)) {
        cache.Flow(wrap_, room.x, cache.drawnSize);
        const bool fits = IsWithin(cache.block.Size() * cache.drawnSize, room) && !cache.block.SplitsAWord();
        if (fits || cache.drawnSize <= smallest) return cache;
    }
}

float Text::PreferredWidth() const {
    return Shaped().unwrappedWidth * size_;
}

float Text::PreferredHeight() const {
    Cache& cache = Shaped();
    const float width = GetNode().GetRect().Size().x;
    if (std::exchange(cache.measuredAt, width) != width) {
        cache.Flow(wrap_, width, size_);
        // The block now has the lines for the full size, so the next drawing has to flow it
        // afresh.
        cache.fittedTo.reset();
        cache.height = cache.block.Size().y * size_;
    }
    return cache.height;
}

Vec2 Text::FitWithin(float mostWidth) {
    RectTransform& rect = GetNode().GetRect();
    const float width = std::min(PreferredWidth(), mostWidth);
    // The width goes into the rectangle first, because PreferredHeight wraps at the width it finds
    // there.
    rect.SetSize({width, rect.Size().y});
    rect.SetSize({width, PreferredHeight()});
    return rect.Size();
}

float Text::PreferredSize(LayoutAxis axis) const {
    return axis == kAcross ? PreferredWidth() : PreferredHeight();
}

float Text::DrawnFontSize() const {
    return Fitted().drawnSize;
}

int Text::LineCount() const {
    return static_cast<int>(Block().Lines().size());
}

bool Text::Overflows() const {
    // The size is the one already shrunk to fit, so true means that even the smallest allowed did
    // not do.
    return !IsWithin(Block().Size() * DrawnFontSize(), GetNode().GetRect().Size()) || Block().SplitsAWord();
}

const TextBlock& Text::Block() const {
    return Fitted().block;
}

void Text::Foresee(std::string_view letters) {
    foreseen_ = DecodeUtf8(StripMarkup(letters));
    foreseenAt_.reset();
}

void Text::Draw(Painter& painter, const Look& look) const {
    if (text_.empty() && foreseen_.empty()) return;
    TextBlock::Style style{DrawnFontSize(), align, GetColor(), look.tint, blend};
    if (shownLetters_) style.shownLetters = *shownLetters_;
    AddOutline(style, GetNode(), 1);
    const Affine placement = Placement(look);
    if (!text_.empty()) {
        const Rect rect = GetNode().GetRect().LocalRect();
        DrawPlates(painter, placement, GetNode(), Block(), rect, style);
        Block().Draw(painter, placement, rect, style);
    }
    // Drawn at another scale, the letters are other glyphs.
    const float scale =
        std::max(glm::length(Vec2(placement.x)), glm::length(Vec2(placement.y))) * style.size * painter.PixelsPerUnit();
    if (foreseen_.empty() || foreseenAt_ == scale) return;
    // When Foresee returns false, foreseenAt_ stays as it was and the next draw tries again. After
    // a success it is not repeated until the scale changes or Text::Foresee is given letters
    // again.
    if (Block().Foresee(painter, placement, style, foreseen_)) foreseenAt_ = scale;
}

void Outline::Describe(Schema<Outline>& schema) {
    schema.Field("color", &Outline::color_);
    schema.Field("width", &Outline::width);
}

void LinePlates::Describe(Schema<LinePlates>& schema) {
    schema.Field("color", &LinePlates::color_);
    schema.Field("sprite", &LinePlates::sprite);
    schema.Field("borderScale", &LinePlates::borderScale);
    schema.Field("padding", &LinePlates::padding);
}

WorldText::WorldText() {
    SetSortingLayer(SortingLayer::UI);
}

void WorldText::Describe(Schema<WorldText>& schema) {
    schema.Inherit<TintedRenderer>();
    schema.Field("text", &WorldText::text_);
    schema.Field("size", &WorldText::size_);
    schema.Field("align", &WorldText::align_);
}

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // The block is shaped again at its next use, and the bounds have to go with it, as they are
    // measured from it.
    block_.reset();
    InvalidateBounds();
}

const TextBlock& WorldText::Block() const {
    if (!block_) block_ = std::make_shared<TextBlock>(text_);
    return *block_;
}

Vec2 WorldText::DrawnSize() const {
    return LocalBounds().Size() * glm::abs(Vec2(GetNode().WorldScale()));
}

// Places the text about the node's origin by its alignment. With shares of 0.5, a text of 10 by 4
// spans -5 to 5 across and -2 to 2 upwards; a share.y of 0 puts it wholly below the origin.
Rect WorldText::LocalBounds() const {
    const Vec2 size = Block().Size() * size_;
    const Vec2 share = SpareShare(align_);
    const Vec2 corner = -size * Vec2(share.x, 1 - share.y);
    return {corner, corner + size};
}

Rect WorldText::WorldBounds() const {
    return BoundsOf(LocalBounds());
}

void WorldText::Draw(Painter& painter) {
    TextBlock::Style style{size_, align_, GetColor(), Color(), blend};
    AddOutline(style, GetNode(), size_ / kWorldTextOutlineSize);
    Block().Draw(painter, GetNode().LocalToWorld(), LocalBounds(), style);
}

}  // namespace engine
