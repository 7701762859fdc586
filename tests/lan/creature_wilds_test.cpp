#include <string>

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_hu_die.h"
#include "lan/ai/creatures/kai_shu.h"
#include "lan/ai/creatures/lu_bian_yi.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/log_watch.h"

namespace {

using namespace LAN;
using eRat = CLanAIFSM_Kaishu::eAIState;
using eDeer = CLanAIFSM_Lu_BianYi::eAIState;
using eFight = CLanFightObj::eFightObjState;

constexpr engine::Vec2 kHome{10, 10};
constexpr float kHomeRadius = 4;

/// A host alone with one wild creature of the shared places in a meadow, its territory a circle of 4 about (10, 10),
/// and a foe at (12.5, 10).
class LanWilds : public LanCreatureTest {
protected:
    /// `szTemplate` is the creature's template, `szBeast` what the scene adds to or takes from it.
    template <class Mind>
    Mind& Place(const std::string& szTemplate, const std::string& szBeast, const std::string& szMore = "") {
        ProvideYaml(
            "meadow.scene", HomeGroundLines({40, 24}, kHomeRadius, 1, szMore) + FoeLines("Foe", {12.5f, 10}, 60) + R"(
  Beast:
    from: )" + szTemplate + R"(
    at: [10, 10]
    )" + szBeast + R"(
)");
        return OpenAndWake<Mind>("meadow", "Beast");
    }

