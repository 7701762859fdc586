#include <gmock/gmock.h>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "journeys/setting_out.h"
#include "player/character_system.h"
#include "support/game/ids.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/character/worker_windows.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

constexpr int kDashusFee = 15;
constexpr engine::Vec2 kBesideDashu{7.8f, 7.3f};
// The party button's two labels.
constexpr const char* kTakeAlong = "加入队伍";
constexpr const char* kLeaveBehind = "离开队伍";

/// Ahe at home on the afternoon that she has put up the tent, as the story leaves her: Dashu the logger waits in town
/// to be hired, and her bag holds the stone axe that he asks for.
class WorkerJourney : public SettingOutJourney {
protected:
    WorkerJourney() : SettingOutJourney(sKept{"after_the_tent"}) {}

    static int Coins() { return Systems().containerSystem->GetZCoinNum(kPlayer); }
    static CWorker* Dashu() { return Systems().workerSystem->GetWorker(kDashu); }
    template <class TItem>
    engine::Node& FirstRow(std::string_view szList) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) return pRow->GetNode();
        throw std::runtime_error("the list is empty");
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    /// Walks up to Dashu, where he waits by the square, and speaks to him.
    void AskDashu() {
        WalkTo(kBesideDashu);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 3);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    }
    /// Hires Dashu by the square, as soon as he offers himself, and hears Aunt Gui out; his window is then up.
    void HireDashu() {
        GoToTown();
        game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
        AskDashu();
        ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
        ListenToTheEnd();
        ListenToTheEnd();
    }
    /// From his window, which opens once he is hired: she hands him the stone axe from her bag.
    void HandDashuTheAxe() {
        ClickAndStep("UI_Game_Worker/Slot_Shortcut");
        ClickAndStep(FirstRow<CUIWorkerChangeItem>("ScrollList_Change"));
    }
};

TEST_F(WorkerJourney, HiresArmsRenamesAndPaysAWorker) {
    // Dashu offers himself by the square, once she has a tent for him.
    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    AskDashu();
    game.Pass(0.5f);
    // A logger asks for an axe, which her bag holds.
    EXPECT_TRUE(game.Sees("1/1 石斧"));
    game.Screenshot("journeys/worker_1_the_offer");
    const int nCoins = Coins();
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu));
    EXPECT_EQ(Coins(), nCoins - kDashusFee);
    // Aunt Gui has her say about the hire and about the quarry; then his window comes up.
    ListenToTheEnd();
    ListenToTheEnd();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));

    HandDashuTheAxe();
    const CEquipment* pHeld =
        Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kDashu);
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(pHeld->nConfigID(), kStoneAxe);
    EXPECT_EQ(InBag(kStoneAxe), 0);

    ClickAndStep("UI_Game_Worker/Bt_Rename");
    ClickAndStep("UI_Game_Worker_Name/InputField_Name");
    for (int n = 0; n < 8; ++n) game.Press(Key::Backspace);
    game.Type("阿虎");
    ClickAndStep("UI_Game_Worker_Name/Bt_Confirm");
    EXPECT_EQ(Dashu()->szName(), "阿虎");
    game.Screenshot("journeys/worker_2_renamed");
    game.Press(Key::Escape);
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Worker));

    // Home, and in the hay through the night: the morning comes, and the wage is due.
    ASSERT_TRUE(Dashu()->IsPayed()) << "his fee pays for the day that he is hired";
    ComeHome();
    NapInTheHayUntil([] { return !Dashu()->IsPayed(); });
    ASSERT_FALSE(Dashu()->IsPayed());

    const int nBeforeTheWage = Coins();
    ClickAndStep("Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    EXPECT_TRUE(game.Sees("阿虎"));
    ClickAndStep("UI_Game_Worker/Bt_Pay");
    game.Screenshot("journeys/worker_3_the_wage");
    ClickAndStep("UI_Game_WorkerPay/Bt_Pay");

    EXPECT_TRUE(Dashu()->IsPayed());
    EXPECT_EQ(Coins(), nBeforeTheWage - kDashusFee);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_WorkerPay));
    EXPECT_FALSE(game.IsShown("UI_Game_Worker/Bt_Pay"));
}

// Dashu read "Paid" as soon as he was hired, and no task had asked to pay him: hiring pays his first day, and the
// hire's card and his window say so. Offered by the square, the card names his wage for a day and that today's is
// paid on hiring; once hired, his window says that today is paid for, and offers no pay button.
TEST_F(WorkerJourney, TheHireSaysThatItPaysHisFirstDay) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    AskDashu();
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(fmt::format("Wage {} a day, today's paid on hiring", kDashusFee)));
    game.Screenshot("journeys/worker_hire_pays_the_first_day_card");
    const int nCoins = Coins();
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ASSERT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu));
    EXPECT_EQ(Coins(), nCoins - kDashusFee) << "hiring pays his first day";
    ListenToTheEnd();
    ListenToTheEnd();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    game.Step(2);
    EXPECT_TRUE(Dashu()->IsPayed());
    EXPECT_TRUE(game.Sees("Paid for today"));
    EXPECT_FALSE(game.IsShown("UI_Game_Worker/Bt_Pay")) << "today is paid, and she is asked to pay again";
    game.Screenshot("journeys/worker_hire_pays_the_first_day_window");
}

/// The card of that name among the notices that wait to be read, if one is there.
CUIInputNotifyItem* NoticeCard(std::string_view szName) {
    const engine::Node* pPanel = engine::Scenes::FindNode("Panel_Notify");
    if (!pPanel) return nullptr;
    for (CUIInputNotifyItem* pCard : pPanel->GetAllInChildren<CUIInputNotifyItem>()) {
        if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed() && pCard->m_pLb_Name &&
            pCard->m_pLb_Name->GetText() == szName)
            return pCard;
    }
    return nullptr;
}

