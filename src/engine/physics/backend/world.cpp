/*
 * Takes changed colliders through a physics step by way of three work lists. Refresh empties the
 * stale list, updates shape and index, and puts the collider on the lists for fitting and
 * matching. Step fits the solids, lets the solver move the bodies, refreshes what that moved, and
 * only then matches contacts and announces them. Colliders and ShapeOf refresh too, so queries
 * need not wait for a step.
 */
#include "engine/physics/backend/world.h"

#include "engine/base/globals.h"
#include "engine/physics/body.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Shared() {
    return Global<PhysicsWorld>();
}

void PhysicsWorld::WorkList::Add(Collider& collider) {
    if (!std::exchange(isListed_(collider), true)) colliders_.push_back(&collider);
}

std::vector<ColliderState*> PhysicsWorld::WorkList::Take() {
    std::vector<ColliderState*> states;
    states.reserve(colliders_.size());
    // A moving crowd's colliders lie all over memory: each, and then its state, is asked for ahead of its turn.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) __builtin_prefetch(colliders_[i + kAhead].Get());
        // At i = 10, collider 18 is asked for, and collider 14, asked for at i = 6, is read to
        // find its state.
        if (i + kAhead / 2 < colliders_.size()) {
            if (const Collider* ahead = colliders_[i + kAhead / 2].Get()) __builtin_prefetch(ahead->state_.get());
        }
        Collider* collider = colliders_[i].Get();
        if (!collider) continue;
        states.push_back(collider->state_.get());
        // Cleared here, so the collider can be listed again while the caller works through the
        // result.
        isListed_(*collider) = false;
    }
    colliders_.clear();
    return states;
}

void PhysicsWorld::MarkStale(Collider& collider) {
    // A disabled collider loses nothing by being passed over, as enabling it readmits it.
    if (collider.IsActiveAndEnabled()) stale_.Add(collider);
}

void PhysicsWorld::Withdraw(Collider& collider) {
    ColliderState& state = *collider.state_;
    contacts_.Withdraw(state);
    solver_.Remove(state);
    index_.Remove(state);
}

void PhysicsWorld::Readmit(Collider& collider) {
    // Given once, from 1 up, and then kept: contacts are keyed by it, so it must not change while
    // any exist.
    if (collider.state_->serial == 0 && collider.IsActiveAndEnabled()) collider.state_->serial = ++lastSerial_;
    Withdraw(collider);
    MarkStale(collider);
}

void PhysicsWorld::Forget(Collider& collider) {
    // This queues the ended contacts that AnnounceLast then tells of, so the order matters.
    Withdraw(collider);
    contacts_.AnnounceLast(*collider.state_);
}

void PhysicsWorld::Add(Body& body) {
    solver_.Add(body);
    ReadmitCollidersOf(body);
}

void PhysicsWorld::Remove(Body& body) {
    // The colliders' fixtures have to go before the solver destroys the body that holds them.
    ReadmitCollidersOf(body);
    solver_.Remove(body);
}

void PhysicsWorld::ReadmitCollidersOf(const Body& body) {
    for (Collider* collider : body.GetNode().GetAllInChildren<Collider>(Inactive::Include)) {
        // The first test finds colliders the body holds already, the second those it is about to
        // gain. Those of another Body further down match neither.
        if (collider->state_->body == &body || collider->GetBody() == &body) Readmit(*collider);
    }
}

void PhysicsWorld::Step() {
    RefreshStale();
    for (ColliderState* state : unfitted_.Take()) {
        // It may have left the world or become a trigger since it was listed.
        if (state->IsInWorld() && !state->collider.IsTrigger()) solver_.Fit(*state);
    }
    solver_.Step(kPhysicsStepSeconds);

    // The solver has moved nodes, which made their colliders stale again.
    RefreshStale();
    std::vector<ColliderState*> changed = unmatched_.Take();
    std::erase_if(changed, [](const ColliderState* state) { return !state->IsInWorld(); });
    for (ColliderState* state : changed) contacts_.Track(*state);
    for (ColliderState* state : changed) contacts_.Match(*state, index_);
    contacts_.Announce();
}

const ColliderIndex& PhysicsWorld::Colliders() {
    RefreshStale();
    return index_;
}

const Shape* PhysicsWorld::ShapeOf(const Collider& collider) {
    RefreshStale();
    return collider.state_->IsInWorld() ? &collider.state_->shape : nullptr;
}

void PhysicsWorld::RefreshStale() {
    for (ColliderState* state : stale_.Take()) Refresh(*state);
}

void PhysicsWorld::Refresh(ColliderState& state) {
    Collider& collider = state.collider;
    if (!collider.IsActiveAndEnabled()) return;
    // Looked up only on the way in, so whatever changes the body has to readmit the collider.
    if (!state.IsInWorld()) state.body = collider.GetBody();
    if (state.body && !state.body->IsSimulated()) return;

    // A first placement has no earlier shape and does not count as a move. Scenery whose bounds
    // then change is marked as moved, and the old bounds must be read before the shape is
    // overwritten.
    const bool mayStartMoving = state.IsScenery() && !state.shape.pieces.empty();
    const Rect before = mayStartMoving ? state.shape.Bounds() : Rect{};
    // Kept until the collider is reshaped, so a mere move only transforms it.
    if (!state.local) state.local = collider.LocalShape();
    state.shape.SetTransformed(*state.local, collider.GetNode().LocalToWorld());
    if (!state.shape.IsValid()) return Withdraw(collider);
    if (mayStartMoving && before != state.shape.Bounds()) state.hasMoved = true;

    index_.Place(state);
    if (!collider.IsTrigger()) unfitted_.Add(collider);
    unmatched_.Add(collider);
}

}  // namespace engine
