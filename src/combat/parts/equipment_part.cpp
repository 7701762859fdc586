/*
 * Turns the rows of worn equipment into property gains, attack buff chances, defences and bound
 * buffs on the character, and wears items down as the clock runs. The functions in EquipmentGains
 * gather and sum rows without touching the entity; the part's update methods apply the sums and
 * remember them, so that the next update can take them back first. Launch applies everything and
 * then subscribes; from then on a change event for the same custom id runs all the updates again,
 * and clock changes lower endurance.
 */
#include "combat/parts/equipment_part.h"

#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/property_part.h"
#include "core/game_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/refits/refit_system.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;
using Contribution = engine::OrderedMap<int, int>;

constexpr int kClockID = 0;
/// Equipment wears one step every this many clock ticks.
constexpr int kTicksPerWear = 2;

/// The property keys that equipment gives gains to, in the order in which they are applied.
constexpr std::pair<int, int sEquipmentConfig::*> kPropertyGains[] = {
    {DPropertyKey::gongji_gongjili_min, &sEquipmentConfig::nAttackPower_Min},
    {DPropertyKey::gongji_gongjili_max, &sEquipmentConfig::nAttackPower_Max},
    {DPropertyKey::s_gongji_juli, &sEquipmentConfig::nAttackRange},
    {DPropertyKey::s_gongji_jiaodu_qishi, &sEquipmentConfig::nAttackAngle_Start},
    {DPropertyKey::s_gongji_jiaodu_jieshu, &sEquipmentConfig::nAttackAngle_End},
    {DPropertyKey::s_yisu_paobu, &sEquipmentConfig::nMoveSpeed},
    {DPropertyKey::s_yisu_gongji, &sEquipmentConfig::nAttackMoveSpeed},
    {DPropertyKey::s_gongji_xulishijian, &sEquipmentConfig::nChargeTime},
    {DPropertyKey::s_gongji_houyaoshijian, &sEquipmentConfig::nAttackDoTime},
    {DPropertyKey::fangyu_fangyuli, &sEquipmentConfig::nDefense},
    {DPropertyKey::gongji_zongzengyi, &sEquipmentConfig::nAttackDamageGain},
    {DPropertyKey::s_gongji_lianfashesu, &sEquipmentConfig::nAttackShootSpeed},
    {DPropertyKey::hp_shangxian, &sEquipmentConfig::nHPUpper},
    {DPropertyKey::s_tili_value_reduceByAttack, &sEquipmentConfig::nReduceEnergy},
    {DPropertyKey::s_shengyin_radius, &sEquipmentConfig::nNoiseRadius},
    {DPropertyKey::s_gongji_feixingsudu, &sEquipmentConfig::nFlySpeed},
};

/// What the character has in each part, its default where it wears nothing, in part order.
std::vector<CEquipment*> WornItems(int nCustomID) {
    std::vector<CEquipment*> listItem;
    const auto& pEquipment = Systems().equipmentSystem;
    if (nCustomID == 0 || !pEquipment) return listItem;
    // Bag is included. The loop counts through the enum's values, so a part numbered outside Start
    // to Bag is not seen.
    for (int nPart = static_cast<int>(ePart::Start); nPart <= static_cast<int>(ePart::Bag); ++nPart) {
        if (CEquipment* pItem = pEquipment->GetEquipmentByType(static_cast<ePart>(nPart), nCustomID)) {
            listItem.push_back(pItem);
        }
    }
    return listItem;
}

/// Takes back what was applied, then applies the new contribution and keeps it.
template <class Apply>
void Replace(Contribution& applied, Contribution fresh, Apply apply) {
    // What is taken back is the remembered amount, not one computed again, because the equipment
    // has already changed by now. With 10 applied and 7 fresh for a key, it applies -10 and then
    // 7, a net change of -3. A key missing from the fresh map is still taken back.
    for (const auto& [nKey, nValue] : applied) apply(nKey, -nValue);
    applied = std::move(fresh);
    for (const auto& [nKey, nValue] : applied) apply(nKey, nValue);
}

