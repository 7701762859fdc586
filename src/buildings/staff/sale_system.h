#pragma once

#include "core/game_system.h"
#include "engine/base/ordered_map.h"

/// The goods the player offers to the customers at the stall: a count for each material. The goods stay in the bag
/// until a customer buys them. The list is not saved.
class ISaleSystem : public IGameSubsystem {
public:
    virtual void AddItem(int nMaterialID, int nNum) = 0;
    /// What falls below 1 leaves the list.
    virtual void RemoveItem(int nMaterialID, int nNum) = 0;
    virtual void ClearItem(int nMaterialID) = 0;
    virtual void ClearAllItem() = 0;
    virtual int GetItemNum(int nMaterialID) const = 0;
    /// In the order the goods were first offered; a copy.
    virtual engine::OrderedMap<int, int> GetAllItem() const = 0;
};

/// Every change fires `Sale_UpdateItem`.
class CSaleSystem final : public ISaleSystem {
public:
    void Release() override { m_dicItems.clear(); }

    void AddItem(int nMaterialID, int nNum) override;
    void RemoveItem(int nMaterialID, int nNum) override;
    void ClearItem(int nMaterialID) override;
    void ClearAllItem() override;
    int GetItemNum(int nMaterialID) const override { return m_dicItems.GetOr(nMaterialID); }
    engine::OrderedMap<int, int> GetAllItem() const override { return m_dicItems; }

private:
    engine::OrderedMap<int, int> m_dicItems;
};
