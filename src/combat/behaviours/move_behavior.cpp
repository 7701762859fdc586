#include "combat/behaviours/move_behavior_impl.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/properties/property_part.h"
#include "core/game_config.h"

float sSoloBehaviorFamily::SpeedOfProperty(const Entity& owner, int nKey) {
    CPropertyPart* pProperties = owner.propertyPart.Get();
    const int nValue = pProperties ? pProperties->GetFinal(nKey) : 0;
    return static_cast<float>(nValue) / DGameConfig::fPropertyScale;
}

template class TBehavior_Move<sSoloBehaviorFamily>;
