#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "setting_out.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// Out of the gate and along to the empty plot before the stall.
constexpr engine::Vec2 kWayToTheStallsPlot[] = {{20, 7.4f}, {14.4f, 1.4f}};

/// Ahe at home by the empty plot before the stall, with its build window open, as a creature comes at her.
class BlowsJourney : public SettingOutJourney {
protected:
    BlowsJourney() {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        for (const engine::Vec2& v2At : kWayToTheStallsPlot) WalkTo(v2At);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 3);
    }

    /// Whether the red flush over the screen is showing.
    bool Flushes() const { return game.IsShown("UI_Game_ScreenEffect/Panel_Blood"); }

    /// Lets the creature fight her until she has taken `nBlows` blows, each within the limit, and counts those that
    /// came with no flush. The first is photographed.
    int BlowsUnseen(int nBlows, float fLimitSeconds, const std::string& szScreenshot) {
        IFightObj& heroFight = *hero->fightObj;
        int nUnseen = 0;
        int nHP = heroFight.GetCurHP();
        for (int nTaken = 0; nTaken < nBlows; ++nTaken) {
            game.StepUntil([&] { return heroFight.GetCurHP() < nHP; }, fLimitSeconds);
            EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Build)) << "the window stays open through the fight";
            if (!Flushes()) ++nUnseen;
            if (nTaken == 0) game.Screenshot(szScreenshot);
            // She keeps her feet, so that each kind of its blows comes in time.
            heroFight.AddHP(heroFight.GetMaxHP() - heroFight.GetCurHP(), false);
            nHP = heroFight.GetCurHP();
        }
        return nUnseen;
    }

    CEntity* hero = nullptr;
};

TEST_F(BlowsJourney, EveryBlowOfTheLocustKingFlushesTheScreenUnderTheBuildWindow) {
    engine::Node& king = Spawn("from: combat/creatures/locust_king");
    const engine::Vec2 v2Beside = engine::Flat(hero->GetNode().Position()) + engine::Vec2{1.2f, 0};
    king.SetPosition({v2Beside.x, v2Beside.y, 0});

    EXPECT_EQ(BlowsUnseen(6, 20, "journeys/blows_locust_king_under_the_build_window"), 0);
}

}  // namespace
