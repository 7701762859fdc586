#include <string>

#include <glm/geometric.hpp>

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/bian_yi_feng_chao.h"
#include "lan/ai/creatures/bian_yi_niu.h"
#include "lan/ai/creatures/da_hua.h"
#include "lan/ai/creatures/liu_huang_chong.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"

namespace {

using namespace LAN;
using eBull = CLanAIFSM_BianYiNiu::eAIState;
using eFight = CLanFightObj::eFightObjState;

/// A host alone with a mutant beast of the shared places in a paddock, roaming a square about (10, 10) in group 7,
/// and a foe at (12.5, 10) who watches it.
class LanMutants : public LanCreatureTest {
protected:
    /// `szTemplate` is the beast's template, `szBeast` what the scene adds to or takes from it, `szMore` what else the
    /// paddock holds.
    template <class Mind>
    Mind& Place(const std::string& szTemplate, const std::string& szBeast = "", const std::string& szMore = "") {
        ProvideYaml("paddock.scene", HomeGroundLines({40, 24}, 6, 2) + FoeLines("Foe", {12.5f, 10}, 500) + R"(
  Beast:
    from: )" + szTemplate + R"(
    at: [10, 10]
    CLanFightObj: {pTerritory: Home, groupID: 7}
    )" + szBeast + R"(
  )" + szMore + R"(
)");
        return OpenAndWake<Mind>("paddock", "Beast");
    }

    static engine::Node& Beast() { return *engine::Scenes::FindNode("Beast"); }
    static CLanEntity& Foe() { return *engine::Scenes::FindNode("Foe")->Get<CLanEntity>(); }
    static CLanFightObj& FightOfBeast() { return *Beast().Get<CLanFightObj>(); }
    static CLanBuffPart& BuffsOfBeast() { return *Beast().Get<CLanBuffPart>(); }
    /// A blow of the foe's on the beast, wherever it stands.
    static void Strike(int nATK = 1, bool bByBuff = false) {
        ASSERT_EQ(Blow(Foe(), Beast(), nATK, bByBuff), 1u);
        FightOfBeast().AddObserver(&Foe());
    }
    static std::string Doing() { return Beast().Get<CLanBehaviorPart>()->GetCurrentBehaviorName(); }
};

constexpr const char* kBull = "lan/creatures/lan_bianyiniu";
/// The bull with a rage every 2 s of fighting, roaming the paddock.
constexpr const char* kQuickRage =
    "CLanAIData_BianYiNiu: {Partrol_pArea: Round, Custom_AddBuff_TimeGap: 2, Custom_AddBuff_ID: 501}";

// Watched, the bull paws at its watcher from its roaming group; struck, it fights, chasing first; and once the foe
// is gone and the fight dies away it runs back to its round.
TEST_F(LanMutants, TheBullWarnsAWatcherFightsWhenStruckAndGoesBackToItsRoundAfter) {
    auto& bull = Place<CLanAIFSM_BianYiNiu>(kBull, "CLanAIData_BianYiNiu: {Partrol_pArea: Round}");
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::Warning); }, 3);
    ASSERT_EQ(Outer(bull), static_cast<int>(eBull::Warning));
    EXPECT_EQ(Doing(), "warning");

    Strike(5);
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::H_Attack); }, 2);
    ASSERT_EQ(Outer(bull), static_cast<int>(eBull::H_Attack));
    EXPECT_EQ(Inner(bull), static_cast<int>(eBull::Attack_Seek));
    game.StepUntil([&] { return Inner(bull) == static_cast<int>(eBull::Attack_Attack); }, 5);
    EXPECT_EQ(Doing(), "attack");

    Foe().GetNode().SetPosition({38, 22, 0});
    FightOfBeast().ForceQuitFight();
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::H_Partrol); }, 15);
    EXPECT_EQ(Outer(bull), static_cast<int>(eBull::H_Partrol)) << "back by way of the quit-fight state";
    EXPECT_EQ(Inner(bull), static_cast<int>(eBull::Partrol_Partrol));
}

