#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/backend/collider_state.h"

class b2Body;
class b2World;

namespace engine {

/// Moves the bodies and keeps solids apart. It knows nothing of triggers.
class Solver {
public:
    Solver();
    ~Solver();

    void Add(Body& body);
    /// Its colliders must have been removed.
    void Remove(const Body& body);

    /// Adds a solid collider, or follows its shape.
    void Fit(ColliderState& state);
    void Remove(ColliderState& state);

    /// Carries out the bodies' moves and puts their nodes where they end up.
    void Step(float seconds);

private:
    struct Mover {
        Body* body;
        /// Null until it has a solid collider.
        b2Body* solid = nullptr;
        Vec2 start, target;
    };

    b2Body& SolidOf(Body& body);
    /// Sets the mover on its way and tells how far that is.
    static float Aim(Mover& mover, float seconds);
    static void Settle(const Mover& mover);

    std::unique_ptr<b2World> world_;
    /// The library visits every body in each step, and walks a body's shapes to remove one. So the scenery shares a
    /// few.
    std::array<b2Body*, 32> grounds_;
    std::vector<Mover> movers_;
};

}  // namespace engine
