#pragma once

#include <string>

#include "combat/entity.h"
#include "engine/base/signal.h"

class CAnimationEventTrigger;
namespace engine {
class Animator;
}

/// An entity's handle on its animator and on the relay of its animation events. Without them it does nothing.
class CAnimationPart final : public CEntityPartBase {
public:
    /// A disabled animator holds its pose.
    void SetAnimatorEnable(bool bEnable);
    /// From the start of the state, or else wherever the animator would take it up.
    void PlayAnimation(const std::string& szAnimName, bool bFromBegin);
    /// 1 is the clips' own speed; 0 holds the pose.
    void SetAnimatorSpeed(float speed);
    /// Runs on the frame after the marked moment; once only unless kept. Null clears it.
    void SetTriggerCallback(engine::Callback<> pAction, bool bKeep);
    void SetEndCallback(engine::Callback<> pAction, bool bKeep);

    /// Null when the entity has no animator, or it is gone.
    engine::Animator* Animator() const { return m_pAnimator.Get(); }

private:
    void OnCreated() override;

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationEventTrigger;
};

/// Plays the state that its holder asks of the weapon in its hand, on the next frame. Requests within one frame
/// collapse into the last.
class CWeaponAnimation final : public engine::Component {
public:
    enum class eAnimation { Idle, Attack_Pre, Attack_Do };

    /// Ignored unless the weapon has an animator with a controller.
    void PlayAnim(eAnimation eAnim);
    void SetAnimationSpeed(float fSpeed);

private:
    void OnCreated() override;
    void OnFrame() override;

    engine::Ref<engine::Animator> m_pAnimator;
    bool m_bPlayAnimation = false;
    eAnimation m_eAnim = eAnimation::Idle;
};
