/*
 * Works out what a hit does from plain values: immunity, damage, buff draws, the outcome record
 * and its floating text. The overloads that take a record unpack it for those that take its parts,
 * so the rules live in the latter. Apart from the random draw, the only state kept between calls
 * is the pair of timers that pace healing.
 */
#include "combat/fight/hit_rules.h"

#include <algorithm>
#include <cstdint>

#include "data/language_mgr.h"
#include "data/tables/buff_config.h"
#include "data/text_ids.h"
#include "engine/base/random.h"
#include "engine/base/ranges.h"
#include "engine/scene/schema.h"

namespace {

// Rounds up, so 10 at -25 percent gives 7.5 and then 8. A percent of -100 or less gives 0, never a
// change of sign. The sum runs in float, which stops holding every whole number above 16777216.
int ScaleUp(int nValue, int nPercent) {
    const float fFactor = std::max((static_cast<float>(nPercent) + 100) / 100, 0.0f);
    return engine::CeilToInt(fFactor * static_cast<float>(nValue));
}

eFightFlyTextEnum FlyTextKind(eFightResultEnum eResult, float fChargePercent) {
    switch (eResult) {
        case eFightResultEnum::GeDang: return eFightFlyTextEnum::GeDang;
        case eFightResultEnum::MianYi: return eFightFlyTextEnum::MianYi;
        case eFightResultEnum::Attack_Buff: return eFightFlyTextEnum::Attack_Buff;
        case eFightResultEnum::Attack_Weakness: return eFightFlyTextEnum::Attack_Weakness;
        case eFightResultEnum::Attack_Normal: break;
    }
    // Charge matters to normal hits alone: at 1 or more they show as critical, at 0.99 they do
    // not.
    return fChargePercent >= 1 ? eFightFlyTextEnum::Attack_NormalCrit : eFightFlyTextEnum::Attack_Normal;
}

std::string FlyTextWords(eFightResultEnum eResult, int nDamage, bool bWeakPoint) {
    if (eResult == eFightResultEnum::GeDang) return Tr(Texts::kBlocked);
    if (eResult == eFightResultEnum::MianYi) return Tr(Texts::kImmune);
    return (bWeakPoint ? Tr(Texts::kWeakPoint) : "") + std::to_string(nDamage);
}

}  // namespace

// A plain copy would share the buff map with the original; this one gets its own, or stays without
// one.
sFightData sFightData::Copy() const {
    sFightData copy = *this;
    if (dicBuff) copy.dicBuff = std::make_shared<BuffChances>(*dicBuff);
    return copy;
}

void sDefenseEnumNode::Describe(engine::Schema<sDefenseEnumNode>& schema) {
    schema.Field("nAttackEnum", &sDefenseEnumNode::nAttackEnum);
    schema.Field("nPercentValue", &sDefenseEnumNode::nPercentValue);
}

bool HitRules::IsImmune(std::span<const int> arrayAttackValidEnum, int nAttackEnum) {
    return !arrayAttackValidEnum.empty() && !engine::Contains(arrayAttackValidEnum, nAttackEnum);
}

int HitRules::Damage(const sFightData& data, std::span<const sDefenseEnumNode> listDefense) {
    return Damage(data.nAttackEnum, data.nATK, data.nDamageGain, listDefense);
}

int HitRules::Damage(int nAttackEnum, int nATK, int nDamageGain, std::span<const sDefenseEnumNode> listDefense) {
    // Steps follow one another instead of being summed: an attack of 10 with a gain of 50 makes
    // 15, a node of -50 makes it 8, and a second such node 4, where -100 at once would leave 0.
    int nDamage = ScaleUp(nATK, nDamageGain);
    // Type 0 passes by the defences altogether, even a node entered for type 0.
    if (nAttackEnum == 0) return nDamage;
    for (const sDefenseEnumNode& node : listDefense) {
        if (node.nAttackEnum == nAttackEnum) nDamage = std::max(ScaleUp(nDamage, node.nPercentValue), 0);
    }
    return nDamage;
}

int HitRules::HPAfterChange(int nCur, int nChange, int nMax) {
    const std::int64_t nSum = std::int64_t{nCur} + nChange;
    // The lower bound is applied last, so it wins under a negative maximum, where std::clamp would
    // be undefined.
    return static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(nSum, nMax), 0));
}

void HitRules::ChangeDefense(std::vector<sDefenseEnumNode>& listDefense, int nAttackEnum, int nPercent) {
    const auto it = std::ranges::find(listDefense, nAttackEnum, &sDefenseEnumNode::nAttackEnum);
    if (it == listDefense.end()) {
        listDefense.push_back({nAttackEnum, nPercent});
    } else {
        // Percents of one type add up here, so -30 and then -20 give a single -50, and the
        // opposite value takes a change back.
        it->nPercentValue += nPercent;
    }
}

bool HitRules::RollBuff(int nBuffID, int nChance, std::span<const int> arrayBuffValidEnum) {
    const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
    // An empty list refuses every buff, the reverse of IsImmune, where an empty list accepts every
    // attack.
    return pConfig && engine::Contains(arrayBuffValidEnum, pConfig->nValidEnum) && engine::RandomInt(0, 100) < nChance;
}

sFightResultData HitRules::Result(const sFightData& data, eFightResultEnum eResult, int nDamage) {
    return {.UID = data.UID,
            .nCampID = data.nCampID,
            .bSucc = eResult != eFightResultEnum::GeDang,
            .eResult = eResult,
            .nDamageValue = nDamage,
            .v3AttackPos = data.v3AttackPos,
            .v3AttackDir = data.v3AttackDir};
}

sFightFlyTextData HitRules::FlyText(const sFightData& data, const sFightResultData& result, bool bWeakPoint,
                                    engine::Vec3 v3Pos) {
    return FlyText(result.eResult, result.nDamageValue, data.fChargePercent, data.v3AttackDir, bWeakPoint, v3Pos);
}

sFightFlyTextData HitRules::FlyText(eFightResultEnum eResult, int nDamage, float fChargePercent,
                                    engine::Vec3 v3AttackDir, bool bWeakPoint, engine::Vec3 v3Pos) {
    return {.eEnum = FlyTextKind(eResult, fChargePercent),
            .szText = FlyTextWords(eResult, nDamage, bWeakPoint),
            .eHorDir = v3AttackDir.x > 0 ? eFightFlyTextHorDir::Right : eFightFlyTextHorDir::Left,
            .v3StartPos = v3Pos,
            .bScalePercent = fChargePercent > 0 || eResult == eFightResultEnum::Attack_Buff,
            .fScalePercent = fChargePercent};
}

// Both counts are tested before this step is added, so a step tells only at the next call. With
// steps of 0.5 from new, four calls fill the delay, the fifth starts the gap count, and the sixth
// and each later one bring a share.
bool CRegeneration::Tick(float fDt) {
    bool bDue = false;
    if (m_fAddHPStartTimeCount >= TIME_START_ADD) {
        if (m_fAddHPGapTimeCount >= TIME_GAP_ADD) {
            bDue = true;
            // Any surplus is dropped, so one long step never brings more than a single share.
            m_fAddHPGapTimeCount = 0;
        }
        m_fAddHPGapTimeCount += fDt;
    }
    m_fAddHPStartTimeCount += fDt;
    return bDue;
}

int CRegeneration::Share(int nMaxHP) {
    constexpr float kShare = HP_PERCENT_ADD / 100.0f;
    // Rounds down: a maximum of 95 heals 9 a share, and one below 10 heals nothing.
    return engine::TruncToInt(static_cast<float>(nMaxHP) * kShare);
}
