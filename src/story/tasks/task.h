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

    ITaskSystem* GetSystem() const { return m_pOwner; }
    const sTaskConfig& GetConfig() const { return *m_pConfig; }
    sTaskConfig::eTaskType GetTaskType() const { return m_pConfig->eType; }
    sTaskConfig::eTaskState GetTaskState() const;
    std::vector<const CTaskTrigger*> GetTriggerList() const;

    bool IsFinish() const;
    bool IsAccept() const;
    bool IsConditionShow() const;
    bool IsConditionAccept() const;
    bool IsConditionFinish() const;
    bool IsConditionTrigger() const;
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
