/*
 * Carries out operations on a point in the world, each working from its own copy of the request
 * that started it. OnActive stores that copy in m_pData, and the animation and bar callbacks that
 * come later test it again, because the operation may have been undone in the meantime. The plain
 * and the model operations hand out the finish callback from OnEnd, while the tool operation does
 * so from the blow that brings the point down. Undo restores the zhanli animation and removes
 * whatever the operation had put on show.
 */
#include "player/behaviors/operate/operate_behaviors.h"

#include "combat/parts/rotation_part.h"
#include "combat/properties/life_part.h"
#include "core/asset_mgr.h"
#include "core/game_obj_util.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/scene/document.h"
#include "engine/scene/placement.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/behaviors/attack/attack_rig.h"
#include "player/behaviors/rig_body.h"
#include "player/framework/character_base.h"
#include "presentation/audio_mgr.h"
#include "ui/tips_system.h"

namespace {

constexpr int kTextNotEnoughEnergy = 4107;
constexpr int kTextNoTool = 5052;
constexpr std::string_view kSoundToolBroken = "sound_weapon_destory.mp3";

/// Shows the bar empty and fills it over the request's time, with the request's words on it.
void StartBar(engine::Slider& bar, const sUIInputOperateData& data, engine::Callback<> onFull) {
    CAttackKit::FillBar(bar, data.fOperateTime, std::move(onFull));
    CAttackKit::SetBarTips(bar, data.szTips);
}

void HideBar(engine::Slider* pBar) {
    CAttackKit::StopBar(pBar);
}

/// The model put in the named node under the character, or null when the node or the template is missing.
engine::Node* HangModel(engine::Node& character, std::string_view szBone, std::string_view szPrefab) {
    // Both lookups are tested before cloning, so a failure leaves nothing behind under the
    // character. The clone's local placement is reset so that it sits where the named node is.
    engine::Node* pBone = CGameObjUtil::SeekNodeFromRootNode(&character, szBone);
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szPrefab);
    if (!pBone || !pTemplate) return nullptr;
    engine::Node& model = pTemplate->Root().Clone(pBone);
    engine::ResetLocalPlacement(model);
    return &model;
}

void TurnToward(CEntity* pEntity, const COperatePoint* pPoint) {
    if (!pEntity || !pPoint || !pEntity->rotationPart) return;
    // The direction runs from the entity to the point: an entity at (2, 1) and a point at (5, 1)
    // give (3, 0).
    pEntity->rotationPart->Rotate2Dir(pPoint->GetNode().Position() - pEntity->GetNode().Position(), true);
}

void TellFinish(std::optional<sUIInputOperateData>& pData) {
    if (!pData || !pData->onFinishCallback) return;
    // The callback is copied before it is called. The tool operation passes its live m_pData, and
    // a callback that led to Undo would otherwise destroy the function object while it is running.
    const auto onFinish = pData->onFinishCallback;
    onFinish(pData->pTargetOperatePoint.Get(), pData->inputData);
}

// An entity without a life part counts as having no energy, so the tool operation refuses it just
// like an exhausted one.
int CurrentEnergy(const CEntity* pEntity) {
    return pEntity && pEntity->lifePart ? pEntity->lifePart->GetCurEnergy() : 0;
}

void ShowTips(eTipsUrgentType eType, const std::string& szText) {
    if (const auto& pTips = Systems().tipsSystem) pTips->ShowFlowTips(eType, szText);
}

// Any number other than 1 and 2, 0 included, falls back to caozuo_0.
eCharacterAnimationEnum BasicAnimation(int nAnimateID) {
    switch (nAnimateID) {
        case 1: return eCharacterAnimationEnum::caozuo_1;
        case 2: return eCharacterAnimationEnum::caozuo_2;
        default: return eCharacterAnimationEnum::caozuo_0;
    }
}

}  // namespace

bool CMainCharacterBehavior_Operate_Base::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return true;
}

