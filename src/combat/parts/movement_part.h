#pragma once

#include <optional>
#include <span>
#include <vector>

#include "combat/entity.h"
#include "core/math_util.h"
#include "engine/base/signal.h"

namespace engine {
class Body;
}

/// Walks an entity along a navigation path at the speed its user sets, or places it. It moves in the physics step.
class CMovementPart : public CEntityPartBase {
public:
    using Vec3 = engine::Vec3;

    static void Describe(engine::Schema<CMovementPart>& schema);

    /// How near, centre to centre, a walk comes to the player's character and to another walker who keeps room: where
    /// one stands on the path it goes round them on either side, and where two go to one place the second stops beside
    /// the first, so that they are drawn side by side rather than as one figure. 0 walks up to their bodies.
    float m_fRoomForOthers = 0;

    /// Through the body when there is one, so that it collides; otherwise at once.
    void SetPosition(Vec3 v3Pos);
    /// Past any body.
    void SetPositionForce(Vec3 v3Pos);
    /// Starts moving even when no path is found; the previous path then stays in force.
    bool SetDestination(Vec3 v3Pos);
    bool RePath();
    void StopDestination();

    /// World units per second.
    float speed() const { return _speed; }
    void setSpeed(float fSpeed) { _speed = fSpeed; }
    /// The direction of the present segment of the path.
    Vec3 velocity() const { return m_v3Velocity; }
    bool IsStopped() const { return m_bIsStopped; }
    Vec3 Destination() const { return m_v3DestinationPoint; }

private:
    void OnCreated() override;
    void OnPhysicsStep() override;

    void Arrive();
    engine::Vec2 Position2D() const;
    /// The middle of the nearest one within the room it keeps there, of the player's character and the walkers who
    /// keep room; none when the room there is clear.
    std::optional<engine::Vec2> NearestInTheWay(engine::Vec2 v2Point) const;
    /// The point beside the other, across its way on the side it goes round by, at the room it keeps.
    engine::Vec2 RoundOne(engine::Vec2 v2Point, engine::Vec2 v2Other);
    /// The point of the path, or one beside it on the side it passes them by, that keeps the room for the others;
    /// none where they stand so close about it that no such point is found.
    std::optional<Vec3> RoundOthers(Vec3 v3Point);
    /// Moves on to that point of the path, round the others; false, and it stays, where there is no room.
    bool StepTo(Vec3 v3Point);
    /// The ground has changed there: a path across it is planned again at the next step.
    void OnGroundRebaked(std::span<const engine::Rect> listArea);

    // What each physics step of a walk reads comes first, beside the component's own fields, and the two handlers that
    // it calls follow: a walking crowd then costs a few cache lines of each of its movement parts a step.
    bool m_bIsStopped = true;
    bool m_bUseRigidbody = false;
    bool m_bRePathDue = false;
    float _speed = 0;
    float m_fDestinationDist = 0;
    Vec3 m_v3Velocity{};
    Vec3 m_v3LastPos{};
    Vec3 m_v3DestinationPoint{};
    engine::Ref<engine::Body> m_pRigidbody;
    CCatmul m_pPath;
    /// The side it goes round others by, once it has chosen one: 1 to the left of its way, -1 to the right, 0 not yet.
    float m_fSideRoundOthers = 0;

public:
    /// The arrival test: sets its argument to true once the mover counts as arrived.
    engine::Callback<bool&> onCheckAchieve;
    engine::Signal<> onDestinationUpdate;
    engine::Signal<Vec3> onDestinationSet;
    engine::Signal<Vec3> onDestinationReach;
    engine::Signal<Vec3> onDestinationStop;
    /// For a user that turns the entity itself; nothing raises it.
    engine::Signal<Vec3> onSetRotation;

private:
    /// The corners of the path, read as it is made and when the ground changes.
    std::vector<engine::Vec2> m_arrayPathPoint;
};