    static engine::Node& Beast() { return *engine::Scenes::FindNode("Beast"); }
    static CLanEntity& Foe() { return *engine::Scenes::FindNode("Foe")->Get<CLanEntity>(); }
    static CLanFightObj& FightOfBeast() { return *Beast().Get<CLanFightObj>(); }
    /// A blow of the foe's on the beast, wherever it stands.
    static void Strike(int nATK = 1) {
        ASSERT_EQ(Blow(Foe(), Beast(), nATK), 1u);
        // The foe then keeps its eye on the beast, as a player does on what they fight.
        FightOfBeast().AddObserver(&Foe());
    }
    static std::string Doing() { return Beast().Get<CLanBehaviorPart>()->GetCurrentBehaviorName(); }
    static engine::Vec3 Destination(const std::string& szMove) {
        return Beast().Get<CLanBehaviorPart>()->GetBehaviorConfig(szMove)->Move_R_v3TargetPos;
    }
    static float FromHome(engine::Vec3 v3At) { return glm::distance(engine::Vec2(v3At), kHome); }
    /// Once the creature runs in its flight state `nFlee`, a stun breaks the run off and ends. A broken-off run used to
    /// leave it standing in the flight for good; still in the fight, it has now fled afresh.
    void StunTheRunAndSeeItFleeAfresh(const CLanAIFSM& mind, int nFlee) {
        game.StepUntil([&] { return Outer(mind) == nFlee; }, 2);
        ASSERT_EQ(Doing(), "run");
        CLanBehaviorPart& behaviours = *Beast().Get<CLanBehaviorPart>();
        behaviours.SetBehavior("buff_xuanyun", true);
        game.Step(2);
        behaviours.RemoveBehavior("buff_xuanyun");
        game.Step(2);
        EXPECT_EQ(Outer(mind), nFlee);
        EXPECT_EQ(Doing(), "run");
    }
};

constexpr const char* kRat = "lan/creatures/lan_kaishu";
constexpr const char* kRatInMeadow = "CLanFightObj: {pTerritory: Home}\n    CLanAIData_Kaishu: {Partrol_pArea: Round}";

// Hurt below its mark while it fights, the rat runs at once to a place inside its territory that lies at least the
// drawn distance from its foe, curls up there, and uncurls at once since the foe is not near; while the fight goes
// on it runs again.
TEST_F(LanWilds, ABadlyHurtTreeRatRunsFromItsFoeInsideItsGroundHidesAndRunsAgainWhileTheFightGoesOn) {
    auto& rat = Place<CLanAIFSM_Kaishu>(kRat, kRatInMeadow);
    ASSERT_EQ(Outer(rat), static_cast<int>(eRat::Partrol));
    // Its hide turns a blow of 1 aside.
    Strike(5);
    game.StepUntil([&] { return Outer(rat) == static_cast<int>(eRat::H_Attack); }, 2);
    EXPECT_EQ(Inner(rat), static_cast<int>(eRat::Attack_Seek));
    // 40 hit points and a mark of 0.4: a blow of 20 leaves it below.
    Strike(20);
    game.StepUntil([&] { return Outer(rat) == static_cast<int>(eRat::Flee); }, 3);
    ASSERT_EQ(Outer(rat), static_cast<int>(eRat::Flee));
    auto& flee = dynamic_cast<CLanAIState_Kaishu_Flee&>(*rat.GetCurState());
    const engine::Vec3 v3To = Destination("run");
    EXPECT_EQ(Doing(), "run");
    EXPECT_GE(flee.HideFleeDist(), 4.0f);
    EXPECT_LT(FromHome(v3To), kHomeRadius + 0.01f);
    EXPECT_GE(glm::distance(engine::Vec2(v3To), engine::Vec2(Foe().GetNode().Position())) + 0.01f, flee.HideFleeDist())
        << "clear of every foe by the distance drawn";
    game.StepUntil([] { return Doing() == "hide"; }, 10);
    game.StepUntil([&] { return flee.IsHidden(); }, 3);
    // Nobody within its 3: out at the next frame, and off again since the fight is still on.
    game.StepUntil([] { return Doing() == "hide_end"; }, 1);
    EXPECT_FALSE(flee.IsHidden());
    game.StepUntil([] { return Doing() == "run"; }, 3);
    EXPECT_EQ(Outer(rat), static_cast<int>(eRat::Flee));
}

// Hidden with a foe close by, it stays curled up until its longest hide has passed.
TEST_F(LanWilds, AHiddenTreeRatStaysHiddenWhileAFoeIsNearUntilItsTimeIsUp) {
    auto& rat = Place<CLanAIFSM_Kaishu>(kRat, kRatInMeadow);
    Strike(30);
    game.StepUntil([&] { return Outer(rat) == static_cast<int>(eRat::Flee); }, 2);
    auto& flee = dynamic_cast<CLanAIState_Kaishu_Flee&>(*rat.GetCurState());
    game.StepUntil([] { return Doing() == "hide"; }, 10);
    // The foe follows it to where it hides.
    Foe().GetNode().SetPosition(Beast().Position() + engine::Vec3{1, 0, 0});
    game.StepUntil([&] { return flee.IsHidden(); }, 3);
    game.Pass(5);
    EXPECT_TRUE(flee.IsHidden()) << "6 seconds at most";
    EXPECT_EQ(Doing(), "hide_keep");
    game.StepUntil([&] { return !flee.IsHidden(); }, 2);
    EXPECT_EQ(Doing(), "hide_end");
}

// Put to flight with nobody to run from, as when it only came to help a friend, it used to stand in the flight for
// good; now it curls up where it is and, with the fight over, comes out and walks home.
TEST_F(LanWilds, ATreeRatWithNobodyToRunFromHidesWhereItIsAndThenGoesHome) {
    auto& rat = Place<CLanAIFSM_Kaishu>(kRat, kRatInMeadow);
    const engine::Vec3 v3At = Beast().Position();
    rat.SetCurState(static_cast<int>(eRat::Flee));
    game.Step();
    EXPECT_EQ(Doing(), "hide");
    game.StepUntil([&] { return Outer(rat) != static_cast<int>(eRat::Flee); }, 5);
    EXPECT_EQ(Outer(rat), static_cast<int>(eRat::QuitFight));
    EXPECT_LT(glm::distance(Beast().Position(), v3At), 0.01f);
}

// With no distance to run it used to stand in the flight for good; now it curls up where it stands.
TEST_F(LanWilds, ABadlyHurtTreeRatWithNoDistanceToRunHidesWhereItStands) {
    auto& rat = Place<CLanAIFSM_Kaishu>(
        kRat,
        "CLanFightObj: {pTerritory: Home}\n    "
        "CLanAIData_Kaishu: {Partrol_pArea: Round, Custom_pHideFleeDist: {Min: 0, Max: 0, Gap: 0}}");
    const engine::Vec3 v3At = Beast().Position();
    Strike(30);
    game.StepUntil([&] { return Outer(rat) == static_cast<int>(eRat::Flee); }, 2);
    game.Step();
    EXPECT_EQ(Doing(), "hide");
    EXPECT_LT(glm::distance(Beast().Position(), v3At), 0.01f);
}

// A stun that breaks off its run leaves the flight instead of stranding it there.
TEST_F(LanWilds, AStunThatBreaksOffTheTreeRatsRunEndsItsFlight) {
    auto& rat = Place<CLanAIFSM_Kaishu>(kRat, kRatInMeadow);
    Strike(30);
    StunTheRunAndSeeItFleeAfresh(rat, static_cast<int>(eRat::Flee));
}

constexpr const char* kDeer = "lan/creatures/lan_lu_bianyi";
constexpr const char* kDeerInMeadow =
    "CLanFightObj: {pTerritory: Home}\n    CLanAIData_Lu_BianYi: {Partrol_pArea: Round}";

// Struck, the deer bolts from its attacker to a place inside its territory, turns its head to it, takes its buff with
// every blow, drops out of the fight a second after the flight began, and once more a second after a later blow.
TEST_F(LanWilds, AStruckDeerBoltsInsideItsGroundTakesItsBuffAndDropsOutOfTheFightASecondAfterEachBlow) {
    // It bolts slowly here, so that the second blow finds it still running.
    auto& deer = Place<CLanAIFSM_Lu_BianYi>(
        kDeer, std::string(kDeerInMeadow) +
                   "\n    CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 60}, {nKey: 2, nEditorValue: "
                   "60}, {nKey: 101, nEditorValue: 1000}, {nKey: 104, nEditorValue: 500}]}");
    auto& look = *Beast().Get<CLanAutoLookAt>();
    const int nLockBefore = look.HeadLookLock();
    auto& buffs = *Beast().Get<CLanBuffPart>();
    Strike();
    // What a blow does reaches the creature's parts a frame later, on the host as on the other machine.
    game.StepUntil([&] { return buffs.HaveBuff(502); }, 0.5f);
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Flee); }, 2);
    EXPECT_EQ(look.LookObj(), &Foe().GetNode());
    EXPECT_GT(look.HeadLookLock(), nLockBefore) << "raised as the fight begins";
    const int nLockInFight = look.HeadLookLock();
    EXPECT_EQ(Doing(), "run");
    const engine::Vec3 v3To = Destination("run");
    EXPECT_LT(FromHome(v3To), kHomeRadius);
    EXPECT_LE(glm::distance(engine::Vec2(v3To), engine::Vec2(Foe().GetNode().Position())), 7.5f);
    auto& flee = dynamic_cast<CLanAIState_Lu_BianYi_Flee&>(*deer.GetCurState());
    game.StepUntil([&] { return flee.QuitFightCount() >= 1.0f; }, 1.2f);
    EXPECT_NE(FightOfBeast().GetState(), eFight::Fight) << "forced out of the fight";
    EXPECT_LT(look.HeadLookLock(), nLockInFight) << "lowered as it drops out";

    ASSERT_EQ(Outer(deer), static_cast<int>(eDeer::Flee)) << "still running";
    buffs.RemoveBuff(502);
    Strike();
    game.StepUntil([&] { return buffs.HaveBuff(502); }, 0.5f);
    EXPECT_LT(flee.QuitFightCount(), 1.0f) << "a later blow starts the second again";
    game.StepUntil([&] { return flee.QuitFightCount() >= 1.0f; }, 1.2f);
    EXPECT_NE(FightOfBeast().GetState(), eFight::Fight);
    // Its run over, it roams again, or walks off from the foe that it sees.
    game.StepUntil([&] { return Outer(deer) != static_cast<int>(eDeer::Flee); }, 20);
    EXPECT_LT(FromHome(Beast().Position()), kHomeRadius);
}

