/*
 * Registers two kinds of creature, each a data class with its machine.
 */
#include "ai/creatures/creatures.h"

#include "ai/creatures/boar.h"
#include "engine/scene/registry.h"

void RegisterCreatures(engine::Registry& registry) {
    registry.Add<CAIData_YeZhu, CAIFSM_YeZhu, CAIData_BianYiFeng, CAIFSM_BianYiFeng>();
}
