/*
 * Ties a character's talent levels to effects on its entity. On launch it makes one effect for
 * each learnt talent; enabling and disabling the part gives and takes back their amounts, and an
 * upgrade event replaces a single effect.
 */
#include "combat/talents/talent_part.h"

#include "combat/entity_parts.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/property_part.h"
#include "combat/talents/talent_system.h"
#include "engine/scene/node.h"

CPropertyTable* CTalentPart::OwnerProperties() const {
    return EntityParts::PropertiesOf(entity());
}

CWeaponGains* CTalentPart::OwnerWeaponGains() const {
    return entity() ? entity()->atkGainPart.Get() : nullptr;
}

void CTalentPart::OnMonoLaunchActive() {
    if (const auto& pTalents = Systems().talentSystem; pTalents && entity()) {
        for (const auto& [nTalentID, nLevel] : pTalents->GetAllTalentLevel(entity()->nCustomID)) {
            CreateEffect(nTalentID, nLevel);
        }
    }
    m_bInitialized = true;
    // OnEnabled skips activation until the flag is set, so a part enabled before launch is caught
    // up here. Under an inactive node the effects wait for OnEnabled. Should both run, the second
    // changes nothing.
    if (GetNode().IsActiveInHierarchy()) ActivateEffects();
}

void CTalentPart::OnMonoLaunchRelease() {
    // Release does not take the amounts back, so ShutDownEffects has to come earlier.
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->Release();
    m_dicEffect.clear();
}

void CTalentPart::OnEnabled() {
    Events::Sub(this, eMSG::Talent_Upgrade);
    if (m_bInitialized) ActivateEffects();
}

void CTalentPart::OnDisabled() {
    Events::UnSub(this, eMSG::Talent_Upgrade);
    ShutDownEffects();
}

void CTalentPart::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pUpgrade = sData.Get<eMSG::sTalent_Upgrade>();
    // The event carries upgrades of any character, so the others are filtered out by custom id.
    if (!pUpgrade || !entity() || pUpgrade->nCustomID != entity()->nCustomID) return;
    if (auto* pEffect = CreateEffect(pUpgrade->nTalentID, pUpgrade->nLevel)) pEffect->Active();
}

CTalentEffectBase* CTalentPart::CreateEffect(int nTalentID, int nLevel) {
    // The old level comes off before the new one goes on. If level 1 gives 10 and level 2 gives
    // 25, the owner ends with 25 and not 35.
    ReleaseEffect(nTalentID);
    auto pEffect = CTalentEffectBase::create(this, nTalentID, nLevel);
    return pEffect ? (m_dicEffect[nTalentID] = std::move(pEffect)).Get() : nullptr;
}

// ShutDown goes before Release, which drops the owner that ShutDown needs.
void CTalentPart::ReleaseEffect(int nTalentID) {
    const auto* ppEffect = m_dicEffect.Find(nTalentID);
    if (!ppEffect) return;
    (*ppEffect)->ShutDown();
    (*ppEffect)->Release();
    // Erased last, since ppEffect points into the map.
    m_dicEffect.erase(nTalentID);
}

void CTalentPart::ActivateEffects() {
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->Active();
}

void CTalentPart::ShutDownEffects() {
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->ShutDown();
}
