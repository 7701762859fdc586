/*
 * Tests three small windows: picking a number, dismantling an item and repairing one. Each test
 * opens its window with a record that carries the item or the limit, and where needed a callback,
 * then works the controls by name. Results are read from the callback, the bag, the item's
 * durability and the notices on screen. For a repair that is to go through, GiveClubRepairCost
 * must run before Open, because it sets the owner that Open passes on.
 */
#include "combat/entity.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/input_field.h"
#include "item_test.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "ui/ui_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

class PickNumber : public ItemTest {
protected:
    PickNumber() { game.ArriveHome(); }

    void Open(int nMaxNum) {
        ShowWnd(eUIWnd::UI_Game_PickNumber,
                sUI_Game_PickNumber{.szIcon = "icon_wood.png",
                                    .szName = "木头",
                                    .szButtonText = "放入",
                                    .nMaxNum = nMaxNum,
                                    .retData = kWood,
                                    .callback = [this](const engine::Any& receipt, int nNum) {
                                        // The window hands retData back as the receipt. One that
                                        // does not hold an int is stored as 0, so a lost receipt
                                        // fails the comparison with kWood.
                                        listAnswer.emplace_back(receipt.GetOr(0), nNum);
                                    }});
        game.Step(2);
    }
    std::string Typed() { return game.Shown("InputField_Num").Get<engine::InputField>()->GetText(); }
    // Replaces the whole text: the caret goes to the end, ten backspaces clear more digits than
    // any count used here, and Return enters the new text, after which the tests read the clamped
    // value.
    void TypeCount(const std::string& szText) {
        game.Click("InputField_Num");
        game.Press(engine::Key::End);
        for (int i = 0; i < 10; ++i) game.Press(engine::Key::Backspace);
        game.Type(szText);
        game.Press(engine::Key::Return);
    }

    std::vector<std::pair<int, int>> listAnswer;
};

TEST_F(PickNumber, ClampsWhatIsTypedAndConfirmsTheCountShown) {
    Open(12);
    game.Screenshot("items/pick_number");
    // With a maximum of 12, 40 becomes 12 and 0 becomes 1, the least that can be picked. Two
    // clicks on add then lead from 1 to 3, the count that is confirmed.
    TypeCount("40");
    EXPECT_EQ(Typed(), "12");
    TypeCount("0");
    EXPECT_EQ(Typed(), "1");
    game.Click("Bt_Add");
    game.Click("Bt_Add");
    EXPECT_EQ(Typed(), "3");
    game.Click("Bt_Confirm");
    EXPECT_THAT(listAnswer, ElementsAre(Pair(kWood, 3)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
}

TEST_F(PickNumber, GivesTheMaximumForAllAndNothingForEscape) {
    Open(7);
    game.Press(engine::Key::Escape);
    Open(7);
    game.Click("Bt_All");
    // A single answer covers both openings: Escape added nothing, and the button for all gave the
    // maximum of 7 without a separate confirm.
    EXPECT_THAT(listAnswer, ElementsAre(Pair(kWood, 7)));
}

TEST_F(PickNumber, NeverOpensWithoutAnythingToPick) {
    for (const int nMaxNum : {0, -3}) {
        Open(nMaxNum);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_PickNumber)) << nMaxNum;
    }
    // With a maximum of 1 the range is a single value, so neither button has anywhere to go, but
    // confirming still answers.
    Open(1);
    EXPECT_FALSE(game.Shown("Bt_Add").Get<engine::Button>()->IsInteractable());
    EXPECT_FALSE(game.Shown("Bt_Reduce").Get<engine::Button>()->IsInteractable());
    game.Click("Bt_Confirm");
    EXPECT_THAT(listAnswer, ElementsAre(Pair(kWood, 1)));
}

class Dismantle : public ItemTest {
protected:
    Dismantle() { game.ArriveHome(); }
};

TEST_F(Dismantle, GivesBackEachYieldPerUnitAndTheFittedPartsOnce) {
    // Keeps the UID and not the pointer, since the club is gone by the time the refit record is
    // checked.
    const engine::Uid uClub = Give(1002, 1)->UID();  // A bladed club: a log and a stone.
    refits().AddRefit(uClub, kGrip);
    bool bCalled = false;
    ShowWnd(eUIWnd::UI_Game_Dismantle,
            sUI_Game_Dismantle{
                .uMaterialUID = uClub, .nOwnerCustomID = kPlayer, .onDismantleCallback = [&] { bCalled = true; }});
    game.Step(2);
    game.Screenshot("items/dismantle");
    EXPECT_FALSE(game.IsShown("Bt_ConfirmAll"));

    game.Click("Bt_Confirm");

    // No step lies between the click and these checks, so the dismantling must be done within the
    // click. The step further down is for the notices.
    EXPECT_TRUE(bCalled);
    EXPECT_THAT(Bag(), ElementsAre(Pair(kWood, 1), Pair(5006, 1), Pair(kGrip, 1)));
    // The grip is back in the bag, so the club's record of it must go, or the part would count
    // twice.
    EXPECT_FALSE(refits().IsRefit(uClub));
    game.Step(2);
    EXPECT_TRUE(game.Sees("获得 木头 ×1"));
    EXPECT_TRUE(game.Sees("获得 皮革握把 ×1"));
}

}  // namespace

