#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/sale_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/information_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips/drop_tips.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/worker_windows.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/observer/activators.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kRecordHills = 4301;

constexpr engine::Vec2 kOutsideTheGate{20, 7.4f};
constexpr engine::Vec2 kBranchesByTheWell{12.2f, 9.6f};
constexpr engine::Vec2 kBeforeTheStall{14.4f, 1.4f};
constexpr engine::Vec2 kBeforeTheGoods{16.3f, 0.8f};
constexpr engine::Vec2 kBeforeTheLumberYard{32, 16.8f};

/// Ahe at home, living her days there: what she picks up, the news of each morning, the stall by the lane and the
/// lumber yard past the east fence.
class HomeJourney : public SettingOutJourney {
protected:
    HomeJourney() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
    explicit HomeJourney(sKept kept) : SettingOutJourney(kept) {}

    void Operate() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    engine::Node& Cell(std::string_view szList, std::uint64_t nIdentity) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == nIdentity) return pRow->GetNode();
        throw std::runtime_error("no such row");
    }
    /// On the plot she stands at, by the build window.
    void Build(int nConfigID) {
        Operate();
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
        ClickAndStep(Cell("ScrollList_Building", nConfigID));
        game.Click("UI_Game_Build/Bt_ButtonConfirm");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Build); }, 5);
        game.Step(3);
    }
    /// The first idle worker, by the worker button of the building's window that is open.
    void StaffWith(std::string_view szWindow) {
        ClickAndStep(fmt::format("{}/Bt_Worker", szWindow));
        ClickAndStep(
            game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetInChildren<CUIIdleWorkerItem>()->GetNode());
    }
    static int Coins() { return Containers().GetZCoinNum(1); }
    static int NotifyCards() {
        int nCards = 0;
        for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>())
            if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed()) ++nCards;
        return nCards;
    }
    /// A figure of the scene at work that stands for that worker.
    static engine::Node* Figure(int nWorkerID, std::string_view szAt) {
        const engine::Node* pAt = szAt.empty() ? nullptr : engine::Scenes::FindNode(szAt);
        for (auto* pEntity : engine::Scenes::FindAll<CEntity>()) {
            if (pEntity->nCustomID != nWorkerID || pEntity->GetNode().IsDoomed()) continue;
            if (!pAt || pEntity->GetNode().Parent() == pAt) return &pEntity->GetNode();
        }
        return nullptr;
    }
    /// The point that the use button works from where she stands.
    const engine::Node* InHand() const {
        const auto* pHand = hero->GetNode().GetInChildren<COperatePointManager>(engine::Inactive::Include);
        const COperatePoint* pPoint = pHand ? pHand->GetCurrentPoint() : nullptr;
        return pPoint ? &pPoint->GetNode() : nullptr;
    }
    /// Round what stands in the way, with the arrow keys.
    void GoTo(engine::Vec2 v2To, float fReach = 0.5f) {
        WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
    }
};

TEST_F(HomeJourney, WhatSheGathersDropsIntoTheHudAndFliesIntoTheBag) {
    GoTo(kBranchesByTheWell);
    Operate();
    game.StepUntil([&] { return game.IsShown("Panel_DropTips/Lb_Text"); }, 5);
    game.Screenshot("journeys/home_1_drop_line");
    // The line leaves after a while, its icon flying into the bag.
    const auto flying = [] {
        for (CUIFlyMaterialItem* pIcon : engine::Scenes::FindAll<CUIFlyMaterialItem>())
            if (pIcon->IsWorking()) return pIcon;
        return static_cast<CUIFlyMaterialItem*>(nullptr);
    };
    CUIFlyMaterialItem* pIcon = nullptr;
    game.StepUntil([&] { return (pIcon = flying()) != nullptr; }, 6);
    ASSERT_NE(pIcon, nullptr);
    const engine::Vec3 v3Bag = engine::Scenes::FindNode("Panel_Target")->Position();
    const float fFrom = glm::distance(pIcon->GetNode().Position(), v3Bag);
    game.Pass(0.5f);
    game.Screenshot("journeys/home_1_to_the_bag");
    float fLast = fFrom;
    game.StepUntil(
        [&] {
            if (!pIcon->IsWorking()) return true;
            fLast = glm::distance(pIcon->GetNode().Position(), v3Bag);
            return false;
        },
        2);
    EXPECT_FALSE(pIcon->IsWorking()) << "it has reached the bag";
    EXPECT_LT(fLast, fFrom / 4) << "and flew to it";
    game.StepUntil([&] { return !game.IsShown("Panel_DropTips/Lb_Text"); }, 6);
}

