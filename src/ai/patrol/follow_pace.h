#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/base/object.h"

class CAIData;
struct CRandomNum;
namespace engine {
class Node;
}

/// The widest side angle, in degrees either way, at which the follow states of both games keep off the straight line
/// to the character.
inline constexpr float kFollowSideAngle = 15;

/// Where a follower at `v3Self` walks once it is outside the record's follow band about the character: the record's
/// follow distance from the character, on the line from the character to it turned by the side angle (degrees) in
/// the ground plane. Nothing while it is within the band.
std::optional<engine::Vec3> FollowGoal(engine::Vec3 v3Self, engine::Vec3 v3Character, const CAIData& data,
                                       float fSideAngle);

/// The distance that both games' followers keep from what they follow, and the band around it inside which they stay
/// put.
struct sFollowBand {
    /// Draws both afresh from the record's patrol tuning; nothing without one.
    void DrawDistances(const CAIData* pData);
    /// Draws them from those two tunings.
    void DrawDistances(const CRandomNum& keepDist, const CRandomNum& triggerRadius);
    /// Outside the band, where the follower walks rather than waits.
    bool IsAway(float fDist) const;

    float m_fKeepDist = 0;
    float m_fTriggerRadius = 0;
};

/// What a follower that keeps near a character at a random side angle holds, and the step it takes each frame, in
/// both games' follow-character strategies and in the boar that follows the player who wears its head item.
struct sFollowCharacterPace : sFollowBand {
    /// One frame at that distance from the character: inside the band the follower waits; outside it, it draws a
    /// side angle and fresh distances once, then walks, each `m_fTimeGap` seconds, to the point `m_fKeepDist` from
    /// the character at that angle when it lies on the mesh in its sight, else to the character itself
    /// (`m_bMoving2PlayerPos`). The place to walk to now, if any.
    std::optional<engine::Vec3> Step(engine::Vec3 v3Self, engine::Vec3 v3Character, const CAIData* pData,
                                     float fFrameTime);
    /// The same step, drawing its fresh distances from those two tunings.
    std::optional<engine::Vec3> Step(engine::Vec3 v3Self, engine::Vec3 v3Character, const CRandomNum& keepDist,
                                     const CRandomNum& triggerRadius, float fFrameTime);
    /// Heading for the character itself, it stops once it is nearer than the distance kept.
    bool ReachedCharacter(float fDist) const { return m_bMoving2PlayerPos && fDist < m_fKeepDist; }

    engine::Ref<engine::Node> m_pCharacterTransform;
    float m_fRandomAngle = 0;
    float m_fTimeCount = 0;
    float m_fTimeGap = 1;
    bool m_bMoving2PlayerPos = false;

private:
    // The follow-character strategy's side angles, in degrees.
    static constexpr float kSideAngleMin = -120;
    static constexpr float kSideAngleMax = 120;
    static constexpr float kSideAngleStep = 30;

    std::optional<engine::Vec3> Step(engine::Vec3 v3Self, engine::Vec3 v3Character, const CRandomNum* pKeepDist,
                                     const CRandomNum* pTriggerRadius, float fFrameTime);
    std::optional<engine::Vec3> SideGoal(engine::Vec3 v3Self, engine::Vec3 v3Character);
};
