/*
 * Answers, for the story, questions about buildings, merchants' offers, hired helpers and workers.
 * Each IsMet reads the present state from a game system rather than from a message, so it also
 * holds for what happened before the listener was there. Where Concerns is overridden, it first
 * drops messages about other ids. A system that is absent reads as nothing built, hired or owned,
 * which meets the conditions that wait for something to be gone.
 */
#include "story/fsm/listeners/home_listeners.h"

#include <algorithm>

#include "ai/creatures/hire_system.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "buildings/trade/exchange_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/trade_config.h"
#include "engine/scene/schema.h"

namespace {

bool IsHired(int nHireID) {
    const IHireSystem* pHires = Systems().hireSystem.Get();
    return pHires && pHires->IsHire(nHireID);
}

}  // namespace

void CFSMTriggerListener_Build::Describe(engine::Schema<CFSMTriggerListener_Build>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nSceneID", &CFSMTriggerListener_Build::m_nSceneID, "Scene");
    schema.Field("m_nPointID", &CFSMTriggerListener_Build::m_nPointID);
}

// Concerns is not overridden, so a binding at another point is not filtered out beforehand; the
// scene and point are compared only through this lookup.
bool CFSMTriggerListener_Build::IsMet() const {
    const IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    return pBuildings && pBuildings->GetBuildingID(m_nSceneID, m_nPointID) != 0;
}

void CFSMTriggerListener_BuildingItemEmpty::Describe(engine::Schema<CFSMTriggerListener_BuildingItemEmpty>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nSceneID", &CFSMTriggerListener_BuildingItemEmpty::m_nSceneID, "Scene");
    schema.Field("m_nPointID", &CFSMTriggerListener_BuildingItemEmpty::m_nPointID);
}

// No event is followed for this one, so a building emptied while the listener stays enabled is
// noticed only at the next enabling or scene start.
bool CFSMTriggerListener_BuildingItemEmpty::IsMet() const {
    const IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    const int nBuildingID = pBuildings ? pBuildings->GetBuildingID(m_nSceneID, m_nPointID) : 0;
    // Also taken when there is no building system, which is what makes the uses of pBuildings
    // below valid.
    if (nBuildingID == 0) return true;
    return pBuildings->GetWorkingInputDataList(nBuildingID).empty() &&
           pBuildings->GetWorkingOutputDataList(nBuildingID).empty();
}

void CFSMTriggerListener_ExchangeEmpty::Describe(engine::Schema<CFSMTriggerListener_ExchangeEmpty>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nGroupID", &CFSMTriggerListener_ExchangeEmpty::m_nGroupID);
}

bool CFSMTriggerListener_ExchangeEmpty::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sExchange_Add::nGroupID, m_nGroupID);
}

// Each message tells of one exchange, so the whole group is gone through again: with three offers
// and two taken, this is still false. An empty group is true even without an exchange system,
// while a group with offers is then false.
bool CFSMTriggerListener_ExchangeEmpty::IsMet() const {
    const IExchangeSystem* pExchanges = Systems().exchangeSystem.Get();
    const auto listOffer = Table<CExchangeConfigLoader>().GetConfigListByGroupID(m_nGroupID);
    return std::ranges::all_of(
        listOffer, [pExchanges](const auto& pOffer) { return pExchanges && pExchanges->IsExchanged(pOffer->nID); });
}

void CFSMTriggerListener_HireAdd::Describe(engine::Schema<CFSMTriggerListener_HireAdd>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nHireID", &CFSMTriggerListener_HireAdd::m_nHireID, "Hire");
}

bool CFSMTriggerListener_HireAdd::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sHire_Add::nHireID, m_nHireID);
}

bool CFSMTriggerListener_HireAdd::IsMet() const {
    return IsHired(m_nHireID);
}

void CFSMTriggerListener_HireRemove::Describe(engine::Schema<CFSMTriggerListener_HireRemove>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nHireID", &CFSMTriggerListener_HireRemove::m_nHireID, "Hire");
}

bool CFSMTriggerListener_HireRemove::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sHire_Remove::nHireID, m_nHireID);
}

// The exact opposite of HireAdd's condition, so it is already true at the scene's start for
// someone who was never hired.
bool CFSMTriggerListener_HireRemove::IsMet() const {
    return !IsHired(m_nHireID);
}

void CFSMTriggerListener_WorkerRemove::Describe(engine::Schema<CFSMTriggerListener_WorkerRemove>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nWorkerID", &CFSMTriggerListener_WorkerRemove::m_nWorkerID, "Worker");
}

bool CFSMTriggerListener_WorkerRemove::Concerns(const engine::Any& sData) const {
    return PayloadHas(sData, &eMSG::sWorker_Remove::nID, m_nWorkerID);
}

// The missing system is tested first, which both counts the worker as gone and guards the call
// after it.
bool CFSMTriggerListener_WorkerRemove::IsMet() const {
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    return !pWorkers || !pWorkers->IsOwnWorker(m_nWorkerID);
}
