/*
 * Carries a charged attack from aiming to the end of its strike, for whichever family supplies the
 * kit. Activation shows the cone and starts the charge animation; releasing the attack joystick
 * stores the cone's angle and charge and plays the strike, whose callbacks run Attack and then
 * AttackEnd. The ranged behaviours share the steps of loading, firing and paying for a shot, while
 * the rapid-fire gun replaces the input handling and fires straight from the shoot button. The
 * ways out meet in Leave, which hides the legs and the cone, clears the strike flag and drops the
 * equipment subscription. Code that runs after End works on locals taken before it.
 */
#pragma once

// The shared charged attacks' steps; included where a family of characters instantiates them, after the aim
// indicators' header, which this folder may not include from a header.

#include "combat/properties/prop_value.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "items/materials/material.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/behaviors/attack/charged_attacks.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"

namespace charged_attack_detail {

/// Defaults for a character that lacks the property, in thousandths.
inline constexpr int kDefaultTime = 1;
inline constexpr int kDefaultRange = 100;
inline constexpr int kDefaultAngle = 1;

/// A rapid-fire gun's cone stays faint, since it is shown all the while the gun is out.
inline constexpr float kRapidFireAimAlpha = 0.2f;

}  // namespace charged_attack_detail

// Built anew on each call from the current entity and character, so nothing here has to be
// refreshed when they change.
template <class F>
typename TChargedAttackBehavior<F>::Kit TChargedAttackBehavior<F>::MakeKit() const {
    return F::MakeKit(this->entity(), this->character());
}

template <class F>
CUIOperationAttack* TChargedAttackBehavior<F>::Indicator() const {
    return MakeKit().Indicator(m_kind.bRanged);
}

// A refusal because a strike is still under way adds no reason text; only the kit's own check is
// given the string.
template <class F>
bool TChargedAttackBehavior<F>::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    if (!MakeKit().CanUse({.bEnergy = true, .bAmmo = m_kind.bRanged}, szReason)) return false;
    return !m_bAttackDo;
}

template <class F>
void TChargedAttackBehavior<F>::OnActive(const engine::Any& /*obj*/) {
    using namespace charged_attack_detail;
    m_bAttackDo = false;
    const Kit kit = MakeKit();
    kit.ShowFoot();
    // The speed is the inverse of the charge time: 2 seconds play the animation at 0.5, half a
    // second at 2. The default time is 1 thousandth rather than 0, which keeps this division
    // finite for a character without the property.
    kit.PlayBody(eCharacterAnimationEnum::gongji_pre, 1 / kit.Seconds(DPropertyKey::s_gongji_xulishijian, kDefaultTime),
                 {}, {});
    if (CUIOperationAttack* pIndicator = Indicator()) {
        pIndicator->Show(kit.Scaled(DPropertyKey::s_gongji_juli, kDefaultRange),
                         kit.Scaled(DPropertyKey::s_gongji_jiaodu_qishi, kDefaultAngle),
                         kit.Scaled(DPropertyKey::s_gongji_jiaodu_jieshu, kDefaultAngle),
                         kit.Scaled(DPropertyKey::s_gongji_xulishijian, kDefaultTime));
    }
    // Paired with the UnSub in Leave, and with the one in OnRelease for a behaviour that is
    // released without leaving first.
    Events::Sub(this, eMSG::Equipment_Change);
    // Comes after the indicator is shown, because the rapid-fire gun's override fades that same
    // indicator.
    OnAimStart();
}

template <class F>
void TChargedAttackBehavior<F>::SetInput(const sUIInputData& input) {
    if (input.GetJoystick() == eMainCharacterJoystickID::Attack) return OnAttackInput(input);
    if (input.GetJoystick() == eMainCharacterJoystickID::Move) Walk(input);
}

