/*
 * Runs the pieces of work that stand beside a shared state machine, and the listeners that set
 * them off. A raise enters through the base Trigger, which decides whether this machine may run
 * it, remembers who raised it and calls the OnTrigger of the kind. Some kinds then end in
 * TriggerFSM, which passes m_nFSMParam and the remembered net id to the CLanFSMPart; the
 * countdown, the detail boards and the save do not. No function sets a state itself: the part
 * picks the next one from the number.
 */
#include "lan/scene/fsm_functions.h"

#include <algorithm>
#include <utility>

#include "data/config_loader.h"
#include "data/tables/drop_config.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "hud/panels/status_windows.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_endings.h"
#include "story/functions/shared_rules.h"
#include "ui/ui_mgr.h"

namespace LAN {

namespace {

// Zero means the scene and is turned away before the search, so a listed player whose own net id
// were 0 could not make a scene raise pass for a player's. Empty references in the list are
// skipped.
bool IsListedPlayer(std::uint32_t nNetID) {
    if (nNetID == 0) return false;
    const auto& listPlayers = CLanMainCharacter::listPlayers();
    return std::ranges::any_of(listPlayers, [&](const auto& pPlayer) { return pPlayer && pPlayer->NetId() == nNetID; });
}

}  // namespace

void CLanFSMFunction_Base::Describe(engine::Schema<CLanFSMFunction_Base>& schema) {
    schema.Field("m_pFSMPart", &CLanFSMFunction_Base::m_pFSMPart);
    schema.Field("m_nFSMParam", &CLanFSMFunction_Base::m_nFSMParam);
    // The cast picks the overload with one argument, as the bare name would be ambiguous. A raise
    // through this name therefore carries net id 0 and counts as the scene's.
    schema.Method("Trigger", static_cast<void (CLanFSMFunction_Base::*)(int)>(&CLanFSMFunction_Base::Trigger));
    schema.Method("TriggerFSM", &CLanFSMFunction_Base::TriggerFSM);
}

// With a machine set, a client drops a raise for 0 or for an id not in the player list, and runs
// one for a listed player, say 7; the host runs all three. With no machine set the test is skipped
// and the work runs wherever it was raised.
void CLanFSMFunction_Base::Trigger(int nInputParam, std::uint32_t nNetID) {
    // Away from the host, only a player's own raise runs here; the scene's run on the host.
    if (m_pFSMPart && !m_pFSMPart->IsServer() && !IsListedPlayer(nNetID)) return;
    // Must be stored before OnTrigger, because TriggerFSM and the save read the raiser from this
    // field. A refused raise returns earlier and leaves the last one in place.
    m_nNetID = nNetID;
    OnTrigger(nInputParam);
}

// On the host the part handles the number directly; on a client it sends a command, so the state
// need not have changed when this returns. The net id matters where a state waits for all players:
// with players 7 and 9, a raise for 7 is only noted, and the same number for 9 then moves the
// machine.
void CLanFSMFunction_Base::TriggerFSM(int nTriggerParam) {
    if (CLanFSMPart* pFSM = m_pFSMPart.Get()) pFSM->Trigger(nTriggerParam, m_nNetID);
}

void CLanFSMFunction_Base::OnTrigger(int /*nInputParam*/) {
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_AutoDrop_ID::Describe(engine::Schema<CLanFSMFunction_AutoDrop_ID>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_nDropID", &CLanFSMFunction_AutoDrop_ID::m_nDropID, "Drop");
    schema.Field("m_pEventAfterTrigger", &CLanFSMFunction_AutoDrop_ID::m_pEventAfterTrigger);
}

void CLanFSMFunction_AutoDrop_ID::OnTrigger(int /*nInputParam*/) {
    // An unknown drop id only skips the loot; the event and the machine still follow.
    if (const auto pDrop = FindConfig<sDropConfig>(m_nDropID)) {
        GiveDropTo(CLanMainCharacter::nCustomID(), pDrop->CalculateDrop());
    }
    // Called before the machine is told, so what is bound here runs ahead of the state change that
    // this raise asks for.
    m_pEventAfterTrigger();
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_KillCount::Describe(engine::Schema<CLanFSMFunction_KillCount>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_nBossID", &CLanFSMFunction_KillCount::m_nBossID, "Unit");
}

void CLanFSMFunction_KillCount::OnTrigger(int /*nInputParam*/) {
    // The kill counts are the host's.
    if (engine::NetworkManager::ServerActiveHere()) CountBossKill(m_nBossID, GetNode().Position());
    // Outside the host test on purpose of order: a raise for a player on a client counts no kill
    // but still moves the machine.
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_OpenUI_TimeCount::Describe(engine::Schema<CLanFSMFunction_OpenUI_TimeCount>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_nTargetCount", &CLanFSMFunction_OpenUI_TimeCount::m_nTargetCount);
}

void CLanFSMFunction_OpenUI_TimeCount::OnTrigger(int /*nInputParam*/) {
    m_bShown = FindWnd(eUIWnd::UI_Game_TimeCount) != nullptr;
    ShowWnd(eUIWnd::UI_Game_TimeCount, sUI_Game_TimeCount{.nSecond = m_nTargetCount});
}

void CLanFSMFunction_OpenUI_TimeCount::OnDisabled() {
    if (std::exchange(m_bShown, false)) HideWnd(eUIWnd::UI_Game_TimeCount);
}

void sMonsterData::Describe(engine::Schema<sMonsterData>& schema) {
    schema.Field("szIcon", &sMonsterData::szIcon, "sprite");
    schema.Field("nDropConfigID", &sMonsterData::nDropConfigID, "Material");
    schema.Field("nDropNum", &sMonsterData::nDropNum);
    schema.Field("nWeaponConfigID", &sMonsterData::nWeaponConfigID, "Material");
    schema.Field("arrayFSMPart", &sMonsterData::arrayFSMPart);
}

// The list lives in the shared template, which has no Describe, so each board describes it for
// itself. A field added to the template needs a line in both.
void CLanFSMFunction_OpenUI_SceneDetail950::Describe(engine::Schema<CLanFSMFunction_OpenUI_SceneDetail950>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_listMonsterData", &CLanFSMFunction_OpenUI_SceneDetail950::m_listMonsterData);
}

void CLanFSMFunction_OpenUI_SceneDetail970::Describe(engine::Schema<CLanFSMFunction_OpenUI_SceneDetail970>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_listMonsterData", &CLanFSMFunction_OpenUI_SceneDetail970::m_listMonsterData);
}

void CLanFSMFunction_SetCurHP::Describe(engine::Schema<CLanFSMFunction_SetCurHP>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
    schema.Field("m_pFightObj", &CLanFSMFunction_SetCurHP::m_pFightObj);
    schema.Field("m_nAddValue", &CLanFSMFunction_SetCurHP::m_nAddValue);
}

void CLanFSMFunction_SetCurHP::OnTrigger(int /*nInputParam*/) {
    // A missing fighter does not hold up the machine.
    if (m_pFightObj) m_pFightObj->AddHP(m_nAddValue, true);
    TriggerFSM(m_nFSMParam);
}

void CLanFSMFunction_SaveGame::Describe(engine::Schema<CLanFSMFunction_SaveGame>& schema) {
    schema.Inherit<CLanFSMFunction_Base>();
}

// The way home sets off the save at once. When this machine's player took it, that player is not told of it again.
void CLanFSMFunction_SaveGame::OnTrigger(int /*nInputParam*/) {
    // Without the test for 0, a scene raise would match while this machine's own net id is 0, and
    // would be noted as its player's choice.
    if (m_nNetID != 0 && m_nNetID == CLanMainCharacter::nNetId()) NoteTheEndIsChosenHere();
    CLanMainCharacter::SaveGame();
}

void CLanFSMTriggerListener_Base::Describe(engine::Schema<CLanFSMTriggerListener_Base>& schema) {
    schema.Field("m_pFSMFunction", &CLanFSMTriggerListener_Base::m_pFSMFunction);
    schema.Field("m_nTriggerParam", &CLanFSMTriggerListener_Base::m_nTriggerParam);
    schema.Method("Trigger", &CLanFSMTriggerListener_Base::Trigger);
}

void CLanFSMTriggerListener_Base::Trigger() {
    // The functions here ignore the number they are raised with: with m_nTriggerParam 3 and
    // m_nFSMParam 8, the base function sends its machine 8.
    if (CLanFSMFunction_Base* pFunction = m_pFSMFunction.Get()) pFunction->Trigger(m_nTriggerParam, 0);
}

void CLanFSMTriggerListener_TimeCount::Describe(engine::Schema<CLanFSMTriggerListener_TimeCount>& schema) {
    schema.Inherit<CLanFSMTriggerListener_Base>();
    schema.Field("m_fTimeGap", &CLanFSMTriggerListener_TimeCount::m_fTimeGap);
}

void CLanFSMTriggerListener_TimeCount::OnFrame() {
    // Copied each frame, so a changed gap counts from the next tick.
    m_timer.m_fTimeGap = m_fTimeGap;
    // At most one raise a frame, even if the frame lasted several gaps.
    if (m_timer.Tick(engine::Time::Delta())) Trigger();
}

void CLanFSMTriggerListener_TimeCount::OnDisabled() {
    m_timer.Disable(engine::Time::SinceSceneLoad());
}

void CLanFSMTriggerListener_TimeCount::OnEnabled() {
    // Set before Enable, as no frame may yet have copied the gap into the timer.
    m_timer.m_fTimeGap = m_fTimeGap;
    // Takes its time from the same clock as OnDisabled, since the timer is given moments and not a
    // span.
    if (m_timer.Enable(engine::Time::SinceSceneLoad())) Trigger();
}

}  // namespace LAN
