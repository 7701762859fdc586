#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "journeys/story_saves.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kGuestRoomRent = 20;
/// The plot at the west of the yard, where a room for guests or a workers' tent can go.
constexpr engine::Vec2 kWestPlot{6.4f, 17.6f};

/// The card of that name at the top of the screen, if it is up.
CUIInputNotifyItem* CardNamed(std::string_view szName) {
    for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>())
        if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed() && pCard->m_pLb_Name &&
            pCard->m_pLb_Name->GetText() == szName)
            return pCard;
    return nullptr;
}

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
    static CUIInputNotifyItem* PaydayCard() { return CardNamed("发工资"); }
};

// She naps in the hay through the night; with the morning the wages are due, and a card at the top of the screen
// says so. She reads it, and pays the logger from the workers' window.
TEST_F(PaydayJourney, TheMorningBringsTheWagesDueAndSheReadsThemAndPays) {
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kLogger));
    ASSERT_TRUE(Systems().workerSystem->GetWorker(kLogger)->IsPayed());
    NapInTheHayUntil([] { return CardNamed("发工资") != nullptr; });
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

/// Ahe at home on her first day.
class HuntersBackJourney : public SettingOutJourney {
protected:
    HuntersBackJourney() { game.ResizeScreen(1280, 720); }

    void WalkUpThenAcross(engine::Vec2 v2To) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.2f});
    }
    /// Taps through the lines until the answers or the close button show.
    void ReadOn() {
        for (int i = 0; i < 20 && !game.IsShown("UI_Common_Dialog/Bt_Close") && !game.IsShown("Choose_Left/*"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
    }
    static engine::Node& OldPine() {
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>())
            if (pEntity->nConfigID == kOldPine) return pEntity->GetNode();
        throw std::runtime_error("Old Pine is not about");
    }
    /// Catches up with Old Pine about his yard and speaks to him, until what she wants of him has come about.
    void SpeakToOldPine(const std::function<bool()>& done) {
        for (int i = 0; i < 6 && !done(); ++i) {
            const engine::Vec3 v3Pine = OldPine().Position();
            WalkUpThenAcross({v3Pine.x + 0.6f, v3Pine.y - 0.4f});
            game.Pass(0.3f);
            game.Click("Joystick_Operate");
            game.Pass(1);
        }
    }
};

// She asks Old Pine to hunt for her, and goes home. She naps in the hay through the night, and on the next morning a
// card at the top of the screen says that he is back from the hunt with the day's catch.
TEST_F(HuntersBackJourney, OldPineHuntsForHerAndTheWordComesHomeThatHeIsBack) {
    SetOutFor(kForest, "松风林");
    WalkUpThenAcross({24, 13.6f});
    SpeakToOldPine([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); });
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    ReadOn();
    game.Click(game.Labelled("林子里有什么危险？"));
    game.Pass(1);
    ReadOn();
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
    ASSERT_EQ(StoryState(kOldPineMeets), kOldPineMet);
    WalkTo({15.4f, 11}, 0.2f);
    SpeakToOldPine([] { return StoryState(kOldPineMeets) == kOldPineHunts; });
    ASSERT_EQ(StoryState(kOldPineMeets), kOldPineHunts);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog)) << "he answers in a talk";
    ReadOn();
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);

    ComeHome();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    NapInTheHayUntil([] { return CardNamed("猎人回来了") != nullptr; });
    ASSERT_NE(CardNamed("猎人回来了"), nullptr) << "no word of Old Pine by the morning after next";
    game.Pass(1);
    game.Screenshot("journeys/reach_home_4_the_hunter_is_back");
    game.Click(CardNamed("猎人回来了")->m_pBt_Select->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(game.Sees("老松打猎回来了"));
    // A Yes and a No stand under the card: it says what each of them does, in either language, and they do it.
    EXPECT_TRUE(game.Sees("选“是”收起卡片，选“否”留着它。"));
    game.Screenshot("journeys/reach_home_5_old_pine_is_back");
    game.Click("UI_Game_TipsWnd/Bt_No");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Pass(0.5f);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    ASSERT_NE(CardNamed("The hunter is back"), nullptr) << "No put the card away";
    game.Click(CardNamed("The hunter is back")->m_pBt_Select->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(game.Sees("Old Pine is back from the hunt"));
    EXPECT_TRUE(game.Sees("\"Yes\" puts this card away; \"No\" keeps it here."));
    game.Pass(0.5f);
    game.Screenshot("journeys/reach_home_5_old_pine_is_back_en");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Pass(0.5f);
    EXPECT_EQ(CardNamed("The hunter is back"), nullptr) << "Yes left the card";
}

/// Ahe at home on her first day, with the planks and stones of a room for guests.
class RentMorningJourney : public SettingOutJourney {
protected:
    RentMorningJourney() {
        game.ResizeScreen(1280, 720);
        Give(kPlank, 8);
        Give(kStone, 8);
    }
    static int Coins() { return Systems().containerSystem->GetZCoinNum(1); }
};

// She puts up a room for guests on the plot at the west of the yard; its guests pay each morning, and a card at the
// top of the screen says how much came in.
TEST_F(RentMorningJourney, TheGuestRoomOnTheWestPlotPaysItsRentInTheMorning) {
    WalkRoundWithKeys(game, hero->GetNode(), kWestPlot, {.fReach = 0.4f});
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    for (auto* pRow : game.Shown("ScrollList_Building").GetAllInChildren<CScrollListItem>())
        if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == kGuestRoom) game.Click(pRow->GetNode());
    game.Step(3);
    game.Click("UI_Game_Build/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
    EXPECT_EQ(InBag(kPlank), 0);
    game.Pass(1);
    game.Screenshot("journeys/reach_home_6_the_guest_room");

    const int nBefore = Coins();
    NapInTheHayUntil([] { return CardNamed("房租") != nullptr; });
    ASSERT_NE(CardNamed("房租"), nullptr) << "no rent by the morning";
    EXPECT_EQ(Coins(), nBefore + kGuestRoomRent);
    game.Click(CardNamed("房租")->m_pBt_Select->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_TRUE(game.Sees("收到房租"));
    EXPECT_TRUE(game.Sees("今早收到房租 20 金币"));
    game.Screenshot("journeys/reach_home_7_rent_is_in");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
}

}  // namespace
