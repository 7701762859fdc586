/*
 * Shows, hides, animates and turns a character's feet on the machines, separately from the body.
 * Requests go from the local player's copy by Cmd to the host and by Rpc to the copies, and the
 * visible change happens in the Rpcs. An animation message ends in the PlayAnim routine, which
 * sets the animator's speed and raises one state flag. Direction input is compared with the angle
 * of the feet's parent to choose a sector, which decides both the state and the turn.
 */
#include "lan/player/foot_animation.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace LAN {

void CLanCharacterFootAnimation::Describe(engine::Schema<CLanCharacterFootAnimation>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_pAnimator", &CLanCharacterFootAnimation::m_pAnimator);
    schema.Field("m_pTargetTransform", &CLanCharacterFootAnimation::m_pTargetTransform);
    schema.Command("CmdShowFoot", &CLanCharacterFootAnimation::CmdShowFoot);
    schema.Rpc("RpcShowFoot", &CLanCharacterFootAnimation::RpcShowFoot);
    schema.Command("CmdHideFoot", &CLanCharacterFootAnimation::CmdHideFoot);
    schema.Rpc("RpcHideFoot", &CLanCharacterFootAnimation::RpcHideFoot);
    schema.Command("CmdPlayAnimation", &CLanCharacterFootAnimation::CmdPlayAnimation);
    schema.Rpc("RpcPlayAnimation", &CLanCharacterFootAnimation::RpcPlayAnimation);
    schema.Command("CmdRotateFoot", &CLanCharacterFootAnimation::CmdRotateFoot);
    schema.Rpc("RpcRotateFoot", &CLanCharacterFootAnimation::RpcRotateFoot);
}

// The local player's copy asks through the Cmd, on the host too; any other copy broadcasts
// directly.
void CLanCharacterFootAnimation::ShowFoot() {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) {
        Send(&CLanCharacterFootAnimation::CmdShowFoot);
    } else {
        SendToAll(&CLanCharacterFootAnimation::RpcShowFoot);
    }
}

void CLanCharacterFootAnimation::HideFoot() {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) {
        Send(&CLanCharacterFootAnimation::CmdHideFoot);
    } else {
        SendToAll(&CLanCharacterFootAnimation::RpcHideFoot);
    }
}

void CLanCharacterFootAnimation::PlayAnimation(eAnimationFootState eState, float fSpeed) {
    // Needed because RpcShowFoot calls this on each copy: only the local player's copy gets past,
    // so one showing leads to one animation message.
    if (!IsLocalPlayer() || !OnNetwork()) return;
    if (IsServer()) {
        SendToAll(&CLanCharacterFootAnimation::RpcPlayAnimation, static_cast<int>(eState), fSpeed);
    } else {
        Send(&CLanCharacterFootAnimation::CmdPlayAnimation, static_cast<int>(eState), fSpeed);
    }
}

// Measured against the parent's z angle, not the feet's own, so turning the feet does not alter
// the next result. Without a parent the base angle is 0. The second result comes back through
// fAbsolute.
float CLanCharacterFootAnimation::RelativeAngle(engine::Vec2 v2Dir, float& fAbsolute) const {
    const engine::Node* pParent = m_pTargetTransform ? m_pTargetTransform->Parent() : nullptr;
    return FootAngles::Relative(pParent ? pParent->Angles().z : 0, v2Dir, fAbsolute);
}

eAnimationFootState CLanCharacterFootAnimation::GetFootState(engine::Vec2 v2Dir) const {
    if (!m_pTargetTransform) return eAnimationFootState::Idle;
    float fAbsolute = 0;
    const eAnimationFootState eSector = FootAngles::SectorOf(RelativeAngle(v2Dir, fAbsolute));
    // A direction that falls in no moving sector counts as moving forward; Idle is returned only
    // when there are no feet.
    return eSector == eAnimationFootState::Idle ? eAnimationFootState::MoveFront : eSector;
}

// Needs a non-null m_pAnimator, which Play checks before calling.
void CLanCharacterFootAnimation::ResetAnimation() {
    engine::Animator& animator = *m_pAnimator;
    for (const std::string* pName :
         {&m_szBoolIdle, &m_szBoolMoveFront, &m_szBoolMoveBack, &m_szBoolMoveLeft, &m_szBoolMoveRight}) {
        animator.SetBool(*pName, false);
    }
}

