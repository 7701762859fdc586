#include "windows/register.h"

#include "engine/scene/registry.h"
#include "windows/buildings/panel_talk.h"

void RegisterGameWindows(engine::Registry& registry) {
    registry.Add<CUIPanelTalk>();
}