void SumInto(Contribution& sum, const engine::OrderedMap<int, int>& add) {
    // Amounts for the same key add up: rows giving 10 and 5 for one buff id make 15.
    for (const auto& [nKey, nValue] : add) sum[nKey] += nValue;
}

}  // namespace

namespace EquipmentGains {

std::vector<const sEquipmentConfig*> WornRows(int nCustomID) {
    std::vector<const sEquipmentConfig*> listRow;
    for (const CEquipment* pItem : WornItems(nCustomID)) {
        if (const sEquipmentConfig* pRow = pItem->pEquipmentConfig()) listRow.push_back(pRow);
    }
    return listRow;
}

std::vector<const sEquipmentConfig*> WornRowsWithRefits(int nCustomID) {
    std::vector<const sEquipmentConfig*> listRow;
    const auto& pRefits = Systems().refitSystem;
    for (const CEquipment* pItem : WornItems(nCustomID)) {
        if (const sEquipmentConfig* pRow = pItem->pEquipmentConfig()) listRow.push_back(pRow);
        // Checked after the item's own row is added, so an item without a row can still bring in
        // the rows of its fitted parts.
        if (!pRefits || !pRefits->IsRefit(pItem->UID())) continue;
        for (const int nPartID : pRefits->GetRefitMaterialList(pItem->UID())) {
            if (const auto pPartRow = FindConfig<sEquipmentConfig>(nPartID)) listRow.push_back(pPartRow.get());
        }
    }
    return listRow;
}

Contribution PropertyGains(const std::vector<const sEquipmentConfig*>& listRow) {
    // With no rows the map stays empty, without even the zero keys, and Replace then only takes
    // back what was applied.
    Contribution sum;
    for (const sEquipmentConfig* pRow : listRow) {
        for (const auto& [nKey, pField] : kPropertyGains) sum[nKey] += pRow->*pField;
    }
    return sum;
}

Contribution AttackBuffChances(const std::vector<const sEquipmentConfig*>& listRow) {
    Contribution sum;
    for (const sEquipmentConfig* pRow : listRow) SumInto(sum, pRow->dicAttackBuff);
    return sum;
}

Contribution Defences(const std::vector<const sEquipmentConfig*>& listRow) {
    Contribution sum;
    for (const sEquipmentConfig* pRow : listRow) SumInto(sum, pRow->dicDefenseEnum);
    return sum;
}

std::vector<int> BoundBuffs(const std::vector<const sEquipmentConfig*>& listRow) {
    std::vector<int> listBuff;
    for (const sEquipmentConfig* pRow : listRow) {
        listBuff.insert(listBuff.end(), pRow->listBindBuffID.begin(), pRow->listBindBuffID.end());
    }
    return listBuff;
}

}  // namespace EquipmentGains

void CEquipmentPart::UpdatePropertyDic() {
    CEntity* pEntity = entity();
    CPropertyPart* pProperties = pEntity ? pEntity->propertyPart.Get() : nullptr;
    // Leaves before m_dicProperty is touched, so the record still matches what the properties
    // hold. The two updates below keep to the same rule.
    if (CustomID() == 0 || !pProperties) return;
    // A gain of 0 still makes its key, so that every key is there once anything is worn.
    Contribution fresh = EquipmentGains::PropertyGains(EquipmentGains::WornRowsWithRefits(CustomID()));
    Replace(m_dicProperty, std::move(fresh), [pProperties](int nKey, int nValue) {
        pProperties->ChangeValueWithInsert(ePropValueType::Gain, nKey, nValue, false, false);
    });
}

void CEquipmentPart::UpdateATKBuffDic() {
    CEntity* pEntity = entity();
    CATKBuffPart* pChances = pEntity ? pEntity->atkBuffPart.Get() : nullptr;
    if (CustomID() == 0 || !pChances) return;
    Contribution fresh = EquipmentGains::AttackBuffChances(EquipmentGains::WornRowsWithRefits(CustomID()));
    Replace(m_dicATKBuffProp, std::move(fresh),
            [pChances](int nBuffID, int nChance) { pChances->ChangeBuffPro(nBuffID, nChance); });
}

