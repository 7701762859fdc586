/*
 * Keeps the ids of taken offers in one list that a save copies whole and a load replaces when the
 * save has the node. Between Create and Release the day event prunes the daily ones.
 */
#include "buildings/trade/exchange_system.h"

#include <algorithm>

#include "data/tables/trade_config.h"
#include "save/db_game_world.h"

bool CExchangeSystem::Create() {
    Events::Sub(this, eMSG::Clock_Day_Enter);
    return true;
}

void CExchangeSystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
    m_listExchanged.clear();
}

void CExchangeSystem::SaveToDB(sDBGameWorld& world) {
    if (!world.pNode_Exchange) world.pNode_Exchange.emplace();
    world.pNode_Exchange->listExchangedID = m_listExchanged;
}

void CExchangeSystem::LoadFromDB(const sDBGameWorld& world) {
    if (world.pNode_Exchange) m_listExchanged = world.pNode_Exchange->listExchangedID;
}

void CExchangeSystem::RecordExchange(int nExchangeID) {
    if (IsExchanged(nExchangeID)) return;
    m_listExchanged.push_back(nExchangeID);
    // The id is already in the list here, so a listener that asks IsExchanged during the event
    // gets true.
    if (const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nExchangeID)) {
        Events::Fire(eMSG::Exchange_Add, eMSG::sExchange_Add{pConfig->nGroupID, pConfig->nID});
    }
}

bool CExchangeSystem::IsExchanged(int nExchangeID) const {
    return std::ranges::find(m_listExchanged, nExchangeID) != m_listExchanged.end();
}

void CExchangeSystem::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::Clock_Day_Enter) return;
    // A recorded id that the table no longer has stays recorded.
    std::erase_if(m_listExchanged, [](int nID) {
        const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nID);
        return pConfig && pConfig->bRefreshDaily;
    });
    // Fired after the erasing, so listeners that rebuild their offers already find the daily ones
    // open again.
    Events::Fire(eMSG::Exchange_Refresh);
}
