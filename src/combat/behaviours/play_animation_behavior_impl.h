/*
 * Plays one entry from the record on the owner and ends on the clip's end event, on a timer or
 * from outside. OnActive arms the timer, installs the callbacks and plays the entry that Pick
 * chooses; the trigger callback passes ticks to the starter. Breaking off and shutting down both
 * go through Leave, which cancels the timer and plays an exit entry if one fits.
 */
#pragma once

// The shared play-animation behaviour's steps; included where a family of entities instantiates it.

#include <string>
#include <vector>

#include "combat/behaviours/play_animation_behavior.h"
#include "engine/base/random.h"

namespace play_animation_detail {

// The same id must arm and cancel the time limit.
constexpr int kTimerKeep = 0;

}  // namespace play_animation_detail

template <class TFamily>
typename TFamily::AnimationPart* TBehavior_PlayAnimation<TFamily>::AnimationPart() const {
    const auto* pOwner = this->Owner();
    return pOwner ? pOwner->animationPart.Get() : nullptr;
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::OnActive(const engine::Any& /*obj*/) {
    // Armed before the animation part is looked up, so that the limit also ends the behaviour of
    // an owner that has none.
    if (this->m_pConfig->PlayAnimation_bLimitTime) {
        ArmTimer(play_animation_detail::kTimerKeep, this->m_pConfig->PlayAnimation_fKeepTime);
    }
    auto* pAnimation = AnimationPart();
    if (!pAnimation) return;
    pAnimation->SetAnimatorSpeed(1);
    // The callbacks are installed before the clip starts, so that its early events are not missed.
    pAnimation->SetTriggerCallback({this, &TBehavior_PlayAnimation::OnAnimationTriggerCallback}, true);
    pAnimation->SetEndCallback({this, &TBehavior_PlayAnimation::OnEndCallback}, false);
    const auto* pEntry = Pick(this->m_pConfig->PlayAnimation_listAnimationConfig);
    // With no fitting entry, or one that names no clip, there would be no end event to wait for,
    // so the behaviour finishes at once.
    if (!pEntry || pEntry->szAnimationName.empty()) return this->Finish();
    PlayEntry(*pEntry, true);
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::OnBehaviorTimer(int /*dwEventID*/) {
    this->Finish();
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::OnAnimationTriggerCallback() {
    if (this->m_pConfig && this->onTickCallback) {
        this->onTickCallback(this->m_szBehaviorName, this->m_pConfig->PlayAnimation_szTickParam);
    }
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::OnEndCallback() {
    // The clip's end finishes the behaviour only if the record says so; otherwise it stays until
    // the time limit or a call from outside.
    if (this->m_pConfig && this->m_pConfig->PlayAnimation_bAnimEndEventInterrupt) this->Finish();
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::OnRelease() {
    CancelTimer(play_animation_detail::kTimerKeep);
    UninstallCallbacks();
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::UninstallCallbacks() {
    if (auto* pAnimation = AnimationPart()) {
        pAnimation->SetTriggerCallback({}, false);
        pAnimation->SetEndCallback({}, false);
    }
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::Leave() {
    CancelTimer(play_animation_detail::kTimerKeep);
    auto* pAnimation = AnimationPart();
    if (!pAnimation) return;
    // Removed before the exit clip is played, so that its events do not reach this behaviour.
    // Families without the flag keep the callbacks until OnRelease.
    if constexpr (TFamily::bEventCallbacksEndWithTheRun) UninstallCallbacks();
    pAnimation->SetAnimatorSpeed(1);
    const auto* pEntry = Pick(this->m_pConfig->PlayAnimation_listExitAnimationConfig);
    if (pEntry && !pEntry->szAnimationName.empty()) PlayEntry(*pEntry, false);
}

template <class TFamily>
const CBehaviorConfig::sAnimationConfig* TBehavior_PlayAnimation<TFamily>::Pick(
    const CBehaviorConfig::AnimationList& list) const {
    const auto* pPart = this->BehaviorPart();
    const std::string szParam = pPart ? pPart->GetBehaviorParam() : std::string();
    std::vector<const CBehaviorConfig::sAnimationConfig*> listMatch, listDefault;
    for (const auto& entry : list) {
        // An entry without a parameter is the fallback for the others. If the wanted parameter is
        // empty too, it lands in both lists, and the result is the same.
        if (entry.szParam.empty()) listDefault.push_back(&entry);
        if (entry.szParam == szParam) listMatch.push_back(&entry);
    }
    // Exact matches shut out the fallbacks: with entries "", "a" and "a", the parameter "a"
    // chooses among the last two, and "b" gets the first.
    const auto& listUsed = listMatch.empty() ? listDefault : listMatch;
    if (listUsed.empty()) return nullptr;
    if (!this->m_pConfig->PlayAnimation_bRandom) return listUsed.front();
    // The size is passed as the upper bound, which relies on RandomInt leaving that bound out:
    // three entries give indices 0 to 2.
    return listUsed[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listUsed.size())))];
}

template <class TFamily>
void TBehavior_PlayAnimation<TFamily>::PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin) {
    // The display object of the entry before is cleared first, so an exit entry does not inherit
    // that of the main clip.
    this->ClearPrefab();
    this->UpdatePrefab(entry.szPrefabName, entry.szPrefabParentTransform);
    this->PlayPrefabAnimation(entry.szPrefabAnimationName);
    if (auto* pAnimation = AnimationPart()) pAnimation->PlayAnimation(entry.szAnimationName, bFromBegin);
}
