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

class CMainCharacterState_Idle final : public CMainCharacterState {
public:
    CMainCharacterState_Idle() : CMainCharacterState(eCharacterState_MainCharacter::Idle) {}
};
class CMainCharacterState_Run final : public CMainCharacterState {
public:
    CMainCharacterState_Run() : CMainCharacterState(eCharacterState_MainCharacter::Run) {}
};
class CMainCharacterState_Attack final : public CMainCharacterState {
public:
    CMainCharacterState_Attack() : CMainCharacterState(eCharacterState_MainCharacter::Attack) {}
};
class CMainCharacterState_Operate final : public CMainCharacterState {
public:
    CMainCharacterState_Operate() : CMainCharacterState(eCharacterState_MainCharacter::Operate) {}
};
class CMainCharacterState_Hit final : public CMainCharacterState {
public:
    CMainCharacterState_Hit() : CMainCharacterState(eCharacterState_MainCharacter::Hit) {}
};
class CMainCharacterState_Mount final : public CMainCharacterState {
public:
    CMainCharacterState_Mount() : CMainCharacterState(eCharacterState_MainCharacter::Mount) {}
};
class CMainCharacterState_Dizzy final : public CMainCharacterState {
public:
    CMainCharacterState_Dizzy() : CMainCharacterState(eCharacterState_MainCharacter::Dizzy) {}
};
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