TEST_F(HomeJourney, SheNapsInTheHayRestuffsTheDummyAndLooksAtHerTrophies) {
    const int nBefore = Systems().clockSystem->GetGameTimeReal().seconds();
    // Right below the hay, out of reach of the handcart's point beside the end of its handle, and up against it.
    GoTo({27.5f, 11.8f}, 0.2f);
    game.HoldFor(engine::Key::W, 0.5f);
    Operate();
    game.Pass(1);
    game.Screenshot("journeys/home_7_nap");
    // Once the dark has lifted she says how long she slept, each time she naps.
    const auto woken = [&] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader) && game.Sees("睡了三个钟头"); };
    for (int nNap = 1; nNap <= 2; ++nNap) {
        game.StepUntil(woken, 10);
        EXPECT_GE(Systems().clockSystem->GetGameTimeReal().seconds() - nBefore, nNap * 3 * 3600)
            << "three hours in the hay";
        if (nNap == 1) game.Screenshot("journeys/home_7_nap_woken");
        game.StepUntil([&] { return !game.Sees("睡了三个钟头"); }, 10);
        if (nNap == 1) Operate();
    }

    GoTo({23.3f, 14.4f}, 0.4f);
    // Up from the fire's upper end to the crate, which stops her: she sees the button turn to it before she presses.
    game.HoldFor(engine::Key::W, 0.6f);
    game.StepUntil([&] { return OnTheUseButton(game) == "Keepsakes"; }, 1);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_KillCount));
    game.Pass(1);
    game.Screenshot("journeys/home_8_trophies");
    game.Press(engine::Key::Escape);
    game.Step(3);

    // A few blows at the dummy, and fresh straw makes it whole.
    engine::Node& dummy = *engine::Scenes::FindNode("Dummy");
    CFightObj& straw = *dummy.Get<CFightObj>();
    GoTo({30.4f, 13.8f}, 0.4f);
    for (int nBlow = 0; nBlow < 3; ++nBlow) StrikeWithStick(game, hero->GetNode(), dummy, 0.1f);
    ASSERT_LT(straw.GetCurHP(), straw.GetMaxHP());
    GoTo({31.2f, 12.2f}, 0.4f);
    Operate();
    EXPECT_EQ(straw.GetCurHP(), straw.GetMaxHP());
}

TEST_F(HomeJourney, SheSearchesTheCrateOnceADayPicksARecordAndGathersTheWork) {
    GoTo({14.9f, 9.4f}, 0.4f);
    Operate();
    game.Pass(0.5f);
    game.Screenshot("journeys/home_9_crate");
    const int nState = engine::Scenes::FindNode("OddsAndEnds")->Get<CFSMPart>()->GetCurrentStateID();
    EXPECT_EQ(nState, 20) << "searched, it is empty until tomorrow";

    Give(kRecordHills);
    GoTo({18.6f, 14.4f}, 0.4f);
    // Up to the gramophone, turned to it.
    game.HoldFor(engine::Key::W, 0.3f);
    // She came up past the bench's plot: the button may still show it for a few frames before it shows the records.
    const engine::Node& records = *engine::Scenes::FindNode("ChooseARecord");
    game.StepUntil([&] { return InHand() == &records; }, 1);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Phonograph));
    game.Pass(1);
    game.Screenshot("journeys/home_10_records");
    game.Press(engine::Key::Escape);
    game.Step(3);

    GoTo({25.6f, 11.5f}, 0.4f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_CollectBuildingOutput));
    game.Pass(1);
    game.Screenshot("journeys/home_11_gather_the_work");
    game.Press(engine::Key::Escape);
    game.Step(3);

    // The old photograph on the wall brings back the way she came home, and the film ends by itself. It hangs west of
    // the window, reached between the barrels and the gramophone.
    GoTo({17.72f, 14.6f}, 0.2f);
    GoTo({17.72f, 16.95f}, 0.2f);
    GoTo({18.12f, 16.95f}, 0.2f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Video));
    game.Pass(3);
    game.Screenshot("journeys/home_12_the_way_home");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Video); }, 12);
}

