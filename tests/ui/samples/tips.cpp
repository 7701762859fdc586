#include "support/game/window_checks.h"
#include "ui/common_dialog.h"
#include "ui/tips/flow_information.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

const WindowSample box(eUIWnd::UI_Game_TipsWnd, [](Game&) {
    Systems().tipsSystem->ShowWndTips(eTipsUrgentType::Warning, "退出", "是否退出游戏？\n（建议先保存游戏进度）");
});

const WindowSample flow(eUIWnd::UI_Game_FlowInformation, [](Game&) {
    engine::Node* pTarget = FindWnd(eUIWnd::UI_Game_FlyMaterialToBag)->GetRootNode()->Find("Panel_Target");
    ShowWnd(
        eUIWnd::UI_Game_FlowInformation,
        CUI_Game_FlowInformation::sShowData{.szTitle = "木头",
                                            .szContent = "建造、制作和生火都离不开它。捡树枝或砍树就能得到。",
                                            .listImageItem = {{"木头", "icon_wood.png"}, {"石头", "icon_stone.png"}},
                                            .pRectTransform = pTarget});
});

}  // namespace

namespace {

const WindowSample dialogue(eUIWnd::UI_Common_Dialog, [](Game& game) {
    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 4001});
    game.Pass(5);
});

}  // namespace
