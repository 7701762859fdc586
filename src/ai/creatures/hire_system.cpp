/*
 * Keeps the player's hired mercenaries as records in a map ordered by hire id, and carries them to
 * and from the saved game. Plain hiring, hiring with a place and loading all end in the same
 * AddHire, so a record is checked against the Hire table before it enters the map, and Hire_Add
 * goes out for it. Only the id is written to the save; the config is looked up again on loading.
 */
#include "ai/creatures/hire_system.h"

#include "core/events.h"
#include "data/tables/unit_config.h"
#include "save/db_content.h"
#include "save/db_game_world.h"

bool CHireSystemData::Create(int nID) {
    AddSaveTag();
    m_nID = nID;
    m_pConfig = FindConfig<sHireConfig>(nID);
    if (m_pConfig) return true;
    Release();
    return false;
}

void CHireSystemData::Release() {
    m_pConfig.reset();
}

void CHireSystemData::RecordTempSpawnData(engine::Vec3 v3Pos, engine::Vec3 v3EulerAngle) {
    m_v3TempSpawnPos = v3Pos;
    m_v3TempSpawnEulerAngle = v3EulerAngle;
}

void CHireSystemData::ClearTempSpawnData() {
    RecordTempSpawnData({}, {});
}

bool CHireSystemData::bHaveTempSpawnData() const {
    // Compared exactly with zero: a turn of {0, 90, 0} at the origin counts as a place, but the
    // origin with no turn cannot be told from none.
    const engine::Vec3 kNone{};
    return m_v3TempSpawnPos != kNone || m_v3TempSpawnEulerAngle != kNone;
}

DDBContent::sDBNode_Hire CHireSystemData::SaveToDB() const {
    return {.nHireID = m_nID};
}

void CHireSystemData::LoadFromDB(const DDBContent::sDBNode_Hire& pData) {
    m_nID = pData.nHireID;
}

void CHireSystem::Release() {
    // Clears the records without firing Hire_Remove, unlike RemoveHire.
    for (auto& [nHireID, pData] : m_dicHireData) pData->Release();
    m_dicHireData.clear();
}

void CHireSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nHireID, pData] : m_dicHireData) {
        if (pData->bNeedSave()) world.list_Hire.push_back(pData->SaveToDB());
    }
}

void CHireSystem::LoadFromDB(const sDBGameWorld& world) {
    // The map is not cleared first: an id already hired, or repeated in the list, is refused by
    // AddHire and its row is skipped.
    for (const DDBContent::sDBNode_Hire& row : world.list_Hire) {
        if (AddHire(row.nHireID)) m_dicHireData.at(row.nHireID)->LoadFromDB(row);
    }
}

bool CHireSystem::AddHire(int nHireID) {
    return AddHire(nHireID, {}, {});
}

bool CHireSystem::AddHire(int nHireID, engine::Vec3 v3SpawnPos, engine::Vec3 v3SpawnRot) {
    if (IsHire(nHireID)) return false;
    auto pData = engine::MakeOwned<CHireSystemData>();
    if (!pData->Create(nHireID)) return false;
    pData->RecordTempSpawnData(v3SpawnPos, v3SpawnRot);
    m_dicHireData.emplace(nHireID, std::move(pData));
    // Fired last, so that a listener can already fetch the record with its place.
    Events::Fire(eMSG::Hire_Add, eMSG::sHire_Add{.nHireID = nHireID});
    return true;
}

void CHireSystem::RemoveHire(int nHireID) {
    const auto found = m_dicHireData.find(nHireID);
    if (found == m_dicHireData.end()) return;
    // Held until the event has gone out, so that a listener asking for the record meets none but nothing dangles.
    engine::Owned<CHireSystemData> pData = std::move(found->second);
    pData->Release();
    m_dicHireData.erase(pData->nID());
    Events::Fire(eMSG::Hire_Remove, eMSG::sHire_Remove{.nHireID = nHireID});
}

CHireSystemData* CHireSystem::GetHireData(int nHireID) const {
    const auto found = m_dicHireData.find(nHireID);
    return found == m_dicHireData.end() ? nullptr : found->second.Get();
}

std::vector<CHireSystemData*> CHireSystem::GetAllHireData() const {
    std::vector<CHireSystemData*> listData;
    listData.reserve(m_dicHireData.size());
    for (const auto& [nHireID, pData] : m_dicHireData) listData.push_back(pData.Get());
    return listData;
}
