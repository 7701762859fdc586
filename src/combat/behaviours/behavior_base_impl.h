/*
 * Runs the fixed frame around a behaviour's own virtual steps, from creation through start and
 * stop to release. Create stores what the later steps read, Active starts the behaviour, and
 * BreakOff and ShutDown share RunStopStep. Finish goes through the behaviour part, which removes
 * it by name, before the own finish step runs.
 */
#pragma once

// The shared behaviour base's steps; included, after the game's entity and behaviour part, where a game instantiates
// them.

#include "combat/behaviours/behavior_base.h"

template <class TEntity, class TPart, eDisplayClear eClear>
bool TBehavior<TEntity, TPart, eClear>::Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                               TEntity* pOwner, std::string szBehaviorName) {
    m_eBehavior = eBehavior;
    m_pConfig = std::move(pConfig);
    m_pOwner = pOwner;
    m_szBehaviorName = std::move(szBehaviorName);
    m_pBehaviorPart = pOwner ? PartOf(*pOwner) : nullptr;
    // Runs last, so an override can already use owner, record and part; its result is the result
    // of Create.
    return OnCreate();
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::Finish() {
    // The name is copied: the removal may start behaviours that reach this one again.
    const std::string szName = m_szBehaviorName;
    if (TPart* pPart = m_pBehaviorPart.Get()) pPart->RemoveBehavior(szName);
    OnFinish();
    onFinishCallback.CallOnce(szName);
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::Release() {
    // Needs the owner still set, since CBehavior stops its animation routine through it.
    // OnRelease, too, can still read owner, record and part.
    ClearPrefab();
    OnRelease();
    onActiveCallback = nullptr;
    onBreakOffCallback = nullptr;
    onFinishCallback = nullptr;
    onTickCallback = nullptr;
    m_pOwner = nullptr;
    m_pConfig = nullptr;
    m_pBehaviorPart = nullptr;
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::Active(const engine::Any& obj) {
    OnHeadStarting();
    OnActive(obj);
    // Called once OnActive has returned, so whatever that step starts or finishes comes first.
    onActiveCallback.CallOnce(m_szBehaviorName);
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::RunStopStep(void (TBehavior::*pOwnStep)()) {
    // Each instantiation keeps just one of the two clearing calls. The member pointer still
    // dispatches virtually, so the derived class's override runs between them.
    if constexpr (eClear == eDisplayClear::BeforeOwnStep) ClearPrefab();
    (this->*pOwnStep)();
    if constexpr (eClear == eDisplayClear::AfterOwnStep) ClearPrefab();
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::BreakOff() {
    RunStopStep(&TBehavior::OnBreakOff);
    onBreakOffCallback.CallOnce(m_szBehaviorName);
}

template <class TEntity, class TPart, eDisplayClear eClear>
void TBehavior<TEntity, TPart, eClear>::ShutDown() {
    RunStopStep(&TBehavior::OnShutDown);
}

template <class TEntity, class TPart, eDisplayClear eClear>
const CBehaviorConfig::sAnimationConfig* TBehavior<TEntity, TPart, eClear>::ChooseAnimation(
    const CBehaviorConfig::AnimationList& list) const {
    const TPart* pPart = m_pBehaviorPart.Get();
    // Without a part the parameter is empty, which selects the first entry whose szParam is empty.
    return CBehaviorConfig::Choose(list, pPart ? pPart->GetBehaviorParam() : std::string());
}
