#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "lan/entities/lan_entity.h"
#include "player/footprints/footprints.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace LAN {

/// The legs of a player's character while it attacks on the move, on both machines. The behaviours ask on the
/// owner's machine; every change that shows is made by the host's remote call, on every copy alike.
class CLanCharacterFootAnimation : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanCharacterFootAnimation>& schema);

    /// Shows the legs on every machine, at Idle, through the host's remote call; nothing off the network.
    void ShowFoot();
    /// Hides the legs on every machine, through the host's remote call; nothing off the network.
    void HideFoot();
    /// Only from the owner's copy; the others follow its remote call.
    void PlayAnimation(eAnimationFootState eState, float fSpeed);
    /// The walk of a movement, judged against the heading of the legs' parent; Idle without legs.
    eAnimationFootState GetFootState(engine::Vec2 v2Dir) const;

    /// Raises that walk's flag on the legs' animator, with the others cleared; nothing without an animator.
    void PlayIdle() { Play(m_szBoolIdle); }
    void PlayMoveFront() { Play(m_szBoolMoveFront); }
    void PlayMoveBack() { Play(m_szBoolMoveBack); }
    void PlayMoveLeft() { Play(m_szBoolMoveLeft); }
    void PlayMoveRight() { Play(m_szBoolMoveRight); }
    /// Applies a walk once the animator is ready.
    engine::Routine PlayAnim(eAnimationFootState eState, float fSpeed);

    /// Runs on the host, from the owner only: passes the shown legs on to every machine.
    void CmdShowFoot();
    /// Every machine shows the legs and plays Idle.
    void RpcShowFoot();
    /// Runs on the host, from the owner only: passes the hidden legs on to every machine.
    void CmdHideFoot();
    /// Every machine hides the legs.
    void RpcHideFoot();
    /// Runs on the host, from the owner only: passes the walk on to every machine.
    void CmdPlayAnimation(int eState, float fSpeed);
    /// Every machine plays that walk at that speed, unless its legs are hidden or already walk so; a value beyond the
    /// walks raises no flag.
    void RpcPlayAnimation(int eState, float fSpeed);
    /// Sent by the behaviours as the character moves.
    void CmdRotateFoot(engine::Vec2 v2InputDir);
    void RpcRotateFoot(engine::Vec2 v2InputDir);

    /// The walk played last on this machine.
    eAnimationFootState GetCurState() const { return m_eCurState; }

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<engine::Node> m_pTargetTransform;
    std::string m_szBoolIdle = "Idle";
    std::string m_szBoolMoveFront = "MoveFront";
    std::string m_szBoolMoveBack = "MoveBack";
    std::string m_szBoolMoveLeft = "MoveLeft";
    std::string m_szBoolMoveRight = "MoveRight";

private:
    void Play(const std::string& szBool);
    void ResetAnimation();
    float RelativeAngle(engine::Vec2 v2Dir, float& fAbsolute) const;

    eAnimationFootState m_eCurState = eAnimationFootState::Idle;
};

}  // namespace LAN
