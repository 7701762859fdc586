#include "engine/physics/backend/solver.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/backend/box2d_bridge.h"
#include "engine/physics/body.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 6;
constexpr int kPositionIterations = 3;
/// The library caps the way that a body goes in one of its steps, so a leap is cut into several.
constexpr float kLongestStride = 0.9f * b2_maxTranslation;
constexpr int kMostStrides = 64;
/// Differences below this are rounding.
constexpr float kRounding = 1e-3f;

bool AreAlike(const Convex& a, const Convex& b) {
    const auto near = [](Vec2 p, Vec2 q) { return glm::distance(p, q) < kRounding; };
    return std::abs(a.radius - b.radius) < kRounding && std::ranges::equal(a.Corners(), b.Corners(), near);
}

void WakeBodies(const b2World& world, const Rect& area) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world.QueryAABB(&waker, ToBox2D(area));
}

}  // namespace

Solver::Solver() : world_(std::make_unique<b2World>(b2Vec2_zero)) {
    // Bodies start each step afresh; the pushes of the last one would only make them jitter.
    world_->SetWarmStarting(false);
    const b2BodyDef fixed;
    for (b2Body*& ground : grounds_) ground = world_->CreateBody(&fixed);
}

Solver::~Solver() = default;

void Solver::Add(Body& body) {
    movers_.push_back({&body});
}

void Solver::Remove(const Body& body) {
    const auto mover = std::ranges::find(movers_, &body, &Mover::body);
    if (mover == movers_.end()) return;
    if (mover->solid) world_->DestroyBody(mover->solid);
    movers_.erase(mover);
}

b2Body& Solver::SolidOf(Body& body) {
    Mover& mover = *std::ranges::find(movers_, &body, &Mover::body);
    if (!mover.solid) {
        b2BodyDef definition;
        definition.type = body.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
        definition.position = ToBox2D(Vec2(body.GetNode().Position()));
        definition.fixedRotation = true;
        mover.solid = world_->CreateBody(&definition);
    }
    return *mover.solid;
}

// The library's bodies never turn: a collider that turns with its node is fitted anew, which a centred circle is
// spared.
void Solver::Fit(ColliderState& state) {
    Body* body = state.body.Get();
    Shape relative = state.shape;
    if (body) relative.Transform({.origin = -body->GetNode().Position()});
    if (std::ranges::equal(relative.pieces, state.fitted.pieces, AreAlike)) return;

    Remove(state);
    b2Body& holder = body ? SolidOf(*body) : *grounds_[state.serial % grounds_.size()];
    for (const Convex& piece : relative.pieces) {
        const Box2DShape shape(piece);
        b2FixtureDef definition;
        definition.shape = shape.Get();
        definition.friction = 0;
        if (definition.shape) state.fixtures.push_back(holder.CreateFixture(&definition));
    }
    state.fitted = std::move(relative);
    holder.SetAwake(true);
    // Bodies at rest would sleep through a wall that appears on top of them.
    if (!body) WakeBodies(*world_, state.shape.Bounds());
}

void Solver::Remove(ColliderState& state) {
    for (b2Fixture* fixture : state.fixtures) fixture->GetBody()->DestroyFixture(fixture);
    state.fixtures.clear();
    state.fitted = {};
}

void Solver::Step(float seconds) {
    float longestWay = 0;
    for (Mover& mover : movers_) longestWay = std::max(longestWay, Aim(mover, seconds));
    const int strides = std::clamp(CeilToInt(longestWay / kLongestStride), 1, kMostStrides);
    for (int i = 0; i < strides; ++i) world_->Step(seconds / strides, kVelocityIterations, kPositionIterations);
    for (const Mover& mover : movers_) Settle(mover);
}

float Solver::Aim(Mover& mover, float seconds) {
    const Vec2 position = mover.body->GetNode().Position();
    const auto move = std::exchange(mover.body->move_, std::nullopt);
    mover.start = position;
    mover.target = move && move->from == position ? move->to : position;
    if (!mover.solid || !std::isfinite(position.x + position.y)) return 0;

    b2Body& solid = *mover.solid;
    if (FromBox2D(solid.GetPosition()) != position) {
        solid.SetTransform(ToBox2D(position), 0);
        solid.SetAwake(true);
    }
    // The library forgets the mass whenever the shapes change.
    const b2MassData mass{std::max(mover.body->Mass(), kRounding), b2Vec2_zero, 0};
    if (solid.GetMass() != mass.mass) solid.SetMassData(&mass);
    solid.SetLinearVelocity(ToBox2D((mover.target - position) / seconds));
    return glm::distance(position, mover.target);
}

void Solver::Settle(const Mover& mover) {
    Vec2 reached = mover.solid ? FromBox2D(mover.solid->GetPosition()) : mover.target;
    if (glm::distance(reached, mover.target) < kRounding / 10) reached = mover.target;
    // A body that was left alone stays with its parent, which may have been settled before it.
    if (reached == mover.start) return;
    Node& node = mover.body->GetNode();
    node.SetPosition(ToVec3(reached, node.Position().z));
}

}  // namespace engine
