#pragma once

#include <map>
#include <unordered_map>

#include "core/game_system.h"
#include "items/materials/material.h"

/// Owns every item instance and saves them as the Material rows.
class IMaterialSystem : public IGameSubsystem {
public:
    /// Null for a row that the table lacks; then no id is drawn.
    virtual CMaterial* CreateMaterial(int nConfigID, int nNum, bool bAddSystem) = 0;
    /// Fires `Material_Destroy`. Containers, equipment and refits are left to the caller.
    virtual bool DestroyMaterial(engine::Uid UID, bool bRemoveFromSystem) = 0;
    virtual CMaterial* GetMaterialByUID(engine::Uid UID) const = 0;
    /// The first in id order that has it; a walk over every item.
    virtual CMaterial* GetMaterialByDBID(std::uint64_t DBID) const = 0;
};

/// The running MaterialSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IMaterialSystem`'s.
class CMaterialSystem final : public IMaterialSystem {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// Rows of items that have left the table are dropped, but their ids stay taken.
    void LoadFromDB(const sDBGameWorld& world) override;

    CMaterial* CreateMaterial(int nConfigID, int nNum, bool bAddSystem) override;
    bool DestroyMaterial(engine::Uid UID, bool bRemoveFromSystem) override;
    CMaterial* GetMaterialByUID(engine::Uid UID) const override;
    CMaterial* GetMaterialByDBID(std::uint64_t DBID) const override;

private:
    void Keep(engine::Uid UID, engine::Owned<CMaterial> pMaterial);

    /// In ascending id order, which is the save order.
    std::map<engine::Uid, engine::Owned<CMaterial>> m_dicData;
    /// The same items for a look-up by id, which windows, containers and saves make for each item they show or keep.
    std::unordered_map<engine::Uid, CMaterial*> m_dicByUID;
    /// The same items by their saved id, so that loading the rows that name them stays fast.
    std::map<std::uint64_t, engine::Uid> m_dicUIDByDBID;
    /// Instances made without a place in the map, kept until the game world ends.
    std::vector<engine::Owned<CMaterial>> m_listLoose;
};

/// The running material system. Only valid inside the game world.
IMaterialSystem& Materials();
/// The item, or null, also outside the game world.
CMaterial* FindMaterial(engine::Uid UID);
/// Equipment and tools are made as equipment, with durability and parts; every other class as a plain material.
bool IsEquipmentClass(const sMaterialConfig& config);