void CMainCharacterBehavior_Operate_Base::OnActive(const engine::Any& obj) {
    m_pData.reset();
    const auto* pRequest = obj.Get<sUIInputOperateData>();
    engine::Slider* pBar = RigBar(character());
    // The request is stored before the bar is tested, so OnEnd has it at hand even when the
    // character has no bar. Without a request m_pData stays empty and OnEnd has nobody to tell.
    if (pRequest) m_pData = *pRequest;
    if (!pRequest || !pBar) return End();
    StartBar(*pBar, *m_pData, {this, &CMainCharacterBehavior_Operate_Base::End});
    PlayRigBody(character(), BasicAnimation(m_pData->nAnimateID));
}

void CMainCharacterBehavior_Operate_Base::OnEnd() {
    // Takes the request out before telling anyone. A callback that starts the next operation can
    // then fill m_pData without having it cleared afterwards, and the same request cannot be
    // reported twice.
    auto pData = std::exchange(m_pData, std::nullopt);
    TellFinish(pData);
}

void CMainCharacterBehavior_Operate_Base::OnShutDown() {
    Undo();
}

void CMainCharacterBehavior_Operate_Base::OnBreakOff() {
    // The pose and the bar are put back before the callback runs, so the callback finds the
    // character already free of the operation. This Undo leaves m_pData alone, which is what
    // allows the request to be taken out on the next line.
    Undo();
    auto pData = std::exchange(m_pData, std::nullopt);
    if (pData && pData->onBreakOffCallback) pData->onBreakOffCallback(pData->pTargetOperatePoint.Get());
}

void CMainCharacterBehavior_Operate_Base::Undo() {
    PlayRigBody(character(), eCharacterAnimationEnum::zhanli);
    HideBar(RigBar(character()));
}

bool CMainCharacterBehavior_Operate_WithModel::CanActive(const engine::Any& /*obj*/, std::string& szReason) {
    szReason.clear();
    return true;
}

void CMainCharacterBehavior_Operate_WithModel::OnActive(const engine::Any& obj) {
    // Must be cleared at each start, since OnLateUpdate does its work only while this is false;
    // left true, a second operation would get neither its bar nor its model animation.
    m_bLateUpdateInit = false;
    m_pData.reset();
    const auto* pRequest = obj.Get<sUIInputOperateData>();
    if (!pRequest) return End();
    m_pData = *pRequest;
    // Felling passes false for m_bNeedsBar and carries on here without a bar, relying on the
    // animation's end event to finish.
    if (m_bNeedsBar && !RigBar(character())) return End();

    TurnToward(entity(), m_pData->pTargetOperatePoint.Get());
    const engine::Callback<> onEnd{this, &CMainCharacterBehavior_Operate_WithModel::OnAnimationEndCallback};
    // Of the three operations built on this class, felling alone sets szTickParam. Mining and
    // fishing therefore pass an empty trigger callback and react only to the end of the animation.
    if (m_pCurOperateData.szTickParam.empty()) {
        PlayRigBody(character(), m_pCurOperateData.eAnimation, 1, {}, onEnd, false);
    } else {
        PlayRigBody(character(), m_pCurOperateData.eAnimation, 1,
                    {this, &CMainCharacterBehavior_Operate_WithModel::OnAnimationEventCallback}, onEnd, true);
    }
    if (CCharacterBase* pCharacter = character())
        m_pWeapon = HangModel(pCharacter->GetNode(), m_pCurOperateData.szBone, m_pCurOperateData.szPrefab);
}

