/*
 * Aims an attack behaviour by writing the target's node into its config, plays it, and leaves by
 * the exit when the behaviour ends or is broken off. Leaving in either way removes the behaviour
 * and gives the search lock back.
 */
#pragma once

// The shared attack state's steps; included where a game instantiates it.

#include <vector>

#include "ai/states/attack_state.h"
#include "combat/behaviours/behavior_config.h"
#include "engine/base/random.h"
#include "engine/base/uid.h"
#include "engine/scene/node.h"

template <class TState>
void TAIState_Attack<TState>::OnActive() {
    auto* pBehaviors = BehaviorsOf(*this);
    CBehaviorConfig* pConfig = pBehaviors ? pBehaviors->GetBehaviorConfig(m_szAttackBehaviorName) : nullptr;
    if (!pConfig) {
        this->GoToExitState();
        return;
    }
    auto* pFight = FightOf(*this);
    if (m_bRandomTarget) {
        // The result can be ignored: on failure the config keeps the target it had, and the check
        // below decides whether there is one to strike.
        AimAtRandomTarget(*pConfig);
    } else if (auto* pTarget = pFight ? pFight->GetCurTarget() : nullptr) {
        pConfig->Attack_R_pTargetTransform = &pTarget->GetNode();
    }
    if (!pConfig->Attack_R_pTargetTransform) {
        this->GoToExitState();
        return;
    }
    // Taken only once a target is certain, so the early exits above add no lock.
    if (pFight) pFight->SubLockFindTarget();
    pBehaviors->SetBehavior(m_szAttackBehaviorName, nullptr, nullptr,
                            {this, &TAIState_Attack::OnBehaviorBreakOffCallback},
                            {this, &TAIState_Attack::OnBehaviorFinishCallback}, false);
}

template <class TState>
bool TAIState_Attack<TState>::AimAtRandomTarget(CBehaviorConfig& config) const {
    const auto* pFight = FightOf(*this);
    if (!pFight || pFight->dicTarget().empty()) return false;
    // The ids are copied into a vector because the draw needs an index.
    std::vector<engine::Uid> listUID;
    for (const auto& [UID, node] : pFight->dicTarget()) listUID.push_back(UID);
    auto* pTarget = EntityByUID(*this, listUID[engine::RandomInt(0, static_cast<int>(listUID.size()))]);
    // An id in the table may no longer lead to an entity; the config is then left as it was.
    if (!pTarget) return false;
    config.Attack_R_pTargetTransform = &pTarget->GetNode();
    return true;
}

template <class TState>
void TAIState_Attack<TState>::OnBehaviorBreakOffCallback(const std::string& /*szName*/) {
    this->GoToExitState();
}

template <class TState>
void TAIState_Attack<TState>::OnBehaviorFinishCallback(const std::string& /*szName*/) {
    this->GoToExitState();
}

// The lock is released whether or not this stay took one; it never goes below 0.
template <class TState>
void TAIState_Attack<TState>::Leave() {
    RemoveBehaviors(*this, {m_szAttackBehaviorName});
    if (auto* pFight = FightOf(*this)) {
        pFight->UnSubLockFindTarget();
        // Runs after the unlock, so the search is no longer held by this state's own lock.
        pFight->TickFindTarget();
    }
}