template <class F>
void TChargedAttackBehavior<F>::OnAttackInput(const sUIInputData& input) {
    using namespace charged_attack_detail;
    // After the release, further attack input is ignored, so a new drag can neither turn the body
    // nor start the strike again. Walking goes through Walk and stays possible.
    if (m_bAttackDo) return;
    const Kit kit = MakeKit();
    if (CAttackKit::IsHeld(input.eInput)) return kit.Face(input.v2Dir);
    // Cancelling ends the behaviour before the strike flag is set: no strike plays, and no energy
    // or ammunition is taken.
    if (input.eInput == sUIInputData::eInputType::Cancel) {
        if (CUIOperationAttack* pIndicator = Indicator()) pIndicator->Hide();
        return this->End();
    }
    if (!CAttackKit::IsLetGo(input.eInput)) return;
    m_bAttackDo = true;
    // Angle and charge are stored before the indicator is hidden. The strike's trigger comes later
    // in the animation and works with the charge as it stood at the release.
    if (CUIOperationAttack* pIndicator = Indicator()) {
        fCurAngle = pIndicator->GetCurAngle();
        fChargePercent = pIndicator->GetCurPercent();
        pIndicator->Hide();
    }
    // Only melee takes its default strike time from the family; ranged attacks use the shared one.
    const int nDoTimeDefault = m_kind.bRanged ? kDefaultTime : F::kMeleeDoTimeDefault;
    // The strike's speed is again the inverse of its time. Both callbacks name virtual methods, so
    // the derived weapon's Attack and AttackEnd are the ones that run.
    kit.PlayBody(eCharacterAnimationEnum::gongji_do,
                 1 / kit.Seconds(DPropertyKey::s_gongji_houyaoshijian, nDoTimeDefault),
                 {this, &TChargedAttackBehavior::Attack}, {this, &TChargedAttackBehavior::AttackEnd});
}

// The step takes the drag as it came, while the legs get only its direction. The body is not
// turned here, which lets the character walk one way and aim another.
template <class F>
void TChargedAttackBehavior<F>::Walk(const sUIInputData& input) const {
    using namespace charged_attack_detail;
    const Kit kit = MakeKit();
    if (input.eInput == sUIInputData::eInputType::PointerUpdate) {
        kit.Step(input.v2Dir, kit.Scaled(DPropertyKey::s_yisu_gongji, kDefaultMoveSpeed));
        kit.WalkFoot(engine::Normalized(input.v2Dir));
    } else if (CAttackKit::IsLetGo(input.eInput)) {
        kit.StopFoot();
    }
}

// Ends the attack even in the middle of a strike, since the stored angle and charge belong to the
// weapon that was in the hand.
template <class F>
void TChargedAttackBehavior<F>::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::Equipment_Change) return;
    if (m_kind.szLogOnEquipmentChange) engine::LogInfo("{}", m_kind.szLogOnEquipmentChange);
    this->End();
}

template <class F>
void TChargedAttackBehavior<F>::OnRelease() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

// Shared by shutting down, breaking off and ending. Clearing the flag here lets CanActive accept a
// new attack after a strike that was interrupted before its end callback. The weapon's own OnLeave
// runs last.
template <class F>
void TChargedAttackBehavior<F>::Leave() {
    const Kit kit = MakeKit();
    kit.HideFoot();
    if (CUIOperationAttack* pIndicator = Indicator()) pIndicator->Hide();
    m_bAttackDo = false;
    Events::UnSub(this, eMSG::Equipment_Change);
    OnLeave();
}

template <class F>
TBehavior_Attack_Jinzhan<F>::TBehavior_Attack_Jinzhan()
    : TChargedAttackBehavior<F>(
          {eCharacterBehaviorEnum::MainCharacter_Attack_Jinzhan, false, "MainCharacter_Jinzhan"}) {}

template <class F>
void TBehavior_Attack_Jinzhan<F>::OnActive(const engine::Any& obj) {
    // Forgets the hit of an earlier strike that was cut off before AttackEnd, which would
    // otherwise wear the weapon for a strike that missed.
    m_bAttackHit = false;
    TChargedAttackBehavior<F>::OnActive(obj);
}

