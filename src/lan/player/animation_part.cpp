/*
 * Plays animator states on this machine and shares the animator's speed across the network.
 * OnCreated finds the animator and the event relay once, and the other methods work through those
 * two references. A speed set on the host travels through RpcSetAnimatorSpeed, while states and
 * callbacks stay local.
 */
#include "lan/player/animation_part.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "presentation/animation_triggers.h"

namespace LAN {

void CLanAnimationPart::Describe(engine::Schema<CLanAnimationPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Rpc("RpcSetAnimatorSpeed", &CLanAnimationPart::RpcSetAnimatorSpeed, engine::StateRpc);
}

void CLanAnimationPart::OnCreated() {
    // Inactive nodes are searched too, so a figure that is created hidden still finds its parts.
    m_pAnimator = GetNode().GetInChildren<engine::Animator>(engine::Inactive::Include);
    m_pAnimationEventTrigger = GetNode().GetInChildren<CAnimationEventTrigger>(engine::Inactive::Include);
}

void CLanAnimationPart::PlayAnimation(const std::string& szAnimName, bool bFromBegin) {
    engine::Animator* pAnimator = m_pAnimator.Get();
    if (!pAnimator || !pAnimator->Controller()) return;
    if (bFromBegin) {
        pAnimator->PlayFrom(szAnimName, 0);
    } else {
        pAnimator->Play(szAnimName);
    }
}

void CLanAnimationPart::SetAnimatorSpeed(float speed) {
    if (!m_pAnimator) return;
    // An object of this machine alone in a game for two, such as a player's shot, has no copy elsewhere to tell.
    if (NetId() == 0 && (IsServer() || IsClient())) return RpcSetAnimatorSpeed(speed);
    // An object off the network also ends here when no game is running, so its speed stays as it
    // was.
    if (!IsServer()) {
        engine::LogWarning("animation: SetAnimatorSpeed is for the host, and the host is not running here");
        return;
    }
    SendToAll(&CLanAnimationPart::RpcSetAnimatorSpeed, speed);
}

void CLanAnimationPart::RpcSetAnimatorSpeed(float speed) {
    // A NaN or infinite speed is dropped before it reaches the animator; zero and negative values
    // pass.
    if (!std::isfinite(speed)) return;
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->speed = speed;
}

void CLanAnimationPart::SetTriggerCallback(engine::Callback<> pAction, bool bKeep) {
    // Without a relay the callback is dropped and will not run.
    if (CAnimationEventTrigger* pRelay = m_pAnimationEventTrigger.Get()) {
        pRelay->SetOnTriggerCallback(std::move(pAction), bKeep);
    }
}

void CLanAnimationPart::SetEndCallback(engine::Callback<> pAction, bool bKeep) {
    if (CAnimationEventTrigger* pRelay = m_pAnimationEventTrigger.Get()) {
        pRelay->SetOnEndCallback(std::move(pAction), bKeep);
    }
}

}  // namespace LAN
