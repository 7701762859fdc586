/*
 * Sets up a ride, steers it from joystick input and charges the mount for it. OnActive checks and
 * charges the mount before showing anything, SetInput turns joystick events into steps, animations
 * or the end of the ride, and OnUpdate counts the seconds that ReduceEndurance charges for. The
 * mount item is looked up from the character's record at each use and never kept between calls, so
 * every user of it has to handle null. Shutting down and breaking off both go through Dismount,
 * which takes back what OnActive put up.
 */
#include "player/behaviors/mount/mount_behavior.h"

#include "combat/entity_parts.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/animation/animator.h"
#include "engine/scene/document.h"
#include "engine/scene/time.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/behaviors/rig_body.h"
#include "player/character_system.h"
#include "player/footprints/footprints.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"

namespace {

using eInputType = sUIInputData::eInputType;

// Null when there is no model or it has no animator. Inactive nodes are searched too, so a hidden
// model still yields its animator.
engine::Animator* AnimatorOf(engine::Node* pModel) {
    return pModel ? pModel->GetInChildren<engine::Animator>(engine::Inactive::Include) : nullptr;
}

}  // namespace

CMainCharacterBehavior_Mount_Base::CMainCharacterBehavior_Mount_Base(eCharacterBehaviorEnum eBehavior)
    : CCharacterBehaviorBase(eBehavior) {}

// Goes from the character's record to the mount's DBID and from there to the item. A DBID of 0
// means that no mount is chosen; a missing system or record gives null in the same way.
CMaterial* CMainCharacterBehavior_Mount_Base::FindMountOf(int nCustomID) {
    const auto& systems = Systems();
    if (!systems.characterSystem || !systems.materialSystem) return nullptr;
    const CCharacterSystemData* pData = systems.characterSystem->GetCharacterSystemData(nCustomID);
    if (!pData || pData->nMountDBID() == 0) return nullptr;
    return systems.materialSystem->GetMaterialByDBID(pData->nMountDBID());
}

const sMountConfig* CMainCharacterBehavior_Mount_Base::FindMountConfig() const {
    const CMaterial* pMount = FindMount();
    return pMount ? pMount->pConfig()->As<sMountConfig>() : nullptr;
}

int CMainCharacterBehavior_Mount_Base::RiderCustomID() const {
    const CEntity* pEntity = entity();
    return EntityParts::CustomIDOf(pEntity);
}

bool CMainCharacterBehavior_Mount_Base::IsFighting() const {
    const CEntity* pEntity = entity();
    return pEntity && pEntity->fightObj && pEntity->fightObj->IsFighting();
}

CFootPrintCreater* CMainCharacterBehavior_Mount_Base::FindFootprints() const {
    const CCharacterBase* pCharacter = character();
    return pCharacter ? pCharacter->GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include) : nullptr;
}

bool CMainCharacterBehavior_Mount_Base::CanShowMount(const sMountConfig& config) const {
    return character() && CAssetMgr::Instance().Get<engine::Template>(config.szPrefab);
}

void CMainCharacterBehavior_Mount_Base::ShowMount(const sMountConfig& config) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(config.szPrefab);
    CCharacterBase* pCharacter = character();
    if (!pTemplate || !pCharacter) return;
    // The clone hangs under the character's node with zero local position and angles, so it
    // follows the rider's moves and turns without any code per frame.
    engine::Node& model = pTemplate->Root().Clone(&pCharacter->GetNode());
    model.SetLocalPosition({});
    model.SetLocalAngles({});
    m_pGameObj = &model;
    PlayMount(kModelIdle, 1);
}

void CMainCharacterBehavior_Mount_Base::HideMount() {
    engine::DestroyAndClear(m_pGameObj);
}

void CMainCharacterBehavior_Mount_Base::PlayMount(const char* szAnimation, float fSpeed) {
    if (auto* pAnimator = AnimatorOf(m_pGameObj.Get())) {
        // The speed stays on the animator after this call, which is why idling passes 1
        // explicitly: otherwise the idle animation would run at the last riding speed.
        pAnimator->speed = fSpeed;
        pAnimator->Play(szAnimation);
    }
}

void CMainCharacterBehavior_Mount_Base::PlayRider(int nAnimation, float fSpeed) {
    PlayRigBody(character(), static_cast<eCharacterAnimationEnum>(nAnimation), fSpeed);
}

void CMainCharacterBehavior_Mount_Base::RideStep(engine::Vec3 v3Dir, float fSpeed) {
    CEntity* pEntity = entity();
    if (!pEntity) return;
    // Speed is in world units per second. With direction (1, 0), speed 3 and a frame of 0.02 s,
    // the rider moves 0.06 along x.
    const engine::Vec3 v3To = pEntity->GetNode().Position() + v3Dir * fSpeed * engine::Time::Delta();
    if (pEntity->movementPart) pEntity->movementPart->SetPosition({v3To.x, v3To.y, 0});
    if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(v3Dir, true);
}

bool CMainCharacterBehavior_Mount_Base::PushFootprint(const std::string& szFootprint) {
    CFootPrintCreater* pFootprints = FindFootprints();
    if (!pFootprints) return false;
    pFootprints->PushFootprint(szFootprint);
    return true;
}

