#include "engine/render/occlusion.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/painter.h"

namespace engine {
namespace {

/// The side of a cell of the map of what is covered, in screen pixels.
constexpr int kCell = 16;
/// A smaller opaque part hides too little to be worth cutting others by.
constexpr float kLeastCutter = 64 * 64;
/// The largest opaque parts in front of it that a rectangle is cut by, and the most parts that it may be cut into; of
/// those in front of anything, the largest are kept.
constexpr std::size_t kMostCutters = 8;
constexpr std::size_t kMostKeptCutters = 64;
constexpr std::size_t kMostParts = 12;

bool IsEmpty(const Rect& rect) {
    return rect.min.x >= rect.max.x || rect.min.y >= rect.max.y;
}

Rect Overlap(const Rect& a, const Rect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

float Area(const Rect& rect) {
    return IsEmpty(rect) ? 0 : rect.Size().x * rect.Size().y;
}

/// Which cells of an area lie wholly under something opaque. The cells are counted from the area's top left.
class CoverMap {
public:
    explicit CoverMap(const Rect& area)
        : columns_(std::max(1, CeilToInt(area.Size().x / kCell))),
          rows_(std::max(1, CeilToInt(area.Size().y / kCell))),
          origin_(area.min),
          size_(area.Size()),
          covered_(std::size_t(columns_) * rows_, 0),
          uncovered_(columns_ * rows_) {}

    /// A cell at the edge of the area counts as covered once its part in the area is.
    void Add(const Rect& inArea) {
        const Rect cover{inArea.min - origin_, inArea.max - origin_};
        const int firstColumn = std::max(0, CeilToInt(cover.min.x / kCell));
        const int firstRow = std::max(0, CeilToInt(cover.min.y / kCell));
        const int endColumn = cover.max.x >= size_.x ? columns_ : std::min(columns_, FloorToInt(cover.max.x / kCell));
        const int endRow = cover.max.y >= size_.y ? rows_ : std::min(rows_, FloorToInt(cover.max.y / kCell));
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = firstColumn; column < endColumn; ++column) {
                const std::size_t cell = std::size_t(row) * columns_ + column;
                uncovered_ -= 1 - covered_[cell];
                covered_[cell] = 1;
            }
        }
    }

    /// Whether every cell that the rectangle touches is covered.
    bool Hides(const Rect& inArea) const {
        if (uncovered_ == columns_ * rows_) return false;
        const Rect area{inArea.min - origin_, inArea.max - origin_};
        const int firstColumn = std::clamp(FloorToInt(area.min.x / kCell), 0, columns_);
        const int firstRow = std::clamp(FloorToInt(area.min.y / kCell), 0, rows_);
        const int endColumn = std::clamp(CeilToInt(area.max.x / kCell), 0, columns_);
        const int endRow = std::clamp(CeilToInt(area.max.y / kCell), 0, rows_);
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = firstColumn; column < endColumn; ++column) {
                if (!covered_[std::size_t(row) * columns_ + column]) return false;
            }
        }
        return true;
    }

    bool IsFull() const { return uncovered_ == 0; }

private:
    int columns_, rows_;
    Vec2 origin_;
    Vec2 size_;
    /// A byte for each cell, 1 where it is covered: cheaper to read and write than bits, as each piece does.
    std::vector<std::uint8_t> covered_;
    int uncovered_;
};

}  // namespace

bool UnionCovers(std::vector<Rect> rects, const Rect& screen) {
    return !UncoveredPart(std::move(rects), screen);
}

