/*
 * Drives an entity's animator and the animator of a weapon, both looked up once on creation. The
 * entity's part passes each call on at once, while the weapon's component stores a request in
 * PlayAnim and starts the state in OnFrame. Calls are dropped when the animator or relay they need
 * is not there.
 */
#include "combat/parts/animation_part.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "presentation/animation_triggers.h"

void CAnimationPart::OnCreated() {
    m_pAnimator = GetNode().Get<engine::Animator>();
    m_pAnimationEventTrigger = GetNode().Get<CAnimationEventTrigger>();
}

void CAnimationPart::SetAnimatorEnable(bool bEnable) {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetEnabled(bEnable);
}

void CAnimationPart::PlayAnimation(const std::string& szAnimName, bool bFromBegin) {
    engine::Animator* pAnimator = m_pAnimator.Get();
    if (!pAnimator) return;
    if (bFromBegin) {
        pAnimator->PlayFrom(szAnimName, 0);
    } else {
        pAnimator->Play(szAnimName);
    }
}

void CAnimationPart::SetAnimatorSpeed(float speed) {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->speed = speed;
}

void CAnimationPart::SetTriggerCallback(engine::Callback<> pAction, bool bKeep) {
    if (CAnimationEventTrigger* pRelay = m_pAnimationEventTrigger.Get()) {
        pRelay->SetOnTriggerCallback(std::move(pAction), bKeep);
    }
}

void CAnimationPart::SetEndCallback(engine::Callback<> pAction, bool bKeep) {
    if (CAnimationEventTrigger* pRelay = m_pAnimationEventTrigger.Get())
        pRelay->SetOnEndCallback(std::move(pAction), bKeep);
}

namespace {

// Indexed by the value of eAnimation, so the order must match that enum: Attack_Do is 2 and gives
// "attack_do".
constexpr std::array<const char*, 3> kWeaponStates = {"idle", "attack_pre", "attack_do"};

}  // namespace

void CWeaponAnimation::OnCreated() {
    m_pAnimator = GetNode().Get<engine::Animator>();
}

void CWeaponAnimation::PlayAnim(eAnimation eAnim) {
    const engine::Animator* pAnimator = m_pAnimator.Get();
    if (!pAnimator || !pAnimator->Controller()) return;
    m_bPlayAnimation = true;
    m_eAnim = eAnim;
}

void CWeaponAnimation::SetAnimationSpeed(float fSpeed) {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->speed = fSpeed;
}

void CWeaponAnimation::OnFrame() {
    engine::Animator* pAnimator = m_pAnimator.Get();
    // The flag is cleared only past this check, so a request made while the animator is disabled
    // waits until it is active again.
    if (!m_bPlayAnimation || !pAnimator || !pAnimator->IsActiveAndEnabled()) return;
    m_bPlayAnimation = false;
    const auto nIndex = static_cast<std::size_t>(m_eAnim);
    // A value beyond the table plays nothing, yet its request is used up.
    if (nIndex < kWeaponStates.size()) pAnimator->Play(kWeaponStates[nIndex]);
}
