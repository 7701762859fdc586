/*
 * Hands the configured task id to the task system and lets the state machine move on, even when
 * there is no task system.
 */
#include "story/functions/task_functions.h"

#include "core/game_system.h"
#include "story/tasks/task_system.h"

void CFSMFunction_TaskAccept::Describe(engine::Schema<CFSMFunction_TaskAccept>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nTaskID", &CFSMFunction_TaskAccept::m_nTaskID, "Task");
}

bool CFSMFunction_TaskAccept::Do() {
    if (const auto& pTasks = Systems().taskSystem) pTasks->AcceptTask(m_nTaskID, false);
    return true;
}
