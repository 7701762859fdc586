#include "combat/projectiles/ammo.h"

#include <algorithm>

#include "combat/behaviours/behavior_part.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace {

/// Long enough for the impact's animation and sound.
constexpr float kRemoveSeconds = 5;

}  // namespace

void CFlyingShot::Describe(engine::Schema<CFlyingShot>& schema) {
    schema.Field("m_szBehaviorName", &CFlyingShot::m_szBehaviorName);
}

CBehaviorConfig* CFlyingShot::Prepare(const sFightData& pFightData) {
    m_pFightData = pFightData.Copy();
    m_pBehaviorPart = GetNode().Get<CBehaviorPart>();
    CBehaviorPart* pPart = m_pBehaviorPart.Get();
    return pPart ? pPart->GetBehaviorConfig(m_szBehaviorName) : nullptr;
}

void CFlyingShot::Active() {
    if (CBehaviorPart* pPart = m_pBehaviorPart.Get()) {
        pPart->SetBehavior(m_szBehaviorName, engine::Any(m_pFightData.Copy()), nullptr,
                           {this, &CFlyingShot::OnBreakOffCallback}, {this, &CFlyingShot::OnFinishCallback}, false);
    }
    OnActive();
}

void CFlyingShot::ShutDown() {
    if (CBehaviorPart* pPart = m_pBehaviorPart.Get()) pPart->RemoveBehavior(m_szBehaviorName);
    OnShutDown();
}

void CFlyingShot::Release() {
    OnRelease();
    GetNode().DestroyAfter(kRemoveSeconds);
}

void CAmmo::Describe(engine::Schema<CAmmo>& schema) {
    schema.Inherit<CFlyingShot>();
}

bool CAmmo::Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist) {
    CBehaviorConfig* pConfig = Prepare(pFightData);
    if (!pConfig) return false;
    pConfig->Attack_fFlySpeed = fFlySpeed;
    pConfig->Attack_fAttackDist = fFlyDist;
    return OnCreate();
}

void CAmmo::InitializeWithAmmoConfig(int nMaterialID) {
    const auto pConfig = FindConfig<sEquipmentConfig>(nMaterialID);
    if (!pConfig) return;
    m_pFightData.nATK += std::max(pConfig->nAttackPower_Min, pConfig->nAttackPower_Max);
    m_pFightData.nDamageGain += pConfig->nAttackDamageGain;
}

void CShell::Describe(engine::Schema<CShell>& schema) {
    schema.Inherit<CFlyingShot>();
}

bool CShell::Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist, float fRadius) {
    CBehaviorConfig* pConfig = Prepare(pFightData);
    if (!pConfig) return false;
    pConfig->Attack_fFlySpeed = fFlySpeed;
    pConfig->Attack_fAttackDist = fFlyDist;
    pConfig->Attack_fJumpRadius = fRadius;
    return OnCreate();
}