// Runs its body once per activation, at the first late update after OnActive, so the bar's time
// counts from there. If the operation was undone before that, m_pData is empty and no bar is
// started for it.
void CMainCharacterBehavior_Operate_WithModel::OnLateUpdate() {
    if (m_bLateUpdateInit || !m_pData) return;
    m_bLateUpdateInit = true;
    if (engine::Slider* pBar = RigBar(character()))
        StartBar(*pBar, *m_pData, {this, &CMainCharacterBehavior_Operate_WithModel::End});
    engine::Node* pModel = m_pWeapon.Get();
    // A model that could not be hung, or one with no animation named for it, still gets the timed
    // bar above; only the model's own animation is left out.
    if (!pModel || m_pCurOperateData.szPrefabAnimation.empty()) return;
    if (auto* pAnimator = pModel->GetInChildren<engine::Animator>())
        pAnimator->Play(m_pCurOperateData.szPrefabAnimation);
}

void CMainCharacterBehavior_Operate_WithModel::OnAnimationEventCallback() {
    // Each trigger event passes the same szTickParam along with the point. The point may be null
    // if it has gone, so the receiver has to expect that.
    if (m_pData && m_pData->onTriggerCallback)
        m_pData->onTriggerCallback(m_pData->pTargetOperatePoint.Get(), m_pCurOperateData.szTickParam);
}

void CMainCharacterBehavior_Operate_WithModel::OnEnd() {
    // Only an operation that still holds its request reports a finish. Undo drops the request
    // without calling back, so if Undo came first there is nothing left to tell.
    auto pData = std::exchange(m_pData, std::nullopt);
    TellFinish(pData);
}

void CMainCharacterBehavior_Operate_WithModel::OnRelease() {
    engine::DestroyAndClear(m_pWeapon);
}

void CMainCharacterBehavior_Operate_WithModel::Undo() {
    m_pData.reset();
    PlayRigBody(character(), eCharacterAnimationEnum::zhanli);
    engine::DestroyAndClear(m_pWeapon);
    HideBar(RigBar(character()));
}

// No bar is needed, and the trigger events of caozuo_famu are passed on with "famu_futou". The
// model has no animation of its own.
CMainCharacterBehavior_Operate_Famu::CMainCharacterBehavior_Operate_Famu()
    : CMainCharacterBehavior_Operate_WithModel(eCharacterBehaviorEnum::MainCharacter_Operate_Famu,
                                               {.szPrefab = "gongju_futou.prefab",
                                                .szBone = "stand_r_handdown_weapon",
                                                .eAnimation = eCharacterAnimationEnum::caozuo_famu,
                                                .szTickParam = "famu_futou"},
                                               false) {}

// Needs a bar, and plays an animation on the model itself once the bar starts; no trigger events
// are passed on.
CMainCharacterBehavior_Operate_Caikuang::CMainCharacterBehavior_Operate_Caikuang()
    : CMainCharacterBehavior_Operate_WithModel(eCharacterBehaviorEnum::MainCharacter_Operate_Caikuang,
                                               {.szPrefab = "gongju_hezuichu.prefab",
                                                .szBone = "run_r_handdown_weapon",
                                                .eAnimation = eCharacterAnimationEnum::caozuo_caikuang,
                                                .szPrefabAnimation = "gongju_hezuichu_1"},
                                               true) {}

// Needs a bar, and sets neither a tick parameter nor a model animation, so the rod simply hangs
// from its node.
CMainCharacterBehavior_Operate_DiaoYu::CMainCharacterBehavior_Operate_DiaoYu()
    : CMainCharacterBehavior_Operate_WithModel(eCharacterBehaviorEnum::MainCharacter_Operate_DiaoYu,
                                               {.szPrefab = "gongju_yugan.prefab",
                                                .szBone = "run_r_handdown_weapon",
                                                .eAnimation = eCharacterAnimationEnum::caozuo_diaoyu},
                                               true) {}

namespace {

/// Whether the character's bag holds a usable tool of that row.
bool HasUsable(int nCustomID, int nToolID) {
    // The bag may hold several pieces of the same row; one usable piece is enough, even if
    // worn-out ones come before it.
    for (const CMaterial* pTool : Containers().GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, nToolID)) {
        if (pTool->IsUsableTool()) return true;
    }
    return false;
}

}  // namespace

