/*
 * Opens the exchange, recovery and sale windows, putting goods in the bag first where the trade
 * calls for them. The records pick the trader's face and the group of offers by id.
 */
#include "buildings/trade/trade_window_records.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"

namespace {

void GiveMe(int nConfigID, int nNum) {
    Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                      nConfigID, nNum, false);
}

// The pedlar's offers, with what pays for some of them.
const WindowSample exchange(eUIWnd::UI_Game_Exchange, [](Game&) {
    // Given before the window opens, so that some of the offers can be paid for.
    GiveMe(5005, 3);
    ShowWnd(eUIWnd::UI_Game_Exchange, sUI_Game_Exchange{.nAvatarID = 14, .nExchangeGroupID = 3});
});

// Nothing is put in the bag here, so the window opens on whatever the character already carries.
const WindowSample exchangeFree(eUIWnd::UI_Game_ExchangeFree, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_ExchangeFree, sUI_Game_ExchangeFree{.nAvatarID = 11, .nExchangeGroupID = 4});
});

}  // namespace

namespace {

const WindowSample recovery(eUIWnd::UI_Game_Recovery, [](Game&) {
    GiveMe(5001, 8);
    GiveMe(4007, 2);
    ShowWnd(eUIWnd::UI_Game_Recovery, sUI_Game_Recovery{.nAvatarID = 12, .nStringDesc = 150105, .nGroupID = 1});
});

const WindowSample saleSelect(eUIWnd::UI_Game_SaleSelect, [](Game&) {
    GiveMe(5014, 2);
    GiveMe(4021, 3);
    // The record keeps its defaults; the two goods given above are the only preparation.
    ShowWnd(eUIWnd::UI_Game_SaleSelect, sUI_Game_SaleSelect{});
});

}  // namespace
