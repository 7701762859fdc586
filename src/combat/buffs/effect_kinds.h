#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "combat/buffs/effect.h"
#include "combat/fight/fight_data.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

// The kinds of effect, by the operation that a row of the Effect table names.

/// An effect with a parameter of its own for each of its three moments. An amount of 0 does nothing.
class CMomentEffect : public CEffect {
protected:
    struct sMoment {
        int nAmount = 0;
        /// The part of the property, or the attack type.
        int nKind = 0;
    };

    /// None for a piece that is not a number.
    virtual std::optional<sMoment> Parse(std::string_view szParam) const = 0;
    virtual void Act(IEffectOwner& owner, int nAmount, int nKind) = 0;

    static std::optional<sMoment> ParseMoment(std::string_view szAmount, std::string_view szKind) {
        const auto nAmount = engine::ParseInt(szAmount);
        const auto nKind = engine::ParseInt(szKind);
        return nAmount && nKind ? std::optional(sMoment{*nAmount, *nKind}) : std::nullopt;
    }

private:
    bool OnCreate() final {
        return Read(m_pConfig->szActivePrarm, m_active) && Read(m_pConfig->szCyclePrarm, m_cycle) &&
               Read(m_pConfig->szShutDownPrarm, m_shutDown);
    }
    void OnActive() final { Run(m_active); }
    void ExCycleOpreation(int /*nTimes*/) final { Run(m_cycle); }
    void OnShutDown() final { Run(m_shutDown); }

    bool Read(std::string_view szParam, sMoment& moment) const {
        const auto parsed = szParam.empty() ? sMoment() : Parse(szParam);
        if (parsed) moment = *parsed;
        return parsed.has_value();
    }
    void Run(const sMoment& moment) {
        if (moment.nAmount != 0 && m_pOwn) Act(*m_pOwn, GetValueAfterNumPercent(moment.nAmount), moment.nKind);
    }

    sMoment m_active, m_cycle, m_shutDown;
};

/// Changes properties: "part=amount".
template <int... nKeys>
class CEffect_Prop final : public CMomentEffect {
    std::optional<sMoment> Parse(std::string_view szParam) const override {
        const auto pieces = engine::Split(szParam, '=');
        return pieces.size() == 2 ? ParseMoment(pieces[1], pieces[0]) : sMoment();
    }
    void Act(IEffectOwner& owner, int nAmount, int nKind) override {
        for (const int nKey : {nKeys...}) owner.ChangeOwnerProperty(ePropValueType{nKind}, nKey, nAmount);
        if (((nKeys == DPropertyKey::hp_shangxian) || ...)) owner.OnOwnerMaxHPChanged();
    }
};

using CEffect_Prop_yisu_paobu = CEffect_Prop<DPropertyKey::s_yisu_paobu, DPropertyKey::s_yisu_xunluo,
                                             DPropertyKey::s_yisu_pingyi, DPropertyKey::s_yisu_duizhi>;
using CEffect_Prop_MaxHP = CEffect_Prop<DPropertyKey::hp_shangxian>;
using CEffect_Prop_MaxPower = CEffect_Prop<DPropertyKey::s_tili_max>;
using CEffect_Prop_PowerAddSpeed = CEffect_Prop<DPropertyKey::s_tili_value_add>;
using CEffect_AttackPower = CEffect_Prop<DPropertyKey::gongji_gongjili_min, DPropertyKey::gongji_gongjili_max>;

/// Hits its owner: "power=attack type".
class CEffect_Attack final : public CMomentEffect {
    std::optional<sMoment> Parse(std::string_view szParam) const override {
        const auto pieces = engine::Split(szParam, '=');
        if (pieces.size() == 2) return ParseMoment(pieces[0], pieces[1]);
        engine::LogError("Effect配置错误，id = {}", m_pConfig->nID);
        return sMoment();
    }
    void Act(IEffectOwner& owner, int nAmount, int nKind) override {
        owner.HitOwner({.nAttackEnum = nKind, .UID = m_pTrigger.UID(), .nATK = nAmount, .bAttackByBuff = true});
    }
};

/// Heals its owner by a number of hit points.
class CEffect_AddHP final : public CMomentEffect {
    std::optional<sMoment> Parse(std::string_view szParam) const override { return ParseMoment(szParam, "0"); }
    void Act(IEffectOwner& owner, int nAmount, int /*nKind*/) override { owner.HealOwner(nAmount); }
};

/// Stuns its owner for as long as it is active, and frees it when it shuts down.
class CEffect_Dizzy final : public CEffect {
    void OnActive() override {
        if (m_pOwn) m_pOwn->StunOwner(true);
    }
    void OnShutDown() override {
        if (m_pOwn) m_pOwn->StunOwner(false);
    }
};

/// Plays a stunned creature's dizzy behaviour for as long as the stun lasts, not as long as its animation, or takes it
/// off again: in both games' buff parts. False, and nothing done, when the creature has no such behaviour.
template <class TBehaviorPart>
bool StunThroughDizzyBehavior(TBehaviorPart& behaviors, bool bStunned) {
    static const std::string szDizzy = "buff_xuanyun";
    auto* pConfig = behaviors.GetBehaviorConfig(szDizzy);
    if (!pConfig) return false;
    if (!bStunned) {
        behaviors.RemoveBehavior(szDizzy);
        return true;
    }
    pConfig->PlayAnimation_bLimitTime = false;
    pConfig->PlayAnimation_bAnimEndEventInterrupt = false;
    behaviors.SetBehavior(szDizzy, true);
    return true;
}
