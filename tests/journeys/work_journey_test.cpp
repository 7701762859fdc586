#include <gmock/gmock.h>

#include <optional>

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/slider_follow.h"
#include "hud/world/hud_cover.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/character_system.h"
#include "player/main/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

/// Ahe at home with the HUD up, and the tools of a day's work in his bag.
class WorkJourney : public GameTest {
protected:
    WorkJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    static CMaterial* Grant(int nConfigID) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, 1, true);
        return Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nConfigID).back();
    }
    engine::Vec3 Where() const { return hero->GetNode().Position(); }
    /// Walks with the arrow keys until he stands within reach of the place.
    void WalkTo(engine::Vec2 v2To, float fReach = 0.6f) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
    }
    bool Operating() const {
        return dynamic_cast<CMainCharacter*>(hero->GetNode().Get<CMainCharacter>())->GetStateID() ==
               static_cast<int>(eCharacterState_MainCharacter::Operate);
    }
    /// The state of the tag over a point of work: hidden, enter_out (she is near), enter_in (in reach), ...
    static std::string Tag(std::string_view szPath) {
        auto* pMarker = engine::Scenes::FindNode("Work")->FindChild(szPath)->Find("Marker");
        return std::string(pMarker->Get<engine::Animator>()->StateName());
    }
    static COperatePoint& Point(std::string_view szPath) {
        return *engine::Scenes::FindNode("Work")->FindChild(szPath)->Find<COperatePoint>("Point");
    }

    CEntity* hero = nullptr;
};

TEST_F(WorkJourney, ChopsUntilTheAxeBreaksMinesFishesRidesAndGoesHome) {
    CMaterial* pAxe = Grant(kStoneAxe);
    pAxe->SetEndurance(3, true);
    const engine::Uid axeUID = pAxe->UID();
    Grant(kStonePick);
    Grant(kFishingRod);

    // Out of the gate to the pine by the lane; three blows and the worn axe falls apart.
    WalkTo({20, 7.2f});
    WalkTo(engine::Vec2(Point("Pine").GetNode().Position()) + engine::Vec2{-0.9f, 0}, 0.3f);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    EXPECT_TRUE(Operating());
    game.Pass(1.5f);
    game.Screenshot("journeys/work_1_chopping");
    game.StepUntil([&] { return !Operating(); }, 6);
    EXPECT_EQ(Systems().materialSystem->GetMaterialByUID(axeUID), nullptr);
    EXPECT_EQ(Point("Pine").GetHP(), 20);

    // The boulder across the lane takes six blows of the pick, and breaks into loose stones.
    WalkTo({16.3f, 5.4f});
    game.Click("Joystick_Operate");
    game.StepUntil([] { return !engine::Scenes::FindNode("Work")->FindChild("Boulder/Rock")->IsActiveSelf(); }, 10);
    game.Screenshot("journeys/work_2_mined");

    // Round the fence to the pond off the east track, and cast a line from the bank.
    WalkTo({20, 7.2f});
    WalkTo({31, 7.2f});
    WalkTo({31, 10.4f});
    WalkTo({33.6f, 10.4f});
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    EXPECT_TRUE(Operating());
    game.Pass(1);
    game.Screenshot("journeys/work_3_fishing");
    game.StepUntil([&] { return !Operating(); }, 6);

    // On the tame boar back along the track, a point of its durability each second.
    CMaterial* pBoar = Grant(kRidingBoar);
    Systems().characterSystem->GetCharacterSystemData(kPlayer)->SetMountDBID(pBoar->DBID());
    // The mount's button shows once a mount is chosen, and answers a moment later.
    game.Pass(0.2f);
    const int nDurability = pBoar->nEndurance();
    game.PressPointer("Joystick_Mount");
    const float fFrom = Where().x;
    game.HoldFor(Key::A, 1.5f);
    game.Screenshot("journeys/work_4_riding");
    game.ReleasePointer();
    EXPECT_NEAR(fFrom - Where().x, 6.5f * 1.5f, 0.8f);
    EXPECT_EQ(pBoar->nEndurance(), nDurability - 2);
    // In town, the home button walks him back: the bar fills for three seconds, and the shelter is loaded around him.
    Systems().sceneSystem->LoadScene(150, 0, true, false, eLoadingColor::Black);
    game.StepUntil(
        [] {
            return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == 150 &&
                   !IsWndVisible(eUIWnd::UI_Common_Loading);
        },
        10);
    game.Pass(0.5f);
    game.Click("Bt_Home");
    game.Pass(1);
    EXPECT_TRUE(game.Sees("正在回家"));
    game.Screenshot("journeys/work_5_going_home");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Loading); }, 5);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Loading); }, 10);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(Where().x, 20, 0.1f);
    EXPECT_NEAR(Where().y, 10.5f, 0.1f);
    game.Screenshot("journeys/work_6_home");
}