TEST_F(HomeJourney, TheStallsKeeperStandsBehindItAndPassersByBuyTheGoodsLaidOut) {
    Give(kPlank, 10);
    Give(kCloth, 4);
    Give(kRawMeat, 2);
    Systems().workerSystem->AddWorker(kWorker);
    Systems().workerSystem->GetWorker(kWorker)->SetPayState(true);
    GoTo(kOutsideTheGate);
    GoTo(kBeforeTheStall);
    Build(kStall);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BuildingSale));
    StaffWith("UI_Game_BuildingSale");
    ClickAndStep(game.Shown("UI_Game_BuildingSale/ScrollList_Warehouse").GetInChildren<CUIMaterialItem>()->GetNode());
    ClickAndStep("UI_Game_PickNumber/Bt_All");
    ClickAndStep("UI_Game_BuildingSale/Bt_Start");
    game.Press(engine::Key::Escape);
    game.Step(3);
    game.StepUntil([] { return Figure(kWorker, "Shopkeeper") != nullptr; }, 3);

    // The shopkeeper sells a piece of meat within 600 game seconds, and the notice of it waits at the top.
    const int nCardsBefore = NotifyCards();
    game.StepUntil([&] { return NotifyCards() > nCardsBefore; }, 30);
    game.Pass(1);
    game.Screenshot("journeys/home_2_goods_sold");
    ClickAndStep(engine::Scenes::FindNode("Panel_Notify")
                     ->GetAllInChildren<CUIInputNotifyItem>()
                     .back()
                     ->m_pBt_Select->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    game.Screenshot("journeys/home_3_notice_read");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    game.Pass(0.5f);
    EXPECT_EQ(NotifyCards(), nCardsBefore);

    Give(kHoney, 3);
    GoTo(kBeforeTheGoods, 0.4f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SaleSelect));
    ClickAndStep(game.Shown("UI_Game_SaleSelect/ScrollList_Warehouse").GetInChildren<CUIMaterialItem>()->GetNode());
    ClickAndStep("UI_Game_PickNumber/Bt_All");
    ClickAndStep("UI_Game_SaleSelect/Bt_Confirm");
    ASSERT_EQ(Systems().saleSystem->GetItemNum(kHoney), 3);

    const int nBefore = Coins();
    GoTo({17, 6});
    game.StepUntil([] { return Systems().saleSystem->GetItemNum(kHoney) < 3; }, 600);
    game.Screenshot("journeys/home_4_customer_buys");
    EXPECT_EQ(Coins(), nBefore + (3 - Systems().saleSystem->GetItemNum(kHoney)) * kHoneyPrice);
}

/// Ahe at home on the evening that she has put up the anvil, as the story leaves her: Dashu the logger is on her books,
/// paid for the day, with the stone axe that she handed him in town.
class LoggerAtHomeJourney : public HomeJourney {
protected:
    LoggerAtHomeJourney() : HomeJourney(sKept{"after_the_anvil"}) {}
};

