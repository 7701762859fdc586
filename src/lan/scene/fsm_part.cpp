#include "lan/scene/fsm_part.h"

#include <algorithm>
#include <utility>

#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/entities/lan_entity.h"
#include "lan/lan_save_system.h"
#include "lan/player/main_character.h"
#include "story/fsm/fsm_rules.h"

namespace LAN {

void CLanFSMState::Describe(engine::Schema<CLanFSMState>& schema) {
    schema.Field("nStateID", &CLanFSMState::nStateID);
    schema.Field("bAllClientTrigger", &CLanFSMState::bAllClientTrigger);
    schema.Field("listNextState", &CLanFSMState::listNextState);
    schema.Field("listEnableGameobj", &CLanFSMState::listEnableGameobj);
    schema.Field("listAnimation", &CLanFSMState::listAnimation);
    schema.Field("onEnterVantorEvent", &CLanFSMState::onEnterVantorEvent);
    schema.Field("onActiveVantorEvent", &CLanFSMState::onActiveVantorEvent);
    schema.Field("onShutDownVantorEvent", &CLanFSMState::onShutDownVantorEvent);
    schema.Field("onExitVantorEvent", &CLanFSMState::onExitVantorEvent);
}

void CLanFSMState::Trigger(int nParam) {
    if (!m_pFSM) return;
    if (const sFSMTransition* pTransition = FSMRules::FindTransition(listNextState, nParam)) {
        m_pFSM->GotoTargetState(pTransition->nNextStateID);
    }
}

void CLanFSMState::Enter() {
    FSMRules::ShowObjects(listEnableGameobj);
    const bool bActive = m_pFSM && m_pFSM->GetNode().IsActiveInHierarchy();
    if (bActive) {
        for (const sFSMAnimator& animation : listAnimation) {
            engine::Animator* pAnimator = animation.pAnimator.Get();
            if (!pAnimator || animation.szEnterAnimation.empty()) continue;
            pAnimator->speed = 1;
            pAnimator->Play(animation.szEnterAnimation);
            // The pose of the new state shows in this very frame.
            pAnimator->Advance(0);
        }
    }
    onEnterVantorEvent();
    if (bActive) onActiveVantorEvent();
}

void CLanFSMState::Active() {
    FSMRules::ShowObjects(listEnableGameobj);
    if (m_pFSM) {
        for (const sFSMAnimator& animation : listAnimation) {
            if (!animation.pAnimator || animation.szKeepAnimation.empty()) continue;
            m_pFSM->m_listAnimRoutine.push_back(
                m_pFSM->StartRoutine(PlayAnim(animation.pAnimator, animation.szKeepAnimation)));
        }
    }
    onActiveVantorEvent();
}

engine::Routine CLanFSMState::PlayAnim(engine::Ref<engine::Animator> pAnimator, std::string szName) {
    co_await engine::EndOfFrame{};
    if (!m_pFSM || m_pFSM->GetCurrentStateID() != nStateID) co_return;
    if (engine::Animator* pPlaying = pAnimator.Get()) {
        pPlaying->speed = 1;
        pPlaying->Play(szName);
    }
}

void CLanFSMState::Exit() {
    FSMRules::HideObjects(listEnableGameobj);
    onShutDownVantorEvent();
    onExitVantorEvent();
    if (!m_pFSM) return;
    m_pFSM->StopAnimations();
    // What has left its first life stays gone on the host until a new day.
    if (nStateID != 0 || !m_pFSM->IsServer()) return;
    const CLanEntity* pEntity = m_pFSM->entity();
    if (!pEntity || pEntity->nCustomID == 0) return;
    if (const auto& pSave = Systems().lanSaveSystem) pSave->RecordID(pEntity->nCustomID);
}

void CLanFSMState::ShutDown() {
    for (const auto& pObject : listEnableGameobj) {
        if (engine::Node* pNode = pObject.Get()) pNode->SetActive(false);
    }
    onShutDownVantorEvent();
    if (m_pFSM) m_pFSM->StopAnimations();
}

void CLanFSMPart::Describe(engine::Schema<CLanFSMPart>& schema) {
    schema.Inherit<engine::NetComponent>();
    schema.Field("m_listState", &CLanFSMPart::m_listState);
    schema.Field("m_bResetWhenDisable", &CLanFSMPart::m_bResetWhenDisable);
    schema.Command("CmdTrigger", &CLanFSMPart::CmdTrigger, engine::AnyClient);
    schema.Rpc("RpcTrigger", &CLanFSMPart::RpcTrigger);
    schema.Method("Trigger", static_cast<void (CLanFSMPart::*)(int)>(&CLanFSMPart::Trigger));
    schema.Method("GotoTargetState", &CLanFSMPart::GotoTargetState);
}

CLanEntity* CLanFSMPart::entity() const {
    return GetNode().Get<CLanEntity>();
}

void CLanFSMPart::Trigger(int nParam, std::uint32_t nNetID) {
    if (IsServer()) {
        ExecuteTrigger(nParam, nNetID);
    } else if (IsClient()) {
        Send(&CLanFSMPart::CmdTrigger, nParam, nNetID);
    }
    // A machine that has left the game, as in the frames in which it goes home, has nobody to tell.
}

const char* CLanFSMPart::RefusalOf(const engine::Peer& from, std::uint32_t nNetID) const {
    // The host's own client raises what the host itself raises.
    if (from.isHostClient) return nullptr;
    // A player's character is driven by its own machine: the other one may not make it fall, whoever it names.
    const engine::NetIdentity* pOwn = GetNetIdentity();
    if (GetNode().Get<CLanMainCharacter>() && (!pOwn || pOwn->Owner() != from.id)) {
        return "drives the machine of another player's character";
    }
    if (nNetID == 0) {
        // A way out that waits for every player counts only the players' own raises; the scene's would open it alone.
        if (m_pCurState && m_pCurState->bAllClientTrigger)
            return "speaks for the scene where every player must raise it";
        return nullptr;
    }
    const engine::NetIdentity* pIdentity = engine::NetIdentity::Find(nNetID);
    const CLanEntity* pEntity = CLanEntity::Find(nNetID);
    const auto& listPlayers = CLanMainCharacter::listPlayers();
    const bool bPlayer = pEntity && std::ranges::find(listPlayers, pEntity, [](const auto& pRef) {
                                        return static_cast<const CLanEntity*>(pRef.Get());
                                    }) != listPlayers.end();
    if (!bPlayer || !pIdentity || pIdentity->Owner() != from.id) return "names a player that is not its own";
    return nullptr;
}

void CLanFSMPart::CmdTrigger(const engine::Peer& from, int nParam, std::uint32_t nNetID) {
    // A client speaks for the scene or for its own player, never for the other one.
    if (const char* szWhy = RefusalOf(from, nNetID)) {
        return engine::RefuseFrom(
            from, fmt::format("trigger {} for {} on {}: it {}", nParam, nNetID, GetNode().Path(), szWhy));
    }
    ExecuteTrigger(nParam, nNetID);
}

void CLanFSMPart::ExecuteTrigger(int nParam, std::uint32_t nNetID) {
    if (!m_pCurState) return;
    if (nNetID != 0 && m_pCurState->bAllClientTrigger) {
        std::vector<std::uint32_t>& listSent = m_dicTriggerPlayers[nParam];
        if (std::ranges::find(listSent, nNetID) == listSent.end()) listSent.push_back(nNetID);
        for (const auto& pPlayer : CLanMainCharacter::listPlayers()) {
            if (pPlayer && std::ranges::find(listSent, pPlayer->NetId()) == listSent.end()) return;
        }
    }
    // Whatever is taken, even with no way out, forgets every half-gathered vote.
    m_dicTriggerPlayers.clear();
    SendToAll(&CLanFSMPart::RpcTrigger, nParam);
}

void CLanFSMPart::RpcTrigger(int nParam) {
    if (m_pCurState) m_pCurState->Trigger(nParam);
}

void CLanFSMPart::GotoTargetState(int nTargetStateID) {
    CLanFSMState* pFound = FSMRules::FindState(m_listState, nTargetStateID);
    if (!pFound) return;
    if (m_pCurState) m_pCurState->Exit();
    m_pCurState = pFound;
    DisableGameObjectList();
    pFound->Enter();
}

int CLanFSMPart::GetCurrentStateID() const {
    return m_pCurState ? m_pCurState->nStateID : 0;
}

void CLanFSMPart::DisableGameObjectList() {
    for (const auto& pObject : m_listEnableGameobj) {
        engine::Node* pNode = pObject.Get();
        if (!pNode || !pNode->IsActiveSelf()) continue;
        if (m_pCurState &&
            std::ranges::find(m_pCurState->listEnableGameobj, pObject) != m_pCurState->listEnableGameobj.end()) {
            continue;
        }
        pNode->SetActive(false);
    }
}

void CLanFSMPart::OnCreated() {
    m_listEnableGameobj = FSMRules::CollectObjects(m_listState);
    FSMRules::HideObjects(m_listEnableGameobj);
    for (CLanFSMState& state : m_listState) state.Init(this);
    m_pCurState = m_listState.empty() ? nullptr : &m_listState.front();
    m_bJustCreated = true;
}

// What was shown before the start and is not the current state's goes, as on every later activation.
void CLanFSMPart::OnStartClient() {
    m_bNetworkInitialize = true;
    if (!GetNode().IsActiveInHierarchy() || !m_pCurState) return;
    DisableGameObjectList();
    StartRoutine(StartWhenAllReady());
}

bool CLanFSMPart::AllPlayersReady() {
    const engine::NetworkManager* pManager = engine::NetworkManager::Singleton();
    if (!pManager) return true;
    // A client takes its objects only once it is ready, so there is nothing to wait for.
    if (!pManager->IsServerActive()) return true;
    const auto& listPlayers = CLanMainCharacter::listPlayers();
    if (listPlayers.size() < pManager->Connections().size()) return false;
    for (const auto& pPlayer : listPlayers) {
        if (!pPlayer) return false;
        const engine::NetIdentity* pIdentity = pPlayer->GetNetIdentity();
        if (!pIdentity || !pManager->FindConnection(pIdentity->Owner())) return false;
    }
    return true;
}

engine::Routine CLanFSMPart::StartWhenAllReady() {
    while (!AllPlayersReady()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (m_pCurState) m_pCurState->Active();
}

// An object first shown in the middle of a game (a brood called out) is created and enabled one part at a time, so
// that the parts after this one do not exist yet: its state starts a frame later, when they do.
void CLanFSMPart::OnEnabled() {
    const bool bJustCreated = std::exchange(m_bJustCreated, false);
    if (!m_bNetworkInitialize || !m_pCurState) return;
    DisableGameObjectList();
    if (bJustCreated) {
        StartRoutine(ActivateNextFrame());
    } else {
        m_pCurState->Active();
    }
}

engine::Routine CLanFSMPart::ActivateNextFrame() {
    co_await engine::NextFrame{};
    if (m_pCurState) m_pCurState->Active();
}

void CLanFSMPart::OnDisabled() {
    if (!m_bNetworkInitialize) return;
    if (m_pCurState) m_pCurState->ShutDown();
    StopAllRoutines();
    m_listAnimRoutine.clear();
    if (m_bResetWhenDisable && !m_listState.empty()) m_pCurState = &m_listState.front();
}

void CLanFSMPart::OnDestroyed() {
    for (CLanFSMState& state : m_listState) {
        state.ShutDown();
        state.Release();
    }
    m_listState.clear();
    m_listEnableGameobj.clear();
    m_pCurState = nullptr;
    StopAllRoutines();
    m_listAnimRoutine.clear();
}

void CLanFSMPart::StopAnimations() {
    for (const engine::RoutineRef& pRoutine : std::exchange(m_listAnimRoutine, {})) StopRoutine(pRoutine);
}

}  // namespace LAN
