#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// Ahe at home with the workbench and the campfire up, walking up to things of the yard that stand close together.
class YardUseKey : public SettingOutJourney {
protected:
    YardUseKey() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
    /// By the arrow keys, one leg after the other; the last leg walks toward the thing, so that she ends facing it.
    void WalkUp(std::initializer_list<engine::Vec2> legs, float fReach = 0.2f) {
        for (const engine::Vec2& v2Leg : legs) WalkRoundWithKeys(game, hero->GetNode(), v2Leg, {.fReach = fReach});
        game.Pass(0.5f);
    }
    /// The icon on the use button, once it shows.
    std::string OnTheButton() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        const auto* pIcon = game.Shown("Joystick_Operate").Find("Img_Icon")->Get<engine::Image>();
        return pIcon && pIcon->GetSprite() ? pIcon->GetSprite()->key : std::string();
    }
    /// The icons that come up on the use button as she walks there by the arrow keys, each as it first shows, and the
    /// one it shows once she stands there.
    std::vector<std::string> ShownOnTheWay(engine::Vec2 v2To) {
        std::vector<std::string> listShown;
        const auto look = [&] {
            // Until it first comes up, the button stands hidden, with the picture that it is made with.
            const bool bUp =
                game.IsShown("Joystick_Operate") && FindWnd<CUI_Game_Input_MainCharacter>()->GetCurOperatePoint();
            const std::string szIcon = bUp ? OnTheButton() : std::string();
            if (!szIcon.empty() && (listShown.empty() || listShown.back() != szIcon)) listShown.push_back(szIcon);
            return false;
        };
        WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.2f, .stop = look});
        game.Pass(0.5f);
        look();
        return listShown;
    }
    /// F, or a click on the button, works what the button shows; it opens that window.
    void Opens(eUIWnd eWnd, const std::string& szShot, bool bByPointer = false) {
        if (bByPointer)
            game.Click("Joystick_Operate");
        else
            game.Press(engine::Key::F);
        game.StepUntil([&] { return IsWndVisible(eWnd); }, 3);
        EXPECT_TRUE(IsWndVisible(eWnd));
        game.Pass(0.5f);
        game.Screenshot(szShot);
        game.Press(engine::Key::Escape);
        game.StepUntil([&] { return !IsWndVisible(eWnd); }, 3);
    }
};

// Come round the east end of the workbench from the path and stand north of it, turned to it: the button and F work
// the bench, not Grandmother's gramophone behind; walked on up to the gramophone, the button chooses its record.
TEST_F(YardUseKey, NorthOfTheWorkbenchTheBenchIsWorkedAndAtTheGramophoneItsRecord) {
    WalkUp({{20, 12.0f}, {20, 14.4f}, {18.8f, 14.4f}, {18.8f, 14.15f}});
    game.Screenshot("yard/use_key_north_of_the_bench");
    EXPECT_EQ(OnTheButton(), "ui_icon_hammer.png") << "the workbench's own";
    Opens(eUIWnd::UI_Game_Make, "yard/use_key_bench_opened");

    WalkUp({{18.6f, 14.9f}});
    EXPECT_EQ(OnTheButton(), "ui_icon_music.png");
    Opens(eUIWnd::UI_Game_Phonograph, "yard/use_key_records_opened", /*bByPointer=*/true);
}

// Down the yard to the board by the gate, west of the handcart and turned to the fence: the button and F read the
// note before her, not the cart beside her; round on the cart's yard side, the button gathers the work. She comes
// along the yard a full step above the fence and then down to it, so that she ends turned to it, whichever way the
// last steps along had to turn her back.
TEST_F(YardUseKey, WestOfTheCartTheBoardIsReadAndOnItsYardSideTheWorkGathered) {
    WalkUp({{22.6f, 10.3f}, {24.6f, 10.3f}, {24.6f, 9.45f}}, 0.25f);
    game.Screenshot("yard/use_key_by_the_board");
    EXPECT_EQ(OnTheButton(), "ui_icon_person.png") << "a note of the board";
    Opens(eUIWnd::UI_Game_NetworkMode, "yard/use_key_board_opened");

    WalkUp({{24.4f, 11.9f}, {25.6f, 11.9f}, {25.6f, 11.5f}});
    EXPECT_EQ(OnTheButton(), "ui_icon_bag.png") << "the cart's";
    Opens(eUIWnd::UI_Game_CollectBuildingOutput, "yard/use_key_cart_opened", /*bByPointer=*/true);
}

