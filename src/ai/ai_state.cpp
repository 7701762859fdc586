/*
 * Runs the states' routines on the creature's entity and lets a hierarchical state hand observer
 * notices to its current sub-state, dropping them when there is none.
 */
#include "ai/ai_state.h"

#include "ai/state_base_impl.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "engine/scene/node.h"

// Matches the extern declarations in the header, so the shared templates are compiled once, here.
template class TAIState<sSoloAISide>;
template class TAIHState<sSoloAISide, CAIState>;

engine::RoutineRef CAIState::StartRoutine(engine::Routine routine) {
    CEntity* pEntity = entity();
    // An inactive entity gets an empty reference and the routine never starts.
    if (!pEntity || !pEntity->GetNode().IsActiveInHierarchy()) return {};
    return pEntity->StartRoutine(std::move(routine));
}

void CAIState::StopRoutine(const engine::RoutineRef& routine) {
    if (CEntity* pEntity = entity()) pEntity->StopRoutine(routine);
}

void CAIState::StopAllRoutines() {
    if (CEntity* pEntity = entity()) pEntity->StopAllRoutines();
}

void CAIHState::OnObserverEnter(CObserver& observer) {
    if (IAIState* pCur = CurrentSubState()) pCur->OnObserverEnter(observer);
}

void CAIHState::OnObserverExit(CObserver& observer) {
    if (IAIState* pCur = CurrentSubState()) pCur->OnObserverExit(observer);
}

void CAIHState::OnInitializeWithoutObserver() {
    if (IAIState* pCur = CurrentSubState()) pCur->OnInitializeWithoutObserver();
}
