#include "player/behaviors/attack/charged_attacks.h"

#include "combat/entity.h"
#include "combat/fight/fight_unit.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "core/game_obj_util.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "hud/aim/aim_indicators.h"
#include "hud/input/input_main_character.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;

constexpr int kPropNoiseRadius = 51;
constexpr int kPropAttackMoveSpeed = 103;
constexpr int kPropChargeTime = 203;
constexpr int kPropAttackDoTime = 204;
constexpr int kPropAttackRange = 205;
constexpr int kPropAngleStart = 206;
constexpr int kPropAngleEnd = 207;
constexpr int kPropShootInterval = 211;
constexpr int kPropFlySpeed = 212;
constexpr int kPropEnergyCost = 405;

/// Defaults for a character that lacks the property, in thousandths.
constexpr int kDefaultMoveSpeed = 500;
constexpr int kDefaultTime = 1;
constexpr int kDefaultRange = 100;
constexpr int kDefaultAngle = 1;

/// A rapid-fire gun's cone stays faint, since it is shown all the while the gun is out.
constexpr float kRapidFireAimAlpha = 0.2f;

}  // namespace

IAttackRig* CChargedAttackBehavior::Rig() const {
    return dynamic_cast<IAttackRig*>(character());
}

CUIOperationAttack* CChargedAttackBehavior::Indicator() const {
    const IAttackRig* pRig = Rig();
    if (!pRig) return nullptr;
    return m_kind.bRanged ? pRig->GetAttackIndicator_Far() : pRig->GetAttackIndicator_Near();
}

bool CChargedAttackBehavior::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    if (!Kit().CanUse({.bEnergy = true, .bAmmo = m_kind.bRanged}, szReason)) return false;
    return !m_bAttackDo;
}

void CChargedAttackBehavior::OnActive(const engine::Any& /*obj*/) {
    m_bAttackDo = false;
    const CAttackKit kit = Kit();
    IAttackRig* pRig = Rig();
    const float fChargeTime = kit.Scaled(kPropChargeTime, kDefaultTime);
    if (pRig) {
        pRig->ShowFoot();
        if (CCharacterAnimationPart* pAnimation = pRig->GetAnimationPart()) {
            pAnimation->PlayAnimation(eCharacterAnimationEnum::gongji_pre,
                                      1 / kit.Seconds(kPropChargeTime, kDefaultTime));
        }
    }
    if (CUIOperationAttack* pIndicator = Indicator()) {
        pIndicator->Show(kit.Scaled(kPropAttackRange, kDefaultRange), kit.Scaled(kPropAngleStart, kDefaultAngle),
                         kit.Scaled(kPropAngleEnd, kDefaultAngle), fChargeTime);
    }
    Events::Sub(this, eMSG::Equipment_Change);
    OnAimStart();
}

void CChargedAttackBehavior::SetInput(const sUIInputData& input) {
    if (input.GetJoystick() == eJoystick::Attack) return OnAttackInput(input);
    if (input.GetJoystick() == eJoystick::Move) Walk(input);
}

void CChargedAttackBehavior::OnAttackInput(const sUIInputData& input) {
    if (m_bAttackDo) return;
    const CAttackKit kit = Kit();
    if (CAttackKit::IsHeld(input.eInput)) return kit.Face(input.v2Dir);
    if (input.eInput == eInput::Cancel) {
        if (CUIOperationAttack* pIndicator = Indicator()) pIndicator->Hide();
        return End();
    }
    if (!CAttackKit::IsLetGo(input.eInput)) return;
    m_bAttackDo = true;
    if (CUIOperationAttack* pIndicator = Indicator()) {
        fCurAngle = pIndicator->GetCurAngle();
        fChargePercent = pIndicator->GetCurPercent();
        pIndicator->Hide();
    }
    const IAttackRig* pRig = Rig();
    if (CCharacterAnimationPart* pAnimation = pRig ? pRig->GetAnimationPart() : nullptr) {
        pAnimation->PlayAnimation(eCharacterAnimationEnum::gongji_do, 1 / kit.Seconds(kPropAttackDoTime, kDefaultTime),
                                  {this, &CChargedAttackBehavior::Attack}, {this, &CChargedAttackBehavior::AttackEnd},
                                  false);
    }
}

