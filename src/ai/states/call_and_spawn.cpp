/*
 * Places template clones at given points, beside fighting group members or at random points, and
 * runs the state that plays a call behaviour. The state hands each behaviour tick to OnCallTick
 * while it is the owner's current state, and goes to its exit when the behaviour finishes.
 */
#include "ai/states/call_and_spawn.h"

#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "core/prefab_template_pool.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

engine::Node* SpawnTemplate(std::string_view szTemplate, engine::Vec3 v3Pos, engine::Vec3 v3Euler) {
    if (szTemplate.empty()) return nullptr;
    return CPrefabTemplatePoolMgr::Instance().Instantiate(szTemplate, v3Pos, v3Euler);
}

int SpawnBesideFightingGroup(std::string_view szTemplate, const CEntity& target, float fOffset) {
    const IFightObj* pTargetFight = target.fightObj.Get();
    if (!pTargetFight) return 0;
    const IFightObjSystem* pSystem = FindFightObjSystem();
    IFightObjSystem::List listMember = pSystem ? pSystem->GetByGroup(pTargetFight->GroupID()) : IFightObjSystem::List{};
    // The fallback entry goes through the same loop, so a lone target that is not fighting still
    // yields 0. The cast only fits the list's element type; the loop reads its members as const.
    if (listMember.empty()) listMember.push_back(const_cast<IFightObj*>(pTargetFight));
    int nSpawned = 0;
    for (const IFightObj* pMember : listMember) {
        const CEntity* pEntity = pMember ? pMember->entity() : nullptr;
        // Members without an entity or out of the fight are skipped: with three members of whom
        // one is not fighting, at most two clones are placed.
        if (!pEntity || !pMember->IsFighting()) continue;
        engine::Vec3 v3Pos = pEntity->GetNode().Position();
        // An offset of 0 or less puts the clone exactly on the member. With 2, a member at (5, 3)
        // gets its clone between 3 and 7 on x and between 1 and 5 on y.
        if (fOffset > 0) {
            v3Pos.x += engine::RandomFloat(-fOffset, fOffset);
            v3Pos.y += engine::RandomFloat(-fOffset, fOffset);
        }
        if (SpawnTemplate(szTemplate, v3Pos)) ++nSpawned;
    }
    return nSpawned;
}

engine::Vec3 RandomPointOr(const std::vector<engine::Ref<engine::Node>>& listPoint, engine::Vec3 v3Fallback) {
    // Unset points are dropped before the draw, so they take no share of it: of four points with
    // one unset, the draw is among three.
    std::vector<const engine::Node*> listSet;
    for (const auto& pPoint : listPoint)
        if (const engine::Node* pNode = pPoint.Get()) listSet.push_back(pNode);
    if (listSet.empty()) return v3Fallback;
    return listSet[engine::RandomInt(0, static_cast<int>(listSet.size()))]->Position();
}

CAIState_CallBehavior::CAIState_CallBehavior(std::string szCallBehaviorName, bool bCanNotBreakOff)
    : m_szCallBehaviorName(std::move(szCallBehaviorName)), m_bCanNotBreakOff(bCanNotBreakOff) {}

void CAIState_CallBehavior::OnActive() {
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this))
        pBehaviors->SetBehavior(m_szCallBehaviorName, nullptr, nullptr, nullptr,
                                {this, &CAIState_CallBehavior::OnCallBehaviorFinishCallBack},
                                {this, &CAIState_CallBehavior::OnCallBehaviorTickCallBack}, m_bCanNotBreakOff);
}

// A tick that comes once the state was left belongs to no call of this stay.
void CAIState_CallBehavior::OnCallBehaviorTickCallBack(const std::string& /*szName*/, const std::string& /*szParam*/) {
    if (owner() && owner()->GetCurState() == this) OnCallTick();
}

void CAIState_CallBehavior::OnCallBehaviorFinishCallBack(const std::string& /*szName*/) {
    GoToExitState();
}

void CAIState_CallBehavior::OnBreakOff() {
    // A call that was interrupted stays queued, so without this it could play on after the state
    // was left.
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}

void CAIState_CallBehavior::OnShutDown() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}
