#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace engine {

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

private:
    Rect LocalRect() const;
    Affine ToWorld() const;

    std::shared_ptr<Sprite> sprite_;
    std::optional<Vec2> size_;
    /// In place of the sprite's own.
    std::optional<Vec2> pivot_;
    bool tiled_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