template <class F>
void TBehavior_Attack_Jinzhan<F>::Attack() {
    using namespace charged_attack_detail;
    const auto kit = this->MakeKit();
    // With less than 1 energy the animation plays on, but nothing is hit or spent. The hit flag
    // stays false, so AttackEnd does not wear the weapon either.
    if (kit.CurEnergy() < 1) return;
    const CEquipment* pWeapon = kit.Shortcut();
    const sEquipmentConfig* pConfig = pWeapon ? pWeapon->pEquipmentConfig() : nullptr;
    if (!pConfig) return;
    const float fCharge = this->fChargePercent;
    const auto data = kit.MeleeAttack(*pWeapon, fCharge, kit.Facing());
    // The sector's angle is the one stored at the release, while its reach is read from the
    // property at this moment.
    m_bAttackHit = kit.Strike(this->fCurAngle, kit.Scaled(DPropertyKey::s_gongji_juli, F::kMeleeRangeDefault), data);
    if (!m_bAttackHit) {
        kit.PlaySound(pConfig->szAudio_AttackMiss);
    } else {
        // A charge of 1 or more counts as full. At 0.6 a hit plays the weak sound, and the fight
        // data is built from 0.6 as well.
        kit.PlaySound(fCharge >= 1 ? pConfig->szAudio_AttackNormal : pConfig->szAudio_AttackWeak);
    }
    // Noise, shake and energy cost follow a miss as well as a hit; only the sound and the wear
    // depend on hitting.
    kit.MakeNoise();
    CAttackKit::Shake(data.eStrength);
    kit.SpendEnergy(kit.Prop(DPropertyKey::s_tili_value_reduceByAttack, 0));
}

template <class F>
void TBehavior_Attack_Jinzhan<F>::AttackEnd() {
    // The flag and the kit are copied into locals first, because End may reset or release the
    // behaviour. After it, only these locals are used.
    const bool bHit = m_bAttackHit;
    const auto kit = this->MakeKit();
    m_bAttackHit = false;
    this->ClearAttack();
    this->End();
    if (!bHit) return;
    if (CEquipment* pWeapon = kit.Shortcut()) kit.Wear(*pWeapon);
}

// The checks run from energy to weapon to ammunition, and the ammunition's record is looked up
// last. Callers may use pWeapon only when the result is not null: on some failures it is already
// set, on others it is untouched.
template <class F>
const sEquipmentConfig* TRangedAttackBehavior<F>::LoadShot(bool bNeedEnergy, CEquipment*& pWeapon) {
    const auto kit = this->MakeKit();
    if (bNeedEnergy && kit.CurEnergy() < 1) return nullptr;
    pWeapon = kit.Shortcut();
    if (!pWeapon || !pWeapon->pEquipmentConfig()) return nullptr;
    if (!kit.HasAmmo(*pWeapon)) {
        // The next state's animation replaces the strike and its end event, so the weapon does not wear.
        if (CCharacterStateBase* pState = this->owner()) pState->End();
        return nullptr;
    }
    return FindConfig<sEquipmentConfig>(pWeapon->pEquipmentConfig()->nAmmo).get();
}

// An angle of 30 gives a turn between -15 and 15. The live cone is preferred to the stored angle,
// which matters for the rapid-fire gun: it never stores one, and its cone goes on changing while
// it fires.
template <class F>
float TRangedAttackBehavior<F>::RandomTurn() const {
    const CUIOperationAttack* pIndicator = this->Indicator();
    const float fAngle = pIndicator ? pIndicator->GetCurAngle() : this->fCurAngle;
    return engine::RandomFloat(-fAngle / 2, fAngle / 2);
}

template <class F>
void TRangedAttackBehavior<F>::Fire(const sEquipmentConfig& ammo, const CEquipment& weapon, engine::Vec2 v2Dir,
                                    float fCharge, bool bFlyAlongAim) const {
    using namespace charged_attack_detail;
    const auto kit = this->MakeKit();
    const auto data = kit.RangedAttack(weapon, fCharge, v2Dir);
    // The character's bonus and the ammunition's own speed are both in thousandths and are added
    // before scaling: 2000 and 6000 make 8000, a speed of 8.
    const float fFlySpeed = static_cast<float>(kit.Prop(DPropertyKey::s_gongji_feixingsudu, 0) + ammo.nFlySpeed) /
                            DGameConfig::fPropertyScale;
    // The flight distance falls back to 0 here, not to the default range that the cone is drawn
    // with.
    kit.Fire(ammo, weapon.pEquipmentConfig()->nAmmo, bFlyAlongAim ? v2Dir : kit.Facing(), data, fFlySpeed,
             kit.Scaled(DPropertyKey::s_gongji_juli, 0));
}

