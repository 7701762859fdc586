/*
 * Checks how a creature's head follows a target, by stepping the game a set number of frames and
 * reading the head's local z angle. The fixture spawns a creature with a head child and a separate
 * bone, which the tests move around it as the target. Turning needs both a target and either an
 * outstanding request or the force flag.
 */
#include "lan/entities/auto_look_at.h"
#include "core/client_global.h"
#include "engine/net/identity.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"

namespace {

using LAN::CLanAutoLookAt;

/// A creature facing +x with a head to turn, off the network, and something to look at.
class LanHeadLook : public GameTest {
protected:
    LanHeadLook() {
        CClientGlobal::Instance().EnterGameWorld();
        m_pCreature = &Spawn("{CLanAutoLookAt: {HeadObj: Head}, children: {Head: {}}}");
        m_pBone = &Spawn("{at: [3, 0]}");
    }
    engine::Node& Named(std::string_view szName) const {
        return szName == "Bone" ? *m_pBone : szName == "Head" ? *m_pCreature->Find("Head") : *m_pCreature;
    }
    CLanAutoLookAt& Look() const { return *m_pCreature->Get<CLanAutoLookAt>(); }
    float HeadTurn() const { return Named("Head").LocalAngles().z; }
    /// The bone at that many degrees to the creature's left, that far away.
    void PutBone(float fDegrees, float fDistance = 3) const {
        const float fRadians = fDegrees * engine::kPi / 180;
        Named("Bone").SetPosition({fDistance * std::cos(fRadians), fDistance * std::sin(fRadians), 0});
    }

    engine::Ref<engine::Node> m_pCreature;
    engine::Ref<engine::Node> m_pBone;
};

TEST_F(LanHeadLook, TheHeadTurnsTwoDegreesAFrameUpToItsLimitWhileSomeoneAsks) {
    PutBone(50);
    Look().setLookObj(&Named("Bone"));
    game.Step(5);
    EXPECT_EQ(HeadTurn(), 0) << "no one asked it to look";

    // Requests are counted: two asks less one release leave one, which is enough to keep the head
    // turning.
    Look().SubLookAt();
    Look().SubLookAt();
    Look().UnSubLookAt();
    game.Step(10);
    EXPECT_NEAR(HeadTurn(), 20, 1e-3f);
    // Fifteen more frames at 2 degrees would reach the bone at 50, so 40 shows the limit.
    game.Step(15);
    EXPECT_NEAR(HeadTurn(), 40, 1e-3f) << "it stops at its limit";

    // Once nobody asks, the head goes back to its pose; with nothing animating it, that is where it was left.
    Look().UnSubLookAt();
    // This is the third release for two asks; the count stops at 0 and does not go negative.
    Look().UnSubLookAt();
    EXPECT_EQ(Look().HeadLookLock(), 0);
    // A head still looking would turn back towards 20 and read 30 after five frames.
    PutBone(20);
    game.Step(5);
    EXPECT_NEAR(HeadTurn(), 40, 1e-3f);
}

TEST_F(LanHeadLook, ATargetBehindTooFarOrAtItsVeryPlaceIsNotLookedAt) {
    struct sCase {
        const char* szWhere;
        float fDegrees;
        float fDistance;
    };
    const sCase listCase[] = {{"beyond the angle", 75, 3}, {"beyond the trigger distance", 10, 7.5f}, {"on top", 0, 0}};
    // Forcing the look rules out a missing request as the reason for a zero turn.
    Look().isForceHeadLook = true;
    Look().setLookObj(&Named("Bone"));
    for (const sCase& c : listCase) {
        PutBone(c.fDegrees, c.fDistance);
        // Clears any turn left by the case before.
        Named("Head").SetLocalAngles({});
        game.Step(5);
        EXPECT_EQ(HeadTurn(), 0) << c.szWhere;
    }
    PutBone(-30);
    Named("Head").SetLocalAngles({});
    game.Step(5);
    // Five frames turn it by -10, which reads as 350.
    EXPECT_NEAR(HeadTurn(), 350, 1e-3f) << "forced, it looks without a request, to the right too";
}

TEST_F(LanHeadLook, TheTargetThatTheHostNamesIsFoundByItsIdAndAnIdUnknownHereKeepsTheOldOne) {
    Look().setLookObj(&Named("Bone"));
    Look().RpcSyncLookTarget(4242);
    EXPECT_EQ(Look().LookObj(), &Named("Bone"));
    // Unlike an unknown id, 0 clears the target.
    Look().RpcSyncLookTarget(0);
    EXPECT_EQ(Look().LookObj(), nullptr);
}

TEST_F(LanHeadLook, WithoutAHeadItSaysSoAndStops) {
    ExpectErrorLine("AutoLookAt组件 ControlObj == null");
    engine::Node& headless = Spawn("{CLanAutoLookAt: {isForceHeadLook: true}}");
    game.Step();
    EXPECT_FALSE(headless.Get<CLanAutoLookAt>()->IsEnabled());
}

}  // namespace
