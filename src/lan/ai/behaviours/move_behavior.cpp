#include "lan/ai/behaviours/move_behavior.h"

#include "combat/behaviours/move_behavior_impl.h"
#include "core/game_config.h"
#include "lan/ai/behavior_part.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/animation_part.h"

namespace LAN {

float sLanBehaviorFamily::SpeedOfProperty(const Entity& owner, int nKey) {
    CLanPropertyPart* pProperties = owner.propertyPart.Get();
    const int nValue = pProperties ? pProperties->GetValue(ePropValueType::AfterCul, nKey, 0) : 0;
    return static_cast<float>(nValue) / DGameConfig::fPropertyScale;
}

}  // namespace LAN

template class TBehavior_Move<LAN::sLanBehaviorFamily>;
