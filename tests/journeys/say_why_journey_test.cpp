#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "combat/entity.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"

namespace {

using ::testing::ElementsAre;

/// Whether a point lies inside an outline, by the crossings of a ray to its east.
bool Within(const std::vector<engine::Vec2>& listCorner, engine::Vec2 v2At) {
    bool bInside = false;
    for (std::size_t i = 0, j = listCorner.size() - 1; i < listCorner.size(); j = i++) {
        const engine::Vec2 a = listCorner[i], b = listCorner[j];
        if ((a.y > v2At.y) != (b.y > v2At.y) && v2At.x < a.x + (v2At.y - a.y) / (b.y - a.y) * (b.x - a.x))
            bInside = !bInside;
    }
    return bInside;
}

/// Ahe at home in the English build, from a save of the story, on a phone-sized screen.
class SayWhy : public SettingOutJourney {
protected:
    explicit SayWhy(const char* szKept) : SettingOutJourney(sKept{szKept}) {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
};

/// The workbench stands, the bag holds what a club takes, and the club is the task in hand.
class BeforeTheClub : public SayWhy {
protected:
    BeforeTheClub() : SayWhy("after_the_workbench") {
        Give(kWood, 3);
        Give(kFibre, 2);
    }

public:
    static constexpr int kFibre = 5003;
};

/// The meat is roasted and the bag holds what the axe, the slingshot and its pebbles take: they are asked for next,
/// and she has no fishing rod.
class AfterTheRoast : public SayWhy {
protected:
    AfterTheRoast() : SayWhy("after_the_roast") {
        Give(kWood, 4);
        Give(kStone, 7);
        Give(BeforeTheClub::kFibre, 5);
        game.Step(3);
    }
};

// The club's goal counts nothing of the bag, so it says what the club takes, in the words that the bench uses.
TEST_F(BeforeTheClub, TheClubsGoalSaysWhatItTakesInTheBenchsWords) {
    game.StepUntil([&] { return game.Sees("Make a club: 3 wood, 2 fibre"); }, 2);
    EXPECT_FALSE(game.Labelled("Make a club: 3 wood, 2 fibre").Get<engine::Text>()->Overflows());
    game.Screenshot("journeys/say_why_club_goal");
}

// Round the fence to the pond off the east track with no rod in the bag: the use button shows the rod, and pressed she
// says that she has none, and where one is made.
TEST_F(AfterTheRoast, AtThePondWithoutARodSheSaysWhatSheLacks) {
    ASSERT_EQ(InBag(kFishingRod), 0);
    WalkTo({20, 7.2f});
    WalkTo({31, 7.2f});
    WalkTo({31, 10.4f});
    WalkTo({33.6f, 10.4f});
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Press(engine::Key::F);
    // The line types itself out over her head.
    game.StepUntil([&] { return game.Sees("No fishing rod in my bag, so no fishing. The workbench can make one."); },
                   4);
    game.Screenshot("journeys/say_why_no_rod");
    EXPECT_EQ(InBag(kFishingRod), 0);

    // Walked on south, she stops at the bank, outside even the corners that its curve is drawn round, at every step.
    const auto* pWater = engine::Scenes::FindNode("Work")->FindChild("Pond")->Get<engine::PolygonRenderer>();
    int nStepsInTheWater = 0;
    game.Hold(engine::Key::S);
    for (int nStep = 0; nStep < 90; ++nStep) {
        game.Step();
        if (Within(pWater->Points(), engine::Vec2(hero->GetNode().Position()))) ++nStepsInTheWater;
    }
    game.Release(engine::Key::S);
    game.Pass(0.3f);
    game.Screenshot("journeys/say_why_at_the_waters_edge");
    EXPECT_EQ(nStepsInTheWater, 0);
    EXPECT_LT(hero->GetNode().Position().y, 10.2f) << "right up to it";
}

// The bench, opened on its first recipe, shows the axe and the slingshot that the task asks for beside it, each to be
// tapped without scrolling.
TEST_F(AfterTheRoast, TheBenchShowsTheAxeAndTheSlingshotOnItsFirstRow) {
    WalkTo({20, 12.0f});
    WalkTo({20, 14.4f});
    WalkTo({18.8f, 14.4f});
    WalkTo({18.8f, 14.15f}, 0.2f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
    game.Pass(0.5f);
    game.Screenshot("journeys/say_why_bench_first_row");
    std::vector<engine::Node*> listCell;
    std::vector<std::string> listName;
    for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
        if (!pCell->GetNode().IsActiveInHierarchy() || !pCell->GetData()) continue;
        listCell.push_back(&pCell->GetNode());
        listName.push_back(pCell->GetData()->szName);
        if (listName.size() == 3) break;
    }
    ASSERT_THAT(listName, ElementsAre("Club", "Stone axe", "Slingshot"));
    for (int nCell : {1, 2}) {
        game.Click(*listCell[nCell]);
        game.Step(2);
        EXPECT_EQ(game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText(), listName[nCell]);
    }
}

// Last in the bag she looked at her food; once the slingshot is made and the task says to take it in hand, the bag
// opens on the tab that holds it, and on the food again once it is in hand.
TEST_F(AfterTheRoast, TheBagOpensOnTheSlingshotsTabWhileTheTaskSaysToTakeItInHand) {
    const auto Tab = [&] {
        const CScrollListToggle* pTab =
            game.Shown("ScrollList_Warehouse").Get<CScrollListWithToggle>()->CurrentToggle();
        return pTab ? pTab->GetNode().Name() : std::string();
    };
    const auto OpenTheBag = [&] {
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
        game.Pass(0.5f);
    };
    const auto CloseTheBag = [&] {
        game.Click("Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    };
    OpenTheBag();
    game.Click("Tab_Food");
    game.Step(2);
    ASSERT_EQ(Tab(), "Tab_Food");
    CloseTheBag();

    Give(kSlingshot);
    OpenTheBag();
    game.Screenshot("journeys/say_why_bag_on_the_slingshot");
    EXPECT_EQ(Tab(), "Tab_Gear");
    game.Click("Tab_Food");
    game.Step(2);
    CloseTheBag();

    Systems().equipmentSystem->EquipEquipment(
        Systems()
            .containerSystem->GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, kSlingshot)[0]
            ->UID(),
        hero->nCustomID, hero->nCustomID);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 3);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 2);
    OpenTheBag();
    EXPECT_EQ(Tab(), "Tab_Food") << "the tab last looked at, once nothing is asked";
}

}  // namespace
