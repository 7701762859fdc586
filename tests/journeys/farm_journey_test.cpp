#include <gmock/gmock.h>

#include <stdexcept>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/growing_popups.h"
#include "windows/buildings/growing_windows.h"
#include "world/game_scene_mgr.h"
#include "yard_building.h"

namespace {

constexpr int kFibre = 5003;

/// Ahe at home with the HUD up, with what a field and a pen take in his bag: he puts them up on their plots west of the
/// house, the pen last.
class FarmJourney : public GameTest {
protected:
    FarmJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        for (const auto& [nConfigID, nNum] :
             {std::pair{kPotatoSeed, 2}, {kCompost, 1}, {kHen, 1}, {kWood, 4}, {kFibre, 6}, {kPlank, 4}, {kRope, 2}})
            Containers().AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nConfigID, nNum, true);
        nField = BuildOnTheYardPlot(game, kFarmland);
        nPen = BuildOnTheYardPlot(game, kPen);
    }

    static int Me() { return CGameSceneMgr::GetCurrentChararcterCustomID(); }
    static int BagCount(int nConfigID) {
        return Containers().GetMaterialNumInContainer(Me(), eContainerTypeEnum::Bag, nConfigID);
    }
    /// One leg at a time, each along one axis.
    void WalkBy(std::initializer_list<engine::Vec2> listStop) {
        for (const engine::Vec2& stop : listStop) WalkWithKeys(game, hero->GetNode(), stop, {.fReach = 0.3f});
    }
    void Operate() {
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    engine::Node& Place(int nReceiptID) const {
        for (auto* pRow : game.Shown("ScrollList_Input").GetAllInChildren<CUIBreedInputItem>())
            if (pRow->GetData() && pRow->GetData()->nReceiptID == nReceiptID) return pRow->GetNode();
        throw std::runtime_error("no such place");
    }
    template <class Row>
    engine::Node& Choice(int nConfigID) const {
        for (auto* pRow : game.Shown("ScrollList_Item").GetAllInChildren<Row>())
            if (pRow->GetData() && pRow->GetData()->receiptID == nConfigID) return pRow->GetNode();
        throw std::runtime_error("no such choice");
    }

    CEntity* hero = nullptr;
    int nField = 0;
    int nPen = 0;
};

TEST_F(FarmJourney, PlantsFertilisesAndHarvestsTheFieldAndStocksThePen) {
    // Putting up the pen left him at its gate: up to the field on the plot behind it.
    WalkBy({{15.2f, 17.2f}, {14.2f, 17.2f}});
    game.Screenshot("journeys/farm_0_yard");
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Farmland));

    // A potato seed into the free plot, and compost on it.
    ClickAndStep(Place(-1));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandAddItem));
    game.Screenshot("journeys/farm_1_seeds");
    ClickAndStep(Choice<CUIFarmlandAddItem>(kPotatoSeed));
    EXPECT_EQ(BagCount(kPotatoSeed), 1);
    ClickAndStep(Place(0));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FarmlandSelectItem));
    ClickAndStep(Choice<CUIFarmlandFertilizerItem>(kCompost));
    EXPECT_EQ(BagCount(kCompost), 0);
    EXPECT_TRUE(game.Sees("+50%"));
    game.Screenshot("journeys/farm_2_planted");
    game.Press(engine::Key::Escape);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Farmland));

    // Half as fast again, the first potatoes are in after 160 seconds instead of 240.
    game.PassGameTime(165 * 30s);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Farmland));
    game.Screenshot("journeys/farm_3_harvest");
    ClickAndStep("SB_Collect/Bt_ButtonConfirm");
    EXPECT_EQ(BagCount(kPotato), 2);
    EXPECT_TRUE(Systems().buildingSystem->GetWorkingOutputDataList(nField).empty());
    game.Press(engine::Key::Escape);

    // Back down to the pen's gate, and a hen into it.
    WalkBy({{15.2f, 17.2f}, {15.2f, 15.0f}});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Breed));
    ClickAndStep(Place(-1));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_BreedSelectItem));
    ClickAndStep(Choice<CUIBreedSelectItem>(kHen));
    EXPECT_EQ(BagCount(kHen), 0);
    game.Press(engine::Key::Escape);

    game.PassGameTime(185 * 30s);
    Operate();
    game.Screenshot("journeys/farm_4_pen");
    ClickAndStep("SB_Collect/Bt_ButtonConfirm");
    EXPECT_EQ(BagCount(kEgg), 1);
    EXPECT_EQ(Systems().buildingSystem->GetWorkingInputDataList(nPen).size(), 1u) << "the hen stays";
}

}  // namespace
