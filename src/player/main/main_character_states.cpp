/*
 * Decides which states a plain switch may take the main character to, and builds the state
 * objects. One constant table holds each state's rule and starting behaviour; the state objects
 * and the free `MainCharacterCanBreakOff` both read it, so a caller with only a state number gets
 * the same answer. `MakeMainCharacterState` does not use the table, so a new state needs both a
 * row and a case there.
 */
#include "player/main/main_character_states.h"

#include <initializer_list>

namespace {

using S = eCharacterState_MainCharacter;
using B = eCharacterBehaviorEnum;

// Bit n stands for the state numbered n, so a listed state must have a number from 0 to 31.
constexpr unsigned Of(std::initializer_list<S> listStates) {
    unsigned nMask = 0;
    for (const S eState : listStates) nMask |= 1u << static_cast<int>(eState);
    return nMask;
}

/// One row for each state: its behaviour at creation, and the states that a plain switch may not leave it for, or,
/// where `bOnly` is set, the only ones that it may.
struct sStateRule {
    S eState;
    B eBehavior;
    bool bOnly;
    unsigned nStates;
};

constexpr sStateRule kRules[] = {
    {S::Idle, B::MainCharacter_Idle_Base, false, Of({})},
    {S::Run, B::MainCharacter_Run_Base, false, Of({S::Hit})},
    {S::Attack, B::MainCharacter_Attack_Jinzhan, true, Of({S::Hit, S::Dizzy, S::Dead})},
    {S::Operate, B::MainCharacter_Operate_Base, false, Of({S::Idle})},
    {S::Hit, B::MainCharacter_Hit_Base, true, Of({})},
    {S::Mount, B::MainCharacter_Mount_Base, false, Of({S::Idle, S::Hit})},
    {S::Dizzy, B::MainCharacter_Dizzy_Base, true, Of({S::Dead})},
    {S::Dead, B::MainCharacter_Dead_Base, true, Of({})},
};

const sStateRule* RuleOf(S eState) {
    for (const sStateRule& rule : kRules) {
        if (rule.eState == eState) return &rule;
    }
    return nullptr;
}

}  // namespace

bool CMainCharacterState::CanBreakOffByState(int nTargetState) const {
    return MainCharacterCanBreakOff(m_eState, nTargetState);
}

bool MainCharacterCanBreakOff(eCharacterState_MainCharacter eState, int nTargetState) {
    const sStateRule* pRule = RuleOf(eState);
    // A state without a row, such as Start or End, refuses every target.
    if (!pRule) return false;
    // The range check keeps the shift defined; a number outside 0 to 31 counts as not listed.
    // Attack to Hit is listed with `bOnly` set, so it is allowed; Run to Hit is listed with
    // `bOnly` clear, so it is refused.
    const bool bListed = nTargetState >= 0 && nTargetState < 32 && (pRule->nStates >> nTargetState & 1u) != 0;
    return bListed == pRule->bOnly;
}

engine::Owned<CCharacterStateBase> MakeMainCharacterState(eCharacterState_MainCharacter eState) {
    switch (eState) {
        case S::Idle: return engine::MakeOwned<CMainCharacterState_Idle>();
        case S::Run: return engine::MakeOwned<CMainCharacterState_Run>();
        case S::Attack: return engine::MakeOwned<CMainCharacterState_Attack>();
        case S::Operate: return engine::MakeOwned<CMainCharacterState_Operate>();
        case S::Hit: return engine::MakeOwned<CMainCharacterState_Hit>();
        case S::Mount: return engine::MakeOwned<CMainCharacterState_Mount>();
        case S::Dizzy: return engine::MakeOwned<CMainCharacterState_Dizzy>();
        case S::Dead: return engine::MakeOwned<CMainCharacterState_Dead>();
        default: return nullptr;
    }
}

eCharacterBehaviorEnum MainCharacterStartBehavior(eCharacterState_MainCharacter eState) {
    const sStateRule* pRule = RuleOf(eState);
    return pRule ? pRule->eBehavior : B::Null;
}
