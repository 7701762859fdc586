#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/graphic.h"

namespace engine {

/// The way in which a partly filled image grows.
enum class Fill { Rightwards, Leftwards, Upwards, Downwards, Radial };

/// A sprite over its node's rectangle, in nine slices if the sprite has a border; without one, a plain colour.
class Image : public Graphic, public SpriteHolder {
public:
    static void Describe(Schema<Image>& schema);

    /// Null for none, which draws the rectangle in plain colour, or nothing with `keepAspect`; a look's stand-in is
    /// drawn in its place.
    const std::shared_ptr<Sprite>& GetSprite() const final { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) final { sprite_ = std::move(sprite); }
    /// Gives the rectangle the size of the sprite, if there is one.
    void SetNativeSize();

    /// `amount` in data; kept in 0..1.
    float FillAmount() const { return amount_; }
    void SetFillAmount(float amount) { amount_ = Clamp01(amount); }

    /// From now on it draws these triangles, three indices each, in plain colour. The points are in the node's space.
    void SetPolygon(std::vector<Vec2> points, std::vector<int> triangles);

    void Draw(Painter& painter, const Look& look) const override;

    /// For icons: the sprite keeps its shape inside the rectangle, and nothing is drawn while there is none.
    bool keepAspect = false;
    /// Makes the borders of a sliced sprite thicker or thinner.
    float borderScale = 1;

    Fill fill = Fill::Rightwards;
    /// A radial fill turns about `hub` (in fractions of the rectangle), from the heading `start` through `sweep`
    /// degrees when it is full. The default is a clock hand; a fan on the bottom edge is [0.5, 0], 180 and -180.
    Vec2 hub{0.5f, 0.5f};
    float start = 90;
    float sweep = -360;

private:
    struct Polygon {
        std::vector<Vec2> points;
        std::vector<int> triangles;
    };
    struct Stroke;

    void Paint(const Stroke& stroke) const;
    void PaintLinear(const Stroke& stroke) const;
    void PaintRadial(const Stroke& stroke) const;
    void PaintPolygon(const Stroke& stroke) const;

    std::shared_ptr<Sprite> sprite_;
    float amount_ = 1;
    std::optional<Polygon> polygon_;
};

}  // namespace engine
