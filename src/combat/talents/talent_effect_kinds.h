/*
 * Turns the parameter text of a talent row into amounts and applies them to the talent's owner.
 * Each kind parses once, when the effect is created, and keeps the numbers; Apply then multiplies
 * them by the sign it is given, so the same code gives and takes back. A text that does not parse
 * makes the creation fail.
 */
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/properties/attack_parts.h"
#include "combat/properties/property_table.h"
#include "combat/talents/talent_effects.h"
#include "engine/base/ordered_map.h"
#include "engine/base/strings.h"

// The kinds of talent effect, by the property that a row of the Talent table names.

namespace TalentParams {

/// The talents of buildings have none: the buildings read their levels.
inline std::vector<int> PropertyKeysOf(sTalentConfig::eOperatePropertyEnum eKind) {
    using Key = DPropertyKey;
    using eOperate = sTalentConfig::eOperatePropertyEnum;
    // One movement talent changes four speeds alike. A kind without keys gives an empty list, so
    // its effect can be active and still change nothing.
    switch (eKind) {
        case eOperate::MoveSpeed:
            return {Key::s_yisu_paobu, Key::s_yisu_xunluo, Key::s_yisu_pingyi, Key::s_yisu_duizhi};
        case eOperate::HPUpper: return {Key::hp_shangxian};
        case eOperate::Energy: return {Key::s_tili_max};
        default: return {};
    }
}

/// The first two pieces, when both are numbers.
inline std::optional<std::pair<int, int>> ParsePair(const std::vector<std::string>& pieces) {
    // Pieces after the second are not looked at, so a caller that cares has to check the count
    // itself.
    if (pieces.size() < 2) return std::nullopt;
    const auto nFirst = engine::ParseInt(pieces[0]);
    const auto nSecond = engine::ParseInt(pieces[1]);
    return nFirst && nSecond ? std::optional(std::pair(*nFirst, *nSecond)) : std::nullopt;
}

}  // namespace TalentParams

/// "part=amount".
class CTalentEffect_Prop final : public CTalentEffectBase {
    bool Parse(std::string_view szParam) override {
        const auto pieces = engine::Split(szParam, '=');
        const auto pair = TalentParams::ParsePair(pieces);
        // Exactly two pieces are wanted: "1=20" passes and "1=20=3" is refused.
        if (pieces.size() != 2 || !pair) return false;
        // The first number is taken as the enum's own value, so renumbering ePropValueType would
        // change what the table's rows mean.
        m_ePropType = ePropValueType{pair->first};
        m_nValue = pair->second;
        return true;
    }
    void Apply(ITalentOwner& owner, int nSign) const override {
        // An effect with an empty parameter is never parsed and stays at 0. Leaving here keeps
        // ChangeOwnerProperty from making a node for nothing.
        if (m_nValue == 0) return;
        for (const int nKey : TalentParams::PropertyKeysOf(m_pConfig->eOperateProperty)) {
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
            const auto pair = TalentParams::ParsePair(engine::Split(szPair, '='));
            if (!pair) return false;
            // For a weapon named twice the last gain counts: "5=10+5=20" leaves 20 for weapon 5.
            m_dicKV[pair->first] = pair->second;
        }
        return true;
    }
    void Apply(ITalentOwner& owner, int nSign) const override {
        CWeaponGains* pGains = owner.OwnerWeaponGains();
        // An owner may have no weapon gains; the effect then changes nothing.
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
        // ChangeValue ignores a missing key, so the owner's table must already hold
        // duiyou_shangxian. The amount goes to the gain part, which leaves the base value alone.
        if (pProperties) pProperties->ChangeValue(ePropValueType::Gain, DPropertyKey::duiyou_shangxian, nSign * m_nNum);
    }

    int m_nNum = 0;
};
