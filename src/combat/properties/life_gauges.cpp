/*
 * Moves energy, hunger and mind between 0 and their maximum and keeps the buffs that go with the
 * last two. Changes pass through Raise or Lower, which read and write the owner's properties;
 * hunger and mind then have their band buff checked, and energy raises its signal. Clock gaps
 * drain hunger and mind, sleep events alter the hunger drain, and CheckRecoverEnergy restores
 * energy after a rest. Hosts call StartLiving before they expect any drain, and StopLiving to end
 * it.
 */
#include "combat/properties/life_gauges.h"

#include "combat/buffs/buff_table.h"
#include "combat/properties/property_table.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/base/math.h"
#include "presentation/audio_mgr.h"
#include "ui/tips_system.h"

namespace {

using Key = DPropertyKey;

constexpr int kClockID = 0;
constexpr int kTextHungerGained = 5065;
constexpr std::string_view kSoundExhausted = "sound_player_wutili.mp3";

}  // namespace

/// The three bands of a gauge that carry a buff. Between the middle and the high value there is none.
struct CLifeGauges::sBands {
    int nLowValue, nMiddleValue, nHighValue;
    int nLowBuff, nMiddleBuff, nHighBuff;

    // Each limit belongs to a definite side: with limits of 10, 30 and 80, a value of 10 gives the
    // low buff, 11 to 29 the middle one, 30 to 79 none and 80 the high one. A result of 0 means no
    // buff.
    int BuffAt(int nValue) const {
        if (nValue >= nHighValue) return nHighBuff;
        if (nValue >= nMiddleValue) return 0;
        return nValue > nLowValue ? nMiddleBuff : nLowBuff;
    }
};

namespace {

constexpr CLifeGauges::sBands kHungerBands{DGameConfig::nLifeHungryLowValue,   DGameConfig::nLifeHungryMiddleValue,
                                           DGameConfig::nLifeHungryHighValue,  DGameConfig::nLifeHungryLowBuff,
                                           DGameConfig::nLifeHungryMiddleBuff, DGameConfig::nLifeHungryHighBuff};
constexpr CLifeGauges::sBands kMindBands{DGameConfig::nLifeMindLowValue,   DGameConfig::nLifeMindMiddleValue,
                                         DGameConfig::nLifeMindHighValue,  DGameConfig::nLifeMindLowBuff,
                                         DGameConfig::nLifeMindMiddleBuff, DGameConfig::nLifeMindHighBuff};

}  // namespace

// Adds the wanted buff before removing the others, and only if it is absent, so a check within the
// same band changes nothing. Comparing ids also keeps a buff that two bands might share.
void CLifeGauges::KeepBandBuff(const sBands& bands, int nValue) {
    const int nWanted = bands.BuffAt(nValue);
    if (nWanted != 0 && !OwnerHasBuff(nWanted)) OwnerAddBuff(nWanted);
    for (const int nBuffID : {bands.nHighBuff, bands.nLowBuff, bands.nMiddleBuff}) {
        if (nBuffID != nWanted && OwnerHasBuff(nBuffID)) OwnerRemoveBuff(nBuffID);
    }
}

bool CLifeGauges::OwnerHasBuff(int nBuffID) const {
    const CBuffTable* pBuffs = OwnerBuffs();
    return pBuffs && pBuffs->HaveBuff(nBuffID);
}

void CLifeGauges::OwnerAddBuff(int nBuffID) {
    if (CBuffTable* pBuffs = OwnerBuffs()) pBuffs->AddBuff(nBuffID);
}

void CLifeGauges::OwnerRemoveBuff(int nBuffID) {
    if (CBuffTable* pBuffs = OwnerBuffs()) pBuffs->RemoveBuff(nBuffID);
}

int CLifeGauges::ReadProperty(int nKey) const {
    CPropertyTable* pProperties = OwnerProperties();
    return pProperties ? pProperties->GetFinal(nKey) : 0;
}

// Sets the base part, whereas ReadProperty gives the final value with gains and percentages
// applied.
void CLifeGauges::WriteProperty(int nKey, int nValue) {
    if (CPropertyTable* pProperties = OwnerProperties()) pProperties->SetValue(ePropValueType::Original, nKey, nValue);
}

float CLifeGauges::MaxShare(int nKey) const {
    CPropertyTable* pProperties = OwnerProperties();
    // Without properties the maximum counts as unreduced.
    return pProperties ? pProperties->GetRemainingShare(nKey) : 1;
}

int CLifeGauges::GetCurEnergy() const {
    return Read(Key::s_tili_cur);
}

int CLifeGauges::GetMaxEnergy() const {
    return Read(Key::s_tili_max);
}

int CLifeGauges::GetCurHungry() const {
    return Read(Key::s_jie_cur);
}

int CLifeGauges::GetMaxHungry() const {
    return Read(Key::s_jie_max);
}

int CLifeGauges::GetCurMind() const {
    return Read(Key::s_jingli_cur);
}

int CLifeGauges::GetMaxMind() const {
    return Read(Key::s_jingli_max);
}

float CLifeGauges::GetEnergyProgress() const {
    const int nMax = GetMaxEnergy();
    // A maximum below 1 gives an empty bar instead of a division by zero.
    return nMax < 1 ? 0 : static_cast<float>(GetCurEnergy()) / static_cast<float>(nMax);
}

