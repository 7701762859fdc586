#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Makes the colliders on its node and below it move as one, and keeps them out of other solids. It has no momentum and
/// never turns by itself. Setting the node's position teleports it.
class Body final : public Component {
public:
    static void Describe(Schema<Body>& schema);

    /// Goes there in the next physics step, sliding along whatever is in the way. A later call or a teleport before
    /// that step takes its place.
    void MoveTo(Vec2 target);

    /// The same as the enabled flag. The colliders of a body that is not simulated are out of the world.
    bool IsSimulated() const { return IsEnabled(); }
    void SetSimulated(bool simulated) { SetEnabled(simulated); }

    /// A `kinematic` body pushes others, but nothing pushes or stops it.
    bool IsKinematic() const { return kinematic_; }
    /// Of two bodies that press against each other, the lighter gives way more.
    float Mass() const { return mass_; }

private:
    friend class Solver;

    struct Move {
        Vec2 from, to;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    bool kinematic_ = false;
    float mass_ = 1;
    std::optional<Move> move_;
};

}  // namespace engine
