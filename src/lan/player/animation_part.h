#pragma once

#include <string>

#include "engine/base/signal.h"
#include "lan/entities/lan_entity.h"

class CAnimationEventTrigger;
namespace engine {
class Animator;
}

namespace LAN {

/// The networked animator part: plays an entity's animator states on every machine.
class CLanAnimationPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanAnimationPart>& schema);

    /// On this machine's animator, layer 0; without restarting a state that already plays unless from the begin.
    /// Nothing without an animator or a controller on it.
    void PlayAnimation(const std::string& szAnimName, bool bFromBegin);
    /// Host only: every machine sets its animator to that speed. In a game for two, an object of this machine alone
    /// (not spawned on the network) sets its own.
    void SetAnimatorSpeed(float speed);
    /// Runs on the frame after the animation's trigger (end) event; once only unless kept. Null clears it.
    void SetTriggerCallback(engine::Callback<> pAction, bool bKeep);
    void SetEndCallback(engine::Callback<> pAction, bool bKeep);

    /// Every machine sets its animator's speed; the last speed sent also reaches a machine that joins later.
    void RpcSetAnimatorSpeed(float speed);

    /// The first animator on the node or below; null without one.
    engine::Animator* Animator() const { return m_pAnimator.Get(); }

private:
    void OnCreated() override;

    /// The first on the node or below, found once when it is created.
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationEventTrigger;
};

}  // namespace LAN
