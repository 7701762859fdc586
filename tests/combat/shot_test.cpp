/*
 * Fires arrows, pebbles and shells through a small arena and checks where they stop, what they
 * strike and when they are released. The fixture sets up a wall and one hostile robber, and Fire
 * launches a shot at a chosen point with a chosen range. The tests then let game time pass and
 * read the shot's position, its last animation and the robber's hit points.
 */
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "combat_test.h"
#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "support/game/ids.h"

namespace {

/// A robber six units east of the archer's spot, and a wall further on.
class Shots : public CombatTest {
protected:
    Shots() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [12, 5], BoxCollider: {size: [1, 10]}}
Common: {at: [6, 2], CTerritory: {fRadius: 8}}
Robber: {from: combat/brawler, at: [8, 2], CFightObj: {campID: 10, pTerritory: Common}})");
        Robber().Create();
        Robber().Active();
        game.Step();
    }
    static CFightObj& Robber() { return PartOf<CFightObj>("Robber"); }

    /// Fires as a shooter does: placed at the muzzle, launched, created, and started unless creation failed.
    engine::Node& Fire(std::string_view szTemplate, engine::Vec3 v3From, float fAngle, float fDist) {
        // The launch initialisation runs on the fresh clone before its parts are used. For ammo
        // the arrow's configuration goes in between Create and Active; a shell takes none. That is
        // why the same attack of 20 costs the robber 23 by arrow and 20 by shell.
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szTemplate);
        engine::Node& shot = pTemplate->Root().CloneAt(v3From, {0, 0, fAngle});
        CGameSceneMgr::ForceInitializeLaunchNode(shot);
        const sFightData data{.nCampID = 1, .nATK = 20};
        if (auto* pAmmo = shot.Get<CAmmo>()) {
            EXPECT_TRUE(pAmmo->Create(data, 18, fDist));
            pAmmo->InitializeWithAmmoConfig(kArrow);
            pAmmo->Active();
        } else if (auto* pShell = shot.Get<CShell>()) {
            EXPECT_TRUE(pShell->Create(data, 6, fDist, 1.5f));
            pShell->Active();
        }
        return shot;
    }
    /// The last animation shows how the flight ended.
    static std::string_view EndOf(engine::Node& shot) {
        return shot.FindChild("Body")->Get<engine::Animator>()->StateName();
    }
};

TEST_F(Shots, AnArrowStrikesTheFirstUnitInItsWayWithTheStrengthOfTheArrowAndIsGoneLater) {
    engine::Node& arrow = Fire("ammo_arrow.prefab", {2, 2, 0}, 0, 10);
    // A Ref turns false once its node is destroyed, so it can still be asked when the plain
    // reference no longer may be used.
    engine::Ref<engine::Node> pArrow = &arrow;
    game.Pass(0.5f);
    EXPECT_EQ(Robber().GetCurHP(), 77);
    EXPECT_EQ(EndOf(arrow), "stuck");
    // A range of 10 would have carried the arrow to x 12; staying below 8.5 shows that the robber
    // at 8 stopped it.
    EXPECT_LT(arrow.Position().x, 8.5f);

    game.Pass(4);
    EXPECT_TRUE(pArrow);
    game.Pass(1.5f);
    EXPECT_FALSE(pArrow);
}

TEST_F(Shots, AWallStopsAShotAndAShotThatFliesItsRangeDrops) {
    // At y 8 the pebble passes clear of the robber and meets the face of the wall at x 11.5, well
    // short of its range. The other starts at 2 with a range of 3, so it drops at 5, before it
    // reaches him.
    engine::Node& high = Fire("ammo_pebble.prefab", {2, 8, 0}, 0, 15);
    engine::Node& short_ = Fire("ammo_pebble.prefab", {2, 2, 0}, 0, 3);
    game.Pass(1);
    EXPECT_EQ(EndOf(high), "stuck");
    EXPECT_LT(high.Position().x, 11.6f);
    EXPECT_EQ(EndOf(short_), "drop");
    EXPECT_NEAR(short_.Position().x, 5, 1e-4);
    EXPECT_EQ(Robber().GetCurHP(), 100);
}

TEST_F(Shots, AShellBurstsOverTheFirstUnitItPassesAndStrikesAllAroundIt) {
    engine::Node& shell = Fire("shell.prefab", {2, 2, 0}, 0, 10);
    // Its range would end at x 12, so a burst with damage dealt shows that passing over the robber
    // at 8 set it off.
    game.Pass(1.5f);
    EXPECT_EQ(EndOf(shell), "burst");
    EXPECT_EQ(Robber().GetCurHP(), 80);
}

TEST_F(Shots, AShotBrokenOffIsNotReleasedUntilItsFlightFinishes) {
    ProvideYaml("spinning_arrow.prefab", R"(
        CEntity: {}
        CAmmo: {m_szBehaviorName: fly}
        CBehaviorPart:
          m_listConfigBehavior:
            - {szBehaviorName: fly, eBehavior: Attack_Ammo, Attack_fFlyWidth: 0.2}
            - {szBehaviorName: spin, eBehavior: PlayAnimation, PlayAnimation_bLimitTime: true, PlayAnimation_fKeepTime: 6})");
    engine::Node& arrow = Fire("spinning_arrow.prefab", {2, 8, 0}, 0, 3);
    engine::Ref<engine::Node> pArrow = &arrow;
    // The spin goes on top of the stack and the flight waits beneath it. For the six seconds of
    // the spin the arrow stays at x 2; then the flight resumes and covers its range of 3, to x 5.
    // The wait for release counts from the end of that flight, not from the launch.
    arrow.Get<CBehaviorPart>()->SetBehavior("spin", false);
    EXPECT_THAT(arrow.Get<CBehaviorPart>()->GetBehaviorStackList(), testing::ElementsAre("spin", "fly"));
    game.Pass(5.5f);
    EXPECT_TRUE(pArrow);
    EXPECT_EQ(arrow.Position().x, 2);

    game.Pass(1);
    EXPECT_EQ(arrow.Position().x, 5);
    game.Pass(5.5f);
    EXPECT_FALSE(pArrow);
}

TEST_F(Shots, AShotWithoutItsFlightCannotBeCreated) {
    // The ammo names a behaviour "fly" that the empty behaviour part does not hold, and Create
    // reports this by returning false.
    ProvideYaml("dud.prefab", "{CEntity: {}, CBehaviorPart: {}, CAmmo: {m_szBehaviorName: fly}}");
    engine::Node& dud = Spawn("from: dud");
    CGameSceneMgr::ForceInitializeLaunchNode(dud);
    EXPECT_FALSE(dud.Get<CAmmo>()->Create({}, 10, 10));
}

}  // namespace
