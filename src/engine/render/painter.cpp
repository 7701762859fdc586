#include "engine/render/painter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "engine/render/occlusion.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};
constexpr Pixel kWhitePixel{255, 255, 255, 255};

/// How far the stretch of a sprite's middle may differ from that of its borders, as a share of it, to be taken as the
/// same.
constexpr float kEvenStretch = 1e-4f;

/// Where the three slices of one axis begin and end.
struct Slices {
    Slices(float from, float to, float uvFrom, float uvTo, float artSize, float low, float high, float borderScale) {
        const float scale = low + high > 0 ? std::min(borderScale, (to - from) / (low + high)) : 0;
        const float uvPerArt = (uvTo - uvFrom) / artSize;
        place = {from, from + low * scale, to - high * scale, to};
        uv = {uvFrom, uvFrom + low * uvPerArt, uvTo - high * uvPerArt, uvTo};
        // Where the middle is stretched as much as the borders, the three slices make one picture drawn evenly: it is
        // drawn as one, in the middle slice, with the same pixels and a third of the triangles.
        const float middle = artSize - low - high;
        if (scale > 0 && middle > 0 && std::abs((place[2] - place[1]) / middle - scale) <= kEvenStretch * scale) {
            place = {from, from, to, to};
            uv = {uvFrom, uvFrom, uvTo, uvTo};
        }
    }

    std::array<float, 4> place, uv;
};

/// A quad that shows less than this many pixels of the screen is not worth a batch of its own.
constexpr float kLeastPlainQuad = 128 * 128;
/// A large quad whose opaque core takes up this share of it at least is drawn as the core, without blending, and the
/// rim around it: a pixel that need not be blended costs less, and what lies beneath the core need not be drawn.
constexpr float kLeastCoredQuad = 128 * 128;
constexpr float kLeastCoreShare = 0.25f;

/// The backdrop holds this many pixels beyond each side of the screen, so that the view can move that far before it
/// is drawn again.
constexpr float kGroundMargin = 96;
/// Behind a view that walks on out of the backdrop, the new one holds this many pixels beyond the screen.
constexpr float kTrailingMargin = 24;
/// The backdrop is worth its copy when what it holds fills at least this share of the screen: copying a picture at its
/// own size costs about half as much a pixel as drawing one.
constexpr double kLeastGroundShare = 0.75;
/// A part at the end of those kept in the backdrop shows at least this share of the screen.
constexpr double kLeastKeptShare = 1.0 / 32;
/// A part that has stayed the same for this many frames after the backdrop was drawn without it is worth drawing it
/// again for.
constexpr int kFramesToGrow = 30;
/// A still part is kept as a picture of no less than this share of its rectangle, where something beneath shows
/// through the rest.
constexpr float kLeastStillShare = 0.75f;
/// How far the scale of the view may differ from the last frame's, as a share of it, to be taken as the same.
constexpr float kScaleRounding = 1e-5f;

std::uint64_t NextBackdropVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

/// Stirs a word into a running number.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0xbf58476d1ce4e5b9u;
    return hash ^ (hash >> 31);
}

std::uint64_t Bits(Vec2 v) {
    return std::uint64_t(std::bit_cast<std::uint32_t>(v.x)) << 32 | std::bit_cast<std::uint32_t>(v.y);
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

/// Moves a part of a list, from these firsts on, by a whole number of pixels.
void MoveBy(DrawList& list, Vec2 by, int firstVertex, int firstBatch, int firstPiece) {
    for (auto vertex = list.vertices.begin() + firstVertex; vertex != list.vertices.end(); ++vertex)
        vertex->position += by;
    for (auto batch = list.batches.begin() + firstBatch; batch != list.batches.end(); ++batch) {
        if (batch->clip) batch->clip = Moved(*batch->clip, by);
    }
    for (auto piece = list.pieces.begin() + firstPiece; piece != list.pieces.end(); ++piece) {
        if (piece->cover) piece->cover = Moved(*piece->cover, by);
    }
}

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
    const Rect within = clip_.value_or(bounds_);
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
    list_.backdrop = nullptr;
    list_.stills.clear();
    overlayFirstPiece_ = 0;
    for (auto& [owner, still] : stills_) still->seen = false;
    openStill_ = nullptr;
    onGround_ = false;
    screenSize_ = screenSize;
    LookAt({{0, 0}, screenSize});
}

namespace {

Rect BoundsOfPiece(const DrawList& list, const DrawList::Piece& piece) {
    Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
    for (int v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount; ++v)
        bounds = {glm::min(bounds.min, list.vertices[v].position), glm::max(bounds.max, list.vertices[v].position)};
    return bounds;
}

/// A pixel is painted where its middle lies inside, so what only touches the area paints nothing of it.
bool Meets(Rect bounds, const std::optional<Rect>& clip, const Rect& area) {
    if (clip) bounds = {glm::max(bounds.min, clip->min), glm::min(bounds.max, clip->max)};
    return bounds.max.x > area.min.x && bounds.min.x < area.max.x && bounds.max.y > area.min.y &&
           bounds.min.y < area.max.y;
}

/// The batch of each piece that draws anything, walked along with the pieces from the first.
class BatchOfPieces {
public:
    BatchOfPieces(const DrawList& list, const DrawList::Piece& first) : list_(list) {
        const auto after = std::upper_bound(list.batches.begin(), list.batches.end(), first.firstIndex,
                                            [](int index, const DrawList::Batch& b) { return index < b.firstIndex; });
        batch_ = after == list.batches.begin() ? 0 : std::size_t(after - list.batches.begin() - 1);
    }

