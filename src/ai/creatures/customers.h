#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "ai/states/creature_reach.h"
#include "engine/base/any.h"

// What a sale to a customer is told, which the tip samples show too.
inline constexpr int kTextSold = 5047;

/// Where a customer of the stall waits and leaves, and how long it waits.
class CAIData_BusinessBuyer : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_BusinessBuyer>& schema);

    /// Spots in front of the stall; one is taken at random on arriving.
    std::vector<engine::Ref<engine::Node>> Custom_arrayStayPoint;
    /// Faced while waiting; may be absent.
    engine::Ref<engine::Node> Custom_pStayLookAtPoint;
    /// Where it walks off to; one is taken at random on leaving.
    std::vector<engine::Ref<engine::Node>> Custom_arrayExitPoint;
    /// Seconds of waiting at the spot before it buys.
    CRandomNum Custom_pRandomNum;
};

enum class eAIState_BusinessBuyer { Enter, Exit };

/// A customer of the stall: walks to a spot, waits, buys one kind of the goods on offer (at the listed price or at one
/// agreed in a short talk) and walks away, where its figure switches itself off until the stall sends it again.
class CAIFSM_BusinessBuyer : public TAIFSM_Creature<eAIState_BusinessBuyer> {
protected:
    void OnCreateState() override;

private:
    // The stall switches a customer who has left back on for its next visit, which starts at the shop spots again.
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Walks to a shop spot, waits there, then buys; leaves by its exit once the purchase is done or refused.
class CAIState_BusinessBuyer_Enter : public CAIState {
public:
    CAIState_BusinessBuyer_Enter(std::string szStandBehavior, std::string szMoveBehavior);

    /// Buys one kind of the goods on offer, or leaves when there is nothing to buy.
    void ReqSale();
    /// The end of a price talk: `obj` holds the goods' material id, `nParam` the price agreed (0 or less: no deal).
    void OnReplyFinishCallback(const engine::Any& obj, int nParam);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void OnArrive();
    void Leave();

    std::string m_szStandBehaviorName;
    CArrivingMove m_move;
    float m_fStayTimeCount = 0;
    float m_fTargetStayTime = 0;
    bool m_bStay = false;
};

/// Walks to an exit point and switches the customer's figure off there.
class CAIState_BusinessBuyer_Exit : public CAIState {
public:
    explicit CAIState_BusinessBuyer_Exit(std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnArrive();

    CArrivingMove m_move;
};
