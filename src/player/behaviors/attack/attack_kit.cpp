/*
 * Turns an entity's properties and its held item into attacks: it checks whether the item may be
 * used, fills the attack record, sends off the projectile and then wears or spends the item.
 * Instance methods read the entity's parts and fall back to defaults when one is absent. The
 * static ones work from a custom id or from what they are handed, so they need no CEntity. Wear
 * and spending can end by unequipping the item, so these calls belong at the end of a caller's
 * work.
 */
#include "player/behaviors/attack/attack_kit.h"

#include "combat/entity_parts.h"
#include "player/behaviors/attack/attack_kit_parts_impl.h"

#include <algorithm>
#include <cmath>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/projectiles/ammo.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/life_part.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/refits/refit_system.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// The backing under the words of a work bar.
constexpr std::string_view kTipsStrip = "Tips";

/// A part fitted to the weapon may make it unbreakable.
bool WearsOut(const CEquipment& weapon) {
    const IRefitSystem* pRefit = Systems().refitSystem.Get();
    if (pRefit && pRefit->IsRefit(weapon.UID())) {
        for (const int nPartID : pRefit->GetRefitMaterialList(weapon.UID())) {
            const auto pPart = FindConfig<sEquipmentConfig>(nPartID);
            // One such part is enough, whatever the others are.
            if (pPart && pPart->bRefitEnduranceUnlimit) return false;
        }
    }
    // A row endurance of 0 marks a weapon that does not wear; CanUseItem reads it the same way.
    return weapon.pConfig()->nEndurance != 0;
}

}  // namespace

int CAttackKit::Prop(int nKey, int nDefault) const {
    if (!m_pEntity || !m_pEntity->propertyPart) return nDefault;
    return m_pEntity->propertyPart->GetFinal(nKey, nDefault);
}

float CAttackKit::Scaled(int nKey, int nDefault) const {
    // The default is scaled like a real property, so the unit is the same either way: with a scale
    // of 1000, a default of 1500 gives 1.5.
    if (!m_pEntity || !m_pEntity->propertyPart) return static_cast<float>(nDefault) / DGameConfig::fPropertyScale;
    return m_pEntity->propertyPart->GetScaled(nKey, nDefault);
}

float CAttackKit::Seconds(int nKey, int nDefault) const {
    return AtLeastShortest(Scaled(nKey, nDefault));
}

bool CAttackKit::HasAmmoOf(int nCustomID, const CEquipment& weapon) {
    const sEquipmentConfig* pConfig = weapon.pEquipmentConfig();
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    // A weapon whose row names no ammunition gets false, so asking for the ammunition check on it
    // makes CanUseItem refuse it.
    if (!pConfig || pConfig->nAmmo == 0 || !pContainers) return false;
    return pContainers->GetMaterialNumInContainer(nCustomID, eContainerTypeEnum::Bag, pConfig->nAmmo) > 0;
}

// The first check that fails sets the reason and ends the search: an item short of both energy and
// ammunition reports the energy.
bool CAttackKit::CanUseItem(const CEquipment* pItem, int nCurEnergy, bool bHasAmmo, const sChecks& checks,
                            std::string& szReason) {
    szReason.clear();
    if (!pItem) return false;
    const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
    // One point is enough to start, whatever the cost: an item that costs 5 passes with 1 energy
    // and fails with 0.
    if (checks.bEnergy && pConfig && pConfig->nReduceEnergy != 0 && nCurEnergy < 1) {
        szReason = Tr(kTextNoEnergy);
        return false;
    }
    if (checks.bAmmo && !bHasAmmo) {
        szReason = Tr(kTextNoAmmo);
        return false;
    }
    // The row is asked first because an item without durability may also stand at 0, and that must
    // not count as broken.
    if (pItem->pConfig()->nEndurance != 0 && pItem->nEndurance() == 0) {
        szReason = Tr(kTextBroken);
        return false;
    }
    return true;
}

