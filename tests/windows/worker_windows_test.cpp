/*
 * Follows a worker through the windows that hire, list, arm, rename, pay, pick and dismiss him.
 * The helpers set up coins, tents and workers directly in the game's systems, and the tests then
 * act by clicks and compare the windows with those systems. Rows are found by their identity,
 * which is a worker's id in most lists and an item's in the list for arming. A window must be open
 * before its rows can be looked up.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "player/character_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/condition_group.h"
#include "windows/character/worker_windows.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The wages the tests reckon with: together 40, which decides what can be paid in the pay window.
constexpr int kFighterWage = 25;
constexpr int kLoggerWage = 15;

constexpr int kTextNoAxe = 20011;

using ePart = sEquipmentConfig::eEquipPart;

class WorkerWindows : public GameTest {
protected:
    WorkerWindows() { game.ArriveHome(); }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static IWorkerSystem& workers() { return *Systems().workerSystem; }
    static int Coins() { return Containers().GetZCoinNum(Me()); }
    // Takes away all coins first, so the result is exactly nNum whatever the character started
    // with.
    static void SetCoins(int nNum) {
        Containers().ReduceZCoinNum(Me(), Coins());
        Containers().AddZCoinNum(Me(), nNum);
    }
    static void BuildTent() { Systems().buildingSystem->CreateBuilding(kTent); }
    // Adds the worker without the hire window, so no fee, room or tool is asked. The pay state is
    // set outright, which lets a test choose whether he appears among those to be paid.
    static void Hire(int nID, bool bPaid) {
        workers().AddWorker(nID);
        workers().GetWorker(nID)->SetPayState(bPaid);
    }
    static std::vector<int> Team() {
        return Systems().characterSystem->GetCharacterSystemData(Me())->listTeamateNormal();
    }
    void OpenList(int nSelectID = 0) {
        ShowWnd(eUIWnd::UI_Game_Worker, sUI_Game_Worker{.nSelectID = nSelectID});
        game.Step(3);
    }
    // The callback keeps the bare pointer, so the counter handed in has to outlive the window.
    // With null the call is simply not counted.
    void OfferForHire(int nID, int* pCalled = nullptr) {
        ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle,
                sUI_Game_WorkerInviteSingle{.nWorkerID = nID, .onInviteCallback = [pCalled] {
                                                if (pCalled) ++*pCalled;
                                            }});
        game.Step(3);
    }
    template <class TItem>
    TItem& Row(std::string_view szList, int nIdentity) const {
        // Throws when no row matches, so a test stops there instead of clicking on nothing.
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->indentity() == static_cast<std::uint64_t>(nIdentity)) return *pRow;
        throw std::runtime_error("no such row");
    }
    template <class TItem>
    std::vector<std::uint64_t> Rows(std::string_view szList) const {
        // Rows that are switched off are left out, so the result is what the player sees, in the
        // order of the list.
        std::vector<std::uint64_t> listID;
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) listID.push_back(pRow->indentity());
        return listID;
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
};

TEST_F(WorkerWindows, HiringTakesTheFeeAndOpensTheListOnTheNewWorkerPaidForTheDay) {
    BuildTent();
    // Seven more than the fee, so that exactly 7 must remain.
    SetCoins(kFighterWage + 7);
    int nCalled = 0;
    OfferForHire(kFighter, &nCalled);
    game.Screenshot("worker_hire");

    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");

    ASSERT_TRUE(workers().IsOwnWorker(kFighter));
    // The fee covers the first day, so the new worker counts as paid and is not asked for again at
    // once.
    EXPECT_TRUE(workers().GetWorker(kFighter)->IsPayed());
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(nCalled, 1);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    // The list opens with the hired worker selected, not with whoever comes first.
    EXPECT_EQ(FindWnd<CUI_Game_Worker>()->GetSelectID(), kFighter);
}

// The fee is the day's wage, asked again each morning and paid for the first day on hiring, and the card says so in
// each language.
TEST_F(WorkerWindows, TheHireCardSaysTheFeeIsADays) {
    for (const auto& [eLanguage, szFee] :
         {std::pair{LanguageEnum::English, "Wage 25 a day, today's paid on hiring"},
          std::pair{LanguageEnum::ChineseSimplified, "每天工钱 25，今天的雇下时就付了"},
          std::pair{LanguageEnum::ChineseTraditional, "每天工錢 25，今天的僱下時就付了"}}) {
        // The language is changed while the card is closed, so each offer is filled in the new
        // one.
        CLanguageMgr::Instance().ChangeLanguage(eLanguage);
        OfferForHire(kFighter);
        EXPECT_TRUE(game.Sees(szFee)) << szFee;
        game.Press(engine::Key::Escape);
        game.Step(3);
    }
    // The loop ends in Traditional Chinese; this sets English again for the picture.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    OfferForHire(kFighter);
    game.Screenshot("worker_hire_fee_a_day_en");
}

TEST_F(WorkerWindows, HiringIsRefusedWithoutRoomOrCoinsAndForOneHiredAlready) {
    // Each case breaks one condition and meets the others, so the tip tells which was found: no
    // tent with coins enough, 24 coins for a fee of 25, or a worker who is already hired.
    struct Case {
        const char* szWhy;
        int nTents;
        int nCoins;
        bool bHiredAlready;
        int nTip;
    };
    for (const Case& tried :
         {Case{"no tent", 0, 100, false, kTextNoRoom}, Case{"too few coins", 1, kFighterWage - 1, false, kTextNoCoins},
          Case{"hired already", 1, 100, true, kTextAlreadyHired}}) {
        SCOPED_TRACE(tried.szWhy);
        // Starts the game anew for each case; the tent, coins and worker of an earlier one would
        // otherwise change the reason for the refusal.
        game.Restart();
        game.ArriveHome();
        for (int n = 0; n < tried.nTents; ++n) BuildTent();
        if (tried.bHiredAlready) Hire(kFighter, false);
        SetCoins(tried.nCoins);
        int nCalled = 0;
        OfferForHire(kFighter, &nCalled);

        ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");

        EXPECT_EQ(Coins(), tried.nCoins);
        EXPECT_EQ(workers().IsOwnWorker(kFighter), tried.bHiredAlready);
        // The opener is told only of a hiring that went through, and the card stays open after a
        // refusal.
        EXPECT_EQ(nCalled, 0);
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle));
        EXPECT_TRUE(game.Sees(Tr(tried.nTip)));
    }
}

TEST_F(WorkerWindows, ALoggerAsksForAnAxeWhichTheWindowListsAndHiringRefusesWithout) {
    BuildTent();
    SetCoins(100);
    OfferForHire(kLogger);
    engine::Node& row =
        game.Shown("UI_Game_WorkerInviteSingle/ScrollList_Ask").GetInChildren<CUIConditionSmallItem>()->GetNode();
    // Kept for the whole test. The window is closed and offered again further down, and the same
    // text is then read for its new colour.
    const engine::Text* pAsk = row.Find<engine::Text>("Lb_Text");
    ASSERT_NE(pAsk, nullptr);
    EXPECT_THAT(pAsk->GetText(), testing::HasSubstr("石斧"));
    // Red marks a condition that is not met; once an axe is carried the row goes back to the
    // default colour.
    EXPECT_EQ(pAsk->GetColor(), CUIDefine::sTextProp::redColor);

    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    // There is a tent and money enough, so the axe alone stands in the way, and no coins are
    // taken.
    EXPECT_TRUE(game.Sees(Tr(kTextNoAxe)));
    EXPECT_FALSE(workers().IsOwnWorker(kLogger));
    EXPECT_EQ(Coins(), 100);

    // Held, the row tells what it asks; let go, the explanation goes.
    game.PressPointer(*row.Find("Bt_Click"));
    game.Pass(0.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    game.Screenshot("worker_hire_asks");
    game.ReleasePointer();
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));

    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Close");
    // Put in the bag while the card is closed, so the condition is judged afresh on the next
    // offer.
    Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kStoneAxe, 1, false);
    OfferForHire(kLogger);
    EXPECT_EQ(pAsk->GetColor(), CUIDefine::sTextProp::defaultColor);
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    EXPECT_TRUE(workers().IsOwnWorker(kLogger));
    EXPECT_EQ(Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kStoneAxe), 1) << "only asked";
}

TEST_F(WorkerWindows, AFighterAsksForNothingButHisFee) {
    BuildTent();
    OfferForHire(kFighter);
    // With no condition to list, both the list and its heading are hidden.
    EXPECT_FALSE(game.IsShown("UI_Game_WorkerInviteSingle/ScrollList_Ask"));
    EXPECT_FALSE(game.IsShown("UI_Game_WorkerInviteSingle/Lb_Asks"));
}

TEST_F(WorkerWindows, AWorkerIsArmedFromTheBagAndTakesItOffAgain) {
    Hire(kFighter, true);
    Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kClub, 1, false);
    OpenList(kFighter);

    ClickAndStep("UI_Game_Worker/Slot_Shortcut");
    // The rows are identified by the item itself and not by its kind, so the identity is read from
    // the list and not taken from kClub.
    const auto listChoice = Rows<CUIWorkerChangeItem>("ScrollList_Change");
    // Just the club: while the slot is empty there is no row for taking something off.
    ASSERT_EQ(listChoice.size(), 1u);
    game.Screenshot("worker_list_arming");
    ClickAndStep(Row<CUIWorkerChangeItem>("ScrollList_Change", static_cast<int>(listChoice.front())).GetNode());

    const CEquipment* pWorn = Systems().equipmentSystem->GetEquipmentByType(ePart::Shortcut, kFighter);
    ASSERT_NE(pWorn, nullptr);
    EXPECT_EQ(pWorn->nConfigID(), kClub);
    EXPECT_EQ(Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kClub), 0);

    ClickAndStep("UI_Game_Worker/Slot_Shortcut");
    // Identity 0 is the row that takes off what is worn, and the club then goes back to the bag.
    ClickAndStep(Row<CUIWorkerChangeItem>("ScrollList_Change", 0).GetNode());
    EXPECT_EQ(Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kClub), 1);
}

TEST_F(WorkerWindows, OnlyItemsForTheWorkersTradeAreOffered) {
    Hire(kLogger, true);
    // The club is carried and the slot is empty, so the list can be empty only because a logger
    // may not use it.
    Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kClub, 1, false);
    OpenList(kLogger);

    ClickAndStep("UI_Game_Worker/Slot_Shortcut");

    EXPECT_THAT(Rows<CUIWorkerChangeItem>("ScrollList_Change"), IsEmpty());
    EXPECT_TRUE(game.IsShown("UI_Game_Worker/Panel_Change/Lb_None"));
}

TEST_F(WorkerWindows, AWorkerJoinsAndLeavesTheParty) {
    Hire(kLogger, true);
    Hire(kFighter, true);
    OpenList();
    // The list was opened without a selection, so the fighter is chosen by his row before the team
    // button acts on him.
    ClickAndStep(Row<CUIWorkerItem>("ScrollList_Worker", kFighter).GetNode());

    ClickAndStep("UI_Game_Worker/Bt_Team");
    EXPECT_THAT(Team(), ElementsAre(kFighter));
    EXPECT_EQ(workers().GetWorker(kFighter)->GetState(), eWorkerState::Fight);
    EXPECT_EQ(Row<CUIWorkerItem>("ScrollList_Worker", kFighter).m_pLb_State->GetText(), Tr(1981));
    game.Screenshot("worker_list");

    // The same button takes him out again once he is in the party.
    ClickAndStep("UI_Game_Worker/Bt_Team");
    EXPECT_THAT(Team(), IsEmpty());
}

TEST_F(WorkerWindows, AWorkerLetGoHandsBackHisGearAndLeavesHisWorkAndThePartyOnlyOnceAsked) {
    Hire(kFighter, true);
    Hire(kLogger, true);
    Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, kClub, 1, false);
    // Equips the first thing in the bag, which has to be the club. The ASSERT below, that no club
    // is left there, would stop the test if it were something else.
    Systems().equipmentSystem->EquipEquipment(
        Containers().GetContainerMaterialList(Me(), eContainerTypeEnum::Bag).front(), kFighter, Me());
    Systems().characterSystem->GetCharacterSystemData(Me())->AddTemateNormal(kFighter);
    const int nTent = Systems().buildingSystem->CreateBuilding(kTent);
    // Gives him a workplace besides his gear and his place in the party, so that the dismissal has
    // all three ties to undo.
    Systems().buildingSystem->AddWorker(nTent, kFighter);
    ASSERT_EQ(Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kClub), 0);
    OpenList(kFighter);

    ClickAndStep("UI_Game_Worker/Bt_Dismiss");
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    EXPECT_TRUE(workers().IsOwnWorker(kFighter)) << "no keeps him";

    ClickAndStep("UI_Game_Worker/Bt_Dismiss");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");

    EXPECT_FALSE(workers().IsOwnWorker(kFighter));
    EXPECT_EQ(Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kClub), 1);
    // The tent's list has to lose him too, or it would name a worker who is no longer employed.
    EXPECT_THAT(Systems().buildingSystem->GetWorkerList(nTent), IsEmpty());
    EXPECT_THAT(Team(), IsEmpty());
    EXPECT_THAT(Rows<CUIWorkerItem>("ScrollList_Worker"), ElementsAre(kLogger));
    // The selection moves on from the dismissed fighter to the remaining logger.
    EXPECT_EQ(FindWnd<CUI_Game_Worker>()->GetSelectID(), kLogger) << "the list shows the one who is left";
}

TEST_F(WorkerWindows, RenamingKeepsTheTypedNameAndRefusesAnEmptyOne) {
    Hire(kFighter, true);
    OpenList(kFighter);
    ClickAndStep("UI_Game_Worker/Bt_Rename");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker_Name));

    ClickAndStep("UI_Game_Worker_Name/InputField_Name");
    // Eight presses are enough to clear the present name, which the field starts with.
    for (int n = 0; n < 8; ++n) game.Press(engine::Key::Backspace);
    ClickAndStep("UI_Game_Worker_Name/Bt_Confirm");
    EXPECT_TRUE(game.Sees(Tr(kTextNameEmpty)));
    // An empty name is refused with a tip and the window stays, so the new name can be typed
    // straight away.
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker_Name));

    ClickAndStep("UI_Game_Worker_Name/InputField_Name");
    game.Type("阿虎");
    game.Screenshot("worker_rename");
    ClickAndStep("UI_Game_Worker_Name/Bt_Confirm");

    EXPECT_EQ(workers().GetWorker(kFighter)->szName(), "阿虎");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Worker_Name));
    // The list behind shows the new name as well, without being opened again.
    EXPECT_EQ(game.Shown("UI_Game_Worker/Panel_Detail/Lb_WorkerName").Get<engine::Text>()->GetText(), "阿虎");
}

TEST_F(WorkerWindows, WagesArePaidForAllThatAreChosenOrNotAtAll) {
    Hire(kFighter, false);
    Hire(kLogger, false);
    // Already paid for the day, so he must not be listed or counted in the total.
    Hire(kShopkeeper, true);
    // 26 coins are enough for the fighter's 25 but not for both, which come to 40.
    SetCoins(kFighterWage + 1);
    ShowWnd(eUIWnd::UI_Game_WorkerPay);
    game.Step(3);
    // The logger is listed first although the fighter was hired before him.
    EXPECT_THAT(Rows<CUIWorkerPayItem>("ScrollList_Pay"), ElementsAre(kLogger, kFighter));
    // Those listed are ticked from the start, so the total is 25 + 15 = 40 before any click.
    EXPECT_EQ(FindWnd<CUI_Game_WorkerPay>()->GetTotal(), kFighterWage + kLoggerWage);
    game.Screenshot("worker_pay");

    ClickAndStep("UI_Game_WorkerPay/Bt_Pay");
    EXPECT_TRUE(game.Sees(Tr(kTextNoCoins)));
    // Nobody is paid when the total cannot be met, even though the coins would have covered one of
    // the two.
    EXPECT_EQ(Coins(), kFighterWage + 1);
    EXPECT_FALSE(workers().GetWorker(kFighter)->IsPayed());

    // Unticking the logger brings the total down to 25, and 1 of the 26 coins is left after
    // paying.
    ClickAndStep(Row<CUIWorkerPayItem>("ScrollList_Pay", kLogger).m_pToggle->GetNode());
    EXPECT_EQ(FindWnd<CUI_Game_WorkerPay>()->GetTotal(), kFighterWage);
    ClickAndStep("UI_Game_WorkerPay/Bt_Pay");

    EXPECT_EQ(Coins(), 1);
    EXPECT_TRUE(workers().GetWorker(kFighter)->IsPayed());
    // The one left out stays unpaid, and the window closes all the same.
    EXPECT_FALSE(workers().GetWorker(kLogger)->IsPayed());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_WorkerPay));
}

TEST_F(WorkerWindows, ThePickerOffersIdleWorkersOfTheTradeAndRefusesOneWithoutATool) {
    Hire(kLogger, true);
    Hire(kShopkeeper, true);  // Another trade.
    Hire(kFighter, true);
    int nPicked = 0;
    int nRemoved = 0;
    // The callbacks write to the counters above by reference, so one pair of counters serves the
    // three openings. An nExist of 0 means that the post is free.
    const auto open = [&](bool bNeedWorkTool, int nExist) {
        ShowWnd(eUIWnd::UI_Game_SelectIdleWorker,
                sUI_Game_SelectIdleWorker{.nExistWorkerID = nExist,
                                          .nWorkerEnum = 4,
                                          .bNeedWorkTool = bNeedWorkTool,
                                          .onSelectCallback = [&](int nID) { nPicked = nID; },
                                          .onRemoveCallback = [&] { ++nRemoved; }});
        game.Step(3);
    };

    open(true, 0);
    EXPECT_THAT(Rows<CUIIdleWorkerItem>("UI_Game_SelectIdleWorker/ScrollList_Worker"), ElementsAre(kFighter));
    // With nobody at the post there is no one to remove, so that panel is hidden.
    EXPECT_FALSE(game.IsShown("UI_Game_SelectIdleWorker/Panel_Remove"));
    ClickAndStep(Row<CUIIdleWorkerItem>("UI_Game_SelectIdleWorker/ScrollList_Worker", kFighter).GetNode());
    // The fighter carries no tool. He is still listed, but a click gives the tip and the callback
    // is not run.
    EXPECT_EQ(nPicked, 0);
    EXPECT_TRUE(game.Sees(Tr(kTextNoWorkTool)));

    // The refusal left the window open, so it is hidden before it is shown again without the
    // demand for a tool.
    HideWnd(eUIWnd::UI_Game_SelectIdleWorker);
    open(false, 0);
    ClickAndStep(Row<CUIIdleWorkerItem>("UI_Game_SelectIdleWorker/ScrollList_Worker", kFighter).GetNode());
    EXPECT_EQ(nPicked, kFighter);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));

    // Names the fighter as the one at the post, which brings up the remove button missing from the
    // first opening.
    open(false, kFighter);
    game.Screenshot("worker_idle_picker");
    ClickAndStep("UI_Game_SelectIdleWorker/Bt_Remove");
    EXPECT_EQ(nRemoved, 1);
}

}  // namespace
