/*
 * Draws a sprite, a plain rectangle or a set of triangles, whole or partly filled. Draw settles
 * the sprite, colour and rectangle into a Stroke, and Paint sends that to the polygon, radial or
 * linear painter. A look that glows has the same stroke painted a second time on top. Fills are
 * worked out in fractions of the rectangle, so that one set of numbers places both the corners and
 * the texture coordinates.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};

bool HasBorder(const Sprite& sprite) {
    const Sprite::Border& border = sprite.border;
    return border.left + border.bottom + border.right + border.top > 0;
}

Vec2 PointIn(const Rect& rect, Vec2 fraction) {
    return rect.min + rect.Size() * fraction;
}

Rect PartOf(const Rect& rect, const Rect& fractions) {
    return {PointIn(rect, fractions.min), PointIn(rect, fractions.max)};
}

Rect FittedInto(const Rect& room, Vec2 shape) {
    // The tighter side decides: a 50 by 50 shape in a room of 200 by 100 could grow 4 times or 2
    // times, so it becomes 100 by 100 in the centre. Halving here gives the distance from the
    // centre to each side.
    const Vec2 half = shape * (std::min(room.Size().x / shape.x, room.Size().y / shape.y) / 2);
    return {room.Center() - half, room.Center() + half};
}

Rect FilledPart(Fill fill, float amount) {
    switch (fill) {
        case Fill::Leftwards: return {{1 - amount, 0}, {1, 1}};
        case Fill::Upwards: return {{0, 0}, {1, amount}};
        case Fill::Downwards: return {{0, 1 - amount}, {1, 1}};
        default: return {{0, 0}, {amount, 1}};
    }
}

/// Where a ray from inside the unit square leaves it.
Vec2 EdgePoint(Vec2 from, Vec2 direction) {
    constexpr float kParallel = 1e-5f;
    float reach = kLargestFloat;
    for (int axis = 0; axis < 2; ++axis) {
        // A ray that runs along this axis's sides does not meet them, and the division below would
        // blow up.
        if (std::abs(direction[axis]) < kParallel) continue;
        // The side met first wins: from (0.5, 0.5) along (0.6, 0.8) the right side is 0.83 away
        // and the top 0.625, so the ray leaves at (0.875, 1).
        reach = std::min(reach, ((direction[axis] > 0 ? 1 : 0) - from[axis]) / direction[axis]);
    }
    return from + direction * reach;
}

/// The headings of a sector's two sides, and between them those of the corners that it takes in.
std::vector<float> SectorHeadings(Vec2 hub, Vec2 size, float start, float turn) {
    // A negative turn is put in rising order: a start of 90 with a turn of -90 runs from 0 to 90.
    const float first = std::min(start, start + turn);
    const float last = std::max(start, start + turn);
    std::vector<float> headings{first, last};
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        // Without its corners the sector would be cut straight from one side to the next. The
        // offset is scaled by the size because headings are measured in the real rectangle, not in
        // the unit square. For a square with a central hub and a sector from 0 to 90, the corner
        // at 45 is taken in.
        const float heading = first + WrapDegrees(HeadingOf((corner - hub) * size) - first);
        if (heading < last) headings.push_back(heading);
    }
    std::ranges::sort(headings);
    return headings;
}

}  // namespace

/// One coat of the image.
struct Image::Stroke {
    Painter& painter;
    const Sprite* sprite;
    Affine placement;
    Rect rect;
    Color color;
    Blend blend;

    const Texture* GetTexture() const { return sprite ? &sprite->GetTexture() : nullptr; }
    Rect Uv() const { return sprite ? sprite->Uv() : kWhole; }
};

void Image::Describe(Schema<Image>& schema) {
    schema.Inherit<Graphic>();
    schema.Field("sprite", &Image::sprite_);
    schema.Field("keepAspect", &Image::keepAspect);
    schema.Field("borderScale", &Image::borderScale);
    schema.Field("fill", &Image::fill);
    schema.Field("amount", &Image::amount_);
    schema.Field("hub", &Image::hub);
    schema.Field("start", &Image::start);
    schema.Field("sweep", &Image::sweep);
    schema.Method("SetSprite", &Image::SetSprite);
}

void Image::SetNativeSize() {
    if (sprite_) GetNode().GetRect().SetSize(sprite_->size);
}

void Image::SetPolygon(std::vector<Vec2> points, std::vector<int> triangles) {
    const auto isPoint = [&](int index) { return index >= 0 && index < std::ssize(points); };
    // One bad index or an incomplete triple drops all the triangles, and the image then draws
    // nothing. The check reads `points`, so it has to come before they are moved away.
    if (triangles.size() % 3 != 0 || !std::ranges::all_of(triangles, isPoint)) triangles.clear();
    polygon_ = {std::move(points), std::move(triangles)};
}

void Image::Draw(Painter& painter, const Look& look) const {
    const Sprite* sprite = look.standIn ? look.standIn : sprite_.get();
    const Color color = GetColor() * look.tint;
    // The second test also guards the use of the sprite's size below.
    if (color.a <= 0 || (keepAspect && !sprite)) return;

    const Rect room = GetNode().GetRect().LocalRect();
    Stroke stroke{painter, sprite, Placement(look), keepAspect ? FittedInto(room, sprite->size) : room, color, blend};
    Paint(stroke);
    if (look.glow <= 0) return;
    // The second coat adds a share of the image's own colour: a glow of 0.1 on an opaque image
    // adds a tenth of it.
    stroke.color.a *= look.glow;
    stroke.blend = Blend::Additive;
    Paint(stroke);
}

void Image::Paint(const Stroke& stroke) const {
    if (polygon_) return PaintPolygon(stroke);
    // An empty rectangle must not get further, since PaintRadial divides by its size.
    if (amount_ <= 0 || stroke.rect.Size().x <= 0 || stroke.rect.Size().y <= 0) return;
    fill == Fill::Radial ? PaintRadial(stroke) : PaintLinear(stroke);
}

// A sliced sprite gets shorter and keeps its ends; any other is cut off.
void Image::PaintLinear(const Stroke& stroke) const {
    const Rect part = FilledPart(fill, amount_);
    const Rect rect = PartOf(stroke.rect, part);
    if (stroke.sprite && HasBorder(*stroke.sprite)) {
        stroke.painter.Sliced(*stroke.sprite, stroke.placement, rect, borderScale, stroke.color, stroke.blend);
    } else {
        // The texture is cut by the same fractions as the rectangle, so a quarter fill shows a
        // quarter of the picture and does not squeeze it.
        stroke.painter.Quad(stroke.GetTexture(), stroke.placement, rect, PartOf(stroke.Uv(), part), stroke.color,
                            stroke.blend);
    }
}

void Image::PaintRadial(const Stroke& stroke) const {
    const auto vertexAt = [&](Vec2 fraction) {
        return Vertex{PointIn(stroke.rect, fraction), Pixel::From({}), PointIn(stroke.Uv(), fraction)};
    };
    const Vec2 size = stroke.rect.Size();
    std::vector<Vertex> fan{vertexAt(hub)};
    std::vector<int> indices;
    for (const float heading : SectorHeadings(hub, size, start, sweep * amount_)) {
        const int index = static_cast<int>(fan.size());
        // Dividing by the size turns a real heading into one in fractions. In a rectangle of 200
        // by 100 with a central hub, heading 45 leaves at (0.75, 1), which is 50 to the right and
        // 50 up.
        fan.push_back(vertexAt(EdgePoint(hub, Normalized(Rotated(Vec2(1, 0), heading) / size))));
        // Vertex 0 is the hub, so the first triangle has to wait for the second rim point.
        if (index > 1) indices.insert(indices.end(), {0, index - 1, index});
    }
    stroke.painter.Triangles(stroke.GetTexture(), stroke.placement, fan, indices, stroke.color, stroke.blend);
}

void Image::PaintPolygon(const Stroke& stroke) const {
    if (polygon_->triangles.empty()) return;
    std::vector<Vertex> vertices;
    for (const Vec2& point : polygon_->points) vertices.push_back({point, Pixel::From({}), {0.5f, 0.5f}});
    stroke.painter.Triangles(nullptr, stroke.placement, vertices, polygon_->triangles, stroke.color, stroke.blend);
}

}  // namespace engine
