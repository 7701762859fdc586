#pragma once

#include <optional>

#include "lan/player/character_base.h"
#include "lan/ui/lan_input.h"

enum class eCharacterState_MainCharacter;
enum class eCharacterAnimationEnum;
namespace engine {
class Slider;
}

namespace LAN {

/// A state of the networked player character: nothing but its rule of which states a plain switch may leave it for.
/// They are the single-player rules, but an attack is not broken off by a stun here.
class CLanMainCharacterState : public CLanCharacterStateBase {
public:
    explicit CLanMainCharacterState(eCharacterState_MainCharacter eState) : m_eState(eState) {}

protected:
    bool CanBreakOffByState(int nTargetState) const override;

private:
    eCharacterState_MainCharacter m_eState;
};

// The networked player character's states, the twins of the single-player ones (player/main/main_character_states.h)
// but for the fallen one: a fallen networked player is told by `CLanMainCharacter::IsDead`, and stays in its state.

/// Standing.
class CLanMainCharacterState_Idle final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Idle();
};
/// Walking or running.
class CLanMainCharacterState_Run final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Run();
};
/// Attacking with the weapon in the hand.
class CLanMainCharacterState_Attack final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Attack();
};
/// Working an operate point of the shared place.
class CLanMainCharacterState_Operate final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Operate();
};
/// Flinching from a hit.
class CLanMainCharacterState_Hit final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Hit();
};
/// Riding a mount.
class CLanMainCharacterState_Mount final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Mount();
};
/// Stunned.
class CLanMainCharacterState_Dizzy final : public CLanMainCharacterState {
public:
    CLanMainCharacterState_Dizzy();
};

/// What the standing, running, flinching and stunned behaviours share: they never refuse and anything may interrupt
/// them.
class CLanMainCharacterBehavior_Basic : public CLanCharacterBehaviorBase {
public:
    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }

protected:
    using CLanCharacterBehaviorBase::CLanCharacterBehaviorBase;

    /// Plays a body animation through the character's animation part, without callbacks.
    void PlayBodyAnimation(eCharacterAnimationEnum eEnum, float fSpeed) const;

    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnActive(const engine::Any& /*obj*/) override {}
    void OnShutDown() override {}
    void OnBreakOff() override {}
    void OnEnd() override {}
};

/// Stands, asking for the standing animation again every frame.
class CLanMainCharacterBehavior_Idle_Base final : public CLanMainCharacterBehavior_Basic {
public:
    CLanMainCharacterBehavior_Idle_Base();
    void OnUpdate() override;

protected:
    void OnActive(const engine::Any& obj) override;
};

/// Walks, or fast-runs while the fast-run control is held and energy lasts, under the move joystick; it moves and
/// turns the character on its player's machine only when the joystick is dragged.
class CLanMainCharacterBehavior_Run_Base final : public CLanMainCharacterBehavior_Basic {
public:
    CLanMainCharacterBehavior_Run_Base();
    void SetInput(const sUIInputData& input) override;

    /// World units a second for the next step, paying the fast run's energy; below 0 when the step is dropped.
    float TakeStepSpeed() const;
};

/// Over as soon as it starts: the character flinches back to Idle.
class CLanMainCharacterBehavior_Hit_Base final : public CLanMainCharacterBehavior_Basic {
public:
    CLanMainCharacterBehavior_Hit_Base();

protected:
    void OnActive(const engine::Any& obj) override;
};

/// Stands dazed until the stun lets go.
class CLanMainCharacterBehavior_Dizzy_Base final : public CLanMainCharacterBehavior_Basic {
public:
    CLanMainCharacterBehavior_Dizzy_Base();

protected:
    void OnActive(const engine::Any& obj) override;
};

/// A timed operation at an operate point: the character's bar fills over the request's time with the request's words
/// on it, and the request's finish callback follows. Broken off, it hides the bar and reports nothing. The bar shows on
/// its player's machine only.
class CLanMainCharacterBehavior_Operate_Base final : public CLanMainCharacterBehavior_Basic {
public:
    CLanMainCharacterBehavior_Operate_Base();

protected:
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override;
    void OnBreakOff() override;
    void OnEnd() override;

private:
    engine::Slider* Bar() const;
    void Undo();

    std::optional<sLanUIInputOperateData> m_pData;
};

}  // namespace LAN