float CLifeGauges::GetMaxEnergyGainPercent() const {
    return MaxShare(Key::s_tili_max);
}

void CLifeGauges::AddCurEnergy(int nValue) {
    Raise(Key::s_tili_cur, Key::s_tili_max, nValue);
    onEnergyChange();
}

void CLifeGauges::ReduceCurEnergy(int nValue) {
    // Compared before the energy is lowered, because afterwards the old amount is gone. Spending
    // exactly what is left counts as exhausted: 300 of 300 plays the sound.
    const bool bExhausted = GetCurEnergy() <= nValue;
    Lower(Key::s_tili_cur, nValue);
    m_fGapTimeCount = 0;
    if (bExhausted) PlaySound2D(kSoundExhausted);
    onEnergyChange();
}

void CLifeGauges::AddCurHungry(int nValue, bool bShowFlowTips) {
    // Kept so that the tip shows what was really gained: adding 300 to 900 under a maximum of 1000
    // counts as 100, before scaling.
    const int nOld = GetCurHungry();
    Raise(Key::s_jie_cur, Key::s_jie_max, nValue);
    if (const auto& pTips = Systems().tipsSystem; pTips && bShowFlowTips) {
        const float fGain = static_cast<float>(GetCurHungry() - nOld) / DGameConfig::fPropertyScale;
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextHungerGained, fGain));
    }
    CheckHungryBuff();
}

void CLifeGauges::ReduceCurHungry(int nValue) {
    Lower(Key::s_jie_cur, nValue);
    CheckHungryBuff();
}

void CLifeGauges::AddCurMind(int nValue) {
    Raise(Key::s_jingli_cur, Key::s_jingli_max, nValue);
    CheckMindBuff();
}

void CLifeGauges::ReduceCurMind(int nValue) {
    Lower(Key::s_jingli_cur, nValue);
    CheckMindBuff();
}

void CLifeGauges::CheckHungryBuff() {
    KeepBandBuff(kHungerBands, GetCurHungry());
}

void CLifeGauges::CheckMindBuff() {
    KeepBandBuff(kMindBands, GetCurMind());
}

// The count goes back to 0 only when energy is spent or living starts, so once the rest is over
// every call restores some. A rate of 5000 over 0.25 seconds gives 1250; fractions are cut.
void CLifeGauges::CheckRecoverEnergy(float fDt) {
    m_fGapTimeCount += fDt;
    if (m_fGapTimeCount < static_cast<float>(Read(Key::s_tili_time_gap)) / DGameConfig::fPropertyScale) return;
    AddCurEnergy(engine::TruncToInt(static_cast<float>(Read(Key::s_tili_value_add)) * fDt));
}

int CLifeGauges::GetMindDecayPerGap() const {
    return Read(Key::s_jingli_value_reduce);
}

void CLifeGauges::OnClockGap(int /*nClockID*/, int /*nGapNum*/, int /*nGameTimeSecond*/) {
    int nHunger = Read(Key::s_jie_value_reduce);
    // Only hunger is scaled during sleep. Rounding up keeps a small positive drain from vanishing:
    // 2.5 becomes 3.
    if (m_nSleepLock > 0) nHunger = engine::CeilToInt(DGameConfig::fLifeHungrySleepIndex * static_cast<float>(nHunger));
    ReduceCurHungry(nHunger);
    ReduceCurMind(GetMindDecayPerGap());
}

void CLifeGauges::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // Every event but the start counts as an end, which relies on StartLiving subscribing to just
    // these two. The count lets overlapping sleeps each end in turn, and the floor keeps an
    // unmatched end from cancelling a later start.
    m_nSleepLock = std::max(m_nSleepLock + (eEvent == eMSG::Life_StartSleep ? 1 : -1), 0);
}

void CLifeGauges::StartLiving() {
    m_fGapTimeCount = 0;
    Clock::SubGap(this, kClockID, eClockPriority::LifePart);
    Events::Sub(this, {eMSG::Life_StartSleep, eMSG::Life_EndSleep});
}

// Ends the drain but stays subscribed to sleep events, unlike StopLiving.
void CLifeGauges::StopDecay() {
    Clock::UnSubGap(this, kClockID);
}

void CLifeGauges::StopLiving() {
    StopDecay();
    Events::UnSub(this, {eMSG::Life_StartSleep, eMSG::Life_EndSleep});
}

int CLifeGauges::Read(int nKey) const {
    return ReadProperty(nKey);
}

void CLifeGauges::Write(int nKey, std::int64_t nValue) {
    WriteProperty(nKey, engine::SaturateToInt(nValue));
}

// The sum is made in 64 bits so that a large amount cannot overflow before the cap is applied. A
// value already above the maximum is brought down to it.
void CLifeGauges::Raise(int nKey, int nMaxKey, int nValue) {
    Write(nKey, std::min<std::int64_t>(Read(nMaxKey), std::int64_t{Read(nKey)} + nValue));
}

// Stops at 0: taking 500 from 300 leaves 0, not -200.
void CLifeGauges::Lower(int nKey, int nValue) {
    Write(nKey, std::max<std::int64_t>(0, std::int64_t{Read(nKey)} - nValue));
}
