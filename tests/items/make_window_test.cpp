#include "items/windows/make_window.h"
#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "data/tables/crafting_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/scenes.h"
#include "item_test.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/item_window_records.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

class MakeWindow : public ItemTest {
protected:
    MakeWindow() {
        game.ArriveHome();
        nBench = Systems().buildingSystem->CreateBuilding(kWorkbench);
    }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static void GiveMe(int nConfigID, int nNum) {
        containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    void Open() {
        ShowWnd(eUIWnd::UI_Game_Make, sUI_Game_Make{.nBuildingID = nBench});
        game.Step(3);
    }
    engine::Node& Recipe(int nMaterialID) {
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
            if (pCell->GetData() && pCell->GetData()->receiptID == static_cast<std::uint64_t>(nMaterialID))
                return pCell->GetNode();
        }
        throw std::runtime_error("no such recipe");
    }
    /// Scrolls the recipe's category into view, and clicks the recipe.
    void Choose(int nMaterialID) {
        const auto pRecipe = Table<CMakeConfigLoader>().GetConfig(nMaterialID);
        game.Shown("ScrollList_Make")
            .Get<CScrollList>()
            ->SetItemToCenter(static_cast<std::uint64_t>(pRecipe->nMakeEnum));
        game.Step(3);
        game.Click(Recipe(nMaterialID));
        game.Step(2);
    }

    int nBench = 0;
};

TEST_F(MakeWindow, IsTitledWithTheBuildingThatOpensIt) {
    const int nCampfire = Systems().buildingSystem->CreateBuilding(kCampfire);
    const auto title = [this] { return game.Shown("UI_Game_Make/Lb_Title").Get<engine::Text>()->GetText(); };
    ShowWnd(eUIWnd::UI_Game_Make, sUI_Game_Make{.nBuildingID = nCampfire});
    game.Step(3);
    EXPECT_EQ(title(), "篝火");

    HideWnd(eUIWnd::UI_Game_Make);
    Open();
    EXPECT_EQ(title(), "工作台");
}

TEST_F(MakeWindow, MakesABatchInOneMakingAndTakesTheCostOnlyAtTheEnd) {
    GiveMe(kWood, 7);
    const CEventLog log({eMSG::Make});
    Open();
    Choose(kPlank);
    game.Click("Bt_Add");
    game.Click("Bt_Add");
    game.Click("Bt_Add");  // A fourth plank would need eight logs.
    game.Screenshot("items/make");
    game.Click("SB_Make/Bt_ButtonConfirm");
    game.Pass(0.5f);
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kWood), 7);
    game.Screenshot("items/make_making");

    game.Pass(0.7f);

    EXPECT_THAT(Bag(Me()), ElementsAre(Pair(kWood, 1), Pair(kPlank, 3)));
    ASSERT_EQ(log.listEvent.size(), 1u);
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sMake>()->nNum, 3);
}

// The task counter asks for five pebbles and the bag holds four: the pebble recipe wears the task's marker, and once
// the fifth is made the marker goes. The axe that the task also asks for is in the bag already. The list still opens
// at its top, on the first recipe, chosen.
TEST_F(MakeWindow, MarksTheRecipeThatATaskInHandStillAsksFor) {
    constexpr int kToolsTask = 107;
    const auto Wanted = [this](int nMaterialID) {
        const auto pRecipe = Table<CMakeConfigLoader>().GetConfig(nMaterialID);
        game.Shown("ScrollList_Make")
            .Get<CScrollList>()
            ->SetItemToCenter(static_cast<std::uint64_t>(pRecipe->nMakeEnum));
        game.Step(3);
        return Recipe(nMaterialID).FindChild("Img_Wanted")->IsActiveSelf();
    };
    GiveMe(kStoneAxe, 1);
    GiveMe(kPebble, 4);
    GiveMe(kStone, 3);
    Open();
    game.Step(2);
    const auto ListTop = [this] {
        return game.Shown("ScrollList_Make").Get<CScrollList>()->content->LocalPosition().y;
    };
    const float fTop = ListTop();
    EXPECT_FALSE(Wanted(kPebble)) << "no task in hand asks for it";
    HideWnd(eUIWnd::UI_Game_Make);

    Systems().taskSystem->AcceptTask(kToolsTask, true);
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kToolsTask));
    Open();
    game.Step(2);
    game.Screenshot("items/make_marks_the_task");
    EXPECT_EQ(ListTop(), fTop) << "the list opens at its top whatever a task asks for";
    EXPECT_TRUE(Recipe(kPebble).FindChild("Img_Wanted")->IsActiveSelf());
    EXPECT_EQ(game.Shown("Panel_MakeDetail").FindChild("Head")->Find<engine::Text>("Lb_Name")->GetText(), "木棒");
    EXPECT_FALSE(Wanted(kStoneAxe)) << "the axe is in the bag";
    EXPECT_FALSE(Wanted(kPlank));
    Choose(kPebble);
    EXPECT_TRUE(Wanted(kPebble));
    game.Click("SB_Make/Bt_ButtonConfirm");
    game.StepUntil([] { return containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kPebble) == 5; },
                   3);
    game.Step(2);
    EXPECT_FALSE(Wanted(kPebble));
}