void CEquipmentPart::UpdateDefenseEnum() {
    CEntity* pEntity = entity();
    IFightObj* pFightObj = pEntity ? pEntity->fightObj.Get() : nullptr;
    if (CustomID() == 0 || !pFightObj) return;
    Contribution fresh = EquipmentGains::Defences(EquipmentGains::WornRowsWithRefits(CustomID()));
    Replace(m_dicDefenseEnum, std::move(fresh),
            [pFightObj](int nKind, int nValue) { pFightObj->ChangeDefenseEnumValue(nKind, nValue); });
}

void CEquipmentPart::UpdateBuff() {
    CEntity* pEntity = entity();
    CBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr;
    if (!pBuffs) return;
    // Must come before the list is overwritten, since the old list is what tells which buffs to
    // remove.
    RemoveBoundBuffs();
    // Parts fitted to a weapon bind nothing.
    m_listAddBuff = EquipmentGains::BoundBuffs(EquipmentGains::WornRows(CustomID()));
    // The loop runs over a copy, so a change to m_listAddBuff while buffs are being added cannot
    // invalidate it.
    for (const int nBuffID : std::vector(m_listAddBuff)) {
        // A buff that is already there is not added again, which also covers an id listed twice.
        // It stays in the list all the same, so the next removal takes it too.
        if (!pBuffs->HaveBuff(nBuffID)) pBuffs->AddBuff(nBuffID, static_cast<CEntity*>(nullptr));
    }
}

void CEquipmentPart::RemoveBoundBuffs() {
    CEntity* pEntity = entity();
    CBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr;
    if (!pBuffs) return;
    for (const int nBuffID : std::vector(m_listAddBuff)) pBuffs->RemoveBuff(nBuffID);
}

void CEquipmentPart::UpdateAll() {
    UpdatePropertyDic();
    UpdateATKBuffDic();
    UpdateDefenseEnum();
    UpdateBuff();
}

void CEquipmentPart::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    // Events with another payload, or about another character's equipment, are ignored.
    if (pChange && pChange->nCustomID == CustomID()) UpdateAll();
}

void CEquipmentPart::OnClockChange(int /*nClockID*/, int nOldGameTimeSecond, int nNewGameTimeSecond) {
    // Integer division: only whole ticks within this one change count, and a change shorter than a
    // tick ends at the next line.
    const int nTicks = (nNewGameTimeSecond - nOldGameTimeSecond) / kGameSecondsPerTick;
    if (nTicks == 0) return;
    const int nTotal = m_nRealSecondTime + nTicks;
    // The odd tick is kept for the next call. With 1 carried over and 4 new ticks, the total is 5:
    // two steps of wear now, and 1 carried on.
    m_nRealSecondTime = nTotal % kTicksPerWear;
    for (int nStep = 0; nStep < nTotal / kTicksPerWear; ++nStep) {
        // Worn items are looked up afresh for each step, so a long jump in time goes on with what
        // is worn at that step.
        for (CEquipment* pItem : WornItems(CustomID())) {
            const sEquipmentConfig* pRow = pItem->pEquipmentConfig();
            // Items without a row, without endurance or with no wear by time are left alone, so
            // SetEndurance is called only where there is something to take off.
            if (!pRow || !pItem->HasEndurance() || pRow->nEnduranceByTime == 0) continue;
            pItem->SetEndurance(pItem->nEndurance() - pRow->nEnduranceByTime, true);
        }
    }
}

void CEquipmentPart::OnMonoLaunchActive() {
    // Gains are in place before the first event can arrive, and m_bInit then lets later enabling
    // subscribe again.
    UpdateAll();
    m_bInit = true;
    StartListening();
}

void CEquipmentPart::OnEnabled() {
    // Being enabled before launch subscribes to nothing, as launch does that itself. Afterwards
    // this restores what OnDisabled took away.
    if (m_bInit) StartListening();
}

void CEquipmentPart::StartListening() {
    // StopListening has to undo exactly these two subscriptions, so a new one belongs in both
    // methods.
    Events::Sub(this, eMSG::Equipment_Change);
    Clock::SubChange(this, kClockID, eClockPriority::Null);
}

void CEquipmentPart::StopListening() {
    Events::UnSub(this, eMSG::Equipment_Change);
    Clock::UnSubChange(this, kClockID);
}
