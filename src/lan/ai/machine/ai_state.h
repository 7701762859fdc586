#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/state_base.h"
#include "engine/base/object.h"
#include "lan/ai/machine/ai_interfaces.h"

namespace LAN {

/// The base of every state of a networked creature: its owner, its id and exit, and the transitions that can take the
/// owner out of it, tested in the order added. Timers and behaviour callbacks are tied to it, so that none reaches a
/// state that is gone.
class CLanAIState : public TAIState<sLanAISide>, public engine::Object {
public:
    engine::RoutineRef StartCoroutine(engine::Routine routine) override;
    void StopAllCoroutines() override;
    void Update() override { StepFrame(); }
    void LateUpdate() override { StepLateFrame(); }
    void FixedUpdate() override { StepPhysics(); }
    void OnTriggerEnter2D(engine::Collider&) override {}
    void OnTriggerStay2D(engine::Collider&) override {}
    void OnTriggerExit2D(engine::Collider&) override {}
};

/// A state that is itself an owner of sub-states: one transition of the outer level leaves the whole group. Each
/// entry starts again from the initial sub-state.
class CLanAIHState : public TAIHState<sLanAISide, CLanAIState> {
public:
    CLanEntity* entity() const override { return CLanAIState::entity(); }
};

/// Creates a state, runs its `Create` and hands it to its owner; null when `OnCreate` refused it, and the owner's
/// registry is then unchanged.
template <class T, class... Args>
T* AddNewLanState(ILanAIFSM& owner, int nStateID, int nExitStateID, Args&&... args) {
    return AddNewStateOf<T>(owner, nStateID, nExitStateID, std::forward<Args>(args)...);
}

}  // namespace LAN

extern template class TAIState<LAN::sLanAISide>;
extern template class TAIHState<LAN::sLanAISide, LAN::CLanAIState>;
