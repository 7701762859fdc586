/*
 * Checks how wild animals and two struck hazards react to a player who comes near or deals a blow.
 * Place builds an arena with one creature at (15, 10) inside its territory and the player at (38,
 * 22), well outside it. Tests then move the player, strike, and step the game until a state or
 * behaviour shows. Some effects are expected within the blow itself and are checked before another
 * frame runs, others after a stretch of game time. Scene events are seen through a node named
 * Flag, which the event hides.
 */
#include <fmt/format.h>

#include "ai/creatures/grazers.h"
#include "ai/creatures/mantis.h"
#include "ai/creatures/rattlesnake.h"
#include "ai/creatures/refuge_animals.h"
#include "ai/creatures/wild_fighters.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_unit.h"
#include "engine/scene/node.h"
#include "support/game/ids.h"
#include "support/log_watch.h"
#include "world/game_scene_mgr.h"

namespace {

/// An animal of the wild on open ground inside its territory, and the player far off until a test brings them near.
class Wildlife : public CombatTest {
protected:
    /// `szCreature` gives the animal's node below its name, `szMore` the other children.
    void Place(std::string_view szTemplate, std::string_view szData = "", std::string_view szMore = "",
               std::string_view szNode = "") {
        // The pieces land at different depths: szData continues the CAIData map after a comma,
        // szNode needs lines indented by two spaces under Animal, and szMore stands at the top
        // level. The territory reaches 10 from (15, 10), and the player starts about 26 away.
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 40, 24]}}}}
Home: {{at: [15, 10], CTerritory: {{fRadius: 10}}}}
HomeArea: {{at: [15, 10], PolygonCollider: {{points: [[-2, -2], [2, -2], [2, 2], [-2, 2]], trigger: true}}}}
Animal:
  from: combat/creatures/{}
  at: [15, 10]
  CFightObj: {{pTerritory: Home}}
  CAIData: {{Partrol_pArea: HomeArea{}}}
{}
Player:
  from: combat/brawler
  at: [38, 22]
  CEntity: {{nCustomID: 1}}
  CFightObj: {{campID: {}}}
  CMovementPart: {{}}
  CPropertyPart: {{values: {{1: 100000, 2: 999999}}}}
{})",
                              szTemplate, szData.empty() ? "" : fmt::format(", {}", szData), szNode, kPlayerCamp,
                              szMore));
        game.Step();
        PlayerFight().Create();
        PlayerFight().Active();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
        game.Step();
    }
    ~Wildlife() override {
        // Looks the node up by pointer because there is no player if a test ends before Place has
        // loaded the arena.
        if (engine::Node* pPlayer = engine::Scenes::FindNode("Player"))
            CGameSceneMgr::RemoveCharacterEntity(pPlayer->Get<CEntity>());
    }

    static engine::Node& Animal() { return Named("Animal"); }
    static CAIFSM& Machine() { return *Animal().Get<CAIFSM>(); }
    static IFightObj& AnimalFight() { return *Animal().Get<CEntity>()->fightObj; }
    static IFightObj& PlayerFight() { return *Named("Player").Get<CEntity>()->fightObj; }
    static std::string Playing() { return Animal().Get<CBehaviorPart>()->GetCurrentBehaviorName(); }
    // Gives -1 while no state is current, so a comparison with a creature's state id simply fails.
    static int State() {
        const IAIState* pCur = Machine().GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The state current inside the hierarchical state that is current.
    static int SubState() {
        // The cast gives null both when nothing is current and when the current state has no
        // states inside it; either way the answer is -1.
        const auto* pGroup = dynamic_cast<const IAIFSM*>(Machine().GetCurState());
        const IAIState* pCur = pGroup ? pGroup->GetCurState() : nullptr;
        return pCur ? pCur->GetStateID() : -1;
    }
    // Each creature has its own enum of states, so the id is taken as any type that casts to int.
    template <class E>
    void StepUntilState(E eID, float fSeconds = 10) {
        game.StepUntil([eID] { return State() == static_cast<int>(eID); }, fSeconds);
    }
    static void PlayerAt(engine::Vec3 v3Pos) { Named("Player").SetPosition(v3Pos); }
    static void Strike(int nATK, bool bByBuff = false) {
        const engine::Vec3 v3Player = Named("Player").Position();
        const sFightData data{.UID = Named("Player").Get<CEntity>()->UID,
                              .nCampID = kPlayerCamp,
                              .nATK = nATK,
                              .bAttackByBuff = bByBuff,
                              .v3AttackPos = {v3Player.x, v3Player.y}};
        // Centred on the animal, so the blow lands from any distance; the player's place is passed
        // as its origin. With bByBuff set the same hit counts as damage from a buff, which the
        // canister and the rocks tell apart.
        const engine::Vec3 v3Animal = Animal().Position();
        CFightUnit::AttackWithCircle({v3Animal.x, v3Animal.y}, 0.5f, data, false, 1);
    }
};

