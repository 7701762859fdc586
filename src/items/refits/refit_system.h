#pragma once

#include <map>
#include <vector>

#include "core/game_system.h"
#include "engine/base/uid.h"

/// The parts fitted to each weapon, by item id, in the order they went in. It knows nothing of slots or rules.
class IRefitSystem : public IGameSubsystem {
public:
    /// At least one part is fitted.
    virtual bool IsRefit(engine::Uid nMaterialUID) const = 0;
    /// Appends the part, with no check of the weapon, the part or what is fitted already.
    virtual void AddRefit(engine::Uid nMaterialUID, int nAddMaterialConfigID) = 0;
    /// The first of that part; nothing when the weapon has none.
    virtual void RemoveRefit(engine::Uid nMaterialUID, int nRemoveMaterialConfigID) = 0;
    /// A copy.
    virtual std::vector<int> GetRefitMaterialList(engine::Uid nMaterialUID) const = 0;
};

/// The running RefitSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IRefitSystem`'s.
class CRefitSystem final : public IRefitSystem {
public:
    void Release() override { m_dicRefitData.clear(); }
    /// The parts of weapons that are gone are left out.
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    bool IsRefit(engine::Uid nMaterialUID) const override;
    void AddRefit(engine::Uid nMaterialUID, int nAddMaterialConfigID) override;
    void RemoveRefit(engine::Uid nMaterialUID, int nRemoveMaterialConfigID) override;
    std::vector<int> GetRefitMaterialList(engine::Uid nMaterialUID) const override;

private:
    std::map<engine::Uid, std::vector<int>> m_dicRefitData;
};