// In the fight the bull enrages itself at each interval, counted afresh with every stay in the fight; with no buff
// set the interval still comes round and starts again, giving nothing.
TEST_F(LanMutants, TheBullEnragesItselfAtEachIntervalOfAFightAndEachStayStartsItAfresh) {
    auto& bull = Place<CLanAIFSM_BianYiNiu>(kBull, kQuickRage);
    Strike(5);
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::H_Attack); }, 2);
    auto& fight = dynamic_cast<CLanAIHState_BianYiNiu_Attack&>(*bull.GetCurState());
    game.Pass(1.5f);
    EXPECT_FALSE(BuffsOfBeast().HaveBuff(kEnraged));
    game.StepUntil([&] { return BuffsOfBeast().HaveBuff(kEnraged); }, 1);
    EXPECT_TRUE(BuffsOfBeast().HaveBuff(kEnraged)) << "two seconds into the fight";
    EXPECT_LT(fight.TimeCount(), 0.5f);

    game.Pass(1);
    bull.SetCurState(static_cast<int>(eBull::QuitFight));
    bull.SetCurState(static_cast<int>(eBull::H_Attack));
    EXPECT_EQ(fight.TimeCount(), 0) << "a new stay starts the interval again";

    Beast().Get<CLanAIData_BianYiNiu>()->Custom_AddBuff_ID = 0;
    BuffsOfBeast().RemoveBuff(kEnraged);
    game.Pass(2.2f);
    EXPECT_FALSE(BuffsOfBeast().HaveBuff(kEnraged));
    EXPECT_LT(fight.TimeCount(), 0.5f) << "the interval came round all the same";
}

// A bull given another beast's record fights as ever, but gives itself nothing.
TEST_F(LanMutants, ABullWithAnotherBeastsRecordFightsWithoutARage) {
    auto& bull =
        Place<CLanAIFSM_BianYiNiu>(kBull,
                                   "CLanAIData_BianYiNiu: none\n    CLanAIData_DuJiaoShou: {Custom_AddBuff_TimeGap: 1, "
                                   "Custom_AddBuff_ID: 501}");
    Strike(5);
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::H_Attack); }, 2);
    ASSERT_EQ(Outer(bull), static_cast<int>(eBull::H_Attack));
    auto& fight = dynamic_cast<CLanAIHState_BianYiNiu_Attack&>(*bull.GetCurState());
    game.Pass(2);
    EXPECT_FALSE(BuffsOfBeast().HaveBuff(kEnraged));
    EXPECT_EQ(fight.TimeCount(), 0);
    EXPECT_EQ(Outer(bull), static_cast<int>(eBull::H_Attack));
}

using eBeast = CLanAIFSM_DuJiaoShou::eAIState;
constexpr int kHeadlong = 505;

// The one-horned beast joins the fight of the bull of its group when the bull is struck, and works up its headlong
// charge at every interval of that fight.
TEST_F(LanMutants, TheHornedBeastJoinsTheBullsFightAndChargesHeadlongAtEachIntervalOfIt) {
    auto& bull = Place<CLanAIFSM_BianYiNiu>(kBull, "", R"(Beast2:
    from: lan/creatures/lan_dujiaoshou
    at: [6, 13]
    CLanFightObj: {pTerritory: Home, groupID: 7}
    CLanAIData_DuJiaoShou: {Custom_AddBuff_TimeGap: 2})");
    engine::Node& beastNode = *engine::Scenes::FindNode("Beast2");
    auto& beast = *beastNode.Get<CLanAIFSM_DuJiaoShou>();
    beast.entity()->fightObj->Active();
    beast.Active();
    game.Pass(0.5f);
    Strike(5);
    game.StepUntil([&] { return Outer(bull) == static_cast<int>(eBull::H_Attack); }, 2);
    // Nobody struck it, and the foe stands beyond its reach: only its friend's fight can bring it in.
    ASSERT_GT(glm::distance(beastNode.Position(), Foe().GetNode().Position()), 6.0f);
    game.StepUntil([&] { return Outer(beast) == static_cast<int>(eBeast::H_Attack); }, 10);
    ASSERT_EQ(Outer(beast), static_cast<int>(eBeast::H_Attack));
    ASSERT_NE(dynamic_cast<CLanAIHState_DuJiaoShou_Attack*>(beast.GetCurState()), nullptr);
    auto& buffs = *beastNode.Get<CLanBuffPart>();
    game.Pass(1.5f);
    EXPECT_FALSE(buffs.HaveBuff(kHeadlong));
    game.StepUntil([&] { return buffs.HaveBuff(kHeadlong); }, 1);
    EXPECT_TRUE(buffs.HaveBuff(kHeadlong)) << "two seconds into its own fight";
}

using eWasp = CLanAIFSM_BianYi_DuFeng::eAIState;

