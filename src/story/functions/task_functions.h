#pragma once

#include "story/functions/do_and_continue.h"

/// Offers the player a task: it is accepted only when it can be now. The machine moves on either way.
class CFSMFunction_TaskAccept final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_TaskAccept>& schema);

    int m_nTaskID = 0;

private:
    bool Do() override;
};
