/*
 * Runs an attack as a chain of steps driven by timers and animation events. The wind-up ends in
 * the kind's OnAttackPrepareEnd, the strike in AttackDoEnd, which either goes round again for a
 * combo or enters the closing wait that finishes the behaviour. A strike's end may come from its
 * clip or from a timer, so m_bAttackDoEnd lets only the first one through. Stop raises
 * m_nActivation, by which a step notices that a callback of the kind has ended the attack under
 * it.
 */
#pragma once

// The shared timed attack's steps; included where a family of entities instantiates it.

#include "combat/behaviours/timed_attack.h"
#include "core/navmesh_util.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"

namespace timed_attack_detail {

constexpr int kPercent = 100;

}  // namespace timed_attack_detail

template <class TFamily>
void TBehavior_Attack<TFamily>::OnActive(const engine::Any& obj) {
    if (const auto* pData = obj.Get<FightData>()) m_pFightData = *pData;
    StartSequence();
}

template <class TFamily>
void TBehavior_Attack<TFamily>::StartSequence() {
    // Cleared only at the start of a run, so the combo limit covers all the strikes of that run.
    m_nComboCount = 0;
    ExecuteAttackPre();
}

template <class TFamily>
void TBehavior_Attack<TFamily>::SetAnimationCallbacks(engine::Callback<> onTrigger, bool bKeepTrigger,
                                                      engine::Callback<> onEnd, bool bSetEnd) const {
    const auto* pOwner = this->Owner();
    auto* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    if (!pAnimation) return;
    pAnimation->SetTriggerCallback(std::move(onTrigger), bKeepTrigger);
    if (bSetEnd) pAnimation->SetEndCallback(std::move(onEnd), false);
}

// Each preparation begins a strike of its own: the last one's end no longer holds.
template <class TFamily>
void TBehavior_Attack<TFamily>::ExecuteAttackPre() {
    m_bAttackDoEnd = false;
    const CBehaviorConfig* pConfig = this->m_pConfig.get();
    const bool bTurn = pConfig && !pConfig->Attack_bPreNotRotate;
    if constexpr (TFamily::bTurnBeforeWarning) {
        if (bTurn) Rotate2Target();
        OnStartAttackPrepare();
    } else {
        OnStartAttackPrepare();
        if (bTurn) Rotate2Target();
    }
    // The kind's preparation has begun by now, but without a configuration neither a timer nor a
    // strike follows.
    if (!pConfig) return;
    const float fTime = pConfig->Attack_fPrepareTime;
    if (fTime <= 0) return OnAttackPrepareEnd();

    // The timer ends the wind-up, not the clip, so it is armed before the return for a missing
    // entry; otherwise an attack without a wind-up clip would never strike.
    ArmTimer(ATTACK_TIMER_PRE, fTime);
    // A clip one second long lasts the whole preparation.
    this->SetAnimatorSpeed(1 / fTime);
    const auto* pEntry = this->ChooseAttackAnimation(pConfig->Attack_listAnimationConfig_Prepare);
    if (!pEntry) return;
    SetAnimationCallbacks({this, &TBehavior_Attack::AttackPreEvent}, false, {},
                          !SequenceRules().bWindUpKeepsEndCallback);
    this->PlayAnimationEntry(pEntry);
}

