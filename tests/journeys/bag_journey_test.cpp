/*
 * Plays through dressing and eating from the bag by clicking the on-screen controls, then checks
 * the outcome in the equipment, container and life data behind them. The fixture stocks the bag
 * directly through the container system, so each test starts from the same four kinds of item. One
 * test equips through the slots' pickers, the other through the detail window opened from a bag
 * slot. Both wait for a window to show before clicking inside it.
 */
#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "core/game_system.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "world/game_scene_mgr.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;

/// Ahe at home with the HUD up and a few things in her bag, which she looks after with the pointer and the keys.
class BagJourney : public GameTest {
protected:
    BagJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        for (const int nItem : {kStrawHat, kJacket, kClub}) GiveToBag(nItem, 1);
        GiveToBag(kBerries, 3);
    }

    int CustomID() const { return hero->nCustomID; }
    void GiveToBag(int nItemID, int nNumber) const {
        Systems().containerSystem->AddMaterialToContainer(CustomID(), eContainerTypeEnum::Bag, nItemID, nNumber, true);
    }
    // Gives the config ID of what the slot holds, or 0 when it is empty, so a failed equip shows
    // up as a mismatch and not as a null dereference.
    int Worn(ePart eSlot) const {
        const CEquipment* pItem = Systems().equipmentSystem->GetEquipmentByType(eSlot, CustomID());
        return pItem ? pItem->nConfigID() : 0;
    }
    /// Picks the item by its name in the picker that the slot opens.
    void PutOnBySlot(std::string_view szSlot, std::string_view szName) {
        game.Click(std::string(szSlot) + "/Bt_Select");
        game.Step(5);
        // The picker entry is found by its displayed text, so the names passed in must match the
        // language the game is showing.
        game.Click(game.Labelled(szName));
        game.Step(5);
    }

    /// The bag slot of the first item of that row, in the open window.
    engine::Node& BagSlot(int nItemID) const {
        // Slots are matched by the item's unique ID, not its config ID. With none of the item in
        // the bag, at(0) throws as soon as a filled slot is compared.
        const auto listItem =
            Systems().containerSystem->GetMaterielByConfigID(CustomID(), eContainerTypeEnum::Bag, nItemID);
        for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listItem.at(0)->UID()))
                return pSlot->GetNode();
        }
        // Reached when no listed slot holds the item, for instance while another tab is open.
        throw std::runtime_error("the item has no slot in the bag");
    }

    CEntity* hero = nullptr;
};

TEST_F(BagJourney, OpenTheBagPutOnAHatAndTakeUpAClub) {
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Screenshot("journeys/bag_open");

    PutOnBySlot("Equipment_Head", "草帽");
    EXPECT_EQ(Worn(ePart::Head), kStrawHat);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Character));

    PutOnBySlot("Equipment_Shortcut", "木棒");
    EXPECT_EQ(Worn(ePart::Shortcut), kClub);
    game.Pass(1.2f);
    EXPECT_EQ(game.Shown("Lb_Attack").Get<engine::Text>()->GetText(), "16");
    game.Screenshot("journeys/bag_dressed");

    // The first weapon brings its tutorial under the bag, and Escape would close that first.
    game.Click("Widget_OpenEffect/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); });
    // One hat was given, so zero left means that wearing it took it out of the bag.
    EXPECT_EQ(Systems().containerSystem->GetMaterialNumInContainer(CustomID(), eContainerTypeEnum::Bag, kStrawHat), 0);
}

TEST_F(BagJourney, EatBerriesAndPutOnAJacketThroughTheirDetail) {
    const int nHungerBefore = hero->lifePart->GetCurHungry();
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });

    game.Click("Tab_Food");
    // The food tab has to be open first, since BagSlot searches only the list on display.
    game.Click(BagSlot(kBerries));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    game.Screenshot("journeys/bag_berries");
    game.Click("Bt_Use");
    game.Step(5);
    EXPECT_GT(hero->lifePart->GetCurHungry(), nHungerBefore);
    // Three were given and one use eats one: 3 - 1 = 2.
    EXPECT_EQ(Systems().containerSystem->GetMaterialNumInContainer(CustomID(), eContainerTypeEnum::Bag, kBerries), 2);

    // The detail window may or may not still be open after the use, so it is closed only if
    // visible.
    if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    game.Click("Tab_Gear");
    game.Click(BagSlot(kJacket));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    game.Click("Bt_Equip");
    game.Step(5);
    EXPECT_EQ(Worn(ePart::Body), kJacket);
}

}  // namespace
