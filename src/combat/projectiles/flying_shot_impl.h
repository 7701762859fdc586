/*
 * Carries a shot from preparation to removal. Prepare stores the attack and the behaviour part,
 * AddAmmoStrength may then raise the stored attack, and Active hands a copy of it to the flight
 * behaviour. When that behaviour finishes, its callback leads to Release unless a subclass
 * overrides it.
 */
#pragma once

// The shared shot's steps; included where a kind of shot instantiates it.

#include <algorithm>

#include "combat/projectiles/flying_shot.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/base/any.h"
#include "engine/scene/node.h"

template <class TBase, class TBehaviorPart, class TFightData>
CBehaviorConfig* TFlyingShot<TBase, TBehaviorPart, TFightData>::Prepare(const TFightData& pFightData) {
    m_pFightData = pFightData.Copy();
    m_pBehaviorPart = this->GetNode().template Get<TBehaviorPart>();
    TBehaviorPart* pPart = m_pBehaviorPart.Get();
    return pPart ? pPart->GetBehaviorConfig(m_szBehaviorName) : nullptr;
}

template <class TBase, class TBehaviorPart, class TFightData>
void TFlyingShot<TBase, TBehaviorPart, TFightData>::AddAmmoStrength(int nMaterialID) {
    // An unknown item leaves the attack as it was. With powers of 10 and 15, the attack gains 15.
    const auto pConfig = FindConfig<sEquipmentConfig>(nMaterialID);
    if (!pConfig) return;
    m_pFightData.nATK += std::max(pConfig->nAttackPower_Min, pConfig->nAttackPower_Max);
    m_pFightData.nDamageGain += pConfig->nAttackDamageGain;
}

template <class TBase, class TBehaviorPart, class TFightData>
void TFlyingShot<TBase, TBehaviorPart, TFightData>::Active() {
    if (TBehaviorPart* pPart = m_pBehaviorPart.Get()) {
        // The behaviour gets its own copy, so later changes to m_pFightData do not go through this
        // argument. By default a break-off does nothing, and only a finish releases the shot.
        pPart->SetBehavior(m_szBehaviorName, engine::Any(m_pFightData.Copy()), nullptr,
                           {this, &TFlyingShot::OnBreakOffCallback}, {this, &TFlyingShot::OnFinishCallback}, false);
    }
    OnActive();
}

template <class TBase, class TBehaviorPart, class TFightData>
void TFlyingShot<TBase, TBehaviorPart, TFightData>::ShutDown() {
    // Takes off the behaviour but leaves the node; only Release has it destroyed.
    if (TBehaviorPart* pPart = m_pBehaviorPart.Get()) pPart->RemoveBehavior(m_szBehaviorName);
    OnShutDown();
}

template <class TBase, class TBehaviorPart, class TFightData>
void TFlyingShot<TBase, TBehaviorPart, TFightData>::Release() {
    OnRelease();
    this->GetNode().DestroyAfter(kRemoveSeconds);
}
