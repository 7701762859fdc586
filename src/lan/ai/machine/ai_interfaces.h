#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/routine.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

// The contracts of a networked creature's mind. They run on the host alone; the other machine sees the creature
// through its networked parts.
namespace LAN {

class CLanAIData;
class CLanEntity;
class CLanFightObj;
class ILanAIState;
class ILanAITransition;

/// What owns states: the creature's machine, or a hierarchical state that groups sub-states. A state or transition
/// never needs to know which of the two it has.
class ILanAIFSM {
public:
    virtual ~ILanAIFSM() = default;
    virtual void Active() = 0;
    virtual void ShutDown() = 0;
    virtual void AddAnyStateTransition(std::unique_ptr<ILanAITransition> pTransition) = 0;
    /// Stores the state under its id, replacing whatever was stored there. The owner keeps it.
    virtual void AddState(int nStateID, std::unique_ptr<ILanAIState> pState) = 0;
    virtual void RemoveState(int nStateID) = 0;
    virtual ILanAIState* GetState(int nStateID) const = 0;
    virtual ILanAIState* GetCurState() const = 0;
    /// Breaks the current state off and activates the one under the id; an unknown id or the current one changes
    /// nothing.
    virtual void SetCurState(int nStateID) = 0;
    /// Shuts the state down and leaves the owner without a current state, when it is the current one.
    virtual bool RemoveCurState(ILanAIState* pCurState) = 0;
    virtual void SetInitializeState(ILanAIState* pInitState) = 0;
    /// The creature's tuning record; never null while the creature stands.
    virtual CLanAIData* GetData() const = 0;
    /// The record as a creature kind's own class; null when it is of another class.
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    virtual CLanEntity* entity() const = 0;
};

/// One state of a networked creature's graph.
class ILanAIState {
public:
    virtual ~ILanAIState() = default;
    virtual void Release() = 0;
    virtual void Active() = 0;
    virtual void BreakOff() = 0;
    virtual void ShutDown() = 0;
    virtual void AddTransition(std::unique_ptr<ILanAITransition> pTransition) = 0;
    /// Ticks the transitions in order; true at the first that fires.
    virtual bool TickTransition() = 0;
    /// Runs over several frames on the creature's entity, only while the entity's object is active.
    virtual engine::RoutineRef StartCoroutine(engine::Routine routine) = 0;
    virtual void StopAllCoroutines() = 0;
    virtual void GoToExitState() = 0;
    virtual CLanAIData* GetData() const = 0;
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    virtual int GetStateID() const = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    virtual void OnTriggerEnter2D(engine::Collider& other) = 0;
    virtual void OnTriggerStay2D(engine::Collider& other) = 0;
    virtual void OnTriggerExit2D(engine::Collider& other) = 0;
    virtual engine::Node* transform() const = 0;
};

/// Switches a target machine to a fixed state when its condition holds.
class ILanAITransition {
public:
    virtual ~ILanAITransition() = default;
    virtual bool Create(ILanAIFSM* pOwner, int nTargetStateID) = 0;
    virtual void Release() = 0;
    virtual void Active() = 0;
    virtual void BreakOff() = 0;
    virtual void ShutDown() = 0;
    /// Tests the condition and fires when it holds; true when it fired.
    virtual bool Tick() = 0;
    virtual void Trigger() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    virtual engine::Node* transform() const = 0;
};

/// The networked side of the state and transition bases that both games share.
struct sLanAISide {
    using IFSM = ILanAIFSM;
    using IState = ILanAIState;
    using ITransition = ILanAITransition;
    using Data = CLanAIData;
    using Entity = CLanEntity;
    using FightObj = CLanFightObj;
    static constexpr void (ILanAITransition::*kTransitionFrame)() = &ILanAITransition::Update;
    static constexpr void (ILanAITransition::*kTransitionLateFrame)() = &ILanAITransition::LateUpdate;
    static constexpr void (ILanAITransition::*kTransitionPhysics)() = &ILanAITransition::FixedUpdate;
    static constexpr void (ILanAIState::*kStateFrame)() = &ILanAIState::Update;
    static constexpr void (ILanAIState::*kStateLateFrame)() = &ILanAIState::LateUpdate;
    static constexpr void (ILanAIState::*kStatePhysics)() = &ILanAIState::FixedUpdate;
    static constexpr std::string_view kHStateName = "creature's hierarchical state";
};

}  // namespace LAN
