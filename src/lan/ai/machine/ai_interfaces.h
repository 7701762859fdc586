#pragma once

#include <string_view>

#include "ai/mind_contracts.h"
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
struct sLanFightData;
struct sLanFightResultData;

/// What owns states: the creature's machine, or a hierarchical state that groups sub-states (see `TAIFSMContract`).
class ILanAIFSM : public TAIFSMContract<ILanAIState, ILanAITransition, CLanAIData, CLanEntity> {};

/// One state of a networked creature's graph (see `TAIStateContract` for its life, transitions and identity).
class ILanAIState : public TAIStateContract<ILanAITransition, CLanAIData> {
public:
    // --- Routines ---

    /// Runs over several frames on the creature's entity, only while the entity's object is active.
    virtual engine::RoutineRef StartCoroutine(engine::Routine routine) = 0;
    /// Stops every routine that this state started.
    virtual void StopAllCoroutines() = 0;

    // --- Frames, while current ---

    /// Each frame: its transitions' steps first, then its own.
    virtual void Update() = 0;
    /// Each frame, after every frame step.
    virtual void LateUpdate() = 0;
    /// Each physics step.
    virtual void FixedUpdate() = 0;

    // --- What the creature meets, passed on to the current state ---

    /// A collider enters the creature's trigger.
    virtual void OnTriggerEnter2D(engine::Collider& other) = 0;
    /// A collider stays in the creature's trigger, each physics step.
    virtual void OnTriggerStay2D(engine::Collider& other) = 0;
    /// A collider leaves the creature's trigger.
    virtual void OnTriggerExit2D(engine::Collider& other) = 0;
};

/// Switches a target machine to a fixed state when its condition holds (see `TAITransitionContract`).
class ILanAITransition : public TAITransitionContract<ILanAIFSM> {
public:
    // --- Frames, while its state is current ---

    /// Each frame, before its state's own step: polled kinds count here.
    virtual void Update() = 0;
    /// Each frame, after every frame step.
    virtual void LateUpdate() = 0;
    /// Each physics step.
    virtual void FixedUpdate() = 0;
};

/// The networked side of the state and transition bases that both games share.
struct sLanAISide {
    using IFSM = ILanAIFSM;
    using IState = ILanAIState;
    using ITransition = ILanAITransition;
    using Data = CLanAIData;
    using Entity = CLanEntity;
    using FightObj = CLanFightObj;
    using FightData = sLanFightData;
    using FightResultData = sLanFightResultData;
    static constexpr void (ILanAITransition::*kTransitionFrame)() = &ILanAITransition::Update;
    static constexpr void (ILanAITransition::*kTransitionLateFrame)() = &ILanAITransition::LateUpdate;
    static constexpr void (ILanAITransition::*kTransitionPhysics)() = &ILanAITransition::FixedUpdate;
    static constexpr void (ILanAIState::*kStateFrame)() = &ILanAIState::Update;
    static constexpr void (ILanAIState::*kStateLateFrame)() = &ILanAIState::LateUpdate;
    static constexpr void (ILanAIState::*kStatePhysics)() = &ILanAIState::FixedUpdate;
    static constexpr std::string_view kHStateName = "creature's hierarchical state";
    static constexpr std::string_view kFSMName = "creature's state machine";
    /// The host's own player character, which the character-distance transitions measure; the other player does not
    /// count. Null when none stands.
    static CLanEntity* Character();
};

}  // namespace LAN