TEST_F(Wildlife, TheBoarKingOnlyWatchesAnIntruderUntilTheFightBegins) {
    using eState = CAIFSM_YeZhuWang::eAIState;
    Place("boar_king");
    PlayerAt({19, 10, 0});
    // Watching is a state of the fight object, not of the machine: the boar king notices the
    // player 4 away while its machine goes on patrolling.
    game.StepUntil([] { return AnimalFight().GetState() == IFightObj::eFightObjState::Watching; }, 3);
    game.Pass(2);
    EXPECT_EQ(State(), static_cast<int>(eState::H_Partrol));
    Strike(1);
    // No frame has run since the blow, so the switch must happen while the hit is dealt.
    EXPECT_EQ(State(), static_cast<int>(eState::H_Attack));
}

TEST_F(Wildlife, TheCrabSwingsItsHeavyClawOnceItHasStoodOffLongEnough) {
    Place("shore_crab", "Custom_fTimeGapAttack: 2");
    PlayerAt({18, 10, 0});
    Strike(1);
    // The moment is left open; what counts is that the heavy blow comes within 30 seconds with the
    // gap tuned to 2.
    game.StepUntil([] { return Playing() == "attack2"; }, 30);
}

TEST_F(Wildlife, AGoatLacksNothingToStartAndTakesFrightAtEveryBlow) {
    using eState = CAIFSM_ShanYang::eAIState;
    // Equal Min and Max leave no spread in the length of the run.
    Place("goat", "Flee_fDistRunAway: {Min: 12, Max: 12, Gap: 0}");
    PlayerAt({16, 10, 0});
    Strike(1);
    EXPECT_EQ(State(), static_cast<int>(eState::Flee_RunAway));
    // The buff comes with the blow, in the same frame as the switch to flight.
    EXPECT_NE(Animal().Get<CBuffPart>()->GetBuff(502), nullptr);
    game.StepUntil([] { return Playing() == "run"; }, 1);
    // A second into its run it lets go of the fight.
    EXPECT_NE(AnimalFight().GetCurTarget(), nullptr);
    game.StepUntil([] { return AnimalFight().GetCurTarget() == nullptr; }, 2);
}

TEST_F(Wildlife, AGoatPutToFlightWithNobodyToFleeFromGoesBackToGrazingOnceTheFightIsOff) {
    using eState = CAIFSM_ShanYang::eAIState;
    Place("goat");
    // Forces the flight without a blow, so the fight object has no target and the state must find
    // its own way out.
    Machine().SetCurState(static_cast<int>(eState::Flee_RunAway));
    game.StepUntil([] { return State() == static_cast<int>(eState::Partrol); }, 1);
}

