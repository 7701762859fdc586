/*
 * Walks a raider across open ground and checks its speed, path, animations and arrival. WalkTo
 * writes the target into the shared "walk" configuration and starts the behaviour, whose callbacks
 * count arrivals and record speeds while game time passes. Options such as acceleration, stopping
 * distance and look target are set on that configuration before WalkTo. Mover reads the running
 * behaviour itself.
 */
#include "combat/behaviours/behavior_part.h"
#include "combat/behaviours/move_behavior.h"
#include "combat/behaviours/play_animation_behavior.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/property_part.h"
#include "combat_test.h"
#include "engine/animation/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/node.h"

namespace {

/// A raider on open ground with a wall across its way further east.
class Walks : public CombatTest {
protected:
    Walks() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [10, 2], BoxCollider: {size: [0.5, 4]}}
Raider: {from: combat/creatures/raider, at: [2, 4]})");
        game.Step();
    }
    static CBehaviorPart& Behaviours() { return PartOf<CBehaviorPart>("Raider"); }
    static CBehaviorConfig& Walk() { return *Behaviours().GetBehaviorConfig("walk"); }
    // The cast must match: a "walk" that is not a CBehavior_Move would give a null pointer here.
    static CBehavior_Move& Mover() { return *dynamic_cast<CBehavior_Move*>(Behaviours().GetBehavior("walk")); }
    static engine::Animator& Animator() { return *Named("Raider").FindChild("Body")->Get<engine::Animator>(); }
    static engine::Vec3 RaiderAt() { return Named("Raider").Position(); }

    void WalkTo(engine::Vec3 v3Target) {
        // The target goes in before SetBehavior, which sets the walk on its way with what the
        // configuration then holds. Calling this during a walk redirects it.
        Walk().Move_R_v3TargetPos = v3Target;
        Behaviours().SetBehavior(
            "walk", nullptr, nullptr, nullptr, [this](const std::string&) { ++nArrived; },
            [this](const std::string&, const std::string&) { listBrakingSpeed.push_back(Mover().speed_cur); }, false);
    }

    int nArrived = 0;
    std::vector<float> listBrakingSpeed;
};

TEST_F(Walks, AtTopSpeedTheRaiderRunsThreeUnitsASecondAndArrivesOnce) {
    WalkTo({8, 4, 0});
    game.Pass(1);
    // Three units in one second take it from x 2 to 5. The run plays at 1.5 times its normal rate,
    // and the rate is back at 1 after arrival, so later animations are not sped up.
    EXPECT_NEAR(RaiderAt().x, 5, 0.1f);
    EXPECT_EQ(Animator().StateName(), "run");
    EXPECT_FLOAT_EQ(Animator().speed, 1.5f);

    game.Pass(1.5f);
    EXPECT_NEAR(RaiderAt().x, 8, 0.01f);
    EXPECT_EQ(nArrived, 1);
    EXPECT_FLOAT_EQ(Animator().speed, 1);
}

TEST_F(Walks, ALowerSpeedPropertyTakesEffectAtTheNextStep) {
    WalkTo({9, 4, 0});
    game.Pass(0.5f);
    // The property is in thousandths of a unit per second: a gain of -2000 brings the speed from 3
    // down to 1, so the next second covers one unit.
    PartOf<CPropertyPart>("Raider").ChangeValueWithInsert(ePropValueType::Gain, 101, -2000);
    const float fFrom = RaiderAt().x;
    game.Pass(1);
    EXPECT_NEAR(RaiderAt().x - fFrom, 1, 0.1f);
}

TEST_F(Walks, AcceleratingItWalksFirstThenBrakesWithoutTurningRound) {
    Walk().Move_bUseA = true;
    // At 2 units per second squared the speed after 0.3 seconds is 0.6, still a walk. The raised
    // top speed of 4 is reached after 2 seconds, so 2.2 seconds in it is running at exactly 4.
    Walk().Move_fA = 2;
    PartOf<CPropertyPart>("Raider").ChangeValueWithInsert(ePropValueType::Gain, 101, 1000);
    WalkTo({18, 4, 0});
    game.Pass(0.3f);
    EXPECT_EQ(Animator().StateName(), "walk");
    game.Pass(1.9f);
    EXPECT_FLOAT_EQ(Mover().speed_cur, 4);
    EXPECT_EQ(Animator().StateName(), "run");
    // No speed has been recorded yet at full speed; the samples come later, as the raider nears
    // its target. None of them may be negative, as that would mean it had overshot and was moving
    // backwards.
    EXPECT_TRUE(listBrakingSpeed.empty());

    game.StepUntil([this] { return nArrived > 0; });
    // min needs at least one sample, so an empty list has to end the test here.
    ASSERT_FALSE(listBrakingSpeed.empty());
    EXPECT_GE(std::ranges::min(listBrakingSpeed), 0);
}

