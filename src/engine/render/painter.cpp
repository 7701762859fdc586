#include "engine/render/painter.h"

#include "engine/render/occlusion.h"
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

/// A quad that shows less than this many pixels of the screen is not worth a batch of its own.
constexpr float kLeastPlainQuad = 128 * 128;
/// A large quad whose opaque core takes up this share of it at least is drawn as the core, without blending, and the
/// rim around it: a pixel that need not be blended costs less, and what lies beneath the core need not be drawn.
constexpr float kLeastCoredQuad = 128 * 128;
constexpr float kLeastCoreShare = 0.25f;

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
    bool solid = blend == Blend::Normal && factor.a == 255;
    Rect uv{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
    for (const Vertex& vertex : vertices) {
        // One rounding error beyond the texture would have the whole batch refused.
        *out++ = {ToScreen(toWorld.Point(vertex.position)),
                  Tinted(vertex.color, factor),
                  {Clamp01(vertex.uv.x), Clamp01(vertex.uv.y)}};
        solid &= vertex.color.a == 255;
        uv = {glm::min(uv.min, out[-1].uv), glm::max(uv.max, out[-1].uv)};
    }
    // Like an opaque quad, triangles that paint only opaque pixels are drawn without blending.
    list_.pieces.back().opaque = solid && (!texture || texture->OpaquePart(uv) == uv);
}

void Painter::Quad(const Texture* texture, const Affine& toWorld, const Rect& whole, const Rect& uv, Color tint,
                   Blend blend) {
    QuadPart(texture, toWorld, whole, uv, tint, blend, true);
}

void Painter::QuadPart(const Texture* texture, const Affine& toWorld, const Rect& whole, const Rect& uv, Color tint,
                       Blend blend, bool mayCut) {
    if (tint.a <= 0) return;
    const Pixel color = Pixel::From(tint);
    Vec2 low{Clamp01(uv.min.x), Clamp01(uv.min.y)};
    Vec2 high{Clamp01(uv.max.x), Clamp01(uv.max.y)};
    Rect local = whole;
    // Transparent pixels change nothing beneath them, so the rectangle shrinks to the part that is painted. The map of
    // light is left whole.
    if (texture && low.x != high.x && low.y != high.y && (blend == Blend::Normal || blend == Blend::Additive)) {
        const std::optional<Rect> painted = texture->PaintedPart({low, high});
        if (!painted) return;
        const auto place = [&](Vec2 at) { return whole.min + (at - low) / (high - low) * whole.Size(); };
        local = {place(painted->min), place(painted->max)};
        low = painted->min;
        high = painted->max;
    }
    const std::array corners{
        ToScreen(toWorld.Point(local.min)), ToScreen(toWorld.Point(Vec2(local.max.x, local.min.y))),
        ToScreen(toWorld.Point(local.max)), ToScreen(toWorld.Point(Vec2(local.min.x, local.max.y)))};
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                         corners[1].x == corners[2].x;
    if (mayCut && texture && upright && blend == Blend::Normal && color.a == 255 && Shows(corners) >= kLeastCoredQuad &&
        !texture->OpaquePart({low, high})) {
        if (const std::optional<Rect> core = texture->OpaqueCore({low, high})) {
            // In shares of the quad, which the core runs along as its picture does.
            const Vec2 from = (core->min - low) / (high - low), to = (core->max - low) / (high - low);
            const float share = (to.x - from.x) * (to.y - from.y);
            if (share >= kLeastCoreShare && share < 1) {
                const auto part = [&](Vec2 a, Vec2 b) {
                    if (a.x >= b.x || a.y >= b.y) return;
                    QuadPart(texture, toWorld, {local.min + a * local.Size(), local.min + b * local.Size()},
                             {low + a * (high - low), low + b * (high - low)}, tint, blend, false);
                };
                part({0, 0}, {1, from.y});
                part({0, to.y}, {1, 1});
                part({0, from.y}, {from.x, to.y});
                part({to.x, from.y}, {1, to.y});
                part(from, to);
                return;
            }
        }
    }
    if (texture && (blend == Blend::Normal || blend == Blend::Additive) && Shows(corners) >= kLeastPlainQuad) {
        if (const auto ramp = texture->RampOf({low, high})) return Ramp(corners, upright, *ramp, color, blend);
    }
    Vertex* out = Append(texture, blend, 4, kQuadIndices);
    out[0] = {corners[0], color, low};
    out[1] = {corners[1], color, {high.x, low.y}};
    out[2] = {corners[2], color, high};
    out[3] = {corners[3], color, {low.x, high.y}};
    DrawList::Piece& piece = list_.pieces.back();
    piece.upright = upright;
    if (piece.upright && color.a == 255 && blend == Blend::Normal) piece.cover = Cover(texture, out[0], out[2]);
    if (piece.cover) {
        Rect drawn{glm::min(out[0].position, out[2].position), glm::max(out[0].position, out[2].position)};
        if (clip_) drawn = {glm::max(drawn.min, clip_->min), glm::min(drawn.max, clip_->max)};
        piece.opaque = *piece.cover == drawn;
    }
}

