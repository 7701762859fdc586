#pragma once

#include <map>
#include <vector>

#include "core/game_system.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_FurniturePoint;
}

/// The furniture standing in one rental room, by furniture point.
class CRentSystemData final : public CGameSystemDataBase {
public:
    bool Create(int nID);
    void Release() {}
    void SaveToDB(sDBGameWorld& world) const;
    /// Rows whose furniture has left the material table are dropped; a later row for a point wins.
    void LoadFromDB(const std::vector<DDBContent::sDBNode_FurniturePoint>& listRow);

    /// 0 for an empty point.
    int GetFurniture(int nPointID) const;
    /// Replaces what stood there, without announcing its removal.
    void SetFurniture(int nPointID, int nMaterialID);
    void RemoveFurniture(int nPointID);
    /// One entry for each furnished point, by point id.
    std::vector<int> GetAllFurniture() const;

    /// The rental room's id.
    int nID() const { return m_nID; }

private:
    int m_nID = 0;
    std::map<int, int> m_dicFurniture;
};

/// Which furniture stands on which point of each rental room. A rent id that the rent table lacks has no room:
/// changes do nothing and readings are empty.
class IRentSystem : public IGameSubsystem {
public:
    /// The material id on the point, 0 when it is empty.
    virtual int GetFurnitureID(int nRentID, int nPointID) = 0;
    /// One entry for each furnished point; the same piece may appear more than once.
    virtual std::vector<int> GetAllFurniture(int nRentID) = 0;
    virtual void SetFurnitureID(int nRentID, int nPointID, int nMaterialID) = 0;
    virtual void RemoveFurnitureID(int nRentID, int nPointID) = 0;
};

/// The running RentSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IRentSystem`'s.
class CRentSystem final : public IRentSystem {
public:
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// The rooms of the save are taken as they are, without asking the rent table.
    void LoadFromDB(const sDBGameWorld& world) override;

    int GetFurnitureID(int nRentID, int nPointID) override;
    std::vector<int> GetAllFurniture(int nRentID) override;
    void SetFurnitureID(int nRentID, int nPointID, int nMaterialID) override;
    void RemoveFurnitureID(int nRentID, int nPointID) override;

    /// The room's record, made on first use; null for a rent id without a row.
    CRentSystemData* GetRentData(int nRentID);

private:
    std::map<int, engine::Owned<CRentSystemData>> m_dicData;
};
