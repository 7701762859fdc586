/*
 * Sets up the two kinds of single-player shot. Create fetches the flight's configuration through
 * Prepare and writes the caller's numbers into it, which has to happen before Active starts the
 * flight.
 */
#include "combat/projectiles/ammo.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/projectiles/flying_shot_impl.h"
#include "engine/scene/schema.h"

// Emits the shared shot's members for these types here, so users of the header don't need the
// implementation header.
template class TFlyingShot<engine::Component, CBehaviorPart, sFightData>;

void CFlyingShot::Describe(engine::Schema<CFlyingShot>& schema) {
    schema.Field("m_szBehaviorName", &CFlyingShot::m_szBehaviorName);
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

// Call it after Create, whose Prepare replaces the attack record, and before Active, which hands a
// copy of that record to the flight.
void CAmmo::InitializeWithAmmoConfig(int nMaterialID) {
    AddAmmoStrength(nMaterialID);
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
