#include "combat/behaviours/play_animation_behavior.h"

#include "combat/behaviours/behavior_part.h"
#include "combat/parts/animation_part.h"
#include "engine/base/random.h"

namespace {

constexpr int kTimerKeep = 0;

}  // namespace

void CBehavior_PlayAnimation::OnActive(const engine::Any& /*obj*/) {
    if (m_pConfig->PlayAnimation_bLimitTime) ArmTimer(kTimerKeep, m_pConfig->PlayAnimation_fKeepTime);
    CEntity* pOwner = Owner();
    CAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    if (!pAnimation) return;
    pAnimation->SetAnimatorSpeed(1);
    pAnimation->SetTriggerCallback({this, &CBehavior_PlayAnimation::OnAnimationTriggerCallback}, true);
    pAnimation->SetEndCallback({this, &CBehavior_PlayAnimation::OnEndCallback}, false);
    const auto* pEntry = Pick(m_pConfig->PlayAnimation_listAnimationConfig);
    if (!pEntry || pEntry->szAnimationName.empty()) return Finish();
    PlayEntry(*pEntry, true);
}

void CBehavior_PlayAnimation::OnBehaviorTimer(int /*dwEventID*/) {
    Finish();
}

void CBehavior_PlayAnimation::OnAnimationTriggerCallback() {
    if (m_pConfig) onTickCallback(m_szBehaviorName, m_pConfig->PlayAnimation_szTickParam);
}

void CBehavior_PlayAnimation::OnEndCallback() {
    if (m_pConfig && m_pConfig->PlayAnimation_bAnimEndEventInterrupt) Finish();
}

void CBehavior_PlayAnimation::OnRelease() {
    CancelTimer(kTimerKeep);
    // Its callbacks outlast its end, so that a later event still ticks; they go with it.
    CEntity* pOwner = Owner();
    if (CAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr) {
        pAnimation->SetTriggerCallback({}, false);
        pAnimation->SetEndCallback({}, false);
    }
}

void CBehavior_PlayAnimation::Leave() {
    CancelTimer(kTimerKeep);
    CEntity* pOwner = Owner();
    CAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    if (!pAnimation) return;
    pAnimation->SetAnimatorSpeed(1);
    const auto* pEntry = Pick(m_pConfig->PlayAnimation_listExitAnimationConfig);
    if (pEntry && !pEntry->szAnimationName.empty()) PlayEntry(*pEntry, false);
}

const CBehaviorConfig::sAnimationConfig* CBehavior_PlayAnimation::Pick(
    const CBehaviorConfig::AnimationList& list) const {
    const CBehaviorPart* pPart = BehaviorPart();
    const std::string szParam = pPart ? pPart->GetBehaviorParam() : std::string();
    std::vector<const CBehaviorConfig::sAnimationConfig*> listMatch, listDefault;
    for (const auto& entry : list) {
        if (entry.szParam.empty()) listDefault.push_back(&entry);
        if (entry.szParam == szParam) listMatch.push_back(&entry);
    }
    const auto& listUsed = listMatch.empty() ? listDefault : listMatch;
    if (listUsed.empty()) return nullptr;
    if (!m_pConfig->PlayAnimation_bRandom) return listUsed.front();
    return listUsed[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listUsed.size())))];
}

void CBehavior_PlayAnimation::PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin) {
    ClearPrefab();
    UpdatePrefab(entry.szPrefabName, entry.szPrefabParentTransform);
    PlayPrefabAnimation(entry.szPrefabAnimationName);
    CEntity* pOwner = Owner();
    if (CAnimationPart* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr) {
        pAnimation->PlayAnimation(entry.szAnimationName, bFromBegin);
    }
}
