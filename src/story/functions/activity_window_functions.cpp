/*
 * Opens game windows on behalf of a story state machine and, for some of them, moves the machine
 * on when the window reports back. `OnTrigger` fills a record from the function's described fields
 * and the current scene, then hands it to `ShowWnd`. Where the machine has to wait for the player,
 * the record carries a member callback that passes `m_nFSMParam` to `TriggerFSM`; the other
 * functions leave the machine where it is. The information function differs: it picks a talk
 * first, and its callback marks that talk as finished.
 */
#include "story/functions/activity_window_functions.h"

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "story/condition_factory.h"
#include "story/fsm/fsm_part.h"
#include "story/information_system.h"
#include "ui/common_dialog.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/collect_building_output_record.h"
#include "windows/character/condition_wnd_record.h"
#include "windows/character/worker_invite_single_record.h"
#include "windows/world/boxing_sign_record.h"
#include "windows/world/phonograph_record.h"
#include "windows/world/scene_detail115_record.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// The first talk of information not yet heard that may be offered now.
ConfigPtr<sInformationTalkConfig> NextInformationTalk() {
    // Table order decides which talk comes first. Without an information system no talk counts as
    // heard, so the search rests on the conditions alone.
    const IInformationSystem* pInformation = Systems().informationSystem.Get();
    for (const auto& pTalk : Table<CInformationTalkConfigLoader>().GetAllConfig()) {
        // Tested before the condition, so no condition group is judged for a talk already heard.
        if (pInformation && pInformation->IsFinishTalk(pTalk->nID)) continue;
        // Group 0 means no condition and is accepted without asking the factory. If talk 1 is
        // finished, talk 2 has a group that fails and talk 3 has group 0, talk 3 is returned.
        if (pTalk->nConditionShow == 0 ||
            CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), pTalk->nConditionShow))
            return pTalk;
    }
    // Null tells the caller that no talk can be offered now: all are heard or held back by their
    // conditions.
    return nullptr;
}

}  // namespace

void CFSMFunction_OpenUI_Build::Describe(engine::Schema<CFSMFunction_OpenUI_Build>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nPointID", &CFSMFunction_OpenUI_Build::m_nPointID);
    schema.Field("m_listConfigID", &CFSMFunction_OpenUI_Build::m_listConfigID, "Building");
}

void CFSMFunction_OpenUI_Build::OnTrigger(int /*nInputParam*/) {
    // With nothing to build, no window opens. No callback can then come, so this function does not
    // move the machine on.
    if (m_listConfigID.empty()) return;
    // Opening the window does not move the machine; that waits for the success callback. The
    // callback is bound to this component, and the scene is the one current at the trigger.
    ShowWnd(eUIWnd::UI_Game_Build,
            sUI_Game_Build{.nSceneID = CurrentSceneID(),
                           .nPointID = m_nPointID,
                           .listConfigID = m_listConfigID,
                           .onSuccCallback = {this, &CFSMFunction_OpenUI_Build::OnConfirmCallback}});
}

// Sends the function's own parameter, not the input that `OnTrigger` received and ignored.
void CFSMFunction_OpenUI_Build::OnConfirmCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_CollectBuildingOutput_CurScene::Describe(
    engine::Schema<CFSMFunction_OpenUI_CollectBuildingOutput_CurScene>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

// The record has no callback, so opening the window is the whole effect. A machine that should
// leave its state needs another function or listener for that.
void CFSMFunction_OpenUI_CollectBuildingOutput_CurScene::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_CollectBuildingOutput, sUI_Game_CollectBuildingOutput{.nSceneID = CurrentSceneID()});
}

void CFSMFunction_OpenUI_BoxingSign::Describe(engine::Schema<CFSMFunction_OpenUI_BoxingSign>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

// The machine stays in its state while the sign is open and moves on through `OnConfirmCallback`.
void CFSMFunction_OpenUI_BoxingSign::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_BoxingSign,
            sUI_Game_BoxingSign{.onConfirmCallback = {this, &CFSMFunction_OpenUI_BoxingSign::OnConfirmCallback}});
}

void CFSMFunction_OpenUI_BoxingSign::OnConfirmCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_WorkerInviteSingle::Describe(engine::Schema<CFSMFunction_OpenUI_WorkerInviteSingle>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nWorkerID", &CFSMFunction_OpenUI_WorkerInviteSingle::m_nWorkerID, "Worker");
}

// The worker is passed by ID, and the machine moves on when the window calls back about the
// invitation, not when it opens.
void CFSMFunction_OpenUI_WorkerInviteSingle::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle,
            sUI_Game_WorkerInviteSingle{
                .nWorkerID = m_nWorkerID,
                .onInviteCallback = {this, &CFSMFunction_OpenUI_WorkerInviteSingle::OnInviteCallback}});
}