sFightData CAttackKit::ChargedAttack(const CEquipment& weapon, float fChargePercent, engine::Vec2 v2Dir) const {
    const sEquipmentConfig* pConfig = weapon.pEquipmentConfig();
    sFightData data;
    // Without a row or an entity the caller gets a record of default values, not an error.
    if (!pConfig || !m_pEntity) return data;
    const int nMin = Prop(DPropertyKey::gongji_gongjili_min, 0);
    const int nMax = Prop(DPropertyKey::gongji_gongjili_max, 0);
    // In float, as the game has always counted: a charge of 0.4f over a difference of 10 adds 4, not 5.
    const float fExtra = std::ceil(fChargePercent * static_cast<float>(nMax - nMin));
    data.nAttackEnum = pConfig->nAttackEnum;
    data.UID = m_pEntity->UID;
    // Full strength needs a charge of at least 1; at 0.99 the weaker strength still applies.
    data.eStrength = fChargePercent >= 1 ? pConfig->eStrength_Full : pConfig->eStrength_NotFull;
    data.nCampID = m_pEntity->fightObj ? m_pEntity->fightObj->CampID() : 0;
    // With a power of 10 to 20 and a charge of 0.25, the extra 2.5 is rounded up to 3 and the
    // power is 13; a full charge gives 20.
    data.nATK = nMin + engine::TruncToInt(fExtra);
    if (m_pEntity->atkBuffPart) data.dicBuff = m_pEntity->atkBuffPart->GetAllBuffPro();
    const int nGain = m_pEntity->atkGainPart ? m_pEntity->atkGainPart->GetValueByShortcut() : 0;
    data.nDamageGain = nGain + Prop(DPropertyKey::gongji_zongzengyi, 0);
    data.fChargePercent = fChargePercent;
    data.v3AttackPos = Position();
    data.v3AttackDir = {v2Dir.x, v2Dir.y, 0};
    return data;
}

sFightData CAttackKit::ItemAttack(const CEquipment& item) const {
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    sFightData data;
    if (!pConfig || !m_pEntity) return data;
    data.nAttackEnum = pConfig->nAttackEnum;
    data.UID = m_pEntity->UID;
    data.eStrength = pConfig->eStrength_Full;
    data.nCampID = m_pEntity->fightObj ? m_pEntity->fightObj->CampID() : 0;
    // Power comes from the item's row, not from the entity's properties as in ChargedAttack. Buffs
    // and gain are still the entity's. Attack position and direction keep their defaults here.
    data.nATK = pConfig->nAttackPower_Max;
    if (m_pEntity->atkBuffPart) data.dicBuff = m_pEntity->atkBuffPart->GetAllBuffPro();
    const int nGain = m_pEntity->atkGainPart ? m_pEntity->atkGainPart->GetValueByShortcut() : 0;
    data.nDamageGain = nGain + pConfig->nAttackDamageGain;
    data.fChargePercent = 1;
    return data;
}

void CAttackKit::Shake(eFightStrength eStrength) {
    switch (eStrength) {
        case eFightStrength::Heavy: return CCameraMgr::Instance().Shake(eCameraShakeType::Heavy);
        case eFightStrength::Normal: return CCameraMgr::Instance().Shake(eCameraShakeType::Normal);
        case eFightStrength::Slight: return CCameraMgr::Instance().Shake(eCameraShakeType::Slight);
        case eFightStrength::Null: return;
    }
}

void CAttackKit::Launch(engine::Node& templateRoot, int nAmmoID, engine::Vec2 v2Dir, const sFightData& pFightData,
                        float fFlySpeed, float fFlyDist) const {
    if (!m_pEntity) return;
    CAmmo* pAmmo = AimShot(templateRoot, m_pEntity->GetNode(), v2Dir);
    if (!pAmmo) return;
    // The shot gets its own copy of the attack, so one record can serve several shots. If Create
    // refuses, the shot is released before it is configured or activated.
    if (!pAmmo->Create(pFightData.Copy(), fFlySpeed, fFlyDist)) return pAmmo->Release();
    pAmmo->InitializeWithAmmoConfig(nAmmoID);
    pAmmo->Active();
}

