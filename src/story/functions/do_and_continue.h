#pragma once

#include "engine/scene/schema.h"
#include "story/fsm/fsm_function.h"

/// A script function that does its work at once and then moves its machine on with its own number, unless the work
/// could not be done. Kinds state only the work.
class CFSMFunction_DoAndContinue : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_DoAndContinue>& schema) { schema.Inherit<CFSMFunction_Base>(); }

protected:
    /// The work; false leaves the machine where it is.
    virtual bool Do() = 0;

private:
    void OnTrigger(int /*nInputParam*/) final {
        if (Do()) TriggerFSM(m_nFSMParam);
    }
};

/// A script function that leaves the scene: it moves its machine on first, so that the machine's next state is what the
/// scene saves as it is left, and then goes.
class CFSMFunction_ContinueAndLeave : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_ContinueAndLeave>& schema) { schema.Inherit<CFSMFunction_Base>(); }

protected:
    virtual void Leave() = 0;

private:
    void OnTrigger(int /*nInputParam*/) final {
        TriggerFSM(m_nFSMParam);
        Leave();
    }
};
