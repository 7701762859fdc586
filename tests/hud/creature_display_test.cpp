#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/client_global.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/slider_follow.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// A wild boar in a meadow before the camera, and the player a few steps off.
class BoarDisplay : public GameTest {
protected:
    BoarDisplay() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("boar_meadow.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [10, 10, -10], Camera: {size: 3}}}}
  Meadow: {from: ground/meadow, at: [10, 10], SpriteRenderer: {size: [20, 20]}, ScatterRenderer: {size: [20, 20]}}
  Ground: {NavigationArea: {bounds: [0, 0, 20, 20]}}
  Den: {at: [10, 10], CTerritory: {fRadius: 7}}
  Boar: {from: combat/creatures/wild_boar, at: [10, 10], CFightObj: {pTerritory: Den}}
  Player: {from: combat/brawler, at: [13, 10], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}})");
        EXPECT_TRUE(engine::Scenes::Load("boar_meadow"));
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        game.Step();
    }
    static engine::Node& Boar() { return *engine::Scenes::FindNode("Boar"); }
    static engine::Node& Player() { return *engine::Scenes::FindNode("Player"); }
};

TEST_F(BoarDisplay, AHitBoarShowsItsDamageAndItsBar) {
    // The plate over it shows the name alone until the blow.
    auto& bar = *Boar().Find<CUISliderFollow>("Slider_HP");
    EXPECT_FALSE(bar.GetNode().IsActiveInHierarchy());
    const sFightData blow{.UID = Player().Get<CEntity>()->UID,
                          .nCampID = 1,
                          .nATK = 12,
                          .fChargePercent = 0.5f,
                          .v3AttackPos = engine::Vec2(Player().Position()),
                          .v3AttackDir = {-1, 0, 0}};
    Boar().Get<CFightObj>()->Hit(blow);
    game.Pass(0.3f);
    EXPECT_TRUE(bar.GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_LT(bar.value(), 1);
    const auto listText = FindFightUISystem()->FlyTexts();
    ASSERT_FALSE(listText.empty());
    EXPECT_TRUE(listText[0]->isWorking());
    game.Screenshot("hud/boar_hit");
}

TEST_F(BoarDisplay, BarsStayLevelAboveABoarThatTurnsWalksAndTurnsBack) {
    struct sPose {
        engine::Vec3 v3At;
        float fAngle;
        engine::Vec3 v3Scale;
    };
    // Each pose is taken in one step, the bars read in the same: they never lag behind a walk, a turn or a mirroring.
    for (const sPose& pose :
         {sPose{{10, 10, 0}, 90, {1, 1, 1}}, sPose{{12, 9, 0}, 90, {1, 1, 1}}, sPose{{12, 9, 0}, 200, {1, 1, 1}},
          sPose{{11, 11, 0}, 0, {-1, 1, 1}}, sPose{{9, 11, 0}, 0, {-1, 1, 1}}}) {
        Boar().SetPosition(pose.v3At);
        Boar().SetAngles({0, 0, pose.fAngle});
        Boar().SetLocalScale(pose.v3Scale);
        game.Step();
        for (const char* szBar : {"Info", "WarnBar", "QuitBar"}) {
            const engine::Node& bar = *Boar().FindChild(szBar);
            const std::string szWhere = fmt::format("{} at {} turned {}", szBar, pose.v3At.x, pose.fAngle);
            EXPECT_NEAR(bar.Angles().z, 0, 1e-3f) << szWhere;
            EXPECT_NEAR(bar.Position().x, Boar().Position().x, 1e-4f) << szWhere;
            EXPECT_GT(bar.Position().y, Boar().Position().y + 0.5f) << szWhere;
        }
    }
}

}  // namespace