float Painter::Shows(const std::array<Vec2, 4>& corners) const {
    Rect shown{glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
               glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]))};
    const Rect within = clip_.value_or(Rect{{0, 0}, screenSize_});
    shown = {glm::max(shown.min, within.min), glm::min(shown.max, within.max)};
    const Vec2 size = glm::max(shown.Size(), Vec2(0));
    return size.x * size.y;
}

void Painter::Ramp(const std::array<Vec2, 4>& corners, bool upright, const Texture::Ramp& ramp, Pixel tint,
                   Blend blend) {
    Vertex* out = Append(nullptr, blend, 4, kQuadIndices);
    for (int i = 0; i < 4; ++i) {
        // The corners go round from the low corner of the picture: the first two and the last two share its bottom
        // and its top, the first and the last its left side.
        const bool far = ramp.axis == 1 ? i >= 2 : i == 1 || i == 2;
        out[i] = {corners[i], Tinted(far ? ramp.to : ramp.from, tint), {0, 0}};
    }
    // Only a quad of one colour may be cut into parts, which take the colour of its first corner.
    DrawList::Piece& piece = list_.pieces.back();
    piece.upright = upright && ramp.from == ramp.to;
    if (!upright || blend != Blend::Normal || out[0].color.a < 255 || out[2].color.a < 255) return;
    piece.cover = Cover(nullptr, out[0], out[2]);
    piece.opaque = piece.cover.has_value();
}

std::optional<Rect> Painter::Cover(const Texture* texture, const Vertex& first, const Vertex& opposite) const {
    const Rect uv{first.uv, opposite.uv};
    Vec2 a = first.position, b = opposite.position;
    if (texture) {
        if (uv.min.x == uv.max.x || uv.min.y == uv.max.y) return std::nullopt;
        const std::optional<Rect> opaque = texture->OpaquePart(uv);
        if (!opaque) return std::nullopt;
        // The screen follows the texture linearly across an upright rectangle.
        const auto toScreen = [&](Vec2 at) {
            const Vec2 share = (at - uv.min) / (uv.max - uv.min);
            return first.position + (opposite.position - first.position) * share;
        };
        a = toScreen(opaque->min);
        b = toScreen(opaque->max);
    }
    Rect cover{glm::min(a, b), glm::max(a, b)};
    if (clip_) cover = {glm::max(cover.min, clip_->min), glm::min(cover.max, clip_->max)};
    if (cover.min.x >= cover.max.x || cover.min.y >= cover.max.y) return std::nullopt;
    return cover;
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

void Painter::Cover(const Affine& toWorld, const Rect& local) {
    const Vec2 a = ToScreen(toWorld.Point(local.min)), b = ToScreen(toWorld.Point(local.max));
    const Vec2 c = ToScreen(toWorld.Point(Vec2(local.max.x, local.min.y)));
    if (!(a.y == c.y && b.x == c.x)) return;
    Rect cover{glm::min(a, b), glm::max(a, b)};
    if (clip_) cover = {glm::max(cover.min, clip_->min), glm::min(cover.max, clip_->max)};
    if (cover.min.x >= cover.max.x || cover.min.y >= cover.max.y) return;
    list_.pieces.push_back(
        {static_cast<int>(list_.vertices.size()), 0, static_cast<int>(list_.indices.size()), 0, false, cover});
}

void Painter::SetClip(std::optional<Rect> clip) {
    clip_.reset();
    if (!clip) return;
    // The device clips at whole pixels, rounding as RoundToInt does; an opaque part's cover must stop where its
    // drawing does, or what lies beneath is left out along an edge that falls between two pixels.
    const auto pixels = [](Vec2 at) { return Vec2(RoundToInt(at.x), RoundToInt(at.y)); };
    clip_ = Rect{pixels(ToScreen({clip->min.x, clip->max.y})), pixels(ToScreen({clip->max.x, clip->min.y}))};
}

void Painter::Begin(Vec2 screenSize) {
    list_.vertices.clear();
    list_.indices.clear();
    list_.batches.clear();
    list_.pieces.clear();
    list_.coversScreen = false;
    screenSize_ = screenSize;
    LookAt({{0, 0}, screenSize});
}

void Painter::Finish() {
    HideCovered(list_, screenSize_);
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
    list_.pieces.push_back({firstVertex, static_cast<int>(vertexCount), static_cast<int>(list_.indices.size()),
                            static_cast<int>(indices.size())});
    for (const int index : indices) list_.indices.push_back(base + index);
    list_.vertices.resize(firstVertex + vertexCount);
    return &list_.vertices[firstVertex];
}

}  // namespace engine
