#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/spiders.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/log_watch.h"

namespace {

using namespace LAN;

/// A host alone in a meadow with one spider of the cave at (10, 10), on its real template, its ground a square about
/// that point and its territory a circle of 5; two foes stand east of it, and a brood of four young waits under
/// "Brood", with two spawn points north of the spider.
class LanSpiders : public LanCreatureTest {
protected:
    /// `szTemplate` is the spider's template, `szSpider` what the scene adds to it, `szMore` more of the scene.
    template <class Mind>
    Mind& Place(const std::string& szTemplate, const std::string& szSpider = "", const std::string& szMore = "") {
        ProvideYaml("meadow.scene", HomeGroundLines({40, 24}, 5, 1, szMore) + R"(
  SpawnWest: {at: [9, 12], angle: 60}
  SpawnEast: {at: [11, 12], angle: 120}
  Brood:
    children:
      Young1: {at: [1, 1]}
      Young2: {at: [2, 1]}
      Young3: {at: [3, 1]}
      Young4: {at: [4, 1]}
)" + FoeLines("Foe", {12.5f, 10}, 500) + R"(
    children:
      Body: {layer: Unit, CircleCollider: {radius: 0.3, trigger: true}, CLanFightHitTrigger: {priority: 10}})" +
                                        FoeLines("Foe2", {12.5f, 11.5f}, 500) + R"(
  Spider:
    from: )" + szTemplate + R"(
    at: [10, 10]
    CLanFightObj: {pTerritory: Home}
    )" + szSpider + R"(
)");
        return OpenAndWake<Mind>("meadow", "Spider", {"Foe", "Foe2"});
    }

    static engine::Node& Spider() { return *engine::Scenes::FindNode("Spider"); }
    static CLanEntity& Foe() { return *engine::Scenes::FindNode("Foe")->Get<CLanEntity>(); }
    static CLanEntity& Foe2() { return *engine::Scenes::FindNode("Foe2")->Get<CLanEntity>(); }
    static engine::Node& Brood() { return *engine::Scenes::FindNode("Brood"); }
    static int YoungOut() {
        int nOut = 0;
        for (const engine::Node* pYoung : Brood().Children()) nOut += pYoung->IsActiveSelf() ? 1 : 0;
        return nOut;
    }
    /// A blow from that foe on the spider, wherever it stands; a buff's blow when `bByBuff`.
    static void Strike(CLanEntity& foe, int nATK, bool bByBuff = false) {
        ASSERT_EQ(Blow(foe, Spider(), nATK, bByBuff), 1u);
        // The foe then keeps its eye on the spider, as a player does on what they fight.
        Spider().Get<CLanFightObj>()->AddObserver(&foe);
    }
    static std::string Doing() { return Spider().Get<CLanBehaviorPart>()->GetCurrentBehaviorName(); }
};

template <class E>
constexpr int Id(E eState) {
    return static_cast<int>(eState);
}

constexpr const char* kMotherBrood = R"(CLanAIData_Muzhizhu: {Partrol_pArea: Round, Custom_Call_Parent: Brood,
      Custom_listSpawnPoint: [SpawnWest, SpawnEast], Custom_fTimeCall: 100, Custom_nReduceHpCall: 10})";
constexpr const char* kKingCourt = R"(CLanAIData_ZhiZhuWang: {Partrol_pArea: Round, Custom_Call_Parent: Brood,
      Custom_listSpawnPoint: [SpawnWest, SpawnEast], Custom_nCallNumLimit: 3, Custom_fCallTimeGap: 100,
      Custom_fThrowTimeGap: 100})";

struct sFightStart {
    const char* szTemplate;
    const char* szSpider;
    int nFight;
    int nFirst;
};

