#include "online/register.h"

#include "engine/scene/registry.h"
#include "online/launch_scene.h"

void RegisterOnline(engine::Registry& registry) {
    registry.Add<CLaunchScene>();
}
