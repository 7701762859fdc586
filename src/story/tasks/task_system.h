#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/events.h"
#include "core/game_system.h"
#include "core/timers.h"
#include "engine/base/ordered_map.h"

class CTask;
class IContainerSystem;

/// The player's tasks: which are accepted, which are finished, the counters of their goals and the tracked group.
class ITaskSystem : public IGameSubsystem {
public:
    /// Tracks the task's group in place of the one tracked before, and fires `Task_ChangeTrack`; nothing for an
    /// unknown or finished task, or one tracked already. Removing untracks its group, with the event.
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

    /// Forced, the task finishes whatever its state; otherwise only when `CanFinishTask` allows. Nothing for an
    /// unknown task.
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

/// Whether a goal of a task in hand, not yet reached, asks for this item to be carried in the bag, made, or taken in
/// hand while the bag has none; or whether a task in hand waits on the story of this place, which waits to see a
/// building put up whose price the bag is short of this item for.
bool IsWantedByTaskInHand(const ITaskSystem& tasks, int nMaterialID);

/// The first item that a goal of a task in hand, not yet reached, asks to be taken in hand and that this character's
/// bag holds; 0 when there is none.
int WantedInHandFromTheBag(const ITaskSystem& tasks, const IContainerSystem& containers, int nCustomID);

/// The tasks of the task table. Accepts and finishes that come with a cut-scene or a dialogue wait their turn while
/// another cut-scene plays or a dialogue is open, and take effect when theirs has ended.
class CTaskSystem final : public ITaskSystem, public BaseCore::IEventExecuteSink, public BaseCore::IFrameHandler {
public:
    CTaskSystem();
    ~CTaskSystem() override;

    bool Create() override;
    void Release() override;
    /// Subscribes the goals of the accepted tasks. Those that finish by themselves and are due do so once the whole
    /// game world is loaded and the player's character is there.
    void LoadFromDB(const sDBGameWorld& world) override;
    void SaveToDB(sDBGameWorld& world) override;

    void AddTrackingTask(int nTaskID) override;
    void RemoveTrackingTask(int nTaskID) override;
    bool IsTrackingTask(int nTaskID) const override;
    const std::vector<int>& GetTrackTaskGroupList() const override { return m_listTracing; }

    void AcceptTask(int nTaskID, bool bForce) override;
    void AddAcceptTask(int nTaskID) override;
    void RemoveAcceptTask(int nTaskID) override;
    bool CanAcceptTask(int nTaskID) const override;
    bool IsAcceptTask(int nTaskID) const override;
    std::vector<int> GetAcceptTaskList() const override { return m_listAccept; }

    void FinishTask(int nTaskID, bool bForce) override;
    void AddFinishTask(int nTaskID) override;
    bool CanFinishTask(int nTaskID) const override;
    bool IsFinishTask(int nTaskID) const override;
    const std::vector<int>& GetFinishTaskList() const override { return m_listFinish; }

    int GetSaveData(int nSaveID) const override;
    void SetSaveData(int nSaveID, int nNum) override { m_dicTriggerData[nSaveID] = nNum; }

    CTask* GetTask(int nTaskID) const override;

    enum class eStep { Accept, Finish };
    /// Plays the step's cut-scene or dialogue, or queues it while the stage is taken, and then takes effect. A step
    /// that is already waiting or playing is not asked for twice.
    void PlayStep(CTask& task, eStep eStep, bool bForce);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnFrameCallback(float fDt) override;

private:
    struct sStepRequest {
        int nTaskID = 0;
        eStep eStep = eStep::Accept;
        bool bForce = false;
        bool operator==(const sStepRequest& other) const { return nTaskID == other.nTaskID && eStep == other.eStep; }
    };

    /// The step needs a cut-scene or a dialogue, and the stage is taken.
    static bool IsStageTaken(const CTask& task, eStep eStep);
    bool IsWaiting(const sStepRequest& request) const;
    void Start(const sStepRequest& request);
    void OnStepPlayed();
    /// The step's effect. A step that asks for itself while it is taking effect is stopped.
    void RunStep(int nTaskID, eStep eStep);
    void PlayQueued();
    void FinishDueAfterLoad();
    /// Offers again the follow-ups of finished tasks that are neither accepted nor finished.
    void OfferFollowUpsAfterLoad();
    void KeepPolling();

    engine::OrderedMap<int, int> m_dicTriggerData;
    std::vector<int> m_listFinish;
    std::vector<int> m_listAccept;
    std::vector<int> m_listTracing;
    std::map<int, std::unique_ptr<CTask>> m_dicTask;

    std::deque<sStepRequest> m_listQueued;
    /// The step whose cut-scene or dialogue is playing.
    std::optional<sStepRequest> m_pPlaying;
    /// Its cut-scene's manager; when the scene goes, the cut-scene's end never comes.
    engine::Ref<engine::Object> m_pPlayingTimeline;
    /// The dialogue of the playing step has been seen open.
    bool m_bDialogueSeen = false;
    std::vector<sStepRequest> m_listRunning;
    bool m_bPolling = false;
    bool m_bLoaded = false;
    bool m_bAwaitPlayer = false;
};
