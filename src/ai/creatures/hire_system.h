#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/game_system.h"
#include "engine/base/math.h"
#include "save/game_system_data_base.h"

struct sHireConfig;
namespace DDBContent {
struct sDBNode_Hire;
}

/// One hired mercenary: its Hire row, and where it is to appear the first time it is seen.
class CHireSystemData final : public CGameSystemDataBase {
public:
    /// False, with the row let go, when the Hire table does not know the id.
    bool Create(int nID);
    void Release();
    /// Both zero means that the mercenary has no place of its own and joins the others.
    void RecordTempSpawnData(engine::Vec3 v3Pos, engine::Vec3 v3EulerAngle);
    void ClearTempSpawnData();
    DDBContent::sDBNode_Hire SaveToDB() const;
    void LoadFromDB(const DDBContent::sDBNode_Hire& pData);

    /// The hire's id, and the place recorded for its first appearance; zero when none is.
    int nID() const { return m_nID; }
    engine::Vec3 v3TempSpawnPos() const { return m_v3TempSpawnPos; }
    /// Degrees about each axis.
    engine::Vec3 v3TempSpawnEulerAngle() const { return m_v3TempSpawnEulerAngle; }
    const sHireConfig* pConfig() const { return m_pConfig.get(); }
    bool bHaveTempSpawnData() const;

private:
    int m_nID = 0;
    engine::Vec3 m_v3TempSpawnPos{};
    engine::Vec3 m_v3TempSpawnEulerAngle{};
    std::shared_ptr<const sHireConfig> m_pConfig;
};

/// The mercenaries that the player has hired, by the id of their Hire row. Every change fires Hire_Add or
/// Hire_Remove.
class IHireSystem : public IGameSubsystem {
public:
    /// False for an id already hired or one that the Hire table does not know; nothing is fired then.
    virtual bool AddHire(int nHireID) = 0;
    /// The same, with a place and turn (degrees) for the mercenary's first appearance; zero for none.
    virtual bool AddHire(int nHireID, engine::Vec3 v3SpawnPos, engine::Vec3 v3SpawnRot) = 0;
    /// An id that is not hired changes nothing.
    virtual void RemoveHire(int nHireID) = 0;
    virtual bool IsHire(int nHireID) const = 0;
    /// None when the id is not hired.
    virtual CHireSystemData* GetHireData(int nHireID) const = 0;
    /// In ascending hire id; a copy.
    virtual std::vector<CHireSystemData*> GetAllHireData() const = 0;
};

/// Nothing ends a hire but a dismissal: not even the mercenary's death.
class CHireSystem final : public IHireSystem {
public:
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// Saved ids that the Hire table no longer knows are dropped.
    void LoadFromDB(const sDBGameWorld& world) override;

    bool AddHire(int nHireID) override;
    bool AddHire(int nHireID, engine::Vec3 v3SpawnPos, engine::Vec3 v3SpawnRot) override;
    void RemoveHire(int nHireID) override;
    bool IsHire(int nHireID) const override { return m_dicHireData.contains(nHireID); }
    CHireSystemData* GetHireData(int nHireID) const override;
    std::vector<CHireSystemData*> GetAllHireData() const override;

private:
    std::map<int, engine::Owned<CHireSystemData>> m_dicHireData;
};
