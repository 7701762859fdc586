/*
 * Plays the build window from the list of kinds to the building standing at its point. The tests
 * fill the bag or store buildings, open the window for kPoint, press one of the two forms of the
 * build button and wait for the progress bar. The outcome is then read from the building system,
 * the bag and the window, while the success callback records what was true at the moment it ran.
 * Bag and buildings must be set up before opening wherever a row's first look is checked.
 */
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/press_buttons.h"
#include "windows/buildings/build_record.h"
#include "windows/buildings/build_window.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kPoint = 7;
// An ID without a row in the window, to show that such a kind is left out and not chosen.
constexpr int kNoSuchKind = 99;

using eState = CUISliderButton::eButtonState;

class BuildWindow : public GameTest {
protected:
    BuildWindow() { game.ArriveHome(); }

    static IBuildingSystem& buildings() { return *Systems().buildingSystem; }
    static int Me() { return ItemWindows::CurrentCharacter(); }
    static void Give(int nConfigID, int nNum) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, false);
    }
    static int Bag(int nConfigID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    static void GiveFurnaceCost() {
        Give(kStone, 12);
        Give(kWood, 4);
    }
    /// A building of that kind, taken down from wherever it stood.
    static int Stored(int nConfigID) {
        const int nID = buildings().CreateBuilding(nConfigID);
        // Bound once and released, the building counts as taken down. The point 90 + nID differs
        // for each building and stays clear of kPoint, which has to be free for the window to
        // build on.
        buildings().BindBuilding(nID, kHome, 90 + nID);
        buildings().UnBindBuilding(nID);
        return nID;
    }
    void Open(std::vector<int> listKind) {
        // The callback notes the building at the point and whether the window is still up, which
        // fixes the order of the end: bind, callback, hide. Looking after the fact could not tell
        // these apart.
        ShowWnd(
            eUIWnd::UI_Game_Build,
            sUI_Game_Build{
                .nSceneID = kHome, .nPointID = kPoint, .listConfigID = std::move(listKind), .onSuccCallback = [this] {
                    nSuccBoundHere = buildings().GetBuildingID(kHome, kPoint);
                    bSuccWhileShown = IsWndVisible(eUIWnd::UI_Game_Build);
                }});
        game.Step(3);
    }
    static CUI_Game_Build& Window() { return *FindWnd<CUI_Game_Build>(); }
    // Finds the row by its identity, which is the kind's config ID. A missing row throws, so the
    // test fails there and no null pointer is read.
    const CUIMaterialItem::sItemData& Row(int nKind) const {
        for (auto* pRow : game.Shown("ScrollList_Building").GetAllInChildren<CUIMaterialItem>())
            if (pRow->indentity() == static_cast<std::uint64_t>(nKind)) return *pRow->GetData();
        throw std::runtime_error("no such row");
    }
    engine::Node& RowNode(int nKind) const {
        for (auto* pRow : game.Shown("ScrollList_Building").GetAllInChildren<CUIMaterialItem>())
            if (pRow->indentity() == static_cast<std::uint64_t>(nKind)) return pRow->GetNode();
        throw std::runtime_error("no such row");
    }
    static CUISliderButton& Button() { return *Window().GetPart<CUISliderButton>("Panel_SliderButton"); }
    void PressBuild() {
        game.Click("UI_Game_Build/Bt_ButtonConfirm");
        game.Step(2);
    }
    // A blocked button is another node than the one PressBuild clicks, so a refusal has to be
    // tried through this one.
    void PressBlockedBuild() {
        game.Click("UI_Game_Build/Bt_ButtonBlock");
        game.Step(2);
    }
    // Longer than the bar takes to fill, so the build has succeeded or been refused by the time
    // this returns.
    void WaitForTheBar() { game.Pass(3.2f); }

    // Stays -1 until the callback runs; 0 would mean that it ran with no building at the point.
    int nSuccBoundHere = -1;
    bool bSuccWhileShown = false;
};

