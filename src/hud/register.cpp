#include "hud/register.h"

#include "engine/scene/registry.h"
#include "hud/head_talk.h"

void RegisterHUD(engine::Registry& registry) {
    registry.Add<CUIHeadTalk, CHeadTipsPart>();
}
