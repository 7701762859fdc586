#pragma once

#include "engine/base/object.h"

class CFSMFunction_OpenUI_SceneDetail115;

/// What the monster list of a place is opened with: the script function whose monster records it reads.
struct sUI_Game_SceneDetail115 {
    engine::Ref<CFSMFunction_OpenUI_SceneDetail115> pFSMFunction;
};
