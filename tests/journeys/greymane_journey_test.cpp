#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "journeys/setting_out.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kGreymaneStory = 10103;
constexpr int kStateQuiet = 10;
constexpr int kStateOut = 20;
constexpr int kStateFallen = 30;
constexpr int kStateGone = 40;

/// Ahe at home, before she has anything to fight with.
class GreymaneJourney : public SettingOutJourney {
protected:
    GreymaneJourney() { game.ResizeScreen(1280, 720); }

    static engine::Node& Beast() { return *engine::Scenes::FindNode("Greymane")->FindChild("Beast"); }
    void WalkUpThenAcross(engine::Vec2 v2To) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.2f});
    }
};

TEST_F(GreymaneJourney, ComesUpBehindTheHouseOnceAheHasAClubFightsHerAndIsGoneOnceItFalls) {
    EXPECT_EQ(StoryState(kGreymaneStory), kStateQuiet);
    EXPECT_FALSE(Beast().IsActiveInHierarchy());

    // The club she has made comes into her bag, and she takes it in hand.
    Give(kClub);
    game.Step(2);
    EXPECT_EQ(StoryState(kGreymaneStory), kStateOut);
    ASSERT_TRUE(Beast().IsActiveInHierarchy());
    // It comes up turned on her, wherever in the yard she is.
    const engine::Vec3 v3Toward = hero->GetNode().Position() - Beast().Position();
    const float fFacing = Beast().Angles().z * engine::kRadiansPerDegree;
    EXPECT_GT(std::cos(fFacing) * v3Toward.x + std::sin(fFacing) * v3Toward.y,
              0.95f * glm::length(engine::Vec2(v3Toward)));
    game.Pass(0.3f);
    LookAt(Beast(), "journeys/greymane_comes_up");
    TakeInHandFromTheBag(game, hero->nCustomID, kClub);
    if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");

    // Round the west side of the house into the woods behind it, where Greymane goes for her.
    const IFightObj& heroFight = *hero->fightObj;
    const int nStartHP = heroFight.GetCurHP();
    WalkUpThenAcross({20, 14});
    WalkTo({15.5f, 14}, 0.2f);
    WalkUpThenAcross({15.5f, 23.2f});
    WalkTo({18, 23.2f}, 0.2f);
    StrikeWithStick(game, hero->GetNode(), Beast(), 0.2f);
    game.StepUntil([&] { return heroFight.GetCurHP() < nStartHP; }, 12);
    EXPECT_LT(heroFight.GetCurHP(), nStartHP) << "Greymane fights back";
    game.Screenshot("journeys/greymane_fight");

    // She stays at it with the club until it is brought down; it leaves its bones and hide, lies a while, and is gone.
    for (int nBlow = 0; nBlow < 60 && StoryState(kGreymaneStory) != kStateFallen; ++nBlow) {
        ASSERT_GT(heroFight.GetCurHP(), 0) << "Greymane has won";
        if (engine::PlanarDistance(Beast().Position(), hero->GetNode().Position()) > 1.2f)
            WalkWithKeys(game, hero->GetNode(), engine::Vec2(Beast().Position()), {.fReach = 1.0f});
        StrikeWithStick(game, hero->GetNode(), Beast(), 0.2f);
    }
    ASSERT_EQ(StoryState(kGreymaneStory), kStateFallen);
    EXPECT_GT(InBag(kBone), 0);
    // The yard's first great fight is won, and she is told so.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    EXPECT_TRUE(game.Sees("经过一番激烈的战斗，你最终获得了胜利！"));
    game.Pass(0.5f);
    game.Screenshot("journeys/greymane_won");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    // And the game saves the win.
    game.StepUntil([&] { return game.Sees("保存成功"); }, 5);
    game.Pass(9);
    EXPECT_EQ(StoryState(kGreymaneStory), kStateGone);
    EXPECT_FALSE(Beast().IsActiveInHierarchy());
}

}  // namespace