// With no distance to run, it used to stand in the flight for good; now it stands, drops out of the fight a second
// later and roams again.
TEST_F(LanWilds, ADeerWithNoDistanceToRunStandsDropsOutOfTheFightAndRoamsAgain) {
    auto& deer = Place<CLanAIFSM_Lu_BianYi>(
        kDeer,
        "CLanFightObj: {pTerritory: Home}\n    "
        "CLanAIData_Lu_BianYi: {Partrol_pArea: Round, Flee_fDistRunAway: {Min: 0, Max: 0, Gap: 0}}");
    Strike();
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Flee); }, 2);
    EXPECT_EQ(Doing(), "stand");
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Partrol); }, 1.5f);
    EXPECT_EQ(Outer(deer), static_cast<int>(eDeer::Partrol));
    EXPECT_NE(FightOfBeast().GetState(), eFight::Fight);

    // Put to flight again with nobody to run from and no blow to start its second afresh, it counts that second anew
    // all the same.
    deer.SetCurState(static_cast<int>(eDeer::Flee));
    EXPECT_EQ(Doing(), "stand");
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Partrol); }, 1.5f);
    EXPECT_EQ(Outer(deer), static_cast<int>(eDeer::Partrol));
}

// Watched, it walks a little way off inside its ground, and roams again when it gets there. Without a territory no
// place will do, and it walks to where it stands.
TEST_F(LanWilds, AWatchedDeerWalksOffInsideItsGroundAndWithoutOneStaysPut) {
    auto& deer = Place<CLanAIFSM_Lu_BianYi>(kDeer, kDeerInMeadow);
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Hide); }, 4);
    ASSERT_EQ(Doing(), "walkaway");
    const engine::Vec3 v3To = Destination("walkaway");
    EXPECT_LT(FromHome(v3To), kHomeRadius);
    EXPECT_LE(glm::distance(engine::Vec2(v3To), engine::Vec2(Beast().Position())), 4.5f);

    FightOfBeast().pTerritory = nullptr;
    // Back to its round, where the watcher sends it off again at once.
    deer.SetCurState(static_cast<int>(eDeer::Partrol));
    ASSERT_EQ(Outer(deer), static_cast<int>(eDeer::Hide));
    EXPECT_LT(glm::distance(Destination("walkaway"), Beast().Position()), 1e-4f);
}

