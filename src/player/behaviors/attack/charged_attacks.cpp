/*
 * Gives the shared charged-attack templates what they need to run for the single-player character.
 * Its kit turns their requests for legs, body animation, indicators, noise, hits and shots into
 * calls on the character's rig, the fight code and the equipment system. A behaviour asks MakeKit
 * for a kit whenever it needs one and keeps no copy in a member, so a kit holds only borrowed
 * pointers and no attack state. The file also instantiates the templates for this family and
 * builds the two fan behaviours.
 */
#include "player/behaviors/attack/charged_attacks.h"

#include "combat/entity.h"
#include "combat/fight/fight_unit.h"
#include "combat/properties/prop_value.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "core/game_obj_util.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "hud/aim/aim_indicators.h"
#include "hud/input/input_main_character.h"
#include "items/equipment/equipment_system.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/behaviors/attack/charged_attacks_impl.h"
#include "player/behaviors/operate/reach_hint.h"
#include "player/behaviors/rig_body.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// A drawn bow or gun looks this far ahead.
constexpr engine::Vec3 kLookAhead{3, 0, 0};

}  // namespace

/// The single-player character's kit: the shared one, with its rig for legs, indicators and noise. Its hits and
/// shots land at once on this machine.
class sAttackFamily::Kit : public CAttackKit {
public:
    Kit(CEntity* pEntity, IAttackRig* pRig, CCharacterBase* pCharacter)
        : CAttackKit(pEntity), m_pEntity(pEntity), m_pRig(pRig), m_pCharacter(pCharacter) {}

    // Null without a rig, so callers test the result before they show, read or hide it.
    CUIOperationAttack* Indicator(bool bRanged) const {
        if (!m_pRig) return nullptr;
        return bRanged ? m_pRig->GetAttackIndicator_Far() : m_pRig->GetAttackIndicator_Near();
    }
    void ShowFoot() const {
        if (m_pRig) m_pRig->ShowFoot();
    }
    void HideFoot() const {
        if (m_pRig) m_pRig->HideFoot();
    }
    void WalkFoot(engine::Vec2 v2Dir) const {
        if (m_pRig) m_pRig->WalkFoot(v2Dir);
    }
    void StopFoot() const {
        if (m_pRig) m_pRig->StopFoot();
    }
    // Without a rig or an animation part nothing plays and both callbacks are dropped, so a
    // strike's trigger and end do not come from here.
    void PlayBody(eCharacterAnimationEnum eAnim, float fSpeed, engine::Callback<> onTrigger,
                  engine::Callback<> onEnd) const {
        if (CCharacterAnimationPart* pAnimation = m_pRig ? m_pRig->GetAnimationPart() : nullptr)
            pAnimation->PlayAnimation(eAnim, fSpeed, std::move(onTrigger), std::move(onEnd), false);
    }
    void MakeNoise() const {
        if (m_pRig) m_pRig->MakeNoise(Scaled(DPropertyKey::s_shengyin_radius, 0));
    }
    // Shifts the node called CameraEffect under the character's root. Looking back sets its local
    // position to zero rather than to a remembered one, so another offset on that node would be
    // lost.
    void LookAhead(bool bLook) const {
        if (!m_pCharacter) return;
        if (engine::Node* pEffect = CGameObjUtil::SeekNodeFromRootNode(&m_pCharacter->GetNode(), "CameraEffect"))
            pEffect->SetLocalPosition(bLook ? kLookAhead : engine::Vec3{});
    }

    // Melee and ranged attacks share one calculation here. They keep separate names because the
    // shared templates call each by its own.
    sFightData MeleeAttack(const CEquipment& weapon, float fCharge, engine::Vec2 v2Dir) const {
        return ChargedAttack(weapon, fCharge, v2Dir);
    }
    sFightData RangedAttack(const CEquipment& weapon, float fCharge, engine::Vec2 v2Dir) const {
        return ChargedAttack(weapon, fCharge, v2Dir);
    }
    // True when at least one target was hit. The melee behaviour picks its sound by this and wears
    // the weapon only after a hit.
    bool Strike(float fAngle, float fDistance, const sFightData& data) const {
        const bool bHit =
            !CFightUnit::AttackWithSector(Position(), Facing(), fAngle, fDistance, data, true, CFightUnit::kNoCap)
                 .empty();
        // A weapon does nothing to a tree or a rock: say what does.
        if (!bHit) HintAtWorkAhead(m_pEntity, Position(), Facing());
        return bHit;
    }
    // The direction is the flight's own and may differ from the one the fight data was built with.
    // A prefab that does not load launches nothing.
    void Fire(const sEquipmentConfig& ammo, int nAmmoID, engine::Vec2 v2Dir, const sFightData& data, float fFlySpeed,
              float fFlyDist) const {
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(ammo.szPrefabName);
        if (pTemplate) Launch(pTemplate->Root(), nAmmoID, v2Dir, data, fFlySpeed, fFlyDist);
    }
    void ReduceAmmo(const CEquipment& weapon) const {
        if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get())
            pEquipment->ReduceAmmo(weapon.UID(), CGameSceneMgr::GetCurrentChararcterCustomID());
    }

private:
    // Borrowed, not owned: a kit must not outlive the character it was made for.
    CEntity* m_pEntity;
    IAttackRig* m_pRig;
    CCharacterBase* m_pCharacter;
};

sAttackFamily::Kit sAttackFamily::MakeKit(CEntity* pEntity, CCharacterBase* pCharacter) {
    return Kit(pEntity, RigOf(pCharacter), pCharacter);
}

// The cast gives null for a window that is absent or of another type, and the call then does
// nothing.
void sAttackFamily::SetShootButtonEnable(bool bEnable) {
    CUIBase* pWnd = CUIMgr::Instance().GetWnd(CUI_Game_Input_MainCharacter::kID);
    if (auto* pInput = dynamic_cast<CUI_Game_Input_MainCharacter*>(pWnd)) pInput->SetShootJoystickEnable(bEnable);
}

// The kit is only declared in the header and becomes complete in this file, so the template
// members that use it are instantiated here.
template class TChargedAttackBehavior<sAttackFamily>;
template class TBehavior_Attack_Jinzhan<sAttackFamily>;
template class TRangedAttackBehavior<sAttackFamily>;
template class TBehavior_Attack_Yuancheng<sAttackFamily>;
template class TBehavior_Attack_YuanchengMul<sAttackFamily>;
template class TBehavior_Attack_YuanchengLianFa<sAttackFamily>;

// The null text means that an equipment change ends the fan without a log line.
CMainCharacterBehavior_Attack_YuanchengMulti3::CMainCharacterBehavior_Attack_YuanchengMulti3()
    : TBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng3, nullptr) {}

CMainCharacterBehavior_Attack_YuanchengMulti5::CMainCharacterBehavior_Attack_YuanchengMulti5()
    : TBehavior_Attack_YuanchengMul(eCharacterBehaviorEnum::MainCharacter_Attack_Yuancheng5, nullptr) {}
