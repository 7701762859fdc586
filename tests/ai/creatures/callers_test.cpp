#include <gmock/gmock.h>

#include "ai/creatures/callers.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "hud/head_talk.h"
#include "world/territory.h"

namespace {

/// A caller of the blight in an arena, a traveller of the player's camp who fights back, and a pool that names the
/// help it calls: a marker that stands where it comes out.
class Caller : public CombatTest {
protected:
    void Arena(std::string_view szCaller) {
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 30, 20]}}}}
Den: {{at: [10, 10], CTerritory: {{fRadius: 9}}}}
Pool:
  CPrefabTemplatePool:
    listPrefabTemplateInfo:
      - {{szTemplateName: help, pTemplateGO: Pool/Help}}
  children:
    Help: {{}}
Caller:
{}
Traveller: {{from: combat/creatures/raider, at: [28, 2], CFightObj: {{campID: 1}}, CPropertyPart: {{values: {{1: 9000}}}}}})",
                              szCaller));
        game.Step();
        Traveller().Get<CFightObj>()->Create();
        Traveller().Get<CFightObj>()->Active();
        game.Step();
    }
    static engine::Node& Creature() { return Named("Caller"); }
    static engine::Node& Traveller() { return Named("Traveller"); }
    static CAIFSM& Machine() { return *Creature().Get<CAIFSM>(); }
    /// The state inside the fight group, or -1 outside it.
    static int FightState() {
        const auto* pGroup = dynamic_cast<const CAIHState*>(Machine().GetCurState());
        const IAIState* pCur = pGroup ? pGroup->GetCurState() : nullptr;
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The traveller steps up and strikes the first blow, so that both are in the fight.
    void StartTheFight(engine::Vec3 v3At) {
        Traveller().SetPosition(v3At);
        Traveller().Get<CEntity>()->fightObj->SetCurTargetStraightly(Creature().Get<CEntity>());
        game.StepUntil([] { return Creature().Get<CEntity>()->fightObj->GetCurTarget() != nullptr; }, 3);
    }
    /// Where the help came out.
    static std::vector<engine::Vec3> Helpers() {
        std::vector<engine::Vec3> list;
        for (engine::Node* pRoot : engine::Scenes::Roots())
            if (pRoot->Name() == "Help" && pRoot->IsActiveInHierarchy()) list.push_back(pRoot->Position());
        return list;
    }
};

TEST_F(Caller, TheLocustKingCallsItsSwarmBesideAFighterAfterItsFightTimeCountedTogether) {
    Arena(R"(  from: combat/creatures/locust_king
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_fTimeToCall: 4, Custom_fTimeToJumpAttack: 100, Custom_szSpawnPrefebName: help})");
    using eState = CAIFSM_BianYiHuangChongLaoDa::eAIState;
    StartTheFight({13, 10, 0});
    // Attacks and the call itself count for nothing: the call comes once chase, stand-off and threat add up to 4 s.
    float fCounted = 0;
    while (FightState() != static_cast<int>(eState::Attack_Call) && fCounted < 10) {
        const int nState = FightState();
        game.Step();
        if (nState == static_cast<int>(eState::Attack_Seek) || nState == static_cast<int>(eState::Attack_Confront) ||
            nState == static_cast<int>(eState::Attack_Threat))
            fCounted += engine::kFrameSeconds;
    }
    ASSERT_EQ(FightState(), static_cast<int>(eState::Attack_Call));
    EXPECT_NEAR(fCounted, 4, 0.1f);
    EXPECT_TRUE(Helpers().empty());
    game.StepUntil([] { return !Helpers().empty(); }, 3);
    // The traveller has no group, so one comes beside the traveller alone.
    ASSERT_EQ(Helpers().size(), 1U);
    EXPECT_LT(PlanarDistance(Helpers()[0], Traveller().Position()), 0.01f);
    game.StepUntil([] { return FightState() == static_cast<int>(eState::Attack_Confront); }, 3);
}

TEST_F(Caller, ChiefCrowShoutsAndCallsOneToHisOwnFeetWithoutSpawnPoints) {
    Arena(R"(  from: combat/creatures/chief_crow
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Custom_AttackCall_szTemplate: help, Custom_AttackCall_fTimeCount: 2})");
    using eState = CAIFSM_BossHuangSiHai::eAIState;
    StartTheFight({13, 10, 0});
    game.StepUntil([] { return !Helpers().empty(); }, 8);
    ASSERT_EQ(Helpers().size(), 1U);
    EXPECT_LT(PlanarDistance(Helpers()[0], Creature().Position()), 0.3f);
    bool bShouting = false;
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
        bShouting = bShouting || (pBubble->IsWorking() && pBubble->GetTargetTransform() == &Creature());
    EXPECT_TRUE(bShouting);
    EXPECT_EQ(FightState(), static_cast<int>(eState::Attack_Confront));
}

TEST_F(Caller, TheVineCallerOpensEveryFightWithACallAtItsSpawnPoint) {
    Arena(R"(  from: combat/creatures/vine_caller
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_szPrefabPoolCall: help})");
    using eState = CAIFSM_Gugong::eAIState;
    StartTheFight({13, 10, 0});
    EXPECT_EQ(FightState(), static_cast<int>(eState::Attack_Call));
    game.StepUntil([] { return !Helpers().empty(); }, 3);
    EXPECT_LT(PlanarDistance(Helpers()[0], Creature().FindChild("SpawnPos")->Position()), 0.01f);
}

TEST_F(Caller, AVineCallerWithoutATemplateNameCallsWithoutSpawning) {
    Arena(R"(  from: combat/creatures/vine_caller
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_szPrefabPoolCall: ""})");
    using eState = CAIFSM_Gugong::eAIState;
    StartTheFight({13, 10, 0});
    game.StepUntil([] { return FightState() == static_cast<int>(eState::Attack_Confront); }, 4);
    EXPECT_TRUE(Helpers().empty());
}

TEST_F(Caller, EveryAttackTheScreamerFinishesBringsItsWholeListAndAnEntryWithoutAPointIsSkipped) {
    Arena(R"(  from: combat/creatures/screamer
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData:
    Partrol_eType: Point
    Custom_listSpawnData:
      - {pSpawnPoint: Caller/ScreamLeft, szPrefabName: help}
      - {szPrefabName: help}
      - {pSpawnPoint: Caller/ScreamRight, szPrefabName: help})");
    using eState = CAIFSM_JianJiaoZhe::eAIState;
    StartTheFight({11.5f, 10, 0});
    game.StepUntil([] { return FightState() == static_cast<int>(eState::Attack_Attack); }, 10);
    EXPECT_TRUE(Helpers().empty());
    game.StepUntil([] { return FightState() != static_cast<int>(eState::Attack_Attack); }, 3);
    EXPECT_EQ(Helpers().size(), 2U);
    game.StepUntil([] { return FightState() == static_cast<int>(eState::Attack_Attack); }, 10);
    game.StepUntil([] { return FightState() != static_cast<int>(eState::Attack_Attack); }, 3);
    EXPECT_EQ(Helpers().size(), 4U);
}

}  // namespace