TEST_F(BuildWindow, BuildsANewKindAfterTheBarAndTakesItsCostOnlyThen) {
    GiveFurnaceCost();
    // The unknown kind stands first on purpose: the choice has to pass over it to the furnace. The
    // farmland shows a faded row beside one that can be paid.
    Open({kNoSuchKind, kFurnace, kFarmland});
    EXPECT_EQ(Window().GetSelectConfigID(), kFurnace) << "the first listed kind with a row";
    EXPECT_FALSE(Row(kFurnace).bFade);
    EXPECT_TRUE(Row(kFarmland).bFade) << "its cost is not met";
    EXPECT_TRUE(game.IsShown("UI_Game_Build/Panel_Condition"));
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Blueprint"));
    EXPECT_EQ(Button().GetState(), eState::Highlight);
    EXPECT_TRUE(game.Sees(Tr(5082, 0, 2)));
    game.Screenshot("buildings/build_window");

    PressBuild();
    EXPECT_TRUE(game.IsShown("UI_Game_Build/Panel_Making"));
    game.Press(engine::Key::Escape);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build)) << "no closing while it goes up";
    // The stone is still whole while the bar runs; the cost leaves the bag at the end, together
    // with the bind.
    EXPECT_EQ(Bag(kStone), 12);
    WaitForTheBar();

    const int nBuilt = buildings().GetBuildingID(kHome, kPoint);
    ASSERT_NE(nBuilt, 0);
    EXPECT_EQ(buildings().GetBuildingConfigID(nBuilt), kFurnace);
    EXPECT_EQ(Bag(kStone), 0);
    EXPECT_EQ(Bag(kWood), 0);
    EXPECT_EQ(nSuccBoundHere, nBuilt) << "after the bind";
    EXPECT_TRUE(bSuccWhileShown) << "before the window hides";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Build));
}

TEST_F(BuildWindow, CancellingOrLosingTheCostDuringTheBarBuildsNothingAndTakesNothing) {
    GiveFurnaceCost();
    Open({kFurnace});
    PressBuild();
    game.Pass(1);
    game.Click("UI_Game_Build/Bt_Cancel");
    // With the second before the cancel this makes four, past the 3.2 the bar is given elsewhere,
    // so a build that went on regardless would have shown by now.
    game.Pass(3);
    EXPECT_EQ(buildings().GetBuildingID(kHome, kPoint), 0);
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Making"));
    EXPECT_EQ(Bag(kStone), 12);

    PressBuild();
    // One of the four wood goes while the bar fills, leaving three. The cost is therefore looked
    // at again when the bar is full, and the stone stays at 12 because nothing is taken in part.
    Containers().RemoveMaterialFromContainer(Me(), eContainerTypeEnum::Bag, kWood, 1, true);
    WaitForTheBar();
    EXPECT_EQ(buildings().GetBuildingID(kHome, kPoint), 0);
    EXPECT_EQ(Bag(kStone), 12);
    EXPECT_TRUE(game.Sees(Tr(kTextCostNotMet)));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build));
    EXPECT_EQ(nSuccBoundHere, -1);
}

TEST_F(BuildWindow, AStoredBuildingGoesBackUpFreeWithoutItsBlueprint) {
    // Two inns are stored, so the row's number is 2. No material or blueprint is given, and the
    // row is still not faded.
    const int nFirst = Stored(kInn);
    Stored(kInn);
    Open({kInn});
    EXPECT_EQ(Row(kInn).nNum, 2);
    EXPECT_FALSE(Row(kInn).bFade);
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Condition"));
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Blueprint"));
    EXPECT_TRUE(game.Sees(Tr(5081, 0, 1)));
    game.Screenshot("buildings/build_window_put_back");

    PressBuild();
    WaitForTheBar();

    // Of two stored alike, the one created first goes up, and the other stays unbound. No new
    // building is made.
    EXPECT_EQ(buildings().GetBuildingID(kHome, kPoint), nFirst);
    EXPECT_EQ(buildings().GetUnBindBuildingAll().size(), 1u);
}