/// The area is cut into strips at the rectangles' left and right edges, and each strip is looked along from top to
/// bottom for what they leave open, as between side by side tiles nothing is.
std::optional<Rect> UncoveredPart(std::vector<Rect> rects, const Rect& area) {
    for (Rect& rect : rects) rect = Overlap(rect, area);
    std::erase_if(rects, IsEmpty);
    std::vector<float> edges{area.min.x, area.max.x};
    for (const Rect& rect : rects) edges.insert(edges.end(), {rect.min.x, rect.max.x});
    std::ranges::sort(edges);
    std::optional<Rect> open;
    const auto add = [&](const Rect& part) {
        open = open ? Rect{glm::min(open->min, part.min), glm::max(open->max, part.max)} : part;
    };
    std::vector<std::pair<float, float>> spans;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        if (edges[i] == edges[i + 1]) continue;
        const float middle = (edges[i] + edges[i + 1]) / 2;
        spans.clear();
        for (const Rect& rect : rects) {
            if (rect.min.x <= middle && middle < rect.max.x) spans.emplace_back(rect.min.y, rect.max.y);
        }
        std::ranges::sort(spans);
        float reached = area.min.y;
        for (const auto& [top, bottom] : spans) {
            if (top > reached) add({{edges[i], reached}, {edges[i + 1], top}});
            reached = std::max(reached, bottom);
        }
        if (reached < area.max.y) add({{edges[i], reached}, {edges[i + 1], area.max.y}});
    }
    return open;
}

