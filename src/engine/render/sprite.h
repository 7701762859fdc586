#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/base/math.h"

namespace engine {

class Texture;

/// A ".png": its own picture, which goes into the shared atlas when it is first drawn. Its measures are in art units,
/// which are canvas units at its native size.
class Sprite : public Asset {
public:
    /// The widths of the edges that keep their size when the sprite is sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    /// The whole of a texture, one art unit to the pixel.
    explicit Sprite(std::shared_ptr<Texture> texture, Vec2 pivotPoint = {0.5f, 0.5f}, float artPerWorldUnit = 100);
    /// From the description that the packer writes and a PNG. The picture is read on first use.
    Sprite(const Value& info, std::string picture);

    /// Reads the picture on the first call; the texture lives as long as the sprite.
    const Texture& GetTexture() const;
    /// Its place in the texture, in 0..1 with y up.
    const Rect& Uv() const;
    /// The same, kept half a pixel inside, so that copies laid side by side show no seam.
    Rect TileUv() const;
    Vec2 WorldSize() const { return size / pixelsPerUnit; }
    /// What it covers at its own size, around its pivot.
    Rect WorldRect() const { return {-pivot * WorldSize(), (1.0f - pivot) * WorldSize()}; }
    /// Puts its picture into the atlas ahead of its first drawing, where a page made so far has room for it; a picture
    /// that would need a page of its own waits until it is drawn.
    void PlaceAhead() const;
    /// The pixel at fractions of its width and height, from the bottom left; a place outside gives the nearest.
    Color PixelAt(Vec2 fraction) const;

    Vec2 size;
    /// Fractions of the size, from the bottom left.
    Vec2 pivot;
    /// Art units to one world unit.
    float pixelsPerUnit = 100;
    Border border;

private:
    /// With `mayAddPage` false, it stays unplaced when no page has room.
    void PlacePicture(bool mayAddPage = true) const;

    std::shared_ptr<const std::string> picture_;
    mutable std::shared_ptr<Texture> texture_;
    mutable Rect uv_{{0, 0}, {1, 1}};
};

}  // namespace engine
