/*
 * Hands the component types of combat to the engine's registry in a single call, grouped by the
 * area they belong to.
 */
#include "combat/register.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/displays/lightning.h"
#include "combat/entity.h"
#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/indicators.h"
#include "combat/parts/animation_part.h"
#include "combat/parts/equipment_part.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat/projectiles/ammo.h"
#include "combat/properties/attack_parts.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "combat/talents/talent_part.h"
#include "combat/traps/placed_objects.h"
#include "engine/scene/registry.h"

// The types are passed as template arguments, so a component added here also needs its header
// among the includes above. The registry belongs to the caller, and no reference to it is kept
// after the call. Types share an Add call merely by subject, since one call takes any number of
// them.
void RegisterCombat(engine::Registry& registry) {
    registry.Add<CEntity>();
    registry.Add<CPropertyPart, CLifePart, CATKBuffPart, CATKGainPart, CTalentPart>();
    registry.Add<CBuffPart, CBuffDisplayRoot, CEquipmentPart>();
    registry.Add<CFightObj, CFightHitTrigger, CFightHitTrigger_DamageGain_50>();
    registry.Add<CMovementPart, CRotationPart, CAnimationPart, CWeaponAnimation, CBehaviorPart>();
    registry.Add<CUVChainLightning, CLightingEffect>();
    registry.Add<CAmmo, CShell>();
    registry.Add<CPlaceObj, CPlaceObjStay_ColliderOnce, CPlaceObjStay_Once, CPlaceObjStay_Jicixianjing>();
    registry.Add<CIndicatorCircle, CIndicatorBox, CIndicatorSector>();
}
