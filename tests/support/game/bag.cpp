#include "support/game/bag.h"

#include <stdexcept>

#include "core/game_system.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"

engine::Node& BagSlotOf(const Game& game, int nCustomID, int nConfigID) {
    const auto listItem =
        Systems().containerSystem->GetMaterielByConfigID(nCustomID, eContainerTypeEnum::Bag, nConfigID);
    if (listItem.empty()) throw std::runtime_error("the item is not in the bag");
    for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
        if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listItem[0]->UID()))
            return pSlot->GetNode();
    }
    throw std::runtime_error("the item has no slot in the bag");
}

void OpenInTheBag(Game& game, int nCustomID, const char* szTab, int nConfigID) {
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Click(szTab);
    game.Click(BagSlotOf(game, nCustomID, nConfigID));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
}

void CloseTheBag(Game& game) {
    if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    game.Click("UI_Game_Character/Widget_OpenEffect/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); });
}

void TakeInHandFromTheBag(Game& game, int nCustomID, int nConfigID) {
    OpenInTheBag(game, nCustomID, "Tab_Gear", nConfigID);
    game.Click("Bt_Equip");
    game.Step(5);
    CloseTheBag(game);
}