// Called once per release or rapid-fire shot, after the projectiles are sent, so a fan of five
// still takes one unit of ammunition and one energy cost.
template <class F>
void TRangedAttackBehavior<F>::AfterShot(const CEquipment& weapon, const std::string& szSound, eFightStrength eShake,
                                         bool bSpendEnergy) {
    using namespace charged_attack_detail;
    const auto kit = this->MakeKit();
    kit.ReduceAmmo(weapon);
    kit.PlaySound(szSound);
    kit.MakeNoise();
    CAttackKit::Shake(eShake);
    if (bSpendEnergy) kit.SpendEnergy(kit.Prop(DPropertyKey::s_tili_value_reduceByAttack, 0));
}

template <class F>
void TRangedAttackBehavior<F>::EndAndWear() {
    // The kit is made before End, so that the weapon can be worn afterwards without touching the
    // behaviour.
    const auto kit = this->MakeKit();
    this->ClearAttack();
    this->End();
    if (CEquipment* pWeapon = kit.Shortcut()) kit.Wear(*pWeapon);
}

template <class F>
TBehavior_Attack_Yuancheng<F>::TBehavior_Attack_Yuancheng()
    : TRangedAttackBehavior<F>(
          {eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng, true, "MainCharacter_Yuancheng"}) {}

template <class F>
void TBehavior_Attack_Yuancheng<F>::OnAimStart() {
    this->MakeKit().LookAhead(true);
}

// Undoes OnAimStart. Leave calls it for a cancelled or interrupted shot too, so the camera does
// not stay ahead of the character.
template <class F>
void TBehavior_Attack_Yuancheng<F>::OnLeave() {
    this->MakeKit().LookAhead(false);
}

template <class F>
void TBehavior_Attack_Yuancheng<F>::Attack() {
    const auto kit = this->MakeKit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = this->LoadShot(true, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    // The random turn is applied to the facing at the moment of the shot, not to the facing at the
    // release.
    const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(kit.Facing(), this->RandomTurn());
    const float fCharge = this->fChargePercent;
    this->Fire(*pAmmo, *pWeapon, v2Dir, fCharge, !F::kSingleShotsFlyAlongFacing);
    // The same threshold as for melee: a charge of 1 or more takes the full sound and shake,
    // anything less the weak ones.
    const bool bFull = fCharge >= 1;
    this->AfterShot(*pWeapon, bFull ? weapon.szAudio_AttackNormal : weapon.szAudio_AttackWeak,
                    bFull ? weapon.eStrength_Full : weapon.eStrength_NotFull, true);
}

template <class F>
TBehavior_Attack_YuanchengMul<F>::TBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum eBehavior,
                                                                const char* szLogOnEquipmentChange)
    : TRangedAttackBehavior<F>({eBehavior, true, szLogOnEquipmentChange}) {}

