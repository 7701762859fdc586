/*
 * Plays a raider's attacks against a wanderer and checks when blows land, where the raider ends up
 * and how the attack ends. The fixture loads an arena and brings both fighters to life; a test
 * tunes the raider's behaviour config, starts the attack, lets game time pass and reads hit
 * points, positions and the two end counters. A config has to be tuned before the phase that reads
 * it, mostly before the attack starts. The last test shows the wind-up in a scene of its own.
 */
#include "combat/behaviours/attack_behavior.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/animation_part.h"
#include "combat/projectiles/ammo.h"
#include "combat_test.h"
#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "world/display/auto_look_at.h"

namespace {

/// A raider and a wanderer of the player's camp, four units apart on open ground, with a wall far to the north.
class Attacks : public CombatTest {
protected:
    Attacks() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [10, 9.5], BoxCollider: {size: [20, 1]}}
Common: {at: [4, 4], CTerritory: {fRadius: 10}}
Raider: {from: combat/creatures/raider, at: [2, 4], CFightObj: {pTerritory: Common}}
Wanderer: {from: combat/brawler, at: [6, 4], CFightObj: {campID: 1, pTerritory: Common}})");
        for (const char* szName : {"Raider", "Wanderer"}) {
            PartOf<CFightObj>(szName).Create();
            PartOf<CFightObj>(szName).Active();
        }
        game.Step();
    }
    static CBehaviorPart& Behaviours() { return PartOf<CBehaviorPart>("Raider"); }
    // Gives the raider's own config by reference, so what a test writes here is what the attack
    // then works with.
    static CBehaviorConfig& Config(const std::string& szName) { return *Behaviours().GetBehaviorConfig(szName); }
    static int WandererHP() { return PartOf<CFightObj>("Wanderer").GetCurHP(); }
    static engine::Vec3 RaiderAt() { return Named("Raider").Position(); }

    /// Starts an attack on the wanderer as a creature's mind does, and counts how it ends.
    void Attack(const std::string& szName) {
        Config(szName).Attack_R_pTargetTransform = &Named("Wanderer");
        // The fourth argument is called when the attack is broken off and the fifth when it
        // finishes, so the two counters tell the endings apart.
        Behaviours().SetBehavior(
            szName, nullptr, nullptr, [this](const std::string&) { ++nBrokenOff; },
            [this](const std::string&) { ++nFinished; }, false);
    }
    void PlaceWanderer(engine::Vec3 v3Pos) { Named("Wanderer").SetPosition(v3Pos); }
    /// The sweep against a wanderer one unit ahead who is the raider's target, always followed by a combo.
    static CBehaviorConfig& ComboSweep(float fPrepareTime, float fDoTime, int nComboLimit) {
        Named("Wanderer").SetPosition({3, 4, 0});
        // Sets the fighter's current target, apart from the target in the config that Attack fills
        // in.
        PartOf<CFightObj>("Raider").SetCurTargetStraightly(&PartOf<CEntity>("Wanderer"));
        CBehaviorConfig& sweep = Config("sweep");
        sweep.Attack_fPrepareTime = fPrepareTime;
        sweep.Attack_fDoTime = fDoTime;
        // 100 percent takes chance out of the combo; the limit below sets how many strikes follow
        // the first.
        sweep.Attack_nCombo_Probability = 100;
        sweep.Attack_nCombo_LimitUpper = nComboLimit;
        return sweep;
    }

    int nFinished = 0;
    int nBrokenOff = 0;
};

TEST_F(Attacks, ASweepWindsUpBehindItsWarningThenStrikesOnTheBlowAndFinishes) {
    PlaceWanderer({3.2f, 4.5f, 0});
    Attack("sweep");
    // Still inside the wind-up, so nothing has landed yet.
    game.Pass(0.4f);
    EXPECT_EQ(WandererHP(), 100);
    // The wanderer lies at (1.2, 0.5) from the raider, and the vector here is half of that. A
    // raider facing straight along x gives 0.6 and fails, one turned to its target gives 0.65.
    EXPECT_GT(glm::dot(Named("Raider").Right(), engine::Vec3(0.6f, 0.25f, 0)), 0.6f);

    game.Pass(1);
    EXPECT_EQ(WandererHP(), 80);
    EXPECT_EQ(nFinished, 1);
    EXPECT_THAT(Behaviours().GetBehaviorStackList(), testing::IsEmpty());
}