void CMainCharacterBehavior_Mount_Base::PopFootprint() {
    if (CFootPrintCreater* pFootprints = FindFootprints()) pFootprints->PopFootPrint();
}

// A character without a mount is refused with an empty reason. Wear is tested before the fight, so
// a worn-out mount in a fight gives the worn-out text.
bool CMainCharacterBehavior_Mount_Base::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    const CMaterial* pMount = FindMount();
    if (!pMount) return false;
    if (pMount->nEndurance() == 0) {
        szReason = Tr(kTextMountWornOut);
        return false;
    }
    if (IsFighting()) {
        szReason = Tr(kTextMountInFight);
        return false;
    }
    return true;
}

void CMainCharacterBehavior_Mount_Base::OnActive(const engine::Any& /*obj*/) {
    m_fTimeCount = 0;
    m_szFootprint.clear();
    CMaterial* pMount = FindMount();
    // The mount is looked up and its durability tested again here, as nothing is carried over from
    // CanActive. An item whose config is not a mount's also gives null and ends the ride.
    const sMountConfig* pConfig = pMount && pMount->nEndurance() != 0 ? pMount->pConfig()->As<sMountConfig>() : nullptr;
    if (!pConfig || !CanShowMount(*pConfig)) return End();

    // Mounting itself costs a point: a mount at 10 shows up with 9 left, and stands at 8 after the
    // first full second.
    pMount->SetEndurance(pMount->nEndurance() - 1, true);
    ShowMount(*pConfig);
    PlayRider(pConfig->nPlayerAnimation_Idle, 1);
    Events::Sub(this, eMSG::Mount_Change);
    // The name is kept only when the push succeeded, because Dismount takes a non-empty name as
    // the sign that there is something to pop.
    if (!pConfig->szFootprint.empty() && PushFootprint(pConfig->szFootprint)) m_szFootprint = pConfig->szFootprint;
}

void CMainCharacterBehavior_Mount_Base::SetInput(const sUIInputData& input) {
    const sMountConfig* pConfig = FindMountConfig();
    if (!pConfig) return;
    using enum eMainCharacterJoystickID;
    const bool bLetGo = input.eInput == eInputType::PointerUp || input.eInput == eInputType::PointerUpLongPress ||
                        input.eInput == eInputType::Cancel;
    // The Mount control does nothing here but end the ride on release; its other events stop at
    // this return and never reach the movement code.
    if (input.GetJoystick() == Mount) {
        if (bLetGo) End();
        return;
    }
    if (input.GetJoystick() != Move) return;
    if (input.eInput == eInputType::PointerUpdate) {
        const engine::Vec2 v2Dir = engine::Normalized(input.v2Dir);
        // The config holds the speed as a scaled integer. If the scale were 1000, nMoveSpeed 3000
        // would give 3 units per second, and an fAnimationScale of 0.5 would then play mount and
        // rider at 1.5, keeping the two in step.
        const float fSpeed = static_cast<float>(pConfig->nMoveSpeed) / DGameConfig::fPropertyScale;
        RideStep({v2Dir.x, v2Dir.y, 0}, fSpeed);
        const float fAnimationSpeed = fSpeed * pConfig->fAnimationScale;
        PlayMount(kModelMove, fAnimationSpeed);
        PlayRider(pConfig->nPlayerAnimation_Move, fAnimationSpeed);
    } else if (input.eInput == eInputType::PointerDown || bLetGo) {
        PlayIdle(*pConfig);
    }
}

void CMainCharacterBehavior_Mount_Base::PlayIdle(const sMountConfig& config) {
    PlayMount(kModelIdle, 1);
    PlayRider(config.nPlayerAnimation_Idle, 1);
}

void CMainCharacterBehavior_Mount_Base::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < 1) return;
    // Starts again from zero rather than carrying the rest over, so a single long frame of 2.5 s
    // costs one point.
    m_fTimeCount = 0;
    ReduceEndurance();
}

void CMainCharacterBehavior_Mount_Base::ReduceEndurance() {
    CMaterial* pMount = FindMount();
    if (!pMount) return;
    pMount->SetEndurance(pMount->nEndurance() - 1, true);
    if (pMount->nEndurance() == 0) End();
}

void CMainCharacterBehavior_Mount_Base::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Mount_Change) End();
}

void CMainCharacterBehavior_Mount_Base::OnEnd() {
    Events::UnSub(this, eMSG::Mount_Change);
}

void CMainCharacterBehavior_Mount_Base::Dismount() {
    HideMount();
    Events::UnSub(this, eMSG::Mount_Change);
    if (!m_szFootprint.empty()) PopFootprint();
    // Clearing the name keeps a second Dismount from popping footprints that this ride did not
    // push.
    m_szFootprint.clear();
}

void CMainCharacterBehavior_Mount_Base::OnRelease() {
    // Destroys the model directly instead of through HideMount, so an override of that hook is not
    // called on release.
    engine::DestroyAndClear(m_pGameObj);
    Events::UnSub(this, eMSG::Mount_Change);
}
