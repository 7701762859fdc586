#pragma once

#include <vector>

#include "core/game_system.h"
#include "data/tables/material_config.h"
#include "engine/base/ordered_map.h"
#include "items/containers/container.h"

/// The containers of one owner, in the order they were made.
struct sContainerSystemData {
    int nCustomID = 0;
    engine::OrderedMap<eContainerTypeEnum, engine::Owned<CContainer>> dicContainer;
};

/// The one way the game touches containers. An owner is a custom id. A request for the Bag goes to the Blueprint, Map,
/// EXP or Wallet container for items of those types; the calls marked exact use the kind they are given.
class IContainerSystem : public IGameSubsystem {
public:
    /// Places an existing item; a stacking one may be absorbed by a stack already there.
    virtual void AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID, bool bFireEvent) = 0;
    /// Creates the units.
    virtual void AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID, int nNum,
                                        bool bFireEvent) = 0;
    /// Unlists the item without destroying it.
    virtual void RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID,
                                             bool bFireEvent) = 0;
    /// All or nothing: too few units leave everything as it was.
    virtual void RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID, int nNum,
                                             bool bFireEvent) = 0;
    /// Exact.
    virtual bool IsContainerHaveMaterial(int nCustomID, eContainerTypeEnum eType, engine::Uid UID) const = 0;
    /// Exact.
    virtual void RefreshContainer(int nCustomID, eContainerTypeEnum eType) = 0;
    /// The units of that material; 0 for an unknown material, owner or container.
    virtual int GetMaterialNumInContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID) const = 0;
    /// Exact; a copy.
    virtual std::vector<engine::Uid> GetContainerMaterialList(int nCustomID, eContainerTypeEnum eType) const = 0;
    /// Its stacks, which the container owns: good for the current call. Empty for an unknown material or container.
    virtual std::vector<CMaterial*> GetMaterielByConfigID(int nCustomID, eContainerTypeEnum eType,
                                                          int nMaterialConfigID) const = 0;
    /// The coins in the owner's wallet, through the Bag; with the event. Removing is all or nothing, as for any
    /// material; without a coin row in the material table each does nothing, and the count is 0.
    virtual int GetZCoinNum(int nCustomID) const = 0;
    virtual void AddZCoinNum(int nCustomID, int nNum) = 0;
    virtual void ReduceZCoinNum(int nCustomID, int nNum) = 0;
    /// At least one of that blueprint in the owner's Blueprint container.
    virtual bool IsOwnBlueprint(int nCustomID, int nBlueprintID) const = 0;
};

/// The running ContainerSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IContainerSystem`'s.
class CContainerSystem final : public IContainerSystem {
public:
    /// The Bag redirection.
    static eContainerTypeEnum ConvertContainerType(eContainerTypeEnum eContainerType,
                                                   sMaterialConfig::eMaterialType eMaterialType);

    bool Create() override { return true; }
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    void AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID, bool bFireEvent) override;
    void AddMaterialToContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID, int nNum,
                                bool bFireEvent) override;
    void RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, engine::Uid UID,
                                     bool bFireEvent) override;
    void RemoveMaterialFromContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID, int nNum,
                                     bool bFireEvent) override;
    bool IsContainerHaveMaterial(int nCustomID, eContainerTypeEnum eType, engine::Uid UID) const override;
    void RefreshContainer(int nCustomID, eContainerTypeEnum eType) override;
    int GetMaterialNumInContainer(int nCustomID, eContainerTypeEnum eType, int nMaterialConfigID) const override;
    std::vector<engine::Uid> GetContainerMaterialList(int nCustomID, eContainerTypeEnum eType) const override;
    std::vector<CMaterial*> GetMaterielByConfigID(int nCustomID, eContainerTypeEnum eType,
                                                  int nMaterialConfigID) const override;
    int GetZCoinNum(int nCustomID) const override;
    void AddZCoinNum(int nCustomID, int nNum) override;
    void ReduceZCoinNum(int nCustomID, int nNum) override;
    bool IsOwnBlueprint(int nCustomID, int nBlueprintID) const override;

private:
    CContainer* FindContainer(int nCustomID, eContainerTypeEnum eType) const;
    CContainer& GetOrCreateContainer(int nCustomID, eContainerTypeEnum eType);
    /// The notice of a first blueprint, map or important item of the player's character.
    static void ShowFirstOfKind(int nCustomID, eContainerTypeEnum eType, const sMaterialConfig& config, int nPrior);

    /// Owners in the order they were first given a container.
    engine::OrderedMap<int, sContainerSystemData> m_dicData;
};

/// The running container system. Only valid inside the game world.
IContainerSystem& Containers();
