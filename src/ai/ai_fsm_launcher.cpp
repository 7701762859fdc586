/*
 * Forwards start and stop to the state machine on the same node, and starts it at launch unless
 * bActiveOnLaunch is off.
 */
#include "ai/ai_fsm_launcher.h"

#include "ai/ai_fsm.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

void CAIFSMLauncher::Describe(engine::Schema<CAIFSMLauncher>& schema) {
    schema.Field("bActiveOnLaunch", &CAIFSMLauncher::bActiveOnLaunch);
    schema.Method("Active", &CAIFSMLauncher::Active);
    schema.Method("ShutDown", &CAIFSMLauncher::ShutDown);
}

void CAIFSMLauncher::Active() {
    if (CAIFSM* pMachine = Machine()) pMachine->Active();
}

void CAIFSMLauncher::ShutDown() {
    if (CAIFSM* pMachine = Machine()) pMachine->ShutDown();
}

// Every create step has run by now, so the machine has built its graph.
void CAIFSMLauncher::OnMonoLaunchActive() {
    if (bActiveOnLaunch) Active();
}

CAIFSM* CAIFSMLauncher::Machine() const {
    // Looked up at each call and not kept; on a node without a machine, starting and stopping do
    // nothing.
    return GetNode().Get<CAIFSM>();
}
