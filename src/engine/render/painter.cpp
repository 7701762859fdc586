#include "engine/render/painter.h"

#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

/// Where the three slices of one axis begin and end.
struct Slices {
    Slices(float from, float to, float uvFrom, float uvTo, float artSize, float low, float high, float borderScale) {
        const float scale = low + high > 0 ? std::min(borderScale, (to - from) / (low + high)) : 0;
        const float uvPerArt = (uvTo - uvFrom) / artSize;
        place = {from, from + low * scale, to - high * scale, to};
        uv = {uvFrom, uvFrom + low * uvPerArt, uvTo - high * uvPerArt, uvTo};
    }

    std::array<float, 4> place, uv;
};

Pixel Tinted(Pixel pixel, Pixel tint) {
    const auto times = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {times(pixel.r, tint.r), times(pixel.g, tint.g), times(pixel.b, tint.b), times(pixel.a, tint.a)};
}

}  // namespace

void Painter::Triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        Blend blend) {
    Triangles(texture, Affine{}, vertices, indices, Color{}, blend);
}

void Painter::Triangles(const Texture* texture, const Affine& toWorld, std::span<const Vertex> vertices,
                        std::span<const int> indices, Color tint, Blend blend) {
    if (indices.empty() || tint.a <= 0) return;
    const Pixel factor = Pixel::From(tint);
    Vertex* out = Append(texture, blend, vertices.size(), indices);
    for (const Vertex& vertex : vertices) {
        // One rounding error beyond the texture would have the whole batch refused.
        *out++ = {ToScreen(toWorld.Point(vertex.position)),
                  Tinted(vertex.color, factor),
                  {Clamp01(vertex.uv.x), Clamp01(vertex.uv.y)}};
    }
}

void Painter::Quad(const Texture* texture, const Affine& toWorld, const Rect& local, const Rect& uv, Color tint,
                   Blend blend) {
    if (tint.a <= 0) return;
    const Pixel color = Pixel::From(tint);
    const Vec2 low{Clamp01(uv.min.x), Clamp01(uv.min.y)};
    const Vec2 high{Clamp01(uv.max.x), Clamp01(uv.max.y)};
    Vertex* out = Append(texture, blend, 4, kQuadIndices);
    out[0] = {ToScreen(toWorld.Point(local.min)), color, low};
    out[1] = {ToScreen(toWorld.Point(Vec2(local.max.x, local.min.y))), color, {high.x, low.y}};
    out[2] = {ToScreen(toWorld.Point(local.max)), color, high};
    out[3] = {ToScreen(toWorld.Point(Vec2(local.min.x, local.max.y))), color, {low.x, high.y}};
}

void Painter::Sliced(const Sprite& sprite, const Affine& toWorld, const Rect& local, float borderScale, Color tint,
                     Blend blend) {
    const Rect& uv = sprite.Uv();
    const auto [left, bottom, right, top] = sprite.border;
    const Slices x(local.min.x, local.max.x, uv.min.x, uv.max.x, sprite.size.x, left, right, borderScale);
    const Slices y(local.min.y, local.max.y, uv.min.y, uv.max.y, sprite.size.y, bottom, top, borderScale);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{x.place[column], y.place[row]}, {x.place[column + 1], y.place[row + 1]}};
            if (slice.min.x == slice.max.x || slice.min.y == slice.max.y) continue;
            Quad(&sprite.GetTexture(), toWorld, slice, {{x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}},
                 tint, blend);
        }
    }
}

void Painter::SetClip(std::optional<Rect> clip) {
    clip_.reset();
    if (clip) clip_ = Rect{ToScreen({clip->min.x, clip->max.y}), ToScreen({clip->max.x, clip->min.y})};
}

void Painter::Begin(Vec2 screenSize) {
    list_.vertices.clear();
    list_.indices.clear();
    list_.batches.clear();
    screenSize_ = screenSize;
    LookAt({{0, 0}, screenSize});
}

void Painter::LookAt(const Rect& view) {
    view_ = view;
    scale_ = screenSize_ / view.Size() * Vec2(1, -1);
    offset_ = -Vec2(view.min.x, view.max.y) * scale_;
    clip_.reset();
}

Vertex* Painter::Append(const Texture* texture, Blend blend, std::size_t vertexCount, std::span<const int> indices) {
    const int firstVertex = static_cast<int>(list_.vertices.size());
    const DrawList::Batch* last = list_.batches.empty() ? nullptr : &list_.batches.back();
    if (!last || last->texture != texture || last->blend != blend || last->clip != clip_) {
        list_.batches.push_back({texture, blend, clip_, firstVertex, static_cast<int>(list_.indices.size())});
    }
    const int base = firstVertex - list_.batches.back().firstVertex;
    for (const int index : indices) list_.indices.push_back(base + index);
    list_.vertices.resize(firstVertex + vertexCount);
    return &list_.vertices[firstVertex];
}

}  // namespace engine
