#include "data/tables/material_config.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "story/tasks/daily_information.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/hunt_select_item_record.h"
#include "windows/world/hunter_output_record.h"

namespace {

// A long name beside a count of two digits.
const WindowSample hunterOutput(eUIWnd::UI_Game_HunterOutput, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_HunterOutput, sUI_Game_HunterOutput{.dicOutputMaterial = {{4002, 12}, {5007, 5}}});
});

// Every bait of the valley, two of each in the bag.
const WindowSample bait(eUIWnd::UI_Game_HuntSelectItem, [](Game&) {
    sUI_Game_HuntSelectItem record{.nHuntID = 1};
    for (const auto& pBait : Table<CBaitConfigLoader>().GetAllConfig()) {
        Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                          pBait->nID, 2, false);
        record.listBaitID.push_back(pBait->nID);
    }
    ShowWnd(eUIWnd::UI_Game_HuntSelectItem, record);
});

// What a morning brings to the ears.
const WindowSample information(eUIWnd::UI_Game_Information, [](Game&) {
    dynamic_cast<CInformationSystem&>(*Systems().informationSystem).OnExecute(eMSG::Clock_Day_Enter, 0, {});
    ShowWnd(eUIWnd::UI_Game_Information);
});

}  // namespace
