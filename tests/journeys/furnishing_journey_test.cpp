#include <gmock/gmock.h>

#include "buildings/staff/rent_system.h"
#include "combat/entity.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "world/display/timed_objects.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"
#include "yard_building.h"

namespace {

/// The chalked spot of the bed by the west wall, and the floor in front of it.
constexpr engine::Vec2 kOnTheBedSpot{3, 6.4f};
constexpr engine::Vec2 kBeforeTheBed{3, 4.6f};

/// Ahe at home, with the planks and stones of a room for guests and a bed in the bag. She puts the room up on the plot
/// at the west of the yard.
class FurnishingJourney : public GameTest {
protected:
    FurnishingJourney() {
        game.ArriveHome();
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kPlank, 8, true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kStone, 8, true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kBed, 1, true);
        BuildOnTheYardPlot(game, kGuestRoom);
    }

    static engine::Node& Hero() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    void WalkTo(engine::Vec2 v2To) {
        WalkWithKeys(game, Hero(), v2To, {.fReach = 0.2f});
        game.Step(3);
    }
};

// A bed set down on the spot where Ahe stands does not shut her in: she steps off it, and then it is solid.
TEST_F(FurnishingJourney, ABedSetDownWhereAheStandsLetsHerStepOffBeforeItTurnsSolid) {
    OperateTheYardBuilding(game, kGuestRoom);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Rent));
    game.Click("UI_Game_Rent/Bt_Enter");
    game.StepUntil(
        [] {
            return Systems().sceneSystem->GetCurSceneID() == kGuestRoomScene &&
                   CGameSceneMgr::GetCurrentCharacterEntity() && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) &&
                   !IsWndVisible(eUIWnd::UI_Common_Loading);
        },
        20);
    game.Step(10);

    WalkTo(kOnTheBedSpot);
    game.Click("Joystick_Operate");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furniture));
    for (auto* pRow : game.Shown("UI_Game_Furniture/ScrollList_Furniture").GetAllInChildren<CUIMaterialItem>()) {
        if (pRow->GetData()->receiptID == kBed) game.Click(pRow->GetNode());
    }
    game.Step(3);
    ASSERT_EQ(Systems().rentSystem->GetFurnitureID(kRentGuestRoom, kBedPoint), kBed);

    engine::Node& bed = *engine::Scenes::FindNode("Bed")->FindChild("Piece")->Children().front();
    const auto& frame = *bed.Get<engine::BoxCollider>();
    EXPECT_TRUE(bed.Get<CColliderFlipByPlayer>()) << "she stands in it";
    EXPECT_TRUE(frame.IsTrigger());
    game.Screenshot("journeys/furnishing_1_on_the_bed_spot");

    WalkTo(kBeforeTheBed);
    EXPECT_FALSE(bed.Get<CColliderFlipByPlayer>());
    EXPECT_FALSE(frame.IsTrigger()) << "off it, the bed is solid";
    game.HoldFor(engine::Key::Up, 1.5f);
    EXPECT_LT(Hero().Position().y, kOnTheBedSpot.y - 0.3f) << "she cannot walk back into it";
    game.Screenshot("journeys/furnishing_2_the_bed_stands");
}

}  // namespace
