/*
 * Opens the window of a field or a pen, clicks a place in it and picks from the popup that comes
 * up, then compares the bag, the building's inputs and the rows drawn. Place, Put, Give and Inputs
 * come from the base fixture, and the helpers here read or click the popup's own list. A window
 * has to be open before Place is used, and a popup before Choice. Several tests change the
 * building or the bag behind an open popup, so that the popup acts on a list that no longer
 * matches them.
 */
#include "data/text_ids.h"
#include "farming_test.h"

#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "windows/buildings/growing_popups.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

/// The popups of a field's or a pen's places, opened from the window as the player does.
class GrowingPopups : public FarmingTest {
protected:
    // Steps the game before returning, so that a test looks for rows only after the window has had
    // a few frames to fill.
    void OpenField(int nBuildingID) {
        ShowWnd(eUIWnd::UI_Game_Farmland, sUI_Game_Farmland{.nBuildingID = nBuildingID});
        game.Step(3);
    }
    void OpenPen(int nBuildingID) {
        ShowWnd(eUIWnd::UI_Game_Breed, sUI_Game_Breed{.nBuildingID = nBuildingID});
        game.Step(3);
    }
    /// The choices of the popup, by material id, in the order of its list.
    template <class Row>
    std::vector<int> Choices() const {
        // Rows without data are passed over, since their material id could not be read through a
        // null pointer.
        std::vector<int> listID;
        for (auto* pRow : game.Shown("ScrollList_Item").GetAllInChildren<Row>())
            if (pRow->GetData()) listID.push_back(pRow->GetData()->receiptID);
        return listID;
    }
    template <class Row>
    Row& Choice(int nConfigID) const {
        // Throws when no row carries the id, so a missing choice ends the test with an error
        // instead of handing back a reference to nothing.
        for (auto* pRow : game.Shown("ScrollList_Item").GetAllInChildren<Row>())
            if (pRow->GetData() && pRow->GetData()->receiptID == nConfigID) return *pRow;
        throw std::runtime_error("no such choice");
    }
    void ClickYes() { ClickAndStep("UI_Game_TipsWnd/Bt_Yes"); }
    void ClickNo() { ClickAndStep("UI_Game_TipsWnd/Bt_No"); }
};

TEST_F(GrowingPopups, PlantACarriedSeedInTheFreePlotAndShowItInTheField) {
    const int nField = Build(kFarmland);
    Give(kCornSeed, 3);
    Give(kHerbSeed, 1);
    OpenField(nField);

    // Minus one is the id carried by the row that stands for a free plot; planted rows carry the
    // index of their crop, from 0 up.
    ClickAndStep(Place(-1));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem));
    EXPECT_EQ(engine::Time::Scale(), 0) << "the game stands still";
    EXPECT_THAT(Choices<CUIFarmlandAddItem>(), ElementsAre(kCornSeed, kHerbSeed));
    // The text's argument is the number carried, here the 3 corn seeds given above.
    EXPECT_TRUE(game.Sees(Tr(5014, 3)));
    game.Screenshot("buildings/farmland_add");

    ClickAndStep(Choice<CUIFarmlandAddItem>(kCornSeed).GetNode());

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem));
    // One click plants a single seed: 3 in the bag become 2, and the field's input holds 1.
    EXPECT_EQ(BagCount(kCornSeed), 2);
    EXPECT_THAT(Inputs(nField), ElementsAre(Pair(kCornSeed, 1)));
    // A field of level 0 has two plots, so the list is now the corn and one row to add another.
    ASSERT_EQ(Places().size(), 2u);
    EXPECT_EQ(Places()[0].szIcon, "icon_corn_seed.png");
}

