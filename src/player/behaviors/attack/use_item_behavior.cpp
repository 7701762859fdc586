/*
 * Runs one use of the item in the hand, from starting the bar to taking the unit. OnActive starts
 * the bar with OnFinishCallback as its completion; meanwhile SetInput turns and walks the
 * character, or ends the use when the attack joystick is let go. A full bar ends the behaviour
 * first and applies the item afterwards, working from values copied beforehand. Ending, breaking
 * off and shutting down share Leave, which undoes what OnActive set up.
 */
#include "player/behaviors/attack/use_item_behavior.h"

#include "combat/entity.h"
#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "engine/scene/time.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/behaviors/rig_body.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"
#include "world/game_scene_mgr.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;

}  // namespace

CMainCharacterBehavior_Attack_UseMaterial::CMainCharacterBehavior_Attack_UseMaterial()
    : CCharacterBehaviorBase(eCharacterBehaviorEnum::MainCharacter_Attack_UseMaterial) {}

IAttackRig* CMainCharacterBehavior_Attack_UseMaterial::Rig() const {
    return RigOf(character());
}

void CMainCharacterBehavior_Attack_UseMaterial::Walk(engine::Vec2 v2Dir) const {
    const CAttackKit kit = Kit();
    kit.Step(v2Dir, kit.Scaled(DPropertyKey::s_yisu_gongji, kDefaultMoveSpeed));
    if (IAttackRig* pRig = Rig()) pRig->WalkFoot(engine::Normalized(v2Dir));
}

void CMainCharacterBehavior_Attack_UseMaterial::ShowFoot() const {
    if (IAttackRig* pRig = Rig()) pRig->ShowFoot();
}

void CMainCharacterBehavior_Attack_UseMaterial::HideFoot() const {
    if (IAttackRig* pRig = Rig()) pRig->HideFoot();
}

void CMainCharacterBehavior_Attack_UseMaterial::PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const {
    PlayRigBody(character(), eAnimation, fSpeed);
}

engine::Slider* CMainCharacterBehavior_Attack_UseMaterial::OperateBar() const {
    return RigBar(character());
}

engine::Uid CMainCharacterBehavior_Attack_UseMaterial::UserUID() const {
    return CGameSceneMgr::GetCurrentCharacterUID();
}

int CMainCharacterBehavior_Attack_UseMaterial::UserCustomID() const {
    return EntityParts::CustomIDOf(entity());
}

int CMainCharacterBehavior_Attack_UseMaterial::CharacterCustomID() const {
    return CGameSceneMgr::GetCurrentChararcterCustomID();
}

// Only the clock refuses here; an empty hand is let through and turned away in OnActive. The last
// exit time starts at 0, so the first second after the scene load refuses too. After an end at
// 12.5, a start at 13.2 is refused and one at 13.5 passes.
bool CMainCharacterBehavior_Attack_UseMaterial::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return engine::Time::SinceSceneLoad() - m_fLastExitTime >= kPauseSeconds;
}

void CMainCharacterBehavior_Attack_UseMaterial::OnActive(const engine::Any& /*obj*/) {
    ShowFoot();
    PlayBody(eCharacterAnimationEnum::caozuo_0, 1);
    Events::Sub(this, eMSG::Equipment_Change);
    const CEquipment* pItem = Shortcut();
    if (!pItem || pItem->nNumber() == 0) return End();
    if (engine::Slider* pBar = OperateBar()) {
        const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
        CAttackKit::FillBar(*pBar, pConfig ? pConfig->fPlaceTime : 0,
                            {this, &CMainCharacterBehavior_Attack_UseMaterial::OnFinishCallback});
        CAttackKit::SetBarTips(*pBar, pItem->pConfig()->UseTips());
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::SetInput(const sUIInputData& input) {
    switch (input.GetJoystick()) {
        case eJoystick::Attack:
            switch (input.eInput) {
                case eInput::PointerDown:
                case eInput::PointerUpdate:
                case eInput::StartLongPress: return Face(input.v2Dir);
                // Releases and a cancel land here and end the use before the bar is full, so no
                // unit is spent.
                default: return End();
            }
        case eJoystick::Move:
            switch (input.eInput) {
                case eInput::PointerUpdate: return Walk(input.v2Dir);
                case eInput::PointerUp:
                // Letting go of the move joystick hides the legs but leaves the bar running.
                case eInput::PointerUpLongPress: return HideFoot();
                case eInput::PointerDown:
                case eInput::StartLongPress: return ShowFoot();
                case eInput::Cancel: return;
            }
            return;
        default: return;
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::OnFinishCallback() {
    const CEquipment* pItem = Shortcut();
    if (!pItem) return End();
    // The count from before the item's own use step; SpendOneUnit compares against it.
    const int nNumber = pItem->nNumber();
    const engine::Uid itemUID = pItem->UID();
    // Read before the end: the behaviour may be released by it.
    const engine::Uid userUID = UserUID();
    const int nCustomID = UserCustomID();
    const int nCharacterCustomID = CharacterCustomID();
    // Ends before the item is applied: Leave drops the Equipment_Change subscription, so the
    // unequip further down does not come back into this behaviour. After this call only locals and
    // static functions may be used.
    End();
    if (nNumber == 0) return;
    if (CMaterial* pMaterial =
            Systems().materialSystem ? Systems().materialSystem->GetMaterialByUID(itemUID) : nullptr) {
        pMaterial->Use(userUID);
    }
    SpendOneUnit(itemUID, nNumber, nCustomID, nCharacterCustomID);
}

void CMainCharacterBehavior_Attack_UseMaterial::SpendOneUnit(engine::Uid itemUID, int nNumberBefore, int nCustomID,
                                                             int nCharacterCustomID) {
    // An item's own use step may already have taken its unit, or even destroyed it: one use is one unit.
    const IMaterialSystem* pMaterials = Systems().materialSystem.Get();
    // Looked up afresh by id, since a pointer kept from before Use could dangle.
    auto* pItem = AsEquipment(pMaterials ? pMaterials->GetMaterialByUID(itemUID) : nullptr);
    if (!pItem) return;
    const int nNumber = pItem->nNumber();
    // With 5 before, a use step that left 4 returns here, while one that left 5 goes on and the
    // count is set to 4. With 1 before, whether 1 or 0 remains, the code falls through to the
    // count of 0 and the unequip, so an item that has run out is still taken off.
    if (nNumber < nNumberBefore && nNumber > 0) return;
    if (nNumber > 1) return pItem->SetNum(nNumber - 1, true);
    pItem->SetNum(0, false);
    if (IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get()) {
        pEquipment->UnEquipEquipment(itemUID, nCustomID, nCharacterCustomID);
    }
}

void CMainCharacterBehavior_Attack_UseMaterial::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/,
                                                          const engine::Any& /*sData*/) {
    // Neither the source nor the data is looked at: whichever equipment change is announced ends
    // the use.
    if (eEvent == eMSG::Equipment_Change) End();
}

void CMainCharacterBehavior_Attack_UseMaterial::OnRelease() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CMainCharacterBehavior_Attack_UseMaterial::OnEnd() {
    // Breaking off and shutting down go straight to Leave without this stamp, so they do not start
    // the pause.
    m_fLastExitTime = engine::Time::SinceSceneLoad();
    Leave();
}

void CMainCharacterBehavior_Attack_UseMaterial::Leave() {
    HideFoot();
    Events::UnSub(this, eMSG::Equipment_Change);
    CAttackKit::StopBar(OperateBar());
}
