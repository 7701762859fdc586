/*
 * Checks that a fighter kept as a pool's template stays out of the fight while its clone joins in.
 * The fixture sets up ring, pool and player, and the test compares the player's health before and
 * after cloning.
 */
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "core/prefab_template_pool.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

namespace {

/// A pool that keeps a boxer hidden until it is cloned, and the player in the ring beside the pool.
class PooledFighter : public CombatTest {
protected:
    PooledFighter() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Ring: {at: [10, 10], CTerritory: {fRadius: 6}}
Templates:
  at: [10, 10]
  CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: boxer, pTemplateGO: Boxer}]}
  children: {Boxer: {from: combat/creatures/boxer, active: false, CFightObj: {pTerritory: Ring}}}
Player:
  from: combat/brawler
  at: [10, 10]
  CEntity: {nCustomID: 1}
  CFightObj: {campID: 1, pTerritory: Ring}
  CMovementPart: {}
  CPropertyPart: {values: {1: 100000, 2: 999999}})");
        game.Step();
        // The player's fight object is created before it is activated, and both come before she is
        // named the current character.
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        CGameSceneMgr::SetCharacterEntity(Player().Get<CEntity>());
        game.Step();
    }
    // The registration is held statically and would outlast the test. The base class clears up
    // after this body, so the node can still be asked here.
    ~PooledFighter() override {
        if (CEntity* pPlayer = Player().Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    static engine::Node& Player() { return Named("Player"); }
    static int PlayersHP() { return Player().Get<CFightObj>()->GetCurHP(); }
};

TEST_F(PooledFighter, AHiddenTemplateStaysOutOfTheFightAndItsCloneStrikes) {
    const int nHealth = PlayersHP();
    // Pool and player stand on the same spot, so a template that was awake would have had three
    // seconds to strike.
    game.Pass(3);
    EXPECT_FALSE(Named("Boxer").Get<CFightObj>()->IsActive()) << "the template itself never fights";
    EXPECT_EQ(PlayersHP(), nHealth);

    // Set down 1.5 from the player, well inside the ring's radius of 6.
    engine::Node* pBoxer = CPrefabTemplatePoolMgr::Instance().Instantiate("boxer", {11.5f, 10, 0}, {0, 0, 180});
    ASSERT_NE(pBoxer, nullptr);
    EXPECT_TRUE(pBoxer->IsActiveInHierarchy());
    game.StepUntil([&] { return PlayersHP() < nHealth; }, 15);
    EXPECT_LT(PlayersHP(), nHealth) << "the clone comes at the player and lands a blow";
}

}  // namespace
