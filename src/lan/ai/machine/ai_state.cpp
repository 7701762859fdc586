/*
 * Compiles the shared state templates for the networked side and runs a state's routines on its
 * creature's entity.
 */
#include "lan/ai/machine/ai_state.h"

#include "ai/state_base_impl.h"
#include "engine/scene/node.h"
#include "lan/ai/machine/ai_transition.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"

// Instantiated here, where state_base_impl.h is included.
template class TAIState<LAN::sLanAISide>;
template class TAIHState<LAN::sLanAISide, LAN::CLanAIState>;

namespace LAN {

engine::RoutineRef CLanAIState::StartCoroutine(engine::Routine routine) {
    CLanEntity* pEntity = entity();
    // An empty reference tells the caller that the routine was not started.
    if (!pEntity || !pEntity->GetNode().IsActiveInHierarchy()) return {};
    return pEntity->StartRoutine(std::move(routine));
}

void CLanAIState::StopAllCoroutines() {
    if (CLanEntity* pEntity = entity()) pEntity->StopAllRoutines();
}

}  // namespace LAN
