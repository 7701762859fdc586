/*
 * Sets up the fight states of an ally without ammunition and turns its head toward the player
 * outside fights.
 */
#include "ai/creatures/allies.h"

#include "ai/creatures/fighter_rows.h"
#include "ai/states/confront_state.h"
#include "ai/states/watch_states.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"

namespace {

// Inactive children are searched as well, so a head that is switched off is still found.
AutoLookAt* HeadOf(CAIFSM& machine) {
    return machine.GetNode().GetInChildren<AutoLookAt>(engine::Inactive::Include);
}

}  // namespace

void CreateAllyFightStates(CAIFSM& machine) {
    using eState = eAllyAIState;
    using G = CAIGraph<eState>;
    G graph(machine);

    CreateAllyOuterStates(graph);
    StandOffFightRows(graph);
}

void LookAtPlayer(CAIFSM& machine) {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    AutoLookAt* pHead = HeadOf(machine);
    // Both are checked before the hold is added, so a call without a player adds none.
    if (!pPlayer || !pHead) return;
    pHead->SubLookAt();
    pHead->LookObj = &pPlayer->GetNode();
}

void StopLookingAtPlayer(CAIFSM& machine) {
    // No player is needed here, so a hold can be dropped after the player's character is gone.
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