template <class F>
void TBehavior_Attack_YuanchengMul<F>::Attack() {
    const auto kit = this->MakeKit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = this->LoadShot(true, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    const CUIOperationAttack* pIndicator = this->Indicator();
    const float fAngle = pIndicator ? pIndicator->GetCurAngle() : this->fCurAngle;
    const int nNum = m_nAmmoNum();
    // With an angle of 30 and three projectiles the step is 10. The offsets come out as -15, then
    // 10 - 15 - 5 = -10, then 20 - 15 - 5 = 0.
    const float fStep = fAngle / static_cast<float>(nNum);
    for (int i = 0; i < nNum; ++i) {
        // Every projectile but the first turns half a step further, so the fan leans to one side.
        float fOffset = fStep * static_cast<float>(i) - fAngle / 2;
        if (i != 0) fOffset += -fStep / 2;
        // Fans fly along their own direction in every family; along the facing, all the
        // projectiles would share one line.
        this->Fire(*pAmmo, *pWeapon, CVectorUtil::RotationMatrix(kit.Facing(), fOffset), this->fChargePercent, true);
    }
    // Sound and shake are those of a full shot at any charge. The charge counts only in the fight
    // data of each projectile.
    this->AfterShot(*pWeapon, weapon.szAudio_AttackNormal, weapon.eStrength_Full, true);
}

template <class F>
TBehavior_Attack_YuanchengLianFa<F>::TBehavior_Attack_YuanchengLianFa()
    : TRangedAttackBehavior<F>({eCharacterBehaviorEnum::MainCharacter_Attack_YuanchengLianfa, true, nullptr}) {}

// Energy is not asked for, since these shots cost none. The strike flag is not tested because this
// behaviour's input never sets it.
template <class F>
bool TBehavior_Attack_YuanchengLianFa<F>::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    return this->MakeKit().CanUse({.bEnergy = false, .bAmmo = true}, szReason);
}

template <class F>
void TBehavior_Attack_YuanchengLianFa<F>::OnAimStart() {
    using namespace charged_attack_detail;
    if (CUIOperationAttack* pIndicator = this->Indicator()) {
        // The fade lasts as long as the charge time given to the cone in OnActive, so the two
        // finish together.
        pIndicator->Fade(0, kRapidFireAimAlpha,
                         this->MakeKit().Scaled(DPropertyKey::s_gongji_xulishijian, kDefaultTime));
    }
    SetShootButtonEnable(true);
    m_fTimeCount = 0;
}

template <class F>
void TBehavior_Attack_YuanchengLianFa<F>::SetInput(const sUIInputData& input) {
    using namespace charged_attack_detail;
    using eInput = sUIInputData::eInputType;
    switch (input.GetJoystick()) {
        case eMainCharacterJoystickID::Shoot:
            if (input.eInput == eInput::PointerDown) {
                // The press fires at once and restarts the count, so the next shot needs a full
                // interval of holding.
                m_fTimeCount = 0;
                return Attack();
            }
            if (input.eInput != eInput::PointerUpdate) return;
            // Time counts only on updates of the held button. With an interval of 0.25 s and
            // updates every 0.1 s, the third update reaches 0.3 and fires; the count then restarts
            // from 0 and the extra 0.05 is dropped.
            m_fTimeCount += engine::Time::Delta();
            if (m_fTimeCount < this->MakeKit().Scaled(DPropertyKey::s_gongji_lianfashesu, kDefaultTime)) return;
            Attack();
            m_fTimeCount = 0;
            return;
        case eMainCharacterJoystickID::Attack:
            if (CAttackKit::IsHeld(input.eInput)) return this->MakeKit().Face(input.v2Dir);
            // Anything but a held drag puts the aim away, a release as much as a cancel. No strike
            // is played.
            return this->End();
        case eMainCharacterJoystickID::Move: return this->Walk(input);
        default: return;
    }
}

template <class F>
void TBehavior_Attack_YuanchengLianFa<F>::Attack() {
    const auto kit = this->MakeKit();
    CEquipment* pWeapon = nullptr;
    const sEquipmentConfig* pAmmo = this->LoadShot(false, pWeapon);
    if (!pAmmo) return;
    const sEquipmentConfig& weapon = *pWeapon->pEquipmentConfig();
    const engine::Vec2 v2Dir = CVectorUtil::RotationMatrix(kit.Facing(), this->RandomTurn());
    // There is no charging here, so each shot counts as fully charged.
    this->Fire(*pAmmo, *pWeapon, v2Dir, 1, !F::kSingleShotsFlyAlongFacing);
    this->AfterShot(*pWeapon, weapon.szAudio_AttackNormal, weapon.eStrength_Full, false);
    // Wear is handed a callback that ends the behaviour. The other attacks end themselves before
    // wearing and pass none, but this one has to stay active between shots.
    kit.Wear(*pWeapon, {this, [this] { this->End(); }});
}
