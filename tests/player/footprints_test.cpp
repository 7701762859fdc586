/*
 * Walks a footprint creator along a line and asks a pair of legs for their animation, checking
 * where prints fall, when they are reused and which walk the legs choose. The first fixture
 * provides two print prefabs, pushes one and counts the creation events while it moves the node
 * step by step. The second hangs legs under a body turned by 90 degrees, so that directions in the
 * world and directions relative to the body differ.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "player/footprints/footprints.h"
#include "support/engine_test.h"

namespace {

// The print fades for two seconds and then hides itself. Hiding is what frees it for reuse, so the
// waiting times in the tests are measured against these two seconds.
constexpr std::string_view kPrint = R"(
SpriteRenderer: {}
TweenPlayer: {property: Alpha, value: 0, seconds: 2, onComplete: [{hide: .}]}
)";

class Footprints : public EngineTest {
protected:
    Footprints() {
        engine::Registry::Shared().Add<CFootPrintCreater, CCharacterFootAnimation>();
        ProvideYaml("print_boot.prefab", kPrint);
        ProvideYaml("print_hoof.prefab", kPrint);
        creator = &Spawn("CFootPrintCreater: {}").Get<CFootPrintCreater>()[0];
        creator->onFootprintCreate.Add(creator, [this] { ++nPrints; });
        creator->PushFootprint("print_boot.prefab");
    }

    /// Walks along +x in steps of a tenth.
    void Walk(float fDistance) {
        engine::Node& node = creator->GetNode();
        // The margin of half a step keeps rounding in the summed tenths from adding or losing a
        // step: 1.5 gives 15 steps and 1.4 gives 14.
        for (float fDone = 0; fDone + 0.05f < fDistance; fDone += 0.1f) {
            node.SetPosition(node.Position() + engine::Vec3{0.1f, 0, 0});
            Step();
        }
    }

    CFootPrintCreater* creator = nullptr;
    int nPrints = 0;
};

TEST_F(Footprints, AlternateFromTheRightFootWithTheRightOneMirrored) {
    Walk(1.5f);

    EXPECT_EQ(nPrints, 2);
    ASSERT_EQ(creator->Prints(false).size(), 1u);
    ASSERT_EQ(creator->Prints(true).size(), 1u);
    EXPECT_EQ(creator->Prints(false)[0]->LocalScale().y, -1);
    EXPECT_EQ(creator->Prints(true)[0]->LocalScale().y, 1);
    // The first print falls after 0.7 and belongs to the right foot, which is the list under
    // false; the second falls by 1.4, so a walk of 1.5 leaves one in each list.
    EXPECT_NEAR(creator->Prints(false)[0]->Position().x, 0.7f, 1e-4f);
}

TEST_F(Footprints, ReuseAPrintOnlyOnceItsFadeHasHiddenIt) {
    Walk(1.4f);
    // Longer than the fade, so both prints are hidden before the second walk. Four prints are then
    // counted while each list still holds a single node.
    Pass(2.5f);
    Walk(1.4f);

    EXPECT_EQ(nPrints, 4);
    EXPECT_EQ(creator->Prints(false).size(), 1u);
    EXPECT_EQ(creator->Prints(true).size(), 1u);
}

TEST_F(Footprints, AMountsPrintStartsFreshAndTheOldOnesVanishLater) {
    Walk(1.4f);
    const engine::Ref<engine::Node> pOld = creator->Prints(false)[0];

    creator->PushFootprint("print_hoof.prefab");
    EXPECT_TRUE(creator->Prints(false).empty());
    Pass(9);
    EXPECT_TRUE(pOld);
    // Brings the wait to 10.5 after the push: the old print outlives its place in the list, is
    // still there at 9 and is gone by now.
    Pass(1.5f);
    EXPECT_FALSE(pOld);

    creator->PopFootPrint();
    creator->PopFootPrint();
    // One pop more than there were pushes. It must do no harm, and with no print left the walk
    // that follows adds nothing to the two already counted.
    creator->PopFootPrint();
    Walk(1.4f);
    EXPECT_EQ(nPrints, 2);
}

class Legs : public EngineTest {
protected:
    Legs() {
        engine::Registry::Shared().Add<CCharacterFootAnimation>();
        ProvideYaml("legs.controller", "states: {idle: {}, walk: {}}");
        engine::Node& body = Spawn(
            "angle: 90\nchildren:\n  Legs: {Animator: {controller: legs.controller}, "
            "CCharacterFootAnimation: {}}");
        legs = body.Find("Legs")->Get<CCharacterFootAnimation>();
    }

    CCharacterFootAnimation* legs = nullptr;
};

TEST_F(Legs, PickTheWalkRelativeToWhereTheBodyFaces) {
    using S = eAnimationFootState;
    // The body faces +y, so {0, 1} is to the front and {-1, 0} to the left. Off the axes the
    // larger part decides, as {1, 2} is front and {-2, 1} left; the even {1, 1} goes to the side.
    const std::pair<engine::Vec2, S> kCases[] = {
        {{0, 1}, S::MoveFront}, {{-1, 0}, S::MoveLeft}, {{0, -1}, S::MoveBack}, {{1, 0}, S::MoveRight},
        {{1, 2}, S::MoveFront}, {{-2, 1}, S::MoveLeft}, {{1, 1}, S::MoveRight},
    };
    for (const auto& [v2Dir, eState] : kCases) EXPECT_EQ(legs->GetFootState(v2Dir), eState) << v2Dir.x << v2Dir.y;
}

TEST_F(Legs, TurnSoThatTheyWalkTheWayOfTheirState) {
    legs->RotateFoot({-1, 0});

    // A way to the left is walked with the left step, so the legs keep facing +y at 90 degrees
    // instead of turning to 180.
    EXPECT_NEAR(engine::WrapDegrees(legs->GetNode().Angles().z), 90, 1e-3f);
}

TEST_F(Legs, IgnoreARequestForTheirStateAtAnotherSpeed) {
    legs->ShowFoot();
    legs->PlayAnimation(eAnimationFootState::MoveFront, 1);
    legs->PlayAnimation(eAnimationFootState::MoveFront, 1.5f);

    const auto* pAnimator = legs->GetNode().Get<engine::Animator>();
    EXPECT_EQ(pAnimator->speed, 1);
    EXPECT_TRUE(pAnimator->GetBool("MoveFront"));
    EXPECT_FALSE(pAnimator->GetBool("Idle"));

    legs->HideFoot();
    // Hidden legs take no request, so the state stays at the last one accepted while they were
    // shown.
    legs->PlayAnimation(eAnimationFootState::MoveBack, 1);
    EXPECT_EQ(legs->GetCurState(), eAnimationFootState::MoveFront);
}

}  // namespace
