#pragma once

#include <string>

#include "ai/ai_state.h"
#include "ai/states/attack_state.h"
#include "engine/base/object.h"

struct CBehaviorConfig;

extern template class TAIState_Attack<CAIState>;

/// The single-player attack state.
class CAIState_Attack : public TAIState_Attack<CAIState> {
public:
    using TAIState_Attack::TAIState_Attack;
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
