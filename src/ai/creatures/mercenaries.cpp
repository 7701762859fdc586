/*
 * Ties a hired creature to the player: it takes on the player's territory when created and, while
 * active, matches its look to its own fight state, around the steps of the base machine.
 */
#include "ai/creatures/mercenaries.h"

#include "combat/entity.h"
#include "world/game_scene_mgr.h"

void CAIFSM_HireTeamate::OnCreate() {
    CAIFSM_Avatarable::OnCreate();
    CEntity* pEntity = entity();
    IFightObj* pPlayerFight = PlayerFightObj();
    if (pPlayerFight && pEntity && pEntity->fightObj) pEntity->fightObj->SetTerritory(pPlayerFight->territory());
}

void CAIFSM_HireTeamate::OnActive() {
    LookAtPlayer(*this);
    CAIFSM_Avatarable::OnActive();
    if (CEntity* pEntity = entity(); pEntity && pEntity->fightObj)
        m_subscriptions.Add(*pEntity->fightObj, &IFightObj::onStateEnter, this, &CAIFSM_HireTeamate::OnStateEnter);
}

void CAIFSM_HireTeamate::OnStateEnter(IFightObj::eFightObjState eState) {
    FollowFightStateWithLook(*this, eState);
}

void CAIFSM_HireTeamate::OnShutDown() {
    // The look is ended just while the scene manager and the current character still exist; the
    // base's shutdown and the unsubscribing happen regardless.
    if (CGameSceneMgr::Instance() && CGameSceneMgr::GetCurrentCharacterEntity()) StopLookingAtPlayer(*this);
    CAIFSM_Avatarable::OnShutDown();
    m_subscriptions.Clear();
}