// A stun that breaks off the deer's run ends its flight as arriving would.
TEST_F(LanWilds, AStunThatBreaksOffTheDeersRunEndsItsFlight) {
    auto& deer = Place<CLanAIFSM_Lu_BianYi>(kDeer, kDeerInMeadow);
    Strike();
    StunTheRunAndSeeItFleeAfresh(deer, static_cast<int>(eDeer::Flee));
}

// A deer without a head that turns used to crash as its graph was built; now it says so once and still runs.
TEST_F(LanWilds, ADeerWithoutAHeadThatTurnsSaysSoOnceAndStillRuns) {
    auto& deer = Place<CLanAIFSM_Lu_BianYi>(kDeer, std::string(kDeerInMeadow) + "\n    CLanAutoLookAt: none");
    Strike();
    game.StepUntil([&] { return Outer(deer) == static_cast<int>(eDeer::Flee); }, 2);
    EXPECT_EQ(Doing(), "run");
    deer.ShutDown();
    EXPECT_EQ(CountLogLines("no head to turn"), 1);
}

using eButterfly = CLanAIFSM_BianYi_HuDie::eAIState;
constexpr const char* kButterfly = "lan/creatures/lan_bianyi_hudie";
/// Hiding places: one beside it, one across the meadow and one exactly 25 away.
constexpr const char* kHidingPlaces = R"(Near: {at: [12, 12]}
  Far: {at: [36, 20], angle: 90}
  AtTwentyFive: {at: [35, 10]})";