void CLanCharacterFootAnimation::Play(const std::string& szBool) {
    if (!m_pAnimator) return;
    // Clearing first leaves a single flag up, so the animator never holds two states at once.
    ResetAnimation();
    m_pAnimator->SetBool(szBool, true);
}

engine::Routine CLanCharacterFootAnimation::PlayAnim(eAnimationFootState eState, float fSpeed) {
    if (!m_pAnimator) co_return;
    // A legs' animator that has only just been shown takes its controller on the next frame.
    if (!m_pAnimator->Controller()) co_await engine::NextFrame{};
    // Checked again because the animator may have been destroyed during the frame of waiting.
    if (!m_pAnimator) co_return;
    m_pAnimator->speed = fSpeed;
    // The flags in the order of the states; any other value raises none.
    const std::string* listFlag[] = {&m_szBoolIdle, &m_szBoolMoveFront, &m_szBoolMoveBack, &m_szBoolMoveLeft,
                                     &m_szBoolMoveRight};
    const auto nState = static_cast<std::size_t>(eState);
    // The bound guards the array against any number a message may bring. A state of 1 picks the
    // second flag, while -1 converts to a number far above 4 and leaves the flags as they were;
    // the speed has been set by then in both cases.
    if (nState < std::size(listFlag)) Play(*listFlag[nState]);
}

void CLanCharacterFootAnimation::CmdShowFoot() {
    SendToAll(&CLanCharacterFootAnimation::RpcShowFoot);
}

void CLanCharacterFootAnimation::RpcShowFoot() {
    engine::Node* pFeet = m_pTargetTransform.Get();
    if (!pFeet) return;
    // The feet are switched on before the idle request, as RpcPlayAnimation ignores feet that are
    // not active.
    if (!pFeet->IsActiveSelf()) pFeet->SetActive(true);
    PlayAnimation(eAnimationFootState::Idle, 1);
}

void CLanCharacterFootAnimation::CmdHideFoot() {
    SendToAll(&CLanCharacterFootAnimation::RpcHideFoot);
}

void CLanCharacterFootAnimation::RpcHideFoot() {
    engine::Node* pFeet = m_pTargetTransform.Get();
    if (pFeet && pFeet->IsActiveSelf()) pFeet->SetActive(false);
}

void CLanCharacterFootAnimation::CmdPlayAnimation(int eState, float fSpeed) {
    SendToAll(&CLanCharacterFootAnimation::RpcPlayAnimation, eState, fSpeed);
}

void CLanCharacterFootAnimation::RpcPlayAnimation(int eState, float fSpeed) {
    const engine::Node* pFeet = m_pTargetTransform.Get();
    const auto eNew = static_cast<eAnimationFootState>(eState);
    // Hidden feet return before the state is recorded. A repeat of the current state is dropped
    // together with its speed.
    if (!pFeet || !pFeet->IsActiveInHierarchy() || eNew == m_eCurState) return;
    // Set before the routine starts, so a repeated message during its frame of waiting does not
    // start a second one.
    m_eCurState = eNew;
    StartRoutine(PlayAnim(eNew, fSpeed));
}

void CLanCharacterFootAnimation::CmdRotateFoot(engine::Vec2 v2InputDir) {
    SendToAll(&CLanCharacterFootAnimation::RpcRotateFoot, v2InputDir);
}

void CLanCharacterFootAnimation::RpcRotateFoot(engine::Vec2 v2InputDir) {
    engine::Node* pFeet = m_pTargetTransform.Get();
    if (!pFeet) return;
    float fAbsolute = 0;
    const eAnimationFootState eSector = FootAngles::SectorOf(RelativeAngle(v2InputDir, fAbsolute));
    // Without a moving sector the feet keep their last angle.
    if (eSector == eAnimationFootState::Idle) return;
    const engine::Vec3 v3Angles = pFeet->Angles();
    // Only z turns. With fAbsolute at 30 and a sector turn of 90, for example, the feet would
    // stand at 120, with x and y kept.
    pFeet->SetAngles({v3Angles.x, v3Angles.y, fAbsolute + FootAngles::TurnOf(eSector)});
}

}  // namespace LAN