TEST_F(GrowingPopups, StandLevelWithTheRowClickedWithTheArrowAtItsHeight) {
    const int nField = Build(kFarmland);
    // Level 2 has six plots. At level 0 the five crops below would not fit, and there would be no
    // place with index 4.
    buildings().SetBuildingLevel(nField, 2);
    for (const int nSeed : {kPotatoSeed, kCornSeed, kPotatoSeed, kCornSeed, kHerbSeed}) Put(nField, nSeed);
    OpenField(nField);
    // Kept as a value before the click, so the checks below compare against where the row stood
    // when it was clicked.
    const engine::Vec3 place = Place(4).Position();
    ClickAndStep(Place(4));
    // Lets the popup finish growing in; the scale of 1 checked at the end is reached only then.
    game.Pass(0.5f);

    const engine::Node& body = game.Shown("UI_Game_FarmlandSelectItem/Panel_Content");
    const engine::Node& arrow = game.Shown("UI_Game_FarmlandSelectItem/Panel_Jiantou");
    EXPECT_NEAR(body.Position().x, place.x, 0.01f);
    // The two parts take one axis each from the row: the body its x while keeping its own y of 0,
    // the arrow its y while keeping its own x of 5.
    EXPECT_FLOAT_EQ(body.FindRect()->AnchoredPosition().y, 0) << "its own height";
    EXPECT_NEAR(arrow.Position().y, place.y, 0.01f);
    EXPECT_FLOAT_EQ(arrow.FindRect()->AnchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1) << "grown in";
}

TEST_F(GrowingPopups, KeepThePopupOpenWhenTheChoiceCannotBeTaken) {
    const int nField = Build(kFarmland);
    Give(kCornSeed, 1);
    OpenField(nField);
    ClickAndStep(Place(-1));
    // Both plots of the level 0 field are filled while the popup is open, so its corn row is still
    // there to click but has no plot to go to.
    Put(nField, kPotatoSeed);
    Put(nField, kPotatoSeed);

    ClickAndStep(Choice<CUIFarmlandAddItem>(kCornSeed).GetNode());
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem)) << "every plot taken";
    EXPECT_EQ(BagCount(kCornSeed), 1);

    // Index 1 is freed again before the seed is taken away, so the second refusal can come only
    // from the empty bag and not from a full field.
    buildings().RemoveWorkingInputData(nField, 1, 1);
    Systems().containerSystem->RemoveMaterialFromContainer(Me(), eContainerTypeEnum::Bag, kCornSeed, 1, false);
    ClickAndStep(Choice<CUIFarmlandAddItem>(kCornSeed).GetNode());
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem)) << "none left in the bag";
    EXPECT_THAT(Inputs(nField), ElementsAre(Pair(kPotatoSeed, 1)));

    // Escape closes the popup alone, and with it gone time runs at its normal scale again.
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem));
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(GrowingPopups, FertiliseWhatSuitsTheCropOnceUntilTheSpeedUpIsOver) {
    const int nField = Build(kFarmland);
    Put(nField, kPotatoSeed);
    Give(kCompost, 2);
    OpenField(nField);
    ClickAndStep(Place(0));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    // Bone meal is listed although none is carried: what suits the crop decides the list, and the
    // bag decides whether a row can be used.
    EXPECT_THAT(Choices<CUIFarmlandFertilizerItem>(), ElementsAre(kCompost, kBoneMeal));
    auto& boneMeal = Choice<CUIFarmlandFertilizerItem>(kBoneMeal);
    // A row that cannot be used is faded to 0.7 and its button disabled, while the compost row
    // stays at full alpha.
    EXPECT_FLOAT_EQ(boneMeal.GetNode().Get<engine::CanvasGroup>()->alpha, 0.7f);
    EXPECT_FALSE(boneMeal.m_pBt_Select->IsEnabled()) << "none in the bag";
    EXPECT_TRUE(game.Sees(Tr(5014, 0)));
    EXPECT_FLOAT_EQ(Choice<CUIFarmlandFertilizerItem>(kCompost).GetNode().Get<engine::CanvasGroup>()->alpha, 1);
    // Taken before the compost is used, as the start from which the end of the speed-up is
    // reckoned below.
    const int nNow = Systems().clockSystem->GetGameTimeReal().seconds();

    ClickAndStep(Choice<CUIFarmlandFertilizerItem>(kCompost).GetNode());

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    EXPECT_EQ(BagCount(kCompost), 1);
    EXPECT_EQ(buildings().GetWorkingInputData(nField, 0).nSpeedUpPercent, 50);
    EXPECT_EQ(Places()[0].szSpeedUp, "+50%");

    ClickAndStep(Place(0));
    // With a speed-up running the popup still opens on the crop but offers nothing, so the second
    // compost cannot be spent.
    EXPECT_THAT(Choices<CUIFarmlandFertilizerItem>(), IsEmpty()) << "sped up already";
    game.Press(engine::Key::Escape);

    // 300 steps of the clock: the speed-up ends with the step that passes its end.
    for (int i = 0; i < 301; ++i) Systems().clockSystem->AddGameTime(kGameSecondsPerTick);
    EXPECT_EQ(buildings().GetWorkingInputData(nField, 0).nSpeedUpPercent, 0);
    // The 301 steps have carried the clock beyond the 300 that the speed-up lasts, so the 0
    // percent above is read after its end.
    EXPECT_GT(Systems().clockSystem->GetGameTimeReal().seconds(), nNow + 300 * kGameSecondsPerTick);
    game.Step(2);
    ClickAndStep(Place(0));
    EXPECT_THAT(Choices<CUIFarmlandFertilizerItem>(), ElementsAre(kCompost, kBoneMeal));
}

