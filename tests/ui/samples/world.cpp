#include "data/tables/material_config.h"
#include "hud/panels/status_windows.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "story/setpieces/gramophone.h"
#include "story/tasks/daily_information.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/hunt_select_item_record.h"
#include "windows/world/hunter_output_record.h"
#include "windows/world/phonograph_record.h"
#include "world/triggers/collider_trigger.h"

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

// A gramophone of the shelter, with both of the valley's records in the bag.
const WindowSample gramophone(eUIWnd::UI_Game_Phonograph, [](Game&) {
    const auto& listMusic = Spawn("{from: scenery/gramophone, at: [5, 5]}").Get<CPhonograph>()->m_listMusic;
    for (const CPhonograph::sMusicData& music : listMusic) {
        Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                          music.nMaterialID, 1, false);
    }
    ShowWnd(eUIWnd::UI_Game_Phonograph, sUI_Game_Phonograph{.listMusicData = listMusic});
});

// The widest of the names that the valley's areas greet the player with.
const WindowSample territory(eUIWnd::UI_Game_Territory, [](Game&) {
    constexpr int kAreas[] = {101301, 110020, 110021, 110022, 120010, 120011, 120012, 120013, 130002, 180002, 180003};
    int nWidest = kAreas[0];
    for (const int nArea : kAreas) {
        if (Widest({Tr(nWidest), Tr(nArea)}) != Tr(nWidest)) nWidest = nArea;
    }
    ShowWnd(eUIWnd::UI_Game_Territory, sUI_Game_Territory{nWidest});
});

// A hold-out of a minute and a half.
const WindowSample countdown(eUIWnd::UI_Game_TimeCount,
                             [](Game&) { ShowWnd(eUIWnd::UI_Game_TimeCount, sUI_Game_TimeCount{.nSecond = 90}); });

}  // namespace