template <class TFamily>
void TBehavior_Attack<TFamily>::ExecuteAttackDo() {
    const CBehaviorConfig* pConfig = this->m_pConfig.get();
    if (!pConfig) return;
    // A combo that strikes again at once skips the wind-up, which clears this too. Left set, it
    // would make AttackDoEnd ignore the end of the new strike.
    m_bAttackDoEnd = false;
    const sSequenceRules rules = SequenceRules();
    if (rules.bStrikeTurnsFirst) Rotate2Target();
    const bool bFlight = rules.bStrikePlaysFlightFromStart;
    const float fTime = pConfig->Attack_fDoTime;
    const auto& listStrike = bFlight ? pConfig->Attack_listAnimationConfig_Fly : pConfig->Attack_listAnimationConfig_Do;
    const auto* pEntry = fTime > 0 ? this->ChooseAttackAnimation(listStrike) : nullptr;
    const auto* pOwner = this->Owner();
    if (pEntry && (!bFlight || (pOwner && pOwner->animationPart))) {
        // The trigger callback is kept after it fires, unlike the wind-up's, because one clip may
        // land several blows.
        SetAnimationCallbacks({this, &TBehavior_Attack::AttackDoEvent}, true, {this, &TBehavior_Attack::AttackDoEnd});
        this->SetAnimatorSpeed(1 / fTime);
        this->PlayAnimationEntry(pEntry, bFlight);
        // The clip plays at 1 / fTime: one a second long lasts the strike time, and a longer one longer.
        return ArmTimer(ATTACK_TIMER_DOFINISH, PlayedClipLength() * fTime + TFamily::fStrikeEndGrace);
    }

    // Without a time or an animation the strike lands and ends at once.
    const int nActivation = m_nActivation;
    AttackDoEvent();
    if (nActivation == m_nActivation) AttackDoEnd();
}

template <class TFamily>
float TBehavior_Attack<TFamily>::PlayedClipLength() const {
    const auto* pOwner = this->Owner();
    const auto* pAnimation = pOwner ? pOwner->animationPart.Get() : nullptr;
    const engine::Animator* pAnimator = pAnimation ? pAnimation->Animator() : nullptr;
    return pAnimator && pAnimator->Controller() ? pAnimator->StateLength() : 1;
}

// Every trigger event of the strike's clip lands a blow, also one that comes after the strike has ended.
template <class TFamily>
void TBehavior_Attack<TFamily>::AttackDoEvent() {
    // Only the first strike of a run reports it.
    if (SequenceRules().bFirstStrikeTellsTheStarter) {
        // Emptied before the call, so later blows of the run find nothing to tell.
        if (auto onTick = std::exchange(this->onTickCallback, nullptr)) onTick(this->behaviorName(), std::string());
    }
    OnAttackDoEvent();
}

template <class TFamily>
void TBehavior_Attack<TFamily>::AttackDoEnd() {
    if (m_bAttackDoEnd || !this->m_pConfig) return;
    m_bAttackDoEnd = true;
    // A late call of the strike's timer would otherwise end the strike of a combo.
    CancelTimer(ATTACK_TIMER_DOFINISH);
    // Guards against a stop inside OnAttackDoEnd, as ExecuteAttackDo does around its immediate
    // blow.
    const int nActivation = m_nActivation;
    OnAttackDoEnd();
    if (nActivation != m_nActivation) return;
    if (!ComboFollows()) return WaitForFinishAttack();
    ++m_nComboCount;
    if (SequenceRules().bComboStrikesAgain) return ExecuteAttackDo();
    ExecuteAttackPre();
}

template <class TFamily>
bool TBehavior_Attack<TFamily>::ComboFollows() const {
    const CBehaviorConfig& config = *this->m_pConfig;
    // With a limit of 2 the count passes at 0 and 1 and fails at 2, so a run has at most three
    // strikes.
    if (m_nComboCount >= config.Attack_nCombo_LimitUpper) return false;
    // A draw of 29 passes a probability of 30, a draw of 30 does not; a probability of 0 rules
    // combos out.
    if (engine::RandomInt(0, timed_attack_detail::kPercent) >= config.Attack_nCombo_Probability) return false;
    const auto* pOwner = this->Owner();
    const auto* pFightObj = pOwner ? pOwner->fightObj.Get() : nullptr;
    const auto* pTarget = pFightObj ? pFightObj->GetCurTarget() : nullptr;
    if (!pTarget) return false;
    if constexpr (TFamily::bComboOnlyOnTheAimedTarget) {
        if (&pTarget->GetNode() != Target()) return false;
    }
    if (!pTarget->fightObj || pTarget->fightObj->IsDead()) return false;
    const engine::Vec2 v2Owner = engine::Vec2(this->OwnerPosition());
    const engine::Vec2 v2Target = engine::Vec2(pTarget->GetNode().Position());
    return glm::distance(v2Owner, v2Target) <= config.Attack_fAttackDist && CNavmeshUtil::CheckLOS(v2Owner, v2Target);
}

