/*
 * Works out which items and buildings a player can come to own when having an item at all counts
 * as having enough of it, and checks the tables against the result. The fixture seeds its items
 * from drops, default gear and task gifts, then repeats two passes over the production and trade
 * tables until neither set grows. The first test reads those sets, while the other two go straight
 * to the tables to look for resale profit and shared icons. Places play no part here.
 */
#include "action_gifts.h"
#include "data/tables/building_config.h"
#include "data/tables/crafting_config.h"
#include "data/tables/drop_config.h"
#include "data/tables/production_config.h"
#include "data/tables/task_config.h"
#include "data/tables/trade_config.h"
#include "engine/base/strings.h"
#include "support/game/game_test.h"

namespace {

using Stacks = engine::OrderedMap<int, int>;

// Keeps just the Materiel rows of a condition group, as item id to count. An unknown group gives
// an empty price, which Affords accepts.
Stacks PriceOf(int nGroupID) {
    Stacks price;
    const auto pGroup = Table<CConditionConfigLoader>().GetConditionGroup(nGroupID);
    if (!pGroup) return price;
    for (const auto& pRow : pGroup->listConfig) {
        if (pRow->eType != sConditionConfig::eConditionType::Materiel) continue;
        price[*engine::ParseInt(pRow->szParam_1)] = *engine::ParseInt(pRow->szParam_2);
    }
    return price;
}

/// What a player can come to own, starting from what the world drops.
class Economy : public GameTest {
protected:
    Economy() {
        for (const auto& pDrop : Table<CDropConfigLoader>().GetAllConfig()) {
            for (const auto& node : pDrop->listDrop) items.insert(node.nMaterialID);
        }
        for (const auto& pDefault : Table<CDefaultWeaponConfigLoader>().GetAllConfig()) {
            for (const auto& [ePart, nItem] : pDefault->dicEquipment) items.insert(nItem);
        }
        // What the story hands over as its tasks are taken and finished.
        for (const auto& pTask : Table<CTaskConfigLoader>().GetAllConfig()) {
            for (const int nGroupID : {pTask->nAcceptAction, pTask->nFinishAction}) {
                for (const int nItem : ItemsTheActionsGive(nGroupID)) items.insert(nItem);
            }
        }
        // Both sets only grow, so an unchanged sum of sizes means that a whole pass found nothing
        // new. One pass is not enough, since a smelted item may pay for a building whose recipes
        // come earlier in the pass.
        for (std::size_t nBefore = 0; nBefore != items.size() + buildings.size();) {
            nBefore = items.size() + buildings.size();
            BuildMakeAndTrade();
            GrowAndSmelt();
        }
    }

    // Looks at the item ids and ignores the counts, as anything that can be had once is taken to
    // be had again.
    bool Affords(const Stacks& price) const {
        return std::ranges::all_of(price, [&](const auto& stack) { return items.contains(stack.first); });
    }

    /// 0 stands for a requirement that is not there.
    std::set<int> items{0, kExperienceMaterialID};
    std::set<int> buildings;

private:
    void BuildMakeAndTrade() {
        for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
            if (Affords(PriceOf(pBuilding->nCondition)) && items.contains(pBuilding->nDependenBlueprint))
                buildings.insert(pBuilding->nID);
        }
        for (const auto& pRecipe : Table<CMakeConfigLoader>().GetAllConfig()) {
            const int nBlueprint = FindConfig<sMaterialConfig>(pRecipe->nMaterialID)->nDependBlueprint;
            // Besides its ingredients a recipe needs its building, its dependent part and the
            // blueprint of the item it makes; a part or blueprint of 0 passes because items holds
            // 0 from the start.
            if (!buildings.contains(pRecipe->nBuildingID) || !items.contains(pRecipe->nDependentPart)) continue;
            if (items.contains(nBlueprint) && Affords(pRecipe->dicItems)) items.insert(pRecipe->nMaterialID);
        }
        for (const auto& pOffer : Table<CExchangeConfigLoader>().GetAllConfig()) {
            if (Affords(PriceOf(pOffer->nCondition))) items.insert(pOffer->nMaterielID);
        }
    }

    void GrowAndSmelt() {
        for (const auto& pCrop : Table<CFarmlandConfigLoader>().GetAllConfig()) {
            if (items.contains(pCrop->nMaterialID)) items.insert(pCrop->nMakeMaterialID);
        }
        for (const auto& pAnimal : Table<CAnimalConfigLoader>().GetAllConfig()) {
            if (items.contains(pAnimal->nID)) items.insert(pAnimal->nProductID);
        }
        for (const auto& pOre : Table<CFurnaceConfigLoader>().GetAllConfig()) {
            if (items.contains(pOre->nMaterialID)) items.insert({pOre->pItem_1.nID, pOre->pItem_2.nID});
        }
    }
};

TEST_F(Economy, GivesEveryItemAndEveryBuildingInTheEnd) {
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        EXPECT_TRUE(items.contains(pItem->nID)) << pItem->szIcon;
    }
    EXPECT_EQ(buildings.size(), Table<CBuildingConfigLoader>().GetAllConfig().size());
}

TEST_F(Economy, PaysNothingForResellingWhatMerchantsSell) {
    for (const auto& pOffer : Table<CExchangeConfigLoader>().GetAllConfig()) {
        if (!pOffer->bLimitless) continue;
        const auto pStall = FindConfig<sBuildingSaleConfig>(pOffer->nMaterielID);
        const auto pCustomer = FindConfig<sSaleConfig>(pOffer->nMaterielID);
        // A buyer that does not exist counts as paying 0. With an offer of 2 pieces for 10 coins,
        // the better buyer may pay 4 each (8 < 10) but not 5, since 10 would already win the price
        // back.
        const int nBest = std::max(pStall ? pStall->nPrice : 0, pCustomer ? pCustomer->nPrice : 0);
        EXPECT_LT(nBest * pOffer->nNum, PriceOf(pOffer->nCondition).GetOr(kCoinMaterialID)) << pOffer->nID;
    }
}

TEST_F(Economy, ShowsEachItemWithAnIconOfItsOwn) {
    std::set<std::string> icons;
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        // The insertion reports false when an earlier item has the same icon.
        EXPECT_TRUE(icons.insert(pItem->szIcon).second) << pItem->nID;
    }
    EXPECT_GT(icons.size(), 100u);
}

}  // namespace
