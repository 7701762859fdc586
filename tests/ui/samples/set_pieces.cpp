#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "windows/world/boxing_record.h"
#include "windows/world/rob_result_record.h"

namespace {

const WindowSample robResult(eUIWnd::UI_Game_RobResult, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_RobResult, sUI_Game_RobResult{.szContent = "绳子 x2\n铜币 x85\n火器图纸 x1\n子弹 x20"});
});

/// The bracket after the first round, with the longest names of the valley in it.
const WindowSample boxing(eUIWnd::UI_Game_Boxing, [](Game&) {
    using enum sUI_Game_Boxing::eAnimationEnum;
    const char* listName[] = {"",     "",     "",       "",     "",           "",         "",         "阿禾",
                              "红姑", "石墩", "二愣子", "更夫", "铁匠的徒弟", "渔夫老江", "快腿小六", "阿禾"};
    const int listAvatar[] = {0, 0, 0, 0, 0, 0, 0, 1, 24, 53, 22, 26, 52, 16, 51, 1};
    std::vector<sUI_Game_Boxing::sFighterData> listFighter;
    for (int nIndex = 1; nIndex <= 15; ++nIndex) {
        const bool bOut = nIndex == 14;
        listFighter.push_back({.nIndex = nIndex,
                               .szName = listName[nIndex],
                               .eAnimation = listAvatar[nIndex] == 0 ? empty : (bOut ? lose_keep : show_keep),
                               .nBaseAvatarID = listAvatar[nIndex]});
    }
    // The button reads as before the first bout, between bouts or at the final: the widest of them.
    ShowWnd(eUIWnd::UI_Game_Boxing,
            sUI_Game_Boxing{.listDataGroup = {listFighter}, .szButtonText = WidestText({2671, 2672, 2673})});
});

const WindowSample boxingSign(eUIWnd::UI_Game_BoxingSign, [](Game&) {
    ShowWnd(eUIWnd::UI_Game_BoxingSign, sUI_Game_BoxingSign{.onConfirmCallback = [] {}});
});

}  // namespace
