#include "player/behaviors/mount/mount_behavior.h"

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
#include "player/framework/behavior_factory.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_base.h"
#include "player/input/input_record.h"

namespace {

using eInputType = sUIInputData::eInputType;

constexpr std::string_view kModelIdle = "idle";
constexpr std::string_view kModelMove = "move";

engine::Animator* AnimatorOf(engine::Node* pModel) {
    return pModel ? pModel->GetInChildren<engine::Animator>(engine::Inactive::Include) : nullptr;
}

void PlayRider(CCharacterBase* pCharacter, int nAnimation, float fSpeed) {
    PlayRigBody(pCharacter, static_cast<eCharacterAnimationEnum>(nAnimation), fSpeed);
}

}  // namespace

CMaterial* CMainCharacterBehavior_Mount_Base::FindMount() const {
    const CEntity* pEntity = entity();
    const auto& systems = Systems();
    if (!pEntity || !systems.characterSystem || !systems.materialSystem) return nullptr;
    const CCharacterSystemData* pData = systems.characterSystem->GetCharacterSystemData(pEntity->nCustomID);
    if (!pData || pData->nMountDBID() == 0) return nullptr;
    return systems.materialSystem->GetMaterialByDBID(pData->nMountDBID());
}

const sMountConfig* CMainCharacterBehavior_Mount_Base::FindMountConfig() const {
    const CMaterial* pMount = FindMount();
    return pMount ? pMount->pConfig()->As<sMountConfig>() : nullptr;
}

CFootPrintCreater* CMainCharacterBehavior_Mount_Base::FindFootprints() const {
    const CCharacterBase* pCharacter = character();
    return pCharacter ? pCharacter->GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include) : nullptr;
}

bool CMainCharacterBehavior_Mount_Base::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    const CMaterial* pMount = FindMount();
    if (!pMount) return false;
    if (pMount->nEndurance() == 0) {
        szReason = Tr(kTextMountWornOut);
        return false;
    }
    const CEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj && pEntity->fightObj->IsFighting()) {
        szReason = Tr(kTextMountInFight);
        return false;
    }
    return true;
}

void CMainCharacterBehavior_Mount_Base::OnActive(const engine::Any& /*obj*/) {
    m_fTimeCount = 0;
    m_szFootprint.clear();
    CMaterial* pMount = FindMount();
    const sMountConfig* pConfig = pMount && pMount->nEndurance() != 0 ? pMount->pConfig()->As<sMountConfig>() : nullptr;
    const auto pTemplate = pConfig ? CAssetMgr::Instance().Get<engine::Template>(pConfig->szPrefab) : nullptr;
    CCharacterBase* pCharacter = character();
    if (!pTemplate || !pCharacter) return End();

    pMount->SetEndurance(pMount->nEndurance() - 1, true);
    engine::Node& model = pTemplate->Root().Clone(&pCharacter->GetNode());
    model.SetLocalPosition({});
    model.SetLocalAngles({});
    m_pGameObj = &model;
    if (auto* pAnimator = AnimatorOf(&model)) pAnimator->Play(kModelIdle);
    PlayRider(pCharacter, pConfig->nPlayerAnimation_Idle, 1);
    Events::Sub(this, eMSG::Mount_Change);

    CFootPrintCreater* pFootprints = FindFootprints();
    if (pFootprints && !pConfig->szFootprint.empty()) {
        m_szFootprint = pConfig->szFootprint;
        pFootprints->PushFootprint(m_szFootprint);
    }
}

void CMainCharacterBehavior_Mount_Base::SetInput(const sUIInputData& input) {
    const sMountConfig* pConfig = FindMountConfig();
    if (!pConfig) return;
    using enum eMainCharacterJoystickID;
    const bool bLetGo = input.eInput == eInputType::PointerUp || input.eInput == eInputType::PointerUpLongPress ||
                        input.eInput == eInputType::Cancel;
    if (input.GetJoystick() == Mount) {
        if (bLetGo) End();
        return;
    }
    if (input.GetJoystick() != Move) return;
    if (input.eInput == eInputType::PointerUpdate) {
        CEntity* pEntity = entity();
        if (!pEntity) return;
        const engine::Vec2 v2Dir = engine::Normalized(input.v2Dir);
        const float fSpeed = static_cast<float>(pConfig->nMoveSpeed) / DGameConfig::fPropertyScale;
        const engine::Vec3 v3Dir{v2Dir.x, v2Dir.y, 0};
        const engine::Vec3 v3From = pEntity->GetNode().Position();
        const engine::Vec3 v3To = v3From + v3Dir * fSpeed * engine::Time::Delta();
        if (pEntity->movementPart) pEntity->movementPart->SetPosition({v3To.x, v3To.y, 0});
        if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(v3Dir, true);
        const float fAnimationSpeed = fSpeed * pConfig->fAnimationScale;
        if (auto* pAnimator = AnimatorOf(m_pGameObj.Get())) {
            pAnimator->speed = fAnimationSpeed;
            pAnimator->Play(kModelMove);
        }
        PlayRider(character(), pConfig->nPlayerAnimation_Move, fAnimationSpeed);
    } else if (input.eInput == eInputType::PointerDown || bLetGo) {
        PlayIdle(*pConfig);
    }
}

void CMainCharacterBehavior_Mount_Base::PlayIdle(const sMountConfig& config) const {
    if (auto* pAnimator = AnimatorOf(m_pGameObj.Get())) {
        pAnimator->speed = 1;
        pAnimator->Play(kModelIdle);
    }
    PlayRider(character(), config.nPlayerAnimation_Idle, 1);
}

void CMainCharacterBehavior_Mount_Base::OnUpdate() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < 1) return;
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
    if (engine::Node* pModel = m_pGameObj.Get()) pModel->Destroy();
    m_pGameObj = nullptr;
    Events::UnSub(this, eMSG::Mount_Change);
    CFootPrintCreater* pFootprints = FindFootprints();
    if (pFootprints && !m_szFootprint.empty()) pFootprints->PopFootPrint();
    m_szFootprint.clear();
}

void CMainCharacterBehavior_Mount_Base::OnRelease() {
    if (engine::Node* pModel = m_pGameObj.Get()) pModel->Destroy();
    m_pGameObj = nullptr;
    Events::UnSub(this, eMSG::Mount_Change);
}

void RegisterMountBehavior() {
    CCharacterBehaviorFactory::Register<CMainCharacterBehavior_Mount_Base>(
        eCharacterBehaviorEnum::MainCharacter_Mount_Base);
}