namespace {

/// What becomes of a piece: left out, kept whole, or drawn as the parts of it that can be seen.
struct Decision {
    enum { Drop, Keep, Cut } kind = Keep;
    std::size_t firstPart = 0, partCount = 0;
};

Rect BoundsOf(const DrawList& list, const DrawList::Piece& piece) {
    Rect bounds{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
    for (int i = piece.firstVertex; i < piece.firstVertex + piece.vertexCount; ++i) {
        bounds.min = glm::min(bounds.min, list.vertices[i].position);
        bounds.max = glm::max(bounds.max, list.vertices[i].position);
    }
    return bounds;
}

/// The rectangle less the cutters, as far as that takes few parts, and less what the map has covered.
bool Cut(const Rect& rect, const std::vector<Rect>& cutters, const CoverMap& covered, std::vector<Rect>& parts) {
    std::vector<Rect> left{rect}, next;
    bool cut = false;
    for (const Rect& cutter : cutters) {
        next.clear();
        bool cuts = false;
        for (const Rect& part : left) {
            if (IsEmpty(Overlap(part, cutter))) {
                next.push_back(part);
                continue;
            }
            cuts = true;
            const float top = std::max(part.min.y, cutter.min.y), bottom = std::min(part.max.y, cutter.max.y);
            if (part.min.y < cutter.min.y) next.push_back({part.min, {part.max.x, cutter.min.y}});
            if (cutter.max.y < part.max.y) next.push_back({{part.min.x, cutter.max.y}, part.max});
            if (part.min.x < cutter.min.x) next.push_back({{part.min.x, top}, {cutter.min.x, bottom}});
            if (cutter.max.x < part.max.x) next.push_back({{cutter.max.x, top}, {part.max.x, bottom}});
        }
        // Cutting by the larger ones first, it can stop where the rest would cost more than they save.
        if (next.size() > kMostParts) break;
        cut |= cuts;
        std::swap(left, next);
    }
    if (!cut) return false;
    for (const Rect& part : left) {
        if (!IsEmpty(part) && !covered.Hides(part)) parts.push_back(part);
    }
    return true;
}

/// Rebuilds the list from the pieces that are kept, and from the parts of those that are cut.
class Rebuilder {
public:
    explicit Rebuilder(const DrawList& list) : in_(list) {
        out_.vertices.reserve(list.vertices.size());
        out_.indices.reserve(list.indices.size());
        out_.pieces.reserve(list.pieces.size());
    }

    void Keep(const DrawList::Piece& piece, const DrawList::Batch& batch) {
        const int base = Open(batch, piece.opaque);
        const int shift = base - (piece.firstVertex - batch.firstVertex);
        DrawList::Piece copy = piece;
        copy.firstVertex = static_cast<int>(out_.vertices.size());
        copy.firstIndex = static_cast<int>(out_.indices.size());
        out_.pieces.push_back(copy);
        out_.vertices.insert(out_.vertices.end(), in_.vertices.begin() + piece.firstVertex,
                             in_.vertices.begin() + piece.firstVertex + piece.vertexCount);
        for (int i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i)
            out_.indices.push_back(in_.indices[i] + shift);
    }

    /// A part of an upright rectangle, whose texture follows it as before.
    void KeepPart(const DrawList::Piece& piece, const DrawList::Batch& batch, const Rect& part) {
        const Vertex& first = in_.vertices[piece.firstVertex];
        const Vertex& opposite = in_.vertices[piece.firstVertex + 2];
        const auto at = [&](Vec2 position) {
            const Vec2 share = (position - first.position) / (opposite.position - first.position);
            return Vertex{position, first.color, first.uv + (opposite.uv - first.uv) * share};
        };
        const int base = Open(batch, piece.opaque);
        const int firstVertex = static_cast<int>(out_.vertices.size());
        out_.pieces.push_back(
            {firstVertex, 4, static_cast<int>(out_.indices.size()), 6, true, std::nullopt, piece.opaque});
        for (const Vec2& corner : {part.min, Vec2(part.max.x, part.min.y), part.max, Vec2(part.min.x, part.max.y)})
            out_.vertices.push_back(at(corner));
        for (const int index : {0, 1, 2, 0, 2, 3}) out_.indices.push_back(base + index);
    }

    DrawList Take() { return std::move(out_); }

private:
    /// Starts a batch where the last one draws differently; gives the place of the next vertex in it.
    int Open(const DrawList::Batch& batch, bool opaque) {
        const DrawList::Batch* last = out_.batches.empty() ? nullptr : &out_.batches.back();
        if (!last || last->texture != batch.texture || last->blend != batch.blend || last->clip != batch.clip ||
            last->opaque != opaque) {
            out_.batches.push_back({batch.texture, batch.blend, batch.clip, static_cast<int>(out_.vertices.size()),
                                    static_cast<int>(out_.indices.size()), opaque});
        }
        return static_cast<int>(out_.vertices.size()) - out_.batches.back().firstVertex;
    }

    const DrawList& in_;
    DrawList out_;
};

/// An upright rectangle that reaches well beyond what can be seen of it is cut to that, so that the card sets up only
/// the part that shows.
bool Overhangs(const Rect& bounds, const Rect& seen) {
    constexpr float kOverhang = 1;
    return seen.min.x - bounds.min.x > kOverhang || seen.min.y - bounds.min.y > kOverhang ||
           bounds.max.x - seen.max.x > kOverhang || bounds.max.y - seen.max.y > kOverhang;
}

/// Where a piece may paint on the screen; empty when nowhere.
Rect SeenOf(const DrawList& list, const DrawList::Piece& piece, const DrawList::Batch& batch, const Rect& screen) {
    Rect seen = Overlap(BoundsOf(list, piece), screen);
    if (batch.clip) seen = Overlap(seen, *batch.clip);
    return seen;
}

bool IsVeil(const DrawList& list, const DrawList::Piece& piece, const DrawList::Batch& batch) {
    if (!piece.upright || batch.texture || batch.blend != Blend::Normal || piece.cover) return false;
    const Pixel color = list.vertices[piece.firstVertex].color;
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a > 0 && color.a < 255;
}

/// A plain black veil, such as the dimming behind a window, darkens what lies beneath it by a share of its colour:
/// when all that it lies over lies wholly under it, above something opaque that fills it, those pieces are darkened by
/// that share and the veil is left out, which saves blending a large part of the screen once more. Which piece was
/// the veil; none when there is none, or when darkening what lies beneath could not show the same.
std::optional<std::size_t> LiftVeil(DrawList& list, const std::vector<std::size_t>& batchOf, const Rect& screen) {
    const std::size_t count = list.pieces.size();
    std::optional<std::size_t> veil;
    for (std::size_t index = 0; index < count; ++index) {
        const DrawList::Batch& batch = list.batches[batchOf[index]];
        // The map of light is laid over the screen at a place of its own.
        if (batch.blend == Blend::Darkness || batch.blend == Blend::Lamp) return std::nullopt;
        if (list.pieces[index].vertexCount > 0 && IsVeil(list, list.pieces[index], batch)) veil = index;
    }
    if (!veil) return std::nullopt;
    const DrawList::Piece& veilPiece = list.pieces[*veil];
    const Rect area = SeenOf(list, veilPiece, list.batches[batchOf[*veil]], screen);
    if (IsEmpty(area)) return std::nullopt;
    bool filled = false;
    std::vector<std::size_t> beneath;
    for (std::size_t index = 0; index < *veil; ++index) {
        const DrawList::Piece& piece = list.pieces[index];
        if (piece.cover && Contains(*piece.cover, area)) filled = true;
        if (piece.vertexCount == 0) continue;
        const Rect seen = SeenOf(list, piece, list.batches[batchOf[index]], screen);
        if (IsEmpty(Overlap(seen, area))) continue;
        if (!Contains(area, seen)) return std::nullopt;
        beneath.push_back(index);
    }
    if (!filled) return std::nullopt;
    // Blending is linear: what is drawn over a darkened picture, itself darkened, gives the darkened picture.
    const int kept = 255 - list.vertices[veilPiece.firstVertex].color.a;
    const auto darken = [&](std::uint8_t& channel) {
        channel = static_cast<std::uint8_t>((channel * kept + 127) / 255);
    };
    for (const std::size_t index : beneath) {
        const DrawList::Piece& piece = list.pieces[index];
        for (int i = piece.firstVertex; i < piece.firstVertex + piece.vertexCount; ++i) {
            Pixel& color = list.vertices[i].color;
            darken(color.r);
            darken(color.g);
            darken(color.b);
        }
    }
    return veil;
}

/// The batch that each piece is drawn in.
std::vector<std::size_t> BatchesOfPieces(const DrawList& list) {
    std::vector<std::size_t> batchOf(list.pieces.size());
    for (std::size_t piece = 0, batch = 0; piece < list.pieces.size(); ++piece) {
        while (batch + 1 < list.batches.size() && list.batches[batch + 1].firstIndex <= list.pieces[piece].firstIndex)
            ++batch;
        batchOf[piece] = batch;
    }
    return batchOf;
}

}  // namespace

void KeepMeeting(const DrawList& list, const Rect& area, DrawList& into) {
    const std::vector<std::size_t> batchOf = BatchesOfPieces(list);
    Rebuilder kept(list);
    for (std::size_t index = 0; index < list.pieces.size(); ++index) {
        const DrawList::Piece& piece = list.pieces[index];
        const Rect reach = piece.vertexCount > 0 ? BoundsOf(list, piece) : piece.cover.value_or(Rect{});
        // A pixel is painted where its middle lies inside, so what only touches the area paints nothing of it.
        if (reach.max.x <= area.min.x || reach.min.x >= area.max.x || reach.max.y <= area.min.y ||
            reach.min.y >= area.max.y)
            continue;
        kept.Keep(piece, list.batches[batchOf[index]]);
    }
    into = kept.Take();
    into.coversScreen = list.coversScreen;
    into.backdrop = list.backdrop;
}

void HideCovered(DrawList& list, Vec2 screenSize) {
    HideCovered(list, Rect{{0, 0}, screenSize});
}

void HideCovered(DrawList& list, const Rect& area) {
    const std::size_t count = list.pieces.size();
    const std::vector<std::size_t> batchOf = BatchesOfPieces(list);

    const std::optional<std::size_t> veil = LiftVeil(list, batchOf, area);
    CoverMap covered(area);
    std::vector<Rect> cutters, nearest, parts, covers;
    std::vector<Decision> decisions(count);
    bool changed = false;
    const auto addCover = [&](const Rect& part) {
        const Rect cover = Overlap(part, area);
        if (IsEmpty(cover)) return;
        covered.Add(cover);
        covers.push_back(cover);
        if (Area(cover) < kLeastCutter ||
            std::ranges::any_of(cutters, [&](const Rect& c) { return Contains(c, cover); }))
            return;
        std::erase_if(cutters, [&](const Rect& c) { return Contains(cover, c); });
        cutters.push_back(cover);
        std::ranges::sort(cutters, std::greater{}, Area);
        if (cutters.size() > kMostKeptCutters) cutters.pop_back();
    };
    for (std::size_t index = count; index-- > 0;) {
        const DrawList::Piece& piece = list.pieces[index];
        const DrawList::Batch& batch = list.batches[batchOf[index]];
        Decision& decision = decisions[index];
        if (index == veil) {
            decision.kind = Decision::Drop;
            changed = true;
            continue;
        }
        if (piece.vertexCount == 0) {
            // Only a note of what the piece before it covers.
            decision.kind = Decision::Drop;
            changed = true;
            addCover(*piece.cover);
            continue;
        }
        // The map of light is drawn apart, and softened as it is laid over the screen.
        if (batch.blend == Blend::Darkness || batch.blend == Blend::Lamp) continue;
        const Rect bounds = BoundsOf(list, piece);
        Rect seen = Overlap(bounds, area);
        if (batch.clip) seen = Overlap(seen, *batch.clip);
        if (IsEmpty(seen) || covered.Hides(seen)) {
            decision.kind = Decision::Drop;
            changed = true;
            // What is hidden adds nothing to what is covered, but it still tells that the area is.
            if (piece.cover) covers.push_back(*piece.cover);
            continue;
        }
        decision.firstPart = parts.size();
        // A rectangle is cut by what lies over it most: the shadow along a window's edge by the edge of its frame.
        nearest.clear();
        if (piece.upright) {
            for (const Rect& cutter : cutters) {
                if (!IsEmpty(Overlap(cutter, bounds))) nearest.push_back(cutter);
            }
            std::ranges::sort(nearest, std::greater{}, [&](const Rect& c) { return Area(Overlap(c, bounds)); });
            if (nearest.size() > kMostCutters) nearest.resize(kMostCutters);
        }
        if (!nearest.empty() && Cut(seen, nearest, covered, parts)) {
            decision.kind = Decision::Cut;
        } else if (piece.upright && Overhangs(bounds, seen)) {
            // Such as the back of a long list, which grows as the list does while its mask shows the same.
            parts.push_back(seen);
            decision.kind = Decision::Cut;
        }
        if (decision.kind == Decision::Cut) {
            decision.partCount = parts.size() - decision.firstPart;
            changed = true;
        }
        if (piece.cover) addCover(*piece.cover);
        // Opaque pieces go into batches of their own, which are drawn without blending.
        changed |= piece.opaque;
    }

    const bool coversScreen = covered.IsFull() || UnionCovers(covers, area);
    if (changed) {
        Rebuilder rebuilt(list);
        for (std::size_t index = 0; index < count; ++index) {
            const Decision& decision = decisions[index];
            const DrawList::Piece& piece = list.pieces[index];
            const DrawList::Batch& batch = list.batches[batchOf[index]];
            if (decision.kind == Decision::Keep) rebuilt.Keep(piece, batch);
            if (decision.kind != Decision::Cut) continue;
            for (std::size_t part = 0; part < decision.partCount; ++part)
                rebuilt.KeepPart(piece, batch, parts[decision.firstPart + part]);
        }
        list = rebuilt.Take();
    }
    list.coversScreen = coversScreen;
}

}  // namespace engine
