/*
 * Plays out a wild boar's behaviour towards a player who comes near its den: warning, charging,
 * following a masked player, going home and dying. The fixture builds the den, the boar and a
 * distant player, and the tests move the player, dress it or let it strike, then wait for the
 * machine's state or the name of the behaviour being played. Distances are measured against the
 * den's centre at (10, 10) and its territory radius of 7.
 */
#include "ai/creatures/boar.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

namespace {

using eState = CAIFSM_YeZhu::eAIState;
constexpr int kBoarMask = 2003;

/// A boar in its den, and the player far off on open ground.
class WildBoar : public CombatTest {
protected:
    // The first step comes before the player's fight object is created and activated. Only then is
    // the player registered as the character, and a second step lets the scene run with it.
    WildBoar() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Den: {at: [10, 10], CTerritory: {fRadius: 7}}
DenArea: {at: [10, 10], PolygonCollider: {points: [[-2, -2], [2, -2], [2, 2], [-2, 2]], trigger: true}}
Boar:
  from: combat/creatures/wild_boar
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_pArea: DenArea}
Player: {from: combat/brawler, at: [27, 10], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}, CMovementPart: {}})");
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        CGameSceneMgr::SetCharacterEntity(Player().Get<CEntity>());
        game.Step();
    }
    // The registration is made through static calls and not held by the fixture, so it is taken
    // back here, while the player's node can still be found.
    ~WildBoar() override {
        if (CEntity* pPlayer = Player().Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    static engine::Node& Boar() { return Named("Boar"); }
    static engine::Node& Player() { return Named("Player"); }
    static CAIFSM_YeZhu& Machine() { return *Boar().Get<CAIFSM_YeZhu>(); }
    static IFightObj& BoarFight() { return *Boar().Get<CEntity>()->fightObj; }
    static int State() {
        const IAIState* pCur = Machine().GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    static std::string Playing() { return Boar().Get<CBehaviorPart>()->GetCurrentBehaviorName(); }
    void StepUntilState(eState eID, float fSeconds = 10) {
        game.StepUntil([eID] { return State() == static_cast<int>(eID); }, fSeconds);
    }

    /// The player strikes the boar from where the player stands.
    static void Strike(int nATK) {
        const engine::Vec3 v3Player = Player().Position();
        // The blow carries the player's position as its origin, but the circle is laid around the
        // boar, so it lands from any distance.
        const sFightData data{
            .UID = Player().Get<CEntity>()->UID, .nCampID = 1, .nATK = nATK, .v3AttackPos = {v3Player.x, v3Player.y}};
        const engine::Vec3 v3Boar = Boar().Position();
        CFightUnit::AttackWithCircle({v3Boar.x, v3Boar.y}, 0.5f, data, false, 1);
    }

    static void Wear(int nItem) {
        // Equipping needs the UID of an actual item, so one is put in the bag first and then
        // looked up by its config ID. The list's front is read unchecked and relies on that item
        // having been added.
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItem, 1, false);
        const auto list = Systems().containerSystem->GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nItem);
        Systems().equipmentSystem->EquipEquipment(list.front()->UID(), kPlayer, kPlayer);
    }
};

TEST_F(WildBoar, RoamsItsDenWarnsAnIntruderThenChargesAndCirclesWhenStruckAndGoesHomeAfter) {
    game.Pass(3);
    EXPECT_EQ(State(), static_cast<int>(eState::H_Partrol));
    // The patrol area is a square reaching 2 each way, so its corners lie 2.83 from the centre;
    // 2.9 leaves a little slack.
    EXPECT_LE(PlanarDistance(Boar().Position(), {10, 10, 0}), 2.9f);

    // 5 from the den's centre, inside the territory.
    Player().SetPosition({15, 10, 0});
    StepUntilState(eState::Warning, 3);
    game.StepUntil([] { return Playing() == "warning"; }, 2);

    Strike(5);
    // Checked without a step in between: the blow itself must turn the warning into an attack.
    EXPECT_EQ(State(), static_cast<int>(eState::H_Attack));
    game.StepUntil([] { return Playing() == "attack"; });
    game.StepUntil([] { return Playing() == "move_pingyi" || Playing() == "stand"; });

    // Out of its territory for long enough, the player is let go and the boar trots home.
    Player().SetPosition({28, 18, 0});
    StepUntilState(eState::QuitFight, 15);
    StepUntilState(eState::H_Partrol, 10);
    EXPECT_EQ(BoarFight().GetCurTarget(), nullptr);
}

TEST_F(WildBoar, FollowsAPlayerInTheBoarMaskAboutItsDenButNotPastIt) {
    // The mask goes on while the player is still far away, so the boar never sees the intruder
    // without it.
    Wear(kBoarMask);
    Player().SetPosition({14, 10, 0});
    StepUntilState(eState::FollowCharacter, 3);

    // (13, 6) is exactly 5 from the den's centre, so the boar can follow without leaving its
    // territory.
    Player().SetPosition({13, 6, 0});
    game.Pass(3);
    EXPECT_EQ(State(), static_cast<int>(eState::FollowCharacter));
    EXPECT_LE(PlanarDistance(Boar().Position(), Player().Position()), 3.6f);

    // Led past its territory, it stops following within a second and warns instead.
    Player().SetPosition({18, 4, 0});
    // The player now stands 10 from the centre, which draws the boar across the radius of 7. The
    // clock for giving up starts only once it has crossed.
    game.StepUntil([] { return PlanarDistance(Boar().Position(), {10, 10, 0}) > 7; }, 5);
    game.Pass(1.1f);
    EXPECT_NE(State(), static_cast<int>(eState::FollowCharacter));
}

TEST_F(WildBoar, AnotherHeadItemGetsTheIntruderWarnedAsAnyOther) {
    Wear(kStrawHat);
    Player().SetPosition({14, 10, 0});
    StepUntilState(eState::Warning, 3);
    // Two more seconds show that the warning lasts and does not turn into following later.
    game.Pass(2);
    EXPECT_EQ(State(), static_cast<int>(eState::Warning));
}

TEST_F(WildBoar, ADeadBoarStopsAndLiesInItsPlace) {
    Player().SetPosition({12, 10, 0});
    Strike(1000);
    // Death, the machine's stop and the change from body to carcass are all checked before any
    // step, so they must follow from the blow directly.
    EXPECT_TRUE(BoarFight().IsDead());
    EXPECT_FALSE(Machine().IsActive());
    EXPECT_FALSE(Boar().FindChild("Body")->IsActiveInHierarchy());
    EXPECT_TRUE(Boar().FindChild("Carcass")->IsActiveInHierarchy());
    const engine::Vec3 v3Fell = Boar().Position();
    game.Pass(2);
    // Exact equality is meant: a dead boar may not drift at all, even while time passes.
    EXPECT_EQ(Boar().Position(), v3Fell);
    EXPECT_EQ(Playing(), "");
}

}  // namespace
