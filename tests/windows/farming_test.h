#pragma once

#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/growing_windows.h"
#include "world/clock/clock_system.h"

// Rows of the game's own tables that the tests of the fields, the pens and the tents lean on.
inline constexpr int kBoneMeal = 5402;  ///< 100 percent for 600 steps.

/// At home with the windows of the game, and a field, a pen or a tent put up at a point of the shelter.
class FarmingTest : public GameTest {
protected:
    FarmingTest() { game.ArriveHome(); }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static int BagCount(int nConfigID) {
        return Systems().containerSystem->GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    static void Give(int nConfigID, int nNum) {
        Systems().containerSystem->AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    static int Build(int nConfigID, int nPointID = 1) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, kHome, nPointID);
        return nID;
    }
    static void Put(int nBuildingID, int nConfigID) { buildings().AddWorkingInputData(nBuildingID, nConfigID, 1, -1); }
    /// That many real seconds of the clock, one tick at a time.
    void Tick(int nSeconds = 1) {
        for (int i = 0; i < nSeconds; ++i) Systems().clockSystem->AddGameTime(kGameSecondsPerTick);
        game.Step();
    }
    /// What the building holds, as (material, count).
    static std::vector<std::pair<int, int>> Inputs(int nBuildingID) {
        std::vector<std::pair<int, int>> listStack;
        for (const auto& row : buildings().GetWorkingInputDataList(nBuildingID))
            listStack.emplace_back(row.nConfigID, row.nNum);
        return listStack;
    }
    static std::vector<std::pair<int, int>> Outputs(int nBuildingID) {
        std::vector<std::pair<int, int>> listStack;
        for (const auto& row : buildings().GetWorkingOutputDataList(nBuildingID))
            listStack.emplace_back(row.nConfigID, row.nNum);
        return listStack;
    }

    /// The records of the places shown, in the order of the list.
    std::vector<CUIBreedInputItem::sItemData> Places() const {
        std::vector<CUIBreedInputItem::sItemData> listPlace;
        for (auto* pRow : game.Shown("ScrollList_Input").GetAllInChildren<CUIBreedInputItem>())
            if (pRow->GetData()) listPlace.push_back(*pRow->GetData());
        return listPlace;
    }
    engine::Node& Place(int nReceiptID) const {
        for (auto* pRow : game.Shown("ScrollList_Input").GetAllInChildren<CUIBreedInputItem>())
            if (pRow->GetData() && pRow->GetData()->nReceiptID == nReceiptID) return pRow->GetNode();
        throw std::runtime_error("no such place");
    }
    int Fillers() const { return game.Shown("ScrollList_Input").Get<CScrollList>()->FillCount(); }
    /// The counts of the products shown, in the order of the list.
    std::vector<int> ProductCounts() const {
        std::vector<int> listCount;
        for (auto* pRow : game.Shown("ScrollList_Output").GetAllInChildren<CUIMaterialItem>())
            if (pRow->GetData()) listCount.push_back(pRow->GetData()->nNum);
        return listCount;
    }
    engine::Node& Product(int nIndex) const {
        for (auto* pRow : game.Shown("ScrollList_Output").GetAllInChildren<CUIMaterialItem>())
            if (pRow->GetData() && pRow->GetData()->receiptID == static_cast<std::uint64_t>(nIndex))
                return pRow->GetNode();
        throw std::runtime_error("no such product");
    }
    /// Holds the pointer on the node until its long press has begun.
    void HoldOn(engine::Node& node) {
        game.PressPointer(node);
        game.Pass(0.6f);
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
};
