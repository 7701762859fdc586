/*
 * These free functions let state code reach a networked creature through its AI state. The first
 * ones look up the entity and the parts on it, and most of the others pass what was found to the
 * shared `creature_reach` code. Nothing is cached here, so each call works with what the state
 * refers to at that moment.
 */
#include "lan/ai/states/creature_reach.h"

#include "ai/states/creature_reach_impl.h"
#include "combat/entity_parts.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/lan_entity.h"
#include "lan/entities/rotation_part.h"

namespace LAN {

CLanEntity* EntityOf(const CLanAIState& state) {
    return state.entity();
}

CLanBehaviorPart* BehaviorsOf(const CLanAIState& state) {
    return EntityParts::BehaviorsOf(EntityOf(state));
}

CLanFightObj* FightOf(const CLanAIState& state) {
    return EntityParts::FightOf(EntityOf(state));
}

CLanAutoLookAt* HeadLookOf(const CLanAIState& state) {
    CLanEntity* pEntity = EntityOf(state);
    // The search goes through the entity's node, so the entity has to be checked first.
    return pEntity ? pEntity->GetNode().GetInChildren<CLanAutoLookAt>() : nullptr;
}

CLanEntity* LocalCharacter() {
    return sLanAISide::Character();
}

void PlayBehavior(const CLanAIState& state, const std::string& szBehaviorName) {
    creature_reach::PlayBehavior(BehaviorsOf(state), szBehaviorName);
}

void RemoveBehaviors(const CLanAIState& state, std::initializer_list<std::string_view> listBehaviorName) {
    creature_reach::RemoveBehaviors(BehaviorsOf(state), listBehaviorName);
}

bool AimMove(const CLanAIState& state, const std::string& szBehaviorName, engine::Vec3 v3TargetPos,
             const engine::Node* pRotateAt, float fStoppingDist) {
    return creature_reach::AimMove(BehaviorsOf(state), szBehaviorName, v3TargetPos, pRotateAt, fStoppingDist);
}

bool NeedRotateToward(const CLanAIState& state, const CLanEntity* pToward, float fTriggerRotateAngle) {
    return creature_reach::NeedRotateToward<CLanEntity>(EntityOf(state), pToward, fTriggerRotateAngle);
}

sNavmeshNode FootprintOf(const CLanAIState& state) {
    return creature_reach::FootprintOf(state);
}

engine::Vec3 FreePointAround(const CLanAIState& state, engine::Vec3 v3Center, float fRadius, float fNodeInner,
                             float fRingInner) {
    // The footprint is taken anew at each call, so a creature that has moved searches from where
    // it stands now.
    return creature_reach::FreePointAround(state.GetData(), FootprintOf(state), v3Center, fRadius, fNodeInner,
                                           fRingInner);
}

// The state is not consulted: the id alone decides, so the result need not have any tie to the
// creature.
CLanEntity* EntityByUID(const CLanAIState& /*state*/, engine::Uid UID) {
    return CLanEntity::Find(UID);
}

float AttackRadiusOf(const CLanEntity& target) {
    // A target without a fight object adds nothing: a stopping distance of 1.5 with a radius of
    // 0.5 makes 2, without the object it stays 1.5.
    return target.fightObj ? target.fightObj->radius_attack : 0.0f;
}

}  // namespace LAN
