#pragma once

#include "combat/entity.h"

/// An entity's scripted state machine.
// TODO: the states, their functions and their saving.
class CFSMPart : public CLaunched<eMonoLaunchPriority::FSM, CEntityPartBase> {
public:
    /// 0 when there is no current state.
    int GetCurrentStateID() const { return 0; }  // TODO
    /// Hands the parameter to the current state, which may change state.
    void Trigger(int /*nParam*/) {}  // TODO
};