// Round the cart to the east end of the board and turned to the fence: the button and F read the last note, not the
// stones that lie a step further east along the fence; walked on to the stones, the button picks them up.
TEST_F(YardUseKey, AtTheBoardsEastEndTheBoardIsReadAndAtTheStonesTheyArePicked) {
    WalkUp({{22.6f, 10.0f}, {24.4f, 11.9f}, {27.5f, 11.9f}, {27.5f, 9.45f}}, 0.25f);
    game.Screenshot("yard/use_key_by_the_boards_east_end");
    EXPECT_EQ(OnTheButton(), "ui_icon_person.png") << "a note of the board";
    Opens(eUIWnd::UI_Game_NetworkMode, "yard/use_key_board_opened_from_its_east_end");

    WalkUp({{28.6f, 10.9f}});
    EXPECT_EQ(OnTheButton(), "icon_stone.png") << "the stones, once she stands at them";
    game.Press(engine::Key::F);
    game.StepUntil([] { return !engine::Scenes::FindNode("Stones3")->FindChild("Point")->IsActiveInHierarchy(); }, 4);
    game.Pass(0.5f);
    game.Screenshot("yard/use_key_stones_picked_by_the_board");
}

// Down the path from the house and in from the yard's middle, to the signpost inside the gate and to the campfire: on
// the last steps up to each the button first shows that thing's own icon and nothing else, not the workbench up the
// path nor the grass by the fire, and F works it.
TEST_F(YardUseKey, UpToTheSignpostAndTheCampfireTheButtonFirstShowsTheirOwn) {
    struct sWay {
        const char* szTo;
        std::initializer_list<engine::Vec2> legs;
        engine::Vec2 v2Up;
        const char* szIcon;
        eUIWnd eOpens;
    };
    const sWay listWay[] = {
        {"signpost from the house",
         {{20, 14.2f}, {20, 11.0f}},
         {17.0f, 10.5f},
         "ui_icon_map.png",
         eUIWnd::UI_Game_GoOutMap},
        {"signpost from the yard", {{20, 10.5f}}, {17.1f, 10.1f}, "ui_icon_map.png", eUIWnd::UI_Game_GoOutMap},
        {"campfire from the gate",
         {{22.4f, 9.2f}, {22.4f, 12.4f}},
         {23.6f, 12.9f},
         "ui_icon_flame.png",
         eUIWnd::UI_Game_Make},
        {"campfire from the yard",
         {{20, 10.5f}, {20.6f, 10.5f}, {20.6f, 12.6f}},
         {23.6f, 13.1f},
         "ui_icon_flame.png",
         eUIWnd::UI_Game_Make},
    };
    // The tuft that the first task sends her to has grown back, so that the way up to the fire would offer it if it
    // grew by the fire.
    engine::Scenes::FindNode("Grass1")->Get<CFSMPart>()->Trigger(2);
    game.Step(3);
    ASSERT_TRUE(engine::Scenes::FindNode("Grass1")->FindChild("Point")->IsActiveInHierarchy());
    for (const sWay& way : listWay) {
        SCOPED_TRACE(way.szTo);
        WalkUp(way.legs);
        EXPECT_THAT(ShownOnTheWay(way.v2Up), testing::ElementsAre(way.szIcon));
        std::string szShot = fmt::format("yard/use_key_{}", way.szTo);
        std::replace(szShot.begin(), szShot.end(), ' ', '_');
        game.Screenshot(szShot);
        Opens(way.eOpens, szShot + "_opened");
    }
}

}  // namespace
