/*
 * Checks creatures that call others into a fight: when the call comes, where the help appears and
 * how many come. The Caller tests use a small arena whose pool maps the name "help" to an empty
 * marker, so a spawn can be counted and located without a second creature acting. The bridge test
 * repeats this in a real scene with real creatures. The last tests build scenes only to read the
 * content check's complaints about names that no pool supplies.
 */
#include <gmock/gmock.h>

#include "ai/creatures/callers.h"
#include "ai/creatures/infected.h"
#include "ai/creatures/mutants.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/fight/fight_obj.h"
#include "creature_arena.h"
#include "engine/base/strings.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "hud/head_talk.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/game_scene_mgr.h"
#include "world/territory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A caller in the arena, and a pool that names the help it calls: a marker that stands where it comes out.
class Caller : public CreatureArena {
protected:
    // The pool's own Help node is the template that spawned copies are made from. A caller reaches
    // it by the name "help", which each test writes into the caller's tuning.
    void CallerArena(std::string_view szCaller) {
        Arena(szCaller, R"(Pool:
  CPrefabTemplatePool:
    listPrefabTemplateInfo:
      - {szTemplateName: help, pTemplateGO: Pool/Help}
  children:
    Help: {})");
    }
    /// Where the help came out.
    static std::vector<engine::Vec3> Helpers() {
        // Only active roots count. The template sits below Pool and is no root, so the list stays
        // empty until a copy has come out.
        std::vector<engine::Vec3> list;
        for (engine::Node* pRoot : engine::Scenes::Roots())
            if (pRoot->Name() == "Help" && pRoot->IsActiveInHierarchy()) list.push_back(pRoot->Position());
        return list;
    }
};

TEST_F(Caller, TheLocustKingCallsItsSwarmBesideAFighterAfterItsFightTimeCountedTogether) {
    // The jump attack is put off to 100 s so that it cannot break into the 4 s being counted.
    CallerArena(R"(  from: combat/creatures/locust_king
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_fTimeToCall: 4, Custom_fTimeToJumpAttack: 100, Custom_szSpawnPrefebName: help})");
    using eState = CAIFSM_BianYiHuangChongLaoDa::eAIState;
    StartTheFight({13, 10, 0});
    // Attacks and the call itself count for nothing: the call comes once chase, stand-off and threat add up to 4 s.
    float fCounted = 0;
    // The state is read before the step, so each frame is charged to the state it began in. The
    // limit of 10 ends the count if no call comes, and the assertion after the loop then reports
    // it.
    while (InnerState() != static_cast<int>(eState::Attack_Call) && fCounted < 10) {
        const int nState = InnerState();
        game.Step();
        if (nState == static_cast<int>(eState::Attack_Seek) || nState == static_cast<int>(eState::Attack_Confront) ||
            nState == static_cast<int>(eState::Attack_Threat))
            fCounted += engine::kFrameSeconds;
    }
    ASSERT_EQ(InnerState(), static_cast<int>(eState::Attack_Call));
    EXPECT_NEAR(fCounted, 4, 0.1f);
    // Entering the call state brings nobody yet; the help comes out later, during the call.
    EXPECT_TRUE(Helpers().empty());
    game.StepUntil([] { return !Helpers().empty(); }, 3);
    // The traveller has no group, so one comes beside the traveller alone.
    ASSERT_EQ(Helpers().size(), 1U);
    EXPECT_LT(PlanarDistance(Helpers()[0], Traveller().Position()), 0.01f);
    // The call must also end and hand the fight back to the stand-off.
    game.StepUntil([] { return InnerState() == static_cast<int>(eState::Attack_Confront); }, 3);
}