    const DrawList::Batch& Of(const DrawList::Piece& piece) {
        while (batch_ + 1 < list_.batches.size() && list_.batches[batch_ + 1].firstIndex <= piece.firstIndex) ++batch_;
        return list_.batches[batch_];
    }

private:
    const DrawList& list_;
    std::size_t batch_;
};

}  // namespace

void Painter::Finish() {
    EndGround();
    EndStill();
    // A part that has not been painted in this frame has gone, or is hidden: what it showed is forgotten.
    std::erase_if(stills_, [](const auto& entry) { return !entry.second->seen; });
    const Backdrop* backdrop = list_.backdrop;
    std::vector<const StillPicture*> stills = std::move(list_.stills);
    HideCovered(list_, screenSize_);
    list_.backdrop = backdrop;
    list_.stills = std::move(stills);
}

void Painter::BeginStill(const void* owner, const Rect& area) {
    if (openStill_ || onGround_ || inWorld_) return;
    const auto pixels = [](Vec2 at) { return Vec2(RoundToInt(at.x), RoundToInt(at.y)); };
    Rect onScreen{pixels(ToScreen({area.min.x, area.max.y})), pixels(ToScreen({area.max.x, area.min.y}))};
    onScreen = {glm::max(onScreen.min, Vec2(0)), glm::min(onScreen.max, screenSize_)};
    if (onScreen.min.x >= onScreen.max.x || onScreen.min.y >= onScreen.max.y) return;
    std::unique_ptr<Still>& still = stills_[owner];
    if (!still) still = std::make_unique<Still>();
    // A part painted twice in one frame is kept as it is painted first.
    if (still->seen) return;
    still->seen = true;
    StillPicture& picture = still->picture;
    stillArea_ = onScreen;
    picture.width = RoundToInt(screenSize_.x);
    picture.height = RoundToInt(screenSize_.y);
    openStill_ = still.get();
    stillFirstPiece_ = static_cast<int>(list_.pieces.size());
}

void Painter::EndStill() {
    if (!openStill_) return;
    Still& still = *std::exchange(openStill_, nullptr);
    StillPicture& picture = still.picture;
    const std::size_t count = list_.pieces.size();
    std::optional<std::size_t> base;
    if (count > std::size_t(stillFirstPiece_)) base = BaseOfStill(count - 1, stillArea_, picture.area);
    const Rect& area = picture.area;
    const std::optional<std::uint64_t> hash = base ? HashOfStill(*base, area) : std::nullopt;
    if (!hash) {
        still.lastHash.reset();
        still.heldHash.reset();
        return;
    }
    const bool held = still.heldHash == hash && !StillReadsNewer(*base, area, still.heldRevision);
    const bool twice = still.lastHash == hash;
    still.lastHash = hash;
    if (!held && !twice) return;
    if (!held) {
        // The same twice running: the device draws the picture before the screen, which then copies it. Drawn once the
        // screen has been, for the frames after to copy, it would cost that frame its rows twice over.
        KeepStill(picture, *base);
        picture.version = NextBackdropVersion();
        still.heldHash = hash;
        still.heldRevision = Texture::LatestRevision();
    }
    {
        // What the part itself painted is all within the area, as a list's rows are within its mask, and need not be
        // looked through: it goes. What lies beneath it goes where the copy covers it, as beneath anything opaque.
        bool within = true;
        BatchOfPieces batches(list_, list_.pieces[stillFirstPiece_]);
        for (std::size_t i = stillFirstPiece_; i < count && within; ++i) {
            const DrawList::Piece& piece = list_.pieces[i];
            if (piece.indexCount == 0) continue;
            Rect bounds = BoundsOfPiece(list_, piece);
            if (const std::optional<Rect>& clip = batches.Of(piece).clip)
                bounds = {glm::max(bounds.min, clip->min), glm::min(bounds.max, clip->max)};
            within = glm::all(glm::greaterThanEqual(bounds.min, area.min)) &&
                     glm::all(glm::lessThanEqual(bounds.max, area.max));
        }
        if (within) {
            const DrawList::Piece& first = list_.pieces[stillFirstPiece_];
            list_.vertices.resize(first.firstVertex);
            list_.indices.resize(first.firstIndex);
            while (!list_.batches.empty() && list_.batches.back().firstIndex >= first.firstIndex)
                list_.batches.pop_back();
            list_.pieces.resize(stillFirstPiece_);
        }
        const Vec2 size(picture.width, picture.height);
        const std::optional<Rect> clip = std::exchange(clip_, std::nullopt);
        newBatch_ = true;
        Vertex* out = Append(&picture.picture, Blend::Normal, 4, kQuadIndices);
        out[0] = {area.min, kWhitePixel, area.min / size};
        out[1] = {{area.max.x, area.min.y}, kWhitePixel, Vec2(area.max.x, area.min.y) / size};
        out[2] = {area.max, kWhitePixel, area.max / size};
        out[3] = {{area.min.x, area.max.y}, kWhitePixel, Vec2(area.min.x, area.max.y) / size};
        DrawList::Piece& piece = list_.pieces.back();
        piece.upright = true;
        piece.cover = area;
        piece.opaque = true;
        newBatch_ = true;
        clip_ = clip;
        list_.stills.push_back(&picture);
    }
}