namespace {

class Repair : public ItemTest {
protected:
    Repair() { game.ArriveHome(); }

    /// What mending the club costs: two logs and two of iron, in the bag of a character who stands in the scene.
    void GiveClubRepairCost() {
        engine::Node& owner = Spawn("from: combat/fighter\nCEntity: {nCustomID: 1}");
        game.Step();
        // Stays at its default in tests that do not call this method, and Open then passes that
        // default on.
        ownerUID = owner.Get<CEntity>()->UID;
        containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kWood, 2, false);
        containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, 5003, 2, false);
    }

    CMaterial* WornClub(int nEndurance) {
        CMaterial* pClub = Give(kClub);
        pClub->SetEndurance(nEndurance, false);
        return pClub;
    }
    void Open(CMaterial* pItem, std::function<void()> onSucc = nullptr) {
        ShowWnd(eUIWnd::UI_Game_Repair, sUI_Game_Repair{.uMaterialUID = pItem->UID(),
                                                        .nOwnerCustomID = kPlayer,
                                                        .nOwnerUID = ownerUID,
                                                        .onSuccCallback = std::move(onSucc)});
        game.Step(3);
    }

    engine::Uid ownerUID{};
};

TEST_F(Repair, MendsAWornItemToFullAfterItsBarHasRun) {
    CMaterial* pClub = WornClub(0);
    GiveClubRepairCost();
    bool bTold = false;
    Open(pClub, [&] { bTold = true; });
    game.Screenshot("items/repair");
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Pass(1);
    // One second in, the bar is still running and nothing is mended yet; durability jumps from 0
    // to 60 once it ends, within 3.5 seconds in all.
    EXPECT_EQ(pClub->nEndurance(), 0);
    game.Pass(2.5f);
    EXPECT_EQ(pClub->nEndurance(), 60);
    EXPECT_TRUE(bTold);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Repair));
    // Both logs given as the cost are spent.
    EXPECT_EQ(containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kWood), 0);
}

TEST_F(Repair, RefusesAnItemThatIsAsGoodAsNew) {
    // The cost is at hand and its owner stands in the scene, which leaves the full durability as
    // the reason for the refusal.
    GiveClubRepairCost();
    Open(Give(kClub));
    // A refused repair is clicked on another button than the one that confirms.
    game.Click("Panel_SliderButton/Bt_ButtonBlock");
    game.Step(2);
    EXPECT_TRUE(game.Sees("已经完好无损"));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Repair));
}

// Opened on a club as good as new, with nothing to pay for it, the window says so at once, and shows no costs in red
// that would read as the reason; its button still answers with the same words.
TEST_F(Repair, SaysAtOnceThatAnItemAsGoodAsNewNeedsNoMendingAndShowsNoCosts) {
    CMaterial* pClub = Give(kClub);
    Open(pClub);
    game.Pass(0.3f);
    game.Screenshot("items/repair_as_good_as_new");
    EXPECT_TRUE(game.Sees("已经完好无损"));
    EXPECT_FALSE(game.IsShown("UI_Game_Repair/Panel_Condition"));
    EXPECT_FALSE(game.IsShown("UI_Game_Repair/Panel_Blueprint"));
    // Puts time between the words shown on opening and those that answer the click.
    game.Pass(3);
    game.Click("Panel_SliderButton/Bt_ButtonBlock");
    game.Step(2);
    EXPECT_TRUE(game.Sees("已经完好无损"));
    EXPECT_EQ(pClub->nEndurance(), 60);
}

TEST_F(Repair, WaitsForTheBlueprintThatTheItemDependsOn) {
    CMaterial* pAxe = Give(1007);  // The steel hammer needs the forge blueprint.
    // Worn on purpose: at full durability the window would refuse for that reason and the
    // blueprint would not be tested.
    pAxe->SetEndurance(5, false);
    Open(pAxe);
    EXPECT_TRUE(game.IsShown("Panel_Blueprint"));
    game.Click("Panel_SliderButton/Bt_ButtonBlock");
    game.Step(2);
    EXPECT_TRUE(game.Sees("无法修理"));
    EXPECT_EQ(pAxe->nEndurance(), 5);
}

}  // namespace
