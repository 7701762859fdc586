#pragma once

#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/base/signal.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/routine.h"
#include "story/fsm/fsm_function.h"

class CFSMPart;
namespace engine {
class Animator;
}

/// One state of a scene's story machine: the objects that it shows while it is current, the animations that it
/// starts, its game-time timers and the calls that data binds to its moments.
class CFSMState {
public:
    struct sFSMTransition {
        static void Describe(engine::Schema<sFSMTransition>& schema);
        int nNextStateID = 0;
        /// The trigger number that takes this way out.
        int nParam = 0;
    };
    struct sFSMAnimator {
        static void Describe(engine::Schema<sFSMAnimator>& schema);
        engine::Ref<engine::Animator> pAnimator;
        /// Played when the state is entered.
        std::string szEnterAnimation;
        /// Played when the machine wakes up in the state.
        std::string szKeepAnimation;
    };
    /// Fires its function once this many game seconds have passed since the state was stamped.
    struct sTriggerData {
        static void Describe(engine::Schema<sTriggerData>& schema);
        int nSaveID = 0;
        int nTriggerValue = 0;
        engine::Ref<CFSMFunction_Base> pFSMFunction;
        bool bSave2Server = false;
    };

    static void Describe(engine::Schema<CFSMState>& schema);

    /// The machine that holds the state, and outlives it; the machine calls this whenever its states are made.
    void Init(CFSMPart* pFSM) { m_pFSM = pFSM; }
    /// Takes the first way out that carries the number.
    void Trigger(int nParam);

    /// The machine comes into this state: its enter and active calls, its enter animations, its timers stamped now
    /// (the first due fires at once) and its objects shown; a call that moves the machine on stops the rest.
    void Enter();
    /// When the machine wakes up in this state.
    void Active();
    /// When the machine goes to sleep in this state; the objects stay as they are.
    void ShutDown();
    void Exit();

    /// Stamps every timer with the game time now.
    void AddTrigger_GameTime();
    /// Fires the first timer that is due; true when one did.
    bool TickTrigger_GameTime();
    /// Checks the timers every real second until one fires.
    engine::Routine TickTriggerCoroutine_GameTime();
    void RemoveTrigger_GameTime();

    int nStateID = 0;
    /// The designer's note.
    std::string szComment;
    std::vector<sFSMTransition> listNextState;
    std::vector<engine::Ref<engine::Node>> listEnableGameobj;
    std::vector<sFSMAnimator> listAnimation;
    std::vector<sTriggerData> listTriggerData_GameTime;
    engine::BoundCalls onEnterVantorEvent;
    /// On entering, and each time the machine wakes up in the state.
    engine::BoundCalls onActiveVantorEvent;
    /// On going to sleep, and on leaving.
    engine::BoundCalls onShutDownVantorEvent;
    engine::BoundCalls onExitVantorEvent;

private:
    friend class CFSMPart;

    bool IsCurrent() const;
    /// The animations and the timers of entering or waking up; then the objects, while the state stays current.
    void Start(bool bEntering);
    void StartAnimations(bool bEntering);
    void ShowObjects();
    void HideObjects();
    /// One frame later, and only if the state is still current.
    engine::Routine PlayAnim(engine::Ref<engine::Animator> pAnimator, std::string szName);

    CFSMPart* m_pFSM = nullptr;
};

/// A scene entity's story machine. It moves only by trigger numbers, by direct moves from code and by its states'
/// timers, shows the objects of its current state, and keeps that state under the entity's custom id, so that the
/// story resumes where it stood. Moves may nest: a state that is entered can move the machine on at once.
class CFSMPart final : public CLaunched<eMonoLaunchPriority::FSM, CEntityPartBase> {
public:
    static void Describe(engine::Schema<CFSMPart>& schema);
    /// States that share an id, and ways out to an id that no state has.
    void FindFaults(std::vector<std::string>& faults) const override;

    /// Hands the number to the current state; nothing when there is none.
    void Trigger(int nParam);
    /// Nothing when no state has the id. A move to the current state leaves it and enters it again.
    void GotoTargetState(int nTargetStateID);
    void GotoDefaultState();
    void GotoEndState();
    /// 0 when there is no current state.
    int GetCurrentStateID() const;
    bool IsDefaultState() const;
    bool IsEndState() const;
    void Active();
    void ShutDown();

    /// Custom id of the entity, 0 when there is none.
    int GetCustomID() const;
    const CFSMState* GetCurState() const { return m_pCurState; }

    /// After the machine has entered its end state, with the machine and the state's id.
    engine::Signal<CFSMPart*, int> onEnterEndState;
    /// After every move, with the machine, the old and the new state's id.
    engine::Signal<CFSMPart*, int, int> onChangeState;

    /// The first is the default state, the last the end state.
    std::vector<CFSMState> m_listState;
    bool m_bSaveToDB = true;
    bool m_bSaveToServer = true;

private:
    friend class CFSMState;

    void OnSubscribed() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override { ShutDown(); }
    void OnMonoLaunchRelease() override;

    void CollectObjects();
    void HideAllObjects();
    /// The state that the launch starts in: the saved one, else the first.
    int FindStartStateID();
    void SaveState(int nStateID);
    void FinishMove(int nOldStateID, int nNewStateID);
    /// A move inside too many others is a loop in the data.
    bool MayMove();

    void PlayAnim(CFSMState& state, engine::Ref<engine::Animator> pAnimator, std::string szName);
    void StartPoll(CFSMState& state);
    void StopStateTasks();

    /// Every object that any state names, once each.
    std::vector<engine::Ref<engine::Node>> m_listEnableGameobj;
    CFSMState* m_pCurState = nullptr;
    bool m_bMonoLaunch = false;
    bool m_bActive = false;
    int m_nEndState = 0;

    std::vector<engine::RoutineRef> m_listAnimRoutine;
    engine::RoutineRef m_pPollRoutine;
    int m_nMoveDepth = 0;
    bool m_bLoopReported = false;
};