// Bare-handed at the boulder she is told what it needs: the tag over it carries a pick, and in reach the tool window
// shows the pick crossed out. With one in the bag the window shows it whole, and a bar over the rock counts down.
TEST_F(WorkJourney, ComesToTheBoulderBareHandedAndIsShownThePickThatItNeeds) {
    EXPECT_EQ(Tag("Boulder"), "hidden");
    WalkTo({20, 7.2f});
    // Round the militiaman who walks the lane below the gate, should he be in her way.
    WalkRoundWithKeys(game, hero->GetNode(), {17.6f, 5.4f}, {.fReach = 0.2f});
    game.Pass(0.6f);
    EXPECT_EQ(Tag("Boulder"), "hidden") << "two steps off, out of her reach, no tag stands up over it";
    game.Screenshot("journeys/work_7_tag");
    WalkTo({16.3f, 5.4f});
    game.Pass(0.5f);
    EXPECT_EQ(Tag("Boulder"), "enter_in") << "and sinks while the work is offered";
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ToolInformation));
    EXPECT_TRUE(game.IsShown("Panel_Content/Panel_Empty/Img_Cross"));
    EXPECT_FALSE(game.IsShown("Panel_Content/Panel_NotEmpty"));
    game.Screenshot("journeys/work_8_needs_a_pick");
    game.Click("Joystick_Operate");
    game.Pass(1);
    EXPECT_EQ(Point("Boulder").GetHP(), 60) << "fists do nothing to it";

    // Walking off, the window goes, and the tag with it once she is out of range.
    WalkTo({20, 7.2f});
    game.Pass(0.8f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ToolInformation));
    EXPECT_EQ(Tag("Boulder"), "hidden");

    // With a pick in the bag, the window shows it whole, and a bar under the rock counts down as it cracks.
    Grant(kStonePick);
    WalkTo({16.3f, 5.4f});
    game.Pass(0.5f);
    EXPECT_TRUE(game.IsShown("Panel_Content/Panel_NotEmpty/Img_Icon"));
    const auto& bar = *engine::Scenes::FindNode("Work")->FindChild("Boulder")->Find("HP");
    EXPECT_TRUE(bar.IsActiveInHierarchy());
    game.Click("Joystick_Operate");
    game.StepUntil([&] { return Point("Boulder").GetHP() <= 40; }, 6);
    game.Pass(0.2f);
    EXPECT_NEAR(bar.Get<CUISliderFollow>()->value(), Point("Boulder").GetHP() / 60.0f, 0.01f);
    game.Screenshot("journeys/work_9_breaking");
}

/// What is drawn of her body among the things about her, in world units: her parts on their layer.
engine::Rect BodyOf(const engine::Node& character) {
    std::optional<engine::Rect> body;
    for (const auto* pPart : character.GetAllInChildren<engine::SpriteRenderer>()) {
        if (pPart->GetSortingLayer() != engine::SortingLayer::ShengWu || !pPart->GetNode().IsActiveInHierarchy())
            continue;
        const engine::Rect rect = pPart->WorldBounds();
        body = body ? engine::Rect{glm::min(body->min, rect.min), glm::max(body->max, rect.max)} : rect;
    }
    return body.value_or(engine::Rect{});
}

// The playtest stood just above the boulder by the lane and saw the panel of the pick that it needs drawn over her:
// it stands over the boulder, where she was. It stands beside the boulder clear of her, wherever she comes up to it.
TEST_F(WorkJourney, ThePanelOfTheToolThatTheBoulderNeedsStandsClearOfHer) {
    WalkTo({20, 7.2f});
    WalkRoundWithKeys(game, hero->GetNode(), {15.2f, 7.4f}, {.fReach = 0.2f});
    WalkWithKeys(game, hero->GetNode(), {15.2f, 6.75f}, {.fReach = 0.1f});
    // The branches below the fence come first to the use button there: she picks them up, as the playtest had.
    game.Pass(0.5f);
    if (!IsWndVisible(eUIWnd::UI_Game_ToolInformation)) {
        game.Click("Joystick_Operate");
        game.Pass(1.8f);
    }
    const engine::Camera& camera = *engine::Camera::Main();
    const auto look = [&](const char* szFrom) {
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ToolInformation)) << szFrom;
        engine::Node* pDisc = FindWnd(eUIWnd::UI_Game_ToolInformation)->GetNode("Panel_Empty")->FindChild("BG");
        const engine::Rect disc = pDisc->GetRect().WorldRect();
        EXPECT_FALSE(disc.Overlaps(ScreenRectOf(camera, BodyOf(hero->GetNode()))))
            << "the panel lies on her, " << szFrom;
        const engine::Vec2 v2Rock = camera.WorldToScreen(engine::Vec2(Point("Boulder").GetNode().Position()));
        EXPECT_LT(glm::distance(disc.Center(), v2Rock), 260) << "the panel has left the boulder, " << szFrom;
    };
    game.Pass(0.5f);
    game.Screenshot("journeys/work_tool_panel_from_above");
    look("from above");
    // And from its east side, where it stands over the boulder as it always did.
    WalkRoundWithKeys(game, hero->GetNode(), {16.3f, 5.4f}, {.fReach = 0.2f});
    game.Pass(0.5f);
    game.Screenshot("journeys/work_tool_panel_from_the_east");
    look("from the east");
}

}  // namespace
