#include "engine/physics/backend/collider_index.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {
namespace {

/// The side of a square of the plane: about the size of a creature's colliders, so that most lie in one to four.
constexpr float kSquare = 2;
/// How far a collider may move or grow before its box has to follow.
constexpr float kSlack = 0.25f;
/// A collider over more squares than this is looked at by every search rather than listed in each square.
constexpr std::int64_t kMostSquares = 64;
/// Wide enough for whatever counts as touching.
constexpr float kReach = 0.05f;
/// A ray shorter than this has no direction to follow.
constexpr float kShortestRay = 0.005f;

/// Far beyond any scene, and far enough inside the range of an int that a walk over squares cannot overflow.
constexpr int kFarthestSquare = 1 << 29;

int SquareOf(float at) {
    return std::clamp(FloorToInt(at / kSquare), -kFarthestSquare, kFarthestSquare);
}

/// Whether the line from start to end meets the box.
bool Meets(Vec2 start, Vec2 end, const Rect& box) {
    float enter = 0;
    float leave = 1;
    const Vec2 way = end - start;
    for (int axis = 0; axis < 2; ++axis) {
        if (way[axis] == 0) {
            if (start[axis] < box.min[axis] || start[axis] > box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - start[axis]) / way[axis];
        float far = (box.max[axis] - start[axis]) / way[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave;
}

/// Whether the line meets the box widened by whatever counts as touching.
bool MeetsWithin(Vec2 start, Vec2 end, const Rect& box) {
    return Meets(start, end, Rect{box.min - kReach, box.max + kReach});
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

}  // namespace

std::int64_t ColliderIndex::Squares::Count() const {
    if (IsEmpty()) return 0;
    return (std::int64_t{maxX} - minX + 1) * (std::int64_t{maxY} - minY + 1);
}

ColliderIndex::ColliderIndex(int ColliderState::* leaf) : leaf_(leaf) {}
ColliderIndex::~ColliderIndex() = default;

ColliderIndex::Squares ColliderIndex::SquaresOf(const Rect& area) {
    return {SquareOf(area.min.x), SquareOf(area.min.y), SquareOf(area.max.x), SquareOf(area.max.y)};
}

std::uint64_t ColliderIndex::KeyOf(int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

void ColliderIndex::Place(ColliderState& state) {
    const Rect bounds = state.shape.Bounds();
    int& slot = state.*leaf_;
    if (slot != ColliderState::kNoLeaf && Encloses(entries_[static_cast<std::size_t>(slot)].box, bounds)) return;

    const Rect box{bounds.min - kSlack, bounds.max + kSlack};
    const Squares squares = SquaresOf(box);
    if (slot == ColliderState::kNoLeaf) {
        if (freeSlots_.empty()) {
            slot = static_cast<int>(entries_.size());
            entries_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
    } else if (entries_[static_cast<std::size_t>(slot)].squares == squares) {
        entries_[static_cast<std::size_t>(slot)].box = box;
        return;
    } else {
        Unlink(slot);
    }
    entries_[static_cast<std::size_t>(slot)] = {&state,
                                                &state.collider.GetNode(),
                                                state.serial,
                                                box,
                                                squares,
                                                squares.Count() > kMostSquares,
                                                state.collider.IsTrigger()};
    Link(slot);
}

void ColliderIndex::Remove(ColliderState& state) {
    const int slot = std::exchange(state.*leaf_, ColliderState::kNoLeaf);
    if (slot == ColliderState::kNoLeaf) return;
    Unlink(slot);
    entries_[static_cast<std::size_t>(slot)] = {};
    freeSlots_.push_back(slot);
    if (freeSlots_.size() == entries_.size()) {
        entries_.clear();
        freeSlots_.clear();
        covered_ = {};
    }
}

void ColliderIndex::Link(int slot) {
    const Entry& entry = entries_[static_cast<std::size_t>(slot)];
    const Squares& squares = entry.squares;
    if (entry.isWide) {
        wide_.push_back(slot);
        return;
    }
    covered_ = covered_.IsEmpty()
                   ? squares
                   : Squares{std::min(covered_.minX, squares.minX), std::min(covered_.minY, squares.minY),
                             std::max(covered_.maxX, squares.maxX), std::max(covered_.maxY, squares.maxY)};
    for (int x = squares.minX; x <= squares.maxX; ++x) {
        for (int y = squares.minY; y <= squares.maxY; ++y) squares_[KeyOf(x, y)].push_back(slot);
    }
}

void ColliderIndex::Unlink(int slot) {
    const Entry& entry = entries_[static_cast<std::size_t>(slot)];
    if (entry.isWide) {
        std::erase(wide_, slot);
        return;
    }
    for (int x = entry.squares.minX; x <= entry.squares.maxX; ++x) {
        for (int y = entry.squares.minY; y <= entry.squares.maxY; ++y) {
            const auto found = squares_.find(KeyOf(x, y));
            std::vector<int>& slots = found->second;
            *std::ranges::find(slots, slot) = slots.back();
            slots.pop_back();
            if (slots.empty()) squares_.erase(found);
        }
    }
}

void ColliderIndex::Collect(int x, int y, const Rect& area, std::vector<Found>& found) const {
    const auto square = squares_.find(KeyOf(x, y));
    if (square == squares_.end()) return;
    for (const int slot : square->second) {
        const Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (entry.box.Overlaps(area)) found.emplace_back(entry.serial, entry.state);
    }
}

bool ColliderIndex::Admits(const Entry& entry, Filter filter) {
    if (filter.kinds == Kinds::Solids && entry.isTrigger) return false;
    return filter.layers == kAllLayers || (MaskOf(entry.node->Layer()) & filter.layers) != 0;
}

void ColliderIndex::CollectMet(int x, int y, Vec2 start, Vec2 end, Filter filter, std::vector<Found>& found) const {
    const auto square = squares_.find(KeyOf(x, y));
    if (square == squares_.end()) return;
    for (const int slot : square->second) {
        const Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (MeetsWithin(start, end, entry.box) && Admits(entry, filter)) found.emplace_back(entry.serial, entry.state);
    }
}

std::vector<ColliderIndex::Found> ColliderIndex::AllWithin(const Rect& area) const {
    std::vector<Found> found;
    for (const Entry& entry : entries_) {
        if (entry.state && entry.box.Overlaps(area)) found.emplace_back(entry.serial, entry.state);
    }
    return found;
}

std::vector<ColliderState*> ColliderIndex::Sorted(std::vector<Found> found) {
    // A collider over several squares is met once in each. Serials are unique but for colliders never enabled, which
    // the address orders.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<ColliderState*> states;
    states.reserve(found.size());
    for (const Found& each : found) states.push_back(each.second);
    return states;
}

std::vector<ColliderState*> ColliderIndex::Near(const Rect& area) const {
    const Rect wide{area.min - kReach, area.max + kReach};
    Squares squares = SquaresOf(wide);
    squares = {std::max(squares.minX, covered_.minX), std::max(squares.minY, covered_.minY),
               std::min(squares.maxX, covered_.maxX), std::min(squares.maxY, covered_.maxY)};
    // A search over more squares than there are colliders costs less as a look at each of them.
    if (squares.Count() > static_cast<std::int64_t>(entries_.size())) return Sorted(AllWithin(wide));

    std::vector<Found> found;
    for (int x = squares.minX; x <= squares.maxX && !squares.IsEmpty(); ++x) {
        for (int y = squares.minY; y <= squares.maxY; ++y) Collect(x, y, wide, found);
    }
    for (const int slot : wide_) {
        const Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (entry.box.Overlaps(wide)) found.emplace_back(entry.serial, entry.state);
    }
    return Sorted(std::move(found));
}

std::vector<ColliderState*> ColliderIndex::Along(Vec2 start, Vec2 end, Kinds kinds, LayerMask layers) const {
    const Filter filter{kinds, layers};
    if (glm::distance(start, end) < kShortestRay) {
        std::vector<ColliderState*> found = Near({start, start});
        std::erase_if(found, [&](const ColliderState* state) {
            const Entry& entry = entries_[static_cast<std::size_t>(state->*leaf_)];
            return !Admits(entry, filter);
        });
        return found;
    }
    const Rect span{glm::min(start, end) - kReach, glm::max(start, end) + kReach};

    std::vector<Found> found;
    const Squares columns = SquaresOf(span);
    const int firstX = std::max(columns.minX, covered_.minX);
    const int lastX = std::min(columns.maxX, covered_.maxX);
    // A ray over more squares than there are colliders costs less as a look at each of them.
    const float crossed = (span.max.x - span.min.x + span.max.y - span.min.y) / kSquare;
    if (crossed > static_cast<float>(entries_.size())) {
        for (const Entry& entry : entries_) {
            if (entry.state && MeetsWithin(start, end, entry.box) && Admits(entry, filter)) {
                found.emplace_back(entry.serial, entry.state);
            }
        }
        return Sorted(std::move(found));
    }

    // Column by column of squares, the squares between the heights at which the ray enters and leaves the column.
    const Vec2 way = end - start;
    for (int x = firstX; x <= lastX && !covered_.IsEmpty(); ++x) {
        const float left = std::max(span.min.x, static_cast<float>(x) * kSquare);
        const float right = std::min(span.max.x, static_cast<float>(x + 1) * kSquare);
        float low = span.min.y;
        float high = span.max.y;
        if (way.x != 0) {
            const float atLeft = start.y + (left - start.x) * way.y / way.x;
            const float atRight = start.y + (right - start.x) * way.y / way.x;
            low = std::max(low, std::min(atLeft, atRight) - kReach);
            high = std::min(high, std::max(atLeft, atRight) + kReach);
        }
        const int lastY = std::min(SquareOf(high), covered_.maxY);
        for (int y = std::max(SquareOf(low), covered_.minY); y <= lastY; ++y)
            CollectMet(x, y, start, end, filter, found);
    }
    for (const int slot : wide_) {
        const Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (MeetsWithin(start, end, entry.box) && Admits(entry, filter)) found.emplace_back(entry.serial, entry.state);
    }
    return Sorted(std::move(found));
}

}  // namespace engine
