/*
 * Tests the furnace window and the two count pickers it opens, one for material and one for fuel.
 * The furnace tests work on a real furnace bound at home: they load it through the window or
 * straight through the building system, let the clock run and compare window, bag and building.
 * The picker tests open the pickers alone and collect their answers in a list. The window is
 * opened anew after a change made behind its back, so that it is read from fresh data.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/building_window_records.h"
#include "windows/buildings/furnace_pick_number_record.h"
#include "windows/buildings/furnace_window.h"
#include "world/scene_system.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// An input entry reduced to kind and count, so that whole queues can be compared in one matcher.
struct Stack {
    int nConfigID = 0;
    int nNum = 0;
    bool operator==(const Stack&) const = default;
    // Found by the test library through the argument's type; a failed match then prints "4 of" and
    // the kind's ID instead of raw bytes.
    friend void PrintTo(const Stack& stack, std::ostream* os) { *os << stack.nNum << " of " << stack.nConfigID; }
};

/// Types over the count of the picker that is shown.
void TypeCountInto(Game& game, const std::string& szText) {
    game.Click("InputField_Num");
    // The caret goes to the end because Backspace removes what stands before it. Ten strokes clear
    // a count of up to ten characters, and Return hands the new text over to the picker.
    game.Press(engine::Key::End);
    for (int i = 0; i < 10; ++i) game.Press(engine::Key::Backspace);
    game.Type(szText);
    game.Press(engine::Key::Return);
}

class FurnaceWindow : public GameTest {
protected:
    FurnaceWindow() {
        game.ArriveHome();
        nFurnace = buildings().CreateBuilding(kFurnace);
        // The furnace is bound before any test opens the window; its ID is kept because the
        // window's record and the checks both go by it.
        buildings().BindBuilding(nFurnace, kHome, 1);
    }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static void Give(int nConfigID, int nNum) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    static int Bag(int nConfigID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    // Gives the queue in the order the furnace holds it, which ElementsAre compares as well.
    std::vector<Stack> Inputs() const {
        std::vector<Stack> listStack;
        for (const auto& input : buildings().GetWorkingInputDataList(nFurnace))
            listStack.push_back({input.nConfigID, input.nNum});
        return listStack;
    }
    void Open() {
        ShowWnd(eUIWnd::UI_Game_Furnace, sUI_Game_Furnace{nFurnace});
        game.Step(3);
    }
    void Reopen() {
        HideWnd(eUIWnd::UI_Game_Furnace);
        // A step between hiding and showing lets the closing be worked off before the window is
        // asked for again.
        game.Step();
        Open();
    }
    /// Real seconds of the running clock.
    void PassSeconds(int nSeconds) { game.PassGameTime(std::chrono::seconds(nSeconds * 30)); }

    template <class TItem>
    std::vector<TItem*> Rows(std::string_view szList) const {
        std::vector<TItem*> listRow;
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) listRow.push_back(pRow);
        return listRow;
    }
    // What the identity means depends on the list: the warehouse goes by the item's config ID, the
    // products by their place in the list, from 0. A cell that is not there throws.
    engine::Node& Cell(std::string_view szList, int nIdentity) const {
        for (auto* pRow : Rows<CScrollListItem>(szList))
            if (pRow->indentity() == static_cast<std::uint64_t>(nIdentity)) return pRow->GetNode();
        throw std::runtime_error("no such cell");
    }
    std::string TextOf(std::string_view szPath) const { return game.Shown(szPath).Get<engine::Text>()->GetText(); }
    void TypeCount(const std::string& szText) { TypeCountInto(game, szText); }

    int nFurnace = 0;
};

TEST_F(FurnaceWindow, TheWorkerSlotShowsAnOwnedWorkerWithHisPayAndAnEmptyPlaceOtherwise) {
    Open();
    EXPECT_TRUE(game.IsShown("Bt_Worker/Panel_Empty"));
    EXPECT_FALSE(game.IsShown("Bt_Worker/Panel_NotEmpty"));
    HideWnd(eUIWnd::UI_Game_Furnace);

    Systems().workerSystem->AddWorker(kFighter);
    // The worker is owned and paid before he is put to the furnace, so the slot shows his name
    // without a pay notice.
    Systems().workerSystem->GetWorker(kFighter)->SetPayState(true);
    buildings().AddWorker(nFurnace, kFighter);
    Open();
    ASSERT_TRUE(game.IsShown("Bt_Worker/Panel_NotEmpty"));
    EXPECT_FALSE(game.IsShown("Bt_Worker/Panel_Empty"));
    EXPECT_EQ(TextOf("Bt_Worker/Lb_Name"), Systems().workerSystem->GetWorker(kFighter)->szName());
    EXPECT_FALSE(game.IsShown("Bt_Worker/Panel_WorkerState"));

    Systems().workerSystem->GetWorker(kFighter)->SetPayState(false);
    Reopen();
    game.Screenshot("buildings/furnace_unpaid_worker");
    ASSERT_TRUE(game.IsShown("Bt_Worker/Panel_WorkerState"));
    EXPECT_EQ(TextOf("Bt_Worker/Lb_WorkerState"), Tr(Texts::kUnpaid));
    // Nothing has changed since the last opening. The notice must show again all the same, and not
    // just when the pay state turns.
    Reopen();
    EXPECT_TRUE(game.IsShown("Bt_Worker/Panel_WorkerState")) << "the same picture twice";

    // The worker is dismissed in the worker system and the test does not take him off the furnace
    // itself, so the window has to ask whether he is still owned.
    Systems().workerSystem->RemoveWorker(kFighter);
    Reopen();
    EXPECT_TRUE(game.IsShown("Bt_Worker/Panel_Empty")) << "a dismissed worker leaves the slot empty";
    EXPECT_FALSE(game.IsShown("Bt_Worker/Panel_NotEmpty"));
}

TEST_F(FurnaceWindow, LoadsNoMoreThanTheBagStillHoldsWhenThePickerAnswers) {
    Give(kIronOre, 7);
    Open();
    const auto listSlot = Rows<CUIFurnaceInputItem>("ScrollList_Input");
    ASSERT_EQ(listSlot.size(), 2u) << "a big place and a small one";
    EXPECT_FALSE(game.IsShown("ScrollList_Input/Panel_NotEmpty"));

    game.Click(Cell("ScrollList_Warehouse", kIronOre));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FurnacePickNumber));
    TypeCount("6");
    // Three of the seven ores leave the bag after 6 was typed. Four are left, so confirming loads
    // 4: the count is cut to what the bag holds at the answer, not at the opening.
    Containers().RemoveMaterialFromContainer(Me(), eContainerTypeEnum::Bag, kIronOre, 3, true);
    game.Click("UI_Game_FurnacePickNumber/Bt_Confirm");
    game.Step(2);

    EXPECT_THAT(Inputs(), ElementsAre(Stack{kIronOre, 4}));
    EXPECT_EQ(Bag(kIronOre), 0);
    EXPECT_EQ(TextOf("ScrollList_Input/Lb_Num"), "4");
    // With its last ore loaded, the kind disappears from the warehouse list.
    EXPECT_THAT(Rows<CUIMaterialItem>("ScrollList_Warehouse"), IsEmpty());
}

TEST_F(FurnaceWindow, AFullFurnaceIsToldSoBeforeAnyPickerOpens) {
    Give(kIronOre, 7);
    // Two entries take both input places, though each holds a single unit: places count here, not
    // units. The click on the ore is then answered by a message and no picker.
    buildings().AddWorkingInputData(nFurnace, kScrap, 1, -1);
    buildings().AddWorkingInputData(nFurnace, kScrap, 1, -1);
    Open();

    game.Click(Cell("ScrollList_Warehouse", kIronOre));
    game.Step(2);

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FurnacePickNumber));
    EXPECT_TRUE(game.Sees(Tr(kTextFull)));
}

TEST_F(FurnaceWindow, BurnsOnlyWithFuelAndKeepsItsFuelWhileTheFireBurns) {
    Give(kWood, 5);
    Open();
    // Without fuel the fire button starts nothing; it gives the message, and the fuel tip is on
    // show.
    game.Click("Bt_Fire");
    game.Step(2);
    EXPECT_TRUE(game.IsShown("Panel_FuelTips"));
    EXPECT_TRUE(game.Sees(Tr(kTextNoFuel)));
    EXPECT_FALSE(buildings().IsWorking(nFurnace));

    game.Click("Bt_Fuel");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FuelPickNumber));
    // The picker starts at 1, so two presses make 3: the furnace holds 3 and the bag keeps 2 of
    // its 5.
    game.Click("UI_Game_FuelPickNumber/Bt_Add");
    game.Click("UI_Game_FuelPickNumber/Bt_Add");
    game.Click("UI_Game_FuelPickNumber/Bt_Confirm");
    game.Step(2);
    EXPECT_EQ(buildings().GetFuelNum(nFurnace), 3);
    EXPECT_EQ(Bag(kWood), 2);
    EXPECT_FALSE(game.IsShown("Panel_FuelTips"));

    game.Click("Bt_Fire");
    game.Step(2);
    ASSERT_TRUE(buildings().IsWorking(nFurnace));
    EXPECT_TRUE(game.IsShown("Bt_CloseFire"));
    EXPECT_FALSE(game.IsShown("Bt_Fire"));
    EXPECT_TRUE(game.IsShown("Bt_Fuel/Img_Lock"));
    // While the fire burns the fuel slot is locked and dimmed but still takes the click, which is
    // answered with the reason.
    EXPECT_FLOAT_EQ(game.Shown("Bt_Fuel/Panel_NotEmpty").Get<engine::CanvasGroup>()->alpha, 0.7f);
    game.Screenshot("buildings/furnace_burning");
    game.Click("Bt_Fuel");
    game.Step(2);
    EXPECT_TRUE(game.Sees(Tr(kTextFuelWhileBurning)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FuelPickNumber));
    EXPECT_EQ(buildings().GetFuelNum(nFurnace), 2) << "lighting takes a unit";

    game.Click("Bt_CloseFire");
    game.Click("Bt_Fuel");
    game.Step(2);
    // With the fire out, the same button gives the rest back. One unit went at the lighting, so 2
    // return and the bag goes from 2 to 4.
    EXPECT_EQ(buildings().GetFuelNum(nFurnace), 0);
    EXPECT_EQ(Bag(kWood), 4);
    EXPECT_TRUE(game.Sees("获得 木头 ×2"));
    EXPECT_TRUE(game.IsShown("Bt_Fuel/Panel_Empty"));
}

TEST_F(FurnaceWindow, ClosingAsksOnlyWhileMaterialWaitsWithTheFireOut) {
    Open();
    // An empty furnace closes at once on Escape, without a question.
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furnace)) << "nothing queued";

    // Material now waits and no fire burns, so Escape brings up the question and the window stays
    // until Yes is clicked.
    buildings().AddWorkingInputData(nFurnace, kIronOre, 2, -1);
    Open();
    game.Press(engine::Key::Escape);
    game.Step(2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furnace));
    EXPECT_TRUE(game.Sees(Tr(kTextLeaveFireOut)));
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furnace));

    // Lit again with the same ore queued, the furnace closes without asking: the question hangs on
    // the fire being out, not on the queue alone.
    buildings().AddFuel(nFurnace, 1);
    buildings().StartWorking(nFurnace);
    Open();
    game.Click("UI_Game_Furnace/Bt_Close");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furnace)) << "the fire burns";
}

TEST_F(FurnaceWindow, TheTimeLeftIsEveryQueuedUnitLessWhatTheFireHasDoneOfTheFirst) {
    buildings().AddWorkingInputData(nFurnace, kIronOre, 3, -1);
    buildings().AddWorkingInputData(nFurnace, kScrap, 2, -1);
    buildings().AddFuel(nFurnace, 4);
    Open();
    // Three ores and two scraps add up to 85 seconds, shown as 1:25. The whole queue counts,
    // before any fire is lit.
    EXPECT_EQ(TextOf("Panel_TitleWorking/Lb_Time"), "00:01:25");
    EXPECT_FLOAT_EQ(Rows<CUIFurnaceInputItem>("ScrollList_Input")
                        .front()
                        ->GetNode()
                        .Find<engine::Slider>("Slider_Progress")
                        ->GetValue(),
                    0.0f);

    buildings().StartWorking(nFurnace);
    // Six seconds of fire leave 85 - 6 = 79, shown as 1:19. The part already done comes off the
    // first entry alone.
    PassSeconds(6);
    Reopen();
    // The slider is compared with the building's own progress and not with a fixed number, as the
    // exact fraction depends on how the steps fall.
    const float fProgress = buildings().GetWorkingInputData(nFurnace, 0).fProgress;
    ASSERT_GT(fProgress, 0.0f);
    EXPECT_EQ(TextOf("Panel_TitleWorking/Lb_Time"), "00:01:19") << fProgress;
    EXPECT_FLOAT_EQ(Rows<CUIFurnaceInputItem>("ScrollList_Input")
                        .front()
                        ->GetNode()
                        .Find<engine::Slider>("Slider_Progress")
                        ->GetValue(),
                    fProgress);
}

TEST_F(FurnaceWindow, AClickOnAProductTakesItsWholeEntryIntoTheBag) {
    buildings().AddWorkingInputData(nFurnace, kIronOre, 1, -1);
    buildings().AddFuel(nFurnace, 1);
    buildings().StartWorking(nFurnace);
    // Seventeen seconds are enough to smelt the one ore; the ASSERT makes sure that the product is
    // there before the window is opened.
    PassSeconds(17);
    ASSERT_EQ(buildings().GetWorkingOutputDataList(nFurnace).size(), 1u);
    Open();
    EXPECT_TRUE(game.IsShown("Panel_CollectTips"));
    // One product and 7 empty places make 8, the two lines of four that are drawn at the least.
    EXPECT_EQ(game.Shown("ScrollList_Output").Get<CScrollList>()->FillCount(), 7);

    game.Click(Cell("ScrollList_Output", 0));
    game.Step(2);

    EXPECT_EQ(Bag(kIngot), 1);
    EXPECT_THAT(buildings().GetWorkingOutputDataList(nFurnace), IsEmpty());
    EXPECT_TRUE(game.Sees("获得 铁锭 ×1"));
    EXPECT_FALSE(game.IsShown("Panel_CollectTips"));
}

TEST_F(FurnaceWindow, ProductsFillWholeLinesOfFourFromTwoLinesOn) {
    struct Case {
        int nCells;
        int nPlaces;
    };
    // The count over four is rounded to the nearest line, a half going to the even one, with two
    // lines as the least. So 10 gives 2.5 and 2 lines, 11 gives 2.75 and 3, 14 gives 3.5 and 4,
    // and 18 gives 4.5 and again 4, which is 16 places.
    for (const Case& c : {Case{0, 8}, Case{8, 8}, Case{9, 8}, Case{10, 8}, Case{11, 12}, Case{14, 16}, Case{18, 16}}) {
        EXPECT_EQ(CUI_Game_Furnace::OutputPlaces(c.nCells), c.nPlaces) << c.nCells << " products";
    }
}

TEST_F(FurnaceWindow, InputsGoBackToTheBagThroughTheCountPicker) {
    buildings().AddWorkingInputData(nFurnace, kIronOre, 4, -1);
    Open();
    game.Click(Rows<CUIFurnaceInputItem>("ScrollList_Input").front()->GetNode());
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_PickNumber));
    // Three of the four queued ores go back to the bag and one stays in its place, so an entry can
    // be taken out in part.
    TypeCount("3");
    game.Click("UI_Game_PickNumber/Bt_Confirm");
    game.Step(2);

    EXPECT_EQ(Bag(kIronOre), 3);
    EXPECT_THAT(Inputs(), ElementsAre(Stack{kIronOre, 1}));
    // The second input place holds nothing, and a click on it opens no picker.
    game.Click(Rows<CUIFurnaceInputItem>("ScrollList_Input").back()->GetNode());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_PickNumber)) << "an empty place";
}

TEST_F(FurnaceWindow, TakingTheFurnaceDownWaitsForTheTownAndKeepsWhatItHolds) {
    buildings().AddWorkingInputData(nFurnace, kIronOre, 4, -1);
    Open();
    EXPECT_FALSE(game.IsShown("UI_Game_Furnace/Bt_UnBind"));
    HideWnd(eUIWnd::UI_Game_Furnace);

    // The button for taking down stays hidden until scene 150 has been reached; the window is
    // opened again after that to show it.
    Systems().sceneSystem->GetScene(150)->RecordArrived();
    Open();
    game.Click("UI_Game_Furnace/Bt_UnBind");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.Step(2);

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furnace));
    EXPECT_THAT(buildings().GetUnBindBuildingAll(), ElementsAre(nFurnace));
    // Taken down, the furnace keeps its queue: the 4 ores stay with the building and are not
    // handed back.
    EXPECT_THAT(Inputs(), ElementsAre(Stack{kIronOre, 4}));
}

class FurnacePickers : public GameTest {
protected:
    FurnacePickers() { game.ArriveHome(); }

    void OpenFurnacePick(int nMaterialID, int nMaxNum) {
        // The material's ID goes in twice: in nFurnaceID, from which the picker works out the
        // products, and in retData, which comes back unchanged with the answer. Each answer is
        // thus stored as a pair of material and count.
        ShowWnd(eUIWnd::UI_Game_FurnacePickNumber,
                sUI_Game_FurnacePickNumber{.nFurnaceID = nMaterialID,
                                           .nMaxNum = nMaxNum,
                                           .retData = nMaterialID,
                                           .callback = [this](const engine::Any& receipt, int nNum) {
                                               listAnswer.emplace_back(receipt.GetOr(0), nNum);
                                           }});
        game.Step(2);
    }
    void OpenFuelPick(int nMaxNum, int nKeepTime) {
        ShowWnd(eUIWnd::UI_Game_FuelPickNumber,
                sUI_Game_FuelPickNumber{.szIcon = "icon_wood.png",
                                        .szName = "木头",
                                        .nMaxNum = nMaxNum,
                                        .nKeepTime = nKeepTime,
                                        .szButtonText = "放入",
                                        .callback = [this](int nNum) { listAnswer.emplace_back(0, nNum); }});
        game.Step(2);
    }
    std::string Typed() const { return game.Shown("InputField_Num").Get<engine::InputField>()->GetText(); }
    void TypeCount(const std::string& szText) { TypeCountInto(game, szText); }
    std::vector<int> Counts(std::string_view szList) const {
        std::vector<int> listNum;
        // Reads the number in each cell's data, not the text drawn on it.
        for (auto* pCell : game.Shown(szList).GetAllInChildren<CUIMaterialItem>())
            if (pCell->GetNode().IsActiveInHierarchy()) listNum.push_back(pCell->GetData()->nNum);
        return listNum;
    }

    // One entry for each answer, in order; it stays empty as long as no picker was confirmed.
    std::vector<std::pair<int, int>> listAnswer;
};

TEST_F(FurnacePickers, TheMaterialPickerShowsWhatTheCountTurnsInto) {
    OpenFurnacePick(kWood, 12);
    EXPECT_THAT(Counts("ScrollList_Source"), ElementsAre(1));
    // Wood gives two products, one of each per unit: at a count of 1 both show 1, and after two
    // more both show 3.
    EXPECT_THAT(Counts("ScrollList_Target"), ElementsAre(1, 1)) << "charcoal and ash";
    game.Click("Bt_Add");
    game.Click("Bt_Add");
    EXPECT_THAT(Counts("ScrollList_Source"), ElementsAre(3));
    EXPECT_THAT(Counts("ScrollList_Target"), ElementsAre(3, 3));
    EXPECT_FLOAT_EQ(game.Shown("Slider_Number").Get<engine::Slider>()->GetValue(), 3.0f);
    HideWnd(eUIWnd::UI_Game_FurnacePickNumber);

    OpenFurnacePick(kIronOre, 4);
    EXPECT_THAT(Counts("ScrollList_Target"), ElementsAre(1)) << "one product";
    game.Click("Bt_Confirm");
    // The ore's answer is the sole entry, so the wood picker that was hidden before gave none.
    // Confirmed untouched, a picker answers 1.
    EXPECT_THAT(listAnswer, ElementsAre(std::pair{kIronOre, 1}));
}

TEST_F(FurnacePickers, TypedCountsStayWithinOneAndTheMaximum) {
    OpenFurnacePick(kIronOre, 12);
    // A count below the range becomes 1 and one above it becomes the maximum, 12. Letters are no
    // count and leave 12 standing, although the field was cleared before they were typed.
    TypeCount("0");
    EXPECT_EQ(Typed(), "1");
    TypeCount("999");
    EXPECT_EQ(Typed(), "12");
    TypeCount("abc");
    EXPECT_EQ(Typed(), "12");
    game.Click("Bt_Confirm");
    EXPECT_THAT(listAnswer, ElementsAre(std::pair{kIronOre, 12}));
}

TEST_F(FurnacePickers, WithOneUnitBothStepsAreBlocked) {
    // With a maximum of 1 the count is at both ends of its range, so neither button can move it;
    // confirming still answers 1.
    OpenFuelPick(1, 45);
    for (const char* szButton : {"Bt_Reduce", "Bt_Add"}) {
        SCOPED_TRACE(szButton);
        EXPECT_FALSE(game.Shown(szButton).Get<engine::Button>()->IsInteractable());
        EXPECT_TRUE(game.IsShown(std::string(szButton) + "/Img_Block"));
    }
    game.Click("Bt_Confirm");
    EXPECT_THAT(listAnswer, ElementsAre(std::pair{0, 1}));
}

TEST_F(FurnacePickers, TheFuelPickerShowsHowLongTheChosenUnitsBurn) {
    OpenFuelPick(9, 600);
    TypeCount("7");
    // Seven units at 600 seconds each make 4200 seconds, which is 1:10:00.
    EXPECT_TRUE(game.Sees(Tr(5088, "01:10:00")));
    EXPECT_TRUE(game.IsShown("Bt_Reduce"));
    EXPECT_FALSE(game.IsShown("Bt_Reduce/Img_Block"));
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FuelPickNumber));
    // Leaving by Escape calls no callback, so the typed 7 is dropped.
    EXPECT_THAT(listAnswer, IsEmpty());
}

TEST_F(FurnacePickers, NeitherOpensWithoutSomethingToPick) {
    // A maximum of 0 leaves no count from 1 upwards to choose, so the window does not open.
    OpenFuelPick(0, 45);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FuelPickNumber));
    // Here the maximum is 5, but the ingot turns into nothing in the furnace, and that alone keeps
    // the picker shut.
    OpenFurnacePick(kIngot, 5);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FurnacePickNumber)) << "the furnace smelts no ingot";
    EXPECT_THAT(listAnswer, IsEmpty());
}

}  // namespace
