#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/states/fight_states.h"
#include "engine/scene/bound_calls.h"

/// The states of an animal that wanders until something alarms it, then flees for good: patrol, and the flight.
enum class eRefugeAnimalAIState { H_Partrol, Partrol_Partrol, Partrol_Attract, Flee };

class CAIData_TuZi : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_TuZi>& schema);

    /// Raised once the rabbit has gone down its burrow.
    engine::BoundCalls Custom_Flee_pEvent;
    /// Its burrows; it runs to the nearest.
    std::vector<engine::Ref<engine::Node>> Custom_Flee_listTransform;
};

/// The rabbit: it hops about until something alarms it, then bolts down its nearest burrow for good.
class CAIFSM_TuZi : public TAIFSM_Creature<eRefugeAnimalAIState> {
protected:
    void OnCreateState() override;
};

class CAIData_XiaoYeZhu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_XiaoYeZhu>& schema);

    /// Where the piglet runs to.
    engine::Ref<engine::Node> Custom_Flee_pTransform;
    /// Raised when it gets there.
    engine::BoundCalls Custom_Flee_ReachVantorEvent;
};

/// The piglet: it roots about until something alarms it, then runs once and for good to its refuge.
class CAIFSM_XiaoYeZhu : public TAIFSM_Creature<eRefugeAnimalAIState> {
protected:
    void OnCreateState() override;
};

/// Runs to the nearest burrow and hides there; the hiding done, the rabbit's event is raised.
class CAIState_TuZi_Flee : public CAIState {
public:
    CAIState_TuZi_Flee(std::string szMoveBehavior, std::string szHideBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnReachCallback(const std::string& szName);
    void OnHideCallback(const std::string& szName);

    std::string m_szMoveBehavior;
    std::string m_szHideBehavior;
};

/// Runs to the refuge and stands there, then raises the piglet's event.
class CAIState_XiaoYeZhu_Flee : public CAIState_FleeToPoint {
public:
    using CAIState_FleeToPoint::CAIState_FleeToPoint;

protected:
    void OnReachCallback(const std::string& szName) override;
};