void CChargedAttackBehavior::Walk(const sUIInputData& input) const {
    IAttackRig* pRig = Rig();
    if (input.eInput == eInput::PointerUpdate) {
        const CAttackKit kit = Kit();
        kit.Step(input.v2Dir, kit.Scaled(kPropAttackMoveSpeed, kDefaultMoveSpeed));
        if (pRig) pRig->WalkFoot(engine::Normalized(input.v2Dir));
    } else if (CAttackKit::IsLetGo(input.eInput) && pRig) {
        pRig->StopFoot();
    }
}

void CChargedAttackBehavior::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::Equipment_Change) return;
    if (m_kind.szLogOnEquipmentChange) engine::LogInfo("{}", m_kind.szLogOnEquipmentChange);
    End();
}

void CChargedAttackBehavior::OnRelease() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CChargedAttackBehavior::Leave() {
    if (IAttackRig* pRig = Rig()) pRig->HideFoot();
    if (CUIOperationAttack* pIndicator = Indicator()) pIndicator->Hide();
    m_bAttackDo = false;
    Events::UnSub(this, eMSG::Equipment_Change);
    OnLeave();
}

CMainCharacterBehavior_Attack_Jinzhan::CMainCharacterBehavior_Attack_Jinzhan()
    : CChargedAttackBehavior({eCharacterBehaviorEnum::MainCharacter_Attack_Jinzhan, false, "MainCharacter_Jinzhan"}) {}

void CMainCharacterBehavior_Attack_Jinzhan::OnActive(const engine::Any& obj) {
    m_bAttackHit = false;
    CChargedAttackBehavior::OnActive(obj);
}

void CMainCharacterBehavior_Attack_Jinzhan::Attack() {
    const CAttackKit kit = Kit();
    if (kit.CurEnergy() < 1) return;
    const CEquipment* pWeapon = kit.Shortcut();
    const sEquipmentConfig* pConfig = pWeapon ? pWeapon->pEquipmentConfig() : nullptr;
    if (!pConfig) return;
    const sFightData data = kit.ChargedAttack(*pWeapon, fChargePercent, kit.Facing());
    const auto listResult =
        CFightUnit::AttackWithSector(kit.Position(), kit.Facing(), fCurAngle,
                                     kit.Scaled(kPropAttackRange, kDefaultRange), data, true, CFightUnit::kNoCap);
    m_bAttackHit = !listResult.empty();
    if (!m_bAttackHit) {
        kit.PlaySound(pConfig->szAudio_AttackMiss);
    } else {
        kit.PlaySound(fChargePercent >= 1 ? pConfig->szAudio_AttackNormal : pConfig->szAudio_AttackWeak);
    }
    if (IAttackRig* pRig = Rig()) pRig->MakeNoise(kit.Scaled(kPropNoiseRadius, 0));
    CAttackKit::Shake(data.eStrength);
    kit.SpendEnergy(kit.Prop(kPropEnergyCost, 0));
}

void CMainCharacterBehavior_Attack_Jinzhan::AttackEnd() {
    const bool bHit = m_bAttackHit;
    const CAttackKit kit = Kit();
    m_bAttackHit = false;
    ClearAttack();
    End();
    if (!bHit) return;
    if (CEquipment* pWeapon = kit.Shortcut()) kit.Wear(*pWeapon);
}

const sEquipmentConfig* CRangedAttackBehavior::LoadShot(bool bNeedEnergy, CEquipment*& pWeapon) {
    const CAttackKit kit = Kit();
    if (bNeedEnergy && kit.CurEnergy() < 1) return nullptr;
    pWeapon = kit.Shortcut();
    if (!pWeapon || !pWeapon->pEquipmentConfig()) return nullptr;
    return TakeAim(*pWeapon);
}

