#include "combat/buffs/effect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "combat/fight/fight_data.h"
#include "combat/properties/property_table.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace {

using Key = DPropertyKey;
using eTimeType = sBuffConfig::eTimeType;

constexpr int kClockID = 1;
constexpr int kTimerID = 1;
constexpr float kRealCycleSeconds = 1;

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
        if (((nKeys == Key::hp_shangxian) || ...)) owner.OnOwnerMaxHPChanged();
    }
};

using CEffect_Prop_yisu_paobu =
    CEffect_Prop<Key::s_yisu_paobu, Key::s_yisu_xunluo, Key::s_yisu_pingyi, Key::s_yisu_duizhi>;
using CEffect_Prop_MaxHP = CEffect_Prop<Key::hp_shangxian>;
using CEffect_Prop_MaxPower = CEffect_Prop<Key::s_tili_max>;
using CEffect_Prop_PowerAddSpeed = CEffect_Prop<Key::s_tili_value_add>;
using CEffect_AttackPower = CEffect_Prop<Key::gongji_gongjili_min, Key::gongji_gongjili_max>;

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

class CEffect_Dizzy final : public CEffect {
    void OnActive() override {
        if (m_pOwn) m_pOwn->StunOwner(true);
    }
    void OnShutDown() override {
        if (m_pOwn) m_pOwn->StunOwner(false);
    }
};

engine::Owned<CEffect> MakeEffect(int nOperation) {
    switch (nOperation) {
        case 1: return engine::MakeOwned<CEffect_Prop_yisu_paobu>();
        case 2: return engine::MakeOwned<CEffect_Prop_MaxHP>();
        case 3: return engine::MakeOwned<CEffect_Prop_MaxPower>();
        case 4: return engine::MakeOwned<CEffect_Prop_PowerAddSpeed>();
        case 5: return engine::MakeOwned<CEffect_AttackPower>();
        case 101: return engine::MakeOwned<CEffect_Attack>();
        case 201: return engine::MakeOwned<CEffect_Dizzy>();
        case 301: return engine::MakeOwned<CEffect_AddHP>();
        default: return nullptr;
    }
}

}  // namespace

void IEffectOwner::ChangeOwnerProperty(ePropValueType eType, int nKey, int nValue) {
    if (CPropertyTable* pProperties = OwnerProperties()) pProperties->ChangeValueWithInsert(eType, nKey, nValue);
}

engine::Owned<CEffect> CEffect::create(int nID, IEffectOwner& owner, const CBuffTrigger& trigger) {
    const auto pConfig = FindConfig<sEffectConfig>(nID);
    engine::Owned<CEffect> pEffect = pConfig ? MakeEffect(pConfig->nOperation) : nullptr;
    if (pEffect && !pEffect->Create(nID, owner, trigger)) return nullptr;
    return pEffect;
}

bool CEffect::Create(int nID, IEffectOwner& owner, const CBuffTrigger& trigger) {
    m_pConfig = FindConfig<sEffectConfig>(nID);
    m_pOwn = &owner;
    m_pTrigger = trigger;
    return m_pConfig && OnCreate();
}

void CEffect::Release() {
    OnRelease();
    m_pOwn = nullptr;
    m_pTrigger = {};
    StopCounting();
}

bool CEffect::Active() {
    if (std::exchange(m_bActive, true)) return true;
    switch (m_pConfig->TimeType) {
        case eTimeType::Cycle: Clock::SubGap(this, kClockID, eClockPriority::Effect); break;
        case eTimeType::RealTime: Timers::Repeat(this, kTimerID, kRealCycleSeconds); break;
        case eTimeType::Once: ExCycleOpreation(1); break;
        case eTimeType::Infinite: break;
    }
    OnActive();
    return true;
}

void CEffect::ShutDown() {
    if (!std::exchange(m_bActive, false)) return;
    StopCounting();
    OnShutDown();
}

void CEffect::StopCounting() {
    Clock::UnSubGap(this, kClockID);
    Timers::Cancel(this, kTimerID);
}

int CEffect::GetValueAfterNumPercent(int nValue) const {
    const std::int64_t nPercent = std::int64_t{m_pConfig->nNumPercent} * (std::int64_t{m_nCurNum} - 1);
    const float fExtra = static_cast<float>(nPercent) / 100 * static_cast<float>(nValue);
    // A strong stack of a large amount must not wrap round into its opposite.
    const std::int64_t nSum = std::int64_t{nValue} + engine::TruncToInt(fExtra);
    return static_cast<int>(
        std::clamp<std::int64_t>(nSum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CEffect::OnClockGap(int /*nClockID*/, int nGapNum, int /*nGameTimeSecond*/) {
    CountCycles(nGapNum);
}

void CEffect::OnTimer(int /*dwEventID*/) {
    CountCycles(1);
}

void CEffect::CountCycles(int nCycles) {
    m_nCycle += nCycles;
    if (m_pConfig->nCycleTime == 0) return;
    const int nTimes = m_nCycle / m_pConfig->nCycleTime;
    m_nCycle %= m_pConfig->nCycleTime;
    if (nTimes > 0) ExCycleOpreation(nTimes);
}
