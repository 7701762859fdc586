#pragma once

// The shared behaviour base's steps; included, after the game's entity and behaviour part, where a game instantiates
// them.

#include "combat/behaviours/behavior_base.h"

template <class TEntity, class TPart>
bool TBehavior<TEntity, TPart>::Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                       TEntity* pOwner, std::string szBehaviorName) {
    m_eBehavior = eBehavior;
    m_pConfig = std::move(pConfig);
    m_pOwner = pOwner;
    m_szBehaviorName = std::move(szBehaviorName);
    m_pBehaviorPart = pOwner ? PartOf(*pOwner) : nullptr;
    return OnCreate();
}

template <class TEntity, class TPart>
void TBehavior<TEntity, TPart>::Finish() {
    // The name is copied: the removal may start behaviours that reach this one again.
    const std::string szName = m_szBehaviorName;
    if (TPart* pPart = m_pBehaviorPart.Get()) pPart->RemoveBehavior(szName);
    OnFinish();
    onFinishCallback.CallOnce(szName);
}

template <class TEntity, class TPart>
void TBehavior<TEntity, TPart>::RunActive(const engine::Any& obj) {
    OnActive(obj);
    onActiveCallback.CallOnce(m_szBehaviorName);
}

template <class TEntity, class TPart>
void TBehavior<TEntity, TPart>::ForgetOwner() {
    m_pOwner = nullptr;
    m_pConfig = nullptr;
    m_pBehaviorPart = nullptr;
}

template <class TEntity, class TPart>
const CBehaviorConfig::sAnimationConfig* TBehavior<TEntity, TPart>::ChooseAnimation(
    const CBehaviorConfig::AnimationList& list) const {
    const TPart* pPart = m_pBehaviorPart.Get();
    return CBehaviorConfig::Choose(list, pPart ? pPart->GetBehaviorParam() : std::string());
}
