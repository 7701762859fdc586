#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_interfaces.h"
#include "ai/state_owner.h"
#include "combat/entity.h"
#include "engine/base/subscriptions.h"
#include "engine/physics/collider.h"

class AutoLookAt;
class CNPCAttract;
class IFightObj;
struct sFightData;
struct sFightResultData;

/// Marks a creature as an enemy, whose hit points the easy difficulty lowers.
class CAIEnemyTag final : public engine::Component {
public:
    static void Describe(engine::Schema<CAIEnemyTag>&) {}
};

/// A creature's behaviour: a graph of states and transitions that each creature kind builds in code. Scene and
/// template data start it (`Active`) and stop it (`ShutDown`); nothing in the game's logic does.
class CAIFSM : public CLaunched<eMonoLaunchPriority::AIFSM, CEntityPartBase>,
               public TAIFSMGraph<sSoloAISide>,
               public engine::TriggerListener {
public:
    /// Binds `Active` and `ShutDown` for the data that calls them.
    static void Describe(engine::Schema<CAIFSM>& schema);

    /// Builds the graph and enters its first state, starts hearing the movement part and creates the fight object.
    /// Release undoes it all: it stops hearing, releases the fight object and drops the graph.
    void Create();
    void Active() override;
    void ShutDown() override;
    void Release();

    CAIData* GetData() const override;
    using IAIFSM::GetData;
    CEntity* entity() const override { return CEntityPartBase::entity(); }
    /// Its late-frame and physics steps run again: they rest while the machine and its states have nothing to do in
    /// them.
    void WakeSteps() override;

    /// From Active to ShutDown; the states have their steps only meanwhile.
    bool IsActive() const { return m_bIsActive; }

    /// Records a behaviour that a state of the graph will start by name; the graph builder does it for every row.
    void NoteRequiredBehaviour(std::string_view szName);
    /// The recorded behaviours that the entity's behaviour part lacks, in the order first asked for. A creature
    /// missing one would wait for ever on a behaviour that never calls back.
    std::vector<std::string> MissingBehaviours() const;
    const std::vector<std::string>& RequiredBehaviours() const { return m_listRequiredBehaviour; }
    /// Refuses a creature whose template lacks a behaviour that its graph asks for: it would hang.
    void FindFaults(std::vector<std::string>& faults) const override;

    /// Passed to the current state, in the call that brings them; nothing without one, or for a null observer. A
    /// noise is first kept in the tuning data as the thing to check (`CheckNoise_pTargetObject`).
    void OnObserverEnter(CObserver* pObserver);
    void OnObserverExit(CObserver* pObserver);
    void OnInitializeWithoutObserver();
    void OnReceiveNoise(engine::Node* pSource);
    /// The enemies in search reach and in sight, in the fight system's order. The machine itself never asks.
    std::vector<IFightObj*> FindTargetMethod() const;
    void SetAutoLookAtTarget(CEntity* pTarget);
    void RemoveAutoLookAtTarget();

protected:
    virtual void OnCreate() {}
    /// Builds the whole graph and sets the initial state.
    virtual void OnCreateState() = 0;
    virtual void OnActive() {}
    virtual void OnShutDown() {}
    virtual void OnRelease() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() { m_bOwnStepIdle = true; }
    virtual void OnFixedUpdate() { m_bOwnStepIdle = true; }
    /// Kinds that override it call this first.
    virtual void OnDead(const sFightData& pFightData, const sFightResultData& pResultData);
    virtual CNPCAttract* FindNPCAttractAreaMethod();
    /// The head-look part among the creature's children; null when it has none.
    AutoLookAt* autoLookAt() const { return m_pAutoLookAt; }

private:
    void OnMonoLaunchCreate() override { Create(); }
    void OnMonoLaunchRelease() override { Release(); }
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerStayed(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    void OnDestinationSetCallback(engine::Vec3 v3TargetPos);
    void OnDestinationReachCallback(engine::Vec3 v3TargetPos);
    void OnHitSuccMoveBack(const sFightData& pFightData, const sFightResultData& pResultData);
    void PutFootprint(engine::Vec3 v3Pos) const;
    void AdjustHPByDifficulty();
    /// Runs the current state's part of a late-frame or physics step and then the machine's own, and lets the hook
    /// rest when neither had anything to do.
    void StepResting(Hook eHook, void (IAIState::*stateStep)(), void (CAIFSM::*ownStep)());

    AutoLookAt* m_pAutoLookAt = nullptr;
    bool m_bIsActive = false;
    bool m_bInitHPByDifficulty = false;
    /// The machine's own part of the step running now has nothing to do.
    bool m_bOwnStepIdle = false;
    bool m_bStepsResting = false;
    mutable engine::Ref<CAIData> _pAIData;
    bool m_bSubAutoLookAt = false;
    std::vector<std::string> m_listRequiredBehaviour;
    /// Its listening to its movement part, observer and noise listener, from `Create` to `Release`.
    engine::Subscriptions m_partsHeard;
    /// Its listening to its fight object, from `Active` to the shut-down or release.
    engine::Subscriptions m_fightHeard;
};