const sEquipmentConfig* CRangedAttackBehavior::TakeAim(CEquipment& weapon) {
    if (!Kit().HasAmmo(weapon)) {
        // The next state's animation replaces the strike and its end event, so the weapon does not wear.
        if (CCharacterStateBase* pState = owner()) pState->End();
        return nullptr;
    }
    return FindConfig<sEquipmentConfig>(weapon.pEquipmentConfig()->nAmmo).get();
}

engine::Node* CRangedAttackBehavior::ShotTemplate(const sEquipmentConfig& ammo) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(ammo.szPrefabName);
    return pTemplate ? &pTemplate->Root() : nullptr;
}

float CRangedAttackBehavior::RandomTurn() const {
    const CUIOperationAttack* pIndicator = Indicator();
    const float fAngle = pIndicator ? pIndicator->GetCurAngle() : fCurAngle;
    return engine::RandomFloat(-fAngle / 2, fAngle / 2);
}

void CRangedAttackBehavior::Fire(engine::Node* pTemplate, const CEquipment& weapon, int nAmmoID, engine::Vec2 v2Dir,
                                 float fCharge) const {
    if (!pTemplate) return;
    const CAttackKit kit = Kit();
    const sFightData data = kit.ChargedAttack(weapon, fCharge, v2Dir);
    const auto pAmmo = FindConfig<sEquipmentConfig>(nAmmoID);
    const float fFlySpeed =
        static_cast<float>(kit.Prop(kPropFlySpeed, 0) + (pAmmo ? pAmmo->nFlySpeed : 0)) / DGameConfig::fPropertyScale;
    kit.Launch(*pTemplate, nAmmoID, v2Dir, data, fFlySpeed, kit.Scaled(kPropAttackRange, 0));
}

void CRangedAttackBehavior::AfterShot(const CEquipment& weapon, const std::string& szSound, eFightStrength eShake,
                                      bool bSpendEnergy) {
    const CAttackKit kit = Kit();
    if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get()) {
        pEquipment->ReduceAmmo(weapon.UID(), CGameSceneMgr::GetCurrentChararcterCustomID());
    }
    kit.PlaySound(szSound);
    if (IAttackRig* pRig = Rig()) pRig->MakeNoise(kit.Scaled(kPropNoiseRadius, 0));
    CAttackKit::Shake(eShake);
    if (bSpendEnergy) kit.SpendEnergy(kit.Prop(kPropEnergyCost, 0));
}

void CRangedAttackBehavior::EndAndWear() {
    const CAttackKit kit = Kit();
    ClearAttack();
    End();
    if (CEquipment* pWeapon = kit.Shortcut()) kit.Wear(*pWeapon);
}

CMainCharacterBehavior_Attack_Yuancheng::CMainCharacterBehavior_Attack_Yuancheng()
    : CRangedAttackBehavior({eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng, true, "MainCharacter_Yuancheng"}) {
}

void CMainCharacterBehavior_Attack_Yuancheng::MoveCameraEffect(engine::Vec3 v3Local) const {
    const CCharacterBase* pCharacter = character();
    if (!pCharacter) return;
    if (engine::Node* pEffect = CGameObjUtil::SeekNodeFromRootNode(&pCharacter->GetNode(), "CameraEffect")) {
        pEffect->SetLocalPosition(v3Local);
    }
}

