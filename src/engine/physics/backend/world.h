#pragma once

#include "engine/physics/backend/collider_index.h"
#include "engine/physics/backend/contacts.h"
#include "engine/physics/backend/solver.h"

namespace engine {

/// Ties the colliders and bodies of all scenes to the index, the solver and the contacts. It works only on colliders
/// that have changed, so those at rest cost nothing. Game code uses collider.h, body.h and queries.h instead.
class PhysicsWorld {
public:
    static PhysicsWorld& Shared();

    /// Its shape or place has changed.
    void MarkStale(Collider& collider);
    void Withdraw(Collider& collider);
    /// Takes it out, and back in as a newcomer if it is enabled.
    void Readmit(Collider& collider);
    /// It is being destroyed.
    void Forget(Collider& collider);

    /// Hands the body to the solver, or takes it back, and readmits the colliders on its node and below that it moves.
    void Add(Body& body);
    void Remove(Body& body);

    /// One fixed step: brings changed colliders up to date, moves the bodies, then raises the contacts that began or
    /// ended.
    void Step();

    /// Both are up to date. A collider that is out of the world has no shape.
    const ColliderIndex& Colliders();
    const Shape* ShapeOf(const Collider& collider);

private:
    /// Colliders that wait for one kind of work, each listed once.
    class WorkList {
    public:
        /// Takes where a collider keeps whether it is listed.
        explicit WorkList(bool& (*isListed)(Collider&)) : isListed_(isListed) {}
        void Add(Collider& collider);
        /// Those that still exist.
        std::vector<ColliderState*> Take();

    private:
        bool& (*isListed_)(Collider&);
        std::vector<Ref<Collider>> colliders_;
    };

    static bool& IsStale(Collider& collider) { return collider.isStale_; }
    static bool& NeedsFitting(Collider& collider) { return collider.state_->needsFitting; }
    static bool& NeedsMatching(Collider& collider) { return collider.state_->needsMatching; }

    void ReadmitCollidersOf(const Body& body);
    void RefreshStale();
    void Refresh(ColliderState& state);

    ColliderIndex index_{&ColliderState::leaf};
    Solver solver_;
    Contacts contacts_;
    WorkList stale_{&IsStale};
    WorkList unfitted_{&NeedsFitting};
    WorkList unmatched_{&NeedsMatching};
    std::uint64_t lastSerial_ = 0;
};

}  // namespace engine
