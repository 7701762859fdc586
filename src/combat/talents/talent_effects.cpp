#include "combat/talents/talent_effects.h"

#include "combat/properties/attack_parts.h"
#include "combat/properties/property_table.h"
#include "engine/base/strings.h"

namespace {

using Key = DPropertyKey;
using eOperate = sTalentConfig::eOperatePropertyEnum;

/// The talents of buildings have none: the buildings read their levels.
std::vector<int> PropertyKeysOf(eOperate eKind) {
    switch (eKind) {
        case eOperate::MoveSpeed:
            return {Key::s_yisu_paobu, Key::s_yisu_xunluo, Key::s_yisu_pingyi, Key::s_yisu_duizhi};
        case eOperate::HPUpper: return {Key::hp_shangxian};
        case eOperate::Energy: return {Key::s_tili_max};
        default: return {};
    }
}

/// The first two pieces, when both are numbers.
std::optional<std::pair<int, int>> ParsePair(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2) return std::nullopt;
    const auto nFirst = engine::ParseInt(pieces[0]);
    const auto nSecond = engine::ParseInt(pieces[1]);
    return nFirst && nSecond ? std::optional(std::pair(*nFirst, *nSecond)) : std::nullopt;
}

/// "part=amount".
class CTalentEffect_Prop final : public CTalentEffectBase {
    bool Parse(std::string_view szParam) override {
        const auto pieces = engine::Split(szParam, '=');
        const auto pair = ParsePair(pieces);
        if (pieces.size() != 2 || !pair) return false;
        m_ePropType = ePropValueType{pair->first};
        m_nValue = pair->second;
        return true;
    }
    void Apply(ITalentOwner& owner, int nSign) const override {
        if (m_nValue == 0) return;
        for (const int nKey : PropertyKeysOf(m_pConfig->eOperateProperty)) {
            owner.ChangeOwnerProperty(m_ePropType, nKey, nSign * m_nValue);
        }
    }

    ePropValueType m_ePropType = ePropValueType::Original;
    int m_nValue = 0;
};

/// "weapon=gain+weapon=gain".
class CTalentEffect_AttackGain final : public CTalentEffectBase {
    bool Parse(std::string_view szParam) override {
        for (const std::string& szPair : engine::Split(szParam, '+')) {
            const auto pair = ParsePair(engine::Split(szPair, '='));
            if (!pair) return false;
            m_dicKV[pair->first] = pair->second;
        }
        return true;
    }
    void Apply(ITalentOwner& owner, int nSign) const override {
        CWeaponGains* pGains = owner.OwnerWeaponGains();
        if (!pGains) return;
        for (const auto& [nWeaponID, nGain] : m_dicKV) pGains->ChangeValue(nWeaponID, nSign * nGain);
    }

    engine::OrderedMap<int, int> m_dicKV;
};

/// A number of further teammates.
class CTalentEffect_TeamateUpper final : public CTalentEffectBase {
    bool Parse(std::string_view szParam) override {
        const auto nNum = engine::ParseInt(szParam);
        m_nNum = nNum.value_or(0);
        return nNum.has_value();
    }
    void Apply(ITalentOwner& owner, int nSign) const override {
        CPropertyTable* pProperties = owner.OwnerProperties();
        if (pProperties) pProperties->ChangeValue(ePropValueType::Gain, Key::duiyou_shangxian, nSign * m_nNum);
    }

    int m_nNum = 0;
};

engine::Owned<CTalentEffectBase> MakeEffect(eOperate eKind) {
    if (eKind == eOperate::TeamateUpper) return engine::MakeOwned<CTalentEffect_TeamateUpper>();
    if (eKind == eOperate::AttackGain) return engine::MakeOwned<CTalentEffect_AttackGain>();
    return engine::MakeOwned<CTalentEffect_Prop>();
}

}  // namespace

void ITalentOwner::ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) {
    if (CPropertyTable* pProperties = OwnerProperties()) pProperties->ChangeValueWithInsert(eType, nKey, nValue);
}

engine::Owned<CTalentEffectBase> CTalentEffectBase::create(ITalentOwner* pOwner, int nTalentID, int nLevel) {
    const auto pConfig = FindConfig<sTalentConfig>(nTalentID, nLevel);
    if (!pConfig) return nullptr;
    auto pEffect = MakeEffect(pConfig->eOperateProperty);
    if (!pEffect->Create(pOwner, nTalentID, nLevel)) return nullptr;
    return pEffect;
}

bool CTalentEffectBase::Create(ITalentOwner* pOwner, int nTalentID, int nLevel) {
    m_pOwner = pOwner;
    m_pConfig = FindConfig<sTalentConfig>(nTalentID, nLevel);
    return m_pOwner && m_pConfig && (m_pConfig->szOperateParam.empty() || Parse(m_pConfig->szOperateParam));
}

void CTalentEffectBase::Release() {
    m_pOwner = nullptr;
    m_pConfig = nullptr;
}

void CTalentEffectBase::Active() {
    if (m_pOwner && !std::exchange(m_bActive, true)) Apply(*m_pOwner, 1);
}

void CTalentEffectBase::ShutDown() {
    if (m_pOwner && std::exchange(m_bActive, false)) Apply(*m_pOwner, -1);
}