TEST_F(BuildWindow, AMissingBlueprintIsShownInPlaceOfTheCostAndRefused) {
    // Plenty of material is given so that the blueprint alone stands in the way; its panel then
    // takes the place of the cost panel.
    Give(kWood, 100);
    Give(kStone, 100);
    Open({kInn});
    EXPECT_TRUE(Row(kInn).bFade);
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Condition"));
    EXPECT_TRUE(game.IsShown("UI_Game_Build/Panel_Blueprint"));
    EXPECT_EQ(Button().GetState(), eState::Block);
    game.Screenshot("buildings/build_window_blueprint");

    PressBlockedBuild();
    EXPECT_TRUE(game.Sees(Tr(kTextNoBlueprint)));
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Making"));
}

TEST_F(BuildWindow, AKindThatFillsItsPlacesIsFadedAndRefusedInBothModes) {
    const int nStanding = buildings().CreateBuilding(kWorkbench);
    // The standing workbench is at point 1, not at the window's own point. It is the number of the
    // kind in the scene that refuses the build, not a taken point.
    buildings().BindBuilding(nStanding, kHome, 1);
    Give(kWood, 4);
    Give(kStone, 2);
    Open({kWorkbench});
    EXPECT_TRUE(Row(kWorkbench).bFade);
    EXPECT_EQ(Button().GetState(), eState::Block);
    PressBlockedBuild();
    EXPECT_TRUE(game.Sees(Tr(kTextSceneFull)));
    HideWnd(eUIWnd::UI_Game_Build);
    game.Step();

    // With a stored workbench the window would put it back and not build anew; the limit has to
    // hold on that way too.
    Stored(kWorkbench);
    Open({kWorkbench});
    EXPECT_TRUE(Row(kWorkbench).bFade) << "a stored one too";
    EXPECT_EQ(Button().GetState(), eState::Block);
    PressBlockedBuild();
    EXPECT_FALSE(game.IsShown("UI_Game_Build/Panel_Making"));
}

TEST_F(BuildWindow, TheChoiceStaysWhileTheBarFills) {
    GiveFurnaceCost();
    Open({kFurnace, kWorkbench});
    game.Click(RowNode(kFurnace));
    EXPECT_EQ(Window().GetSelectConfigID(), kFurnace) << "the chosen kind again changes nothing";

    PressBuild();
    EXPECT_THROW(game.Click(RowNode(kWorkbench)), std::exception) << "the list lies under the busy cover";
    // Calls the handler directly, past the cover that stops the pointer, to show that the window
    // itself also refuses a new choice while it is building.
    Window().OnMakeItemPointerCallback(eUIPointerCallbackType::Click, kWorkbench, &RowNode(kWorkbench));
    EXPECT_EQ(Window().GetSelectConfigID(), kFurnace) << "a click that gets through changes nothing";
    WaitForTheBar();
    EXPECT_EQ(buildings().GetBuildingConfigID(buildings().GetBuildingID(kHome, kPoint)), kFurnace);
}

TEST_F(BuildWindow, TheListFillsItsLinesOfFive) {
    // No known kind gives no items, yet one line of five empty places is drawn.
    Open({kNoSuchKind});
    EXPECT_EQ(game.Shown("ScrollList_Building").Get<CScrollList>()->ItemCount(), 0);
    EXPECT_EQ(game.Shown("ScrollList_Building").Get<CScrollList>()->FillCount(), 5);
    struct Case {
        int nRows;
        int nPlaces;
    };
    // A full line brings another: 4 rows fit in 5 places, but 5 rows already give 10. At least one
    // place stays empty in each of these cases.
    for (const Case& c : {Case{0, 5}, Case{4, 5}, Case{5, 10}, Case{7, 10}}) {
        EXPECT_EQ(CUI_Game_Build::ListPlaces(c.nRows), c.nPlaces) << c.nRows << " rows";
    }
}

}  // namespace
