/*
 * Drives the bag window as a player would, by clicking buttons and stepping the game until the
 * windows have followed. Opening, picking an item, pressing its button and closing build on each
 * other, and each wait must end before the next click can find its target.
 */
#include "support/game/bag.h"

#include <stdexcept>

#include "core/game_system.h"
#include "data/tables/equipment_config.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "ui/ui_base.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"

namespace {

/// The bag window that is open: a shared place's, or the one at home.
eUIWnd OpenBag() {
    // Falls back to the window at home even when neither is open, so ask only while a bag is open.
    return IsWndVisible(eUIWnd::UI_Lan_Character) ? eUIWnd::UI_Lan_Character : eUIWnd::UI_Game_Character;
}

}  // namespace

engine::Node& BagSlotOf(const Game& game, int nCustomID, int nConfigID) {
    const auto listItem =
        Systems().containerSystem->GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, nConfigID);
    if (listItem.empty()) throw std::runtime_error("the item is not in the bag");
    for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
        // Matches the unique id of the first such item, since several slots may show the same row.
        // Slots without data are passed over.
        if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listItem[0]->UID()))
            return pSlot->GetNode();
    }
    throw std::runtime_error("the item has no slot in the bag");
}

bool IsTheBagOpen() {
    return IsWndVisible(eUIWnd::UI_Game_Character) || IsWndVisible(eUIWnd::UI_Lan_Character);
}

void OpenInTheBag(Game& game, int nCustomID, const char* szTab, int nConfigID) {
    game.Click("Bt_Bag");
    game.StepUntil(IsTheBagOpen);
    game.Click(szTab);
    // The slot is looked up only after the click on the tab, as the list has to show that tab's
    // items.
    game.Click(BagSlotOf(game, nCustomID, nConfigID));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
}

void CloseTheBag(Game& game) {
    // The detail may already be gone after its button was pressed, so it is closed only if
    // visible.
    if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    // Searched under the bag's own root, because the detail has a Bt_Close too.
    engine::Node* pClose = FindWnd(OpenBag())->GetRootNode()->FindChild("Widget_OpenEffect/Bt_Close");
    if (!pClose) throw std::runtime_error("the bag has no close button");
    game.Click(*pClose);
    game.StepUntil([] { return !IsTheBagOpen(); });
}

void UseFromTheBag(Game& game, int nCustomID, const char* szTab, int nConfigID, const char* szButton) {
    OpenInTheBag(game, nCustomID, szTab, nConfigID);
    game.Click(szButton);
    // Gives the press a few frames to take effect before the bag closes.
    game.Step(5);
    CloseTheBag(game);
}

void TakeInHandFromTheBag(Game& game, int nCustomID, int nConfigID) {
    UseFromTheBag(game, nCustomID, "Tab_Gear", nConfigID, "Bt_Equip");
}

int HeldInHand(int nCustomID) {
    const CEquipment* pHeld =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, nCustomID);
    return pHeld ? pHeld->nConfigID() : 0;
}