// The playtest answered the morning's "Wages are due" with Yes and heard nothing of what was paid, or not: the card
// says that nothing is paid yet and where she pays, Yes pays nothing, and the pay window says what it paid and to whom.
// The next read a Yes and a No under the card that answered no question: it says what each of them does, and does it.
TEST_F(WorkerJourney, TheMorningsPaydaySaysWhereToPayAndThePayWindowSaysWhatItPaid) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    HireDashu();
    game.Press(Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);
    ComeHome();
    NapInTheHayUntil([] { return !Dashu()->IsPayed(); });
    ASSERT_FALSE(Dashu()->IsPayed());

    // The card of the wages comes in with the morning, and tapped it says what is due and where it is paid.
    game.StepUntil([] { return NoticeCard("Payday") != nullptr; }, 5);
    ASSERT_NE(NoticeCard("Payday"), nullptr);
    game.Pass(1);
    ClickAndStep(NoticeCard("Payday")->m_pBt_Select->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(game.Sees("Wages are due"));
    EXPECT_TRUE(game.Sees("today's wages are not paid yet"));
    EXPECT_TRUE(game.Sees("press the workers' button right of the move stick, choose a worker, then Pay wages"));
    EXPECT_TRUE(game.Sees("\"Yes\" puts this card away; \"No\" keeps it here."));
    game.Pass(0.5f);
    game.Screenshot("journeys/worker_5_payday_card");
    // No keeps the card, to be read again; in Chinese too it says what its two buttons do.
    const int nCoins = Coins();
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    game.Pass(0.5f);
    ASSERT_NE(NoticeCard("Payday"), nullptr);
    EXPECT_FALSE(Dashu()->IsPayed());
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
    game.Step(2);
    ASSERT_NE(NoticeCard("发工资"), nullptr) << "the card reads in the language chosen";
    ClickAndStep(NoticeCard("发工资")->m_pBt_Select->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(game.Sees("选“是”收起卡片，选“否”留着它。"));
    game.Pass(0.5f);
    game.Screenshot("journeys/worker_5_payday_card_cn");
    ClickAndStep("UI_Game_TipsWnd/Bt_No");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    ASSERT_NE(NoticeCard("Payday"), nullptr);
    ClickAndStep(NoticeCard("Payday")->m_pBt_Select->GetNode());
    // Yes puts the card away, and pays nobody.
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    game.Pass(0.5f);
    EXPECT_EQ(NoticeCard("Payday"), nullptr);
    EXPECT_FALSE(Dashu()->IsPayed());
    EXPECT_EQ(Coins(), nCoins);

    // Where the card says: the workers' button, then Pay wages, in his window and in the pay window.
    ClickAndStep("Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    ClickAndStep("UI_Game_Worker/Bt_Pay");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_WorkerPay));
    ClickAndStep("UI_Game_WorkerPay/Bt_Pay");
    EXPECT_TRUE(Dashu()->IsPayed());
    EXPECT_EQ(Coins(), nCoins - kDashusFee);
    const std::string szPaid = fmt::format("Paid {} coins in wages: {}", kDashusFee, Dashu()->szName());
    EXPECT_TRUE(game.Sees(szPaid)) << szPaid;
    game.Pass(0.3f);
    game.Screenshot("journeys/worker_6_wages_paid");
}

TEST_F(WorkerJourney, DashuLetGoHandsBackTheAxeAndWaitsBySquareToBeHiredAgain) {
    HireDashu();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    HandDashuTheAxe();
    ASSERT_EQ(InBag(kStoneAxe), 0);

    // She thinks better of it, and lets him go: the axe comes back to her bag.
    ClickAndStep("UI_Game_Worker/Bt_Dismiss");
    ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
    EXPECT_FALSE(Systems().workerSystem->IsOwnWorker(kDashu));
    EXPECT_EQ(InBag(kStoneAxe), 1);
    EXPECT_TRUE(game.Sees("还没有工人"));
    game.Press(Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);

    // He is back by the square, and takes her on again at his fee.
    game.StepUntil([] { return StoryState(kLoggerBack) == 30; }, 2);
    EXPECT_EQ(StoryState(kWelcome), 50) << "the story goes on as it was";
    WalkTo(kBesideDashu);
    game.Screenshot("journeys/worker_4_back_by_the_square");
    AskDashu();
    const int nCoins = Coins();
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu));
    EXPECT_EQ(Coins(), nCoins - kDashusFee);
    EXPECT_EQ(StoryState(kLoggerBack), 20);
}

// His window named the party button by its template each time it opened: with Dashu in her party, it still offered to
// take him along.
TEST_F(WorkerJourney, ThePartyButtonSaysWhatItDoesEachTimeHisWindowOpens) {
    HireDashu();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    const auto label = [&] { return game.Shown("UI_Game_Worker/Bt_Team").GetInChildren<engine::Text>()->GetText(); };
    EXPECT_EQ(label(), kTakeAlong);
    ClickAndStep("UI_Game_Worker/Bt_Team");
    ASSERT_THAT(CurrentCharacterRecord()->listTeamateNormal(), testing::Contains(kDashu));
    EXPECT_EQ(label(), kLeaveBehind);

    for (int nTime = 0; nTime < 2; ++nTime) {
        game.Press(Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); }, 3);
        ClickAndStep("Bt_Worker");
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
        EXPECT_EQ(label(), kLeaveBehind) << "opened again " << nTime + 1 << " time(s)";
    }
    game.Screenshot("journeys/worker_5_in_her_party");
    ClickAndStep("UI_Game_Worker/Bt_Team");
    EXPECT_EQ(label(), kTakeAlong);
}

}  // namespace
