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
    GiveMe(5005, 3);
    ShowWnd(eUIWnd::UI_Game_Exchange, sUI_Game_Exchange{.nAvatarID = 14, .nExchangeGroupID = 3});
});

const WindowSample exchangeFree(eUIWnd::UI_Game_ExchangeFree, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_ExchangeFree, sUI_Game_ExchangeFree{.nAvatarID = 11, .nExchangeGroupID = 4});
});

}  // namespace
