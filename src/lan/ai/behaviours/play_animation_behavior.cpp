#include "lan/ai/behaviours/play_animation_behavior.h"

#include <vector>

#include "engine/base/random.h"
#include "lan/ai/behavior_part.h"
#include "lan/player/animation_part.h"

namespace LAN {

namespace {

constexpr int kTimerKeep = 0;

}  // namespace

CLanAnimationPart* CLanBehavior_PlayAnimation::AnimationPart() const {
    const CLanEntity* pOwner = Owner();
    return pOwner ? pOwner->animationPart.Get() : nullptr;
}

void CLanBehavior_PlayAnimation::OnActive(const engine::Any& /*obj*/) {
    if (m_pConfig->PlayAnimation_bLimitTime) ArmTimer(kTimerKeep, m_pConfig->PlayAnimation_fKeepTime);
    CLanAnimationPart* pAnimation = AnimationPart();
    if (!pAnimation) return;
    pAnimation->SetAnimatorSpeed(1);
    pAnimation->SetTriggerCallback({this, &CLanBehavior_PlayAnimation::OnTriggerCallback}, true);
    pAnimation->SetEndCallback({this, &CLanBehavior_PlayAnimation::OnEndCallback}, false);
    const auto* pEntry = Pick(m_pConfig->PlayAnimation_listAnimationConfig);
    if (!pEntry || pEntry->szAnimationName.empty()) return Finish();
    PlayEntry(*pEntry, true);
}

void CLanBehavior_PlayAnimation::OnBehaviorTimer(int /*dwEventID*/) {
    Finish();
}

void CLanBehavior_PlayAnimation::OnTriggerCallback() {
    if (m_pConfig && onTickCallback) onTickCallback(m_szBehaviorName, m_pConfig->PlayAnimation_szTickParam);
}

void CLanBehavior_PlayAnimation::OnEndCallback() {
    if (m_pConfig && m_pConfig->PlayAnimation_bAnimEndEventInterrupt) Finish();
}

void CLanBehavior_PlayAnimation::OnRelease() {
    CancelTimer(kTimerKeep);
    UninstallCallbacks();
}

void CLanBehavior_PlayAnimation::UninstallCallbacks() {
    if (CLanAnimationPart* pAnimation = AnimationPart()) {
        pAnimation->SetTriggerCallback({}, false);
        pAnimation->SetEndCallback({}, false);
    }
}

void CLanBehavior_PlayAnimation::Leave() {
    CancelTimer(kTimerKeep);
    CLanAnimationPart* pAnimation = AnimationPart();
    if (!pAnimation) return;
    UninstallCallbacks();
    pAnimation->SetAnimatorSpeed(1);
    const auto* pEntry = Pick(m_pConfig->PlayAnimation_listExitAnimationConfig);
    if (pEntry && !pEntry->szAnimationName.empty()) PlayEntry(*pEntry, false);
}

const CBehaviorConfig::sAnimationConfig* CLanBehavior_PlayAnimation::Pick(
    const CBehaviorConfig::AnimationList& list) const {
    const CLanBehaviorPart* pPart = BehaviorPart();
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

void CLanBehavior_PlayAnimation::PlayEntry(const CBehaviorConfig::sAnimationConfig& entry, bool bFromBegin) {
    ClearPrefab();
    UpdatePrefab(entry.szPrefabName, entry.szPrefabParentTransform);
    PlayPrefabAnimation(entry.szPrefabAnimationName);
    if (CLanAnimationPart* pAnimation = AnimationPart()) pAnimation->PlayAnimation(entry.szAnimationName, bFromBegin);
}

}  // namespace LAN
