/*
 * Turns the gap between a follower and a character into a place to walk to, or into nothing while
 * the follower may stay. FollowGoal works from its arguments alone, whereas the pace keeps state
 * between frames: the drawn band, a side angle and a time count whose zero marks a new departure.
 * Step tests the band, draws at departure and leaves the choice of point to SideGoal.
 */
#include "ai/patrol/follow_pace.h"

#include "ai/ai_data.h"
#include "ai/places/navmesh_point_finder.h"
#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"

std::optional<engine::Vec3> FollowGoal(engine::Vec3 v3Self, engine::Vec3 v3Character, const CAIData& data,
                                       float fSideAngle) {
    const float fDist = glm::distance(v3Self, v3Character);
    if (!CNavmeshPointFinder::IsTriggerAcceleratedMove(fDist, data.Follow_fKeepDist, data.Follow_fTriggerRadius))
        return std::nullopt;
    engine::Vec3 v3Dir = engine::Normalized(v3Self - v3Character);
    if (fSideAngle != 0) v3Dir = engine::ToVec3(CVectorUtil::RotationMatrix(engine::Flat(v3Dir), fSideAngle));
    // With a follow distance of 3, the character at (10, 0, 0), the follower at (20, 0, 0) and no
    // side angle, the goal is (13, 0, 0).
    return v3Character + v3Dir * data.Follow_fKeepDist;
}

void sFollowBand::DrawDistances(const CAIData* pData) {
    // Without a record the distances of the last draw stay in force.
    if (pData) DrawDistances(pData->Partrol_KeepDist, pData->Partrol_TriggerRadius);
}

void sFollowBand::DrawDistances(const CRandomNum& keepDist, const CRandomNum& triggerRadius) {
    m_fKeepDist = keepDist.Draw();
    m_fTriggerRadius = triggerRadius.Draw();
}

bool sFollowBand::IsAway(float fDist) const {
    return CNavmeshPointFinder::IsTriggerAcceleratedMove(fDist, m_fKeepDist, m_fTriggerRadius);
}

std::optional<engine::Vec3> sFollowCharacterPace::Step(engine::Vec3 v3Self, engine::Vec3 v3Character,
                                                       const CAIData* pData, float fFrameTime) {
    return Step(v3Self, v3Character, pData ? &pData->Partrol_KeepDist : nullptr,
                pData ? &pData->Partrol_TriggerRadius : nullptr, fFrameTime);
}

std::optional<engine::Vec3> sFollowCharacterPace::Step(engine::Vec3 v3Self, engine::Vec3 v3Character,
                                                       const CRandomNum& keepDist, const CRandomNum& triggerRadius,
                                                       float fFrameTime) {
    return Step(v3Self, v3Character, &keepDist, &triggerRadius, fFrameTime);
}

std::optional<engine::Vec3> sFollowCharacterPace::Step(engine::Vec3 v3Self, engine::Vec3 v3Character,
                                                       const CRandomNum* pKeepDist, const CRandomNum* pTriggerRadius,
                                                       float fFrameTime) {
    if (!IsAway(glm::distance(v3Self, v3Character))) {
        // Zero re-arms the draws below for the next departure.
        m_fTimeCount = 0;
        return std::nullopt;
    }
    if (m_fTimeCount == 0) {
        // Filling the count to the gap lets the test below pass in this same frame; being past
        // zero, it also keeps the angle and distances from being drawn again mid-walk.
        m_fTimeCount = m_fTimeGap;
        m_fRandomAngle = CMathUtil::RandomRange(kSideAngleMin, kSideAngleMax, kSideAngleStep);
        if (pKeepDist && pTriggerRadius) DrawDistances(*pKeepDist, *pTriggerRadius);
    }
    std::optional<engine::Vec3> v3Goal;
    if (m_fTimeCount >= m_fTimeGap) v3Goal = SideGoal(v3Self, v3Character);
    m_fTimeCount += fFrameTime;
    return v3Goal;
}

std::optional<engine::Vec3> sFollowCharacterPace::SideGoal(engine::Vec3 v3Self, engine::Vec3 v3Character) {
    const engine::Vec2 v2Away = engine::Flat(v3Self) - engine::Flat(v3Character);
    // Normalizing a zero vector would give NaN, so a follower standing on the character gets a
    // zero direction and the point falls on the character itself.
    const engine::Vec2 v2Dir =
        CVectorUtil::RotationMatrix(glm::length(v2Away) > 0 ? glm::normalize(v2Away) : engine::Vec2{}, m_fRandomAngle);
    const engine::Vec3 v3Point{v3Character.x + v2Dir.x * m_fKeepDist, v3Character.y + v2Dir.y * m_fKeepDist,
                               v3Character.z};
    if (CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Point)) &&
        CNavmeshUtil::CheckLOS(engine::Flat(v3Point), engine::Flat(v3Self))) {
        return v3Point;
    }
    // The fallback needs the character's own place to be on the mesh; the flag lets
    // ReachedCharacter end that walk short of it.
    if (!CNavmeshUtil::PointIsOnNavmesh(engine::Flat(v3Character))) return std::nullopt;
    m_bMoving2PlayerPos = true;
    return v3Character;
}