bool CMainCharacterBehavior_Operate_Tool::CanActive(const engine::Any& obj, std::string& szReason) {
    szReason.clear();
    const auto* pRequest = obj.Get<sUIInputOperateData>();
    const COperatePoint* pPoint = pRequest ? pRequest->pTargetOperatePoint.Get() : nullptr;
    if (!pPoint || !pPoint->CanDestroyByTool() || !entity()) return false;

    const std::vector<int> listTool = pPoint->GetToolIDList();
    // The first listed tool with a usable piece settles the answer: energy is then tested once,
    // and a lack of it refuses at once without trying the remaining tools.
    for (const int nToolID : listTool) {
        if (!FindConfig<sMaterialConfig>(nToolID) || !HasUsable(entity()->nCustomID, nToolID)) continue;
        if (CurrentEnergy(entity()) > 0) return true;
        ShowTips(eTipsUrgentType::Error, Tr(kTextNotEnoughEnergy));
        return false;
    }
    // Needed before listTool.front() below, which has no defined result on an empty list. Such a
    // point is refused without a message.
    if (listTool.empty()) return false;
    // The refusal names the first listed tool, whichever would be used.
    if (const auto pFirst = FindConfig<sMaterialConfig>(listTool.front()))
        ShowTips(eTipsUrgentType::Error, Tr(kTextNoTool, pFirst->Name()));
    return false;
}

int CMainCharacterBehavior_Operate_Tool::GetToolID() const {
    const COperatePoint* pPoint = m_pData ? m_pData->pTargetOperatePoint.Get() : nullptr;
    if (!pPoint || !entity()) return 0;
    int nFound = 0;
    for (const int nToolID : pPoint->GetToolIDList()) {
        // There is no break, so a later match replaces an earlier one. With tools 101, 102 and 103
        // listed and usable pieces of 101 and 103 in the bag, the result is 103.
        if (FindConfig<sMaterialConfig>(nToolID) && HasUsable(entity()->nCustomID, nToolID)) nFound = nToolID;
    }
    return nFound;
}

bool CMainCharacterBehavior_Operate_Tool::IsPointWorkable() const {
    const COperatePoint* pPoint = m_pData ? m_pData->pTargetOperatePoint.Get() : nullptr;
    return pPoint && pPoint->GetNode().IsActiveInHierarchy() && pPoint->CanDestroyByTool();
}

// Null when no usable tool is left, and also when the row found is not in the tool table. The
// state of the point is not looked at, so both callers test that first.
ConfigPtr<sToolConfig> CMainCharacterBehavior_Operate_Tool::CurrentTool() const {
    const int nToolID = GetToolID();
    return nToolID == 0 ? nullptr : FindConfig<sToolConfig>(nToolID);
}

void CMainCharacterBehavior_Operate_Tool::OnActive(const engine::Any& obj) {
    m_pData.reset();
    const auto* pRequest = obj.Get<sUIInputOperateData>();
    if (!pRequest) return End();
    m_pData = *pRequest;
    const COperatePoint* pPoint = m_pData->pTargetOperatePoint.Get();
    // A failed check leaves the state waiting until another one breaks it off.
    if (!pPoint || !pPoint->CanDestroyByTool()) return;
    // Relies on m_pData being set above, since GetToolID reads the tool list from the stored
    // request's point.
    const auto pTool = CurrentTool();
    if (!pTool) return;

    TurnToward(entity(), pPoint);
    PlayRigBody(character(), static_cast<eCharacterAnimationEnum>(pTool->nAnimation), 1,
                {this, &CMainCharacterBehavior_Operate_Tool::OnAnimationTriggerCallback},
                {this, &CMainCharacterBehavior_Operate_Tool::OnAnimationEndCallback}, true);
    if (CCharacterBase* pCharacter = character())
        m_pWeapon = HangModel(pCharacter->GetNode(), pTool->szPrefabBone, pTool->szToolPrefab);
}