TEST_F(Caller, ChiefCrowShoutsAndCallsOneToHisOwnFeetWithoutSpawnPoints) {
    CallerArena(R"(  from: combat/creatures/chief_crow
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Custom_AttackCall_szTemplate: help, Custom_AttackCall_fTimeCount: 2})");
    using eState = CAIFSM_BossHuangSiHai::eAIState;
    StartTheFight({13, 10, 0});
    game.StepUntil([] { return !Helpers().empty(); }, 8);
    ASSERT_EQ(Helpers().size(), 1U);
    // The traveller stands 3 away, so a distance under 0.3 can only mean the crow's own place. The
    // slack allows for the crow moving a little.
    EXPECT_LT(PlanarDistance(Helpers()[0], Creature().Position()), 0.3f);
    // Other bubbles may exist in the scene, so only a working one that is attached to this
    // creature counts as its shout.
    bool bShouting = false;
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
        bShouting = bShouting || (pBubble->IsWorking() && pBubble->GetTargetTransform() == &Creature());
    EXPECT_TRUE(bShouting);
    // The crow is still in its stand-off when the help arrives, unlike the locust king, which goes
    // through a call state.
    EXPECT_EQ(InnerState(), static_cast<int>(eState::Attack_Confront));
}

TEST_F(Caller, TheVineCallerOpensEveryFightWithACallAtItsSpawnPoint) {
    CallerArena(R"(  from: combat/creatures/vine_caller
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_szPrefabPoolCall: help})");
    using eState = CAIFSM_Gugong::eAIState;
    StartTheFight({13, 10, 0});
    // StartTheFight returns as soon as the creature has a target, so the call must be the very
    // first state of the fight, ahead of any chase.
    EXPECT_EQ(InnerState(), static_cast<int>(eState::Attack_Call));
    game.StepUntil([] { return !Helpers().empty(); }, 3);
    EXPECT_LT(PlanarDistance(Helpers()[0], Creature().FindChild("SpawnPos")->Position()), 0.01f);
}

TEST_F(Caller, AVineCallerWithoutATemplateNameCallsWithoutSpawning) {
    CallerArena(R"(  from: combat/creatures/vine_caller
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData: {Partrol_eType: Point, Custom_szPrefabPoolCall: ""})");
    using eState = CAIFSM_Gugong::eAIState;
    StartTheFight({13, 10, 0});
    // The call still runs its course with nothing to spawn; reaching the stand-off shows that the
    // caller does not get stuck in it.
    game.StepUntil([] { return InnerState() == static_cast<int>(eState::Attack_Confront); }, 4);
    EXPECT_TRUE(Helpers().empty());
}

TEST_F(Caller, EveryAttackTheScreamerFinishesBringsItsWholeListAndAnEntryWithoutAPointIsSkipped) {
    // Three entries, of which the middle one has no spawn point, so each finished attack should
    // bring two helpers.
    CallerArena(R"(  from: combat/creatures/screamer
  at: [10, 10]
  CFightObj: {pTerritory: Den}
  CAIData:
    Partrol_eType: Point
    Custom_listSpawnData:
      - {pSpawnPoint: Creature/ScreamLeft, szPrefabName: help}
      - {szPrefabName: help}
      - {pSpawnPoint: Creature/ScreamRight, szPrefabName: help})");
    using eState = CAIFSM_JianJiaoZhe::eAIState;
    StartTheFight({11.5f, 10, 0});
    game.StepUntil([] { return InnerState() == static_cast<int>(eState::Attack_Attack); }, 10);
    // Nothing may come out when the attack begins; the list is worked through by the time the
    // attack state is left.
    EXPECT_TRUE(Helpers().empty());
    game.StepUntil([] { return InnerState() != static_cast<int>(eState::Attack_Attack); }, 3);
    EXPECT_EQ(Helpers().size(), 2U);
    // A second attack shows that the list is not used up: 2 helpers and 2 more make 4.
    game.StepUntil([] { return InnerState() == static_cast<int>(eState::Attack_Attack); }, 10);
    game.StepUntil([] { return InnerState() != static_cast<int>(eState::Attack_Attack); }, 3);
    EXPECT_EQ(Helpers().size(), 4U);
}

