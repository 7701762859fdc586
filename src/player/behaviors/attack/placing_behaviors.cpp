/*
 * Lets the character throw an item at a marker or set it down there, with a progress bar while the
 * item is being prepared. Dragging the attack joystick moves the marker, and releasing it checks
 * energy, item and reach before BuildFor starts the bar. When the bar is full, or at once when no
 * time is needed, OnBuildEndCallback checks the item again and Complete creates the object, ends
 * the behaviour and only then pays for it. The base class owns the preview node and the equipment
 * subscription, and Leave clears both along with the marker and the bar.
 */
#include "player/behaviors/attack/placing_behaviors.h"

#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/prop_value.h"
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
#include "player/behaviors/rig_body.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"
#include "world/game_scene_mgr.h"

namespace {

using eJoystick = eMainCharacterJoystickID;
using eInput = sUIInputData::eInputType;

/// The label of the bar while an item is set down.
constexpr int kTextPlacing = 4600;
// The animator state that a preview plays while its item is being set down.
constexpr char kStateBuild[] = "build";

}  // namespace

IAttackRig* CPlacingBehavior::Rig() const {
    return RigOf(character());
}

engine::Node* CPlacingBehavior::CharacterNode() const {
    CCharacterBase* pCharacter = character();
    return pCharacter ? &pCharacter->GetNode() : nullptr;
}

// Entities without a rotation part are left as they are; StopGoing treats a missing movement part
// the same way.
void CPlacingBehavior::FacePoint(engine::Vec3 v3Point) const {
    if (const CEntity* pEntity = entity(); pEntity && pEntity->rotationPart) {
        pEntity->rotationPart->Rotate2Point(v3Point, true);
    }
}

void CPlacingBehavior::StopGoing() const {
    if (const CEntity* pEntity = entity(); pEntity && pEntity->movementPart) pEntity->movementPart->StopDestination();
}

void CPlacingBehavior::PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const {
    PlayRigBody(character(), eAnimation, fSpeed);
}

CUIOperationPlace* CPlacingBehavior::Indicator() const {
    const IAttackRig* pRig = Rig();
    return pRig ? pRig->GetPlaceIndicator() : nullptr;
}

engine::Slider* CPlacingBehavior::OperateBar() const {
    return RigBar(character());
}

// Creates the real object at the start point and sends it to the target. If the item's record, its
// prefab or the character's node is missing, nothing is created.
void CPlacingBehavior::MakeObject(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed) {
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    const engine::Node* pTemplate = pConfig ? CAssetMgr::Instance().TemplateRoot(pConfig->szPrefabName) : nullptr;
    const engine::Node* pCharacter = CharacterNode();
    if (!pTemplate || !pCharacter) return;
    engine::Node& object = pTemplate->CloneAt(v3From, pCharacter->Angles());
    auto* pPlaceObj = object.Get<CPlaceObj>();
    // A prefab without the component cannot be armed or flown, so its clone is destroyed instead
    // of being left in the scene.
    if (!pPlaceObj) return object.Destroy();
    // The order matters: the node is initialised first, then the object gets the item's attack
    // data, and only then does it fly.
    CGameSceneMgr::ForceInitializeLaunchNode(object);
    pPlaceObj->Create(Kit().ItemAttack(item));
    pPlaceObj->Fly(fFlySpeed, v3To);
}

engine::Vec2 CPlacingBehavior::Position() const {
    const engine::Node* pNode = CharacterNode();
    return pNode ? engine::Vec2(pNode->Position()) : engine::Vec2{};
}

bool CPlacingBehavior::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    return Kit().CanUse({.bEnergy = true, .bAmmo = false}, szReason);
}

