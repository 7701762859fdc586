#pragma once

#include <string_view>

#include "ai/mind_contracts.h"

class CAIData;
class CEntity;
class IFightObj;
class CObserver;
class IAIState;
class IAITransition;
struct sFightData;
struct sFightResultData;

/// What owns states: the creature's machine, or a hierarchical state that groups sub-states (see `TAIFSMContract`).
class IAIFSM : public TAIFSMContract<IAIState, IAITransition, CAIData, CEntity> {};

/// One state of a creature's behaviour graph (see `TAIStateContract` for its life, transitions and identity).
class IAIState : public TAIStateContract<IAITransition, CAIData> {
public:
    // --- Frames, while current ---

    /// Each frame: its transitions' steps first, then its own.
    virtual void FrameUpdate() = 0;
    /// Each frame, after every frame step.
    virtual void LateFrameUpdate() = 0;
    /// Each physics step.
    virtual void PhysicsUpdate() = 0;

    // --- What the creature meets, passed on to the current state ---

    /// Its body touches another body.
    virtual void OnContactEnter(engine::Node& other) = 0;
    /// Its body stays in touch with another body, each physics step.
    virtual void OnContactStay(engine::Node& other) = 0;
    /// Its body leaves another body.
    virtual void OnContactExit(engine::Node& other) = 0;
    /// An observer comes within its cells.
    virtual void OnObserverEnter(CObserver& observer) = 0;
    /// An observer leaves its cells.
    virtual void OnObserverExit(CObserver& observer) = 0;
    /// At the start, nothing that it watches is around.
    virtual void OnInitializeWithoutObserver() = 0;
    /// A noise reached it, made at that node.
    virtual void OnReceiveNoise(engine::Node* pSource) = 0;
};

/// Moves an owner to a fixed state when its condition is met (see `TAITransitionContract`).
class IAITransition : public TAITransitionContract<IAIFSM> {
public:
    // --- Frames, while its state is current ---

    /// Each frame, before its state's own step: polled kinds count here.
    virtual void FrameUpdate() = 0;
    /// Each frame, after every frame step.
    virtual void LateFrameUpdate() = 0;
    /// Each physics step.
    virtual void PhysicsUpdate() = 0;
};

/// The single-player side of the state and transition bases that both games share.
struct sSoloAISide {
    using IFSM = IAIFSM;
    using IState = IAIState;
    using ITransition = IAITransition;
    using Data = CAIData;
    using Entity = CEntity;
    using FightObj = IFightObj;
    using FightData = sFightData;
    using FightResultData = sFightResultData;
    static constexpr void (IAITransition::*kTransitionFrame)() = &IAITransition::FrameUpdate;
    static constexpr void (IAITransition::*kTransitionLateFrame)() = &IAITransition::LateFrameUpdate;
    static constexpr void (IAITransition::*kTransitionPhysics)() = &IAITransition::PhysicsUpdate;
    static constexpr void (IAIState::*kStateFrame)() = &IAIState::FrameUpdate;
    static constexpr void (IAIState::*kStateLateFrame)() = &IAIState::LateFrameUpdate;
    static constexpr void (IAIState::*kStatePhysics)() = &IAIState::PhysicsUpdate;
    static constexpr std::string_view kHStateName = "AI hierarchical state";
    static constexpr std::string_view kFSMName = "AI state machine";
    /// The player character that the character-distance transitions measure; null when none stands.
    static CEntity* Character();
};
