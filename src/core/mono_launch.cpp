/*
 * Forwards to the scene manager's static calls, so launch handlers need not include its header.
 */
#include "core/mono_launch.h"

#include "world/game_scene_mgr.h"

void SubMonoLaunch(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder) {
    CGameSceneMgr::SubMonoLaunch(pHandler, eOrder);
}

void UnSubMonoLaunch(IMonoLaunchHandler* pHandler) {
    CGameSceneMgr::UnSubMonoLaunch(pHandler);
}
