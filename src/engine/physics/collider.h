#pragma once

#include <memory>
#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

class Body;
class Collider;
struct ColliderState;

// Notices come after each physics step to the listeners on a collider's own node, enabled or not. A listener has to be
// there by the first step after the collider is enabled. Two colliders never meet when they share a node or a body,
// nor when both are scenery: without a body, and never moved. A collider that is disabled or hidden leaves, and enters
// afresh when it is back. One that is destroyed leaves there and then, while `other` can still be looked at.

/// Hears of overlaps in which either collider is a trigger.
class TriggerListener {
public:
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    /// On each later step of the overlap, even if nothing moves.
    virtual void OnTriggerStayed(Collider& /*other*/) {}
    virtual void OnTriggerLeft(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

/// Hears of two solid colliders touching.
class CollisionListener {
public:
    virtual void OnCollisionBegan(Collider& /*other*/) {}
    virtual void OnCollisionEnded(Collider& /*other*/) {}

protected:
    ~CollisionListener() = default;
};

/// An area that follows its node and lies on its node's layer. It is solid unless it is a `trigger`, and belongs to the
/// nearest Body on the node or above it.
class Collider : public Component {
public:
    static void Describe(Schema<Collider>& schema);

    Collider();
    ~Collider() override;

    /// `trigger` in data. A change holds for what it meets from the next physics step.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Moves the shape within the node's space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// The nearest Body on its node or above; null when there is none.
    Body* GetBody() const;
    /// Where it lies now, whether or not it is enabled.
    Shape WorldShape() const;

protected:
    /// To be called when LocalShape gives something new.
    void Reshaped();

private:
    friend class PhysicsWorld;

    virtual Shape LocalShape() const = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;

    bool trigger_ = false;
    /// Whether the physics world waits to bring it up to date. It lies here rather than in the state, so that marking a
    /// collider that its node has moved reads the collider alone.
    bool isStale_ = false;
    Vec2 offset_;
    std::unique_ptr<ColliderState> state_;
};

/// A circle about the offset, in the node's space, so that it scales with the node.
class CircleCollider final : public Collider {
public:
    static void Describe(Schema<CircleCollider>& schema);

    /// A new radius holds for `WorldShape` at once, and for what it meets from the next physics step.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    Shape LocalShape() const override;

    float radius_ = 0.5f;
};

/// A rectangle of that size centred on the offset, in the node's space: it turns and scales with the node.
class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    /// A new size holds as a new radius does.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

private:
    Shape LocalShape() const override;

    Vec2 size_{1, 1};
};

/// An outline of three points or more in the node's space, cut into convex pieces; the content check reports fewer.
class PolygonCollider final : public Collider {
public:
    static void Describe(Schema<PolygonCollider>& schema);

    /// The outline, without the offset. It may be concave and wind either way.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void FindFaults(std::vector<std::string>& faults) const override;

private:
    Shape LocalShape() const override;

    std::vector<Vec2> points_;
};

}  // namespace engine