void CPlacingBehavior::OnActive(const engine::Any& /*obj*/) {
    // Starts with the marker on the character, so the drag of an earlier use is not taken over.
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

// Takes back whatever a run may have set up. It can come at any stage, so the bar and the preview
// may not exist yet.
void CPlacingBehavior::Leave() {
    if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->Hide();
    StopBar();
    DestroyPreview();
    Events::UnSub(this, eMSG::Equipment_Change);
}

// Both SetInput methods call this first, so the marker is drawn again from the last drag even when
// the input is a walk and brings no new drag.
void CPlacingBehavior::RedrawMarker() const {
    if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->UpdateView(m_v2LastPlaceNormalizedDir);
}

void CPlacingBehavior::RememberMarker(engine::Vec2 v2Normalized) {
    m_v2LastPlaceNormalizedDir = v2Normalized;
    RedrawMarker();
}

// Measured on the plane only; the point's z is dropped.
float CPlacingBehavior::DistanceTo(engine::Vec3 v3Point) const {
    return glm::distance(Position(), engine::Vec2(v3Point));
}

// Without an indicator the marker counts as lying at the character's own position, at distance 0,
// which passes the reach check.
engine::Vec3 CPlacingBehavior::MarkerPosition() const {
    const CUIOperationPlace* pIndicator = Indicator();
    return pIndicator ? pIndicator->GetPlacePosition() : engine::Vec3(Position(), 0);
}

// Unlike in the charged attacks, the whole body turns to the walking direction and plays the run.
// Letting go returns it to standing.
void CPlacingBehavior::Walk(const sUIInputData& input) const {
    if (CAttackKit::IsLetGo(input.eInput)) return PlayBody(eCharacterAnimationEnum::zhanli, 1);
    if (input.eInput != eInput::PointerUpdate) return;
    // The property is in thousandths: 3000 walks at 3. The same speed sets the pace of the run
    // animation, so the two change together.
    const float fSpeed =
        static_cast<float>(Prop(DPropertyKey::s_yisu_paobu, kDefaultMoveSpeed)) / DGameConfig::fPropertyScale;
    Step(input.v2Dir, fSpeed);
    Face(engine::Normalized(input.v2Dir));
    PlayBody(eCharacterAnimationEnum::paobu, CCharacterAnimationPart::GetAnimationSpeed(fSpeed));
}

// The stored pointer is overwritten without destroying what it held, so an earlier preview has to
// be gone before this is called. On false nothing was created.
bool CPlacingBehavior::CreatePreview(const std::string& szTemplate, engine::Vec3 v3Pos) {
    const engine::Node* pTemplate = CAssetMgr::Instance().TemplateRoot(szTemplate);
    const engine::Node* pCharacter = CharacterNode();
    if (!pTemplate || !pCharacter) return false;
    engine::Node& preview = pTemplate->CloneAt(v3Pos, pCharacter->Angles());
    // The animator is optional; a preview without one simply stands still.
    if (auto* pAnimator = preview.GetInChildren<engine::Animator>()) pAnimator->Play(kStateBuild);
    m_pPlaceGO = &preview;
    return true;
}

void CPlacingBehavior::DestroyPreview() {
    engine::DestroyAndClear(m_pPlaceGO);
}

// True means that the bar is running and the callback will follow. False means that the callback
// has already run inside this call and may have ended the behaviour, so a caller must set up
// nothing more after it.
bool CPlacingBehavior::BuildFor(float fSeconds, const std::string& szTips) {
    engine::Slider* pBar = OperateBar();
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
    CAttackKit::StopBar(OperateBar());
}

// The object is made while the item still has its unit, and the payment comes after End. The item
// is used again at that point, so the reference must stay valid through End.
void CPlacingBehavior::Complete(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed) {
    MakeObject(item, v3From, v3To, fFlySpeed);
    // Read before the end: the behaviour may be released by it.
    const int nCost = Prop(DPropertyKey::s_tili_value_reduceByAttack, 0);
    End();
    SpendEnergy(nCost);
    UseOneUnit(item);
}

CMainCharacterBehavior_Attack_Throw::CMainCharacterBehavior_Attack_Throw()
    : CMainCharacterBehavior_Attack_Throw(0, true) {}

CMainCharacterBehavior_Attack_Throw::CMainCharacterBehavior_Attack_Throw(int nAimingPriority, bool bWithinReach)
    : CPlacingBehavior(eCharacterBehaviorEnum::MainCharacter_Attack_Throw, DGameConfig::fCharacterThrowRadius, false,
                       nAimingPriority),
      m_bWithinReach(bWithinReach) {}

void CMainCharacterBehavior_Attack_Throw::SetInput(const sUIInputData& input) {
    RedrawMarker();
    // Read once, before the input is handled, because a cancel or a walk below may end the
    // behaviour.
    const bool bBuilding = IsBuilding();
    if (input.GetJoystick() == eJoystick::Attack) {
        if (input.eInput == eInput::Cancel) {
            if (CUIOperationPlace* pIndicator = Indicator()) pIndicator->Hide();
            return End();
        }
        // Once the bar runs, drags and releases are ignored, so the remembered drag stays the one
        // of the release. Cancelling is tested earlier and still works.
        if (bBuilding) return;
        if (CAttackKit::IsLetGo(input.eInput)) return Throw();
        return RememberMarker(input.v2Normalized);
    }
    if (input.GetJoystick() != eJoystick::Move) return;
    // Walking during the build gives up the throw. Nothing has been paid yet, since Complete is
    // the step that takes energy and a unit.
    if (bBuilding) {
        DestroyPreview();
        return End();
    }
    // Drops any destination the character was heading for, so that it does not compete with the
    // joystick.
    StopGoing();
    Walk(input);
}

// With no item at all the behaviour just goes on. An item whose number has reached 0 ends the
// character's whole state, not only this behaviour.
void CMainCharacterBehavior_Attack_Throw::NothingToThrow(bool bNoItem) {
    if (bNoItem) return;
    if (CCharacterStateBase* pState = owner()) pState->End();
}

void CMainCharacterBehavior_Attack_Throw::Throw() {
    // Too little energy leaves the aim standing; the behaviour is not ended.
    if (CurEnergy() < 1) return;
    const engine::Vec3 v3Target = MarkerPosition();
    // The limit applies only to a throw created with bWithinReach. At exactly the radius the throw
    // is still allowed.
    if (m_bWithinReach && DistanceTo(v3Target) > DGameConfig::fCharacterThrowRadius) return End();
    const CEquipment* pItem = Shortcut();
    if (!pItem || pItem->nNumber() == 0) return NothingToThrow(!pItem);
    const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
    const float fPlaceTime = pConfig ? pConfig->fPlaceTime : 0;
    // An item without a record or without a placing time skips the bar and is thrown at once, with
    // no turn toward the target and no preview.
    if (fPlaceTime <= 0) {
        StopBar();
        return OnBuildEndCallback();
    }
    FacePoint(v3Target);
    // The preview appears at the character, not at the target. It is created only after BuildFor
    // returns true; otherwise the throw is already finished and nobody would remove it. The record
    // cannot be null here, because a positive time was read from it.
    if (BuildFor(fPlaceTime, "")) CreatePreview(pConfig->szPrefabName_Display, engine::Vec3(Position(), 0));
}

void CMainCharacterBehavior_Attack_Throw::OnBuildEndCallback() {
    StopBar();
    DestroyPreview();
    // Looked up again, because the item may have changed or run out while the bar was filling.
    CEquipment* pItem = Shortcut();
    if (!pItem || pItem->nNumber() == 0) return End();
    const sEquipmentConfig* pConfig = pItem->pEquipmentConfig();
    // Thousandths again: a record with 6000 flies at 6.
    const float fFlySpeed = pConfig ? static_cast<float>(pConfig->nFlySpeed) / DGameConfig::fPropertyScale : 0;
    // The target is read from the marker now, not kept from the release, so it can differ if the
    // marker's position has changed during the build.
    Complete(*pItem, engine::Vec3(Position(), 0), MarkerPosition(), fFlySpeed);
}

CMainCharacterBehavior_Attack_Place::CMainCharacterBehavior_Attack_Place()
    : CPlacingBehavior(eCharacterBehaviorEnum::MainCharacter_Attack_Place, DGameConfig::fCharacterPlaceRadius, true,
                       1) {}

// A release takes the spot only when the indicator calls it valid; otherwise it ends the
// behaviour.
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
                    // A release is accepted while an earlier build is still running, so its
                    // preview must go first: CreatePreview would overwrite the pointer to it.
                    DestroyPreview();
                    // The spot is fixed at the release. Facing, preview, reach checks and the
                    // final object all use this point, whatever the marker does later.
                    m_v3PlacePos = pIndicator->GetPlacePosition();
                    FacePoint(m_v3PlacePos);
                    ExPlace();
                } else {
                    End();
                }
                // Asked for again instead of reusing pIndicator, since ExPlace or End has run in
                // between.
                if (CUIOperationPlace* pStill = Indicator()) pStill->Hide();
                return;
        }
        return;
    }
    if (input.GetJoystick() != eJoystick::Move) return;
    // A step during the build gives up the placing before anything is paid.
    if (IsBuilding()) return End();
    Walk(input);
}