std::optional<Rect> Painter::OpaqueCoreOf(std::size_t index) const {
    const DrawList::Piece& piece = list_.pieces[index];
    if (piece.cover) return piece.cover;
    if (!piece.upright || piece.vertexCount != 4 || piece.indexCount == 0) return std::nullopt;
    const auto after = std::upper_bound(list_.batches.begin(), list_.batches.end(), piece.firstIndex,
                                        [](int at, const DrawList::Batch& b) { return at < b.firstIndex; });
    if (after == list_.batches.begin()) return std::nullopt;
    const DrawList::Batch& batch = after[-1];
    const Vertex& first = list_.vertices[piece.firstVertex];
    const Vertex& opposite = list_.vertices[piece.firstVertex + 2];
    if (!batch.texture || batch.blend != Blend::Normal || first.color.a < 255) return std::nullopt;
    const Rect uv{glm::min(first.uv, opposite.uv), glm::max(first.uv, opposite.uv)};
    if (uv.min.x == uv.max.x || uv.min.y == uv.max.y) return std::nullopt;
    const std::optional<Rect> core = batch.texture->OpaqueCore(uv);
    if (!core) return std::nullopt;
    // The screen follows the texture linearly across an upright rectangle.
    const auto toScreen = [&](Vec2 at) {
        return first.position + (opposite.position - first.position) * ((at - first.uv) / (opposite.uv - first.uv));
    };
    const Vec2 a = toScreen(core->min), b = toScreen(core->max);
    Rect cover{glm::min(a, b), glm::max(a, b)};
    if (batch.clip) cover = {glm::max(cover.min, batch.clip->min), glm::min(cover.max, batch.clip->max)};
    if (cover.min.x >= cover.max.x || cover.min.y >= cover.max.y) return std::nullopt;
    return cover;
}

