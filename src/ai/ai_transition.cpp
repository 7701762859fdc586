/*
 * Instantiates the two transition templates that the header declares extern.
 */
#include "ai/ai_transition.h"

#include "ai/transition_base_impl.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"

template class TAITransition<sSoloAISide>;
template class TAITransition_TimeCount<CAITransition>;
