/*
 * Holds the shared means by which creatures bring others into the scene: spawning from a template,
 * spawning beside a fighting group, and base states that act on the ticks of a call or at the end
 * of a strike. The base states start the behaviour and handle its callbacks, and the derived kind
 * supplies the action.
 */
#include "ai/creatures/call_and_spawn.h"

#include <cstdint>
#include <numeric>

#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "core/math_util.h"
#include "core/prefab_template_pool.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

engine::Node* SpawnFromTemplate(std::string_view szTemplate, engine::Vec3 v3Pos, engine::Vec3 v3Euler) {
    if (szTemplate.empty()) return nullptr;
    return CPrefabTemplatePoolMgr::Instance().Instantiate(szTemplate, v3Pos, v3Euler);
}

int SpawnBesideFightingGroup(const CEntity& target, std::string_view szTemplate, float fOffset) {
    const IFightObj* pTargetFight = target.fightObj.Get();
    const IFightObjSystem* pSystem = FindFightObjSystem();
    IFightObjSystem::List listMember;
    if (pTargetFight && pSystem) listMember = pSystem->GetByGroup(pTargetFight->GroupID());
    // This also covers a missing fight system. The lone target must still pass the fighting test
    // below, so a target that is not fighting yields 0.
    if (listMember.empty() && pTargetFight) listMember.push_back(const_cast<IFightObj*>(pTargetFight));
    int nMade = 0;
    // The loop walks a local list, so creatures that join a group as they spawn do not change it.
    // With five members, three of them fighting, up to three are made; failed spawns are not
    // counted.
    for (IFightObj* pMember : listMember) {
        if (!pMember || !pMember->IsFighting()) continue;
        const engine::Vec3 v3Member = pMember->transform().Position();
        const engine::Vec2 v2Off = engine::RandomInSquare(fOffset);
        if (SpawnFromTemplate(szTemplate, {v3Member.x + v2Off.x, v3Member.y + v2Off.y, v3Member.z})) ++nMade;
    }
    return nMade;
}

CAIState_CallAndSpawn::CAIState_CallAndSpawn(std::string szCallBehaviorName, bool bCanNotBreakOff)
    : m_szCallBehaviorName(std::move(szCallBehaviorName)), m_bCanNotBreakOff(bCanNotBreakOff) {}

void CAIState_CallAndSpawn::OnActive() {
    // Without a behaviour part neither callback comes, and the state waits for a transition.
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szCallBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_CallAndSpawn::OnCallBehaviorFinishCallBack},
                                {this, &CAIState_CallAndSpawn::OnCallBehaviorTickCallBack}, m_bCanNotBreakOff);
    }
}

void CAIState_CallAndSpawn::OnCallBehaviorTickCallBack(const std::string& /*szBehaviorName*/,
                                                       const std::string& /*szParam*/) {
    OnCallTick();
}

void CAIState_CallAndSpawn::OnCallBehaviorFinishCallBack(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

void CAIState_CallAndSpawn::OnBreakOff() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}

void CAIState_CallAndSpawn::OnShutDown() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}

void CAIState_AttackThenAct::OnBehaviorFinishCallback(const std::string& szName) {
    // The base goes first, so `OnAttackDone` must not count on this state still being current.
    CAIState_Attack::OnBehaviorFinishCallback(szName);
    OnAttackDone();
}

bool IsCurrentState(const CAIState& state) {
    return state.owner() && state.owner()->GetCurState() == &state;
}

int PickWeightedIndex(std::span<const int> listWeight) {
    // Summed in 64 bits, since two weights of 2,000,000,000 would overflow an int.
    const std::int64_t nTotal = std::accumulate(listWeight.begin(), listWeight.end(), std::int64_t{0});
    if (listWeight.empty() || nTotal < 1) return -1;
    return CMathUtil::IndexFromRandomArray(listWeight);
}
