#include "combat/traps/placed_rules.h"

#include <cmath>

#include "core/math_util.h"
#include "core/navmesh_util.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "presentation/camera_mgr.h"

namespace PlacedRules {

namespace {

constexpr float kSpikeDegrees = 30;
constexpr float kSweepDegrees = 10;

}  // namespace

void ShakeFor(eFightStrength eStrength) {
    switch (eStrength) {
        case eFightStrength::Slight: CCameraMgr::Instance().Shake(eCameraShakeType::Slight); break;
        case eFightStrength::Normal: CCameraMgr::Instance().Shake(eCameraShakeType::Normal); break;
        case eFightStrength::Heavy: CCameraMgr::Instance().Shake(eCameraShakeType::Heavy); break;
        case eFightStrength::Null: break;
    }
}

// A positive angle turns clockwise: each spike turns on counter-clockwise, each sweep starts a little clockwise.
engine::Vec2 SpikeDirection(engine::Vec2 v2Right, int nSpawnIndex) {
    const float fAngle = kSweepDegrees * static_cast<float>(nSpawnIndex / kSpikesPerSweep) -
                         kSpikeDegrees * static_cast<float>(nSpawnIndex % kSpikesPerSweep);
    return CVectorUtil::RotationMatrix(v2Right, fAngle);
}

}  // namespace PlacedRules

namespace {

/// Nearer than this, a flight has already arrived.
constexpr float kLandedDistance = 0.1f;

}  // namespace

bool CPlacedFlight::Start(engine::Node& node, float fFlySpeed, engine::Vec3 v3EndPos, engine::Callback<> onStep,
                          engine::Callback<> onArrive) {
    if (glm::distance(engine::Flat(node.Position()), engine::Flat(v3EndPos)) <= kLandedDistance) {
        node.SetPosition(v3EndPos);
        return false;
    }
    m_v3LastPos = node.Position();
    // A flight of no speed, or of one without end, is over at once: on the aimed point, or short of a wall on the way.
    if (!(fFlySpeed > 0) || !std::isfinite(fFlySpeed)) {
        node.SetPosition(v3EndPos);
        KeepsClear(node);
        return false;
    }
    m_pFly = &engine::tween::Move(node, v3EndPos, fFlySpeed)
                  .BySpeed()
                  .Linear()
                  .OnUpdate(std::move(onStep))
                  .Then(std::move(onArrive));
    return true;
}

bool CPlacedFlight::KeepsClear(engine::Node& node) {
    engine::Vec2 v2Blocked{};
    if (CNavmeshUtil::CheckLOS(engine::Flat(m_v3LastPos), engine::Flat(node.Position()), v2Blocked)) {
        m_v3LastPos = node.Position();
        return true;
    }
    if (engine::Tween* pFly = m_pFly.Get()) pFly->Kill();
    node.SetPosition({v2Blocked.x, v2Blocked.y, 0});
    return false;
}