template <class TFamily>
void TBehavior_Attack<TFamily>::WaitForFinishAttack() {
    const CBehaviorConfig& config = *this->m_pConfig;
    const bool bStrikeEntry = SequenceRules().bWaitPlaysStrikeEntry;
    const auto& listWait = bStrikeEntry ? config.Attack_listAnimationConfig_Do : config.Attack_listAnimationConfig_Idle;
    this->PlayAnimationEntry(this->ChooseAttackAnimation(listWait));
    if (!bStrikeEntry) this->SetAnimatorSpeed(1);
    const float fMin = config.Attack_fEndWait_Min;
    const float fMax = config.Attack_fEndWait_Max;
    // Two zero bounds finish within this call and arm no timer.
    if (fMin == 0 && fMax == 0) return this->Finish();
    const float fWait = engine::RandomFloat(fMin, fMax);
    // A clip one second long lasts the whole wait.
    if (bStrikeEntry) this->SetAnimatorSpeed(fWait > 0 ? 1 / fWait : 1);
    ArmTimer(ATTACK_TIMER_DO, fWait);
}

template <class TFamily>
void TBehavior_Attack<TFamily>::OnBehaviorTimer(int dwEventID) {
    switch (dwEventID) {
        case ATTACK_TIMER_PRE: OnAttackPrepareEnd(); break;
        case ATTACK_TIMER_DO: this->Finish(); break;
        // Takes the same way as the clip's own end event, so whichever comes second does nothing.
        case ATTACK_TIMER_DOFINISH: AttackDoEnd(); break;
        default: break;
    }
}

template <class TFamily>
void TBehavior_Attack<TFamily>::Rotate2Target() {
    const auto* pOwner = this->Owner();
    auto* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr;
    if (pRotation && Target()) pRotation->Rotate2Transform(Target(), true);
}

template <class TFamily>
void TBehavior_Attack<TFamily>::Rotate2Pos(Vec3 v3Pos) {
    const auto* pOwner = this->Owner();
    if (auto* pRotation = pOwner ? pOwner->rotationPart.Get() : nullptr) pRotation->Rotate2Point(v3Pos, true);
}

template <class TFamily>
engine::Node* TBehavior_Attack<TFamily>::Target() const {
    return this->m_pConfig ? this->m_pConfig->Attack_R_pTargetTransform.Get() : nullptr;
}

template <class TFamily>
typename TBehavior_Attack<TFamily>::Vec3 TBehavior_Attack<TFamily>::TargetPosition() const {
    const engine::Node* pTarget = Target();
    return pTarget ? pTarget->Position() : Vec3{};
}

template <class TFamily>
void TBehavior_Attack<TFamily>::Stop() {
    // Raised first, so a step further up the call stack sees the stop when control returns to it.
    // Timers, flight, warnings and clip callbacks are then cut, since one left over would reach
    // into an attack that has ended.
    ++m_nActivation;
    for (const int nID : {ATTACK_TIMER_PRE, ATTACK_TIMER_DO, ATTACK_TIMER_DOFINISH}) CancelTimer(nID);
    this->ResetFly();
    ShutDownIndicator();
    SetAnimationCallbacks({}, false, {});
}

template <class TFamily>
void TBehavior_Attack<TFamily>::OnRelease() {
    // Only the timers are dropped here, so none fires on a released behaviour; flight, warnings
    // and callbacks are the business of Stop.
    for (const int nID : {ATTACK_TIMER_PRE, ATTACK_TIMER_DO, ATTACK_TIMER_DOFINISH}) CancelTimer(nID);
}
