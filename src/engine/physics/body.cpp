/*
 * Enters the body in the shared physics world while it is enabled, and holds one pending move for
 * the solver.
 */
#include "engine/physics/body.h"

#include <cmath>

#include "engine/physics/backend/world.h"
#include "engine/scene/schema.h"

namespace engine {

void Body::Describe(Schema<Body>& schema) {
    schema.Field("kinematic", &Body::kinematic_);
    schema.Field("mass", &Body::mass_);
}

void Body::MoveTo(Vec2 target) {
    // The start is stored too: the solver drops the move if the node is elsewhere by then.
    if (IsActiveAndEnabled() && std::isfinite(target.x + target.y)) move_ = Move{GetNode().Position(), target};
}

void Body::OnEnabled() {
    PhysicsWorld::Shared().Add(*this);
}

void Body::OnDisabled() {
    move_.reset();
    PhysicsWorld::Shared().Remove(*this);
}

void Body::OnDestroyed() {
    PhysicsWorld::Shared().Remove(*this);
}

}  // namespace engine
