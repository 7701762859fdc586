/*
 * Keeps a defeat count per boss id: Create seeds the table's bosses with 0, loading overwrites or
 * adds saved counts, and kill events then raise them.
 */
#include "combat/fight/kill_count_system.h"

#include "core/inte.h"
#include "data/tables/trade_config.h"
#include "save/db_game_world.h"

bool CKillCountSystem::Create() {
    Events::Sub(this, eMSG::Boss_Killed);
    for (const auto& pBoss : Table<CChallegeCountConfigLoader>().GetAllConfig()) m_dicBossKillCount[pBoss->UnitId] = 0;
    return true;
}

void CKillCountSystem::Release() {
    m_dicBossKillCount.clear();
    Events::UnSub(this, eMSG::Boss_Killed);
}

void CKillCountSystem::SaveToDB(sDBGameWorld& world) {
    // Rows are appended, so whatever the list already holds stays in front of them.
    for (const auto& [nBossID, nCount] : m_dicBossKillCount) world.list_BossKillCount.push_back({nBossID, nCount});
}

void CKillCountSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_BossKillCount) m_dicBossKillCount[row.BossID] = row.BossCount;
}

void CKillCountSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pKill = sData.Get<eMSG::sInformation_BossKilled>();
    if (!pKill) return;
    // A kill of a boss that is not in the dictionary is ignored, not added.
    if (int* pCount = m_dicBossKillCount.Find(pKill->bossID)) *pCount = inte(*pCount) + pKill->bossCount;
}
