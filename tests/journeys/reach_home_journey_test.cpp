#include <gmock/gmock.h>

#include <filesystem>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "journeys/story_saves.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kLogger = 1002;
constexpr engine::Vec2 kHay{27.5f, 11.8f};

/// Ahe at home on the evening that she has put up the anvil, with Big Tree the logger on her books, paid for the day.
class PaydayJourney : public SettingOutJourney {
protected:
    PaydayJourney() : SettingOutJourney(sNotStarted{}) {
        PutAsTheSave(ReadKeptSave(std::filesystem::path(SHELTER_STORY_SAVES_FOLDER) / "after_the_anvil.json").world);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    void Operate() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    static CUIInputNotifyItem* PaydayCard() {
        for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>())
            if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed() && pCard->m_pLb_Name &&
                pCard->m_pLb_Name->GetText() == "发工资")
                return pCard;
        return nullptr;
    }
};

// She naps in the hay through the night; with the morning the wages are due, and a card at the top of the screen
// says so. She reads it, and pays the logger from the workers' window.
TEST_F(PaydayJourney, TheMorningBringsTheWagesDueAndSheReadsThemAndPays) {
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kLogger));
    ASSERT_TRUE(Systems().workerSystem->GetWorker(kLogger)->IsPayed());
    WalkRoundWithKeys(game, hero->GetNode(), kHay, {.fReach = 0.5f});
    for (int nNap = 0; nNap < 8 && !PaydayCard(); ++nNap) {
        Operate();
        // The screen goes dark for the nap, and clears once she is up.
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 2);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 12);
    }
    ASSERT_NE(PaydayCard(), nullptr) << "no word of the wages by the morning";
    EXPECT_FALSE(Systems().workerSystem->GetWorker(kLogger)->IsPayed());
    game.Pass(1);
    game.Screenshot("journeys/reach_home_1_wages_due");

    game.Click(PaydayCard()->m_pBt_Select->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(game.Sees("该发工资了"));
    game.Screenshot("journeys/reach_home_2_the_wages_card");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_EQ(PaydayCard(), nullptr) << "a card once read goes";

    game.Click("Bt_Worker");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);
    game.Click("UI_Game_Worker/Bt_Pay");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerPay); }, 3);
    game.Screenshot("journeys/reach_home_3_paying_big_tree");
    game.Click("UI_Game_WorkerPay/Bt_Pay");
    game.Step(3);
    EXPECT_TRUE(Systems().workerSystem->GetWorker(kLogger)->IsPayed());
}

}  // namespace
