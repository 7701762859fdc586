#pragma once

#include <memory>

namespace engine {
class Node;
}

// The contracts of a creature's mind that both games state alike, over each game's own state, transition, record and
// entity. Each game derives its named contracts from these (`IAIFSM`, `ILanAIFSM`...) and adds what it alone has: the
// names of its frame steps and what the creature meets.

/// What owns states: the creature's machine, or a hierarchical state that groups sub-states. A state or transition
/// never needs to know which of the two it has.
template <class TState, class TTransition, class TData, class TEntity>
class TAIFSMContract {
public:
    virtual ~TAIFSMContract() = default;

    // --- Running ---

    /// Activates the current state and the any-state transitions; a second start without a stop does nothing.
    virtual void Active() = 0;
    /// Shuts the current state and the any-state transitions down and stops; nothing while stopped.
    virtual void ShutDown() = 0;

    // --- The states it owns ---

    /// A transition tried from whichever state is current; null is not kept.
    virtual void AddAnyStateTransition(std::unique_ptr<TTransition> pTransition) = 0;
    /// Stores the state under its id, replacing (and later releasing) whatever was stored there. The owner keeps it.
    virtual void AddState(int nStateID, std::unique_ptr<TState> pState) = 0;
    /// Forgets the state under the id; nothing for an unknown id.
    virtual void RemoveState(int nStateID) = 0;
    /// Null for an unknown id.
    virtual TState* GetState(int nStateID) const = 0;
    /// Null before the first switch and after `RemoveCurState`.
    virtual TState* GetCurState() const = 0;
    /// Breaks the current state off and activates the one under the id; an unknown id or the current state's own id
    /// changes nothing. A switch that nests too deeply waits for the next frame.
    virtual void SetCurState(int nStateID) = 0;
    /// Shuts that state down and leaves no state current; false, changing nothing, when it is not the current one.
    virtual bool RemoveCurState(TState* pCurState) = 0;
    /// The state that the owner starts in, and returns to when it stops.
    virtual void SetInitializeState(TState* pInitState) = 0;

    // --- What it runs for ---

    /// The creature's tuning record: null without one in the single-player game, a record of defaults in the
    /// two-player game.
    virtual TData* GetData() const = 0;
    /// The record as a creature kind's own class; null when it is of another class.
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    /// The creature; null once it is gone.
    virtual TEntity* entity() const = 0;

    /// Its current state, or one further down, has changed, or has been given a transition: a per-frame step that
    /// rested for having nothing to do must look again. Nothing by default.
    virtual void WakeSteps() {}
};

/// One state of a creature's graph: what both games' states share.
template <class TTransition, class TData>
class TAIStateContract {
public:
    virtual ~TAIStateContract() = default;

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

    /// Tried, in the order added, while the state is current; null is not kept.
    virtual void AddTransition(std::unique_ptr<TTransition> pTransition) = 0;
    /// Tries them in order; true at the first that fires.
    virtual bool TickTransition() = 0;
    /// Hands over to the state that it was made to leave for; nothing without one, or when it is not current.
    virtual void GoToExitState() = 0;

    // --- What it is ---

    /// The creature's tuning record, through its owner; null without an owner.
    virtual TData* GetData() const = 0;
    /// The record as a creature kind's own class; null when it is of another class.
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    /// Its id in its owner.
    virtual int GetStateID() const = 0;
    /// The creature's node; null without an owner.
    virtual engine::Node* transform() const = 0;
};

/// Moves an owner to a fixed state when its condition holds: what both games' transitions share.
template <class TFSM>
class TAITransitionContract {
public:
    virtual ~TAITransitionContract() = default;

    // --- Life, called by the state or owner that holds it ---

    /// Aims it at a state of an owner, which need not be the one that holds it; false when it cannot work, and it is
    /// then dropped.
    virtual bool Create(TFSM* pTargetFSM, int nTargetStateID) = 0;
    /// Forgets its target; it is not used after it.
    virtual void Release() = 0;
    /// Its state became current: it starts watching its condition.
    virtual void Active() = 0;
    /// Its state gave way to another: it stops watching.
    virtual void BreakOff() = 0;
    /// Its owner stops: it stops watching.
    virtual void ShutDown() = 0;

    // --- Firing ---

    /// Fires when its condition holds; true when it fired.
    virtual bool Tick() = 0;
    /// Moves the owner to the target state now, whatever the condition; the switch is made before it returns.
    virtual void Trigger() = 0;

    // --- What it looks at ---

    /// The node of the target owner's creature; null without a creature.
    virtual engine::Node* transform() const = 0;
};
