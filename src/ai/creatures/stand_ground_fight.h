#pragma once

#include <optional>
#include <string>

#include "ai/ai_state.h"
#include "engine/base/subscriptions.h"

struct sFightData;
struct sFightResultData;

/// The fight of a creature that never moves: it idles, strikes whatever target comes within its reach, and flinches
/// when it is hit, doing one of these at a time. Kinds say how far they reach and may add actions that keep it busy.
class CAIState_StandGroundFight : public CAIState {
public:
    CAIState_StandGroundFight(std::string szIdleBehavior, std::string szHitBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnRelease() override;
    void OnUpdate() override;

    /// How near a target must be to be struck; none without the kind's tuning, and then it never strikes.
    virtual std::optional<float> AttackDist() const = 0;
    virtual bool IsBusy() const { return m_bIsHit || m_bIsAttack; }
    /// Strikes a target within reach, unless it is busy.
    void TryStrike();
    void PlayIdle();
    void Unsubscribe();

    void OnHitSuccCallback(const sFightData& pFightData, const sFightResultData& pResultData);
    void OnHitBehaviorCallback(const std::string& szName);
    void OnAttackBehaviorCallback(const std::string& szName);

    const std::string& HitBehavior() const { return m_szHitBehavior; }
    const std::string& IdleBehavior() const { return m_szIdleBehavior; }

private:
    void Leave();

    std::string m_szIdleBehavior;
    std::string m_szHitBehavior;
    bool m_bIsHit = false;
    bool m_bIsAttack = false;
    /// What it hears of other objects' signals, from `OnActive` to `Unsubscribe`, or until it ends.
    engine::Subscriptions m_subscriptions;
};