/// Ahe on the near bank of the broken bridge, as the real scene has it.
class AtTheBrokenBridge : public GameTest {
protected:
    // The hero is looked up only after the journey, so that the pointer is to the character as it
    // is in the bridge scene.
    AtTheBrokenBridge() {
        game.ArriveHome();
        TravelTo(game, kBridge);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    template <class TMachine>
    static std::size_t Living() {
        // Counts every machine of the class that the search returns, dead or alive, so a rise in
        // the number means a newcomer.
        return engine::Scenes::FindAll<TMachine>().size();
    }
    /// A caller come over the river, already fighting Ahe.
    engine::Node& Comes(std::string_view szCaller) const {
        engine::Node& caller = Spawn(szCaller);
        // The target is set directly, so the caller fights at once and the test does not depend on
        // it noticing the hero.
        caller.Get<CEntity>()->fightObj->SetCurTargetStraightly(hero);
        return caller;
    }

    CEntity* hero = nullptr;
};

TEST_F(AtTheBrokenBridge, TheScreamerAndTheLocustKingBringOutWhatTheyCallUp) {
    // Counted before the screamer arrives: greylings already in the scene must not pass for ones
    // it called.
    const std::size_t nGreylings = Living<CAIFSM_Ganranzhe>();
    // The hero stands between the two callers, 1.5 from the screamer and 2 from the locust king,
    // so both have their target close by.
    hero->GetNode().SetPosition({16, 4, 0});
    Comes("{from: combat/creatures/screamer, at: [17.5, 4]}");
    Comes("{from: combat/creatures/locust_king, at: [14, 4], CAIData: {Custom_fTimeToCall: 2}}");
    game.StepUntil([&] { return Living<CAIFSM_Ganranzhe>() > nGreylings; }, 15);
    game.StepUntil([] { return Living<CAIFSM_Bianyi_Fuchouzhe>() > 0; }, 15);
}

/// What the content check finds in a scene of a manager and these children (in block form).
std::vector<std::string> FaultsOfScene(std::string_view szChildren) {
    // The manager is written at two spaces, and each given line is indented by the same two, so
    // that the children become its siblings and keep their own nesting.
    std::string szScene = "children:\n  Manager: {CGameSceneMgr: {}}\n";
    for (const auto& szLine : engine::Split(szChildren, '\n')) szScene += fmt::format("  {}\n", szLine);
    ProvideYaml("called_up.prefab", szScene);
    std::vector<std::string> listFault;
    // The scene is built only for the faults it reports, and its root is destroyed at once so that
    // nothing of it stays for the next case.
    engine::BuildDocument(engine::LoadAsset<engine::Template>("called_up.prefab")->Document(), "called_up", &listFault)
        .DestroyNow();
    return listFault;
}

class CalledUp : public GameTest {};

TEST_F(CalledUp, TheCheckRefusesASceneWhoseCallerCallsUpWhatNoPoolOfItNames) {
    // ElementsAre with a single matcher also demands that there is exactly one fault. The same
    // screamer passes in the next case once the shared calls are in the scene.
    EXPECT_THAT(
        FaultsOfScene("Screamer: {from: combat/creatures/screamer}"),
        ElementsAre(HasSubstr(R"(Screamer in called_up calls up the template "greyling", which no template pool)")));
    EXPECT_THAT(FaultsOfScene("Screamer: {from: combat/creatures/screamer}\nCalls: {from: scene/creature_calls}"),
                IsEmpty());
    // The canker brings out two kinds; a pool of the scene's own names one of them.
    EXPECT_THAT(FaultsOfScene(R"(Canker: {from: combat/creatures/canker}
Pool:
  CPrefabTemplatePool: {listPrefabTemplateInfo: [{szTemplateName: monster_ganran_jiachong, pTemplateGO: Pool/Beetle}]}
  children: {Beetle: {from: combat/creatures/grey_beetle, active: false}})"),
                ElementsAre(HasSubstr(R"("monster_ganranzhe")")));
    // An empty name calls nothing up.
    EXPECT_THAT(FaultsOfScene("Caller: {from: combat/creatures/vine_caller, CAIData: {Custom_szPrefabPoolCall: \"\"}}"),
                IsEmpty());
}

}  // namespace
