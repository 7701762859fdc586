#pragma once

#include <memory>

class CAIData;
class CEntity;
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
    virtual void Active() = 0;
    virtual void ShutDown() = 0;
    virtual void AddAnyStateTransition(std::unique_ptr<IAITransition> pTransition) = 0;
    /// Stores the state under its id, replacing (and releasing) whatever was stored there. The owner keeps it.
    virtual void AddState(int nStateID, std::unique_ptr<IAIState> pState) = 0;
    virtual void RemoveState(int nStateID) = 0;
    virtual IAIState* GetState(int nStateID) const = 0;
    virtual IAIState* GetCurState() const = 0;
    virtual void SetCurState(int nStateID) = 0;
    virtual bool RemoveCurState(IAIState* pCurState) = 0;
    virtual void SetInitializeState(IAIState* pInitState) = 0;
    virtual CAIData* GetData() const = 0;
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    virtual CEntity* entity() const = 0;
};

/// One state of a creature's behaviour graph.
class IAIState {
public:
    virtual ~IAIState() = default;
    virtual void Release() = 0;
    virtual void Active() = 0;
    virtual void BreakOff() = 0;
    virtual void ShutDown() = 0;
    virtual void AddTransition(std::unique_ptr<IAITransition> pTransition) = 0;
    virtual bool TickTransition() = 0;
    virtual void GoToExitState() = 0;
    virtual CAIData* GetData() const = 0;
    template <class T>
    T* GetData() const {
        return dynamic_cast<T*>(GetData());
    }
    virtual int GetStateID() const = 0;
    virtual void FrameUpdate() = 0;
    virtual void LateFrameUpdate() = 0;
    virtual void PhysicsUpdate() = 0;
    virtual engine::Node* transform() const = 0;
    virtual void OnContactEnter(engine::Node& other) = 0;
    virtual void OnContactStay(engine::Node& other) = 0;
    virtual void OnContactExit(engine::Node& other) = 0;
    virtual void OnObserverEnter(CObserver& observer) = 0;
    virtual void OnObserverExit(CObserver& observer) = 0;
    virtual void OnInitializeWithoutObserver() = 0;
    virtual void OnReceiveNoise(engine::Node* pSource) = 0;
};

/// Moves an owner to a fixed state when its condition is met.
class IAITransition {
public:
    virtual ~IAITransition() = default;
    virtual bool Create(IAIFSM* pTargetFSM, int nTargetStateID) = 0;
    virtual void Release() = 0;
    virtual void Active() = 0;
    virtual void BreakOff() = 0;
    virtual void ShutDown() = 0;
    virtual bool Tick() = 0;
    virtual void Trigger() = 0;
    virtual void FrameUpdate() = 0;
    virtual void LateFrameUpdate() = 0;
    virtual void PhysicsUpdate() = 0;
    virtual engine::Node* transform() const = 0;
};
