/*
 * Keeps the buffs of persistent characters as plain records, keyed by character and buff, that
 * outlive any scene. Progress is not ticked: a check compares the clock with the time of adding
 * and raises the stored count. Records that have run out are removed with an event, which lets a
 * live table drop its own copy.
 */
#include "combat/buffs/buff_system.h"

#include <set>

#include "core/clock_listeners.h"
#include "core/events.h"
#include "core/inte.h"
#include "save/db_game_world.h"

bool CBuffSystemData::Create(int nCustomID, int nConfigID, int nGameTime) {
    m_nCustomID = nCustomID;
    m_pConfig = FindConfig<sBuffConfig>(nConfigID);
    m_nAddGameTime = nGameTime;
    AddSaveTag();
    // On false the caller must discard the record, since `SaveToDB` and `TickCycleValid` read the
    // row unchecked.
    return m_pConfig != nullptr;
}

void CBuffSystemData::LoadFromDB(const DDBContent::sDBNode_Buff& pNode) {
    m_nCurCycle = pNode.nCurCycle;
    m_nCurNum = pNode.nCurNum;
    m_nAddGameTime = pNode.nAddGameTime;
}

DDBContent::sDBNode_Buff CBuffSystemData::SaveToDB() const {
    return {m_nCustomID, m_pConfig->nID, m_nCurCycle, m_nAddGameTime, m_nCurNum};
}

bool CBuffSystemData::TickCycleValid() {
    using enum sBuffConfig::eTimeType;
    const auto eType = m_pConfig->TimeType;
    // Types that don't count cycles are settled here: a buff that acts once is never worth
    // keeping, any other has no end.
    if (eType != Cycle && eType != RealTime) return eType != Once;

    // Gaps are counted at the clock's own boundaries, as a live buff counts them.
    const inte nNow = Clock::Now();
    // If a gap were 10 game seconds, a buff added at 19 would have one cycle behind it at 20, as
    // 20/10 - 19/10 is 1. Real time counts whole ticks since the adding instead.
    const int nElapsed = eType == Cycle ? nNow / kGameSecondsPerGap - m_nAddGameTime / kGameSecondsPerGap
                                        : (nNow - m_nAddGameTime) / kGameSecondsPerTick;
    // The count only rises, and stops at the limit: with 5 cycles to keep, 2 stored and 8 elapsed,
    // it becomes 5 and the record has run out.
    if (m_nCurCycle < nElapsed) m_nCurCycle = std::min(nElapsed, m_pConfig->nKeepCycle);
    return m_nCurCycle < m_pConfig->nKeepCycle;
}

void CBuffSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [key, pRecord] : m_dicBuff) {
        if (pRecord->bNeedSave()) world.list_Buff.push_back(pRecord->SaveToDB());
    }
}

void CBuffSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Buff) {
        // The row's counts go in after `AddBuff`, which starts a record afresh; rows of character
        // 0 or an unknown buff are skipped.
        if (auto* pRecord = AddBuff(row.nCustomID, row.nBuffID, row.nAddGameTime, false)) pRecord->LoadFromDB(row);
    }
    CheckValidAll();
}

CBuffSystemData* CBuffSystem::AddBuff(int nCustomID, int nBuffID, int nGameTime, bool bFireEvent) {
    if (nCustomID != 0 && !GetBuff(nCustomID, nBuffID)) {
        auto pRecord = engine::MakeOwned<CBuffSystemData>();
        if (pRecord->Create(nCustomID, nBuffID, nGameTime)) m_dicBuff[{nCustomID, nBuffID}] = std::move(pRecord);
    }
    if (bFireEvent) Events::Fire(eMSG::BuffSystem_AddBuff, eMSG::sBuffSystem_AddBuff{nCustomID, nBuffID});
    // Looked up again, because a listener to the event may have removed the record.
    return GetBuff(nCustomID, nBuffID);
}

void CBuffSystem::RemoveBuff(int nCustomID, int nBuffID, bool bFireEvent) {
    // The record goes before the event fires, so a live table that answers by calling back finds
    // nothing left to erase, and the exchange ends there.
    if (m_dicBuff.erase({nCustomID, nBuffID}) == 0 || !bFireEvent) return;
    Events::Fire(eMSG::BuffSystem_RemoveBuff, eMSG::sBuffSystem_RemoveBuff{nCustomID, nBuffID});
}

CBuffSystemData* CBuffSystem::GetBuff(int nCustomID, int nBuffID) const {
    const auto it = m_dicBuff.find({nCustomID, nBuffID});
    return it == m_dicBuff.end() ? nullptr : it->second.Get();
}

std::vector<CBuffSystemData*> CBuffSystem::GetBuffList(int nCustomID) const {
    std::vector<CBuffSystemData*> listRecord;
    // The two extreme buff ids enclose the character's whole stretch of the sorted map.
    const auto end = m_dicBuff.upper_bound({nCustomID, INT32_MAX});
    for (auto it = m_dicBuff.lower_bound({nCustomID, INT32_MIN}); it != end; ++it)
        listRecord.push_back(it->second.Get());
    return listRecord;
}

void CBuffSystem::CheckValidAll() {
    std::set<int> setCustomID;
    // Ids are gathered first, since `CheckValid` erases from the map this loop walks.
    for (const auto& [key, pRecord] : m_dicBuff) setCustomID.insert(pRecord->nCustomID());
    for (const int nCustomID : setCustomID) CheckValid(nCustomID);
}

void CBuffSystem::CheckValid(int nCustomID) {
    std::vector<int> listRunOut;
    for (CBuffSystemData* pRecord : GetBuffList(nCustomID)) {
        if (!pRecord->TickCycleValid()) listRunOut.push_back(pRecord->pConfig()->nID);
    }
    // Removal waits until the records have been walked, because it destroys them and its event can
    // set off further changes.
    for (const int nBuffID : listRunOut) RemoveBuff(nCustomID, nBuffID, true);
}