TEST_F(Wildlife, AGoatWhoseBodyCannotWalkOffStopsSwitchingInTheSameFrameAndSaysSoOnce) {
    // Announced before the scene is loaded, so that the error line is already expected when it is
    // logged.
    ExpectErrorLine("state switches nest without end");
    // The body is given standing, walking and running, and nothing for walking off, which the goat
    // wants with the player 4 away.
    Place("goat", "", "", R"(  CBehaviorPart:
    m_listConfigBehavior:
      - {szBehaviorName: stand, eBehavior: PlayAnimation, PlayAnimation_listAnimationConfig: [{szAnimationName: idle}]}
      - {szBehaviorName: walk, eBehavior: Move, Move_nMaxSpeed: 110}
      - {szBehaviorName: run, eBehavior: Move, Move_nMaxSpeed: 101})");
    PlayerAt({19, 10, 0});
    game.Pass(3);
    // Three seconds hold many frames, yet the line may appear once. The machine must also stay
    // active afterwards and not be shut down by the guard.
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
    EXPECT_TRUE(Machine().IsActive());
}

TEST_F(Wildlife, APheasantWatchedFromAfarFreezesAndWalksOffFromOneWhoComesClose) {
    using eState = CAIFSM_YeJi::eAIState;
    Place("pheasant");
    PlayerAt({20, 10, 0});
    StepUntilState(eState::H_Hide, 3);
    // Taken once it hides, since it may have strayed from (15, 10) on its patrol before that.
    const engine::Vec3 v3Frozen = Animal().Position();
    game.Pass(2);
    EXPECT_EQ(SubState(), static_cast<int>(eState::Hide_Idle));
    EXPECT_LT(PlanarDistance(Animal().Position(), v3Frozen), 0.05f);

    // Measured from where the pheasant really is, so the player is 1.5 away whatever it did
    // before.
    PlayerAt(Animal().Position() + engine::Vec3{1.5f, 0, 0});
    game.StepUntil([] { return Playing() == "walkaway"; }, 1);
}

TEST_F(Wildlife, ARabbitBoltsDownTheFirstOfTwoBurrowsAsNearAndTellsTheSceneOnceItHasGoneDown) {
    // Both burrows lie 4 from the rabbit, at x 19 and 11, and the player at (15, 14) is equally
    // far from both. Only the order in the list is left to decide, and BurrowEast comes first.
    // Patrolling by Point keeps the rabbit from spoiling the tie.
    Place(
        "rabbit",
        "Partrol_eType: Point, Custom_Flee_listTransform: [BurrowEast, BurrowWest], Custom_Flee_pEvent: [{hide: Flag}]",
        "BurrowEast: {at: [19, 10]}\nBurrowWest: {at: [11, 10]}\nFlag: {}");
    PlayerAt({15, 14, 0});
    game.StepUntil([] { return Playing() == "hide"; }, 6);
    EXPECT_LT(PlanarDistance(Animal().Position(), {19, 10, 0}), 0.3f);
    // The event must not come with the start of hiding, only after it; hence the flag is checked
    // here as still shown and two lines on as hidden.
    EXPECT_TRUE(Named("Flag").IsActiveSelf());
    game.StepUntil([] { return !Named("Flag").IsActiveSelf(); }, 2);
    // Down its burrow for good, whatever becomes of the fight.
    PlayerAt({38, 22, 0});
    game.Pass(5);
    EXPECT_EQ(State(), static_cast<int>(CAIFSM_TuZi::eAIState::Flee));
}

TEST_F(Wildlife, APigletRunsToItsRefugeAndStandsThere) {
    Place("piglet", "Custom_Flee_pTransform: Refuge, Custom_Flee_ReachVantorEvent: [{hide: Flag}]",
          "Refuge: {at: [8, 4]}\nFlag: {}");
    PlayerAt({17, 10, 0});
    // The refuge is about 9.2 from the piglet's start, and the event marks its arrival, so the
    // place can be checked right after.
    game.StepUntil([] { return !Named("Flag").IsActiveSelf(); }, 8);
    EXPECT_LT(PlanarDistance(Animal().Position(), {8, 4, 0}), 0.3f);
    EXPECT_EQ(Playing(), "stand");
}

