#pragma once

#include <string>

#include "ai/ai_state.h"
#include "engine/base/object.h"

struct CBehaviorConfig;

/// Strikes once with an attack behaviour at the fight target, or at a random entry of the target table, and leaves by
/// its exit when the strike ends. The target search stays locked for as long as the state lasts.
class CAIState_Attack : public CAIState {
public:
    CAIState_Attack(std::string szAttackBehaviorName, bool bRandomTarget);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    /// Creature kinds with attacks of their own override these.
    virtual void OnBehaviorBreakOffCallback(const std::string& szName);
    virtual void OnBehaviorFinishCallback(const std::string& szName);

    const std::string& AttackBehaviorName() const { return m_szAttackBehaviorName; }

private:
    void Leave();
    bool AimAtRandomTarget(CBehaviorConfig& config) const;

    std::string m_szAttackBehaviorName;
    bool m_bRandomTarget = false;
};

/// Runs beside the ally that the fight object supports, every half second, until the ally is near or gone.
class CAIState_Support : public CAIState {
public:
    CAIState_Support(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Move();
    void OnMoveBehaviorFinish(const std::string& szName);
    void Stand();
    void Leave();

    std::string m_szMoveBehaviorName;
    std::string m_szStandBehaviorName;
    float m_fTimeCount = 0;
};

/// Walks back to where the creature last left its patrol, or to where it started, then leaves by its exit.
class CAIState_QuitFight : public CAIState {
public:
    explicit CAIState_QuitFight(std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnBehaviorFinishCallback(const std::string& szName);

    std::string m_szMoveBehaviorName;
};

/// Runs to a fixed point of the scene and stands there; only its transitions take it away.
class CAIState_FleeToPoint : public CAIState {
public:
    CAIState_FleeToPoint(std::string szMoveBehavior, std::string szStandBehavior, engine::Node* pTargetTransform);

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    /// Plays the stand behaviour; kinds that mark their arrival do it after.
    virtual void OnReachCallback(const std::string& szName);

private:
    std::string m_szMoveBehavior;
    std::string m_szStandBehavior;
    engine::Ref<engine::Node> m_pTargetTransform;
};