// A bench put up across its way is walked round, not through, from wherever the raider is when it goes up.
TEST_F(Walks, WhatIsBuiltAcrossTheWayIsWalkedRound) {
    WalkTo({18, 8, 0});
    game.Pass(0.5f);
    engine::Node& bench = Spawn("{at: [12, 7.5], BoxCollider: {size: [1.2, 5]}}");
    // The path follows the baked navigation, so the area under the bench is baked again once it
    // stands. Its footprint is x 11.4 to 12.6 and y 5 to 10, which leaves the way open below y 5.
    engine::Navigation::Rebake(engine::Navigation::FootprintOf(bench).value());
    const engine::Rect onTheBench{{11.4f, 5}, {12.6f, 10}};

    bool bOnTheBench = false;
    game.StepUntil(
        [&] {
            // The predicate runs as the game steps, so one moment on the bench is kept in the flag
            // even if the raider has left it by the end.
            bOnTheBench = bOnTheBench || onTheBench.Contains(engine::Vec2(RaiderAt()));
            return nArrived > 0;
        },
        12);
    EXPECT_FALSE(bOnTheBench);
    EXPECT_NEAR(glm::distance(engine::Vec2(RaiderAt()), engine::Vec2(18, 8)), 0, 0.05f);
}

TEST_F(Walks, WithoutARateOfAccelerationItMovesAtTopSpeed) {
    Walk().Move_bUseA = true;
    // With acceleration switched on but a rate of 0 the raider could never leave rest; it goes
    // straight to top speed instead.
    Walk().Move_fA = 0;
    WalkTo({8, 4, 0});
    game.Pass(1);
    EXPECT_NEAR(RaiderAt().x, 5, 0.1f);
}

TEST_F(Walks, AnArrivalDistanceCountsOnlyInSightOfTheDestination) {
    // At the top of the wall, around (10, 4), the target is only about 1.41 away, inside the 1.5.
    // The wall's corner still hides it, so the walk must go on until it is past x 10.
    Walk().Move_R_fStoppingDist = 1.5f;
    WalkTo({11, 3, 0});
    game.StepUntil([this] { return nArrived > 0; });
    EXPECT_GT(RaiderAt().x, 10);
    EXPECT_LE(glm::distance(engine::Vec2(RaiderAt()), engine::Vec2(11, 3)), 1.5f);
}

// The stopping distance is read again whenever the walk is set on its way, whether it was running or not.
TEST_F(Walks, AStoppingDistanceGivenOrTakenWhileRunningCountsFromThen) {
    const auto WalkOnChangingTheStop = [this](engine::Vec3 v3Target, float fFirst, float fThen) {
        Walk().Move_R_fStoppingDist = fFirst;
        WalkTo(v3Target);
        game.Pass(0.5f);
        Walk().Move_R_fStoppingDist = fThen;
        WalkTo(v3Target);
        // Taken after the second WalkTo, so that only an arrival of the renewed walk ends the
        // wait.
        const int nBefore = nArrived;
        game.StepUntil([&] { return nArrived > nBefore; });
        return RaiderAt().x;
    };
    // A stop of 2 given on the way to x 8 ends the walk at 6. The next walk starts from there, and
    // with its stop of 1 taken away it goes all the way to 2.
    EXPECT_NEAR(WalkOnChangingTheStop({8, 4, 0}, 0, 2), 6, 0.1f);
    EXPECT_NEAR(WalkOnChangingTheStop({2, 4, 0}, 1, 0), 2, 0.01f);
}

TEST_F(Walks, ANewDestinationWhileRunningKeepsTheSpeed) {
    WalkTo({9, 4, 0});
    game.Pass(0.5f);
    WalkTo({2, 4, 0});
    // Read before any further step: turning round does not start again from rest.
    EXPECT_FLOAT_EQ(Mover().speed_cur, 3);
    game.StepUntil([this] { return nArrived > 0; });
    EXPECT_NEAR(RaiderAt().x, 2, 0.01f);
}

TEST_F(Walks, ALookTargetBesideTheWayPlaysTheSideAnimations) {
    Walk().Move_listAnimationConfig_RunRight = {{.szAnimationName = "howl"}};
    Walk().Move_listAnimationConfig_RunBack = {{.szAnimationName = "leap"}};
    // The side is judged from where the raider looks, not from where it goes. Heading east while
    // facing the post to the north, it moves to its own right; with the post behind it in the
    // west, it runs backwards.
    engine::Node& post = Spawn("{at: [5, 8]}");
    Walk().Move_R_pRotateAt = &post;
    WalkTo({9, 4, 0});
    game.Pass(0.4f);
    EXPECT_EQ(Animator().StateName(), "howl");
    post.SetPosition({0, 4, 0});
    game.Pass(0.3f);
    EXPECT_EQ(Animator().StateName(), "leap");
}

TEST_F(Walks, AHowlThatIsAskedForAgainWhenItEndsEndsAgain) {
    auto& howl = *Behaviours().GetBehaviorConfig("howl");
    // With the end event of the animation switched off, the limit of half a second decides when
    // the howl ends.
    howl.PlayAnimation_bAnimEndEventInterrupt = false;
    howl.PlayAnimation_bLimitTime = true;
    howl.PlayAnimation_fKeepTime = 0.5f;
    int nEnds = 0;
    // The lambda calls itself through start, so it needs a named std::function that outlives the
    // callbacks. Each end asks for the howl again from inside its own callback, which gives ends
    // at about 0.5, 1 and 1.5 seconds.
    std::function<void()> start = [&] {
        Behaviours().SetBehavior(
            "howl", nullptr, nullptr, nullptr,
            [&](const std::string&) {
                if (++nEnds < 3) start();
            },
            false);
    };
    start();
    game.Pass(1.7f);
    EXPECT_EQ(nEnds, 3);
}

}  // namespace