TEST_F(Wildlife, AMantisVanishesToItsFarthestHidingPlaceStandsOnGuardAndABlowBreaksTheGuard) {
    using eState = CAIFSM_TangLang::eAIState;
    // HideFar and HideAsFar both lie about 12.8 from (15, 10), 10 along x and 8 along y, while
    // HideNear lies about 2.8 away. The test expects the earlier of the two far ones in the list.
    Place("mantis", "Custom_Hide_Gap: 3, Custom_Hide_PositionList: [HideNear, HideFar, HideAsFar]",
          "HideNear: {at: [17, 12]}\nHideFar: {at: [5, 18]}\nHideAsFar: {at: [25, 2]}");
    PlayerAt({18, 10, 0});
    StepUntilState(eState::HAttack, 3);
    StepUntilState(eState::Defense, 10);
    // The narrow tolerance fits a creature set down on the spot, not one that walks up to it.
    EXPECT_LT(PlanarDistance(Animal().Position(), {5, 18, 0}), 0.01f);
    game.StepUntil([] { return Playing() == "defense_keep"; }, 2);
    EXPECT_NE(Animal().Get<CBuffPart>()->GetBuff(503), nullptr);

    PlayerAt(Animal().Position() + engine::Vec3{2, 0, 0});
    Strike(1);
    // The blow must end the guard and take its buff away at once, before the next frame; the
    // return to the attack may take up to two seconds.
    EXPECT_EQ(State(), static_cast<int>(eState::ExitDefense));
    EXPECT_EQ(Animal().Get<CBuffPart>()->GetBuff(503), nullptr);
    StepUntilState(eState::HAttack, 2);
}

TEST_F(Wildlife, AMantisWhoseChaseIsBrokenOffStandsOff) {
    using eState = CAIFSM_TangLang::eAIState;
    Place("mantis");
    PlayerAt({19.5f, 10, 0});
    StepUntilState(eState::HAttack, 3);
    game.StepUntil([] { return Playing() == "move_run"; }, 1);
    ASSERT_EQ(SubState(), static_cast<int>(eState::Attrack_Seek));
    // Replaces the running behaviour from outside, as a stun would. The machine must answer within
    // this call: it stays in HAttack and goes from the chase to the stand-off.
    Animal().Get<CBehaviorPart>()->SetBehavior("buff_xuanyun", false);
    EXPECT_EQ(State(), static_cast<int>(eState::HAttack));
    EXPECT_EQ(SubState(), static_cast<int>(eState::Attrack_Confront));
}

TEST_F(Wildlife, ARattlesnakeLiesFadedUntilStruckAndIsNeverAnotherCreaturesTarget) {
    Place("rattlesnake");
    auto& snake = *Animal().Get<CAIFSM_XiangWeiShe>();
    game.Pass(1);
    EXPECT_TRUE(snake.IsHidden());
    // Being hidden, the alpha, the Info child and the fight object's own hiding are four separate
    // things, and all are checked while it lies in wait.
    EXPECT_EQ(snake.CurAlpha(), 0);
    EXPECT_FALSE(Animal().FindChild("Info")->IsActiveSelf());
    EXPECT_TRUE(AnimalFight().IsHiding());

    PlayerAt({17, 10, 0});
    Strike(1);
    EXPECT_FALSE(snake.IsHidden());
    EXPECT_TRUE(Animal().FindChild("Info")->IsActiveSelf());
    // IsHidden changes with the blow, but the alpha is given half a second to climb to 1.
    game.Pass(0.5f);
    EXPECT_EQ(snake.CurAlpha(), 1);
    // Still hiding for the fight object although it is in plain view, which keeps other creatures
    // from choosing it.
    EXPECT_TRUE(AnimalFight().IsHiding());
}

