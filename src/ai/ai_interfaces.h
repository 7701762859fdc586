#pragma once

#include <memory>
#include <string_view>

class CAIData;
class CEntity;
class IFightObj;
class CObserver;
class IAIState;
class IAITransition;
namespace engine {
class Node;
}

/// What owns states: the creature's machine, or a hierarchical state that groups sub-states.
class IAIFSM {
public:
    virtual ~IAIFSM() = default;

    // --- Running ---

    /// Activates the current state; a second start without a stop does nothing.
    virtual void Active() = 0;
    /// Shuts the current state down and stops; nothing while stopped.
    virtual void ShutDown() = 0;

    // --- The states it owns ---

    /// A transition tried from whichever state is current.
    virtual void AddAnyStateTransition(std::unique_ptr<IAITransition> pTransition) = 0;
    /// Stores the state under its id, replacing (and releasing) whatever was stored there. The owner keeps it.
    virtual void AddState(int nStateID, std::unique_ptr<IAIState> pState) = 0;
    /// Forgets the state under the id; nothing for an unknown id.
    virtual void RemoveState(int nStateID) = 0;
    /// Null for an unknown id.
    virtual IAIState* GetState(int nStateID) const = 0;
    /// Null before the first switch and after `RemoveCurState`.
    virtual IAIState* GetCurState() const = 0;
    /// Breaks the current state off and activates the one under the id; an unknown id or the current state's own id
    /// changes nothing.
    virtual void SetCurState(int nStateID) = 0;
    /// Shuts that state down and leaves no state current; false, changing nothing, when it is not the current one.
    virtual bool RemoveCurState(IAIState* pCurState) = 0;
    /// The state that the machine starts in.
    virtual void SetInitializeState(IAIState* pInitState) = 0;

    // --- What it runs for ---

    /// The creature's settings, or null without any.
    virtual CAIData* GetData() const = 0;
    /// The settings as that kind, or null when they are of another.
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    /// The creature; null once it is gone.
    virtual CEntity* entity() const = 0;
};

/// One state of a creature's behaviour graph.
class IAIState {
public:
    virtual ~IAIState() = default;

    // --- Life, called by the owner ---

    /// Releases its transitions and forgets its owner; the state is not used after it.
    virtual void Release() = 0;
    /// Activates its transitions, and starts its own work unless one of them fires at once.
    virtual void Active() = 0;
    /// Another state takes over: its transitions and its work stop.
    virtual void BreakOff() = 0;
    /// The owner stops, or removes it as the current state.
    virtual void ShutDown() = 0;

    // --- Transitions ---

    /// Tried, in the order added, while the state is current.
    virtual void AddTransition(std::unique_ptr<IAITransition> pTransition) = 0;
    /// Tries them in order; true once one has fired.
    virtual bool TickTransition() = 0;
    /// Hands over to the state that its row names to follow; nothing without one, or when it is not current.
    virtual void GoToExitState() = 0;

    // --- What it is ---

    /// The creature's settings, or null without any.
    virtual CAIData* GetData() const = 0;
    /// The settings as that kind, or null when they are of another.
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    /// Its id in its owner.
    virtual int GetStateID() const = 0;
    /// The creature's node; null without an owner.
    virtual engine::Node* transform() const = 0;

    // --- Frames, while current ---

    virtual void FrameUpdate() = 0;
    virtual void LateFrameUpdate() = 0;
    virtual void PhysicsUpdate() = 0;

    // --- What the creature meets, passed on to the current state ---

    /// Its body touches, stays in touch with, and leaves another body.
    virtual void OnContactEnter(engine::Node& other) = 0;
    virtual void OnContactStay(engine::Node& other) = 0;
    virtual void OnContactExit(engine::Node& other) = 0;
    /// An observer comes within its cells, and leaves them.
    virtual void OnObserverEnter(CObserver& observer) = 0;
    virtual void OnObserverExit(CObserver& observer) = 0;
    /// At the start, nothing that it watches is around.
    virtual void OnInitializeWithoutObserver() = 0;
    /// A noise reached it, made at that node.
    virtual void OnReceiveNoise(engine::Node* pSource) = 0;
};

/// Moves an owner to a fixed state when its condition is met.
class IAITransition {
public:
    virtual ~IAITransition() = default;

    // --- Life, called by the state that holds it ---

    /// Aims it at a state of an owner; false when it cannot work, and it is then dropped.
    virtual bool Create(IAIFSM* pTargetFSM, int nTargetStateID) = 0;
    /// Forgets its target; it is not used after it.
    virtual void Release() = 0;
    /// Its state became current: it starts watching its condition.
    virtual void Active() = 0;
    /// Its state gave way to another.
    virtual void BreakOff() = 0;
    /// Its owner stops.
    virtual void ShutDown() = 0;

    // --- Firing ---

    /// Fires when its condition holds; true when it fired.
    virtual bool Tick() = 0;
    /// Moves the owner to the target state now, whatever the condition.
    virtual void Trigger() = 0;

    // --- Frames, while its state is current ---

    virtual void FrameUpdate() = 0;
    virtual void LateFrameUpdate() = 0;
    virtual void PhysicsUpdate() = 0;
    /// The creature's node; null without a creature.
    virtual engine::Node* transform() const = 0;
};

/// The single-player side of the state and transition bases that both games share.
struct sSoloAISide {
    using IFSM = IAIFSM;
    using IState = IAIState;
    using ITransition = IAITransition;
    using Data = CAIData;
    using Entity = CEntity;
    using FightObj = IFightObj;
    static constexpr void (IAITransition::*kTransitionFrame)() = &IAITransition::FrameUpdate;
    static constexpr void (IAITransition::*kTransitionLateFrame)() = &IAITransition::LateFrameUpdate;
    static constexpr void (IAITransition::*kTransitionPhysics)() = &IAITransition::PhysicsUpdate;
    static constexpr void (IAIState::*kStateFrame)() = &IAIState::FrameUpdate;
    static constexpr void (IAIState::*kStateLateFrame)() = &IAIState::LateFrameUpdate;
    static constexpr void (IAIState::*kStatePhysics)() = &IAIState::PhysicsUpdate;
    static constexpr std::string_view kHStateName = "AI hierarchical state";
};
