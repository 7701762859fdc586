#include "engine/render/batch_join.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/painter.h"

namespace engine {
namespace {

/// How many batches a batch looks back over for one to join: a list's cell holds about eight.
constexpr std::size_t kLookBack = 64;

struct Run {
    std::size_t first;
    /// The batches of the list that it draws, in their order.
    std::vector<std::size_t> members;
    /// Where the triangles of each of its batches may paint, clip included, and around all of them.
    std::vector<Rect> parts;
    std::optional<Rect> bounds;
    /// Nothing moves across it.
    bool barrier = false;
};

std::size_t EndOf(const std::vector<DrawList::Batch>& batches, std::size_t index, std::size_t total,
                  int DrawList::Batch::* field) {
    return index + 1 == batches.size() ? total : static_cast<std::size_t>(batches[index + 1].*field);
}

std::optional<Rect> BoundsOf(const DrawList& list, std::size_t index) {
    const DrawList::Batch& batch = list.batches[index];
    const std::size_t end = EndOf(list.batches, index, list.indices.size(), &DrawList::Batch::firstIndex);
    if (end <= static_cast<std::size_t>(batch.firstIndex)) return std::nullopt;
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (std::size_t i = batch.firstIndex; i < end; ++i) {
        const Vec2 position = list.vertices[batch.firstVertex + list.indices[i]].position;
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    if (batch.clip) {
        low = glm::max(low, batch.clip->min);
        high = glm::min(high, batch.clip->max);
    }
    if (low.x >= high.x || low.y >= high.y) return std::nullopt;
    return Rect{low, high};
}

/// Touching edges do not meet: a pixel whose middle lies on the edge is filled by one side alone.
bool Meet(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Meet(const Run& run, const std::optional<Rect>& bounds) {
    if (!run.bounds || !bounds || !Meet(*run.bounds, *bounds)) return false;
    return std::ranges::any_of(run.parts, [&](const Rect& part) { return Meet(part, *bounds); });
}

bool SameState(const DrawList::Batch& a, int kindA, const DrawList::Batch& b, int kindB) {
    return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip && a.opaque == b.opaque && kindA == kindB;
}

/// The run that the batch joins, or none: the earliest that draws alike and is drawn after nothing that it meets, so
/// that the cells of a list, whose parts each draw alike, join the runs of the first cell part by part.
std::optional<std::size_t> RunToJoin(const DrawList& list, std::span<const int> kinds, const std::vector<Run>& runs,
                                     std::size_t index, const std::optional<Rect>& bounds) {
    const DrawList::Batch& batch = list.batches[index];
    const std::size_t stop = runs.size() > kLookBack ? runs.size() - kLookBack : 0;
    std::optional<std::size_t> earliest;
    for (std::size_t r = runs.size(); r-- > stop;) {
        const Run& run = runs[r];
        if (run.barrier) break;
        if (SameState(list.batches[run.first], kinds[run.first], batch, kinds[index])) earliest = r;
        if (Meet(run, bounds)) break;
    }
    return earliest;
}

void Copy(const DrawList& list, const Run& run, DrawList& joined) {
    DrawList::Batch batch = list.batches[run.first];
    batch.firstVertex = static_cast<int>(joined.vertices.size());
    batch.firstIndex = static_cast<int>(joined.indices.size());
    joined.batches.push_back(batch);
    for (const std::size_t member : run.members) {
        const DrawList::Batch& from = list.batches[member];
        const std::size_t vertexEnd = EndOf(list.batches, member, list.vertices.size(), &DrawList::Batch::firstVertex);
        const std::size_t indexEnd = EndOf(list.batches, member, list.indices.size(), &DrawList::Batch::firstIndex);
        const int shift = static_cast<int>(joined.vertices.size()) - batch.firstVertex;
        joined.vertices.insert(joined.vertices.end(), list.vertices.begin() + from.firstVertex,
                               list.vertices.begin() + static_cast<std::ptrdiff_t>(vertexEnd));
        for (std::size_t i = from.firstIndex; i < indexEnd; ++i) joined.indices.push_back(list.indices[i] + shift);
    }
}

/// The pixels that its triangles cover, wherever they lie.
double PaintedPixels(const DrawList& list, std::size_t index) {
    const DrawList::Batch& batch = list.batches[index];
    const std::size_t end = EndOf(list.batches, index, list.indices.size(), &DrawList::Batch::firstIndex);
    const Vertex* first = &list.vertices[batch.firstVertex];
    double area = 0;
    for (std::size_t i = batch.firstIndex; i + 2 < end; i += 3) {
        const Vec2 a = first[list.indices[i]].position;
        const Vec2 ab = first[list.indices[i + 1]].position - a;
        const Vec2 ac = first[list.indices[i + 2]].position - a;
        area += std::abs(ab.x * ac.y - ab.y * ac.x) / 2;
    }
    return area;
}

}  // namespace

void JoinSmallOpaque(DrawList& list, std::vector<int>& kinds, double mostPixels) {
    if (list.batches.size() < 2) return;
    const Texture* backdrop = list.backdrop ? &list.backdrop->picture : nullptr;
    const auto small = [&](std::size_t index) {
        return !list.batches[index].opaque || PaintedPixels(list, index) <= mostPixels;
    };
    std::size_t kept = 0;
    for (std::size_t i = 1; i < list.batches.size(); ++i) {
        DrawList::Batch& last = list.batches[kept];
        const DrawList::Batch& batch = list.batches[i];
        // Batches next to each other in the list lie next to each other in its vertices and indices too, and one that
        // draws as the last one does, or that blending would join to it, is drawn with it.
        const bool joins = last.texture == batch.texture && (!batch.texture || batch.texture != backdrop) &&
                           last.blend == Blend::Normal && batch.blend == Blend::Normal && last.clip == batch.clip &&
                           kinds[kept] == kinds[i] && (last.opaque == batch.opaque || (small(kept) && small(i)));
        if (!joins) {
            list.batches[++kept] = batch;
            kinds[kept] = kinds[i];
            continue;
        }
        const int shift = batch.firstVertex - last.firstVertex;
        const std::size_t end = EndOf(list.batches, i, list.indices.size(), &DrawList::Batch::firstIndex);
        for (std::size_t j = batch.firstIndex; j < end; ++j) list.indices[j] += shift;
        last.opaque = last.opaque && batch.opaque;
    }
    list.batches.resize(kept + 1);
    kinds.resize(kept + 1);
}

void JoinApartBatches(const DrawList& list, std::span<const int> kinds, DrawList& joined) {
    joined.vertices.clear();
    joined.indices.clear();
    joined.batches.clear();
    joined.pieces.clear();
    std::vector<Run> runs;
    runs.reserve(list.batches.size());
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        const DrawList::Batch& batch = list.batches[i];
        const std::optional<Rect> bounds = BoundsOf(list, i);
        const bool barrier = batch.blend != Blend::Normal && batch.blend != Blend::Additive;
        const std::optional<std::size_t> join = barrier ? std::nullopt : RunToJoin(list, kinds, runs, i, bounds);
        if (!join) {
            Run& run = runs.emplace_back(Run{i, {i}, {}, bounds, barrier});
            if (bounds) run.parts.push_back(*bounds);
            continue;
        }
        Run& run = runs[*join];
        run.members.push_back(i);
        if (bounds) {
            run.parts.push_back(*bounds);
            run.bounds = run.bounds
                             ? Rect{glm::min(run.bounds->min, bounds->min), glm::max(run.bounds->max, bounds->max)}
                             : bounds;
        }
    }
    if (runs.size() == list.batches.size()) return;
    joined.vertices.reserve(list.vertices.size());
    joined.indices.reserve(list.indices.size());
    for (const Run& run : runs) Copy(list, run, joined);
    joined.coversScreen = list.coversScreen;
    joined.backdrop = list.backdrop;
}

}  // namespace engine
