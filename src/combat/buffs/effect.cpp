/*
 * Makes effects from their rows and drives when they act. Activation picks the source of time:
 * gaps of the game clock, a timer in real seconds, a single act at once, or none. Both counting
 * sources end in `CountCycles`, which turns cycles into acts of the subclass.
 */
#include "combat/buffs/effect.h"

#include <algorithm>
#include <cstdint>

#include "combat/buffs/effect_kinds.h"
#include "combat/properties/property_table.h"
#include "engine/base/math.h"

namespace {

using eTimeType = sBuffConfig::eTimeType;

// Starting and stopping must name the same id, or the effect would go on being counted.
constexpr int kClockID = 1;
constexpr int kTimerID = 1;
constexpr float kRealCycleSeconds = 1;

engine::Owned<CEffect> MakeEffect(int nOperation) {
    using enum CEffect::OpType;
    switch (CEffect::OpType{nOperation}) {
        case yisu: return engine::MakeOwned<CEffect_Prop_yisu_paobu>();
        case hp_max: return engine::MakeOwned<CEffect_Prop_MaxHP>();
        case tili_max: return engine::MakeOwned<CEffect_Prop_MaxPower>();
        case tili_addspeed: return engine::MakeOwned<CEffect_Prop_PowerAddSpeed>();
        case gongjili: return engine::MakeOwned<CEffect_AttackPower>();
        case attack: return engine::MakeOwned<CEffect_Attack>();
        case dizzy: return engine::MakeOwned<CEffect_Dizzy>();
        case hp_add: return engine::MakeOwned<CEffect_AddHP>();
    }
    // An operation without a case ends here, and `create` then gives null.
    return nullptr;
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
    // The hook runs last, with row, owner and trigger in place, and can still refuse the effect.
    return m_pConfig && OnCreate();
}

void CEffect::Release() {
    // Runs while owner and trigger are still set. `OnShutDown` is not called from here, so an
    // active effect has to be shut down first.
    OnRelease();
    m_pOwn = nullptr;
    m_pTrigger = {};
    StopCounting();
}

bool CEffect::Active() {
    // The flag is set before anything acts, so a nested call can't start the effect twice.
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
    // `OnShutDown` thus runs once for each activation, so what `OnActive` did is not undone twice.
    if (!std::exchange(m_bActive, false)) return;
    StopCounting();
    OnShutDown();
}

void CEffect::StopCounting() {
    Clock::UnSubGap(this, kClockID);
    Timers::Cancel(this, kTimerID);
}

int CEffect::GetValueAfterNumPercent(int nValue) const {
    // Each stack beyond the first adds the percentage: 100 at 50 percent with 3 stacks gives 100 +
    // 100 = 200, and one stack leaves the value alone.
    const std::int64_t nPercent = std::int64_t{m_pConfig->nNumPercent} * (std::int64_t{m_nCurNum} - 1);
    const float fExtra = static_cast<float>(nPercent) / 100 * static_cast<float>(nValue);
    // A strong stack of a large amount must not wrap round into its opposite.
    const std::int64_t nSum = std::int64_t{nValue} + engine::TruncToInt(fExtra);
    return engine::SaturateToInt(nSum);
}

void CEffect::OnClockGap(int /*nClockID*/, int nGapNum, int /*nGameTimeSecond*/) {
    CountCycles(nGapNum);
}

void CEffect::OnTimer(int /*dwEventID*/) {
    CountCycles(1);
}

void CEffect::CountCycles(int nCycles) {
    m_nCycle += nCycles;
    // Zero means no repeats, and would otherwise be a division by zero.
    if (m_pConfig->nCycleTime == 0) return;
    const int nTimes = m_nCycle / m_pConfig->nCycleTime;
    // The rest is kept for next time: with a cycle time of 3, a count of 2 and 5 more make 7, so
    // the effect acts once for 2 times and 1 stays.
    m_nCycle %= m_pConfig->nCycleTime;
    if (nTimes > 0) ExCycleOpreation(nTimes);
}
