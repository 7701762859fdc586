/*
 * Plays the production windows inside a running game and checks both what they show and what the
 * building, the bag and the worker list hold afterwards. The usual path is to build a yard, hire a
 * worker, equip him, assign him and open the building through ReqOpearte, so that the window comes
 * up the way the game brings it up. Clicks and key presses are followed by a few game steps before
 * anything is read. Table rows needed beyond the test data are added before the building or worker
 * that uses them is created. Outputs are put straight into the building, so collecting can be
 * tested without waiting for a cycle to end.
 */
#include <gmock/gmock.h>

#include "buildings/building_base.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/text_ids.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/production_windows.h"
#include "windows/character/worker_windows.h"
#include "world/clock/clock_system.h"

namespace {

// Has to match the 9901 written out in the Building and Produce rows of the first test, which are
// what give this id a meaning.
constexpr int kSlowYard = 9901;
// Has to match the 1099 in the Unit and Worker rows that the closing test adds.
constexpr int kEmptyHanded = 1099;

class ProductionWindows : public GameTest {
protected:
    ProductionWindows() { game.ArriveHome(); }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static int InBag(int nItemID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nItemID);
    }
    // Returns the id of the building just made, which AddWorker, Open and the data getters take;
    // the config id passed in only picks its kind.
    static int Build(int nConfigID) {
        const int nID = buildings().CreateBuilding(nConfigID);
        buildings().BindBuilding(nID, kHome, 1);
        return nID;
    }
    /// A separate entry, not merged into one of the same item.
    static void AddOutput(int nBuildingID, int nItemID, int nNum) {
        // Entries are added on the building object, which is reached here through the concrete
        // system. The cast is to a reference, so a system of another class would throw
        // std::bad_cast and not yield null.
        dynamic_cast<CBuildingSystem&>(buildings())
            .GetBuilding(nBuildingID)
            ->AddWorkingOutputData(nItemID, nNum, false);
    }
    // AddWorker has to come first, because the worker it creates is looked up and used on the next
    // line without a null check.
    static void Hire(int nWorkerID) {
        Systems().workerSystem->AddWorker(nWorkerID);
        Systems().workerSystem->GetWorker(nWorkerID)->SetPayState(true);
    }
    // Equipping goes by the UID of one particular item, so the item is first put in the bag and
    // then found again by its config id. The last match is taken, and the list must not be empty,
    // as back() on an empty list is undefined.
    static void Dress(int nWorkerID, int nItemID) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nItemID, 1, false);
        const auto listItem = Containers().GetMaterielByConfigID(Me(), eContainerTypeEnum::Bag, nItemID);
        Systems().equipmentSystem->EquipEquipment(listItem.back()->UID(), nWorkerID, Me());
    }
    void Open(int nBuildingID) {
        buildings().ReqOpearte(nBuildingID);
        game.Step(3);
    }
    // Spot accepts a node path as well as a node, so callers can name a button or hand over a row
    // they have found.
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    // Looked up again at each call, so a second click goes to the row as it is then and not to one
    // held from before the first.
    engine::Node& ProductRow() const {
        return game.Shown("UI_Game_Produce/ScrollList_Target").GetInChildren<CUIProduceItem>()->GetNode();
    }
    // Dereferences the result unchecked, so the window has to exist by the time this is called.
    static CUI_Game_Produce& Window() { return *FindWnd<CUI_Game_Produce>(); }
    static std::string WoodName() { return FindConfig<sMaterialConfig>(kWood)->szStringName; }
};

