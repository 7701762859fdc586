#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "buildings/building_system.h"
#include "buildings/trade/trade_window_records.h"
#include "data/language_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "support/game/cut_at_windows.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"

namespace {

constexpr int kPedlarAvatar = 14;
constexpr int kPedlarGoods = 3;
constexpr int kLootBox = 901;
/// Seconds after the first tips, once they have faded.
constexpr float kLater = 3.5f;

/// The real game at home, at the size and in the language that the playtest played it, with things in the bag so that
/// its lists have rows.
class TipsOverWindows : public GameTest {
protected:
    TipsOverWindows() {
        game.ArriveHome();
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        for (const int nItem : {kRoastMeat, kPebble, kStone, kWood}) Give(nItem, 4);
        game.Pass(0.3f);
    }

    static void Give(int nItem, int nNum) {
        Systems().containerSystem->AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag,
                                                          nItem, nNum, false);
    }
    static void Tell(const char* szText) { Systems().tipsSystem->ShowFlowTips(eTipsUrgentType::Normal, szText); }
};

/// The floating tips that are seen now, where their backing is drawn.
std::vector<sSeen> SeenTips() {
    const engine::Node& tips = *FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode();
    return SeenGraphics([&](const engine::Node& node) { return Below(node, tips) && node.Name() != "Lb_Text"; });
}

/// The frame's own parts, over which a tip may rise: its wood, its parchment and its title banner.
bool PartOfTheFrame(const engine::Node& node) {
    return node.Name() == "Shadow" || node.Name() == "Frame" || node.Name() == "Paper" || node.Name() == "Banner";
}

/// The rows, buttons, tabs and lists of the window, and the inner panels that hold them: whatever a player reads or
/// works on it.
std::vector<const engine::Node*> WorkedParts(engine::Node& window) {
    std::vector<const engine::Node*> listPart;
    for (const auto* pControl : window.GetAllInChildren<engine::Control>()) listPart.push_back(&pControl->GetNode());
    for (const auto* pList : window.GetAllInChildren<engine::ScrollView>()) listPart.push_back(&pList->GetNode());
    for (const auto* pRow : window.GetAllInChildren<CScrollListItem>()) listPart.push_back(&pRow->GetNode());
    if (const engine::Node* pFrame = window.Find("Widget_OpenEffect")) {
        for (const engine::Node* pPanel : pFrame->Children()) {
            if (!PartOfTheFrame(*pPanel) && pPanel->Get<engine::Image>()) listPart.push_back(pPanel);
        }
    }
    return listPart;
}

/// Each seen tip that meets a seen row, button, tab, list or inner panel of the window, by the part's path.
std::vector<std::string> TipsOverWorkedParts(engine::Node& window) {
    const std::vector<const engine::Node*> listPart = WorkedParts(window);
    const std::vector<sSeen> listWorked = SeenGraphics([&](const engine::Node& node) {
        return std::ranges::any_of(listPart, [&](const engine::Node* pPart) { return node.IsWithin(*pPart); });
    });
    std::vector<std::string> listMet;
    for (const sSeen& tip : SeenTips()) {
        for (const sSeen& part : listWorked) {
            if (Cuts(tip.rect, part.rect))
                listMet.push_back(part.pNode->Path() + " at " + std::to_string(tip.rect.min.y));
        }
    }
    return listMet;
}

/// Each seen text of the window, its title too, or of the note that the world is being saved, drawn over every window
/// as the tips are, that a tip stands over with a backing that lets it show through: by the text's path.
std::vector<std::string> TextsShowingThroughTips(engine::Node& window) {
    const engine::Node& note = *FindWnd(eUIWnd::UI_Common_SaveTips)->GetRootNode();
    const std::vector<sSeen> listText = SeenGraphics([&](const engine::Node& node) {
        return (node.IsWithin(window) || node.IsWithin(note)) && node.Get<engine::Text>();
    });
    std::vector<std::string> listThrough;
    for (const sSeen& tip : SeenTips()) {
        const auto* pBacking = tip.pNode->Get<engine::Image>();
        if (pBacking && pBacking->GetColor().a >= 1) continue;
        for (const sSeen& text : listText) {
            if (Cuts(tip.rect, text.rect))
                listThrough.push_back(text.pNode->Path() + " under the tip at " + std::to_string(tip.rect.min.y));
        }
    }
    return listThrough;
}

