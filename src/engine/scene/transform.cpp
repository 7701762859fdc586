/*
 * Works out where nodes and rectangles stand in the world from their local values, and keeps the
 * result until something moves. Setters act only on a real change. Moved marks a node and the
 * fresh nodes below it as stale, and LocalToWorld works a stale one out again when it is next
 * read, parents first. A level node takes its parent's position and size but not its turn. The
 * position of a rectangle follows from its parent's rectangle, its anchors and its pivot, so it is
 * derived at each read.
 */
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>

namespace engine {
namespace {

bool IsFlat(Vec3 angles) {
    return angles.x == 0 && angles.y == 0;
}

/// Turns about z alone simply add up, which keeps them exact.
Vec3 Combine(Vec3 outer, Vec3 inner) {
    if (outer == Vec3()) return inner;
    // A turn about z inside any outer turn only adds to the outer z: {0, 40, 10} with {0, 0, 25}
    // gives {0, 40, 35}.
    if (IsFlat(inner)) return {outer.x, outer.y, WrapDegrees(outer.z + inner.z)};
    return (Affine::FromAngles(outer) * Affine::FromAngles(inner)).ToAngles();
}

// The reverse of Combine: a world z of 75 under an outer z of 30 gives 45. The difference is not
// wrapped here; SetLocalAngles does that.
Vec3 RelativeTo(Vec3 outer, Vec3 world) {
    if (outer == Vec3()) return world;
    if (outer.x == world.x && outer.y == world.y) return {0, 0, world.z - outer.z};
    return (Affine::FromAngles(outer).Inverse() * Affine::FromAngles(world)).ToAngles();
}

}  // namespace

Vec3 Node::LocalPosition() const {
    return rect_ ? ToVec3(rect_->AnchorPoint() + rect_->anchoredPosition_, localPosition_.z) : localPosition_;
}

// A layout that has placed a rectangle finds it moved among its parent's changed children.
// The anchor point is worked out once: a bar that follows a creature is placed anew each frame.
void Node::SetLocalPosition(Vec3 position) {
    if (!rect_) {
        if (position == localPosition_) return;
        localPosition_ = position;
        return OwnPlaceChanged();
    }
    const Vec2 anchor = rect_->AnchorPoint();
    // Compares with the derived position, because x and y in localPosition_ fall behind when the
    // parent's rectangle or the anchors change.
    if (position == ToVec3(anchor + rect_->anchoredPosition_, localPosition_.z)) return;
    localPosition_ = position;
    rect_->anchoredPosition_ = Vec2(position) - anchor;
    ChildChanged();
    OwnPlaceChanged();
}

void Node::SetLocalAngles(Vec3 degrees) {
    // Wrapped before the comparison, so a full extra turn counts as no change.
    const Vec3 wrapped{WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
    if (wrapped != std::exchange(localAngles_, wrapped)) OwnPlaceChanged();
}

void Node::SetLocalScale(Vec3 scale) {
    if (scale != std::exchange(localScale_, scale)) OwnPlaceChanged();
}

/// The size of the parent's scale, which a level node's offset is measured in.
Vec3 Node::LevelScale() const {
    // Without the sign, so a mirrored parent does not mirror a level node. Needs a parent.
    return glm::abs(parent_->WorldScale());
}

void Node::SetPosition(Vec3 position) {
    if (!Parent()) return SetLocalPosition(position);
    if (!level_) return SetLocalPosition(parent_->ToLocal(position));
    const Vec3 offset = position - parent_->Position();
    const Vec3 scale = LevelScale();
    Vec3 local;
    // Undoes what LocalToWorld does for a level node: with the parent at 10 and scale 2, a target
    // of 16 gives 3. On an axis of scale 0 every offset ends at the parent, so 0 will do.
    for (int axis = 0; axis < 3; ++axis) local[axis] = scale[axis] != 0 ? offset[axis] / scale[axis] : 0;
    SetLocalPosition(local);
}

Vec3 Node::Angles() const {
    // Called for its side effect of bringing worldAngles_ up to date.
    LocalToWorld();
    return worldAngles_;
}

void Node::SetAngles(Vec3 degrees) {
    SetLocalAngles(Parent() && !level_ ? RelativeTo(parent_->Angles(), degrees) : degrees);
}

void Node::SetLevel(bool level) {
    if (level == level_) return;
    level_ = level;
    OwnPlaceChanged();
}

Vec3 Node::WorldScale() const {
    return Parent() ? parent_->WorldScale() * localScale_ : localScale_;
}

Vec3 Node::Right() const {
    // Built from the angles and not from the matrix, so the scale does not change its length.
    return Affine::FromAngles(Angles()).x;
}

Vec3 Node::Up() const {
    return Affine::FromAngles(Angles()).y;
}

void Node::Face(Vec2 direction) {
    if (direction != Vec2()) SetAngles({0, 0, HeadingOf(direction)});
}

const Affine& Node::LocalToWorld() const {
    if (!worldIsStale_) return localToWorld_;
    Affine local = Affine::FromAngles(localAngles_);
    local.x *= localScale_.x;
    local.y *= localScale_.y;
    local.z *= localScale_.z;
    local.origin = LocalPosition();
    if (Parent() && level_) {
        const Affine& above = parent_->LocalToWorld();
        const Vec3 scale = LevelScale();
        // Before this, each axis was scaled by the node's own number; here the components are
        // scaled, which stretches along the world's axes.
        local.x *= scale;
        local.y *= scale;
        local.z *= scale;
        local.origin = above.origin + local.origin * scale;
        localToWorld_ = local;
        worldAngles_ = localAngles_;
    } else {
        localToWorld_ = Parent() ? parent_->LocalToWorld() * local : local;
        // Reading the parent's worldAngles_ directly is right only because the line above has just
        // refreshed it.
        worldAngles_ = Parent() ? Combine(parent_->worldAngles_, localAngles_) : localAngles_;
    }
    worldIsStale_ = false;
    // Paired with the decrement in Moved, which goes by parent_ as well; the count lets Moved stop
    // early.
    if (parent_) ++parent_->freshChildren_;
    return localToWorld_;
}

// A node is fresh only below fresh nodes, so everything below a stale node is stale too, and the walk can stop there;
// it stops too once it has passed every fresh child.
void Node::Moved() {
    // A node already stale has told its watchers, so they hear of one move until the place is read
    // again.
    if (std::exchange(worldIsStale_, true)) return;
    if (parent_ && parent_->freshChildren_ > 0) --parent_->freshChildren_;
    if (watcherCount_ == 1) {
        watcher_->OnTransformChanged();
    } else if (watcherCount_ > 1) {
        for (Component* component : components_) {
            if (component->watchesTransform_) component->OnTransformChanged();
        }
    }
    for (std::size_t i = 0; i < children_.size() && freshChildren_ > 0; ++i) children_[i]->Moved();
}

// Counts at the topmost node alone, so one number there covers the whole tree below.
void Node::NoteWatchedPlaceChange() {
    Node* top = this;
    while (top->Parent()) top = top->Parent();
    ++top->watchedPlaceVersion_;
}

void Node::AddWatcher(Component& watcher) {
    // watcher_ is set only while there is exactly one, which spares Moved the walk over the
    // components.
    watcher_ = ++watcherCount_ == 1 ? &watcher : nullptr;
}

void Node::RemoveWatcher(const Component& watcher) {
    if (--watcherCount_ != 1) {
        watcher_ = nullptr;
        return;
    }
    // One is left, and must be found again. The leaving one is passed over whatever its flag says.
    for (Component* component : components_) {
        if (component != &watcher && component->watchesTransform_) watcher_ = component;
    }
}

RectTransform& Node::GetRect() {
    if (!rect_) {
        rect_ = std::make_unique<RectTransform>(*this);
        // Chosen so that the node stays where it was: at 50 with the anchor point at 20, this is
        // 30. AnchorPoint needs the new rectangle to exist.
        rect_->anchoredPosition_ = Vec2(localPosition_) - rect_->AnchorPoint();
    }
    return *rect_;
}

void RectTransform::Change(Vec2& member, Vec2 value) {
    if (value != std::exchange(member, value)) node_->OwnPlaceChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Anchors that stretch it change its size with its parent's, which the layouts read.
    if (min != anchorMin_ || max != anchorMax_) node_->ChildChanged();
    Change(anchorMin_, min);
    Change(anchorMax_, max);
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot != pivot_) node_->ChildChanged();
    Change(pivot_, pivot);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (position != anchoredPosition_) node_->ChildChanged();
    Change(anchoredPosition_, position);
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    if (delta != sizeDelta_) node_->ChildChanged();
    Change(sizeDelta_, delta);
}

// Takes the corners' distances from the anchors. With anchors 0 to 1, pivot 0.5, min 10 and max
// -10, the size delta is -20 and the position 10 - 10 = 0. The size goes first, as the position
// reads it.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

Vec2 RectTransform::Size() const {
    if (anchorMin_ == anchorMax_) return sizeDelta_;
    // A parent 100 wide, anchors 0 to 1 and a delta of -20 give 80. SetSize solves the same sum
    // for the delta.
    return ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - ParentRect().Size() * (anchorMax_ - anchorMin_));
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the origin: size 40 with pivot 0.25 runs from -10 to 30.
    return {-size * pivot_, size - size * pivot_};
}

// The upright bounds of all four corners, so a turned rectangle gets a larger one: a square of
// side 2 at 45 degrees measures about 2.83.
Rect RectTransform::WorldRect() const {
    const Rect local = LocalRect();
    const Affine& toWorld = node_->LocalToWorld();
    Rect bounds{toWorld.Point(local.min), toWorld.Point(local.min)};
    for (const Vec2& corner : {local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 point = toWorld.Point(corner);
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

Rect RectTransform::ParentRect() const {
    const Node* parent = node_->Parent();
    return parent && parent->rect_ ? parent->rect_->LocalRect() : Rect();
}

Vec2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors: for a parent from -50 to 50, anchors 0 to 1
    // and pivot 0.5 give 0. Where the anchors meet, the pivot has no effect.
    return parent.min + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

}  // namespace engine
