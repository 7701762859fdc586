#pragma once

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

    /// How near, centre to centre, a walk comes to the player's character: where she stands on the path it goes round
    /// her on either side, so that the two are drawn side by side rather than as one figure. 0 walks up to her body.
    float m_fRoomForThePlayer = 0;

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
    /// The point of the path, or one beside it on the side it passes her by, that keeps the room for the player.
    Vec3 RoundThePlayer(Vec3 v3Point);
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
    /// The side it goes round her by, once it has chosen one: 1 to the left of its way, -1 to the right, 0 not yet.
    float m_fSideRoundThePlayer = 0;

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
