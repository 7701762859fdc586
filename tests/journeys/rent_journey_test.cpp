#include <gmock/gmock.h>

#include "buildings/staff/rent_system.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/buildings/rent_windows.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"
#include "yard_building.h"

namespace {

constexpr int kOrnamentPoint = 3;

/// Ahe at home on her first day, with the planks and stones of a room for guests and a lantern in the bag. She puts
/// the room up on the plot at the west of the yard.
class RentJourney : public SettingOutJourney {
protected:
    RentJourney() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        Give(kPlank, 8);
        Give(kStone, 8);
        Give(kLantern);
        BuildOnTheYardPlot(game, kGuestRoom);
    }

    static int Coins() { return Containers().GetZCoinNum(kPlayer); }
    static int Scene() { return Systems().sceneSystem->GetCurSceneID(); }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    void ArriveIn(int nSceneID) {
        game.StepUntil(
            [nSceneID] {
                return Scene() == nSceneID && CGameSceneMgr::GetCurrentCharacterEntity() &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading);
            },
            20);
        game.Step(10);
    }
    void StepTo(engine::Vec2 v2To) {
        WalkWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), v2To);
        game.Step(3);
    }
    /// Down through the door, until the way home begins.
    void WalkOut() {
        WalkWithKeys(game, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(), {5, -0.5f},
                     {.bAcrossFirst = true, .stop = [] { return IsWndVisible(eUIWnd::UI_Common_Loading); }});
    }
};

TEST_F(RentJourney, FurnishesTheGuestRoomAndTakesTheRentNextMorning) {
    OperateTheYardBuilding(game, kGuestRoom);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent));
    EXPECT_EQ(FindWnd<CUI_Game_Rent>()->ShownRent(), 20);
    game.Screenshot("journeys/rent_1_empty_room");

    ClickAndStep("UI_Game_Rent/Bt_Enter");
    ArriveIn(kGuestRoomScene);
    game.Screenshot("journeys/rent_2_inside");

    // The corner by the door takes an ornament.
    StepTo({7.4f, 2.2f});
    ClickAndStep("Joystick_Operate");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furniture));
    for (auto* pRow : game.Shown("UI_Game_Furniture/ScrollList_Furniture").GetAllInChildren<CUIMaterialItem>()) {
        if (pRow->GetData()->receiptID == kLantern) ClickAndStep(pRow->GetNode());
    }
    EXPECT_EQ(Systems().rentSystem->GetFurnitureID(kRentGuestRoom, kOrnamentPoint), kLantern);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Furniture));
    game.Screenshot("journeys/rent_3_lantern");

    // Out through the door, and back to the room's building in the yard.
    StepTo({5, 1.6f});
    WalkOut();
    ArriveIn(kHome);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    OperateTheYardBuilding(game, kGuestRoom);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent));
    EXPECT_EQ(FindWnd<CUI_Game_Rent>()->ShownRent(), 28);
    game.Press(engine::Key::Escape);
    game.Step(3);

    // She naps in the hay through the night; the guests pay in the morning.
    const int nBefore = Coins();
    NapInTheHayUntil([&] { return Coins() != nBefore; });
    EXPECT_EQ(Coins(), nBefore + 28);
}

}  // namespace