// The poison wasp buzzes at its watcher from where it roams, fights when struck, chasing first, and with the foe
// gone flies back to its round.
TEST_F(LanMutants, ThePoisonWaspBuzzesAtAWatcherFightsWhenStruckAndGoesBackToItsRound) {
    auto& wasp = Place<CLanAIFSM_BianYi_DuFeng>("lan/creatures/lan_bianyi_dufeng",
                                                "CLanAIData_BianYi_DuFeng: {Partrol_pArea: Round}");
    game.StepUntil([&] { return Outer(wasp) == static_cast<int>(eWasp::Warning); }, 3);
    ASSERT_EQ(Outer(wasp), static_cast<int>(eWasp::Warning));
    EXPECT_EQ(Doing(), "warning");
    Strike(1);
    game.StepUntil([&] { return Outer(wasp) == static_cast<int>(eWasp::H_Attack); }, 2);
    ASSERT_EQ(Outer(wasp), static_cast<int>(eWasp::H_Attack));
    EXPECT_EQ(Inner(wasp), static_cast<int>(eWasp::Attack_Seek));
    game.StepUntil([&] { return Inner(wasp) == static_cast<int>(eWasp::Attack_Attack); }, 5);
    EXPECT_EQ(Doing(), "attack");
    Foe().GetNode().SetPosition({38, 22, 0});
    FightOfBeast().ForceQuitFight();
    game.StepUntil([&] { return Outer(wasp) == static_cast<int>(eWasp::Partrol); }, 15);
    EXPECT_EQ(Outer(wasp), static_cast<int>(eWasp::Partrol)) << "back by way of the quit-fight state";
}

// A foe that is gone while the great flower calls used to be read all the same as the call ended; now the call passes
// it over and calls one small flower, for the foe that is still here.
TEST_F(LanMutants, TheGreatFlowersCallPassesOverAFoeThatIsGone) {
    using S = CLanAIFSM_DaHua::eAIState;
    auto& flower = Place<CLanAIFSM_DaHua>(
        "lan/creatures/lan_dahua",
        "CLanAIData_DaHua: {Custom_Call_Parent: Bed, Custom_nCallNumLimit: 4, Custom_fCallTimeGap: 100, "
        "Custom_fThrowTimeGap: 100}",
        "Bed:\n    children:\n      Small1: {}\n      Small2: {}\n      Small3: {}" +
            FoeLines("Gone", {8.5f, 10}, 500));
    engine::Node& bed = *engine::Scenes::FindNode("Bed");
    const auto out = [&] {
        int nOut = 0;
        for (const engine::Node* pSmall : bed.Children()) nOut += pSmall->IsActiveSelf() ? 1 : 0;
        return nOut;
    };
    engine::Node& gone = *engine::Scenes::FindNode("Gone");
    gone.Get<CLanFightObj>()->Active();
    Strike();
    ASSERT_EQ(Blow(*gone.Get<CLanEntity>(), Beast()), 1u);
    game.StepUntil([&] { return Outer(flower) == static_cast<int>(S::H_Attack); }, 2);
    ASSERT_EQ(FightOfBeast().dicTarget().size(), 2u);
    ASSERT_EQ(out(), 0);

    dynamic_cast<CLanAIHState&>(*flower.GetCurState()).SetCurState(static_cast<int>(S::Attack_Call));
    ASSERT_EQ(Doing(), "attack_call");
    gone.Destroy();
    game.StepUntil([&] { return Inner(flower) != static_cast<int>(S::Attack_Call); }, 4);
    EXPECT_NE(Inner(flower), static_cast<int>(S::Attack_Call));
    EXPECT_EQ(out(), 1);
}

// A stun that breaks off the sulphur worm's area attack used to leave it in the attack for good; it goes on to its
// stand-off as the attack's end would take it.
TEST_F(LanMutants, AStunThatBreaksOffTheWormsAreaAttackSendsItToItsStandOff) {
    using S = CLanAIFSM_LiuHuangChong::eAIState;
    auto& worm = Place<CLanAIFSM_LiuHuangChong>(
        "lan/creatures/lan_liuhuangchong",
        "CLanAIData_LiuHuangChong: {Custom_fTimeGapMultiAttack: 100, Custom_fTimeGapAreaAttack: 100}");
    Strike();
    game.StepUntil([&] { return Outer(worm) == static_cast<int>(S::H_Attack); }, 3);
    dynamic_cast<CLanAIHState&>(*worm.GetCurState()).SetCurState(static_cast<int>(S::Attack_Area));
    ASSERT_EQ(Doing(), "attack3");
    CLanBehaviorPart& behaviours = *Beast().Get<CLanBehaviorPart>();
    behaviours.SetBehavior("buff_xuanyun", true);
    game.Step(2);
    EXPECT_EQ(Inner(worm), static_cast<int>(S::Attack_Confront));
    behaviours.RemoveBehavior("buff_xuanyun");
}