TEST_F(ProductionWindows, CountsADayOfWholeCyclesWithTheToolsAndTalentsOfTheWorker) {
    struct Case {
        const char* szName;
        int nConfigID;
        std::vector<int> listItem;
        // The fraction is dropped: 86.4 shows as 86. In the slow yard 1.2 x 2 cycles gives 2.4 and
        // so 2, where 1.2 x 2.88 would give 3.456 and show as 3; that is how the case tells whole
        // cycles from partial ones.
        int nPerDay;
    } cases[] = {
        // Axe 1 with the talent's 20 percent: 1 x 120 / 100 x 72 cycles.
        {"axe", kLumberYard, {kStoneAxe}, 86},
        // And the hat's 15 percent: 1 x 135 / 100 x 72 = 97.2.
        {"axe and hat", kLumberYard, {kStoneAxe, kStrawHat}, 97},
        // 2880 / 1000 gives 2 whole cycles, not 2.88.
        {"slow yard", kSlowYard, {kStoneAxe}, 2},
        {"bare hands", kLumberYard, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from a restarted game, so the arrival and the table rows are repeated
        // inside the loop and not done once ahead of it.
        game.Restart();
        game.ArriveHome();
        // The first line of the text names the columns and each further line is a row; two commas
        // in a row leave a column empty, as Icon is here.
        AddTableRows(eGameConfigType::Building, "Id,Class,Name_Text,Desc_Text,Icon,WorkerEnum\n9901,1,慢伐木场,慢,,2");
        // MakeTime is the 1000 that divides 2880 in the slow yard's case. The material has to be
        // wood, since the text expected below names wood in every case.
        AddTableRows(eGameConfigType::Produce, "BuildingID,MaterialID,MakeTime,EffectEnum\n9901,5001,1000,1");
        const int nYard = Build(c.nConfigID);
        Hire(kLogger);
        for (const int nItem : c.listItem) Dress(kLogger, nItem);
        buildings().AddWorker(nYard, kLogger);

        Open(nYard);

        EXPECT_EQ(Window().NumPerDay(), c.nPerDay);
        // Number and name go in as a single argument with no space between them. With bare hands
        // the line is still expected, reading 0 and the wood's name.
        EXPECT_TRUE(game.Sees(Tr(kTextNumPerDay, fmt::format("{}{}", c.nPerDay, WoodName()))));
        // Holds for the bare-handed case as well: the slot tells whether someone is assigned, not
        // whether he makes anything.
        EXPECT_TRUE(game.IsShown("UI_Game_Produce/Bt_Worker/Panel_NotEmpty"));
    }
}

TEST_F(ProductionWindows, WithoutAWorkerTheSlotIsEmptyAndNothingIsMade) {
    const int nYard = Build(kLumberYard);
    Open(nYard);
    game.Screenshot("produce_empty");

    EXPECT_EQ(Window().NumPerDay(), 0);
    // A count of 0 also comes from a worker with bare hands, so the panels are what tell an empty
    // slot from a useless worker.
    EXPECT_TRUE(game.IsShown("UI_Game_Produce/Bt_Worker/Panel_Empty"));
    EXPECT_FALSE(game.IsShown("UI_Game_Produce/Bt_Worker/Panel_NotEmpty"));
}

TEST_F(ProductionWindows, CollectsTheFirstOutputAtEachClick) {
    const int nYard = Build(kLumberYard);
    Hire(kLogger);
    Dress(kLogger, kStoneAxe);
    buildings().AddWorker(nYard, kLogger);
    // Same item but different numbers, so the bag shows which entry was taken first: 3 and then 5,
    // where the other order would give 2 and then 5.
    AddOutput(nYard, kWood, 3);
    AddOutput(nYard, kWood, 2);
    Open(nYard);
    game.Screenshot("produce_waiting");
    ASSERT_TRUE(game.Sees("3"));

    ClickAndStep(ProductRow());
    EXPECT_EQ(InBag(kWood), 3);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, WoodName(), 3)));
    ClickAndStep(ProductRow());
    EXPECT_EQ(InBag(kWood), 5);
    EXPECT_TRUE(buildings().GetWorkingOutputDataList(nYard).empty());

    // The row is expected to outlive its last output, since ProductRow still has to find one to
    // click here.
    ClickAndStep(ProductRow());
    EXPECT_EQ(InBag(kWood), 5) << "nothing is left to collect";
}

TEST_F(ProductionWindows, TheWorkerIsChosenReplacedAndSentHomeThroughThePicker) {
    const int nYard = Build(kLumberYard);
    // The miner gets an axe too, so a missing tool cannot be the reason he is left out of the
    // picker.
    for (const int nWorker : {kLogger, kMiner}) {
        Hire(nWorker);
        Dress(nWorker, kStoneAxe);
    }
    // A second logger needs a row in both tables under the same id; the worker row's Enum 2 is
    // what makes him fit this yard.
    AddTableRows(eGameConfigType::Unit, "Id,Name_Text,Desc_Text,AvatarID,Class\n1098,二树,也是伐木工。,22,3");
    AddTableRows(eGameConfigType::Worker, "Id,Enum,Price,Talent\n1098,2,15,1600=1");
    Hire(1098);
    Dress(1098, kStoneAxe);
    Open(nYard);

    ClickAndStep("UI_Game_Produce/Bt_Worker");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_SelectIdleWorker));
    const auto listRow = game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker").GetAllInChildren<CUIIdleWorkerItem>();
    ASSERT_EQ(listRow.size(), 2u) << "the two loggers, not the miner";
    ClickAndStep(listRow.front()->GetNode());
    EXPECT_THAT(buildings().GetWorkerList(nYard), testing::ElementsAre(kLogger));
    game.Screenshot("produce_staffed");

    ClickAndStep("UI_Game_Produce/Bt_Worker");
    // The last row is expected to be 1098, who was hired last. Taking it from the end works
    // whether or not the logger already at work is still listed.
    ClickAndStep(game.Shown("UI_Game_SelectIdleWorker/ScrollList_Worker")
                     .GetAllInChildren<CUIIdleWorkerItem>()
                     .back()
                     ->GetNode());
    // ElementsAre fails on an extra element, so this also proves that choosing replaces the worker
    // and does not add a second one.
    EXPECT_THAT(buildings().GetWorkerList(nYard), testing::ElementsAre(1098)) << "the first one went";

    ClickAndStep("UI_Game_Produce/Bt_Worker");
    ClickAndStep("UI_Game_SelectIdleWorker/Bt_Remove");
    EXPECT_TRUE(buildings().GetWorkerList(nYard).empty());
    EXPECT_TRUE(game.IsShown("UI_Game_Produce/Bt_Worker/Panel_Empty"));
}

