#include "player/behaviors/attack/use_item_behavior.h"

#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "engine/scene/time.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"
#include "world/game_scene_mgr.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;

constexpr int kPropAttackMoveSpeed = 103;
constexpr int kDefaultMoveSpeed = 500;

}  // namespace

CMainCharacterBehavior_Attack_UseMaterial::CMainCharacterBehavior_Attack_UseMaterial()
    : CCharacterBehaviorBase(eCharacterBehaviorEnum::MainCharacter_Attack_UseMaterial) {}

IAttackRig* CMainCharacterBehavior_Attack_UseMaterial::Rig() const {
    return dynamic_cast<IAttackRig*>(character());
}

bool CMainCharacterBehavior_Attack_UseMaterial::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return engine::Time::SinceSceneLoad() - m_fLastExitTime >= kPauseSeconds;
}

void CMainCharacterBehavior_Attack_UseMaterial::OnActive(const engine::Any& /*obj*/) {
    IAttackRig* pRig = Rig();
    if (pRig) {
        pRig->ShowFoot();
        if (CCharacterAnimationPart* pAnimation = pRig->GetAnimationPart()) {
            pAnimation->PlayAnimation(eCharacterAnimationEnum::caozuo_0, 1);
        }
    }
    Events::Sub(this, eMSG::Equipment_Change);
    const CEquipment* pItem = Kit().Shortcut();
    if (!pItem || pItem->nNumber() == 0) return End();
    if (engine::Slider* pBar = pRig ? pRig->GetOperateBar() : nullptr) {
        const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
        CAttackKit::FillBar(*pBar, pConfig ? pConfig->fPlaceTime : 0,
                            {this, &CMainCharacterBehavior_Attack_UseMaterial::OnFinishCallback});
        CAttackKit::SetBarTips(*pBar, pItem->pConfig()->szStringUseTips);
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::SetInput(const sUIInputData& input) {
    const CAttackKit kit = Kit();
    IAttackRig* pRig = Rig();
    switch (input.GetJoystick()) {
        case eJoystick::Attack:
            switch (input.eInput) {
                case eInput::PointerDown:
                case eInput::PointerUpdate:
                case eInput::StartLongPress: return kit.Face(input.v2Dir);
                default: return End();
            }
        case eJoystick::Move:
            if (!pRig) return;
            switch (input.eInput) {
                case eInput::PointerUpdate:
                    kit.Step(input.v2Dir, kit.Scaled(kPropAttackMoveSpeed, kDefaultMoveSpeed));
                    return pRig->WalkFoot(engine::Normalized(input.v2Dir));
                case eInput::PointerUp:
                case eInput::PointerUpLongPress: return pRig->HideFoot();
                case eInput::PointerDown:
                case eInput::StartLongPress: return pRig->ShowFoot();
                case eInput::Cancel: return;
            }
            return;
        default: return;
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::OnFinishCallback() {
    const CEquipment* pItem = Kit().Shortcut();
    if (!pItem) return End();
    const int nNumber = pItem->nNumber();
    const engine::Uid itemUID = pItem->UID();
    const int nCustomID = entity() ? entity()->nCustomID : 0;
    End();
    if (nNumber == 0) return;
    if (CMaterial* pMaterial =
            Systems().materialSystem ? Systems().materialSystem->GetMaterialByUID(itemUID) : nullptr) {
        pMaterial->Use(CGameSceneMgr::GetCurrentCharacterUID());
    }
    SpendOneUnit(itemUID, nNumber, nCustomID);
}

void CMainCharacterBehavior_Attack_UseMaterial::SpendOneUnit(engine::Uid itemUID, int nNumberBefore, int nCustomID) {
    // An item's own use step may already have taken its unit, or even destroyed it: one use is one unit.
    const IMaterialSystem* pMaterials = Systems().materialSystem.Get();
    auto* pItem = AsEquipment(pMaterials ? pMaterials->GetMaterialByUID(itemUID) : nullptr);
    if (!pItem) return;
    const int nNumber = pItem->nNumber();
    if (nNumber < nNumberBefore && nNumber > 0) return;
    if (nNumber > 1) return pItem->SetNum(nNumber - 1, true);
    pItem->SetNum(0, false);
    if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get()) {
        pEquipment->UnEquipEquipment(itemUID, nCustomID, CGameSceneMgr::GetCurrentChararcterCustomID());
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/,
                                                          const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Equipment_Change) End();
}

void CMainCharacterBehavior_Attack_UseMaterial::OnRelease() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CMainCharacterBehavior_Attack_UseMaterial::OnEnd() {
    m_fLastExitTime = engine::Time::SinceSceneLoad();
    Leave();
}

void CMainCharacterBehavior_Attack_UseMaterial::Leave() {
    IAttackRig* pRig = Rig();
    if (pRig) pRig->HideFoot();
    Events::UnSub(this, eMSG::Equipment_Change);
    CAttackKit::StopBar(pRig ? pRig->GetOperateBar() : nullptr);
}