TEST_F(GrowingPopups, RefuseASecondFertiliserWhileTheFirstStillWorks) {
    const int nField = Build(kFarmland);
    Put(nField, kPotatoSeed);
    Give(kCompost, 1);
    OpenField(nField);
    ClickAndStep(Place(0));
    // Set from outside while the popup is already open. Opened afterwards it would list nothing,
    // and there would be no compost row to click. The last argument is a moment on the game clock,
    // hence the present time plus 600.
    buildings().SpeedUpInputData(nField, 0, 100, Systems().clockSystem->GetGameTimeReal().seconds() + 600);

    ClickAndStep(Choice<CUIFarmlandFertilizerItem>(kCompost).GetNode());

    EXPECT_TRUE(game.Sees(Tr(kTextSpedUpAlready)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    // A refusal costs nothing: the compost stays in the bag and the running 100 percent is not
    // replaced by the compost's 50.
    EXPECT_EQ(BagCount(kCompost), 1);
    EXPECT_EQ(buildings().GetWorkingInputData(nField, 0).nSpeedUpPercent, 100);
}

TEST_F(GrowingPopups, DigACropUpAfterAskingAndMoveTheOthersUp) {
    const int nField = Build(kFarmland);
    // Level 0 has two plots, and this test needs a crop on either side of the one dug up.
    buildings().SetBuildingLevel(nField, 1);
    Put(nField, kPotatoSeed);
    Put(nField, kCornSeed);
    Put(nField, kHerbSeed);
    OpenField(nField);
    ClickAndStep(Place(1));

    ClickAndStep("Bt_Delete");
    // Answering no leaves the popup open and the three crops in place, so the same button can be
    // clicked again.
    ClickNo();
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    EXPECT_EQ(Inputs(nField).size(), 3u);

    ClickAndStep("Bt_Delete");
    ClickYes();
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    // The bag was given no seeds, so this one is the seed that came back out of the ground.
    EXPECT_EQ(BagCount(kCornSeed), 1);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, "玉米种子", 1)));
    EXPECT_THAT(Inputs(nField), ElementsAre(Pair(kPotatoSeed, 1), Pair(kHerbSeed, 1)));
    // The herb moves from index 2 to index 1, and the field's row shows it there.
    EXPECT_EQ(Places()[1].szIcon, "icon_herb_seed.png");
}

TEST_F(GrowingPopups, PutACarriedAnimalInThePenOrSayThatThereIsNone) {
    const int nPen = Build(kPen);
    OpenPen(nPen);
    ClickAndStep(Place(-1));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BreedSelectItem));
    EXPECT_THAT(Choices<CUIBreedSelectItem>(), IsEmpty());
    EXPECT_TRUE(game.IsShown("Lb_EmptyTip"));
    game.Press(engine::Key::Escape);

    // Given while the popup is closed; the next opening builds its list from the bag as it then
    // is, and the empty label goes.
    Give(kGoat, 2);
    ClickAndStep(Place(-1));
    EXPECT_FALSE(game.IsShown("Lb_EmptyTip"));
    ClickAndStep(Choice<CUIBreedSelectItem>(kGoat).GetNode());

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_BreedSelectItem));
    EXPECT_EQ(BagCount(kGoat), 1);
    EXPECT_THAT(Inputs(nPen), ElementsAre(Pair(kGoat, 1)));
    EXPECT_EQ(Places()[0].szIcon, "icon_goat.png");
}

