/*
 * Three ways to move a story machine on: a spawned group whose machines have all ended, a
 * countdown that has run out, and a gate that checks fighters when it is triggered. The hunting
 * ground and the countdown begin anew with each showing of their node and clean up when it is
 * hidden. Both use m_bInit to leave the first start to the launch step, because their node can be
 * enabled before that.
 */
#include "story/setpieces/state_closers.h"

#include <algorithm>

#include "combat/fight/fight_obj.h"
#include "core/prefab_template_pool.h"
#include "data/language_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/panels/status_windows.h"
#include "story/fsm/fsm_part.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// The countdown's one-second tick.
constexpr int kCountTimerID = 0;
constexpr float kCountSeconds = 1;

/// The components of this kind on the shown nodes of the tree.
template <class T>
std::vector<T*> OnShownNodes(const engine::Node& root) {
    std::vector<T*> listFound = root.GetAllInChildren<T>();
    std::erase_if(listFound, [](const T* pPart) { return !pPart->GetNode().IsActiveInHierarchy(); });
    return listFound;
}

/// Every shown node of the tree, the root first.
void CollectShown(engine::Node& node, std::vector<engine::Node*>& listNode) {
    // A hidden node ends the descent, since nothing below it can be active in the hierarchy
    // either.
    if (!node.IsActiveInHierarchy()) return;
    listNode.push_back(&node);
    for (engine::Node* pChild : node.Children()) CollectShown(*pChild, listNode);
}

}  // namespace

void CFSMSpecialFunction_Hunt_Hunting::Describe(engine::Schema<CFSMSpecialFunction_Hunt_Hunting>& schema) {
    schema.Field("m_pFSMPart", &CFSMSpecialFunction_Hunt_Hunting::m_pFSMPart);
    schema.Field("m_nFSMParam", &CFSMSpecialFunction_Hunt_Hunting::m_nFSMParam);
    schema.Field("m_szTemplateName", &CFSMSpecialFunction_Hunt_Hunting::m_szTemplateName);
    schema.Method("Trigger", &CFSMSpecialFunction_Hunt_Hunting::Trigger);
}

void CFSMSpecialFunction_Hunt_Hunting::OnMonoLaunchActive() {
    m_bInit = true;
    // The first group comes fresh from its template, so it is spawned without the restoring pass
    // that later showings ask for.
    if (GetNode().IsActiveInHierarchy()) Spawn(false);
}

void CFSMSpecialFunction_Hunt_Hunting::OnEnabled() {
    if (m_bInit) Spawn(true);
}

void CFSMSpecialFunction_Hunt_Hunting::OnDisabled() {
    engine::DestroyAndClear(m_pGO);
}

void CFSMSpecialFunction_Hunt_Hunting::Spawn(bool bUnitRespawn) {
    engine::Node* pGroup = CPrefabTemplatePoolMgr::Instance().Instantiate(m_szTemplateName, GetNode().Position(),
                                                                          engine::Vec3{0}, &GetNode());
    m_pGO = pGroup;
    // Without a group no end signal could ever arrive, so the machine is moved on at once instead
    // of waiting forever.
    if (!pGroup) return Trigger();

    std::vector<engine::Node*> listShown;
    CollectShown(*pGroup, listShown);
    // The nodes are collected beforehand, so launching one cannot disturb the walk over the tree.
    // Launching comes before health and machine states are touched below.
    for (const engine::Node* pNode : listShown) CGameSceneMgr::ForceInitializeLaunchNode(*pNode);
    if (bUnitRespawn) {
        for (CFightObj* pFightObj : OnShownNodes<CFightObj>(*pGroup)) pFightObj->SetHPToMax();
        for (CFSMPart* pMachine : GroupMachines()) pMachine->GotoDefaultState();
    }
    // Listening starts only after the reset above, so going back to the default states cannot be
    // taken for the end of the hunt. The machines are gathered anew because that reset may have
    // changed which nodes are shown.
    for (CFSMPart* pMachine : GroupMachines()) {
        pMachine->onEnterEndState.Add(this, &CFSMSpecialFunction_Hunt_Hunting::OnEnterEndState);
    }
}

