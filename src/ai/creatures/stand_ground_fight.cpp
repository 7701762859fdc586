/*
 * Drives the fight of a creature that stays in place, as a small cycle between idling, striking
 * and flinching. Each frame looks for a target in reach, while hits arrive through a subscription
 * to the fight object. Both paths pass the same busy test, raise a flag and start a behaviour, and
 * the callback of that behaviour lowers the flag and returns to idle. Kinds widen the busy test by
 * overriding it. The subscription is held only while the state runs.
 */
#include "ai/creatures/stand_ground_fight.h"

#include "ai/creatures/call_and_spawn.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"

namespace {

// Shared by all kinds, unlike the idle and hit behaviours, which are passed in.
const std::string kAttackBehavior = "attack";

}  // namespace

CAIState_StandGroundFight::CAIState_StandGroundFight(std::string szIdleBehavior, std::string szHitBehavior)
    : m_szIdleBehavior(std::move(szIdleBehavior)), m_szHitBehavior(std::move(szHitBehavior)) {}

// The flags are cleared because the last run may have been cut off in mid-blow. A flag left up
// would keep IsBusy true, and the creature would neither strike nor flinch.
void CAIState_StandGroundFight::OnActive() {
    m_bIsHit = false;
    m_bIsAttack = false;
    PlayIdle();
    if (IFightObj* pFight = FightOf(*this))
        m_subscriptions.Add(*pFight, &IFightObj::onHitSucc, this, &CAIState_StandGroundFight::OnHitSuccCallback);
}

void CAIState_StandGroundFight::OnUpdate() {
    TryStrike();
}

void CAIState_StandGroundFight::TryStrike() {
    const std::optional<float> fReach = AttackDist();
    if (!fReach || IsBusy()) return;
    const IFightObj* pFight = FightOf(*this);
    const CEntity* pTarget = pFight ? pFight->GetCurTarget() : nullptr;
    if (!pTarget || !transform()) return;
    // Distance is measured in the plane, and the limit itself counts as within reach: with a reach
    // of 2, a target at 2 is struck and one at 2.1 is not.
    if (engine::PlanarDistance(pTarget->GetNode().Position(), transform()->Position()) > *fReach) return;
    // Raised before the behaviour is set, so that a callback arriving during that call is not
    // overwritten afterwards.
    m_bIsAttack = true;
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        // The same handler fills both callback slots, so the flag comes down whichever of the two
        // is called.
        pBehaviors->SetBehavior(kAttackBehavior, nullptr, nullptr,
                                {this, &CAIState_StandGroundFight::OnAttackBehaviorCallback},
                                {this, &CAIState_StandGroundFight::OnAttackBehaviorCallback}, false);
    }
}

void CAIState_StandGroundFight::OnAttackBehaviorCallback(const std::string& /*szName*/) {
    PlayIdle();
    m_bIsAttack = false;
}

// Blows that land while it is busy pass without a flinch.
void CAIState_StandGroundFight::OnHitSuccCallback(const sFightData& /*pFightData*/,
                                                  const sFightResultData& /*pResultData*/) {
    if (IsBusy()) return;
    m_bIsHit = true;
    if (CBehaviorPart* pBehaviors = BehaviorsOf(*this)) {
        pBehaviors->SetBehavior(m_szHitBehavior, nullptr, nullptr,
                                {this, &CAIState_StandGroundFight::OnHitBehaviorCallback},
                                {this, &CAIState_StandGroundFight::OnHitBehaviorCallback}, false);
    }
}

void CAIState_StandGroundFight::OnHitBehaviorCallback(const std::string& /*szName*/) {
    m_bIsHit = false;
    PlayIdle();
}

// A blow or a flinch that ends after the fight has (its creature dead, or back to waiting) sets nothing playing.
void CAIState_StandGroundFight::PlayIdle() {
    if (IsCurrentState(*this)) PlayBehavior(*this, m_szIdleBehavior);
}

void CAIState_StandGroundFight::Unsubscribe() {
    m_subscriptions.Clear();
}

void CAIState_StandGroundFight::Leave() {
    // Hits are shut out first, so a blow signalled during the removal cannot start a new flinch.
    Unsubscribe();
    RemoveBehaviors(*this, {m_szIdleBehavior, m_szHitBehavior, kAttackBehavior});
}

void CAIState_StandGroundFight::OnBreakOff() {
    Leave();
}

void CAIState_StandGroundFight::OnShutDown() {
    Leave();
}

// Only the subscription is dropped here; the behaviours are left to OnBreakOff and OnShutDown.
void CAIState_StandGroundFight::OnRelease() {
    Unsubscribe();
}
