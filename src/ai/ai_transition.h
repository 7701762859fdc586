#pragma once

#include "ai/ai_interfaces.h"
#include "engine/base/object.h"

class IFightObj;

/// The base of every transition: where it switches to, fixed when it is made.
class CAITransition : public IAITransition, public engine::Object {
public:
    bool Create(IAIFSM* pTargetFSM, int nTargetStateID) override;
    void Release() override;
    void Active() override { OnActive(); }
    void BreakOff() override { OnBreakOff(); }
    void ShutDown() override { OnShutDown(); }
    bool Tick() override;
    void Trigger() override;
    void FrameUpdate() override { OnUpdate(); }
    void LateFrameUpdate() override { OnLateUpdate(); }
    void PhysicsUpdate() override { OnFixedUpdate(); }
    engine::Node* transform() const override;

    IAIFSM* targetFSM() const { return m_pTargetFSM; }
    int targetStateID() const { return m_nTargetStateID; }

protected:
    virtual bool CheckAchieve() = 0;
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnBreakOff() {}
    virtual void OnShutDown() {}
    virtual void OnTrigger() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}

    CEntity* entity() const { return m_pTargetFSM ? m_pTargetFSM->entity() : nullptr; }
    /// The creature's own fight object; null when it has none.
    IFightObj* fightObj() const;

private:
    IAIFSM* m_pTargetFSM = nullptr;
    int m_nTargetStateID = 0;
};

/// Fires once the time spent in its state reaches a target; without a reset at activation, earlier stays count.
class CAITransition_TimeCount final : public CAITransition {
public:
    CAITransition_TimeCount(float fTargetTime, bool bResetWhenActive)
        : m_fTargetTime(fTargetTime), m_bResetWhenActive(bResetWhenActive) {}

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

/// Stands in a state's list for a transition that several states hold together. The machine keeps the one object, so
/// that a count it keeps runs on across those states; the stand-in only passes the state's calls on.
class CAISharedTransition final : public IAITransition {
public:
    explicit CAISharedTransition(IAITransition& shared) : m_shared(shared) {}

    /// The shared object was made toward its target already.
    bool Create(IAIFSM*, int) override { return true; }
    /// The machine releases the shared object itself.
    void Release() override {}
    void Active() override { m_shared.Active(); }
    void BreakOff() override { m_shared.BreakOff(); }
    void ShutDown() override { m_shared.ShutDown(); }
    bool Tick() override { return m_shared.Tick(); }
    void Trigger() override { m_shared.Trigger(); }
    void FrameUpdate() override { m_shared.FrameUpdate(); }
    void LateFrameUpdate() override { m_shared.LateFrameUpdate(); }
    void PhysicsUpdate() override { m_shared.PhysicsUpdate(); }
    engine::Node* transform() const override { return m_shared.transform(); }

private:
    IAITransition& m_shared;
};

/// Creates a transition toward a state of an owner; attach it with `AddTransition` or `AddAnyStateTransition`.
template <class T, class... Args>
std::unique_ptr<T> NewTransition(IAIFSM& targetFSM, int nTargetStateID, Args&&... args) {
    auto pTransition = std::make_unique<T>(std::forward<Args>(args)...);
    if (!pTransition->Create(&targetFSM, nTargetStateID)) return nullptr;
    return pTransition;
}