TEST_F(GrowingPopups, SwapAnAnimalInItsPlaceAfterAskingAndStartItAfresh) {
    const int nPen = Build(kPen);
    buildings().SetBuildingLevel(nPen, 1);
    Put(nPen, kHen);
    Put(nPen, kHen);
    Put(nPen, kGoat);
    // Gives the animals some progress first, so that a progress of 0 after the swap shows a fresh
    // start.
    Tick(100);
    Give(kGoat, 1);
    // A carried hen would appear among the choices if the popup did not leave out the kind that
    // already stands in the place.
    Give(kHen, 1);
    OpenPen(nPen);

    ClickAndStep(Place(1));
    EXPECT_THAT(Choices<CUIBreedFertilizerItem>(), ElementsAre(kGoat)) << "not the hen already there";
    ClickAndStep(Choice<CUIBreedFertilizerItem>(kGoat).GetNode());
    ClickNo();
    EXPECT_THAT(Inputs(nPen), ElementsAre(Pair(kHen, 1), Pair(kHen, 1), Pair(kGoat, 1)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_BreedSelectFertilizer));

    ClickAndStep(Choice<CUIBreedFertilizerItem>(kGoat).GetNode());
    ClickYes();

    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_BreedSelectFertilizer));
    // The goat takes index 1 itself, so the animals on either side keep their indices.
    EXPECT_THAT(Inputs(nPen), ElementsAre(Pair(kHen, 1), Pair(kGoat, 1), Pair(kGoat, 1)));
    EXPECT_FLOAT_EQ(buildings().GetWorkingInputData(nPen, 1).fProgress, 0);
    EXPECT_GT(buildings().GetWorkingInputData(nPen, 0).fProgress, 0);
    // One hen was carried and the one swapped out joins it, which makes two.
    EXPECT_EQ(BagCount(kHen), 2);
    EXPECT_EQ(BagCount(kGoat), 0);
    EXPECT_FALSE(game.Sees(Tr(Texts::kReceived, "母鸡", 1))) << "the swap tells of no return";
}

TEST_F(GrowingPopups, ListNoSwapWhenThePlayerCarriesOnlyTheAnimalInThePlace) {
    const int nPen = Build(kPen);
    Put(nPen, kHen);
    Give(kHen, 3);
    OpenPen(nPen);
    ClickAndStep(Place(0));
    EXPECT_THAT(Choices<CUIBreedFertilizerItem>(), IsEmpty());
}

TEST_F(GrowingPopups, TakeAnAnimalOutAndLeaveWhatItGave) {
    const int nPen = Build(kPen);
    Put(nPen, kHen);
    Put(nPen, kGoat);
    // By 181 ticks the hen has laid one egg and the goat has given nothing yet.
    Tick(181);
    OpenPen(nPen);
    ClickAndStep(Place(0));

    ClickAndStep("Bt_Delete");
    ClickYes();

    EXPECT_EQ(BagCount(kHen), 1);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, "母鸡", 1)));
    EXPECT_THAT(Inputs(nPen), ElementsAre(Pair(kGoat, 1)));
    // The egg belongs to the pen's output and stays there when the hen that laid it is taken out.
    EXPECT_THAT(Outputs(nPen), ElementsAre(Pair(kEgg, 1)));
}

TEST_F(GrowingPopups, DoNothingForAPlaceThatHasGoneMeanwhile) {
    const int nPen = Build(kPen);
    Put(nPen, kHen);
    Give(kGoat, 1);
    OpenPen(nPen);
    ClickAndStep(Place(0));
    // The popup still refers to index 0, which the pen no longer has.
    buildings().RemoveWorkingInputData(nPen, 0, 1);

    ClickAndStep(Choice<CUIBreedFertilizerItem>(kGoat).GetNode());
    // The question is still asked and answered, but the swap finds no animal: the goat is not
    // spent and the popup stays open for the delete below.
    ClickYes();
    ClickAndStep("Bt_Delete");
    ClickYes();

    EXPECT_THAT(Inputs(nPen), IsEmpty());
    EXPECT_EQ(BagCount(kGoat), 1);
    // No hen is handed back for a place that holds none.
    EXPECT_EQ(BagCount(kHen), 0);
}

}  // namespace
