#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "player/footprints/footprints.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

/// Ahe at home, with the HUD up.
class WalkJourney : public GameTest {
protected:
    WalkJourney() {
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    engine::Vec3 Where() const { return hero->GetNode().Position(); }
    /// How far he gets in that time with the key held.
    float Travel(Key key, float fSeconds) {
        const engine::Vec3 v3From = Where();
        game.HoldFor(key, fSeconds);
        return glm::length(engine::Vec2(Where() - v3From));
    }
    engine::Vec2 OnScreen() const { return game.PositionOf(hero->GetNode()); }
    int Prints() const {
        const auto* pCreater = hero->GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include);
        int nShown = 0;
        for (const bool bLeft : {true, false}) {
            for (const auto& pPrint : pCreater->Prints(bLeft)) nShown += pPrint && pPrint->IsActiveSelf();
        }
        return nShown;
    }

    CEntity* hero = nullptr;
};

TEST_F(WalkJourney, WalksBumpsIntoTheCartAndFastRunsUntilOutOfBreath) {
    const engine::Vec2 v2Middle = OnScreen();
    game.Screenshot("journeys/walk_1_arrived");

    // A second of walking east covers his walking speed, with the camera on him and prints behind him.
    EXPECT_NEAR(Travel(Key::D, 1), 3.6f, 0.4f);
    EXPECT_NEAR(OnScreen().x, v2Middle.x, 40);
    EXPECT_NEAR(OnScreen().y, v2Middle.y, 40);
    EXPECT_GE(Prints(), 4);
    game.Screenshot("journeys/walk_2_prints");

    // The hand cart stands in the way, along the row of its box: he steps up to that first.
    const engine::Vec2 v2Cart = engine::Flat(engine::Scenes::FindNode("Cart")->Position());
    WalkRoundWithKeys(game, hero->GetNode(), {Where().x, v2Cart.y + 0.2f}, {.fReach = 0.1f});
    Travel(Key::D, 1.5f);
    const float fStopped = Where().x;
    EXPECT_LT(fStopped, 24.7f);
    EXPECT_LT(Travel(Key::D, 1), 0.05f);
    game.Screenshot("journeys/walk_3_cart");

    // Holding the run button, he sprints west until his breath runs out; then he can only walk.
    game.PressPointer("Joystick_FastRun");
    EXPECT_NEAR(Travel(Key::A, 0.5f), 2.8f, 0.4f);
    CLifePart& life = *hero->lifePart;
    game.Hold(Key::A);
    game.StepUntil([&] { return life.GetCurEnergy() < 1; }, 12);
    game.Release(Key::A);
    game.Screenshot("journeys/walk_4_out_of_breath");
    EXPECT_NEAR(Travel(Key::D, 0.5f), 1.8f, 0.3f);
    game.ReleasePointer();
}

}  // namespace