void CFSMFunction_OpenUI_WorkerInviteSingle::OnInviteCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_ConditionWnd::Describe(engine::Schema<CFSMFunction_OpenUI_ConditionWnd>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    // The fields described as "text" hold text IDs, which `OnTrigger` turns into strings.
    schema.Field("nStringTitle", &CFSMFunction_OpenUI_ConditionWnd::nStringTitle, "text");
    schema.Field("nStringDesc", &CFSMFunction_OpenUI_ConditionWnd::nStringDesc, "text");
    schema.Field("nConditionID", &CFSMFunction_OpenUI_ConditionWnd::nConditionID, "Condition");
    schema.Field("nStringConfirm", &CFSMFunction_OpenUI_ConditionWnd::nStringConfirm, "text");
    schema.Field("nSecConditionID", &CFSMFunction_OpenUI_ConditionWnd::nSecConditionID, "Condition");
    schema.Field("nSecConditionText", &CFSMFunction_OpenUI_ConditionWnd::nSecConditionText, "text");
}

// The texts are looked up at each trigger, so they are in the language in use when the window
// opens. The two condition groups go along as IDs: nothing is judged here, and the window opens
// whether or not they hold.
void CFSMFunction_OpenUI_ConditionWnd::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_ConditionWnd,
            sUI_Game_ConditionWnd{.szWndTitle = Tr(nStringTitle),
                                  .szDesc = Tr(nStringDesc),
                                  .nConditionGroupID = nConditionID,
                                  .szButtonText = Tr(nStringConfirm),
                                  .nSecConditionGroupID = nSecConditionID,
                                  .szSecConditionText = Tr(nSecConditionText),
                                  .onSuccessCallback = {this, &CFSMFunction_OpenUI_ConditionWnd::OnConfirmCallback}});
}

// Reached through the record's `onSuccessCallback`; this is the one place where this function
// moves the machine.
void CFSMFunction_OpenUI_ConditionWnd::OnConfirmCallback() {
    TriggerFSM(m_nFSMParam);
}

// Describes one entry of `m_listMonsterData`. The nested type needs its own description because
// the list field below is made of such entries.
void CFSMFunction_OpenUI_SceneDetail115::sMonsterData::Describe(engine::Schema<sMonsterData>& schema) {
    schema.Field("szIcon", &sMonsterData::szIcon, "sprite");
    schema.Field("nDropConfigID", &sMonsterData::nDropConfigID, "Material");
    schema.Field("nDropNum", &sMonsterData::nDropNum);
    schema.Field("nWeaponConfigID", &sMonsterData::nWeaponConfigID, "Material");
    schema.Field("arrayFSMPart", &sMonsterData::arrayFSMPart);
}

void CFSMFunction_OpenUI_SceneDetail115::Describe(engine::Schema<CFSMFunction_OpenUI_SceneDetail115>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_listMonsterData", &CFSMFunction_OpenUI_SceneDetail115::m_listMonsterData);
}

// Hands over this component itself instead of copying the monster list into the record. No
// callback is bound, so nothing here moves the machine on.
void CFSMFunction_OpenUI_SceneDetail115::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_SceneDetail115, sUI_Game_SceneDetail115{.pFSMFunction = this});
}

void CFSMFunction_OpenUI_Phonograph::Describe(engine::Schema<CFSMFunction_OpenUI_Phonograph>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pPhonograph", &CFSMFunction_OpenUI_Phonograph::m_pPhonograph);
}

void CFSMFunction_OpenUI_Phonograph::OnTrigger(int /*nInputParam*/) {
    const CPhonograph* pPhonograph = m_pPhonograph.Get();
    // With no phonograph set, no window opens.
    if (!pPhonograph) return;
    // The music list is taken from the phonograph at the trigger, so a list changed earlier shows
    // in the next window opened.
    ShowWnd(eUIWnd::UI_Game_Phonograph, sUI_Game_Phonograph{.listMusicData = pPhonograph->m_listMusic});
}

void CFSMFunction_OpenUI_Information::Describe(engine::Schema<CFSMFunction_OpenUI_Information>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

// The talk is chosen anew at each trigger. One that can be offered opens as a dialogue; otherwise
// the plain information window opens, without a record.
void CFSMFunction_OpenUI_Information::OnTrigger(int /*nInputParam*/) {
    const auto pTalk = NextInformationTalk();
    if (!pTalk) {
        ShowWnd(eUIWnd::UI_Game_Information);
        return;
    }
    // Two IDs are in play: the dialogue starts from `nDialogID`, while the receipt carries the
    // talk's own `nID` for the callback. For a talk 4 with dialogue 900, the dialogue opens at 900
    // and talk 4 is marked as finished afterwards.
    ShowWnd(eUIWnd::UI_Common_Dialog,
            sUI_Common_Dialog{.nReplyID = pTalk->nDialogID,
                              .bFadeIn = true,
                              .pReceiptData = pTalk->nID,
                              .onHideCallback = {this, &CFSMFunction_OpenUI_Information::OnTalkFinishCallback},
                              .bSaveTalkID = false,
                              .nSaveTalkID = 0});
}

// The talk is marked when the dialogue is hidden, not when it opens, so until then
// `NextInformationTalk` can still offer it. The machine is not moved on from here.
void CFSMFunction_OpenUI_Information::OnTalkFinishCallback(const engine::Any& obj, int /*receiptID*/) {
    // The receipt must hold exactly an `int`. With another type in it, or without an information
    // system, the talk stays unfinished and can be offered again.
    const int* pTalkID = obj.Get<int>();
    IInformationSystem* pInformation = Systems().informationSystem.Get();
    if (pTalkID && pInformation) pInformation->FinishTalk(*pTalkID);
}
