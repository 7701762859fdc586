#include "player/behaviors/attack/placing_behaviors.h"

#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/traps/placed_objects.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "hud/aim/aim_indicators.h"
#include "items/materials/material.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"
#include "world/game_scene_mgr.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;

constexpr int kPropMoveSpeed = 101;
constexpr int kPropEnergyCost = 405;
constexpr int kDefaultMoveSpeed = 500;
/// The label of the bar while an item is set down.
constexpr int kTextPlacing = 4600;
/// A placed object already lies where it flies to, so it is set down at once.
constexpr float kPlaceFlySpeed = 9999;
constexpr char kStateBuild[] = "build";

engine::Node* TemplateRoot(const std::string& szName) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szName);
    return pTemplate ? &pTemplate->Root() : nullptr;
}

}  // namespace

IAttackRig* CPlacingBehavior::Rig() const {
    return dynamic_cast<IAttackRig*>(character());
}

CUIOperationPlace* CPlacingBehavior::Indicator() const {
    const IAttackRig* pRig = Rig();
    return pRig ? pRig->GetPlaceIndicator() : nullptr;
}

bool CPlacingBehavior::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    return Kit().CanUse({.bEnergy = true, .bAmmo = false}, szReason);
}

void CPlacingBehavior::OnActive(const engine::Any& /*obj*/) {
    m_v2LastPlaceNormalizedDir = {0, 0};
    if (CUIOperationPlace* pIndicator = Indicator()) {
        pIndicator->Show(m_fRadius);
        pIndicator->UpdateView({0, 0});
        pIndicator->SetIsShowInvalidColor(m_bShowInvalidColor);
    }
    Events::Sub(this, eMSG::Equipment_Change);
}

void CPlacingBehavior::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Equipment_Change) End();
}