CAmmo* CAttackKit::AimShot(const engine::Node& templateRoot, const engine::Node& from, engine::Vec2 v2Dir) {
    engine::Node& shot = templateRoot.CloneAt(from.Position(), from.Angles());
    // The turn is measured from the copy's own right axis and added to the angles it took over, so
    // the shooter's facing cancels out: facing 90 degrees with a direction of 180, the turn is 90
    // and the shot ends at 180.
    const float fTurn = CVectorUtil::Angle_360(shot.Right(), {v2Dir.x, v2Dir.y, 0});
    shot.SetAngles(shot.Angles() + engine::Vec3(0, 0, fTurn));
    auto* pAmmo = shot.Get<CAmmo>();
    // The copy already exists at this point, so it has to be destroyed before giving up or it
    // would stay behind.
    if (!pAmmo) {
        shot.Destroy();
        return nullptr;
    }
    CGameSceneMgr::ForceInitializeLaunchNode(shot);
    return pAmmo;
}

void CAttackKit::Wear(CEquipment& weapon, const engine::Callback<>& beforeBreak) const {
    WearOf(EntityParts::CustomIDOf(m_pEntity), weapon, beforeBreak);
}

void CAttackKit::WearOf(int nCustomID, CEquipment& weapon, const engine::Callback<>& beforeBreak) {
    if (!WearsOut(weapon)) return;
    weapon.SetEndurance(weapon.nEndurance() - 1, true);
    // From 2 the endurance drops to 1 and the method ends here; from 1 it drops to 0 and the break
    // below runs.
    if (weapon.nEndurance() > 0) return;
    // Id, name and repairability are read before the callback runs, so nothing after it touches
    // the weapon.
    const engine::Uid weaponUID = weapon.UID();
    const std::string szName = weapon.pConfig()->Name();
    const bool bRepairable = weapon.pConfig()->nConditionRepair != 0;
    beforeBreak();
    PlaySound2D(kSoundWeaponBreak);
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) {
        pTips->ShowFlowTips(bRepairable ? eTipsUrgentType::Warning : eTipsUrgentType::Error,
                            Tr(bRepairable ? Texts::kBrokenRepairable : Texts::kBrokenForGood, szName));
    }
    if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get()) {
        // Owner and wearer are the same custom id here, whereas UseOneUnitOf takes them apart.
        pEquipment->UnEquipEquipment(weaponUID, nCustomID, nCustomID);
    }
}

void CAttackKit::UseOneUnit(CEquipment& item) const {
    if (!m_pEntity) return;
    // The item belongs to this entity, but the character passed on is the scene's current one,
    // whose id may differ.
    UseOneUnitOf(item, m_pEntity->nCustomID, CGameSceneMgr::GetCurrentChararcterCustomID());
}

void CAttackKit::UseOneUnitOf(CEquipment& item, int nCustomID_Belong, int nCustomID_Character) {
    const int nNumber = item.nNumber();
    // A stack of 3 becomes 2 and stays in the hand. A stack of 1 goes on to be set to 0 and
    // unequipped.
    if (nNumber > 1) return item.SetNum(nNumber - 1, true);
    item.SetNum(0, false);
    if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get()) {
        pEquipment->UnEquipEquipment(item.UID(), nCustomID_Belong, nCustomID_Character);
    }
}

void CAttackKit::FillBar(engine::Slider& bar, float fSeconds, engine::Callback<> onFull) {
    bar.GetNode().SetActive(true);
    // An earlier slide must be stopped first, or two would move the same bar and the old one could
    // still call back.
    engine::tween::Kill(bar);
    bar.SetValue(0);
    engine::tween::Slide(bar, 1, fSeconds).Linear().Then(std::move(onFull));
}

void CAttackKit::StopBar(engine::Slider* pBar) {
    if (!pBar) return;
    // Stopped before hiding, so that no slide goes on filling a bar out of sight.
    engine::tween::Kill(*pBar);
    pBar->GetNode().SetActive(false);
}

void CAttackKit::SetBarTips(engine::Slider& bar, const std::string& szText) {
    auto* pTips = bar.GetNode().Find<engine::Text>("Lb_Tips");
    if (!pTips) return;
    pTips->SetText(szText);
    // The strip that the words sit on goes with them: an empty strip is a blob over the head.
    if (engine::Node* pStrip = pTips->GetNode().Parent(); pStrip && pStrip->Name() == kTipsStrip)
        pStrip->SetActive(!szText.empty());
}

// Generates the shared members for CEntity in this source. The header declares them extern, so
// without this line their users would not link.
template class TAttackKitParts<CEntity>;
