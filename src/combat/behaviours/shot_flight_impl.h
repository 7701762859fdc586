/*
 * Carries a shot from its launch to its last animation. Launch copies the record and starts the
 * flight, and each flight step then tests the stretch just covered for a fighter. A hit and the
 * end of the flight both lead to ExecuteAttackDo, which picks the sound and the outcome from two
 * flags and finishes through End.
 */
#pragma once

// The shared steps of the shots' flights; included where a family of entities instantiates them.

#include "combat/behaviours/shot_flight.h"
#include "engine/base/plane.h"

template <class TFamily>
void TBehavior_ShotFlight<TFamily>::Launch(const engine::Any& obj) {
    if (const auto* pData = obj.Get<typename TFamily::FightData>()) m_pFightData = *pData;
    this->SetBehaviorParam("");
    this->StartFly(this->OwnerFacing(), this->m_pConfig->Attack_fAttackDist);
}

template <class TFamily>
void TBehavior_ShotFlight<TFamily>::End(const char* szOutcome) {
    // Set before the animation is chosen, since the choice depends on it.
    this->SetBehaviorParam(szOutcome);
    this->PlayOwnerAnimation(this->ChooseAttackAnimation(this->m_pConfig->Attack_listAnimationConfig_Do));
    this->Finish();
}

template <class TFamily>
void TBehavior_ShotFlight<TFamily>::Stop() {
    this->SetBehaviorParam("");
    this->ResetFly();
}

template <class TFamily>
void TBehavior_Attack_Ammo<TFamily>::OnFlyUpdate(Vec3 v3LastPos, Vec3 v3CurPos) {
    this->m_pFightData.v3AttackPos = engine::Flat(v3LastPos);
    const float fLength = glm::distance(engine::Flat(v3LastPos), engine::Flat(v3CurPos));
    if (!StrikeOnPath(engine::Flat(v3LastPos), engine::Flat(this->OwnerFacing()), fLength)) return;
    // Must be set before ExecuteAttackDo, which would otherwise report a miss.
    this->m_bHitUnit = true;
    this->StopFly();
    ExecuteAttackDo();
    this->PlaySound(this->m_pConfig ? this->m_pConfig->Attack_szAmmo_AudioHit : std::string());
    AfterHit();
}

template <class TFamily>
void TBehavior_Attack_Ammo<TFamily>::ExecuteAttackDo() {
    // Tested first, so a wall outranks a hit.
    if (this->m_bColliderWall) {
        this->PlaySound(this->m_pConfig->Attack_szAmmo_AudioWall);
        return this->End(AmmoOutcome::kHitCollider);
    }
    if (this->m_bHitUnit) return this->End(AmmoOutcome::kHit);
    this->PlaySound(this->m_pConfig->Attack_szAmmo_AudioMiss);
    this->End(AmmoOutcome::kMiss);
}