void CPlacingBehavior::OnRelease() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CPlacingBehavior::Leave() {
    if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->Hide();
    StopBar();
    DestroyPreview();
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CPlacingBehavior::RedrawMarker() const {
    if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->UpdateView(m_v2LastPlaceNormalizedDir);
}

void CPlacingBehavior::RememberMarker(engine::Vec2 v2Normalized) {
    m_v2LastPlaceNormalizedDir = v2Normalized;
    RedrawMarker();
}

float CPlacingBehavior::DistanceTo(engine::Vec3 v3Point) const {
    return glm::distance(Kit().Position(), engine::Vec2(v3Point));
}

void CPlacingBehavior::PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const {
    const IAttackRig* pRig = Rig();
    if (CCharacterAnimationPart* pAnimation = pRig ? pRig->GetAnimationPart() : nullptr) {
        pAnimation->PlayAnimation(eAnimation, fSpeed);
    }
}

void CPlacingBehavior::Walk(const sUIInputData& input) const {
    if (CAttackKit::IsLetGo(input.eInput)) return PlayBody(eCharacterAnimationEnum::zhanli, 1);
    if (input.eInput != eInput::PointerUpdate) return;
    const CAttackKit kit = Kit();
    const float fSpeed = kit.Scaled(kPropMoveSpeed, kDefaultMoveSpeed);
    kit.Step(input.v2Dir, fSpeed);
    kit.Face(engine::Normalized(input.v2Dir));
    PlayBody(eCharacterAnimationEnum::paobu, CCharacterAnimationPart::GetAnimationSpeed(fSpeed));
}

bool CPlacingBehavior::CreatePreview(const std::string& szTemplate, engine::Vec3 v3Pos) {
    const engine::Node* pTemplate = TemplateRoot(szTemplate);
    const CCharacterBase* pCharacter = character();
    if (!pTemplate || !pCharacter) return false;
    engine::Node& preview = pTemplate->CloneAt(v3Pos, pCharacter->GetNode().Angles());
    if (auto* pAnimator = preview.GetInChildren<engine::Animator>()) pAnimator->Play(kStateBuild);
    m_pPlaceGO = &preview;
    return true;
}

void CPlacingBehavior::DestroyPreview() {
    if (m_pPlaceGO) m_pPlaceGO->Destroy();
    m_pPlaceGO = nullptr;
}

bool CPlacingBehavior::BuildFor(float fSeconds, const std::string& szTips) {
    const IAttackRig* pRig = Rig();
    engine::Slider* pBar = pRig ? pRig->GetOperateBar() : nullptr;
    if (fSeconds <= 0 || !pBar) {
        StopBar();
        OnBuildEndCallback();
        return false;
    }
    CAttackKit::FillBar(*pBar, fSeconds, {this, &CPlacingBehavior::OnBuildEndCallback});
    CAttackKit::SetBarTips(*pBar, szTips);
    PlayBody(eCharacterAnimationEnum::caozuo_0, 1);
    return true;
}

void CPlacingBehavior::StopBar() const {
    const IAttackRig* pRig = Rig();
    CAttackKit::StopBar(pRig ? pRig->GetOperateBar() : nullptr);
}

void CPlacingBehavior::Complete(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed) {
    const CAttackKit kit = Kit();
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    const engine::Node* pTemplate = pConfig ? TemplateRoot(pConfig->szPrefabName) : nullptr;
    const CCharacterBase* pCharacter = character();
    if (pTemplate && pCharacter) {
        engine::Node& object = pTemplate->CloneAt(v3From, pCharacter->GetNode().Angles());
        if (auto* pPlaceObj = object.Get<CPlaceObj>()) {
            CGameSceneMgr::ForceInitializeLaunchNode(object);
            pPlaceObj->Create(kit.ItemAttack(item));
            pPlaceObj->Fly(fFlySpeed, v3To);
        } else {
            object.Destroy();
        }
    }
    End();
    kit.SpendEnergy(kit.Prop(kPropEnergyCost, 0));
    kit.UseOneUnit(item);
}

CMainCharacterBehavior_Attack_Throw::CMainCharacterBehavior_Attack_Throw()
    : CPlacingBehavior(eCharacterBehaviorEnum::MainCharacter_Attack_Throw, DGameConfig::fCharacterThrowRadius, false,
                       0) {}

void CMainCharacterBehavior_Attack_Throw::SetInput(const sUIInputData& input) {
    RedrawMarker();
    const bool bBuilding = IsBuilding();
    if (input.GetJoystick() == eJoystick::Attack) {
        if (input.eInput == eInput::Cancel) {
            if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->Hide();
            return End();
        }
        if (bBuilding) return;
        if (CAttackKit::IsLetGo(input.eInput)) return Throw();
        return RememberMarker(input.v2Normalized);
    }
    if (input.GetJoystick() != eJoystick::Move) return;
    if (bBuilding) {
        DestroyPreview();
        return End();
    }
    if (const CEntity* pEntity = entity(); pEntity && pEntity->movementPart) pEntity->movementPart->StopDestination();
    Walk(input);
}

void CMainCharacterBehavior_Attack_Throw::Throw() {
    const CAttackKit kit = Kit();
    if (kit.CurEnergy() < 1) return;
    CUIOperationPlace* pIndicator = Indicator();
    const engine::Vec3 v3Target = pIndicator ? pIndicator->GetPlacePosition() : engine::Vec3(kit.Position(), 0);
    if (DistanceTo(v3Target) > DGameConfig::fCharacterThrowRadius) return End();
    const CEquipment* pItem = kit.Shortcut();
    if (!pItem) return;
    if (pItem->nNumber() == 0) {
        if (CCharacterStateBase* pState = owner()) pState->End();
        return;
    }
    const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
    const float fPlaceTime = pConfig ? pConfig->fPlaceTime : 0;
    if (fPlaceTime <= 0) {
        StopBar();
        return OnBuildEndCallback();
    }
    if (const CEntity* pEntity = entity(); pEntity && pEntity->rotationPart) {
        pEntity->rotationPart->Rotate2Point(v3Target, true);
    }
    if (BuildFor(fPlaceTime, "")) CreatePreview(pConfig->szPrefabName_Display, engine::Vec3(kit.Position(), 0));
}

void CMainCharacterBehavior_Attack_Throw::OnBuildEndCallback() {
    StopBar();
    DestroyPreview();
    const CAttackKit kit = Kit();
    CEquipment* pItem = kit.Shortcut();
    if (!pItem || pItem->nNumber() == 0) return End();
    const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
    CUIOperationPlace* pIndicator = Indicator();
    const engine::Vec3 v3Target = pIndicator ? pIndicator->GetPlacePosition() : engine::Vec3(kit.Position(), 0);
    const float fFlySpeed = pConfig ? static_cast<float>(pConfig->nFlySpeed) / DGameConfig::fPropertyScale : 0;
    Complete(*pItem, engine::Vec3(kit.Position(), 0), v3Target, fFlySpeed);
}

CMainCharacterBehavior_Attack_Place::CMainCharacterBehavior_Attack_Place()
    : CPlacingBehavior(eCharacterBehaviorEnum::MainCharacter_Attack_Place, DGameConfig::fCharacterPlaceRadius, true,
                       1) {}

void CMainCharacterBehavior_Attack_Place::SetInput(const sUIInputData& input) {
    RedrawMarker();
    CUIOperationPlace* pIndicator = Indicator();
    if (input.GetJoystick() == eJoystick::Attack) {
        switch (input.eInput) {
            case eInput::PointerDown:
                if (pIndicator) pIndicator->Show(DGameConfig::fCharacterPlaceRadius);
                return;
            case eInput::PointerUpdate: return RememberMarker(input.v2Normalized);
            case eInput::StartLongPress: return;
            case eInput::Cancel:
                if (pIndicator) pIndicator->Hide();
                return End();
            case eInput::PointerUp:
            case eInput::PointerUpLongPress:
                if (pIndicator && pIndicator->IsValid()) {
                    DestroyPreview();
                    m_v3PlacePos = pIndicator->GetPlacePosition();
                    if (const CEntity* pEntity = entity(); pEntity && pEntity->rotationPart) {
                        pEntity->rotationPart->Rotate2Point(m_v3PlacePos, true);
                    }
                    ExPlace();
                } else {
                    End();
                }
                if (CUIOperationPlace* pStill = Indicator()) pStill->Hide();
                return;
        }
        return;
    }
    if (input.GetJoystick() != eJoystick::Move) return;
    if (IsBuilding()) return End();
    Walk(input);
}

void CMainCharacterBehavior_Attack_Place::ExPlace() {
    const CAttackKit kit = Kit();
    if (kit.CurEnergy() <= 0) return;
    const CUIOperationPlace* pIndicator = Indicator();
    if (!pIndicator || !pIndicator->IsValid() || DistanceTo(m_v3PlacePos) > DGameConfig::fCharacterPlaceRadius) {
        return End();
    }
    const CEquipment* pItem = kit.Shortcut();
    const sEquipmentConfig* pConfig = pItem ? pItem->pEquipmentConfig() : nullptr;
    if (!pConfig || pItem->nNumber() == 0) return;
    if (!CreatePreview(pConfig->szPrefabName_Display, m_v3PlacePos)) return;
    BuildFor(pConfig->fPlaceTime, Tr(kTextPlacing));
}

void CMainCharacterBehavior_Attack_Place::OnBuildEndCallback() {
    StopBar();
    DestroyPreview();
    const CAttackKit kit = Kit();
    const CUIOperationPlace* pIndicator = Indicator();
    CEquipment* pItem = kit.Shortcut();
    const bool bStillFree =
        pIndicator && pIndicator->IsValid() && DistanceTo(m_v3PlacePos) <= DGameConfig::fCharacterPlaceRadius;
    if (!bStillFree || !pItem || pItem->nNumber() <= 0) return End();
    Complete(*pItem, m_v3PlacePos, m_v3PlacePos, kPlaceFlySpeed);
}
