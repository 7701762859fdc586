#include "hud/register.h"

#include "engine/scene/registry.h"
#include "hud/aim/aim_indicators.h"
#include "hud/head_talk.h"

void RegisterHUD(engine::Registry& registry) {
    registry.Add<CUIHeadTalk, CHeadTipsPart>();
    registry.Add<CUIOperationAttack_Near, CUIOperationAttack_Far, CUIOperationColliderTrigger, CUIOperationPlace>();
}
