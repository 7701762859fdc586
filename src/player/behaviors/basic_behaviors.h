#pragma once

#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "player/framework/character_behavior.h"

/// What the standing, running, flinching, stunned and dying behaviours share: they never refuse and anything may
/// interrupt them. They report no id of their own.
class CMainCharacterBehavior_Basic : public CCharacterBehaviorBase {
public:
    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }

protected:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnActive(const engine::Any& /*obj*/) override {}
    void OnShutDown() override {}
    void OnBreakOff() override {}
    void OnEnd() override {}

    /// Plays on the main character's body, without callbacks.
    void PlayBody(int nAnimation, float fSpeed) const;
};

/// Stands, on activation and at every input.
class CMainCharacterBehavior_Idle_Base final : public CMainCharacterBehavior_Basic {
public:
    void SetInput(const sUIInputData& input) override;

protected:
    void OnActive(const engine::Any& obj) override;
};

/// World units a second of a fast run: the run speed, scaled by how far the walking speed is from the row's walking
/// speed. Both kinds of player character run by it. The speeds are in thousandths; a row speed of 0 scales by 1.
float FastRunSpeed(int nWalk, int nRun, int nRowWalk);

/// One frame's step of a run under the move joystick: which way it goes and where it ends.
struct sRunStep {
    engine::Vec3 v3Dir;
    engine::Vec3 v3To;
};
/// The joystick's offset gives only the way; the speed is in world units a second. Both kinds of player character
/// step by it.
sRunStep RunStepOf(engine::Vec3 v3From, engine::Vec2 v2Input, float fSpeed);

/// Walks, or fast-runs while the fast-run control is held and energy lasts, under the move joystick. It moves only
/// when the joystick is dragged.
class CMainCharacterBehavior_Run_Base final : public CMainCharacterBehavior_Basic {
public:
    void SetInput(const sUIInputData& input) override;

    /// World units per second for the next step, paying the fast run's energy; below 0 when the step is dropped.
    float TakeStepSpeed() const;
};

/// Over as soon as it starts: the character flinches back to Idle.
class CMainCharacterBehavior_Hit_Base final : public CMainCharacterBehavior_Basic {
protected:
    void OnActive(const engine::Any& obj) override;
};

/// Stands dazed until the stun lets go.
class CMainCharacterBehavior_Dizzy_Base final : public CMainCharacterBehavior_Basic {
protected:
    void OnActive(const engine::Any& obj) override;
};

/// Stops the game for three real seconds while the death plays, with input blocked, then announces the death.
class CMainCharacterBehavior_Dead_Base final : public CMainCharacterBehavior_Basic {
public:
    bool IsRunningCoroutine() const { return m_bRunningCoroutine; }

protected:
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Abandon(); }
    void OnBreakOff() override { Abandon(); }
    void OnEnd() override { Abandon(); }
    void OnRelease() override { Abandon(); }

private:
    engine::Routine DeathRoutine();
    /// Gives back the input block and the stopped time, once, and cancels the routine.
    void Abandon();
    void GiveBack();

    bool m_bRunningCoroutine = false;
    engine::RoutineRef m_pRoutine;
};