// Struck, each kind goes into its fight where its kind does, and its spit or bite lands on the foe before long.
TEST_F(LanSpiders, EachSpiderOpensItsFightWhereItsKindDoesAndItsAttackLandsOnTheFoe) {
    using eSmall = CLanAIFSM_Xiaozhizhu::eAIState;
    using ePoison = CLanAIFSM_Duzhizhu::eAIState;
    using eGreat = CLanAIFSM_DaZhiZhu::eAIState;
    using eMother = CLanAIFSM_Muzhizhu::eAIState;
    const std::vector<sFightStart> listKind = {
        {"lan/creatures/lan_xiaozhizhu", "CLanAIData_Xiaozhizhu: {Partrol_pArea: Round}", Id(eSmall::H_Attack),
         Id(eSmall::Attack_Seek)},
        {"lan/creatures/lan_duzhizhu", "CLanAIData_Duzhizhu: {Partrol_pArea: Round}", Id(ePoison::H_Attack),
         Id(ePoison::Attack_Confront)},
        {"lan/creatures/lan_dazhizhu", "CLanAIData_DaZhiZhu: {Partrol_pArea: Round}", Id(eGreat::H_Attack),
         Id(eGreat::Attack_Confront)},
        {"lan/creatures/lan_muzhizhu", kMotherBrood, Id(eMother::H_Attack), Id(eMother::Attack_Seek)},
    };
    for (const sFightStart& kind : listKind) {
        SCOPED_TRACE(kind.szTemplate);
        auto& mind = Place<CLanAIFSM>(kind.szTemplate, kind.szSpider);
        Strike(Foe(), 1);
        game.StepUntil([&] { return Outer(mind) == kind.nFight; }, 2);
        ASSERT_EQ(Outer(mind), kind.nFight);
        EXPECT_EQ(Inner(mind), kind.nFirst);
        const int nFoeHP = Foe().fightObj->GetCurHP();
        game.StepUntil([&] { return Foe().fightObj->GetCurHP() < nFoeHP; }, 20);
        EXPECT_LT(Foe().fightObj->GetCurHP(), nFoeHP);
    }
}

// Watched from the edge of its reach, the poison spider rears; once the intruder has gone it does not drop back into
// its round, but walks home through its quit-fight first.
TEST_F(LanSpiders, AWatchingPoisonSpiderRearsAndWalksHomeThroughItsQuitFight) {
    using S = CLanAIFSM_Duzhizhu::eAIState;
    auto& mind = Place<CLanAIFSM_Duzhizhu>("lan/creatures/lan_duzhizhu", "CLanAIData_Duzhizhu: {Partrol_pArea: Round}");
    // Within its 5.5 of watching and its territory, beyond its 3.5 of fighting.
    Foe().GetNode().SetPosition({14.6f, 10, 0});
    game.StepUntil([&] { return Outer(mind) == Id(S::Warning); }, 3);
    ASSERT_EQ(Outer(mind), Id(S::Warning));
    EXPECT_EQ(Doing(), "warning");
    Foe().GetNode().SetPosition({30, 10, 0});
    game.StepUntil([&] { return Outer(mind) != Id(S::Warning); }, 5);
    EXPECT_EQ(Outer(mind), Id(S::QuitFight));
    game.StepUntil([&] { return Outer(mind) == Id(S::Partrol); }, 10);
    EXPECT_EQ(Outer(mind), Id(S::Partrol));
}

// Hurt enough within one stay in her fight, the mother calls at once: one round of young at each spawn point for each
// foe she has, turned as the points are, and then the fight begins again at the chase with the count at nothing. A
// buff's damage counts as well as a blow's.
TEST_F(LanSpiders, TheMotherHurtEnoughCallsARoundOfHerBroodForEachFoeAndCountsAfresh) {
    using S = CLanAIFSM_Muzhizhu::eAIState;
    auto& mind = Place<CLanAIFSM_Muzhizhu>("lan/creatures/lan_muzhizhu", kMotherBrood);
    EXPECT_EQ(YoungOut(), 0) << "waking sends the brood into hiding";
    // The blow that starts the fight is taken in it, and counts.
    Strike(Foe(), 1);
    Strike(Foe2(), 1);
    game.StepUntil([&] { return Outer(mind) == Id(S::H_Attack); }, 2);
    Strike(Foe(), 4);
    game.Step(2);
    EXPECT_EQ(YoungOut(), 0) << "6 of her 10";
    Strike(Foe2(), 4, true);
    game.StepUntil([] { return YoungOut() > 0; }, 1);
    // Two foes, two spawn points: four young, two at each point.
    EXPECT_EQ(YoungOut(), 4);
    const std::vector<engine::Node*> listYoung = Brood().Children();
    EXPECT_LT(glm::distance(engine::Vec2(listYoung[0]->Position()), engine::Vec2{9, 12}), 1e-3f);
    EXPECT_LT(glm::distance(engine::Vec2(listYoung[1]->Position()), engine::Vec2{11, 12}), 1e-3f);
    EXPECT_LT(glm::distance(engine::Vec2(listYoung[2]->Position()), engine::Vec2{9, 12}), 1e-3f);
    EXPECT_NEAR(listYoung[1]->Angles().z, 120, 1e-3f);
    EXPECT_EQ(Outer(mind), Id(S::H_Attack));
    EXPECT_EQ(Inner(mind), Id(S::Attack_Seek));
    // Counted afresh: 9 more is not yet enough; the young all out, a call then finds nobody and says nothing.
    Strike(Foe(), 9);
    game.Step(2);
    EXPECT_EQ(Outer(mind), Id(S::H_Attack));
    Strike(Foe(), 2);
    game.Step(2);
    EXPECT_EQ(YoungOut(), 4);
    EXPECT_EQ(Outer(mind), Id(S::H_Attack));
}

