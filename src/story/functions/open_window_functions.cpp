/*
 * Opens the windows that the story calls for and, where the story waits on them, hands each one a
 * callback that later moves the machine. OnTrigger therefore only starts the exchange: the machine
 * stays in its state until the window answers, and for good if the window could not be shown.
 * Several kinds open their window without any callback and leave the machine alone, and the retry
 * after a defeat reloads the scene instead. The callbacks are bound to the function object itself
 * and look up entities and systems again, since time has passed since the trigger.
 */
#include "story/functions/open_window_functions.h"

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/kill_count_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/trade_config.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_records.h"
#include "lan/network_lobby_manager.h"
#include "ui/common_dialog.h"
#include "ui/dialogs/defeat_screens.h"
#include "ui/dialogs/guide_windows.h"
#include "ui/tips_system.h"
#include "windows/world/kill_count_record.h"
#include "windows/world/letter_record.h"
#include "windows/world/password_record.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

// Text ids used in pairs, title first: 1059 with 1060 for the retry, 1061 with 1062 for the
// victory.
constexpr int kTextRetry = 1059;
constexpr int kTextLost = 1060;
constexpr int kTextVictory = 1061;
constexpr int kTextWon = 1062;

/// A yes/no box whose buttons both answer to the same action.
void AskEitherWay(std::string_view szTitle, std::string_view szText, const ITipsSystem::Action& onClick) {
    // Passing the same action twice means the player cannot decline; the answer only acknowledges
    // the text. Without a tips system no box appears and the action does not run, so a machine
    // waiting for it stays.
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Normal, szTitle, szText, onClick, onClick, {},
                           eTipsWndAnchor::MiddleCenter);
}

}  // namespace

void CFSMFunction_OpenUI_Dead::Describe(engine::Schema<CFSMFunction_OpenUI_Dead>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_bShowHome", &CFSMFunction_OpenUI_Dead::m_bShowHome);
    schema.Field("m_bShowLoad", &CFSMFunction_OpenUI_Dead::m_bShowLoad);
}

void CFSMFunction_OpenUI_Dead::OnTrigger(int /*nInputParam*/) {
    // No callback is given, so whatever follows the defeat is up to the window; the two flags tell
    // it which ways out to offer.
    ShowWnd(eUIWnd::UI_Game_Dead, sUI_Game_Dead{.bShowHome = m_bShowHome, .bShowLoad = m_bShowLoad});
}

void CFSMFunction_OpenUI_DeadRetry::Describe(engine::Schema<CFSMFunction_OpenUI_DeadRetry>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

void CFSMFunction_OpenUI_DeadRetry::OnTrigger(int /*nInputParam*/) {
    AskEitherWay(Tr(kTextRetry), Tr(kTextLost), {this, &CFSMFunction_OpenUI_DeadRetry::OnCloseCallback});
}

void CFSMFunction_OpenUI_DeadRetry::OnCloseCallback(const engine::Any& /*pData*/) {
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    // A missing character and a character without a fight object both end up as null here, and
    // then the scene is not reloaded either.
    IFightObj* pFightObj = pCharacter ? pCharacter->fightObj.Get() : nullptr;
    if (!pFightObj) return;
    // Health is restored on the character of the running scene, before the reload is requested.
    pFightObj->SetHPToMax();
    // The machines start again from what the scene saved; this one is not moved.
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get())
        pScenes->LoadScene(pScenes->GetCurSceneID(), 0, true, true, eLoadingColor::White);
}

