/*
 * Checks the window that picks a piece of furniture for one point of the guest room. Each test
 * opens it for that point, finds rows by item id, clicks, and compares the rent system's record of
 * the point with the bag. A piece is expected to be either at the point or in the bag: placing
 * takes it out of the bag, and swapping or taking away puts it back.
 */
#include <gmock/gmock.h>

#include "buildings/staff/rent_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/text_ids.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/furniture_record.h"

namespace {

// Open and Placed both use this point, so what the window changes is what the tests read back.
constexpr int kPoint = 2;
constexpr int kOrnament = 3;

class FurnitureWindow : public GameTest {
protected:
    FurnitureWindow() { game.ArriveHome(); }

    static int Me() { return ItemWindows::CurrentCharacter(); }
    static int InBag(int nItemID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nItemID);
    }
    static void Grant(int nItemID) {
        Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nItemID, 1, false);
    }
    // Gives 0 when nothing stands at the point.
    static int Placed() { return Systems().rentSystem->GetFurnitureID(kRentGuestRoom, kPoint); }
    void Open(int nEnum = kOrnament) {
        ShowWnd(eUIWnd::UI_Game_Furniture,
                sUI_Game_Furniture{.nRentID = kRentGuestRoom, .nPointID = kPoint, .nFurnitureEnum = nEnum});
        game.Step(3);
    }
    // A row carries its item's id in receiptID; rows without data are passed over. It throws when
    // nothing matches, so a missing row ends the test with a message and not with a null
    // dereference.
    const CUIMaterialItem& Row(int nItemID) const {
        for (auto* pRow : game.Shown("UI_Game_Furniture/ScrollList_Furniture").GetAllInChildren<CUIMaterialItem>())
            if (pRow->GetData() && pRow->GetData()->receiptID == static_cast<std::uint64_t>(nItemID)) return *pRow;
        throw std::runtime_error("no row of that item");
    }
    void ClickRow(int nItemID) {
        // Row returns a const reference for reading, while the click needs the node itself.
        game.Click(const_cast<CUIMaterialItem&>(Row(nItemID)).GetNode());
        game.Step(3);
    }
    static std::string Name(int nItemID) { return FindConfig<sMaterialConfig>(nItemID)->szStringName; }
};

TEST_F(FurnitureWindow, ListsEveryPieceOfTheKindAndPlacesOneFromTheBag) {
    Grant(kRug);
    Open();
    game.Screenshot("furniture_choose");

    // Pieces that are not owned are listed too, only faded, so a click on one has to be refused by
    // the window.
    EXPECT_TRUE(Row(kLantern).GetData()->bFade) << "none in the bag";
    EXPECT_FALSE(Row(kRug).GetData()->bFade);
    EXPECT_EQ(Row(kRug).GetData()->nNum, 1);
    EXPECT_FALSE(game.IsShown("UI_Game_Furniture/Panel_Empty"));
    EXPECT_FALSE(game.IsShown("UI_Game_Furniture/Bt_Delete"));

    ClickRow(kLantern);
    EXPECT_EQ(Placed(), 0) << "not in the bag";
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furniture));

    ClickRow(kRug);
    EXPECT_EQ(Placed(), kRug);
    EXPECT_EQ(InBag(kRug), 0);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furniture));

    Open();
    EXPECT_TRUE(Row(kRug).GetData()->bSelect);
    EXPECT_FALSE(Row(kRug).GetData()->bFade) << "the one standing there";
    // The number counts the bag alone, so the rug now shows 0. It is still not faded, because it
    // stands at the point.
    EXPECT_EQ(Row(kRug).GetData()->nNum, 0);
    EXPECT_TRUE(game.IsShown("UI_Game_Furniture/Bt_Delete"));
    game.Screenshot("furniture_placed");
    ClickRow(kRug);
    // Placing a piece closes the window, so its staying open shows that nothing was placed again.
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furniture)) << "the piece there already does nothing";
}

TEST_F(FurnitureWindow, SwappingAndTakingAwayPutThePieceBackInTheBag) {
    // Set directly and not taken from the bag, so the one rug found in the bag after the swap can
    // only be the piece put back.
    Systems().rentSystem->SetFurnitureID(kRentGuestRoom, kPoint, kRug);
    Grant(kLantern);
    Open();

    ClickRow(kLantern);
    EXPECT_EQ(Placed(), kLantern);
    EXPECT_EQ(InBag(kRug), 1);
    EXPECT_EQ(InBag(kLantern), 0);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, Name(kRug), 1)));

    Open();
    game.Click("UI_Game_Furniture/Bt_Delete");
    game.Step(3);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(InBag(kLantern), 1);
    EXPECT_TRUE(game.Sees(Tr(Texts::kReceived, Name(kLantern), 1)));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furniture));

    Open();
    EXPECT_FALSE(game.IsShown("UI_Game_Furniture/Bt_Delete"));
}

TEST_F(FurnitureWindow, AKindWithoutPiecesShowsTheEmptyPanel) {
    // No piece in the tables is of kind 9, so the list has nothing to show.
    Open(9);
    EXPECT_TRUE(game.IsShown("UI_Game_Furniture/Panel_Empty"));
    game.Press(engine::Key::Escape);
    game.Step(3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furniture));
}

}  // namespace