void CMainCharacterBehavior_Attack_Yuancheng::Attack() {
    const CAttackKit kit = Kit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = LoadShot(true, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(kit.Facing(), RandomTurn());
    Fire(ShotTemplate(*pAmmo), *pWeapon, weapon.nAmmo, v2Dir, fChargePercent);
    const bool bFull = fChargePercent >= 1;
    AfterShot(*pWeapon, bFull ? weapon.szAudio_AttackNormal : weapon.szAudio_AttackWeak,
              bFull ? weapon.eStrength_Full : weapon.eStrength_NotFull, true);
}

CMainCharacterBehavior_Attack_YuanchengMulti::CMainCharacterBehavior_Attack_YuanchengMulti(
    eCharacterBehaviorEnum eBehavior)
    : CRangedAttackBehavior({eBehavior, true, nullptr}) {}

void CMainCharacterBehavior_Attack_YuanchengMulti::Attack() {
    const CAttackKit kit = Kit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = LoadShot(true, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    if (engine::Node* pTemplate = ShotTemplate(*pAmmo)) {
        const CUIOperationAttack* pIndicator = Indicator();
        const float fAngle = pIndicator ? pIndicator->GetCurAngle() : fCurAngle;
        const int nNum = m_nAmmoNum();
        const float fStep = fAngle / static_cast<float>(nNum);
        for (int i = 0; i < nNum; ++i) {
            // Every projectile but the first turns half a step further, so the fan leans to one side.
            float fOffset = fStep * static_cast<float>(i) - fAngle / 2;
            if (i != 0) fOffset += -fStep / 2;
            Fire(pTemplate, *pWeapon, weapon.nAmmo, CVectorUtil::RotationMatrix(kit.Facing(), fOffset), fChargePercent);
        }
    }
    AfterShot(*pWeapon, weapon.szAudio_AttackNormal, weapon.eStrength_Full, true);
}

CMainCharacterBehavior_Attack_YuanchengMulti3::CMainCharacterBehavior_Attack_YuanchengMulti3()
    : CMainCharacterBehavior_Attack_YuanchengMulti(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng3) {}

CMainCharacterBehavior_Attack_YuanchengMulti5::CMainCharacterBehavior_Attack_YuanchengMulti5()
    : CMainCharacterBehavior_Attack_YuanchengMulti(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng5) {}

CMainCharacterBehavior_Attack_YuanchengLianFa::CMainCharacterBehavior_Attack_YuanchengLianFa()
    : CRangedAttackBehavior({eCharacterBehaviorEnum::MainCharacter_Attack_YuanchengLianfa, true, nullptr}) {}

bool CMainCharacterBehavior_Attack_YuanchengLianFa::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    return Kit().CanUse({.bEnergy = false, .bAmmo = true}, szReason);
}

void CMainCharacterBehavior_Attack_YuanchengLianFa::OnAimStart() {
    if (CUIOperationAttack* pIndicator = Indicator()) {
        pIndicator->Fade(0, kRapidFireAimAlpha, Kit().Scaled(kPropChargeTime, kDefaultTime));
    }
    SetShootButtonEnable(true);
    m_fTimeCount = 0;
}

void CMainCharacterBehavior_Attack_YuanchengLianFa::SetInput(const sUIInputData& input) {
    switch (input.GetJoystick()) {
        case eJoystick::Shoot:
            if (input.eInput == eInput::PointerDown) {
                m_fTimeCount = 0;
                return Attack();
            }
            if (input.eInput != eInput::PointerUpdate) return;
            m_fTimeCount += engine::Time::Delta();
            if (m_fTimeCount < Kit().Scaled(kPropShootInterval, kDefaultTime)) return;
            Attack();
            m_fTimeCount = 0;
            return;
        case eJoystick::Attack:
            if (CAttackKit::IsHeld(input.eInput)) return Kit().Face(input.v2Dir);
            return End();
        case eJoystick::Move: return Walk(input);
        default: return;
    }
}

void CMainCharacterBehavior_Attack_YuanchengLianFa::Attack() {
    const CAttackKit kit = Kit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = LoadShot(false, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(kit.Facing(), RandomTurn());
    Fire(ShotTemplate(*pAmmo), *pWeapon, weapon.nAmmo, v2Dir, 1);
    AfterShot(*pWeapon, weapon.szAudio_AttackNormal, weapon.eStrength_Full, false);
    kit.Wear(*pWeapon, {this, [this] { End(); }});
}

void CMainCharacterBehavior_Attack_YuanchengLianFa::SetShootButtonEnable(bool bEnable) {
    CUIBase* pWnd = CUIMgr::Instance().GetWnd(CUI_Game_Input_MainCharacter::kID);
    if (auto* pInput = dynamic_cast<CUI_Game_Input_MainCharacter*>(pWnd)) pInput->SetShootJoystickEnable(bEnable);
}
