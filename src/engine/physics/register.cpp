/*
 * Adds the body and collider types to a registry, and a step in its physics phase that advances
 * the shared world.
 */
#include "engine/physics/register.h"

#include "engine/physics/backend/world.h"
#include "engine/physics/body.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterPhysics(Registry& registry) {
    registry.Add<Body, BoxCollider, CircleCollider, PolygonCollider>();
    registry.AddStep(Phase::PhysicsStep, [] { PhysicsWorld::Shared().Step(); });
}

}  // namespace engine