TEST_F(LoggerAtHomeJourney, TheLoggerChopsAtTheLumberYardAndStopsForAWordAtHome) {
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kLogger));
    const CEquipment* pAxe =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kLogger);
    ASSERT_TRUE(pAxe && pAxe->nConfigID() == kStoneAxe);
    Give(kPlank, 10);
    Give(kRope, 4);

    // Idle at home, he stops for a word when spoken to.
    game.StepUntil([] { return Figure(kLogger, "") != nullptr; }, 3);
    // He wanders on between the tries, and the plots, the fire, the keepsakes and the handcart of the yard are near
    // him now and then: she speaks only when the button shows him, and else waits a while for him to move on.
    bool bTalked = false;
    for (int nTry = 0; nTry < 8 && !bTalked; ++nTry) {
        engine::Node* pLogger = Figure(kLogger, "");
        const engine::Vec3 v3At = pLogger->Position();
        GoTo({v3At.x, v3At.y - 0.5f}, 0.3f);
        game.Pass(0.3f);
        if (!game.IsShown("Joystick_Operate") || InHand() != pLogger->FindChild("Talk")) {
            game.Pass(2);
            continue;
        }
        Operate();
        bTalked = !IsWndVisible(eUIWnd::UI_Game_Build) && !IsWndVisible(eUIWnd::UI_Game_Produce);
        if (!bTalked) game.Press(engine::Key::Escape);
    }
    ASSERT_TRUE(bTalked);
    game.Pass(2);
    game.Screenshot("journeys/home_5_a_word");

    GoTo(kBeforeTheLumberYard, 0.2f);
    Build(kLumberYard);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Produce));
    StaffWith("UI_Game_Produce");
    game.Press(engine::Key::Escape);
    game.Step(3);
    game.StepUntil([] { return Figure(kLogger, "Lumberjack") != nullptr; }, 3);
    GoTo({34.6f, 15.6f}, 0.4f);
    const engine::Vec2 v2Block{32, 17.5f};
    game.StepUntil([&] { return glm::distance(engine::Vec2(Figure(kLogger, "Lumberjack")->Position()), v2Block) < 1; },
                   30);
    game.Pass(1.5f);
    game.Screenshot("journeys/home_6_logger_at_work");
}

/// Ahe in Lantern Town on the morning after she came home, with the day's news out: she naps in the hay through the
/// night, and sets out for the town once it is light.
class TownNewsJourney : public HomeJourney {
protected:
    TownNewsJourney() {
        NapInTheHayTillTheNextMorning();
        GoToTown();
    }
};

TEST_F(TownNewsJourney, TheBoardGivesItsNoticeOnceAndThenTheDaysNews) {
    // The guards, the strollers and the beasts of the yards each rest while nobody is near them, and are about while
    // somebody is.
    int nResting = 0;
    for (const char* szWhere : {"Watch", "Gate", "Lanes", "Townsfolk"}) {
        const std::vector<engine::Node*> listFolk = Living(szWhere);
        EXPECT_FALSE(listFolk.empty()) << szWhere;
        for (const engine::Node* pFolk : listFolk) {
            EXPECT_TRUE(Asleep(*pFolk) || Minds(*pFolk)) << pFolk->Path();
            nResting += pFolk->Get<CActivator_SceneGridAndFightState>() ? 1 : 0;
        }
    }
    EXPECT_EQ(nResting, 8) << "six guards and two strollers";
    for (const char* szBeast : {"Hen1", "Hen2", "Hen3", "Pig"}) {
        const engine::Node& beast = *engine::Scenes::FindNode("Animals")->FindChild(szBeast);
        EXPECT_TRUE(beast.Get<CActivator_SceneGrid>()) << szBeast;
        EXPECT_TRUE(beast.IsActiveInHierarchy()) << szBeast << " is about while she is in town";
    }
    // Into the square, which makes the town know her and puts the news on the board.
    GoTo({16, 13.8f});
    engine::Node& mark = *engine::Scenes::FindNode("NewsMark");
    game.StepUntil([&] { return mark.IsActiveInHierarchy(); }, 3);
    GoTo({18.4f, 13.6f}, 0.4f);
    game.Screenshot("journeys/town_1_board_with_a_notice");
    // The day's news is in, and a card at the top of the screen says so.
    CUIInputNotifyItem* pNewsCard = nullptr;
    for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>())
        if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed() && pCard->m_pLb_Name &&
            pCard->m_pLb_Name->GetText() == "情报")
            pNewsCard = pCard;
    ASSERT_NE(pNewsCard, nullptr);
    // Its Yes only puts the card away, so the card says where the news is read.
    ClickAndStep(pNewsCard->m_pBt_Select->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(game.Sees("去灯笼镇广场的告示板看看吧"));
    game.Screenshot("journeys/town_1_news_card");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");

    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 5);
    game.Pass(1);
    game.Screenshot("journeys/town_2_the_notice");
    ListenToTheEnd();
    EXPECT_FALSE(mark.IsActiveInHierarchy()) << "the mark goes once the notice is read";

    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Information));
    game.Pass(1);
    EXPECT_FALSE(Systems().informationSystem->GetInformation().empty());
    game.Screenshot("journeys/town_3_the_days_news");
}

}  // namespace
