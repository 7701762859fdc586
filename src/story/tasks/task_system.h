#pragma once

#include <vector>

#include "core/game_system.h"

class CTask;

/// The player's tasks: which are accepted, which are finished, the counters of their goals and the tracked group.
class ITaskSystem : public IGameSubsystem {
public:
    virtual void AddTrackingTask(int nTaskID) = 0;
    virtual void RemoveTrackingTask(int nTaskID) = 0;
    /// Every main task counts as tracked.
    virtual bool IsTrackingTask(int nTaskID) const = 0;
    /// The live list of tracked groups.
    virtual const std::vector<int>& GetTrackTaskGroupList() const = 0;

    /// Forced, it takes effect without looking at the task's state; otherwise only when the task can be accepted.
    virtual void AcceptTask(int nTaskID, bool bForce) = 0;
    virtual void AddAcceptTask(int nTaskID) = 0;
    virtual void RemoveAcceptTask(int nTaskID) = 0;
    virtual bool CanAcceptTask(int nTaskID) const = 0;
    virtual bool IsAcceptTask(int nTaskID) const = 0;
    /// A copy, main tasks first.
    virtual std::vector<int> GetAcceptTaskList() const = 0;

    virtual void FinishTask(int nTaskID, bool bForce) = 0;
    /// Loop tasks are never recorded as finished.
    virtual void AddFinishTask(int nTaskID) = 0;
    virtual bool CanFinishTask(int nTaskID) const = 0;
    virtual bool IsFinishTask(int nTaskID) const = 0;
    /// The live list, in finishing order.
    virtual const std::vector<int>& GetFinishTaskList() const = 0;

    /// The counter of a goal, by the goal's id; 0 when it has none.
    virtual int GetSaveData(int nSaveID) const = 0;
    virtual void SetSaveData(int nSaveID, int nNum) = 0;

    /// Null for an id that the task table lacks.
    virtual CTask* GetTask(int nTaskID) const = 0;
};
