/*
 * Instantiates the shared stand-off for CAIState, which the header declares extern, so other
 * includers need not.
 */
#include "ai/states/confront_state.h"

#include "ai/ai_data.h"
#include "ai/states/confront_state_impl.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"

template class TAIState_Confront<CAIState>;