using eNest = CLanAIFSM_BianYi_FengChao::eAIState;
/// A nest with three wasps asleep in it, letting out one every 2 s of the fight and two at a blow.
constexpr const char* kNest = "lan/creatures/lan_bianyi_fengchao";
constexpr const char* kNestBrood =
    "CLanAIData_BianYi_FengChao: {Custom_Call_Parent: Brood, Custom_Call_Gap: 2, "
    "Custom_Call_Num: 1, Custom_Call_HitNum: 2}";
constexpr const char* kBrood = R"(Brood:
    children:
      Wasp1: {from: lan/creatures/lan_bianyi_dufeng, at: [20, 4]}
      Wasp2: {from: lan/creatures/lan_bianyi_dufeng, at: [22, 4]}
      Wasp3: {from: lan/creatures/lan_bianyi_dufeng, at: [24, 4]})";

class LanNest : public LanMutants {
protected:
    static engine::Node& Wasp(int n) { return *engine::Scenes::FindNode("Wasp" + std::to_string(n)); }
    static int Out() {
        int nOut = 0;
        for (int n = 1; n <= 3; ++n) nOut += Wasp(n).IsActiveSelf() ? 1 : 0;
        return nOut;
    }
};

// Awake, the nest has all its wasps inside; in a fight it lets one out at every interval of the fight, at the
// nest, in their order; once all are out, later intervals move none of them; and woken again it has them all back.
TEST_F(LanNest, TheNestLetsOutItsWaspsAtEachIntervalAndWokenAgainHasThemAllBack) {
    auto& nest = Place<CLanAIFSM_BianYi_FengChao>(kNest, kNestBrood, kBrood);
    EXPECT_EQ(Out(), 0) << "all asleep as it wakes";
    // A buff's blow sets it fighting, but lets nobody out.
    Strike(1, true);
    game.StepUntil([&] { return Outer(nest) == static_cast<int>(eNest::Fight); }, 2);
    ASSERT_EQ(Outer(nest), static_cast<int>(eNest::Fight));
    auto& fight = dynamic_cast<CLanAIState_BianYi_FengChao_Fight&>(*nest.GetCurState());
    game.StepUntil([] { return Out() == 1; }, 2.5f);
    EXPECT_TRUE(Wasp(1).IsActiveSelf()) << "the first child first";
    EXPECT_LT(glm::distance(Wasp(1).Position(), Beast().Position()), 0.5f) << "out at the nest";
    game.StepUntil([] { return Out() == 3; }, 4.5f);
    EXPECT_EQ(Out(), 3);

    Wasp(2).SetPosition({30, 20, 0});
    fight.Spawn(2);
    EXPECT_EQ(Wasp(2).Position(), (engine::Vec3{30, 20, 0})) << "a wasp already out is never moved";

    nest.ShutDown();
    nest.Active();
    EXPECT_EQ(Out(), 0);
}

// Blows wake wasps, a frame after they land: two blows in one moment let out one batch, a buff's blow none, and a blow
// while the nest still shudders lets out a batch without starting the shudder again.
TEST_F(LanNest, BlowsOnTheNestLetOutABatchEachHalfSecondAtMostAndBuffsLetOutNone) {
    auto& nest = Place<CLanAIFSM_BianYi_FengChao>(
        kNest, "CLanAIData_BianYi_FengChao: {Custom_Call_Parent: Brood, Custom_Call_Gap: 100, Custom_Call_HitNum: 1}",
        kBrood);
    Strike(1, true);
    game.StepUntil([&] { return Outer(nest) == static_cast<int>(eNest::Fight); }, 2);
    ASSERT_EQ(Outer(nest), static_cast<int>(eNest::Fight));
    game.Pass(0.6f);
    Strike(1, true);
    game.Step(2);
    EXPECT_EQ(Out(), 0) << "a buff's blow wakes nobody";
    EXPECT_NE(Doing(), "hit");

    Strike();
    Strike();
    game.Step(2);
    EXPECT_EQ(Out(), 1) << "one batch for two blows in the same half second";
    EXPECT_EQ(Doing(), "hit");
    game.Pass(0.6f);
    ASSERT_EQ(Doing(), "hit") << "still shuddering";
    Strike();
    game.Step(2);
    EXPECT_EQ(Out(), 2);
    EXPECT_EQ(Doing(), "hit");
    game.StepUntil([] { return Doing() == "stand"; }, 0.7f);
    EXPECT_EQ(Doing(), "stand") << "the first shudder ran its second and was not begun again";
}

}  // namespace
