#include "ai/creatures/allies.h"

#include "ai/states/confront_state.h"
#include "ai/states/watch_states.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"

namespace {

AutoLookAt* HeadOf(CAIFSM& machine) {
    return machine.GetNode().GetInChildren<AutoLookAt>(engine::Inactive::Include);
}

}  // namespace

void CreateAllyFightStates(CAIFSM& machine) {
    using eState = eAllyAIState;
    using G = CAIGraph<eState>;
    G graph(machine);
    constexpr G::Scope Attack = G::In(eState::H_Attack);

    CreateAllyOuterStates(graph);
    graph.State<CAIState_Seek>(Attack, eState::Attack_Seek, eState::Attack_Attack, "run", true,
                               static_cast<int>(eState::Attack_Confront));
    graph.State<CAIState_Attack>(Attack, eState::Attack_Attack, eState::Attack_Confront, "attack", false);
    graph
        .State<CAIState_Confront>(Attack, eState::Attack_Confront, eState::Attack_Seek, "stand", "move_yunjiasu",
                                  "move_pingyi")
        .Initial();
}

void LookAtPlayer(CAIFSM& machine) {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    AutoLookAt* pHead = HeadOf(machine);
    if (!pPlayer || !pHead) return;
    pHead->SubLookAt();
    pHead->LookObj = &pPlayer->GetNode();
}

void StopLookingAtPlayer(CAIFSM& machine) {
    if (AutoLookAt* pHead = HeadOf(machine)) pHead->UnSubLookAt();
}

void FollowFightStateWithLook(CAIFSM& machine, IFightObj::eFightObjState eState) {
    if (eState == IFightObj::eFightObjState::Fight) {
        StopLookingAtPlayer(machine);
    } else {
        LookAtPlayer(machine);
    }
}

IFightObj* PlayerFightObj() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    return pPlayer ? pPlayer->fightObj.Get() : nullptr;
}
