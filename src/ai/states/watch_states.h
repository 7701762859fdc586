#pragma once

#include <string>

#include "ai/ai_state.h"
#include "ai/states/seek_state.h"
#include "core/timers.h"
#include "engine/base/math.h"

extern template class TAIState_Seek<CAIState>;

/// The single-player chase.
class CAIState_Seek : public TAIState_Seek<CAIState> {
public:
    using TAIState_Seek::TAIState_Seek;
};

/// Warns the watched intruder: optionally steps toward it first, then plays the warning behaviour while it keeps
/// facing it and now and then says a line. It never leaves by itself.
class CAIState_Warning : public CAIState {
public:
    CAIState_Warning(std::string szWarningBehaviorName, bool bMove, std::string szMoveBehaviorName,
                     float fMoveDistance);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void ShowHeadTalk();
    void OnReachCallback(const std::string& szName);
    bool NeedRotate() const;
    void PlayWarning();

    std::string m_szWarningBehaviorName;
    bool m_bNeedRotate = false;
    std::string m_szMoveBehaviorName;
    bool m_bMove = false;
    float m_fMoveDistance = 0;
    float m_fHeadTalkTimeCount = 0;
    float m_fHeadTalkTimeGap = 0;
};

/// Goes to look where the last noise came from: stands a moment, walks there, stands again, and leaves by its exit.
/// Throughout it searches for someone to watch, support or fight, so that its transitions can react.
class CAIState_CheckNoise : public CAIState, public BaseCore::ITimerHandler {
public:
    CAIState_CheckNoise(std::string szStandBehaviorName, std::string szMoveBehaviorName);

    /// A further noise sends it straight there.
    void OnReceiveNoise(engine::Node* pSource) override;
    void OnTimer(int nTimerID) override;

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void Move();
    void OnMoveBehaviorFinish(const std::string& szName);
    void Stand();
    void CancelTimers();

    std::string m_szMoveBehaviorName;
    std::string m_szStandBehaviorName;
    engine::Vec3 m_v3TargetPos{};
};

/// Plays a display once toward the fight target, then leaves by its exit.
class CAIState_Threat : public CAIState {
public:
    explicit CAIState_Threat(std::string szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void OnBehaviorFinishCallback(const std::string& szName);

    std::string m_szBehaviorName;
};
