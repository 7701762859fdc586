#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/states/creature_reach.h"
#include "ai/transitions.h"

/// An idle worker's tuning: the shared values alone.
class CAIData_Worker : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Worker>& schema);
};

/// A producing worker's tuning: where it carries its work, and how long it stays there.
class CAIData_WorkerProduce : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_WorkerProduce>& schema);

    engine::Ref<engine::Node> pWarehouseTransform;
    /// Faced while it stays at the warehouse; may be absent.
    engine::Ref<engine::Node> Custm_pStayLookAt;
    /// Seconds at the warehouse.
    float Custom_fStayTime = 5;
};

/// A worker at home with nothing to do: it wanders from one attraction place to another chosen at random, and stops
/// to talk to the player for a moment when the player uses its talk option.
class CAIFSM_Worker : public CAIFSM_Avatarable {
public:
    static void Describe(engine::Schema<CAIFSM_Worker>& schema);

    /// The player uses the worker's talk option: he stops where he is for a word.
    void Talk();

protected:
    void OnCreateState() override;
    /// Any other place it may enter, all of them equally likely.
    CNPCAttract* FindNPCAttractAreaMethod() override;
};

enum class eAIState_WorkerProduce { H_Normal, Partrol, Attract, Doing, GoWarehouse, Flee };

/// A worker of a production building: after each stay at its workplace it works, carries the work to the warehouse
/// and stays there a while; while a fight is on it runs to shelter and waits.
class CAIFSM_WorkerProduce : public TAIFSM_Creature<eAIState_WorkerProduce, CAIFSM_Worker> {
protected:
    void OnCreateState() override;
};

/// The idle worker's everyday life: wandering, staying and talking.
class CAIHState_Worker_Normal : public CAIHState {};

/// From wandering or staying to talking: the talk option was used on this very worker. The event carries the unique
/// id of the figure talked to.
class CAITransition_Worker_2Talk : public CAITransition_MsgEvent {
public:
    using CAITransition_MsgEvent::CAITransition_MsgEvent;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
};

/// Walks to the warehouse with the work, then stays there for the stay time before it leaves by its exit.
class CAIState_WorkerProduce_GoWarehouse : public CAIState {
public:
    CAIState_WorkerProduce_GoWarehouse(std::string szMoveBehaviorName, std::string szStandBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void OnArrive();
    void Leave();

    CArrivingMove m_move;
    std::string m_szStandBehaviorName;
    float m_fTimeCount = 0;
    bool m_bStay = false;
};
