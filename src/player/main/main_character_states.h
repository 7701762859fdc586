#pragma once

#include "engine/base/object.h"
#include "player/framework/character_base.h"
#include "player/framework/character_behavior.h"
#include "player/main/main_character.h"

/// A state of the main character: nothing but its rule of which states a plain switch may leave it for.
class CMainCharacterState : public CCharacterStateBase {
public:
    explicit CMainCharacterState(eCharacterState_MainCharacter eState) : m_eState(eState) {}

protected:
    bool CanBreakOffByState(int nTargetState) const override;

private:
    eCharacterState_MainCharacter m_eState;
};

// The main character's states, one for each of `eCharacterState_MainCharacter`: each runs the behaviour that it is
// given (standing, running, the weapon's attack, working a point, flinching, riding, stunned, fallen), and differs
// from the others only in its rule. The two-player twins are in lan/player/main_character_states.h.

/// Standing.
class CMainCharacterState_Idle final : public CMainCharacterState {
public:
    CMainCharacterState_Idle() : CMainCharacterState(eCharacterState_MainCharacter::Idle) {}
};
/// Walking or running, as the move joystick or the keys say.
class CMainCharacterState_Run final : public CMainCharacterState {
public:
    CMainCharacterState_Run() : CMainCharacterState(eCharacterState_MainCharacter::Run) {}
};
/// Attacking with the weapon of the shortcut slot, by its bound behaviour.
class CMainCharacterState_Attack final : public CMainCharacterState {
public:
    CMainCharacterState_Attack() : CMainCharacterState(eCharacterState_MainCharacter::Attack) {}
};
/// Working an operate point: gathering, opening, using.
class CMainCharacterState_Operate final : public CMainCharacterState {
public:
    CMainCharacterState_Operate() : CMainCharacterState(eCharacterState_MainCharacter::Operate) {}
};
/// Flinching from a hit.
class CMainCharacterState_Hit final : public CMainCharacterState {
public:
    CMainCharacterState_Hit() : CMainCharacterState(eCharacterState_MainCharacter::Hit) {}
};
/// Riding a mount.
class CMainCharacterState_Mount final : public CMainCharacterState {
public:
    CMainCharacterState_Mount() : CMainCharacterState(eCharacterState_MainCharacter::Mount) {}
};
/// Stunned.
class CMainCharacterState_Dizzy final : public CMainCharacterState {
public:
    CMainCharacterState_Dizzy() : CMainCharacterState(eCharacterState_MainCharacter::Dizzy) {}
};
/// Fallen.
class CMainCharacterState_Dead final : public CMainCharacterState {
public:
    CMainCharacterState_Dead() : CMainCharacterState(eCharacterState_MainCharacter::Dead) {}
};

/// Whether a plain switch may leave the main character's state for the target state.
bool MainCharacterCanBreakOff(eCharacterState_MainCharacter eState, int nTargetState);

/// The state of that number, with no owner yet; null for Start and End.
engine::Owned<CCharacterStateBase> MakeMainCharacterState(eCharacterState_MainCharacter eState);
/// The behaviour that a state is given when the character is built.
eCharacterBehaviorEnum MainCharacterStartBehavior(eCharacterState_MainCharacter eState);