std::optional<std::size_t> Painter::BaseOfStill(std::size_t last, const Rect& whole, Rect& area) const {
    // Opaque parts from some piece to the end that together fill the area hide all that lies beneath them there. Beside
    // what the pieces cover, which is all of them or nothing, the opaque core of a picture counts, such as the middle
    // of a panel's rounded corner. A pixel is painted where its middle lies inside, so each counts for the whole pixels
    // whose middles it holds.
    struct Found {
        std::size_t piece;
        Rect pixels;
    };
    std::vector<Found> found;
    // The world moves beneath the screen's canvases: only what lies over it can be kept.
    for (std::size_t i = last + 1; i-- > overlayFirstPiece_;) {
        const DrawList::Piece& piece = list_.pieces[i];
        if (!piece.cover && !piece.upright) continue;
        if (!Meets(piece.cover ? *piece.cover : BoundsOfPiece(list_, piece), std::nullopt, whole)) continue;
        const std::optional<Rect> cover = OpaqueCoreOf(i);
        if (!cover) continue;
        const Vec2 from = glm::floor(cover->min - 0.5f) + 1.0f, to = glm::ceil(cover->max - 0.5f);
        const Rect pixels{glm::max(from, whole.min), glm::min(to, whole.max)};
        if (pixels.min.x >= pixels.max.x || pixels.min.y >= pixels.max.y) continue;
        found.push_back({i, pixels});
        if (pixels == whole) break;
    }
    if (found.empty()) return std::nullopt;
    std::vector<Rect> rects;
    const auto fills = [&](std::size_t count) {
        rects.resize(count);
        for (std::size_t i = 0; i < count; ++i) rects[i] = found[i].pixels;
        return UnionCovers(rects, area);
    };
    area = whole;
    if (!fills(found.size())) {
        // What lies beneath a rounded corner of the frame around a list shows through it: the area leaves out the
        // side where all that they leave open lies, and what is painted there is drawn as ever.
        const std::optional<Rect> open = UncoveredPart(rects, whole);
        if (!open) return std::nullopt;
        const std::array<Rect, 4> sides{
            Rect{whole.min, {whole.max.x, open->min.y}}, Rect{{whole.min.x, open->max.y}, whole.max},
            Rect{whole.min, {open->min.x, whole.max.y}}, Rect{{open->max.x, whole.min.y}, whole.max}};
        const auto size = [](const Rect& r) { return std::max(0.0f, r.Size().x) * std::max(0.0f, r.Size().y); };
        area = *std::ranges::max_element(sides, {}, size);
        if (size(area) < kLeastStillShare * size(whole) || !fills(found.size())) return std::nullopt;
    }
    // The more pieces are taken, the more they cover: the last piece from which on they fill the area is found by
    // halving.
    std::size_t low = 1, high = found.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (fills(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return found[low - 1].piece;
}

std::optional<std::uint64_t> Painter::HashOfStill(std::size_t base, const Rect& area) const {
    std::uint64_t hash = Mix(Mix(0x9e3779b97f4a7c15u, Bits(area.min)), Bits(area.max));
    hash = Mix(hash, Bits(screenSize_));
    BatchOfPieces batches(list_, list_.pieces[base]);
    for (std::size_t i = base; i < list_.pieces.size(); ++i) {
        const DrawList::Piece& piece = list_.pieces[i];
        if (piece.indexCount == 0) {
            if (piece.cover && Meets(*piece.cover, std::nullopt, area))
                hash = Mix(Mix(hash, Bits(piece.cover->min)), Bits(piece.cover->max));
            continue;
        }
        const DrawList::Batch& batch = batches.Of(piece);
        if (!Meets(BoundsOfPiece(list_, piece), batch.clip, area)) continue;
        // The map of light is drawn apart, and a picture of the frame's own changes apart from its list.
        if (batch.blend == Blend::Darkness || batch.blend == Blend::Lamp) return std::nullopt;
        if (batch.texture && (batch.texture == &backdrop_.picture || std::ranges::any_of(stills_, [&](const auto& s) {
                                  return batch.texture == &s.second->picture.picture;
                              })))
            return std::nullopt;
        hash = Mix(hash, std::bit_cast<std::uintptr_t>(batch.texture));
        hash = Mix(hash, std::uint64_t(batch.blend) << 8 | std::uint64_t(piece.upright) << 1 | piece.opaque);
        hash = Mix(hash, batch.clip ? Bits(batch.clip->min) : 1);
        hash = Mix(hash, batch.clip ? Bits(batch.clip->max) : 1);
        hash = Mix(hash, piece.cover ? Bits(piece.cover->min) : 1);
        hash = Mix(hash, piece.cover ? Bits(piece.cover->max) : 1);
        for (int v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount; ++v) {
            const Vertex& vertex = list_.vertices[v];
            hash = Mix(hash, Bits(vertex.position));
            hash = Mix(hash, Bits(vertex.uv));
            hash = Mix(hash, std::bit_cast<std::uint32_t>(vertex.color));
        }
        // The indices count from the batch's first vertex.
        for (int n = piece.firstIndex; n < piece.firstIndex + piece.indexCount; ++n)
            hash = Mix(hash, std::uint32_t(list_.indices[n] + batch.firstVertex - piece.firstVertex));
    }
    return hash;
}

bool Painter::StillReadsNewer(std::size_t base, const Rect& area, std::uint64_t revision) const {
    if (Texture::LatestRevision() <= revision) return false;
    BatchOfPieces batches(list_, list_.pieces[base]);
    for (std::size_t i = base; i < list_.pieces.size(); ++i) {
        const DrawList::Piece& piece = list_.pieces[i];
        if (piece.indexCount == 0) continue;
        const DrawList::Batch& batch = batches.Of(piece);
        if (!batch.texture || !Meets(BoundsOfPiece(list_, piece), batch.clip, area)) continue;
        Rect uv{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
        for (int v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount; ++v)
            uv = {glm::min(uv.min, list_.vertices[v].uv), glm::max(uv.max, list_.vertices[v].uv)};
        if (batch.texture->RevisionOf(uv) > revision) return true;
    }
    return false;
}

void Painter::KeepStill(StillPicture& still, std::size_t base) {
    DrawList& kept = still.list;
    kept.vertices.clear();
    kept.indices.clear();
    kept.batches.clear();
    kept.pieces.clear();
    kept.coversScreen = false;
    BatchOfPieces batches(list_, list_.pieces[base]);
    const DrawList::Batch* lastSource = nullptr;
    for (std::size_t i = base; i < list_.pieces.size(); ++i) {
        DrawList::Piece piece = list_.pieces[i];
        const int firstVertex = static_cast<int>(kept.vertices.size());
        const int firstIndex = static_cast<int>(kept.indices.size());
        if (piece.indexCount == 0) {
            if (!piece.cover || !Meets(*piece.cover, std::nullopt, still.area)) continue;
            piece.firstVertex = firstVertex;
            piece.firstIndex = firstIndex;
            kept.pieces.push_back(piece);
            continue;
        }
        const DrawList::Batch& batch = batches.Of(piece);
        if (!Meets(BoundsOfPiece(list_, piece), batch.clip, still.area)) continue;
        // Pieces of one batch of the screen's stay in one batch, so that the picture is drawn as the screen is.
        if (lastSource != &batch) {
            kept.batches.push_back({batch.texture, batch.blend, batch.clip, firstVertex, firstIndex, batch.opaque});
            lastSource = &batch;
        }
        const int shift = batch.firstVertex - piece.firstVertex + firstVertex - kept.batches.back().firstVertex;
        kept.vertices.insert(kept.vertices.end(), list_.vertices.begin() + piece.firstVertex,
                             list_.vertices.begin() + piece.firstVertex + piece.vertexCount);
        for (int n = piece.firstIndex; n < piece.firstIndex + piece.indexCount; ++n)
            kept.indices.push_back(list_.indices[n] + shift);
        piece.firstVertex = firstVertex;
        piece.firstIndex = firstIndex;
        kept.pieces.push_back(piece);
    }
}

void Painter::LookAtWorld(const Rect& view) {
    LookAt(view);
    // The size of a view that moves comes out a little different in each frame, by rounding, and the ground is
    // painted at one scale for as long as it stays within that.
    if (glm::all(glm::lessThanEqual(glm::abs(scale_ - lastScale_), glm::abs(lastScale_) * kScaleRounding)))
        scale_ = lastScale_;
    offset_ = glm::round(-Vec2(view.min.x, view.max.y) * scale_);
    view_ = {{-offset_.x / scale_.x, (screenSize_.y - offset_.y) / scale_.y},
             {(screenSize_.x - offset_.x) / scale_.x, -offset_.y / scale_.y}};
    // The screen on the ground, which lies beneath the screen moved by the offset.
    const Rect shown{glm::floor(-offset_), glm::ceil(screenSize_ - offset_)};
    // The ground keeps to the area of the last frame while the view lies within it, so that what is painted on it
    // can be compared.
    const bool inside = glm::all(glm::greaterThanEqual(shown.min, lastArea_.min)) &&
                        glm::all(glm::lessThanEqual(shown.max, lastArea_.max));
    if (lastScale_ == scale_ && inside) {
        groundArea_ = lastArea_;
    } else {
        groundArea_ = {shown.min - kGroundMargin, shown.max + kGroundMargin};
        // A view that has walked out of the area is likely to walk on, so the new one lies ahead of it, and lasts
        // nearly twice as long.
        const Vec2 size = groundArea_.Size();
        for (int axis = 0; axis < 2 && lastScale_ == scale_ && lastArea_.Size() == size; ++axis) {
            if (shown.max[axis] > lastArea_.max[axis]) {
                groundArea_.min[axis] = shown.min[axis] - kTrailingMargin;
                groundArea_.max[axis] = groundArea_.min[axis] + size[axis];
            } else if (shown.min[axis] < lastArea_.min[axis]) {
                groundArea_.max[axis] = shown.max[axis] + kTrailingMargin;
                groundArea_.min[axis] = groundArea_.max[axis] - size[axis];
            }
        }
    }
    groundView_ = {{groundArea_.min.x / scale_.x, groundArea_.max.y / scale_.y},
                   {groundArea_.max.x / scale_.x, groundArea_.min.y / scale_.y}};
    inWorld_ = true;
}

void Painter::BeginGround() {
    if (!inWorld_ || onGround_) return;
    onGround_ = true;
    groundParts_.clear();
    screenOffset_ = offset_;
    screenView_ = view_;
    offset_ = {0, 0};
    view_ = groundView_;
    // What a quad shows is all of it, as much wherever the backdrop lies: one drawn into it from one place of the view
    // must be painted as a new frame from another would paint it.
    bounds_ = {Vec2(-kLargestFloat), Vec2(kLargestFloat)};
    clip_.reset();
}

void Painter::GroundPart(const void* owner) {
    if (!onGround_) return;
    groundParts_.push_back({owner, static_cast<int>(list_.vertices.size()), static_cast<int>(list_.indices.size()),
                            static_cast<int>(list_.batches.size()), static_cast<int>(list_.pieces.size())});
    newBatch_ = true;
}

void Painter::EndGround() {
    if (!onGround_) return;
    onGround_ = false;
    const std::size_t count = groundParts_.size();
    const Vec2 scale = scale_;
    const bool areaMoved = groundArea_ != lastArea_;
    std::vector<std::uint64_t> hashes(count);
    std::vector<int> frames(count);
    std::unordered_map<const void*, Steady> seen;
    seen.reserve(count);
    // A part is steady when it has painted the same as in the last frame. Once the backdrop has moved, or the
    // view has been turned, what is painted beyond the old one cannot be told apart from a change: a part is taken
    // to be what it was.
    for (std::size_t part = 0; part < count; ++part) {
        hashes[part] = HashOfPart(part);
        const auto last = steady_.find(groundParts_[part].owner);
        if (scale != lastScale_) {
            frames[part] = 0;
        } else if (last == steady_.end()) {
            frames[part] = areaMoved ? 1 : 0;
        } else if (last->second.hash == hashes[part] || (areaMoved && last->second.frames > 0)) {
            frames[part] = last->second.frames + 1;
        }
        seen[groundParts_[part].owner] = {hashes[part], frames[part]};
    }
    steady_ = std::move(seen);
    lastScale_ = scale;
    lastArea_ = groundArea_;

    // The map of light is drawn apart, so what goes into it stays on the screen.
    const auto lit = [&](std::size_t part) {
        const int end = part + 1 < count ? groundParts_[part + 1].firstBatch : static_cast<int>(list_.batches.size());
        return std::any_of(
            list_.batches.begin() + groundParts_[part].firstBatch, list_.batches.begin() + end,
            [](const DrawList::Batch& batch) { return batch.blend == Blend::Darkness || batch.blend == Blend::Lamp; });
    };
    std::size_t steadyParts = 0;
    while (steadyParts < count && frames[steadyParts] > 0 && !lit(steadyParts)) ++steadyParts;
    const std::size_t steadyBefore = steadyParts;
    // What shows little at the end, such as a footprint that fades a while after it is left, is drawn on the screen:
    // the picture would be drawn again for each as it came and went.
    const double screenPixels = double(screenSize_.x) * screenSize_.y;
    while (steadyParts > 0 && ShownPixels(steadyParts - 1, steadyParts) < kLeastKeptShare * screenPixels) --steadyParts;
    const bool firstInFrame =
        count > 0 && groundParts_.front().firstVertex == 0 && groundParts_.front().firstBatch == 0;
    const bool same = !kept_.empty() && keptScale_ == scale && keptArea_ == groundArea_ && count >= kept_.size() &&
                      std::equal(kept_.begin(), kept_.end(), hashes.begin());
    // A view that walks out of the picture takes with it all that the picture holds while that stays the same, however
    // little of its last part shows then: the picture is moved rather than drawn again without it.
    const bool walksOn = !same && !kept_.empty() && keptScale_ == scale && keptArea_ != groundArea_ &&
                         steadyBefore >= kept_.size() &&
                         ShownPixels(0, kept_.size()) >= kLeastGroundShare * screenPixels;
    std::size_t kept = 0;
    bool moved = false;
    if (!firstInFrame) {
        kept = 0;
    } else if (same) {
        kept = kept_.size();
        const bool grown = steadyParts > kept && std::all_of(frames.begin() + kept, frames.begin() + steadyParts,
                                                             [](int f) { return f >= kFramesToGrow; });
        if (grown) kept = steadyParts;
    } else if (walksOn && NoteMove(kept_.size())) {
        kept = kept_.size();
        moved = true;
    } else if (steadyParts > 0 && ShownPixels(0, steadyParts) >= kLeastGroundShare * screenPixels) {
        kept = steadyParts;
    }
    const bool redrawn = kept != kept_.size() || !same;
    if (redrawn) {
        if (same && kept > kept_.size()) {
            NoteGrowth(kept);
        } else if (!moved) {
            NoteMove(kept);
        }
        kept_.assign(hashes.begin(), hashes.begin() + kept);
        keptScale_ = scale;
        keptArea_ = groundArea_;
        backdrop_.version = NextBackdropVersion();
        keptMarks_.assign(groundParts_.begin(), groundParts_.begin() + kept);
        keptRevision_ = Texture::LatestRevision();
    }
    SplitGround(kept, redrawn);

    offset_ = screenOffset_;
    view_ = screenView_;
    bounds_ = {{0, 0}, screenSize_};
    clip_.reset();
}

std::uint64_t Painter::HashOfPart(std::size_t part) const {
    const GroundMark& mark = groundParts_[part];
    const bool last = part + 1 == groundParts_.size();
    const GroundMark end =
        last ? GroundMark{nullptr, static_cast<int>(list_.vertices.size()), static_cast<int>(list_.indices.size()),
                          static_cast<int>(list_.batches.size()), 0}
             : groundParts_[part + 1];
    std::uint64_t hash = Mix(0x9e3779b97f4a7c15u, std::uint64_t(end.firstVertex - mark.firstVertex) << 32 |
                                                      std::uint32_t(end.firstIndex - mark.firstIndex));
    for (int i = mark.firstVertex; i < end.firstVertex; ++i) {
        const Vertex& vertex = list_.vertices[i];
        hash = Mix(hash, Bits(vertex.position));
        hash = Mix(hash, Bits(vertex.uv));
        hash = Mix(hash, std::bit_cast<std::uint32_t>(vertex.color));
    }
    for (int i = mark.firstIndex; i < end.firstIndex; ++i) hash = Mix(hash, std::uint32_t(list_.indices[i]));
    for (int i = mark.firstBatch; i < end.firstBatch; ++i) {
        const DrawList::Batch& batch = list_.batches[i];
        hash = Mix(hash, std::bit_cast<std::uintptr_t>(batch.texture));
        if (batch.texture) {
            // Each part begins a batch of its own, so the batch's vertices are the part's.
            const int vertexEnd = i + 1 < end.firstBatch ? list_.batches[i + 1].firstVertex : end.firstVertex;
            Rect uv{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
            for (int v = batch.firstVertex; v < vertexEnd; ++v) {
                uv = {glm::min(uv.min, list_.vertices[v].uv), glm::max(uv.max, list_.vertices[v].uv)};
            }
            hash = Mix(hash, batch.texture->RevisionOf(uv));
        }
        hash = Mix(hash, std::uint64_t(batch.blend) << 32 | std::uint32_t(batch.firstIndex - mark.firstIndex));
        // The indices count from the batch's first vertex.
        hash = Mix(hash, std::uint32_t(batch.firstVertex - mark.firstVertex));
        hash = Mix(hash, batch.clip ? Bits(batch.clip->min) : 1);
        hash = Mix(hash, batch.clip ? Bits(batch.clip->max) : 1);
    }
    return hash;
}

std::optional<std::vector<std::uint64_t>> Painter::PaintedWithin(const DrawList& list,
                                                                 std::span<const GroundMark> marks,
                                                                 const GroundMark& end, const Rect& area,
                                                                 std::optional<std::uint64_t> newest) {
    std::vector<std::uint64_t> painted;
    for (std::size_t part = 0; part < marks.size(); ++part) {
        const GroundMark& next = part + 1 < marks.size() ? marks[part + 1] : end;
        std::uint64_t hash = 0x9e3779b97f4a7c15u;
        bool paints = false;
        for (int b = marks[part].firstBatch; b < next.firstBatch; ++b) {
            const DrawList::Batch& batch = list.batches[b];
            const int indexEnd = b + 1 < next.firstBatch ? list.batches[b + 1].firstIndex : next.firstIndex;
            Rect uv{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
            for (int i = batch.firstIndex; i + 2 < indexEnd; i += 3) {
                const Vertex* corners[3];
                Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
                for (int corner = 0; corner < 3; ++corner) {
                    corners[corner] = &list.vertices[batch.firstVertex + list.indices[i + corner]];
                    bounds = {glm::min(bounds.min, corners[corner]->position),
                              glm::max(bounds.max, corners[corner]->position)};
                }
                // A pixel is painted where its middle lies inside, so a triangle that only touches the area paints
                // nothing of it.
                if (bounds.max.x <= area.min.x || bounds.min.x >= area.max.x || bounds.max.y <= area.min.y ||
                    bounds.min.y >= area.max.y)
                    continue;
                paints = true;
                for (const Vertex* corner : corners) {
                    hash = Mix(hash, Bits(corner->position));
                    hash = Mix(hash, Bits(corner->uv));
                    hash = Mix(hash, std::bit_cast<std::uint32_t>(corner->color));
                    uv = {glm::min(uv.min, corner->uv), glm::max(uv.max, corner->uv)};
                }
                hash = Mix(hash, std::bit_cast<std::uintptr_t>(batch.texture));
                hash = Mix(hash, std::uint64_t(batch.blend));
                hash = Mix(hash, batch.clip ? Bits(batch.clip->min) : 1);
                hash = Mix(hash, batch.clip ? Bits(batch.clip->max) : 1);
            }
            // A picture made since has the revision of a new one, even where it takes the place of one that has gone.
            if (newest && batch.texture && uv.min.x <= uv.max.x && batch.texture->RevisionOf(uv) > *newest)
                return std::nullopt;
        }
        if (paints) painted.push_back(hash);
    }
    return painted;
}

bool Painter::NoteMove(std::size_t kept) {
    backdrop_.movedFrom = 0;
    backdrop_.fresh.clear();
    const Rect shared{glm::max(keptArea_.min, groundArea_.min), glm::min(keptArea_.max, groundArea_.max)};
    if (kept == 0 || keptMarks_.empty() || keptScale_ != scale_ || keptArea_ == groundArea_ ||
        keptArea_.Size() != groundArea_.Size() || shared.min.x >= shared.max.x || shared.min.y >= shared.max.y)
        return false;
    // The parts of the ground are painted in the ground's own pixels wherever the picture lies, so the new picture
    // shows what the last one did where they overlap if what paints there is the same, and in the same order.
    const GroundMark keptEnd{nullptr, static_cast<int>(keptList_.vertices.size()),
                             static_cast<int>(keptList_.indices.size()), static_cast<int>(keptList_.batches.size()), 0};
    const GroundMark end = kept < groundParts_.size() ? groundParts_[kept]
                                                      : GroundMark{nullptr, static_cast<int>(list_.vertices.size()),
                                                                   static_cast<int>(list_.indices.size()),
                                                                   static_cast<int>(list_.batches.size()), 0};
    const auto before = PaintedWithin(keptList_, keptMarks_, keptEnd, shared, std::nullopt);
    const auto now = PaintedWithin(list_, std::span(groundParts_).first(kept), end, shared, keptRevision_);
    if (!before || !now || *before != *now) return false;
    backdrop_.movedFrom = backdrop_.version;
    backdrop_.moveBy = keptArea_.min - groundArea_.min;
    const Vec2 size = groundArea_.Size();
    const Rect inPicture = Moved(shared, -groundArea_.min);
    const auto add = [&](Vec2 from, Vec2 to) {
        if (from.x < to.x && from.y < to.y) backdrop_.fresh.push_back({from, to});
    };
    add({0, 0}, {size.x, inPicture.min.y});
    add({0, inPicture.max.y}, size);
    add({0, inPicture.min.y}, {inPicture.min.x, inPicture.max.y});
    add({inPicture.max.x, inPicture.min.y}, {size.x, inPicture.max.y});
    return true;
}

void Painter::NoteGrowth(std::size_t kept) {
    // The parts that the picture holds are the same and come first, and the new ones are painted over them.
    backdrop_.movedFrom = backdrop_.version;
    backdrop_.moveBy = {0, 0};
    backdrop_.fresh.clear();
    const int from = groundParts_[kept_.size()].firstVertex;
    const int to =
        kept < groundParts_.size() ? groundParts_[kept].firstVertex : static_cast<int>(list_.vertices.size());
    Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
    for (int v = from; v < to; ++v) {
        bounds = {glm::min(bounds.min, list_.vertices[v].position), glm::max(bounds.max, list_.vertices[v].position)};
    }
    const Rect inPicture{glm::max(glm::floor(bounds.min) - groundArea_.min, Vec2(0)),
                         glm::min(glm::ceil(bounds.max) - groundArea_.min, groundArea_.Size())};
    if (inPicture.min.x < inPicture.max.x && inPicture.min.y < inPicture.max.y) backdrop_.fresh.push_back(inPicture);
}

double Painter::ShownPixels(std::size_t first, std::size_t end) const {
    const Rect shown = Moved({{0, 0}, screenSize_}, -screenOffset_);
    const auto pieceAt = [&](std::size_t part) {
        return part < groundParts_.size() ? groundParts_[part].firstPiece : static_cast<int>(list_.pieces.size());
    };
    double pixels = 0;
    for (int i = pieceAt(first); i < pieceAt(end); ++i) {
        const DrawList::Piece& piece = list_.pieces[i];
        if (piece.vertexCount == 0) continue;
        Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
        for (int v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount; ++v) {
            bounds = {glm::min(bounds.min, list_.vertices[v].position),
                      glm::max(bounds.max, list_.vertices[v].position)};
        }
        const Vec2 size = glm::max(glm::min(bounds.max, shown.max) - glm::max(bounds.min, shown.min), Vec2(0));
        pixels += double(size.x) * size.y;
    }
    return pixels;
}

void Painter::SplitGround(std::size_t kept, bool redrawn) {
    if (groundParts_.empty()) return;
    const GroundMark& first = groundParts_.front();
    if (kept == 0) return MoveBy(list_, screenOffset_, first.firstVertex, first.firstBatch, first.firstPiece);
    // The parts that are kept are the first in the list.
    const GroundMark end =
        kept < groundParts_.size()
            ? groundParts_[kept]
            : GroundMark{nullptr, static_cast<int>(list_.vertices.size()), static_cast<int>(list_.indices.size()),
                         static_cast<int>(list_.batches.size()), static_cast<int>(list_.pieces.size())};
    // The picture's list is what it showed when last drawn, and it still shows that.
    if (redrawn) {
        DrawList& picture = backdrop_.list;
        picture.vertices.assign(list_.vertices.begin(), list_.vertices.begin() + end.firstVertex);
        picture.indices.assign(list_.indices.begin(), list_.indices.begin() + end.firstIndex);
        picture.batches.assign(list_.batches.begin(), list_.batches.begin() + end.firstBatch);
        picture.pieces.assign(list_.pieces.begin(), list_.pieces.begin() + end.firstPiece);
        keptList_.vertices = picture.vertices;
        keptList_.indices = picture.indices;
        keptList_.batches = picture.batches;
        MoveBy(picture, -groundArea_.min, 0, 0, 0);
        backdrop_.width = static_cast<int>(groundArea_.Size().x);
        backdrop_.height = static_cast<int>(groundArea_.Size().y);
    }
    list_.backdrop = &backdrop_;

    // The rest of the ground goes on the screen, after the copy of the picture, which is a batch of its own.
    const Rect copy = Moved(groundArea_, screenOffset_);
    const std::array<Vertex, 4> corners{{{copy.min, kWhitePixel, {0, 0}},
                                         {{copy.max.x, copy.min.y}, kWhitePixel, {1, 0}},
                                         {copy.max, kWhitePixel, {1, 1}},
                                         {{copy.min.x, copy.max.y}, kWhitePixel, {0, 1}}}};
    constexpr int kIndexCount = std::size(kQuadIndices);
    const int vertexShift = static_cast<int>(corners.size()) - end.firstVertex;
    const int indexShift = kIndexCount - end.firstIndex;
    list_.vertices.erase(list_.vertices.begin(), list_.vertices.begin() + end.firstVertex);
    MoveBy(list_, screenOffset_, 0, end.firstBatch, end.firstPiece);
    list_.vertices.insert(list_.vertices.begin(), corners.begin(), corners.end());
    list_.indices.erase(list_.indices.begin(), list_.indices.begin() + end.firstIndex);
    list_.indices.insert(list_.indices.begin(), std::begin(kQuadIndices), std::end(kQuadIndices));
    list_.batches.erase(list_.batches.begin(), list_.batches.begin() + end.firstBatch);
    for (DrawList::Batch& batch : list_.batches) {
        batch.firstVertex += vertexShift;
        batch.firstIndex += indexShift;
    }
    list_.batches.insert(list_.batches.begin(), {&backdrop_.picture, Blend::Normal, std::nullopt, 0, 0, true});
    list_.pieces.erase(list_.pieces.begin(), list_.pieces.begin() + end.firstPiece);
    for (DrawList::Piece& piece : list_.pieces) {
        piece.firstVertex += vertexShift;
        piece.firstIndex += indexShift;
    }
    list_.pieces.insert(list_.pieces.begin(), {0, static_cast<int>(corners.size()), 0, kIndexCount, true, copy, true});
}

void Painter::LookAt(const Rect& view) {
    EndGround();
    if (inWorld_) overlayFirstPiece_ = list_.pieces.size();
    inWorld_ = false;
    view_ = view;
    scale_ = screenSize_ / view.Size() * Vec2(1, -1);
    offset_ = -Vec2(view.min.x, view.max.y) * scale_;
    clip_.reset();
    bounds_ = {{0, 0}, screenSize_};
}

Vertex* Painter::Append(const Texture* texture, Blend blend, std::size_t vertexCount, std::span<const int> indices) {
    const int firstVertex = static_cast<int>(list_.vertices.size());
    const DrawList::Batch* last = list_.batches.empty() ? nullptr : &list_.batches.back();
    if (!last || std::exchange(newBatch_, false) || last->texture != texture || last->blend != blend ||
        last->clip != clip_) {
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
