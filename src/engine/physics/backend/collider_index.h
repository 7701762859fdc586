#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/backend/collider_state.h"
#include "engine/physics/queries.h"

namespace engine {

/// Finds colliders by their bounds. Searches give some near misses too, and are sorted by serial.
/// The colliders lie in squares of the plane, each under a box a little larger than its bounds, so that one that moves
/// a little stays where it is, and one that moves on changes only its own squares: a search and a move cost the
/// neighbourhood, however many colliders the scenes hold.
class ColliderIndex {
public:
    /// Takes the member in which a collider keeps its place in this index.
    explicit ColliderIndex(int ColliderState::* leaf);
    ~ColliderIndex();

    /// Adds the collider, or follows its shape.
    void Place(ColliderState& state);
    void Remove(ColliderState& state);

    /// Which colliders a search gives.
    enum class Kinds { All, Solids };

    std::vector<ColliderState*> Near(const Rect& area) const;
    /// Those that the line from start to end may meet, of these kinds, on these layers.
    std::vector<ColliderState*> Along(Vec2 start, Vec2 end, Kinds kinds = Kinds::All,
                                      LayerMask layers = kAllLayers) const;

private:
    /// Squares from the first to the last, both included, on each axis.
    struct Squares {
        int minX = 0, minY = 0, maxX = -1, maxY = -1;

        bool IsEmpty() const { return maxX < minX || maxY < minY; }
        std::int64_t Count() const;
        bool operator==(const Squares&) const = default;
    };
    struct Entry {
        ColliderState* state = nullptr;
        /// The collider's node, whose layer a search reads without a look into the collider.
        const Node* node = nullptr;
        /// The collider's serial, which stays as it is while the collider is in the index, kept here so that sorting
        /// what a search found does not look into every collider.
        std::uint64_t serial = 0;
        Rect box;
        Squares squares;
        /// Over too many squares, so that every search looks at it instead.
        bool isWide = false;
        /// A collider that turns into a trigger or back leaves the index and comes back.
        bool isTrigger = false;
    };

    /// A collider found, by its serial.
    using Found = std::pair<std::uint64_t, ColliderState*>;

    static Squares SquaresOf(const Rect& area);
    static std::uint64_t KeyOf(int x, int y);
    void Link(int slot);
    void Unlink(int slot);
    void Collect(int x, int y, const Rect& area, std::vector<Found>& found) const;
    /// What a search along a line gives.
    struct Filter {
        Kinds kinds;
        LayerMask layers;
    };
    /// Those of the square that the filter admits and whose boxes the line from start to end meets.
    void CollectMet(int x, int y, Vec2 start, Vec2 end, Filter filter, std::vector<Found>& found) const;
    static bool Admits(const Entry& entry, Filter filter);
    std::vector<Found> AllWithin(const Rect& area) const;
    static std::vector<ColliderState*> Sorted(std::vector<Found> found);

    int ColliderState::* leaf_;
    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::unordered_map<std::uint64_t, std::vector<int>> squares_;
    std::vector<int> wide_;
    /// The squares that any collider has lain in since the index was last empty.
    Squares covered_;
};

}  // namespace engine
