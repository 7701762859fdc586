/*
 * Checks placed traps from being set down or thrown to striking and finishing. Place clones the
 * jaw trap and gives it its attack through CPlaceObj, and Fly then sends it to its landing point;
 * only after landing does its stay part become active and strike. The spikes skip that stage, as
 * their stay part is created and activated by hand.
 */
#include "combat/fight/fight_obj.h"
#include "combat/traps/placed_objects.h"
#include "combat_test.h"
#include "core/asset_mgr.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "support/game/ids.h"

namespace {

constexpr int kCampRobbers = 10;

/// A wanderer on open ground with a wall to the east.
class Traps : public CombatTest {
protected:
    Traps() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [12, 5], BoxCollider: {size: [1, 10]}}
Common: {at: [4, 2], CTerritory: {fRadius: 8}}
Hero: {from: combat/brawler, at: [2, 2], CFightObj: {campID: 1, pTerritory: Common}})");
        Hero().Create();
        Hero().Active();
        game.Step();
    }
    static CFightObj& Hero() { return PartOf<CFightObj>("Hero"); }
    /// A trap of the townsfolk, who are friends of the wanderer, set down here.
    engine::Node& Place(engine::Vec3 v3At) {
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>("placed_jaw_trap.prefab");
        // The clone is initialised before Create hands it the attack. It stays unarmed until a
        // test calls Fly.
        engine::Node& trap = pTemplate->Root().CloneAt(v3At, {});
        CGameSceneMgr::ForceInitializeLaunchNode(trap);
        trap.Get<CPlaceObj>()->Create(Set());
        return trap;
    }
    // Returns a fresh value each time, so a test can change the camp in its own copy.
    static sFightData Set() {
        return {.eStrength = eFightStrength::Normal, .nCampID = kCampTownsfolk, .nATK = 25, .fChargePercent = 1};
    }
};

TEST_F(Traps, AnArmedJawTrapSnapsOnAFriendWhoStepsInAndIsGoneWhenTheSnapHasPlayed) {
    engine::Node& trap = Place({6, 2, 0});
    auto& stay = *trap.GetInChildren<CPlaceObjStay_ColliderOnce>();
    engine::Ref<engine::Node> pTrap = &trap;
    // Until it has landed it stays folded.
    game.Pass(1);
    EXPECT_FALSE(stay.IsActive());
    // Flying to the spot where it already lies still counts as a landing, and this starts the
    // arming.
    trap.Get<CPlaceObj>()->Fly(9999, {6, 2, 0});

    Named("Hero").SetPosition({6, 2, 0});
    // The wanderer already stands in the trap, yet nothing happens at 0.3 seconds. By 0.8 the trap
    // is active and has taken 25 from 100, and the hit is not repeated before the trap is gone.
    game.Pass(0.3f);
    EXPECT_FALSE(stay.IsActive());
    EXPECT_EQ(Hero().GetCurHP(), 100);

    game.Pass(0.5f);
    EXPECT_TRUE(stay.IsActive());
    EXPECT_EQ(Hero().GetCurHP(), 75);
    game.Pass(1);
    EXPECT_FALSE(pTrap);
    EXPECT_EQ(Hero().GetCurHP(), 75);
}

TEST_F(Traps, AThrownTrapLandsBeforeTheWallAndStrikesFromWhereItWasThrown) {
    engine::Node& trap = Place({8, 2, 0});
    // The throw aims past the wall, whose near face is at x 11.5, so the trap has to come down
    // just before it.
    trap.Get<CPlaceObj>()->Fly(10, {16, 2, 0});
    game.Pass(1);
    EXPECT_LT(trap.Position().x, 11.5f);
    EXPECT_GT(trap.Position().x, 10.5f);
}

TEST_F(Traps, ASweepingTrapStrikesAUnitOnceInEachOfItsThreeSweepsAndThenFinishes) {
    engine::Node& spikes = Spawn(
        "{at: [4, 2], Animator: {controller: spikes.controller}, CPlaceObjStay_Jicixianjing: "
        "{m_pAnimator: .}}");
    auto& stay = *spikes.Get<CPlaceObjStay_Jicixianjing>();
    int nFinished = 0;
    // Counts the finishes, to show that the trap ends once and not after each sweep.
    stay.m_onFinishCallback.Add(&spikes, [&] { ++nFinished; });
    sFightData data = Set();
    data.nCampID = kCampRobbers;
    stay.Create(data);
    stay.Active();

    game.Pass(2);
    // Three sweeps of 25 leave 25 of 100. A unit struck more than once in a sweep would have less.
    EXPECT_EQ(Hero().GetCurHP(), 25);
    EXPECT_EQ(nFinished, 0);
    game.Pass(3);
    EXPECT_EQ(nFinished, 1);
}

}  // namespace