bool CMainCharacterBehavior_Operate_Tool::WearTool(const sToolConfig& config) const {
    // A row with a durability of 0 describes a tool that does not wear, so no piece is touched and
    // nothing can break.
    if (config.nEndurance == 0 || !entity()) return false;
    const int nCustomID = entity()->nCustomID;
    for (CMaterial* pTool : Containers().GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, config.nID)) {
        // Spent pieces are skipped and only one piece pays per blow. With pieces at 0 and 3, the
        // second drops to 2 and the result is false; with pieces at 0 and 1, the second drops to
        // 0, the break is announced and the result is true.
        if (pTool->nEndurance() < 1) continue;
        pTool->SetEndurance(pTool->nEndurance() - 1, true);
        if (pTool->nEndurance() > 0) return false;
        PlaySound2D(kSoundToolBroken);
        if (config.nConditionRepair != 0) {
            ShowTips(eTipsUrgentType::Warning, Tr(Texts::kBrokenRepairable, config.Name()));
        } else {
            ShowTips(eTipsUrgentType::Error, Tr(Texts::kBrokenForGood, config.Name()));
        }
        // Spent tools may leave the bag here; nothing of them is read afterwards.
        Containers().RefreshContainer(nCustomID, eContainerTypeEnum::Bag);
        return true;
    }
    return false;
}

// One blow, in a fixed order: check the point and the tool, wear the tool, make noise, pay energy,
// then damage the point. The tool is chosen anew each time, so a change in the bag during the work
// takes effect at the next blow.
void CMainCharacterBehavior_Operate_Tool::OnAnimationTriggerCallback() {
    const auto pConfig = IsPointWorkable() ? CurrentTool() : nullptr;
    if (!pConfig) return End();

    // The result is kept and acted on only after the damage, so the blow that breaks the tool
    // still counts.
    const bool bBroke = WearTool(*pConfig);
    if (IAttackRig* pRig = RigOf(character())) pRig->MakeNoise(pConfig->fNoiseRadius);
    if (pConfig->nReduceEnergy > 0 && entity() && entity()->lifePart)
        entity()->lifePart->ReduceCurEnergy(pConfig->nReduceEnergy);

    // The request is read again, because the wear, noise and energy steps above call into other
    // systems and may have brought the operation to an end.
    COperatePoint* pPoint = m_pData ? m_pData->pTargetOperatePoint.Get() : nullptr;
    if (!pPoint) return End();
    pPoint->ReduceHP(pConfig->nDemagePower);
    if (pPoint->IsDestroyed()) {
        // The work goes on until a later event finds the point gone or no tool left.
        TellFinish(m_pData);
        return;
    }
    if (bBroke) return End();
    // Energy is tested after the blow, not before it. With 5 energy and a cost of 5, the blow
    // lands in full, and then the message appears and the work stops.
    if (CurrentEnergy(entity()) <= 0) {
        ShowTips(eTipsUrgentType::Error, Tr(kTextNotEnoughEnergy));
        End();
    }
}

void CMainCharacterBehavior_Operate_Tool::OnAnimationEndCallback() {
    const COperatePoint* pPoint = m_pData ? m_pData->pTargetOperatePoint.Get() : nullptr;
    // The end of one round of the animation does not stop the work while the point still stands.
    // Tool and energy are left to the trigger callback.
    if (!pPoint || !pPoint->GetNode().IsActiveInHierarchy() || pPoint->IsDestroyed()) End();
}

void CMainCharacterBehavior_Operate_Tool::OnRelease() {
    engine::DestroyAndClear(m_pWeapon);
}

// No bar is hidden here, as this operation never starts one. With m_pData cleared, a late
// animation event finds no point and only asks for the end.
void CMainCharacterBehavior_Operate_Tool::Undo() {
    m_pData.reset();
    PlayRigBody(character(), eCharacterAnimationEnum::zhanli);
    engine::DestroyAndClear(m_pWeapon);
}