std::vector<CFSMPart*> CFSMSpecialFunction_Hunt_Hunting::GroupMachines() const {
    const engine::Node* pGroup = m_pGO.Get();
    return pGroup ? OnShownNodes<CFSMPart>(*pGroup) : std::vector<CFSMPart*>{};
}

void CFSMSpecialFunction_Hunt_Hunting::OnEnterEndState(CFSMPart* /*pFSMPart*/, int /*nState*/) {
    // OnDisabled clears this reference, so a signal that arrives after the group is gone moves
    // nothing.
    if (!m_pGO) return;
    const std::vector<CFSMPart*> listMachine = GroupMachines();
    // The shown machines are gathered at each signal, so a creature hidden in the meantime no
    // longer counts. With three shown machines, the signals of the first two find one still short
    // of its end, and the third passes.
    if (std::ranges::all_of(listMachine, &CFSMPart::IsEndState)) Trigger();
}

void CFSMSpecialFunction_Hunt_Hunting::Trigger() {
    if (CFSMPart* pMachine = m_pFSMPart.Get()) pMachine->Trigger(m_nFSMParam);
}

void CFSMSpecialFunction_TimeCount::Describe(engine::Schema<CFSMSpecialFunction_TimeCount>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nTargetCount", &CFSMSpecialFunction_TimeCount::m_nTargetCount);
}

void CFSMSpecialFunction_TimeCount::OnMonoLaunchActive() {
    CFSMFunction_Base::OnMonoLaunchActive();
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) Start();
}

void CFSMSpecialFunction_TimeCount::OnEnabled() {
    CFSMFunction_Base::OnEnabled();
    if (m_bInit) Start();
}

void CFSMSpecialFunction_TimeCount::Start() {
    m_nCurTimeCount = 0;
    Timers::Repeat(this, kCountTimerID, kCountSeconds);
    // The window gets only the full length. The count that moves the machine is kept here,
    // separately from what is on screen.
    ShowWnd(eUIWnd::UI_Game_TimeCount, sUI_Game_TimeCount{.nSecond = m_nTargetCount});
}

void CFSMSpecialFunction_TimeCount::OnDisabled() {
    CFSMFunction_Base::OnDisabled();
    m_nCurTimeCount = 0;
    HideWnd(eUIWnd::UI_Game_TimeCount);
    Timers::Cancel(this, kCountTimerID);
}

void CFSMSpecialFunction_TimeCount::OnUnsubscribed() {
    CFSMFunction_Base::OnUnsubscribed();
    // The timer is cancelled here as well as in OnDisabled, so no tick reaches this object once it
    // is unsubscribed.
    Timers::Cancel(this, kCountTimerID);
}

void CFSMSpecialFunction_TimeCount::OnTimer(int /*dwEventID*/) {
    ++m_nCurTimeCount;
    // The timer keeps repeating, so a target of 3 triggers on ticks 3, 4, 5 and so on until the
    // node is hidden. A target of 0 still waits for the first tick, one second in.
    if (m_nCurTimeCount >= m_nTargetCount) TriggerFSM(m_nFSMParam);
}

void CFSMSpecialFunction_NewGuideTeamateAlive::Describe(
    engine::Schema<CFSMSpecialFunction_NewGuideTeamateAlive>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nTipsID", &CFSMSpecialFunction_NewGuideTeamateAlive::m_nTipsID, "text");
    schema.Field("m_listFightObj", &CFSMSpecialFunction_NewGuideTeamateAlive::m_listFightObj);
}

void CFSMSpecialFunction_NewGuideTeamateAlive::OnTrigger(int /*nInputParam*/) {
    for (const engine::Ref<CFightObj>& pFightObj : m_listFightObj) {
        // Empty references are passed over and do not block the gate. The first dead fighter ends
        // the call, so one warning at most is shown, and the machine is held even when there is no
        // tips system to show it.
        if (!pFightObj || !pFightObj->IsDead()) continue;
        if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(m_nTipsID));
        return;
    }
    TriggerFSM(m_nFSMParam);
}
