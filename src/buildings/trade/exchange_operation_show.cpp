/*
 * Shows or hides its own node according to whether its exchange group has an offer left. The check
 * runs on activation and again on each event in kHeard, without looking at which event came.
 */
#include "buildings/trade/exchange_operation_show.h"

#include <algorithm>

#include "buildings/trade/exchange_rules.h"

namespace {

constexpr auto kHeard = {eMSG::Exchange_Refresh, eMSG::Exchange_Add, eMSG::FSM_ChangeState};

}  // namespace

void CExchangeOperationShow::Describe(engine::Schema<CExchangeOperationShow>& schema) {
    schema.Field("m_nExchangeGroupID", &CExchangeOperationShow::m_nExchangeGroupID);
    schema.Method("JudgeShow", &CExchangeOperationShow::JudgeShow);
}

void CExchangeOperationShow::JudgeShow() {
    const auto listOffer = Table<CExchangeConfigLoader>().GetConfigListByGroupID(m_nExchangeGroupID);
    // A group without offers gives false, which hides the node.
    const bool bShow =
        std::ranges::any_of(listOffer, [](const auto& pOffer) { return ExchangeRules::IsOffered(*pOffer); });
    if (GetNode().IsActiveSelf() != bShow) GetNode().SetActive(bShow);
}

// Subscribing here rather than on activation keeps the events coming while JudgeShow has the node
// hidden; otherwise none of them could bring it back.
void CExchangeOperationShow::OnMonoLaunchCreate() {
    Events::Sub(this, kHeard);
}

void CExchangeOperationShow::OnMonoLaunchActive() {
    JudgeShow();
}

void CExchangeOperationShow::OnMonoLaunchShutDown() {
    Events::UnSub(this, kHeard);
}

void CExchangeOperationShow::OnMonoLaunchRelease() {
    Events::UnSub(this, kHeard);
}

void CExchangeOperationShow::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    JudgeShow();
}