void CFSMFunction_OpenUI_BattleWin::Describe(engine::Schema<CFSMFunction_OpenUI_BattleWin>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

void CFSMFunction_OpenUI_BattleWin::OnTrigger(int /*nInputParam*/) {
    AskEitherWay(Tr(kTextVictory), Tr(kTextWon), {this, &CFSMFunction_OpenUI_BattleWin::OnClickCallback});
}

void CFSMFunction_OpenUI_BattleWin::OnClickCallback(const engine::Any& /*pData*/) {
    // Both buttons lead here, so the story goes on after the victory whichever one is pressed.
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_WndTips::Describe(engine::Schema<CFSMFunction_OpenUI_WndTips>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nTitle", &CFSMFunction_OpenUI_WndTips::m_nTitle);
    schema.Field("m_nDesc", &CFSMFunction_OpenUI_WndTips::m_nDesc);
}

void CFSMFunction_OpenUI_WndTips::OnTrigger(int /*nInputParam*/) {
    // The same box as after a victory, but with title and text taken from the function's own
    // fields, so any message can hold the story until it is answered.
    AskEitherWay(Tr(m_nTitle), Tr(m_nDesc), {this, &CFSMFunction_OpenUI_WndTips::OnCloseCallback});
}

void CFSMFunction_OpenUI_WndTips::OnCloseCallback(const engine::Any& /*pData*/) {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_Condition::Describe(engine::Schema<CFSMFunction_OpenUI_Condition>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("nStringDesc", &CFSMFunction_OpenUI_Condition::nStringDesc);
    schema.Field("nConditionID", &CFSMFunction_OpenUI_Condition::nConditionID);
    schema.Field("nStringConfirm", &CFSMFunction_OpenUI_Condition::nStringConfirm);
}

void CFSMFunction_OpenUI_Condition::OnTrigger(int /*nInputParam*/) {}

void CFSMFunction_OpenUI_Save::Describe(engine::Schema<CFSMFunction_OpenUI_Save>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

void CFSMFunction_OpenUI_Save::OnTrigger(int /*nInputParam*/) {
    // The callback is tied to the hiding of the window and receives no result, so the machine
    // moves on whether or not the player saved.
    ShowWnd(eUIWnd::UI_Game_Save, {}, {this, &CFSMFunction_OpenUI_Save::OnHideCallback});
}

void CFSMFunction_OpenUI_Save::OnHideCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_Sleep::Describe(engine::Schema<CFSMFunction_Sleep>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

void CFSMFunction_Sleep::OnTrigger(int /*nInputParam*/) {
    const IClockSystem* pClock = Systems().clockSystem.Get();
    // Without a clock the time of day is unknown, so neither the window nor the tip is shown.
    if (!pClock) return;
    if (pClock->IsCurDayOrNight() == eClockDayAndNight::Night) {
        // Opened without a callback: this function does not move the machine after the sleep. By
        // day the player gets only the tip.
        ShowWnd(eUIWnd::UI_Game_Sleep);
    } else if (ITipsSystem* pTips = Systems().tipsSystem.Get()) {
        pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextSleepOnlyAtNight));
    }
}

void CFSMFunction_Reply::Describe(engine::Schema<CFSMFunction_Reply>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nReplyID", &CFSMFunction_Reply::m_nReplyID);
}

void CFSMFunction_Reply::OnTrigger(int /*nInputParam*/) {
    // The dialogue reports back when it hides, with a number that can choose the next state. It is
    // told not to save a talk id, which is why that id is 0.
    ShowWnd(eUIWnd::UI_Common_Dialog,
            sUI_Common_Dialog{.nReplyID = m_nReplyID,
                              .bFadeIn = true,
                              .pReceiptData = {},
                              .onHideCallback = {this, &CFSMFunction_Reply::OnReplyFinishCallback},
                              .bSaveTalkID = false,
                              .nSaveTalkID = 0});
}

void CFSMFunction_Reply::OnReplyFinishCallback(const engine::Any& /*pReceiptData*/, int nReceiptParam) {
    // A number from the dialogue overrides the function's own. With m_nFSMParam at 5, a receipt of
    // 12 sends 12 and a receipt of 0 sends 5, so 0 can only mean that no special number was
    // chosen.
    TriggerFSM(nReceiptParam != 0 ? nReceiptParam : m_nFSMParam);
}

void CFSMFunction_OpenUI_Drop::Describe(engine::Schema<CFSMFunction_OpenUI_Drop>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_pEntity", &CFSMFunction_OpenUI_Drop::m_pEntity);
}

void CFSMFunction_OpenUI_Drop::OnTrigger(int /*nInputParam*/) {
    const CEntity* pEntity = m_pEntity.Get();
    if (!pEntity) return;
    // The entity's custom id names the drop container that the window shows, and the same id is
    // used to look into it again on closing.
    ShowWnd(eUIWnd::UI_Game_Collect, sUI_Game_Collect{.nCustomID_Drop = pEntity->nCustomID},
            {this, &CFSMFunction_OpenUI_Drop::OnCloseCallback});
}

void CFSMFunction_OpenUI_Drop::OnCloseCallback() {
    // Resolved again instead of being kept from the trigger, as the entity may have left the scene
    // while the window was open.
    const CEntity* pEntity = m_pEntity.Get();
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!pEntity || pEntity->nCustomID == 0 || !pContainers) return;
    // Only a container emptied to the last material moves the machine. If two kinds lay there and
    // the player took one, the list still has an entry and the machine stays, so the rest can be
    // collected at a later trigger.
    if (pContainers->GetContainerMaterialList(pEntity->nCustomID, eContainerTypeEnum::Drop).empty())
        TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_Letter::Describe(engine::Schema<CFSMFunction_OpenUI_Letter>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nLetterID", &CFSMFunction_OpenUI_Letter::m_nLetterID);
}

void CFSMFunction_OpenUI_Letter::OnTrigger(int /*nInputParam*/) {
    // Here the callback travels inside the window's record, not as a separate argument of ShowWnd
    // as with the drop and save windows.
    ShowWnd(eUIWnd::UI_Game_Letter,
            sUI_Game_Letter{.nLetterID = m_nLetterID,
                            .onCloseCallback = {this, &CFSMFunction_OpenUI_Letter::OnHideCallback}});
}

void CFSMFunction_OpenUI_Letter::OnHideCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_KillCount::Describe(engine::Schema<CFSMFunction_OpenUI_KillCount>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

void CFSMFunction_OpenUI_KillCount::OnTrigger(int /*nInputParam*/) {
    const IKillCountSystem* pKills = Systems().killCountSystem.Get();
    sUI_Game_KillCount record;
    // The table decides which units are listed, so a unit never killed still appears. Without a
    // kill count system every listed unit shows 0. Rows that share a UnitId end up in one entry.
    for (const auto& pRow : Table<CChallegeCountConfigLoader>().GetAllConfig())
        record.KillCountData[pRow->UnitId] = pKills ? pKills->GetDictionaryByID(pRow->UnitId) : 0;
    ShowWnd(eUIWnd::UI_Game_KillCount, std::move(record));
}

void CFSMFunction_OpenUI_Password::Describe(engine::Schema<CFSMFunction_OpenUI_Password>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_szPassword", &CFSMFunction_OpenUI_Password::m_szPassword);
}

void CFSMFunction_OpenUI_Password::OnTrigger(int /*nInputParam*/) {
    // The function compares nothing itself: the window gets the expected password and calls back
    // on success. Until then the machine stays, however often the window is closed.
    ShowWnd(eUIWnd::UI_Game_Password,
            sUI_Game_Password{.szPassword = m_szPassword,
                              .onSuccCallback = {this, &CFSMFunction_OpenUI_Password::OnSuccCallback}});
}

void CFSMFunction_OpenUI_Password::OnSuccCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_LAN::Describe(engine::Schema<CFSMFunction_OpenUI_LAN>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nLanConfigID", &CFSMFunction_OpenUI_LAN::m_nLanConfigID);
    schema.Field("m_nTitleID", &CFSMFunction_OpenUI_LAN::m_nTitleID);
    schema.Field("m_nDescID", &CFSMFunction_OpenUI_LAN::m_nDescID);
    schema.Field("m_szImage", &CFSMFunction_OpenUI_LAN::m_szImage);
}

void CFSMFunction_OpenUI_LAN::OnTrigger(int /*nInputParam*/) {
    // Two records are nested: this one holds the content of the LAN page, and the network window's
    // record carries it as a shared pointer.
    auto pLan = std::make_shared<LAN::sUI_Lan_Main>();
    pLan->nLanConfigID = m_nLanConfigID;
    // The title and description are translated now, so the page receives finished text in the
    // current language instead of text ids.
    pLan->szTitle = Tr(m_nTitleID);
    pLan->szImage = m_szImage;
    pLan->szDesc = Tr(m_nDescID);
    // Opened without a callback, so the machine is not moved from here whatever the player does on
    // the page.
    ShowWnd(eUIWnd::UI_Game_NetworkMode, sUI_Game_NetworkMode{.pSubShowData = std::move(pLan)});
}
