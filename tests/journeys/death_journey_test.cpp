#include <gmock/gmock.h>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "player/main/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;
using eState = eCharacterState_MainCharacter;

/// Ahe at home, with the HUD up.
class DeathJourney : public GameTest {
protected:
    DeathJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        WaitForTheHud();
    }

    void WaitForTheHud() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); }, 20);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    engine::Vec2 Where() const { return engine::Vec2(hero->GetNode().Position()); }
    eState State() const { return static_cast<eState>(hero->GetNode().Get<CMainCharacter>()->GetStateID()); }
    /// Holds the key until the hero is past the line along its axis.
    void HoldUntil(Key key, const std::function<bool(engine::Vec2)>& past) {
        game.Hold(key);
        game.StepUntil([&] { return past(Where()); }, 8);
        game.Release(key);
    }

    CEntity* hero = nullptr;
};

TEST_F(DeathJourney, BeStunnedDieAndComeBackThroughTheDeathScreen) {
    // Out through the gate and along the woods into the boar's den.
    HoldUntil(Key::S, [](engine::Vec2 v2) { return v2.y < 7; });
    HoldUntil(Key::A, [](engine::Vec2 v2) { return v2.x < 10.5f; });
    IFightObj& fight = *hero->fightObj;
    const int nMaxHP = fight.GetMaxHP();
    // Up to the boar, wherever it stands in its den, and a swing at it, which turns it on her.
    engine::Node& boar = *engine::Scenes::FindNode("Boar");
    WalkWithKeys(game, hero->GetNode(), engine::Vec2(boar.Position()), {.fReach = 1.0f});
    const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
    const engine::Vec2 v2Aim = glm::normalize(game.PositionOf(boar) - game.PositionOf(hero->GetNode())) * 60.0f;
    game.Drag(v2Stick, v2Stick + v2Aim);
    game.StepUntil([&] { return fight.GetCurHP() < nMaxHP; }, 30);

    // Struck and stunned, she cannot move while the boar goes on at her.
    ASSERT_TRUE(hero->buffPart->AddBuff(kBuffStunned, static_cast<CEntity*>(nullptr)));
    game.Step();
    EXPECT_EQ(State(), eState::Dizzy);
    const engine::Vec2 v2Stunned = Where();
    game.HoldFor(Key::D, 0.5f);
    EXPECT_LT(glm::length(Where() - v2Stunned), 0.3f);
    game.Screenshot("journeys/death_1_stunned");

    // She falls, if slowly, for the yard's young boar gores seldom; when her death has played out, the death screen
    // offers both ways on, and the game stands still.
    game.StepUntil([&] { return fight.IsDead(); }, 240);
    EXPECT_EQ(State(), eState::Dead);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Dead); }, 10);
    EXPECT_TRUE(game.IsShown("Bt_Home"));
    EXPECT_TRUE(game.IsShown("Bt_Load"));
    game.Step(10);
    game.Screenshot("journeys/death_2_screen");

    // Home, after saying yes: the yard again, with Ahe whole at the gate of the house.
    // The question says how she will come home: battered, her health full only up to a lowered maximum.
    game.Click("Bt_Home");
    game.Step(5);
    EXPECT_TRUE(game.Sees("生命上限降低20%"));
    game.Screenshot("journeys/death_2_asks");
    game.Click("Widget_OpenEffect/Bt_Yes");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Dead) && !IsWndVisible(eUIWnd::UI_Common_Loading); }, 20);
    WaitForTheHud();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->fightObj->IsDead());
    EXPECT_EQ(hero->fightObj->GetCurHP(), hero->fightObj->GetMaxHP());
    EXPECT_EQ(State(), eState::Idle);
    EXPECT_LT(glm::length(Where() - engine::Vec2{20, 10.5f}), 0.5f);
    const engine::Vec2 v2Home = Where();
    game.HoldFor(Key::W, 0.5f);
    EXPECT_GT(glm::length(Where() - v2Home), 0.5f) << "she walks again";
    game.Screenshot("journeys/death_3_home");
}

}  // namespace
