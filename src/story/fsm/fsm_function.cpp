/*
 * Passes triggers along a chain: a listener calls its function's Trigger, OnTrigger does the work,
 * and TriggerFSM hands the function's own number to the machine. An empty reference anywhere along
 * the chain ends it quietly.
 */
#include "story/fsm/fsm_function.h"

#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_part.h"

void CFSMFunction_Base::Describe(engine::Schema<CFSMFunction_Base>& schema) {
    schema.Field("m_pFSMPart", &CFSMFunction_Base::m_pFSMPart);
    schema.Field("m_nFSMParam", &CFSMFunction_Base::m_nFSMParam);
    schema.Field("m_bTriggerWhenOnEnable", &CFSMFunction_Base::m_bTriggerWhenOnEnable);
    schema.Method("Trigger", &CFSMFunction_Base::Trigger);
}

void CFSMFunction_Base::Trigger(int nInputParam) {
    OnTrigger(nInputParam);
}

void CFSMFunction_Base::TriggerFSM(int nTriggerParam) {
    if (CFSMPart* pFSM = m_pFSMPart.Get()) pFSM->Trigger(nTriggerParam);
}

void CFSMFunction_Base::OnTrigger(int /*nInputParam*/) {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_Base::OnEnabled() {
    // Being enabled before the launch does nothing here, as m_bMonoInit is still false;
    // OnMonoLaunchActive makes up for it.
    if (m_bMonoInit && m_bTriggerWhenOnEnable) Trigger(0);
}

// An object that is hidden at this point triggers later, from OnEnabled, which the flag now lets
// through.
void CFSMFunction_Base::OnMonoLaunchActive() {
    m_bMonoInit = true;
    if (GetNode().IsActiveInHierarchy() && m_bTriggerWhenOnEnable) Trigger(0);
}

void CFSMTriggerListener_Base::Describe(engine::Schema<CFSMTriggerListener_Base>& schema) {
    schema.Field("m_pFSMFunction", &CFSMTriggerListener_Base::m_pFSMFunction);
    schema.Field("m_nTriggerParam", &CFSMTriggerListener_Base::m_nTriggerParam);
}

void CFSMTriggerListener_Base::Trigger() {
    if (CFSMFunction_Base* pFunction = m_pFSMFunction.Get()) pFunction->Trigger(m_nTriggerParam);
}
