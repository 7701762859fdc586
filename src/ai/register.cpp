/*
 * Registers the AI components with the scene registry, first those listed here, then the
 * creatures' own through `RegisterCreatures`.
 */
#include "ai/register.h"

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_fsm_launcher.h"
#include "ai/creatures/register.h"
#include "ai/noise.h"
#include "ai/places/npc_attract.h"
#include "engine/scene/registry.h"

void RegisterAI(engine::Registry& registry) {
    registry
        .Add<CAIData, CAIEnemyTag, CAIFSMLauncher, CNoiseSource, CNoiseListener, CNPCAttract_Area, CNPCAttract_Point>();
    RegisterCreatures(registry);
}