// A chase broken off to the stand-off before the snake has shown itself does not show it: once the blow that began the
// fight has been shown for its time the snake fades in the stand-off, and the next chase begins faded.
TEST_F(Wildlife, ARattlesnakeWhoseChaseIsBrokenOffFadesAfterTheBlowAndChasesOnFaded) {
    using eState = CAIFSM_XiangWeiShe::eAIState;
    // With 30 seconds before a chase shows the snake, the chase cannot bring it into sight during
    // this test. What shows it is the blow, and that lasts 0.2 seconds.
    Place("rattlesnake", "Custom_fSeekShowDelayTime: 30, Custom_fOnHitShowTime: 0.2");
    auto& snake = *Animal().Get<CAIFSM_XiangWeiShe>();
    PlayerAt({17, 10, 0});
    Strike(1);
    game.StepUntil([] { return Playing() == "run"; }, 2);
    ASSERT_EQ(SubState(), static_cast<int>(eState::Attack_Seek));
    // Any other behaviour put in place of the run breaks the chase off; the sub-state is checked
    // before a frame passes.
    Animal().Get<CBehaviorPart>()->SetBehavior("stand", false);
    ASSERT_EQ(SubState(), static_cast<int>(eState::Attack_Confront));
    game.StepUntil([&] { return snake.IsHidden(); }, 0.5f);
    EXPECT_EQ(SubState(), static_cast<int>(eState::Attack_Confront));
    game.StepUntil([] { return SubState() == static_cast<int>(eState::Attack_Seek); }, 10);
    EXPECT_TRUE(snake.IsHidden()) << "the next chase starts faded";
}

TEST_F(Wildlife, ARattlesnakeStoppedOnItsRoundsComesIntoSightAndStaysThere) {
    Place("rattlesnake");
    auto& snake = *Animal().Get<CAIFSM_XiangWeiShe>();
    // Gives the snake time to fade first, so that the shutdown has something to undo.
    game.Pass(1);
    snake.ShutDown();
    game.Pass(1);
    // The shutdown must bring it back into view, as a stopped machine would otherwise leave it
    // faded with nothing to show it again.
    EXPECT_FALSE(snake.IsHidden());
    EXPECT_EQ(snake.CurAlpha(), 1);
}

TEST_F(Wildlife, AGasCanisterGoesOffOnlyAtAPlainBlowAndTellsTheSceneOnceItHasBurst) {
    Place("gas_canister", "Custom_onDeadVantorEvent: [{hide: Flag}]", "Flag: {}");
    PlayerAt({17, 10, 0});
    // Marked as damage from a buff, so the canister must stay in state 0; the plain blow below
    // moves it to 1 at once.
    Strike(1, true);
    game.Pass(1);
    EXPECT_EQ(State(), 0);
    Strike(1);
    EXPECT_EQ(State(), 1);
    // The burst takes time: the flag is still shown when the state changes and goes within three
    // seconds. The player stands 2 away and is hurt by it.
    EXPECT_TRUE(Named("Flag").IsActiveSelf());
    game.StepUntil([] { return !Named("Flag").IsActiveSelf(); }, 3);
    EXPECT_LT(PlayerFight().GetCurHP(), PlayerFight().GetMaxHP());
}

// Damage from a buff names no one to fall on.
TEST_F(Wildlife, FallingRocksComeLooseAtAnyBlowButFallOnNobodyWhenNobodyStruckThem) {
    Place("falling_rocks", "Custom_onDeadVantorEvent: [{hide: Flag}]", "Flag: {}");
    PlayerAt({17, 10, 0});
    Strike(1, true);
    // Unlike the canister, the rocks come loose at damage from a buff too.
    EXPECT_EQ(State(), 1);
    game.Pass(3);
    EXPECT_TRUE(Named("Flag").IsActiveSelf());
    // The blow carried the player's UID and the player stands 2 away, yet loses no health, because
    // a buff's blow does not make the player the one the rocks fall on.
    EXPECT_EQ(PlayerFight().GetCurHP(), PlayerFight().GetMaxHP());
}

}  // namespace