TEST_F(ProductionWindows, ClosingWarnsOfAWorkerWhoseToolDoesNoWork) {
    // A worker with no hand item at all counts as one with a useless tool.
    AddTableRows(eGameConfigType::Unit, "Id,Name_Text,Desc_Text,AvatarID,Class\n1099,空手,什么也没拿。,22,3");
    AddTableRows(eGameConfigType::Worker, "Id,Enum,Price,Talent\n1099,2,15,1600=1");
    // Makes sure the second round of the loop really tests an empty hand and not some item the new
    // worker came with.
    ASSERT_EQ(Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kEmptyHanded),
              nullptr);
    for (const int nWorker : {kLogger, kEmptyHanded}) {
        SCOPED_TRACE(nWorker);
        const int nYard = Build(kLumberYard);
        Hire(nWorker);
        buildings().AddWorker(nYard, nWorker);
        Open(nYard);

        // Escape is tried first and the close button further down, as both ways out have to pass
        // the same warning.
        game.Press(engine::Key::Escape);
        game.Step(3);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
        EXPECT_TRUE(game.Sees(Tr(kTextToolWarning)));
        // Taken in one round only, as both rounds would use the same picture name.
        if (nWorker == kLogger) game.Screenshot("produce_tool_warning");
        ClickAndStep("UI_Game_TipsWnd/Bt_No");
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Produce)) << "no keeps the window";

        ClickAndStep("UI_Game_Produce/Bt_Close");
        ClickAndStep("UI_Game_TipsWnd/Bt_Yes");
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Produce));
        // Releases the home site before the next Build binds another building to it.
        buildings().UnBindBuilding(nYard);
    }

    const int nYard = Build(kLumberYard);
    // The logger is still hired from the first round of the loop, so all he lacks is a tool that
    // works.
    Dress(kLogger, kStoneAxe);
    buildings().AddWorker(nYard, kLogger);
    Open(nYard);
    ClickAndStep("UI_Game_Produce/Bt_Close");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Produce)) << "a working tool closes at once";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
}

TEST_F(ProductionWindows, FollowsTheClockAStepBehindTheBuilding) {
    const int nYard = Build(kLumberYard);
    Hire(kLogger);
    Dress(kLogger, kStoneAxe);
    buildings().AddWorker(nYard, kLogger);
    Open(nYard);
    const auto& row = *game.Shown("UI_Game_Produce/ScrollList_Target").GetInChildren<CUIProduceItem>();
    IClockSystem& clock = *Systems().clockSystem;

    for (int nTick = 0; nTick < 3; ++nTick) {
        SCOPED_TRACE(nTick);
        // Read before the clock moves, because this old value is what the slider has to show
        // afterwards.
        const float fBefore = buildings().GetWorkingInputData(nYard, 0).fProgress;
        // No game step follows, so the slider and the building both have to change within this
        // call.
        clock.AddGameTime(30);
        EXPECT_FLOAT_EQ(row.m_pSlider_Progress->GetValue(), fBefore) << "the window is told before the building";
        // Without this the check above would also pass if nothing moved at all. It needs the
        // progress to keep rising over all three ticks, 90 in game time.
        EXPECT_GT(buildings().GetWorkingInputData(nYard, 0).fProgress, fBefore);
    }
}

TEST_F(ProductionWindows, TheWorkshopWithoutWorkerRedrawsEverySecondWhileOpen) {
    const int nBox = Build(kBeeBox);
    buildings().ReqOpearte(nBox);
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ProduceWithoutWorker));
    game.Screenshot("produce_without_worker");
    // The row is held by reference and read again after the window is closed, so closing has to
    // hide the window without destroying its rows.
    auto& row = *game.Shown("UI_Game_ProduceWithoutWorker/ScrollList_Target").GetInChildren<CUIProduceItem>();
    EXPECT_FALSE(game.IsShown("UI_Game_ProduceWithoutWorker/Bt_Worker"));

    AddOutput(nBox, 4007, 4);
    // A little over a second, so that at least one of the redraws made every second falls within
    // it; nothing else here tells the window of the new output.
    game.Pass(1.2f);
    EXPECT_EQ(row.m_pLb_Num->GetText(), "4") << "seen within the second";
    EXPECT_FLOAT_EQ(row.m_pSlider_Progress->GetValue(), 0);

    ClickAndStep("UI_Game_ProduceWithoutWorker/Bt_Close");
    AddOutput(nBox, 4007, 1);
    game.Pass(1.2f);
    EXPECT_EQ(row.m_pLb_Num->GetText(), "4") << "no redraw once closed";
}

}  // namespace
