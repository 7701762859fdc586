#include "ai/register.h"

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "engine/scene/registry.h"

void RegisterAI(engine::Registry& registry) {
    registry.Add<CAIData, CAIEnemyTag>();
}