// With her record's defaults a mother's call and her fight lead straight into each other: the switches nest only so
// deep, are said once, and the one held back is made on the next frame, rather than overflowing the stack.
TEST_F(LanSpiders, AMotherWithHerDefaultsSwitchesBetweenCallAndFightFrameByFrame) {
    using S = CLanAIFSM_Muzhizhu::eAIState;
    ExpectErrorLine("state switches nest without end");
    auto& mind = Place<CLanAIFSM_Muzhizhu>("lan/creatures/lan_muzhizhu",
                                           "CLanAIData_Muzhizhu: {Custom_fTimeCall: 0, Custom_nReduceHpCall: 0}");
    Strike(Foe(), 1);
    for (int i = 0; i < 6; ++i) {
        game.Step();
        // Between frames she is in one of the two, or has the next switch held back.
        const int nState = Outer(mind);
        EXPECT_TRUE(nState == Id(S::H_Attack) || nState == Id(S::Call) || nState == -1) << nState;
    }
    EXPECT_TRUE(mind.IsActive());
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
}

// The king opens its fight with a call, which brings out one of its court at each spawn point and one more at the
// first for its second foe, never more than its limit; at the limit a call plays nothing and goes back to the
// stand-off at once. Young whose own flag is on do not count while their group is switched off.
TEST_F(LanSpiders, TheKingCallsItsCourtUpToItsLimitAndAtTheLimitGoesStraightBackToItsStandOff) {
    using S = CLanAIFSM_ZhiZhuWang::eAIState;
    auto& mind = Place<CLanAIFSM_ZhiZhuWang>("lan/creatures/lan_zhizhuwang", kKingCourt);
    EXPECT_EQ(YoungOut(), 0);
    Strike(Foe(), 1);
    Strike(Foe2(), 1);
    game.StepUntil([&] { return Inner(mind) == Id(S::Attack_Call); }, 2);
    EXPECT_EQ(Doing(), "call");
    game.StepUntil([] { return YoungOut() > 0; }, 2);
    // Three: two at the points, and the third at the first point, where the limit stops the fourth.
    EXPECT_EQ(YoungOut(), 3);
    game.StepUntil([&] { return Inner(mind) == Id(S::Attack_Confront); }, 3);

    auto* pCall = dynamic_cast<CLanAIState_ZhiZhuWang_Call*>(
        dynamic_cast<CLanAIHState&>(*mind.GetCurState()).GetState(Id(S::Attack_Call)));
    ASSERT_NE(pCall, nullptr);
    EXPECT_TRUE(pCall->AchieveLimit());
    Brood().SetActive(false);
    EXPECT_FALSE(pCall->AchieveLimit()) << "nobody out counts while the group is off";
    Brood().SetActive(true);
    dynamic_cast<CLanAIHState&>(*mind.GetCurState()).SetCurState(Id(S::Attack_Call));
    EXPECT_EQ(Inner(mind), Id(S::Attack_Confront)) << "back at once";
    EXPECT_NE(Doing(), "call");
}

// At its limit with no gap between calls, the king's call and its stand-off lead straight into each other: the
// switches nest only so deep, are said once, and go on frame by frame.
TEST_F(LanSpiders, AKingAtItsLimitWithoutAGapBetweenCallsSwitchesFrameByFrame) {
    ExpectErrorLine("state switches nest without end");
    auto& mind = Place<CLanAIFSM_ZhiZhuWang>("lan/creatures/lan_zhizhuwang",
                                             R"(CLanAIData_ZhiZhuWang: {Partrol_pArea: Round, Custom_Call_Parent: Brood,
      Custom_listSpawnPoint: [SpawnWest], Custom_nCallNumLimit: 2, Custom_fCallTimeGap: 0})");
    for (engine::Node* pYoung : Brood().Children()) pYoung->SetActive(true);
    Strike(Foe(), 1);
    game.Pass(0.5f);
    EXPECT_TRUE(mind.IsActive());
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
    EXPECT_NE(Doing(), "call") << "nobody is called at the limit";
}

