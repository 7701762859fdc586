/*
 * Checks how a fighter walks and turns and how its weapon and body play animations. The fixture
 * puts a walker on walkable ground and collects the places where it says it has arrived. A call
 * sets a goal and the steps after it carry it out, so the tests look both before and after a step
 * to tell which effects are immediate.
 */
#include "combat/parts/animation_part.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "combat_test.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "presentation/animation_triggers.h"

namespace {

using engine::Vec3;

class Motion : public CombatTest {
protected:
    Motion() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 20, 10]}}
Wall: {at: [10, 7], BoxCollider: {size: [1, 6]}}
Walker: {at: [2, 2], CEntity: {}, CMovementPart: {}, CRotationPart: {}})");
        // Set up before any test gives a destination, so no arrival is missed. The list counts
        // arrivals as well as holding their places.
        Walker().onDestinationReach.Add(&Named("Walker"), [this](Vec3 v3Pos) { listReached.push_back(v3Pos); });
    }
    static CMovementPart& Walker() { return PartOf<CMovementPart>("Walker"); }
    static Vec3 Position() { return Named("Walker").Position(); }

    std::vector<Vec3> listReached;
};

TEST_F(Motion, AWalkerFollowsItsPathAtItsSpeedAndArrivesOnce) {
    Walker().setSpeed(2);
    ASSERT_TRUE(Walker().SetDestination({6, 2, 0}));
    game.Step();
    // One step is a sixtieth of a second, so at a speed of 2 the walker moves 2 / 60, about 0.033.
    EXPECT_NEAR(Position().x, 2 + 2.0f / 60, 1e-4);

    // Four units at a speed of 2 take 2 s, and the rest is slack for the last frame.
    game.Pass(2.1f);
    ASSERT_EQ(listReached.size(), 1u);
    EXPECT_NEAR(listReached[0].x, 6, 1e-4);
    EXPECT_TRUE(Walker().IsStopped());
}

TEST_F(Motion, ADestinationWhereItStandsFailsAndArrivesOnTheNextStep) {
    // The call fails because there is no way to go, yet the arrival is still announced. It comes
    // with the next step and not from inside the call, as the empty list below shows.
    EXPECT_FALSE(Walker().SetDestination({2, 2, 0}));
    EXPECT_TRUE(listReached.empty());
    game.Step();
    ASSERT_EQ(listReached.size(), 1u);
}

TEST_F(Motion, AnUnreachableDestinationKeepsTheOldPath) {
    Walker().setSpeed(4);
    ASSERT_TRUE(Walker().SetDestination({5, 2, 0}));
    game.Step();
    // The point lies outside the ground of 20 by 10. The refusal must leave the path to x = 5 in
    // place, and that walk of 3 units at a speed of 4 fits into the 1.5 s.
    EXPECT_FALSE(Walker().SetDestination({40, 40, 0}));
    game.Pass(1.5f);
    ASSERT_EQ(listReached.size(), 1u);
    EXPECT_NEAR(listReached[0].x, 5, 1e-3);
}

TEST_F(Motion, APointJustOffTheMeshIsReplacedByTheNearestOne) {
    Walker().setSpeed(4);
    // A point 0.3 below the edge is moved onto the ground, while one 1.5 below it is too far off
    // and refused.
    EXPECT_TRUE(Walker().SetDestination({6, -0.3f, 0}));
    EXPECT_GE(Walker().Destination().y, 0);
    EXPECT_FALSE(Walker().SetDestination({6, -1.5f, 0}));
}

TEST_F(Motion, AStoppedWalkerSaysWhereItStopped) {
    std::vector<Vec3> listStopped;
    Walker().onDestinationStop.Add(&Named("Walker"), [&](Vec3 v3Pos) { listStopped.push_back(v3Pos); });
    Walker().setSpeed(2);
    Walker().SetDestination({6, 2, 0});
    game.Step(10);
    Walker().StopDestination();
    // The steps after the stop would show a walker that still slides on, since the place it
    // reported has to equal the place where it stands now.
    game.Step(10);
    ASSERT_EQ(listStopped.size(), 1u);
    EXPECT_EQ(listStopped[0], Position());
    EXPECT_TRUE(listReached.empty());
}

TEST_F(Motion, ATurnCoversATenthOfTheRestEachStepAndSnapsAtTheEnd) {
    auto& rotation = PartOf<CRotationPart>("Walker");
    int nEnds = 0;
    rotation.onRotationUpdateEnd.Add(&Named("Walker"), [&] { ++nEnds; });
    // The depth of 5 is dropped, so the direction becomes straight up.
    rotation.Rotate2Dir({0, 1, 5}, false);
    EXPECT_EQ(rotation.v3TargetDir(), Vec3(0, 1, 0));
    game.Step();
    // The walker faces right at 0 degrees, and a tenth of the 90 to go is 9. The next step would
    // add a tenth of the remaining 81.
    EXPECT_NEAR(Named("Walker").Angles().z, 9, 1e-3);

    game.Pass(1);
    // Tenths alone would still leave about 0.15 degrees after these 61 steps, so hitting 90 this
    // closely takes the snap at the end.
    EXPECT_NEAR(Named("Walker").Angles().z, 90, 1e-3);
    EXPECT_EQ(nEnds, 1);

    // The point is straight below the walker at (2, 2). Asked to turn at once, it faces down and
    // announces the end within the call, without a step.
    rotation.Rotate2Point({2, 0, 0}, true);
    EXPECT_NEAR(Named("Walker").Right().y, -1, 1e-4);
    EXPECT_EQ(nEnds, 2);
}

TEST_F(Motion, AWeaponPlaysTheLastStateAskedOfItOnTheNextFrame) {
    engine::Node& sword = Spawn("{Animator: {controller: weapon.controller}, CWeaponAnimation: {}}");
    auto& weapon = *sword.Get<CWeaponAnimation>();
    weapon.PlayAnim(CWeaponAnimation::eAnimation::Attack_Pre);
    weapon.PlayAnim(CWeaponAnimation::eAnimation::Attack_Do);
    // Neither request has touched the animator yet. The step then plays the later one, and the
    // first is dropped.
    EXPECT_EQ(sword.Get<engine::Animator>()->StateName(), "idle");
    game.Step();
    EXPECT_EQ(sword.Get<engine::Animator>()->StateName(), "attack_do");
}

TEST_F(Motion, AnAnimationPartPassesTheMarkedMomentsOnAFrameLater) {
    engine::Node& body =
        Spawn("{Animator: {controller: weapon.controller}, CAnimationEventTrigger: {}}", &Named("Walker"));
    auto& animation = body.Add<CAnimationPart>();
    int nTriggers = 0;
    // The swing is played twice below, yet a callback given with false is called once in all.
    animation.SetTriggerCallback({&body, [&] { ++nTriggers; }}, false);
    animation.PlayAnimation("attack_do", true);
    game.Pass(0.4f);
    animation.PlayAnimation("attack_do", true);
    game.Pass(0.4f);
    EXPECT_EQ(nTriggers, 1);

    // A node without an animator has nothing to play. Both parts have to take the request and live
    // through a step, and getting to the end of the test is the check.
    engine::Node& bare = Spawn("{}");
    bare.Add<CAnimationPart>().PlayAnimation("attack_do", true);
    bare.Add<CWeaponAnimation>().PlayAnim(CWeaponAnimation::eAnimation::Attack_Do);
    game.Step();
}

}  // namespace
