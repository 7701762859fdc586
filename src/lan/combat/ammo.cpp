#include "lan/combat/ammo.h"

#include "combat/behaviours/behavior_config.h"
#include "combat/projectiles/flying_shot_impl.h"
#include "core/navmesh_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "lan/ai/behavior_part.h"

template class TFlyingShot<LAN::CLanEntityPartNetBase, LAN::CLanBehaviorPart, LAN::sLanFightData>;

namespace LAN {

namespace {

/// The width of the path in which the display shot looks for the fighter that stops it.
constexpr float kDisplaySeekWidth = 0.5f;
constexpr char kStateFly[] = "fly";
constexpr char kStateHit[] = "hit";
constexpr char kStateHitCollider[] = "hit_collider";
constexpr char kStateMiss[] = "miss";

}  // namespace

void CLanAmmo::Describe(engine::Schema<CLanAmmo>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_szBehaviorName", &CLanAmmo::m_szBehaviorName);
}

// A configuration whose kind of flight this game has no behaviour for could never fly nor finish, and the shot would
// stay where it was fired: it fails as one without a configuration does.
bool CLanAmmo::Create(const sLanFightData& pFightData, float fFlySpeed, float fFlyDist, float fColliderRadius) {
    CBehaviorConfig* pConfig = Prepare(pFightData);
    if (!pConfig || !m_pBehaviorPart->GetBehavior(m_szBehaviorName)) return false;
    pConfig->Attack_fFlySpeed = fFlySpeed;
    pConfig->Attack_fAttackDist = fFlyDist;
    pConfig->Attack_fFlyWidth = fColliderRadius;
    return OnCreate();
}

void CLanAmmo::InitializeWithAmmoConfig(int nMaterialID) {
    AddAmmoStrength(nMaterialID);
}

void CLanAmmo::DestroyDelay() {
    GetNode().Destroy();
}

void CLanDisplayAmmo::Describe(engine::Schema<CLanDisplayAmmo>& /*schema*/) {}

void CLanDisplayAmmo::Init(const sLanFightData& pFightData, engine::Vec3 v3EulerAngle, engine::Vec2 v2StartPos,
                           float fFlyDist, float fSpeed) {
    m_pFightData = pFightData;
    engine::Node& node = GetNode();
    node.SetPosition({v2StartPos, 0});
    m_v2LastPos = v2StartPos;
    node.SetAngles(v3EulerAngle);
    m_bFlying = true;
    // The speed comes from the other machine; at 0 or below the tween would never end.
    if (!(fSpeed > 0)) return OnFlyEnd();
    const engine::Vec3 v3To = node.Position() + node.Right() * fFlyDist;
    engine::tween::Move(node, v3To, fSpeed)
        .BySpeed()
        .OnUpdate({this, &CLanDisplayAmmo::OnFlyUpdate})
        .Then({this, &CLanDisplayAmmo::OnFlyEnd});
}

engine::Animator* CLanDisplayAmmo::FirstAnimator() const {
    for (engine::Node* pChild : GetNode().Children()) {
        if (auto* pAnimator = pChild->GetInChildren<engine::Animator>()) return pAnimator;
    }
    return nullptr;
}

void CLanDisplayAmmo::OnFlyUpdate() {
    const engine::Node& node = GetNode();
    const engine::Vec2 v2Cur(node.Position());
    const float fLength = glm::distance(m_v2LastPos, v2Cur);
    const bool bFound = !CLanFightUnit::SeekWithBox(m_v2LastPos, engine::Vec2(node.Right()), kDisplaySeekWidth, fLength,
                                                    m_pFightData, true, CLanFightUnit::kNoCap)
                             .empty();
    if (!bFound && CNavmeshUtil::CheckLOS(v2Cur, m_v2LastPos)) {
        if (engine::Animator* pAnimator = FirstAnimator()) pAnimator->Play(kStateFly);
        m_v2LastPos = v2Cur;
        return;
    }
    engine::tween::Kill(GetNode());
    Land(bFound ? kStateHit : kStateHitCollider);
}

void CLanDisplayAmmo::OnFlyEnd() {
    Land(kStateMiss);
}

void CLanDisplayAmmo::Land(const char* szState) {
    m_bFlying = false;
    if (engine::Animator* pAnimator = FirstAnimator()) pAnimator->Play(szState);
    GetNode().DestroyAfter(TFlyingShot<CLanEntityPartNetBase, CLanBehaviorPart, sLanFightData>::kRemoveSeconds);
}

}  // namespace LAN
