/*
 * Adds the scene components of buildings, hunters and trade to the given registry, and registers
 * the trade windows.
 */
#include "buildings/register.h"

#include "buildings/displays/building_displays.h"
#include "buildings/staff/hunter_displays.h"
#include "buildings/trade/exchange_operation_show.h"
#include "buildings/trade/exchange_windows.h"
#include "buildings/trade/goods_choice_windows.h"
#include "engine/scene/registry.h"
#include "ui/ui_mgr.h"

void RegisterBuildings(engine::Registry& registry) {
    registry.Add<CExchangeOperationShow, CUIRecoveryItem, CHunterSceneDisplay, CHuntingDisplay>();
    registry.Add<CFurnaceSceneDisplay, CTentSceneDisplay, CFarmlandSceneDisplay, CBreedSceneDisplay,
                 CProduceSceneDisplay, CBuildingSaleSceneDisplay, CWorkerHomeSceneDisplay>();
    // Windows go through RegisterWindows, which is not handed the registry, so a new window
    // belongs in this list and not in those above.
    RegisterWindows<CUI_Game_Exchange, CUI_Game_ExchangeFree, CUI_Game_Recovery, CUI_Game_SaleSelect>();
}
