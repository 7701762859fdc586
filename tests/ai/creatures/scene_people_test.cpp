/*
 * Puts single townspeople into a small simulated arena and checks which AI state, behaviour and
 * position they arrive at. The fixture loads the arena, runs a frame, brings the player's fight
 * object up and registers the player as the current character. A test then spawns a person, moves
 * the player or deals a blow, lets game time pass and reads the machine. Player position and blows
 * are the main inputs. Distances in the tests follow from the coordinates in the arena text, so
 * moving a node there changes what they prove.
 */
#include <gmock/gmock.h>

#include "ai/creatures/scene_people.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

namespace {

using eGreeter = CAIFSM_NPC_DaZhaoHu::eAIState;
using eCircler = CAIFSM_YinHu::eAIState;
// The townsperson's own states: everyday life, fighting back and fleeing, and the two steps of a flight.
constexpr int kTownsNormal = 0;
constexpr int kTownsFight = 1;
constexpr int kTownsFlee = 2;
// These two are ids inside the flee state, which is a machine of its own. Compare them with
// StateIn(flee); State(person) gives the outer id, kTownsFlee, throughout a flight.
constexpr int kTownsRun = 7;
constexpr int kTownsStand = 8;

/// A corner of the square, with the player and a well to dodge round.
class ScenePeople : public CombatTest {
protected:
    ScenePeople() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Well: {at: [15, 10], CircleCollider: {radius: 0.8}}
Bench: {at: [6, 6], CNPCAttract_Point: {nLimitUpper: 3, listPoint: [Seat], fStayRandomTime_Min: 30, fStayRandomTime_Max: 30}, children: {Seat: {at: [0, 0]}}}
EastRoad: {at: [26, 4]}
Wall: {at: [8, 14], BoxCollider: {size: [0.4, 6]}}
Player: {from: combat/brawler, at: [25, 16], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}, CMovementPart: {}})");
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        // The registration goes through a static call and not into the arena, so the destructor
        // takes it back.
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
    }
    ~ScenePeople() override {
        if (CEntity* pPlayer = Named("Player").Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    engine::Node& Put(std::string_view szTemplate, engine::Vec3 v3At) {
        engine::Node& person = Spawn(fmt::format("{{from: combat/creatures/{}}}", szTemplate));
        person.SetPosition(v3At);
        return person;
    }
    static engine::Node& Player() { return Named("Player"); }
    // Works for the whole machine and for a state that is itself a machine. With no current state
    // it gives -1, which matches none of the ids used here.
    static int StateIn(const IAIFSM& scope) {
        const IAIState* pCur = scope.GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    static int State(const engine::Node& person) { return StateIn(*person.Get<CAIFSM>()); }
    static std::string Playing(const engine::Node& person) {
        return person.Get<CBehaviorPart>()->GetCurrentBehaviorName();
    }
    /// The attacker strikes the person from where it stands.
    static void Strike(const engine::Node& attacker, const engine::Node& person) {
        const engine::Vec3 v3From = attacker.Position();
        const sFightData data{.UID = attacker.Get<CEntity>()->UID,
                              .nCampID = attacker.Get<CEntity>()->fightObj->CampID(),
                              .nATK = 1,
                              .v3AttackPos = {v3From.x, v3From.y}};
        // The circle is centred on the person, so the blow lands however far off the attacker
        // stands. The attacker's own place goes along only as the origin of the blow.
        const engine::Vec3 v3At = person.Position();
        CFightUnit::AttackWithCircle({v3At.x, v3At.y}, 0.3f, data, false, 1);
    }
};

TEST_F(ScenePeople, TheGreeterWavesAndCallsOutWhileThePlayerIsNearAndWandersOnAfter) {
    engine::Node& gui = Put("aunt_gui", {20, 16, 0});
    game.Step();
    game.Pass(1);
    EXPECT_EQ(State(gui), static_cast<int>(eGreeter::H_Normal)) << "five away";
    // The player is now 3.9 from her instead of 5, and 0.6 seconds must be enough for her to
    // notice.
    Player().SetPosition({23.9f, 16, 0});
    game.Pass(0.6f);
    ASSERT_EQ(State(gui), static_cast<int>(eGreeter::DaZhaoHu));
    EXPECT_EQ(Playing(gui), "dazhaohu");

    Player().SetPosition({25, 16, 0});
    game.Pass(0.6f);
    EXPECT_EQ(State(gui), static_cast<int>(eGreeter::H_Normal));
}

TEST_F(ScenePeople, TheRunnerRunsToItsPointAndIsGone) {
    engine::Node& runner = Spawn("{from: combat/creatures/town_runner}");
    runner.SetPosition({20, 4, 0});
    // Set before any frame runs, so that the runner has its goal from the first step.
    runner.Get<CAIData>()->Flee_pTargetPoint = &Named("EastRoad");
    game.Step();
    game.StepUntil([&] { return !runner.IsActiveSelf(); }, 5);
    // The node is switched off and not destroyed, so its position can still be read.
    EXPECT_FALSE(runner.IsActiveSelf());
    EXPECT_LE(PlanarDistance(runner.Position(), {26, 4, 0}), 0.3f);
}

TEST_F(ScenePeople, ATownspersonRunsStraightAwayFromAnEnemyAndCalmsDownWhenItIsGone) {
    engine::Node& person = Put("townsperson", {12, 4, 0});
    // Its own machine is not started, so the greyling stays where it is put and the direction of
    // the flight is known.
    engine::Node& greyling = Spawn("{from: combat/creatures/greyling, CAIFSMLauncher: {bActiveOnLaunch: false}}");
    greyling.SetPosition({20, 4, 0});
    game.Step(2);
    auto& machine = *person.Get<CAIFSM>();
    machine.GetData()->Flee_fOnceDistance = 4;
    // The target is given without a blow, which leads to flight; repeated blows lead to fighting
    // back, as the next test shows.
    person.Get<CEntity>()->fightObj->SetCurTargetStraightly(greyling.Get<CEntity>());
    game.Step();
    ASSERT_EQ(State(person), kTownsFlee);
    // The cast to a reference throws if the flee state is not a nested machine, so a change of
    // structure fails here.
    const IAIFSM& flee = dynamic_cast<const IAIFSM&>(*machine.GetState(kTownsFlee));
    EXPECT_EQ(StateIn(flee), kTownsRun);
    game.StepUntil([&] { return StateIn(flee) == kTownsStand; }, 5);
    // One leg of the flight is 4 long and leads due west, from x 12 to 8.
    EXPECT_NEAR(person.Position().x, 8, 0.3f) << "the enemy stood due east";
    EXPECT_NEAR(person.Position().y, 4, 0.3f);

    person.Get<CEntity>()->fightObj->ForceQuitFight();
    game.Step();
    EXPECT_EQ(State(person), kTownsNormal);
}

TEST_F(ScenePeople, ATownspersonHitAgainAndAgainFightsBackAndCalmsDownHalfAMinuteAfterTheLastBlow) {
    engine::Node& person = Put("townsperson", {12, 4, 0});
    engine::Node& greyling = Spawn("{from: combat/creatures/greyling, CAIFSMLauncher: {bActiveOnLaunch: false}}");
    greyling.SetPosition({13.2f, 4, 0});
    game.Step(2);
    // No fixed number of blows is assumed: the loop stops at the first that makes the person
    // fight, and after 20 the assertion below fails.
    for (int i = 0; i < 20 && State(person) != kTownsFight; ++i) {
        Strike(greyling, person);
        game.Step();
    }
    ASSERT_EQ(State(person), kTownsFight);
    game.Pass(20);
    Strike(greyling, person);
    // Forty seconds of fighting have passed, but only 20 since the last blow, which is short of
    // the half minute.
    game.Pass(20);
    EXPECT_EQ(State(person), kTownsFight) << "the count starts again at each blow";
    greyling.SetActive(false);
    person.Get<CEntity>()->fightObj->ForceQuitFight();
    // 20 and 11 make 31 seconds since the last blow, just over the half minute.
    game.Pass(11);
    EXPECT_EQ(State(person), kTownsNormal);
}

TEST_F(ScenePeople, TheCirclerKeepsTheWellBetweenItselfAndThePlayer) {
    engine::Node& bean = Put("little_bean", {17, 10, 0});
    bean.Get<CAIData_YinHu>()->Custom_pAroundPos = &Named("Well");
    game.Step(2);
    Player().SetPosition({12, 10, 0});
    Player().SetPosition({17.5f, 10, 0});
    Strike(Player(), bean);
    // No frame runs between the blow and this move, so the circler next thinks with the player
    // already west of the well. The state asserted below was therefore set by the blow itself.
    Player().SetPosition({12, 10, 0});
    ASSERT_EQ(State(bean), static_cast<int>(eCircler::Fight));
    game.Pass(3);
    // The player is 3 west of the well at (15, 10), so the place opposite is 3 east of it, at (18,
    // 10).
    EXPECT_LE(PlanarDistance(bean.Position(), {18, 10, 0}), 0.5f);

    // Now the player is 3 off along y, and the opposite place is (15, 7).
    Player().SetPosition({15, 13, 0});
    game.Pass(3);
    EXPECT_LE(PlanarDistance(bean.Position(), {15, 7, 0}), 0.5f);
    EXPECT_EQ(Playing(bean), "stand");
}

}  // namespace
