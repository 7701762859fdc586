/*
 * Draws sprites in the space of their node: one sprite whole, sliced or tiled, or many copies
 * strewn over an area. SpriteRenderer works out its rectangle from size and pivot, and uses it
 * both for drawing and for its bounds. ScatterRenderer chooses its pieces from a seed at the first
 * drawing and keeps them. Tiles and pieces outside the painter's view are skipped.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/random.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// The upright bounds, in a node's own space, of what the painter shows.
Rect LocalView(const Painter& painter, const Affine& toWorld) {
    const Affine toLocal = toWorld.Inverse();
    const Vec2 half = painter.View().Size() * 0.5f;
    // Summing the absolute axes gives the box around a turned view. At 45 degrees, halves of 8 and
    // 4.5 reach about 8.84 both ways.
    const Vec2 reach = glm::abs(Vec2(toLocal.x)) * half.x + glm::abs(Vec2(toLocal.y)) * half.y;
    const Vec2 center = toLocal.Point(painter.View().Center());
    return {center - reach, center + reach};
}

}  // namespace

void PlaceSpritesBelow(const Node& root, Inactive inactive) {
    root.VisitInChildren<Component>(
        [](Component& component) {
            const auto* holder = dynamic_cast<const SpriteHolder*>(&component);
            // Components that hold no sprite, or whose sprite is null, are passed over.
            if (const Sprite* sprite = holder ? holder->GetSprite().get() : nullptr) sprite->PlaceAhead();
        },
        inactive);
}

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Inherit<TintedRenderer>();
    schema.Field("sprite", &SpriteRenderer::sprite_);
    schema.Field("size", &SpriteRenderer::size_);
    schema.Field("pivot", &SpriteRenderer::pivot_);
    schema.Field("tiled", &SpriteRenderer::tiled_);
    schema.Field("flipX", &SpriteRenderer::flipX_);
    schema.Field("flipY", &SpriteRenderer::flipY_);
    schema.Method("SetSprite", &SpriteRenderer::SetSprite);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    InvalidateBounds();
}

Vec2 SpriteRenderer::Size() const {
    // A size that was set wins over the sprite's own, and without either the size is zero.
    return size_ ? *size_ : sprite_ ? sprite_->WorldSize() : Vec2();
}

void SpriteRenderer::SetSize(Vec2 size) {
    size_ = size;
    InvalidateBounds();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
    InvalidateBounds();
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite_) return;
    Affine toWorld = GetNode().LocalToWorld();
    // Negating an axis mirrors about the node's origin, where the pivot lies, so the rectangle
    // itself stays as it is.
    if (flipX_) toWorld.x = -toWorld.x;
    if (flipY_) toWorld.y = -toWorld.y;
    if (tiled_) {
        DrawTiles(painter, toWorld);
    } else if (size_) {
        painter.Sliced(*sprite_, toWorld, LocalRect(), 1 / sprite_->pixelsPerUnit, GetColor(), blend);
    } else {
        painter.Quad(&sprite_->GetTexture(), toWorld, LocalRect(), sprite_->Uv(), GetColor(), blend);
    }
}

Rect SpriteRenderer::WorldBounds() const {
    const Rect local = LocalRect();
    return BoundsOf({local.min * Mirror(), local.max * Mirror()});
}

Rect SpriteRenderer::BoundsIn(const Node& frame) const {
    const Rect local = LocalRect();
    return UprightBounds({local.min * Mirror(), local.max * Mirror()},
                         frame.LocalToWorld().Inverse() * GetNode().LocalToWorld());
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 pivot = pivot_ ? *pivot_ : sprite_ ? sprite_->pivot : Vec2();
    const Vec2 size = Size();
    // A pivot of (0.5, 0) and a size of (2, 3) give the corners (-1, 0) and (1, 3).
    return {-pivot * size, (1.0f - pivot) * size};
}

void SpriteRenderer::DrawTiles(Painter& painter, const Affine& toWorld) const {
    const Rect whole = LocalRect();
    const Rect view = LocalView(painter, toWorld);
    const Rect uv = sprite_->TileUv();
    const Vec2 tile = sprite_->WorldSize();
    // Tiles are counted from the corner of the whole, so they stay put as the view moves. If the
    // view misses the rectangle, the range is empty on some axis and nothing is drawn.
    const Vec2 first = glm::floor((glm::max(view.min, whole.min) - whole.min) / tile);
    const Vec2 end = glm::ceil((glm::min(view.max, whole.max) - whole.min) / tile);
    for (int row = TruncToInt(first.y); row < TruncToInt(end.y); ++row) {
        for (int column = TruncToInt(first.x); column < TruncToInt(end.x); ++column) {
            const Rect piece{whole.min + tile * Vec2(column, row),
                             glm::min(whole.min + tile * Vec2(column + 1, row + 1), whole.max)};
            // The last tile may be cut off: over a width of 2.5 with tiles of 1, the third is 0.5
            // wide and shows the left half of the sprite.
            painter.Quad(&sprite_->GetTexture(), toWorld, piece, {uv.min, uv.min + uv.Size() * piece.Size() / tile},
                         GetColor(), blend);
        }
    }
}

void ScatterRenderer::Describe(Schema<ScatterRenderer>& schema) {
    schema.Inherit<TintedRenderer>();
    schema.Field("sprites", &ScatterRenderer::sprites_);
    schema.Field("size", &ScatterRenderer::size_);
    schema.Field("count", &ScatterRenderer::count_);
    schema.Field("seed", &ScatterRenderer::seed_);
    schema.Field("scale", &ScatterRenderer::scale_);
    schema.Field("angle", &ScatterRenderer::angle_);
}

void ScatterRenderer::Draw(Painter& painter) {
    if (pieces_.empty()) Strew();
    const Affine& toWorld = GetNode().LocalToWorld();
    const Rect view = LocalView(painter, toWorld);
    // Only a piece's position is tested, so the view is widened by how far a piece can stretch
    // from it; otherwise pieces would vanish at the edges.
    const Rect near{view.min - Reach(), view.max + Reach()};
    for (const auto& [sprite, position, scale, angle] : pieces_) {
        if (!near.Contains(position)) continue;
        Affine place = Affine::FromAngles({0, 0, angle});
        place.origin = ToVec3(position);
        const Rect rect = sprite->WorldRect();
        painter.Quad(&sprite->GetTexture(), toWorld * place, {rect.min * scale, rect.max * scale}, sprite->Uv(),
                     GetColor(), blend);
    }
}

Rect ScatterRenderer::WorldBounds() const {
    const Vec2 half = size_ * 0.5f + Reach();
    return BoundsOf({-half, half});
}

void ScatterRenderer::Strew() {
    // Null entries must go before the draw below, which dereferences whichever sprite it picks.
    std::erase(sprites_, nullptr);
    if (sprites_.empty()) return;
    Random random(seed_);
    for (int i = 0; i < count_; ++i) {
        // The braces fix the order of the random draws, so a seed gives the same layout each time;
        // reordering them would change it. Pieces hold bare pointers, so sprites_ must keep its
        // sprites while they exist.
        pieces_.push_back({sprites_[random.Int(0, static_cast<int>(sprites_.size()))].get(),
                           Vec2{random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f)} * size_,
                           random.Float(scale_.x, scale_.y), random.Float(angle_.x, angle_.y)});
    }
    // Higher pieces are drawn first, so that lower ones overlap them.
    std::ranges::stable_sort(pieces_, std::greater(), [](const Piece& piece) { return piece.position.y; });
}

float ScatterRenderer::Reach() const {
    float longest = 0;
    for (const auto& sprite : sprites_) {
        // Bounds may be asked for before Strew has removed the null entries. The diagonal covers
        // any angle as long as the pivot lies within the sprite: 3 by 4 at a scale of up to 1.5
        // reaches 7.5.
        if (sprite) longest = std::max(longest, glm::length(sprite->WorldSize()));
    }
    return longest * std::max(scale_.x, scale_.y);
}

}  // namespace engine
