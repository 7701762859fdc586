#pragma once

#include <vector>

#include "data/tables/task_config.h"
#include "engine/base/object.h"

class CTaskTrigger;
class ITaskSystem;

/// One row of the task table, with its goals. Its state is read from the task system's lists each time it is asked.
class CTask {
public:
    CTask();
    ~CTask();
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    /// Makes the goals that the row lists; those that cannot be made are left out.
    bool Create(ITaskSystem* pOwner, ConfigPtr<sTaskConfig> pConfig);
    /// Shuts the goals down and lets them go.
    void Release();

    /// The system that holds the task, and its row; both must have been given to Create.
    ITaskSystem* GetSystem() const { return m_pOwner; }
    const sTaskConfig& GetConfig() const { return *m_pConfig; }
    sTaskConfig::eTaskType GetTaskType() const { return m_pConfig->eType; }
    /// Read afresh from the system's lists and conditions at each call.
    sTaskConfig::eTaskState GetTaskState() const;
    /// The goals that Create could make, in the row's order.
    std::vector<const CTaskTrigger*> GetTriggerList() const;

    /// As the system's lists have it.
    bool IsFinish() const;
    bool IsAccept() const;
    /// Neither accepted nor finished, every earlier task finished, and the row's show or accept condition group
    /// holding, 0 for none.
    bool IsConditionShow() const;
    bool IsConditionAccept() const;
    /// Accepted, and the finish condition group holding, 0 for none.
    bool IsConditionFinish() const;
    /// Every goal reached; true for a task without goals.
    bool IsConditionTrigger() const;
    /// Accepting needs the show and the accept conditions to hold, finishing needs every goal reached and the finish
    /// condition to hold; neither once the task is finished.
    bool CanAcceptTask() const;
    bool CanFinishTask() const;

    /// Accepts only when the task can be accepted.
    void ReqAcceptTask();
    /// Plays the accept's cut-scene or dialogue, if it has one, and then takes effect.
    void AcceptTask(bool bForce = true);
    /// The accept's effect.
    void ExAccept();
    void ReqFinishTask();
    void FinishTask(bool bForce = true);
    void ExFinishTask();

    /// Finishes a task whose goals are met and that finishes by itself; otherwise subscribes its goals.
    void Active();
    /// Subscribes the goals without finishing anything, as when a save is being restored.
    void ActiveTriggers();
    void ShutDown();
    /// A goal has heard its event.
    void OnTrigger();

private:
    bool IsConditionGroup(int nPreCondition) const;

    ITaskSystem* m_pOwner = nullptr;
    ConfigPtr<sTaskConfig> m_pConfig;
    std::vector<engine::Owned<CTaskTrigger>> m_listTrigger;
};