// Hurt enough in the fight, the butterfly folds away, is gone to the one hiding place far enough off (not the one 25
// away, nor the one beside it), faces that place's way, and comes back there out of the fight; then it feeds again.
TEST_F(LanWilds, AButterflyHurtEnoughHidesAtAFarHidingPlaceAndLeavesTheFight) {
    auto& butterfly = Place<CLanAIFSM_BianYi_HuDie>(
        kButterfly, "CLanAIData_BianYi_HuDie: {Custom_listHidePosition: [Near, Far, AtTwentyFive]}", kHidingPlaces);
    Strike(10);
    game.StepUntil([&] { return Outer(butterfly) == static_cast<int>(eButterfly::H_Attack); }, 2);
    EXPECT_EQ(Inner(butterfly), static_cast<int>(eButterfly::Attack_Seek));
    // 30 of damage in the fight: 10 and then 25.
    Strike(25);
    game.StepUntil([&] { return Outer(butterfly) == static_cast<int>(eButterfly::FightHide); }, 2);
    EXPECT_EQ(Doing(), "hide");
    // Nothing breaks the hiding off.
    Beast().Get<CLanBehaviorPart>()->SetBehavior("buff_xuanyun", false);
    game.Step(2);
    EXPECT_EQ(Doing(), "hide");
    Beast().Get<CLanBehaviorPart>()->RemoveBehavior("buff_xuanyun");
    game.StepUntil([] { return Doing() == "hide_end"; }, 3);
    const engine::Node& far = *engine::Scenes::FindNode("Far");
    EXPECT_LT(glm::distance(Beast().Position(), far.Position()), 1e-3f);
    EXPECT_LT(glm::distance(Beast().Right(), far.Right()), 1e-3f) << "facing the place's way";
    EXPECT_NE(FightOfBeast().GetState(), eFight::Fight);
    auto& hide = dynamic_cast<CLanAIState_BianYi_HuDie_FightHide&>(*butterfly.GetCurState());
    EXPECT_EQ(hide.MarkTransform(), &far);
    game.StepUntil([&] { return Outer(butterfly) == static_cast<int>(eButterfly::Partrol); }, 3);
    EXPECT_EQ(Doing(), "eat");

    // The place used last is never the next: from there the one near where it began is the only one far enough.
    butterfly.SetCurState(static_cast<int>(eButterfly::FightHide));
    game.StepUntil([] { return Doing() == "hide_end"; }, 3);
    const engine::Node& near = *engine::Scenes::FindNode("Near");
    EXPECT_LT(glm::distance(Beast().Position(), near.Position()), 1e-3f);
    EXPECT_EQ(hide.MarkTransform(), &near);
}

// Without hiding places it leaves the hiding straight after folding away, still in the fight, and fights on.
TEST_F(LanWilds, AButterflyWithoutHidingPlacesStaysInTheFight) {
    auto& butterfly = Place<CLanAIFSM_BianYi_HuDie>(kButterfly, "");
    const engine::Vec3 v3At = Beast().Position();
    Strike(10);
    game.StepUntil([&] { return Outer(butterfly) == static_cast<int>(eButterfly::H_Attack); }, 2);
    Strike(25);
    game.StepUntil([&] { return Outer(butterfly) == static_cast<int>(eButterfly::FightHide); }, 2);
    game.StepUntil([&] { return Outer(butterfly) != static_cast<int>(eButterfly::FightHide); }, 3);
    EXPECT_EQ(Outer(butterfly), static_cast<int>(eButterfly::H_Attack)) << "back at it at once";
    EXPECT_EQ(FightOfBeast().GetState(), eFight::Fight);
    EXPECT_LT(glm::distance(engine::Vec2(Beast().Position()), engine::Vec2(v3At)), 3.0f);
}

}  // namespace