// An invalid spot or one out of reach ends the behaviour, while missing energy, a missing record
// or an empty item only returns and leaves it active.
void CMainCharacterBehavior_Attack_Place::ExPlace() {
    if (CurEnergy() < 1) return;
    const CUIOperationPlace* pIndicator = Indicator();
    if (!pIndicator || !pIndicator->IsValid() || DistanceTo(m_v3PlacePos) > DGameConfig::fCharacterPlaceRadius) {
        return End();
    }
    const CEquipment* pItem = Shortcut();
    const sEquipmentConfig* pConfig = pItem ? pItem->pEquipmentConfig() : nullptr;
    if (!pConfig || pItem->nNumber() == 0) return;
    // The preview has to exist before BuildFor. With a placing time of 0, BuildFor runs the end
    // callback at once, and that callback removes the preview; created afterwards, it would stay
    // behind.
    if (!CreatePreview(pConfig->szPrefabName_Display, m_v3PlacePos)) return;
    BuildFor(pConfig->fPlaceTime, Tr(kTextPlacing));
}

void CMainCharacterBehavior_Attack_Place::OnBuildEndCallback() {
    StopBar();
    DestroyPreview();
    const CUIOperationPlace* pIndicator = Indicator();
    CEquipment* pItem = Shortcut();
    // The spot has to pass again when the bar is full, because its validity and the character's
    // distance may have changed since the release.
    const bool bStillFree =
        pIndicator && pIndicator->IsValid() && DistanceTo(m_v3PlacePos) <= DGameConfig::fCharacterPlaceRadius;
    if (!bStillFree || !pItem || pItem->nNumber() <= 0) return End();
    // Start and target are the same point, so the object appears on the spot instead of flying
    // from the character as a thrown one does.
    Complete(*pItem, m_v3PlacePos, m_v3PlacePos, PlacedRules::kPlaceFlySpeed);
}