struct sWindowCase {
    const char* szName;
    eUIWnd eWnd;
    std::function<void()> open;
};

// A newcomer saw "Received Roast meat ×1" and "Received Pebbles ×1" rise over a row of the loot window, and then read
// the window's title behind them: a tip rises wholly over the panel of the window in front and clear of the window's
// rows, lists and buttons, and no text of the window, its title neither, shows through a tip or beside it, from its
// first seen frame to its last, over every window that tells of what was received.
TEST_F(TipsOverWindows, ATipRisesClearOfTheRowsListsAndButtonsOfTheWindowInFront) {
    const sWindowCase listCase[] = {
        {"loot", eUIWnd::UI_Game_Collect,
         [] {
             Systems().containerSystem->AddMaterialToContainer(kLootBox, eContainerTypeEnum::Drop, kRoastMeat, 2,
                                                               false);
             Systems().containerSystem->AddMaterialToContainer(kLootBox, eContainerTypeEnum::Drop, kPebble, 6, false);
             ShowWnd(eUIWnd::UI_Game_Collect, sUI_Game_Collect{.nCustomID_Drop = kLootBox});
         }},
        {"bag", eUIWnd::UI_Game_Character, [this] { game.Click("Bt_Bag"); }},
        {"make", eUIWnd::UI_Game_Make,
         [] {
             ShowWnd(eUIWnd::UI_Game_Make,
                     sUI_Game_Make{.nBuildingID = Systems().buildingSystem->CreateBuilding(kWorkbench)});
         }},
        {"shop", eUIWnd::UI_Game_Exchange,
         [] {
             ShowWnd(eUIWnd::UI_Game_Exchange,
                     sUI_Game_Exchange{.nAvatarID = kPedlarAvatar, .nExchangeGroupID = kPedlarGoods});
         }},
    };
    for (const sWindowCase& each : listCase) {
        SCOPED_TRACE(each.szName);
        each.open();
        game.StepUntil([&] { return IsWndVisible(each.eWnd); }, 3);
        game.Pass(0.5f);
        engine::Node& window = *FindWnd(each.eWnd)->GetRootNode();
        ASSERT_FALSE(WorkedParts(window).empty());

        Tell("Received Roast meat ×1");
        game.Step(1);
        Tell("Received Pebbles ×1");
        // One more comes once those two have faded, while they still rise unseen.
        float fSeconds = 0;
        bool bToldLater = false;
        std::vector<std::string> listMet;
        std::vector<std::string> listThrough;
        int nSeenFrames = 0;
        bool bShot = false;
        game.StepUntil(
            [&] {
                fSeconds += engine::Time::UnscaledDelta();
                if (!bToldLater && fSeconds > kLater) Tell("Received Wood ×2"), bToldLater = true;
                if (SeenTips().empty()) return bToldLater;
                ++nSeenFrames;
                if (listMet.empty()) listMet = TipsOverWorkedParts(window);
                if (listThrough.empty()) listThrough = TextsShowingThroughTips(window);
                if (!bShot && nSeenFrames > 30) {
                    game.Screenshot(std::string("ui/tips_over_the_") + each.szName);
                    bShot = true;
                }
                return false;
            },
            12);
        EXPECT_GT(nSeenFrames, 30) << "the tips were seen rising";
        EXPECT_THAT(listMet, testing::IsEmpty());
        EXPECT_THAT(listThrough, testing::IsEmpty());

        HideWnd(each.eWnd);
        game.StepUntil([&] { return !IsWndVisible(each.eWnd); }, 2);
        game.Pass(0.3f);
    }
}

}  // namespace
