/*
 * Creates the effect that fits a talent row and switches it on and off. An effect is created, then
 * made active and shut down as often as needed, and released last.
 */
#include "combat/talents/talent_effects.h"

#include "combat/talents/talent_effect_kinds.h"

namespace {

using eOperate = sTalentConfig::eOperatePropertyEnum;

engine::Owned<CTalentEffectBase> MakeEffect(eOperate eKind) {
    if (eKind == eOperate::TeamateUpper) return engine::MakeOwned<CTalentEffect_TeamateUpper>();
    if (eKind == eOperate::AttackGain) return engine::MakeOwned<CTalentEffect_AttackGain>();
    // Every other kind is treated as a property change; PropertyKeysOf decides which keys, if any,
    // it touches.
    return engine::MakeOwned<CTalentEffect_Prop>();
}

}  // namespace

void ITalentOwner::ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) {
    if (CPropertyTable* pProperties = OwnerProperties()) pProperties->ChangeValueWithInsert(eType, nKey, nValue);
}

engine::Owned<CTalentEffectBase> CTalentEffectBase::create(ITalentOwner* pOwner, int nTalentID, int nLevel) {
    // The row is needed before the object exists, because its kind chooses the class.
    const auto pConfig = FindConfig<sTalentConfig>(nTalentID, nLevel);
    if (!pConfig) return nullptr;
    auto pEffect = MakeEffect(pConfig->eOperateProperty);
    if (!pEffect->Create(pOwner, nTalentID, nLevel)) return nullptr;
    return pEffect;
}

bool CTalentEffectBase::Create(ITalentOwner* pOwner, int nTalentID, int nLevel) {
    m_pOwner = pOwner;
    m_pConfig = FindConfig<sTalentConfig>(nTalentID, nLevel);
    // Parse is reached only with an owner and a row. An empty parameter is accepted and leaves the
    // amounts at their defaults.
    return m_pOwner && m_pConfig && (m_pConfig->szOperateParam.empty() || Parse(m_pConfig->szOperateParam));
}

void CTalentEffectBase::Release() {
    // ShutDown does nothing without an owner, so it must run before this or the amounts stay on.
    m_pOwner = nullptr;
    m_pConfig = nullptr;
}

void CTalentEffectBase::Active() {
    // The owner is tested first, so the flag is not set when nothing could be applied.
    if (m_pOwner && !std::exchange(m_bActive, true)) Apply(*m_pOwner, 1);
}

void CTalentEffectBase::ShutDown() {
    if (m_pOwner && std::exchange(m_bActive, false)) Apply(*m_pOwner, -1);
}
