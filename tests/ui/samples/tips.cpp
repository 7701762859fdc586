#include <algorithm>
#include <utility>

#include "ai/creatures/customers.h"
#include "data/tables/material_config.h"
#include "support/game/window_checks.h"
#include "ui/common_dialog.h"
#include "ui/tips/flow_information.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

/// Deleting the local data, quitting, the difficulty, loading and going home after a defeat: title and question.
constexpr std::pair<int, int> kQuestions[] = {{1807, 1808}, {4917, 4918}, {4927, 4928}, {2526, 2527}, {2528, 2529}};

const WindowSample box(eUIWnd::UI_Game_TipsWnd, [](Game&) {
    // The longest of the questions that the settings and the defeat screen ask.
    const auto Longest = [](const std::pair<int, int>& one, const std::pair<int, int>& other) {
        return Widest({Tr(one.second), Tr(other.second)}) == Tr(other.second);
    };
    const auto [nTitle, nAsk] = std::ranges::max(kQuestions, Longest);
    Systems().tipsSystem->ShowWndTips(eTipsUrgentType::Warning, Tr(nTitle), Tr(nAsk));
});

// The map of the bridge post, the longest name of the maps that the valley hands out.
const WindowSample important(eUIWnd::UI_Game_TipsImportant,
                             [](Game&) { Systems().tipsSystem->ShowImportantTips_Map(8103); });

// The longest of the notices that float up: a customer's purchase at the stall, of the item with the widest name.
const WindowSample notice(eUIWnd::UI_Game_Tips, [](Game&) {
    Systems().tipsSystem->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextSold, WidestItem().szStringName, 99, 999));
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