TEST_F(Attacks, APersistentCharacterStrikesWithTheAttackTypeOfTheWeaponInItsHand) {
    PartOf<CEntity>("Raider").nCustomID = 1;
    // 9 is there to be overwritten: starting the attack writes the weapon's type, 1, into the
    // config.
    Config("sweep").Attack_nEnum = 9;
    Attack("sweep");
    EXPECT_EQ(Config("sweep").Attack_nEnum, 1);
}

TEST_F(Attacks, WithoutPhaseTimesEveryComboStrikesInTheSameFrame) {
    // With no time to wait, the first strike and three combos land before Attack returns: 100 - 4
    // x 20 = 20.
    ComboSweep(0, 0, 3);
    Attack("sweep");
    EXPECT_EQ(WandererHP(), 20);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(Attacks, AComboAfterAStrikeWithoutTimeWindsUpAgain) {
    // Each strike has its own wind-up of 0.3 s, so one blow has landed after 0.4 s and the second
    // after 0.8 s.
    ComboSweep(0.3f, 0, 1);
    Attack("sweep");
    game.Pass(0.4f);
    EXPECT_EQ(WandererHP(), 80);
    game.Pass(0.4f);
    EXPECT_EQ(WandererHP(), 60);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(Attacks, AStrikeEndedByItsAnimationLeavesNoTimerToEndTheNextOne) {
    // The first strike would run to about 1.1 s. Ended by hand at 0.3 s, it is followed by a combo
    // of 0.1 s and 1 s that ends near 1.4 s.
    ComboSweep(0.1f, 1, 1);
    Attack("sweep");
    game.Pass(0.3f);
    // As an end event that came early would.
    dynamic_cast<CBehavior_Attack*>(Behaviours().GetBehavior("sweep"))->AttackDoEnd();

    game.Pass(1);
    // At 1.3 s the first strike's time is over while the combo still runs; a timer left behind
    // would have ended it by now.
    EXPECT_EQ(nFinished, 0);
    game.Pass(0.5f);
    EXPECT_EQ(nFinished, 1);
    // Only the combo's strike came to its marked moment.
    EXPECT_EQ(WandererHP(), 80);
}

// A strike whose clip raises no end event ends by its own time all the same, rather than holding the attack for ever.
TEST_F(Attacks, AStrikeWhoseClipRaisesNoEndEventEndsByItsTime) {
    // No combo follows, so the strike's own time ends the attack at about 1.1 s, well within the
    // 1.8 s that pass.
    ComboSweep(0.1f, 1, 0);
    Attack("sweep");
    game.Pass(0.3f);
    // As a clip without an end event leaves it.
    PartOf<CAnimationPart>("Raider").SetEndCallback({}, false);
    game.Pass(1.5f);
    EXPECT_EQ(nFinished, 1);
    EXPECT_THAT(Behaviours().GetBehaviorStackList(), testing::IsEmpty());
}

// A strike's clip plays at one over the strike time whatever its length, so a clip two seconds long lasts twice the
// strike time: the blow that it marks in its second second lands too, and the strike ends with the clip.
TEST_F(Attacks, AStrikeLastsAsLongAsItsClipAndEveryBlowThatItMarksLands) {
    // Event times are fractions of the clip: 0.25 and 0.75 of two seconds are 0.5 s and 1.5 s,
    // halved by the double speed.
    ProvideYaml("long_strike.controller", R"(states:
  idle: {loop: true, length: 1}
  attack_pre: {length: 1, events: {0.5: Event_Trigger, 1: Event_End}}
  attack_long: {length: 2, events: {0.25: Event_Trigger, 0.75: Event_Trigger, 1: Event_End}})");
    Named("Raider").Find("Body")->Get<engine::Animator>()->SetController(
        CAssetMgr::Instance().Get<engine::AnimationController>("long_strike.controller"));
    PlaceWanderer({3, 4, 0});
    // Wound up for 0.8 s, then the clip at twice its speed: blows at 1.05 s and 1.55 s, the end at 1.8 s.
    Config("sweep").Attack_listAnimationConfig_Do = {{.szAnimationName = "attack_long"}};
    Attack("sweep");
    game.Pass(1.2f);
    EXPECT_EQ(WandererHP(), 80);
    game.Pass(0.5f);
    EXPECT_EQ(WandererHP(), 60) << "the second blow, after the strike time";
    EXPECT_EQ(nFinished, 0);
    game.Pass(0.3f);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(Attacks, AComboNeedsTheConfiguredTargetInReach) {
    CBehaviorConfig& sweep = ComboSweep(0, 0, 3);
    // Keeps the raider from turning to the ground node, so that the first sweep still meets the
    // wanderer.
    sweep.Attack_bPreNotRotate = true;
    sweep.Attack_R_pTargetTransform = &Named("Ground");
    // The sweep hits the wanderer, but the configured target is the ground, so no combo follows in
    // spite of the full probability.
    Behaviours().SetBehavior("sweep", false);
    EXPECT_EQ(WandererHP(), 80);

    // The wanderer stands 1 away, beyond a reach of 0.9. The one sweep still costs 20, but the
    // combo is refused.
    sweep.Attack_fAttackDist = 0.9f;
    Attack("sweep");
    EXPECT_EQ(WandererHP(), 60);
}

TEST_F(Attacks, BreakingOffTheWaitCallsOnlyTheBreakOff) {
    PlaceWanderer({3, 4, 0});
    // Equal bounds fix the wait after the strike at 1 s, so the howl at 1.5 s falls into it.
    Config("sweep").Attack_fEndWait_Min = Config("sweep").Attack_fEndWait_Max = 1;
    Attack("sweep");
    game.Pass(1.5f);
    EXPECT_EQ(WandererHP(), 80);
    Behaviours().SetBehavior("howl", false);
    // Runs past the end of the abandoned wait, to show that it does not finish the attack late.
    game.Pass(1.5f);
    EXPECT_EQ(nBrokenOff, 1);
    EXPECT_EQ(nFinished, 0);
}

TEST_F(Attacks, TwoMarkedMomentsOfTheBlowStrikeTwice) {
    PlaceWanderer({3, 4, 0});
    Config("thrust").Attack_listAnimationConfig_Do = {{.szAnimationName = "attack_flurry"}};
    Attack("thrust");
    game.Pass(1.5f);
    EXPECT_EQ(WandererHP(), 60);
}

TEST_F(Attacks, ASlamStrikesAroundAPointAheadAndSparesWhatIsBeside) {
    PlaceWanderer({3, 4, 0});
    // The slam comes down at x = 2 + 2.5 = 4.5. The wanderer at 3 is 1.5 from there, outside 0.8,
    // though close to the raider itself.
    Config("slam").Attack_fJumpOffset = 2.5f;
    Config("slam").Attack_fAttackDist = 0.8f;
    Attack("slam");
    game.Pass(2);
    EXPECT_EQ(WandererHP(), 100);

    PlaceWanderer({4.5f, 4, 0});
    Attack("slam");
    game.Pass(2);
    EXPECT_LT(WandererHP(), 100);
}

TEST_F(Attacks, ABlinkAppearsBesideTheTargetAtTheMarkedMoment) {
    // Without an offset the raider appears at the target's own x of 6.
    Config("blink").Attack_fJumpOffset = 0;
    Attack("blink");
    game.Pass(0.7f);
    EXPECT_EQ(RaiderAt(), engine::Vec3(2, 4, 0));
    game.Pass(0.8f);
    EXPECT_NEAR(RaiderAt().x, 6, 0.01f);
    EXPECT_EQ(WandererHP(), 80);
}

TEST_F(Attacks, ABlinkWithoutAWindUpStrikesWhereItStands) {
    PlaceWanderer({3, 4, 0});
    // The jump belongs to the wind-up, so without one the raider stays at x 2 and hits the
    // wanderer beside it.
    Config("blink").Attack_fPrepareTime = 0;
    Attack("blink");
    game.Pass(1);
    EXPECT_EQ(RaiderAt(), engine::Vec3(2, 4, 0));
    EXPECT_EQ(WandererHP(), 80);
}

TEST_F(Attacks, AnAmbushLandsOnTheNearSideOfTheTargetOrStrikesInPlaceWithoutOne) {
    Attack("ambush");
    game.Pass(1.6f);
    // Coming from x 2, the raider lands one unit short of the wanderer at 6.
    EXPECT_NEAR(RaiderAt().x, 5, 0.05f);
    EXPECT_NEAR(RaiderAt().y, 4, 0.05f);
    EXPECT_EQ(WandererHP(), 80);

    PlaceWanderer({6, 4, 0});
    Named("Raider").Face({1, 0});
    Behaviours().SetBehavior("ambush", nullptr, nullptr, nullptr, [this](const std::string&) { ++nFinished; }, false);
    // Cleared after the start, so the ambush loses its target on the way. The raider stays at 5
    // and hits the wanderer one unit ahead.
    Config("ambush").Attack_R_pTargetTransform = nullptr;
    game.Pass(1.6f);
    EXPECT_EQ(nFinished, 2);
    EXPECT_EQ(WandererHP(), 60);
}

TEST_F(Attacks, ALeapLandsOnItsMarkAndStrikesThere) {
    Config("leap").Attack_fJumpOffset = 0;
    Attack("leap");
    game.Pass(0.5f);
    // The reach reads 4 during the attack, the distance from x 2 to the mark at x 6.
    EXPECT_NEAR(Config("leap").Attack_fAttackDist, 4, 1e-4);
    game.Pass(1.5f);
    EXPECT_NEAR(RaiderAt().x, 6, 0.01f);
    EXPECT_EQ(WandererHP(), 80);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(Attacks, ALeapWithoutSpeedLandsWhereItStands) {
    PlaceWanderer({3, 4, 0});
    // A leap without speed covers no ground, but must still strike and finish instead of hanging
    // in the air.
    Config("leap").Attack_fFlySpeed = 0;
    Attack("leap");
    game.Pass(1.5f);
    EXPECT_EQ(RaiderAt(), engine::Vec3(2, 4, 0));
    EXPECT_EQ(WandererHP(), 80);
    EXPECT_EQ(nFinished, 1);
}

TEST_F(Attacks, AChargeStopsAtTheFirstFoeItMeets) {
    Attack("charge");
    game.Pass(1.5f);
    EXPECT_EQ(WandererHP(), 80);
    // The two bounds show that the raider did run, and that it stopped short of the wanderer at 6.
    EXPECT_LT(RaiderAt().x, 5.5f);
    EXPECT_GT(RaiderAt().x, 4);
    EXPECT_EQ(nFinished, 1);
}

// Each step of a run tests the stretch of the step before it, so the stretch that ends the run is never tested: at
// four units a step a wanderer who stands only in that stretch is passed over.
TEST_F(Attacks, AChargeNeverTestsTheStretchThatEndsItsRun) {
    PlaceWanderer({6.4f, 4, 0});
    const int nHP = WandererHP();
    // Speed times the step length gives 4 units a step: from x 2 the first stretch ends at 6,
    // short of the wanderer at 6.4.
    Config("charge").Attack_fFlySpeed = 4 / engine::kPhysicsStepSeconds;
    Attack("charge");
    game.Pass(1.5f);
    EXPECT_EQ(nFinished, 1);
    EXPECT_GT(RaiderAt().x, 7) << "it ran past the wanderer's spot";
    EXPECT_EQ(WandererHP(), nHP);
}

TEST_F(Attacks, AChargeHoldsTheHeadStillWhileItRuns) {
    auto& look = Named("Raider").FindChild("Body")->Add<AutoLookAt>();
    look.HeadObj = &look.GetNode();
    look.SubLookAt();
    Attack("charge");
    // Read before time passes, so the lock is already in effect when the attack starts.
    EXPECT_EQ(look.HeadLookLock(), 0);
    game.Pass(1.5f);
    EXPECT_EQ(nFinished, 1);
    EXPECT_EQ(look.HeadLookLock(), 1);
}

TEST_F(Attacks, ASlingShotFliesTurnedByHalfItsAngleAndStrikes) {
    Attack("sling");
    game.Pass(1.5f);
    EXPECT_EQ(WandererHP(), 80);

    // Out of the line of fire, so that the next shot is still flying when it is looked at.
    PlaceWanderer({2, 9, 0});
    Named("Raider").Face({1, 0});
    // Half of 30 turns the shot by 15 degrees from the raider's facing along x: 0 - 15 is 345.
    Config("sling").Attack_fFarRandomAngle = 30;
    Config("sling").Attack_R_pTargetTransform = nullptr;
    Behaviours().SetBehavior("sling", false);
    game.Pass(0.95f);
    const auto listShot = engine::Scenes::FindAll<CAmmo>();
    EXPECT_EQ(std::ranges::count_if(
                  listShot, [](const CAmmo* pShot) { return std::abs(pShot->GetNode().Angles().z - 345) < 1e-3f; }),
              1);
}

TEST_F(Attacks, AVolleySpreadsItsShotsOverTheFan) {
    PlaceWanderer({2, 9, 0});
    Config("volley").Attack_R_pTargetTransform = nullptr;
    Behaviours().SetBehavior("volley", false);
    game.Pass(0.95f);
    std::vector<float> listAngle;
    for (const CAmmo* pShot : engine::Scenes::FindAll<CAmmo>()) {
        const float fAngle = pShot->GetNode().Angles().z;
        // Angles come as 0 to 360, so 350 is turned into -10 to sort below the others.
        listAngle.push_back(fAngle > 180 ? fAngle - 360 : fAngle);
    }
    std::ranges::sort(listAngle);
    ASSERT_EQ(listAngle.size(), 3u);
    EXPECT_NEAR(listAngle[0], -10, 1e-3);
    // The outer shots are fixed at -10 and 30, while the middle one may lie between 0 and 20.
    EXPECT_NEAR(listAngle[1], 10, 10.01f);
    EXPECT_NEAR(listAngle[2], 30, 1e-3);
}

}  // namespace

namespace {

using AttackLook = CombatTest;

TEST_F(AttackLook, ARaiderWindsUpASweepBehindItsWarning) {
    game.ResizeScreen(1280, 720);
    Spawn(R"(
Camera: {size: 3}
children:
  Meadow: {from: ground/meadow}
  Ground: {NavigationArea: {bounds: [-6, -4, 6, 4]}}
  Raider: {from: combat/creatures/raider, at: [-1.5, 0]}
  Archer: {from: combat/creatures/raider, at: [-3, -2], CFightObj: {campID: 1}}
  Wanderer: {from: combat/brawler, at: [0.2, 0.6], CFightObj: {campID: 1}})");
    CGameSceneMgr::ForceInitializeLaunchNode(*engine::Scenes::FindNode("Raider"));
    auto& behaviours = *Named("Raider").Get<CBehaviorPart>();
    behaviours.GetBehaviorConfig("sweep")->Attack_R_pTargetTransform = &Named("Wanderer");
    behaviours.SetBehavior("sweep", false);
    // 0.6 s is inside the sweep's wind-up of 0.8 s, so the picture catches the pose and the
    // warning before the blow.
    game.Pass(0.6f);
    game.Screenshot("combat/raider_sweep");
    EXPECT_EQ(Named("Raider").FindChild("Body")->Get<engine::Animator>()->StateName(), "attack_pre");
}

}  // namespace
