#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/peer.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/routine.h"
#include "story/fsm/fsm_part.h"

namespace engine {
class Animator;
}

namespace LAN {

class CLanEntity;
class CLanFSMPart;

/// One state of a shared scene machine: the objects that it shows while it is current, the animations that it plays
/// and the calls that data binds to its moments. Its ways out and animation records are those of the story's own.
class CLanFSMState {
public:
    using sFSMTransition = CFSMState::sFSMTransition;
    using sFSMAnimator = CFSMState::sFSMAnimator;

    static void Describe(engine::Schema<CLanFSMState>& schema);

    /// Ties the state to the machine that holds it, until `Release`.
    void Init(CLanFSMPart* pFSM) { m_pFSM = pFSM; }
    void Release() { m_pFSM = nullptr; }
    /// Takes the first way out that carries the number; nothing when none does.
    void Trigger(int nParam);
    void Enter();
    /// When the machine wakes up in this state again.
    void Active();
    void Exit();
    /// When the machine goes to sleep in this state.
    void ShutDown();

    int nStateID = 0;
    /// Every player must have sent the same number before it is taken.
    bool bAllClientTrigger = false;
    std::vector<sFSMTransition> listNextState;
    std::vector<engine::Ref<engine::Node>> listEnableGameobj;
    std::vector<sFSMAnimator> listAnimation;
    engine::BoundCalls onEnterVantorEvent;
    engine::BoundCalls onActiveVantorEvent;
    engine::BoundCalls onShutDownVantorEvent;
    engine::BoundCalls onExitVantorEvent;

private:
    friend class CLanFSMPart;

    /// At the end of this frame, and only if the machine is still in a state of this id.
    engine::Routine PlayAnim(engine::Ref<engine::Animator> pAnimator, std::string szName);

    CLanFSMPart* m_pFSM = nullptr;
};

/// A scene machine that two players share: each machine runs a copy, and only the host decides. A trigger raised on
/// either machine goes to the host, which may hold it until every player has raised it, and then tells every machine to
/// take the way out, so that both copies pass through the same states in the same order.
class CLanFSMPart : public engine::NetComponent {
public:
    static void Describe(engine::Schema<CLanFSMPart>& schema);

    /// Raised by the scene itself.
    void Trigger(int nParam) { Trigger(nParam, 0); }
    /// On behalf of the player with that net id, or of the scene with 0.
    void Trigger(int nParam, std::uint32_t nNetID);
    /// The host's decision.
    void ExecuteTrigger(int nParam, std::uint32_t nNetID);
    /// Any client may send it, as the scene's own listeners raise triggers on every machine. From a client the host
    /// takes only what that client may reach: never the machine of another player's character, never the scene's
    /// number (net id 0) where every player must raise it, and never another player's net id.
    void CmdTrigger(const engine::Peer& from, int nParam, std::uint32_t nNetID);
    void RpcTrigger(int nParam);

    /// Nothing when no state has the id. A move to the current state's own id leaves it and enters it again.
    void GotoTargetState(int nTargetStateID);
    /// 0 when there is no current state.
    int GetCurrentStateID() const;
    int GetCurStateID() const { return GetCurrentStateID(); }
    /// The players whose vote for the number the host holds, in the order they came.
    std::vector<std::uint32_t> TriggerPlayers(int nParam) const {
        const auto found = m_dicTriggerPlayers.find(nParam);
        return found == m_dicTriggerPlayers.end() ? std::vector<std::uint32_t>{} : found->second;
    }
    /// Hides the objects of the other states that are shown.
    void DisableGameObjectList();

    /// The entity on the same node, or null.
    CLanEntity* entity() const;

    /// The first is the start state.
    std::vector<CLanFSMState> m_listState;
    bool m_bResetWhenDisable = false;

private:
    friend class CLanFSMState;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnStartClient() override;

    /// Why the host does not take a client's trigger; null when it does.
    const char* RefusalOf(const engine::Peer& from, std::uint32_t nNetID) const;
    /// Until every player's character has come and is ready, then one frame more.
    engine::Routine StartWhenAllReady();
    static bool AllPlayersReady();
    /// The next frame, once every other part of an object first shown in the middle of a game exists too.
    engine::Routine ActivateNextFrame();
    void StopAnimations();

    std::vector<engine::Ref<engine::Node>> m_listEnableGameobj;
    CLanFSMState* m_pCurState = nullptr;
    std::map<int, std::vector<std::uint32_t>> m_dicTriggerPlayers;
    bool m_bNetworkInitialize = false;
    /// Created, and not yet enabled since.
    bool m_bJustCreated = false;
    std::vector<engine::RoutineRef> m_listAnimRoutine;
};

}  // namespace LAN
