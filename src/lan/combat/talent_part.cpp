#include "lan/combat/talent_part.h"

#include "combat/talents/talent_system.h"
#include "core/game_system.h"
#include "engine/scene/schema.h"
#include "lan/combat/attack_parts.h"
#include "lan/entities/property_part.h"

namespace LAN {

namespace {

using eOperate = sTalentConfig::eOperatePropertyEnum;

/// Properties and weapon gains; the talents of buildings, workers and teammates have no place in a two-player game.
bool IsAppliedInTwoPlayerGame(eOperate eKind) {
    return eKind >= eOperate::PROPERTY_START && eKind <= eOperate::AttackGain;
}

}  // namespace

void CLanTalentPart::Describe(engine::Schema<CLanTalentPart>& /*schema*/) {}

CWeaponGains* CLanTalentPart::OwnerWeaponGains() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? pEntity->atkGainPart.Get() : nullptr;
}

void CLanTalentPart::ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) {
    const CLanEntity* pEntity = entity();
    if (CLanPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr) {
        pProperties->ChangeValue(eType, nKey, nValue);
    }
}

engine::Owned<CLanTalentEffectBase> CLanTalentPart::CreateEffect(int nTalentID, int nLevel) {
    const auto pConfig = FindConfig<sTalentConfig>(nTalentID, nLevel);
    if (!pConfig || !IsAppliedInTwoPlayerGame(pConfig->eOperateProperty)) return nullptr;
    return CLanTalentEffectBase::create(this, nTalentID, nLevel);
}

void CLanTalentPart::ReleaseEffect(int nTalentID) {
    const auto* ppEffect = m_dicEffect.Find(nTalentID);
    if (!ppEffect) return;
    (*ppEffect)->ShutDown();
    (*ppEffect)->Release();
}

// Built on the first frame, once the entity has found the parts that the effects change. Every copy with the custom
// id takes this machine's levels for it; what it changes stays on the copy, since only this machine's own player's
// copy writes its properties into the records.
void CLanTalentPart::OnFirstFrame() {
    m_bCreated = true;
    const auto& pTalents = Systems().talentSystem;
    if (!pTalents || !entity()) return;
    for (const auto& [nTalentID, nLevel] : pTalents->GetAllTalentLevel(entity()->nCustomID)) {
        if (auto pEffect = CreateEffect(nTalentID, nLevel)) m_dicEffect[nTalentID] = std::move(pEffect);
    }
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->Active();
}

void CLanTalentPart::OnEnabled() {
    Events::Sub(this, eMSG::Talent_Upgrade);
    if (!m_bCreated) return;
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->Active();
}

void CLanTalentPart::OnDisabled() {
    Events::UnSub(this, eMSG::Talent_Upgrade);
    for (const auto& [nTalentID, pEffect] : m_dicEffect) pEffect->ShutDown();
}

void CLanTalentPart::OnDestroyed() {
    for (const auto& [nTalentID, pEffect] : std::exchange(m_dicEffect, {})) pEffect->Release();
}

void CLanTalentPart::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pUpgrade = sData.Get<eMSG::sTalent_Upgrade>();
    if (!pUpgrade || !m_bCreated || !entity() || pUpgrade->nCustomID != entity()->nCustomID) return;
    ReleaseEffect(pUpgrade->nTalentID);
    m_dicEffect.erase(pUpgrade->nTalentID);
    auto pEffect = CreateEffect(pUpgrade->nTalentID, pUpgrade->nLevel);
    if (!pEffect) return;
    pEffect->Active();
    m_dicEffect[pUpgrade->nTalentID] = std::move(pEffect);
}

}  // namespace LAN
