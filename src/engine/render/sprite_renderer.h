#pragma once

#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

/// Puts the pictures of the sprites that the node and all below it show into the atlas now, where its pages have
/// room (see Sprite::PlaceAhead), so that the frame which first shows one does not pay for it: for a place while it
/// loads, or a template, whose nodes are all inactive, before play makes copies of it.
void PlaceSpritesBelow(const Node& root, Inactive inactive);

/// Shows a sprite with its pivot on the node.
class SpriteRenderer : public TintedRenderer, public SpriteHolder {
public:
    static void Describe(Schema<SpriteRenderer>& schema);

    const std::shared_ptr<Sprite>& GetSprite() const override { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) override;

    /// The drawn size in world units, before the node's scale: the sprite's own until one is set. The sprite is
    /// stretched to it, keeping its border if it has one, or with `tiled` repeated.
    Vec2 Size() const;
    void SetSize(Vec2 size);

    /// Mirrors about the pivot.
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y);

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;
    bool BoundsMoveWithNode() const override { return true; }
    /// The upright rectangle around what it draws in the space of `frame`, a node above it: as that node sees it,
    /// whichever way the node itself is turned or wherever it stands.
    Rect BoundsIn(const Node& frame) const;

private:
    Rect LocalRect() const;
    Vec2 Mirror() const { return {flipX_ ? -1 : 1, flipY_ ? -1 : 1}; }
    void DrawTiles(Painter& painter, const Affine& toWorld) const;

    std::shared_ptr<Sprite> sprite_;
    std::optional<Vec2> size_;
    /// In place of the sprite's own.
    std::optional<Vec2> pivot_;
    bool tiled_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

/// Strews sprites over a rectangle around the node, the same way at every start: grass, pebbles, fallen leaves.
class ScatterRenderer : public TintedRenderer {
public:
    static void Describe(Schema<ScatterRenderer>& schema);

    void Draw(Painter& painter) override;
    Rect WorldBounds() const override;

private:
    struct Piece {
        const Sprite* sprite;
        Vec2 position;
        float scale, angle;
    };

    void Strew();
    /// How far from its place a piece can show.
    float Reach() const;

    std::vector<std::shared_ptr<Sprite>> sprites_;
    Vec2 size_{10, 10};
    int count_ = 20;
    int seed_ = 0;
    /// The ranges that each piece draws from.
    Vec2 scale_{0.8f, 1.2f};
    Vec2 angle_;

    std::vector<Piece> pieces_;
};

}  // namespace engine