// A stun that breaks off the king's call used to leave it standing in the call for good; it goes back to its
// stand-off as the call's end would take it.
TEST_F(LanSpiders, AStunThatBreaksOffTheKingsCallSendsItBackToItsStandOff) {
    using S = CLanAIFSM_ZhiZhuWang::eAIState;
    auto& mind = Place<CLanAIFSM_ZhiZhuWang>("lan/creatures/lan_zhizhuwang", kKingCourt);
    Strike(Foe(), 1);
    game.StepUntil([&] { return Inner(mind) == Id(S::Attack_Call); }, 2);
    ASSERT_EQ(Doing(), "call");
    CLanBehaviorPart& behaviours = *Spider().Get<CLanBehaviorPart>();
    behaviours.SetBehavior("buff_xuanyun", true);
    game.Step(2);
    EXPECT_EQ(Inner(mind), Id(S::Attack_Confront));
    behaviours.RemoveBehavior("buff_xuanyun");
    game.Pass(1);
    EXPECT_EQ(Outer(mind), Id(S::H_Attack));
    EXPECT_NE(Inner(mind), Id(S::Attack_Call));
}

// When the king wakes, its court and the egg sacs of its second group go into hiding.
TEST_F(LanSpiders, TheKingHidesBothItsGroupsWhenItWakes) {
    auto& mind = Place<CLanAIFSM_ZhiZhuWang>("lan/creatures/lan_zhizhuwang", kKingCourt,
                                             "Sacs: {children: {Sac1: {}, Sac2: {}}}");
    Spider().Get<CLanAIData_ZhiZhuWang>()->Custom_Call_MiniParent = engine::Scenes::FindNode("Sacs");
    for (engine::Node* pNode : Brood().Children()) pNode->SetActive(true);
    mind.ShutDown();
    mind.Active();
    EXPECT_EQ(YoungOut(), 0);
    for (const engine::Node* pSac : engine::Scenes::FindNode("Sacs")->Children()) EXPECT_FALSE(pSac->IsActiveSelf());
}

// The great spider lets its brood out when its mind stops: one at each spawn point in the open and in its sight, and
// at its own feet, turned as it is, for a point hidden behind a wall.
TEST_F(LanSpiders, TheGreatSpiderLetsItsBroodOutWhenItFalls) {
    auto& mind =
        Place<CLanAIFSM_DaZhiZhu>("lan/creatures/lan_dazhizhu",
                                  R"(CLanAIData_DaZhiZhu: {Partrol_pArea: Round, Custom_Call_Parent: Brood,
      Custom_listSpawnPoint: [SpawnWest, Walled]})",
                                  "Walled: {at: [10, 6]}\n  Wall: {at: [10, 7.5], BoxCollider: {size: [6, 0.4]}}");
    for (engine::Node* pNode : Brood().Children()) pNode->SetActive(false);
    const engine::Vec3 v3At = Spider().Position();
    mind.ShutDown();
    EXPECT_EQ(YoungOut(), 2);
    const std::vector<engine::Node*> listYoung = Brood().Children();
    EXPECT_LT(glm::distance(engine::Vec2(listYoung[0]->Position()), engine::Vec2{9, 12}), 1e-3f);
    EXPECT_LT(glm::distance(engine::Vec2(listYoung[1]->Position()), engine::Vec2(v3At)), 1e-3f);
}

// The stone spider has no mind here: it stands whole, and struck, it neither moves nor strikes back.
TEST_F(LanSpiders, TheStoneSpiderNeverMovesOrStrikes) {
    auto& mind = Place<CLanAIFSM_ShiZhu>("lan/creatures/lan_shizhu");
    EXPECT_FALSE(mind.IsActive());
    const CLanFightObj& fight = *Spider().Get<CLanFightObj>();
    EXPECT_EQ(fight.GetCurHP(), fight.GetMaxHP()) << "whole without a mind to settle its hit points";
    const engine::Vec3 v3At = Spider().Position();
    Strike(Foe(), 1);
    Foe().GetNode().SetPosition({11, 10, 0});
    const int nFoeHP = Foe().fightObj->GetCurHP();
    game.Pass(4);
    EXPECT_EQ(mind.GetCurState(), nullptr);
    EXPECT_LT(glm::distance(Spider().Position(), v3At), 1e-3f);
    EXPECT_EQ(Foe().fightObj->GetCurHP(), nFoeHP);
}

}  // namespace
