/*
 * Keeps the pairs of colliders that touch and turns changes in them into calls on listeners. Match
 * compares what a collider touches now with its stored partners, and Begin and End bring the map,
 * both partner lists and the queue of ended contacts into line. Nobody is told during that: the
 * calls go out from Announce, or from AnnounceLast for a collider that is being destroyed.
 */
#include "engine/physics/backend/contacts.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// The solver leaves a thin gap between solids that press against each other.
constexpr float kSolidGap = 0.025f;

bool AreSolid(const ColliderState& a, const ColliderState& b) {
    return !a.collider.IsTrigger() && !b.collider.IsTrigger();
}

// The pair decides which list counts: a collision listener gives no reason to follow a pair that
// includes a trigger.
bool Listens(const ColliderState& state, bool toSolids) {
    return toSolids ? !state.collisionListeners.empty() : !state.triggerListeners.empty();
}

// The overlap test costs the most, so it comes last. Two colliders without a body are not taken to
// share one. Solids 0.02 apart still touch, as that is within the gap of 0.025, while a trigger
// gets no such margin.
bool Touch(const ColliderState& a, const ColliderState& b) {
    if (a.IsScenery() && b.IsScenery()) return false;
    if (&a.collider.GetNode() == &b.collider.GetNode() || (a.body && a.body == b.body)) return false;
    const bool solid = AreSolid(a, b);
    return (Listens(a, solid) || Listens(b, solid)) && a.shape.Overlaps(b.shape, solid ? kSolidGap : 0);
}

template <class Listener>
std::vector<Ref<Listener>> ListenersOf(const Collider& collider) {
    const std::vector<Listener*> found = collider.GetNode().GetAll<Listener>();
    return {found.begin(), found.end()};
}

template <class Listener>
void Tell(const std::vector<Ref<Listener>>& listeners, void (Listener::*notice)(Collider&), Collider& other) {
    for (const Ref<Listener>& handle : listeners) {
        // Each handle is resolved just before its call, since the listener before it may have
        // destroyed this one or `other`.
        Listener* listener = handle.Get();
        if (!listener || !other.IsAlive()) continue;
        const auto call = [&] { (listener->*notice)(other); };
        Guarded(dynamic_cast<const Component*>(listener), std::ref(call));
    }
}

}  // namespace

void Contacts::Track(ColliderState& state) {
    // Listeners are looked up once per stay in the world; Withdraw clears the flag, so the next
    // stay looks again.
    if (!std::exchange(state.listenersAreKnown, true)) {
        state.triggerListeners = ListenersOf<TriggerListener>(state.collider);
        state.collisionListeners = ListenersOf<CollisionListener>(state.collider);
    }
    if (Listens(state, true) || Listens(state, false)) listening_.Place(state);
}

void Contacts::Match(ColliderState& state, const ColliderIndex& all) {
    const bool listens = state.listeningLeaf != ColliderState::kNoLeaf;
    // A collider without listeners can only form a pair with one that has them, so the smaller
    // index is enough. That index must already hold every changed listener, which is why Track
    // runs for all of them first.
    std::vector<ColliderState*> touching = (listens ? all : listening_).Near(state.shape.Bounds());
    std::erase_if(touching, [&](const ColliderState* other) { return !Touch(state, *other); });
    if (touching == state.partners) return;

    // End erases from `state.partners`, so the loop walks a copy.
    for (ColliderState* partner : std::vector(state.partners)) {
        if (std::ranges::find(touching, partner) == touching.end()) End(state, *partner);
    }
    for (ColliderState* other : touching) Begin(state, *other);
    // Begin has added the newcomers at the end; the list is replaced to take the index's order, so
    // that the comparison above can succeed next time. With partners B, C and now touching D, C: B
    // ends, D is added to give C, D, and the list becomes D, C.
    state.partners = std::move(touching);
}

void Contacts::Withdraw(ColliderState& state) {
    while (!state.partners.empty()) End(state, *state.partners.front());
    listening_.Remove(state);
    state.listenersAreKnown = false;
}

void Contacts::Begin(ColliderState& a, ColliderState& b) {
    // When both colliders have changed, each may report the pair. The second report stops here, so
    // no partner is listed twice and `isTold` is not reset.
    if (!current_.try_emplace(KeyOf(a, b), Contact{{{{&a}, {&b}}}, AreSolid(a, b)}).second) return;
    a.partners.push_back(&b);
    b.partners.push_back(&a);
}

void Contacts::End(ColliderState& a, ColliderState& b) {
    // The pair must be in the map. The contact moves to the queue with its `isTold` flags, which
    // AnnounceEnd needs.
    ended_.push_back(current_.extract(KeyOf(a, b)).mapped());
    std::erase(a.partners, &b);
    std::erase(b.partners, &a);
}

// A listener may disable or destroy anything, so no iterator is held across a notice.
void Contacts::Announce() {
    // Ends come first, so a pair that parted and met again hears of leaving before entering. The
    // contact is copied and popped before the notice, as a listener may add to the queue; this
    // loop then tells of those too.
    while (!ended_.empty()) {
        const Contact contact = ended_.front();
        ended_.pop_front();
        for (const int side : {0, 1}) AnnounceEnd(contact, side);
    }
    for (auto next = current_.begin(); next != current_.end();) {
        const Key key = next->first;
        for (const int side : {0, 1}) AnnounceCurrent(key, side);
        // The search by key works even if a notice removed this contact or the one after. With
        // keys (1,2), (1,5), (3,4), if the notice for (1,2) ends (1,5), the next is (3,4).
        next = current_.upper_bound(key);
    }
}

void Contacts::AnnounceLast(const ColliderState& state) {
    const auto isOwn = [&](const Contact& contact) {
        return contact.sides[0].state == &state || contact.sides[1].state == &state;
    };
    // These leave the queue before any notice: a listener may change the queue, and a contact left
    // there would point to a state that goes with its collider.
    std::vector<Contact> last;
    std::ranges::copy_if(ended_, std::back_inserter(last), isOwn);
    std::erase_if(ended_, isOwn);
    for (const Contact& contact : last) {
        for (const int side : {0, 1}) {
            if (!contact.sides[side].state->collider.GetNode().IsDoomed()) AnnounceEnd(contact, side);
        }
    }
}

void Contacts::AnnounceCurrent(Key key, int side) {
    // Looked up anew for each side, as the notice to the first side may have ended the contact.
    const auto found = current_.find(key);
    if (found == current_.end()) return;
    Contact& contact = found->second;
    const ColliderState& own = *contact.sides[side].state;
    Collider& other = contact.sides[1 - side].state->collider;
    // Set before the call, so a listener that ends the contact from within this notice is still
    // told of the end.
    const bool isNew = !std::exchange(contact.sides[side].isTold, true);
    if (!contact.isSolid) {
        Tell(own.triggerListeners, isNew ? &TriggerListener::OnTriggerEntered : &TriggerListener::OnTriggerStayed,
             other);
    } else if (isNew) {
        Tell(own.collisionListeners, &CollisionListener::OnCollisionBegan, other);
    }
}

void Contacts::AnnounceEnd(const Contact& contact, int side) {
    if (!contact.sides[side].isTold) return;
    const ColliderState& own = *contact.sides[side].state;
    Collider& other = contact.sides[1 - side].state->collider;
    if (contact.isSolid) {
        Tell(own.collisionListeners, &CollisionListener::OnCollisionEnded, other);
    } else {
        Tell(own.triggerListeners, &TriggerListener::OnTriggerLeft, other);
    }
}

}  // namespace engine
