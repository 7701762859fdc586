#pragma once

#include <deque>
#include <map>

#include "engine/physics/backend/collider_index.h"

namespace engine {

/// Which colliders touch, and the notices about that. Only pairs with a listener are followed, and a pair is looked at
/// again only when one of the two has changed.
class Contacts {
public:
    /// Takes note of a collider that is new or has moved. All of a step's come before the first Match.
    void Track(ColliderState& state);
    /// Begins and ends the collider's contacts according to where it is now.
    void Match(ColliderState& state, const ColliderIndex& all);
    /// Ends all its contacts.
    void Withdraw(ColliderState& state);

    /// Tells the listeners who has left, entered and stayed.
    void Announce();
    /// Tells now of the ended contacts of a collider that will be gone by the next step.
    void AnnounceLast(const ColliderState& state);

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Side {
        ColliderState* state;
        /// A side that was never told of the beginning is not told of the end.
        bool isTold = false;
    };
    struct Contact {
        std::array<Side, 2> sides;
        bool isSolid;
    };

    static Key KeyOf(const ColliderState& a, const ColliderState& b) { return std::minmax(a.serial, b.serial); }
    void Begin(ColliderState& a, ColliderState& b);
    void End(ColliderState& a, ColliderState& b);
    void AnnounceCurrent(Key key, int side);
    static void AnnounceEnd(const Contact& contact, int side);

    ColliderIndex listening_{&ColliderState::listeningLeaf};
    std::map<Key, Contact> current_;
    std::deque<Contact> ended_;
};

}  // namespace engine