// The tools task asks for the slingshot in hand: its recipe wears the marker while the bag has none. The tent's task
// waits on the yard's story, which waits to see the tent up: the cloth and the rope of its price are marked while the
// bag is short of them, and each marker goes once the bag holds enough.
TEST_F(MakeWindow, MarksTheSlingshotToTakeInHandAndWhatTheTentCosts) {
    const auto Wanted = [this](int nMaterialID) {
        Choose(nMaterialID);
        return Recipe(nMaterialID).FindChild("Img_Wanted")->IsActiveSelf();
    };
    Systems().taskSystem->AcceptTask(kToolsTask, true);
    Open();
    EXPECT_TRUE(Wanted(kSlingshot));
    game.Screenshot("items/make_marks_the_slingshot");
    HideWnd(eUIWnd::UI_Game_Make);
    GiveMe(kSlingshot, 1);
    Open();
    EXPECT_FALSE(Wanted(kSlingshot)) << "it is in the bag, to be taken in hand there";
    HideWnd(eUIWnd::UI_Game_Make);

    Open();
    EXPECT_FALSE(Wanted(kCloth)) << "no task waits on the tent yet";
    HideWnd(eUIWnd::UI_Game_Make);
    engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(100);
    Systems().taskSystem->AcceptTask(kTentTask, true);
    GiveMe(kCloth, 1);
    Open();
    EXPECT_TRUE(Wanted(kCloth));
    EXPECT_TRUE(Wanted(kRope));
    game.Screenshot("items/make_marks_the_tent_parts");
    HideWnd(eUIWnd::UI_Game_Make);
    GiveMe(kCloth, 1);
    Open();
    EXPECT_FALSE(Wanted(kCloth)) << "two, as the tent asks";
    EXPECT_TRUE(Wanted(kRope));
}

// The count is written on the make button alone, so − and + stand on either side of that button: nothing empty between.
TEST_F(MakeWindow, ShowsTheCountBetweenMinusAndPlus) {
    GiveMe(kWood, 7);
    Open();
    Choose(kPlank);
    game.Click("Bt_Add");
    game.Screenshot("items/make_count");
    EXPECT_TRUE(game.Sees("×2"));
    const float fReduce = game.PositionOf("Bt_Reduce").x;
    const float fAdd = game.PositionOf("Bt_Add").x;
    const float fMake = game.PositionOf("SB_Make/Bt_ButtonConfirm").x;
    EXPECT_LT(fReduce, fMake);
    EXPECT_LT(fMake, fAdd);
    // Each sign sits close beside the button, not across an empty field.
    EXPECT_LT(fAdd - fReduce, 560.0f);
}

// Its button stays pressable while the bag falls short; pressed then, it makes nothing and says what is lacking.
TEST_F(MakeWindow, KeepsTheMakeButtonPressableWhileTheBagFallsShortAndSaysSoWhenPressed) {
    GiveMe(kWood, 1);
    Open();
    Choose(kPlank);
    EXPECT_TRUE(game.IsShown("SB_Make/Bt_ButtonConfirm"));
    EXPECT_FALSE(game.IsShown("SB_Make/Bt_ButtonBlock"));
    game.Screenshot("items/make_lacking");
    const CEventLog log({eMSG::Make});
    game.Click("SB_Make/Bt_ButtonConfirm");
    game.Pass(1.5f);
    EXPECT_TRUE(log.listEvent.empty());
    EXPECT_TRUE(game.Sees(Tr(kTextLacksMaterials)));
    EXPECT_THAT(Bag(), ElementsAre(Pair(kWood, 1)));
}

TEST_F(MakeWindow, HoldsTheChosenRecipeWhileMakingAndCancelTakesNothing) {
    GiveMe(kWood, 4);
    GiveMe(5003, 4);
    Open();
    Choose(kPlank);
    game.Click("SB_Make/Bt_ButtonConfirm");
    Choose(5102);
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    game.Pass(1.2f);
    EXPECT_THAT(Bag(Me()), Contains(Pair(kPlank, 1)));
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, 5102), 0);

    game.Click("SB_Make/Bt_ButtonConfirm");
    game.Click("Bt_Cancel");
    game.Pass(1.5f);
    EXPECT_EQ(containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, kWood), 2);
}

TEST_F(MakeWindow, FitsThePartThatARecipeNeedsFromTheBag) {
    GiveMe(kAnvil, 1);
    Open();
    Choose(kIronAxe);
    EXPECT_TRUE(game.IsShown("Panel_Upgrade"));
    EXPECT_FALSE(game.IsShown("ScrollList_Condition"));
    game.Screenshot("items/make_install");
    game.Click("SB_Upgrade/Bt_ButtonConfirm");
    game.Pass(3.2f);
    EXPECT_TRUE(Systems().buildingSystem->IsOwnUpgradeItem(nBench, kAnvil));
    EXPECT_TRUE(game.IsShown("ScrollList_Condition"));
    EXPECT_THAT(Bag(Me()), IsEmpty());
}

TEST_F(MakeWindow, TakesTheFittedPartsOffAWeaponThatIsUsedUp) {
    AddTableRows(eGameConfigType::Make, R"(
        MaterialID,MakeEnum,MakeTime,BuildingID,Item_1,Num_1
        #
        #
        1003,2,1,1,1001,2)");
    GiveMe(kClub, 2);
    const auto listClub = containers().GetMaterielByConfigID(Me(), eContainerTypeEnum::Bag, kClub);
    const engine::Uid uUsedUp = listClub[0]->UID();
    refits().AddRefit(uUsedUp, kGrip);
    refits().AddRefit(listClub[1]->UID(), kGrip);
    Open();
    Choose(1003);
    game.Click("SB_Make/Bt_ButtonConfirm");
    game.Pass(1.2f);
    EXPECT_THAT(Bag(Me()), ElementsAre(Pair(kGrip, 2), Pair(1003, 1)));
    EXPECT_FALSE(refits().IsRefit(uUsedUp));
}

}  // namespace
