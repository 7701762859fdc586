#pragma once

#include <memory>
#include <utility>

namespace engine {
class Node;
}

// Each game instantiates the bodies that need its entity (transition_base_impl.h) in its own source file.

/// The transition whose per-frame step has just turned out to be one that it does not override, so that its state
/// stops calling that step: a crowd's transitions lie all over memory, and most of them only test their condition.
inline thread_local const void* g_pIdleTransitionStep = nullptr;

/// What the transition bases of both games share, over the game's side of the mind (see `TAIState`; here `TSide` also
/// names the creature's entity and fight object, `Entity` and `FightObj`): the machine it switches and the state it
/// switches to, fixed when it is made, and the condition that the kind tests.
template <class TSide>
class TAITransition : public TSide::ITransition {
public:
    using Side = TSide;
    using IFSM = typename TSide::IFSM;
    using Entity = typename TSide::Entity;
    using FightObj = typename TSide::FightObj;
    using FightData = typename TSide::FightData;
    using FightResultData = typename TSide::FightResultData;

    bool Create(IFSM* pTargetFSM, int nTargetStateID) override {
        m_pTargetFSM = pTargetFSM;
        m_nTargetStateID = nTargetStateID;
        return OnCreate();
    }
    void Release() override {
        OnRelease();
        m_pTargetFSM = nullptr;
    }
    void Active() override { OnActive(); }
    void BreakOff() override { OnBreakOff(); }
    void ShutDown() override { OnShutDown(); }
    bool Tick() override {
        if (!CheckAchieve()) return false;
        Trigger();
        return true;
    }
    /// Switches at once: the old state is broken off and the target activated before this returns.
    void Trigger() override {
        OnTrigger();
        if (m_pTargetFSM) m_pTargetFSM->SetCurState(m_nTargetStateID);
    }
    engine::Node* transform() const override;

    /// The machine and the state that it switches to; the machine is null after Release.
    IFSM* targetFSM() const { return m_pTargetFSM; }
    int targetStateID() const { return m_nTargetStateID; }

protected:
    virtual bool CheckAchieve() = 0;
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnBreakOff() {}
    virtual void OnShutDown() {}
    virtual void OnTrigger() {}
    // A kind that overrides one of these never calls it here.
    virtual void OnUpdate() { NoteIdleStep(); }
    virtual void OnLateUpdate() { NoteIdleStep(); }
    virtual void OnFixedUpdate() { NoteIdleStep(); }

    Entity* entity() const { return m_pTargetFSM ? m_pTargetFSM->entity() : nullptr; }
    /// The creature's own fight object; null when it has none.
    FightObj* fightObj() const;

private:
    void NoteIdleStep() { g_pIdleTransitionStep = static_cast<const typename TSide::ITransition*>(this); }

    IFSM* m_pTargetFSM = nullptr;
    int m_nTargetStateID = 0;
};

/// Fires once the time spent in its state reaches a target, over a transition base `TBase` of either game; without a
/// reset at activation, earlier stays count.
template <class TBase>
class TAITransition_TimeCount : public TBase {
public:
    TAITransition_TimeCount(float fTargetTime, bool bResetWhenActive)
        : m_fTargetTime(fTargetTime), m_bResetWhenActive(bResetWhenActive) {}

    /// Scaled seconds counted so far; back to 0 each time that it fires.
    float timeCount() const { return m_fTimeCount; }

protected:
    bool CheckAchieve() override { return m_fTimeCount >= m_fTargetTime; }
    void OnActive() override;
    void OnUpdate() override;

private:
    float m_fTargetTime;
    bool m_bResetWhenActive;
    float m_fTimeCount = 0;
};

/// Creates a transition of either game toward a state of an owner; null when its `Create` refused the target. Attach
/// it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class TOwner, class... Args>
std::unique_ptr<T> NewTransitionOf(TOwner& targetFSM, int nTargetStateID, Args&&... args) {
    auto pTransition = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pTransition->Create(&targetFSM, nTargetStateID)) return nullptr;
    return pTransition;
}
