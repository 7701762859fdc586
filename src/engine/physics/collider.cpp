/*
 * Passes what happens to a collider on to the shared PhysicsWorld, which does most of the work
 * later. A new shape or place only marks the collider stale, while a change of trigger flag or
 * body takes it out and back in. The subclasses supply LocalShape, and their setters end in
 * Reshaped.
 */
#include "engine/physics/collider.h"

#include "engine/physics/backend/world.h"
#include "engine/physics/body.h"
#include "engine/scene/schema.h"

namespace engine {

void Collider::Describe(Schema<Collider>& schema) {
    schema.Field("trigger", &Collider::trigger_);
    schema.Field("offset", &Collider::offset_);
    schema.Method("SetTrigger", &Collider::SetTrigger);
}

Collider::Collider() : state_(std::make_unique<ColliderState>(*this)) {}
// Defined here because unique_ptr needs the complete ColliderState to delete it.
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    // A contact fixes at its beginning whether it is solid, and only solids have fixtures, so both
    // must be made anew. Setting the same value ends no contacts.
    if (std::exchange(trigger_, trigger) != trigger) PhysicsWorld::Shared().Readmit(*this);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Reshaped();
}

Body* Collider::GetBody() const {
    return GetNode().GetInParents<Body>();
}

Shape Collider::WorldShape() const {
    // Worked out from the node rather than read from the state, which is not kept up while the
    // collider is disabled.
    Shape shape = LocalShape();
    shape.Transform(GetNode().LocalToWorld());
    return shape;
}

void Collider::Reshaped() {
    // Without this, the next refresh would transform the old local shape again.
    state_->local.reset();
    OnTransformChanged();
}

void Collider::OnCreated() {
    WatchTransform();
}

void Collider::OnEnabled() {
    PhysicsWorld::Shared().Readmit(*this);
}

void Collider::OnDisabled() {
    PhysicsWorld::Shared().Withdraw(*this);
}

void Collider::OnDestroyed() {
    PhysicsWorld::Shared().Forget(*this);
}

void Collider::OnParentChanged() {
    // Moving to another parent under the same body keeps the contacts.
    if (state_->body != GetBody()) PhysicsWorld::Shared().Readmit(*this);
}

void Collider::OnTransformChanged() {
    PhysicsWorld::Shared().MarkStale(*this);
}

void CircleCollider::Describe(Schema<CircleCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshaped();
}

Shape CircleCollider::LocalShape() const {
    return Shape::Circle(Offset(), radius_);
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    Reshaped();
}

Shape BoxCollider::LocalShape() const {
    return Shape::Box(Offset(), size_);
}

void PolygonCollider::Describe(Schema<PolygonCollider>& schema) {
    schema.Inherit<Collider>();
    schema.Field("points", &PolygonCollider::points_);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Reshaped();
}

void PolygonCollider::FindFaults(std::vector<std::string>& faults) const {
    if (points_.size() < 3) faults.push_back("a polygon needs three points or more");
}

Shape PolygonCollider::LocalShape() const {
    // The outline is cut without the offset, which then shifts the finished pieces: with offset
    // (1, 0), the point (0, 0) comes to lie at (1, 0).
    Shape shape = Shape::Polygon(points_);
    shape.Transform({.origin = ToVec3(Offset())});
    return shape;
}

}  // namespace engine
