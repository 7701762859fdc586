/*
 * Checks, in small scenes written as YAML, that workers on the team and hired mercenaries appear
 * near the player, fight, fall and leave as their records and the scene's rules say. The fixture
 * brings the game home; a test then fills the team or the hire list, calls Enter to load a fresh
 * scene, and finds the figures by custom ID. Team, bag and hires live in the game systems and
 * outlast a scene, while the figures are made again in the next one, so recruiting mostly comes
 * before Enter. Changes inside a running scene reach the figures through window events, the end of
 * a fight or the hire system. A last fixture lays the figures out for a picture.
 */
#include <gmock/gmock.h>

#include "ai/creatures/ally_spawners.h"
#include "ai/creatures/hire_system.h"
#include "ai/creatures/hired_dog.h"
#include "ai/creatures/mercenaries.h"
#include "ai/creatures/team.h"
#include "ai/creatures/teammates.h"
#include "ai/states/creature_reach.h"
#include "app/game_systems.h"
#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "core/messages.h"
#include "core/prefab_template_pool.h"
#include "data/config_loader.h"
#include "data/config_type.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/monster_info.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/game/told_tips.h"
#include "ui/ui_define.h"
#include "world/display/auto_look_at.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using eRanged = eTeamateRangedAIState;

/// Ahe's workers and mercenaries, on a meadow of the test's own scene with the figures of every ally ready to clone.
class Allies : public GameTest {
protected:
    // The tip recorder has to be in the system list before ArriveHome, so that it is among the
    // systems the game runs with and CToldTips::Running() has something to give the tests.
    Allies() {
        auto listEntry = GameSystemList();
        listEntry.push_back(CToldTips::Entry());
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
    }

    static IContainerSystem& containers() { return *Systems().containerSystem; }
    static CCharacterSystemData& hero() { return *Systems().characterSystem->GetCharacterSystemData(kPlayer); }

    /// Takes the worker on, pays him or not, puts this weapon in his hand and him in the team.
    static void Recruit(int nWorker, int nWeapon, bool bPaid = true) {
        // The worker is taken on before he is armed and named to the team, since both of those
        // refer to him by his ID. A weapon of 0 skips the arming and leaves his hand as it was.
        TakeOnWorker(nWorker, bPaid);
        if (nWeapon != 0) ArmWorker(nWorker, nWeapon);
        hero().AddTemateNormal(nWorker);
    }
    static int Arrows() { return HeldByAhe(kArrow); }

    /// Leaves for a scene of this row with Ahe at (10, 10), facing +x, and a foe of the blight far off to the east.
    void Enter(int nSceneID = kBridge, std::string_view szMore = "") {
        // A second call in one test stands for walking on to the next place: the old scene goes
        // first, and whatever a figure still has afterwards must have come through the game
        // systems.
        if (CGameSceneMgr::Find()) CGameSceneMgr::DestroyScene();
        // The counter gives each load a name of its own, "allies1" and then "allies2", so a second
        // Enter provides a new scene text instead of reusing the name of the first.
        const std::string szName = fmt::format("allies{}", ++nScenes);
        // Doubled braces are fmt's escape for single ones in the YAML. The extra text lands at the
        // end of the children map, so a caller must indent its entry by two spaces and end it with
        // a newline. The teammates' spawner is a child of the player and moves with her, while the
        // mercenaries' spawner stands on its own at (10, 8).
        ProvideYaml(szName + ".scene", fmt::format(R"(children:
  Manager: {{CGameSceneMgr: {{nSceneID: {}}}}}
  Ground: {{NavigationArea: {{bounds: [0, 0, 40, 20]}}}}
  Allies: {{from: scene/allies}}
  # Ahe keeps her enemies across the whole meadow, and so do those who fight beside her.
  Meadow: {{at: [20, 10], CTerritory: {{fRadius: 25}}}}
  Player:
    from: characters/player
    at: [10, 10]
    CFightObj: {{pTerritory: Meadow}}
    children: {{Teammates: {{CSoliderSpawner: {{}}}}}}
  Mercenaries: {{at: [10, 8], CHireSpwaner: {{}}}}
  Foe: {{from: combat/creatures/greyling, at: [38, 18], CPropertyPart: {{values: {{1: 5000}}}}}}
{})",
                                                   nSceneID, szMore));
        // ASSERT_TRUE leaves the function with a plain return, so Enter has to stay void.
        ASSERT_TRUE(engine::Scenes::Load(szName));
        game.Step(3);
    }

    // The name must be one that the loaded scene has, because the result is dereferenced straight
    // away.
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    // Null is a proper answer here: tests use it to show that someone did not come. Where the
    // figure must be there, Ally is the one to call.
    static CEntity* Figure(int nCustomID) { return CGameSceneMgr::Instance()->GetEntityByCustomID(nCustomID); }
    static CEntity& Ally(int nCustomID) {
        CEntity* pFigure = Figure(nCustomID);
        // The exception makes a missing figure a failure of this one test, with a message, where
        // going on with null would bring down the whole run.
        if (!pFigure) throw std::runtime_error("no such ally in the scene");
        return *pFigure;
    }
    static int StateOf(int nCustomID) {
        const IAIState* pCur = Ally(nCustomID).GetNode().Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The state inside the figure's fight, or -1 outside it.
    static int FightStateOf(int nCustomID) {
        // The cast gives null both when there is no current state and when the current one holds
        // no inner states, so both cases end as -1. To tell "not fighting" from "fighting with no
        // inner state", look at StateOf as well.
        const auto* pFight = dynamic_cast<const CAIHState*>(Ally(nCustomID).GetNode().Get<CAIFSM>()->GetCurState());
        const IAIState* pInner = pFight ? pFight->GetCurState() : nullptr;
        return pInner ? pInner->GetStateID() : -1;
    }
    static void BringTheFoe(engine::Vec3 v3Where) { Named("Foe").SetPosition(v3Where); }
    /// A blow from the foe that nobody survives.
    static sFightData FoesBlow() {
        // The blow refers to the foe by its UID alone; 100000 is far above the 140 and 160 hit
        // points of the workers used here.
        sFightData blow;
        blow.UID = Named("Foe").Get<CEntity>()->UID;
        blow.nCampID = 5;
        blow.nATK = 100000;
        return blow;
    }
    static void KillTheFoe() {
        // The foe has 5000 hit points from the scene text, so one blow of 100000 is enough. It
        // carries the player's UID, which makes the kill hers.
        sFightData blow;
        blow.UID = Named("Player").Get<CEntity>()->UID;
        blow.nCampID = 1;
        blow.nATK = 100000;
        Named("Foe").Get<CFightObj>()->Hit(blow);
    }

    int nScenes = 0;
};

TEST_F(Allies, PaidTeammatesComeAlongWithTheFigureOfTheirWeaponAndTheUnpaidStayHome) {
    Recruit(kFighter, kBow);
    Recruit(kShopkeeper, kClub, false);
    Recruit(kBrawler, kClub);
    // Tips told while recruiting are dropped, so that the list below holds just what entering the
    // scene brought up.
    CToldTips::Running().listTip.clear();

    Enter();

    // The unpaid shopkeeper stood between the other two; taking him out keeps the order in which
    // they joined.
    EXPECT_THAT(hero().listTeamateNormal(), ElementsAre(kFighter, kBrawler));
    EXPECT_THAT(CToldTips::Running().listTip,
                ElementsAre(CToldTips::sTip{eTipsUrgentType::Warning, Tr(kTextUnpaidLeavesTeam)}));
    const auto& nodes = Named("Teammates").Get<CSoliderSpawner>()->dicNode();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes.at(kFighter).szPrefab, "teammate_bow");
    EXPECT_EQ(nodes.at(kBrawler).szPrefab, "teammate_club");
    EXPECT_EQ(Figure(kShopkeeper), nullptr);

    // The first two places of the ring, 30 and 60 degrees clockwise of Ahe's right, two units out, facing her.
    CEntity& archer = Ally(kFighter);
    EXPECT_EQ(archer.nConfigID, kFighter);
    EXPECT_NE(archer.GetNode().Get<CAIFSM_Teamate_MuGong>(), nullptr);
    // Thirty degrees clockwise at two units gives (10 + 1.73, 10 - 1) = (11.73, 9). The brawler's
    // sixty degrees put him at y = 10 - 1.73 = 8.27, so the unpaid shopkeeper has left no gap in
    // the ring.
    EXPECT_NEAR(archer.GetNode().Position().x, 10 + 2 * 0.8660254f, 0.05f);
    EXPECT_NEAR(archer.GetNode().Position().y, 10 - 2 * 0.5f, 0.05f);
    EXPECT_NEAR(Ally(kBrawler).GetNode().Position().y, 10 - 2 * 0.8660254f, 0.05f);
    // A figure faces along its Right() axis. A dot product above 0.99 allows about eight degrees
    // off the line to the player.
    const engine::Vec3 v3ToHero = glm::normalize(Named("Player").Position() - archer.GetNode().Position());
    EXPECT_GT(glm::dot(archer.GetNode().Right(), v3ToHero), 0.99f);

    // Their hit points are those of their worker record, here and in the next scene.
    EXPECT_EQ(archer.fightObj->GetMaxHP(), 140);
    EXPECT_EQ(archer.fightObj->GetCurHP(), 140);
    EXPECT_EQ(Ally(kBrawler).fightObj->GetMaxHP(), 160);
}

// A weapon, tool or bare hands whose figure the place does not have would leave its worker at home however he is
// ticked.
TEST_F(Allies, EveryThingThatAWorkerMayHoldInHandGivesAFigureThatComesAlong) {
    Enter();
    for (const auto& pEquipment : Table<CEquipmentConfigLoader>().GetAllConfig()) {
        // Shortcut is the part held in hand; other equipment gives no figure and is passed over.
        if (pEquipment->ePart != sEquipmentConfig::eEquipPart::Shortcut) continue;
        // EXPECT rather than ASSERT lets the loop run on, so one run lists all the items whose
        // template is absent.
        EXPECT_NE(CPrefabTemplatePoolMgr::Instance().GetPrefabTemplate(pEquipment->szTemplateName), nullptr)
            << pEquipment->nID << " " << pEquipment->szStringName << " names \"" << pEquipment->szTemplateName << "\"";
    }
}

TEST_F(Allies, AWoundedTeammateKeepsHisHitPointsIntoTheNextScene) {
    Recruit(kBrawler, kClub);
    Enter();
    // 160 less 60 leaves 100. The next Enter makes a new figure, so finding 100 there shows that
    // the wound was written to the worker's record and read back.
    Ally(kBrawler).fightObj->ChangeHP(-60);
    Enter();
    EXPECT_EQ(Ally(kBrawler).fightObj->GetCurHP(), 100);
}

TEST_F(Allies, ANewNameShowsOverTheTeammatesHeadWhenTheNamingWindowCloses) {
    Recruit(kBrawler, kClub);
    Enter();
    const auto NameShown = [] {
        // Inactive nodes are searched too, so the label is found even while it is hidden. A
        // missing piece yields "no label", which makes the final comparison fail with a readable
        // text.
        const auto* pInfo = Ally(kBrawler).GetNode().GetInChildren<CUIMonsterInfo>(engine::Inactive::Include);
        engine::Node* pRoot = pInfo ? pInfo->GetRoot() : nullptr;
        const auto* pText = pRoot ? pRoot->Find<engine::WorldText>("Lb_Name") : nullptr;
        return pText ? pText->GetText() : std::string("no label");
    };
    // The name changes in the record alone at first. Closing the worker window must leave the
    // label as it is; closing the naming window is what refreshes it.
    Systems().workerSystem->GetWorker(kBrawler)->SetName("阿虎");
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker});
    EXPECT_NE(NameShown(), "阿虎") << "another window";
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker_Name});
    EXPECT_EQ(NameShown(), "阿虎");
}

TEST_F(Allies, NoTeammateOrMercenaryComesWhereTheSceneForbidsIt) {
    Recruit(kBrawler, kClub);
    Systems().hireSystem->AddHire(kHireClub);
    Enter(kTown);
    EXPECT_EQ(Figure(kBrawler), nullptr);
    EXPECT_EQ(Figure(kHireClub), nullptr);
    // Hiring while the scene runs is a second way in, apart from the spawning on arrival, and the
    // scene's ban has to hold for it as well.
    Systems().hireSystem->AddHire(kHireBow);
    EXPECT_EQ(Figure(kHireBow), nullptr);
}

TEST_F(Allies, WhereThePlaceTakesTheCapturedTeamOnlyTheyComeButTheUnpaidStillLeaveTheTeam) {
    constexpr int kCamp = 199;
    // The row must exist before Enter(kCamp) loads a scene manager with that ID, and its 199 has
    // to match kCamp. The last column switches the place to the captured team.
    AddTableRows(eGameConfigType::Scene, "Id,VantorScene,UseCaptureTeamate\n199,scene_camp.scene,1");
    Recruit(kBrawler, kClub);
    Recruit(kShopkeeper, kClub, false);
    // The fighter is set up by hand because Recruit would put him in the normal team, which this
    // place leaves out.
    TakeOnWorker(kFighter);
    ArmWorker(kFighter, kBow);
    hero().AddTemateCapture(kFighter);
    CToldTips::Running().listTip.clear();

    Enter(kCamp);

    EXPECT_NE(Figure(kFighter), nullptr);
    EXPECT_EQ(Figure(kBrawler), nullptr);
    // The brawler keeps his place in the normal team though no figure of him came, while the
    // shopkeeper loses his for want of pay.
    EXPECT_THAT(hero().listTeamateNormal(), ElementsAre(kBrawler));
    EXPECT_THAT(CToldTips::Running().listTip,
                ElementsAre(CToldTips::sTip{eTipsUrgentType::Warning, Tr(kTextUnpaidLeavesTeam)}));
}

TEST_F(Allies, TheTeamIsFollowedWhenTheWorkerWindowClosesOrAFightEnds) {
    Recruit(kFighter, kBow);
    Recruit(kBrawler, kClub);
    Enter();
    // The node's address is kept to tell a figure left alone from one made again: the same address
    // means that he was not replaced.
    engine::Node* pBrawler = &Ally(kBrawler).GetNode();
    const engine::Vec3 v3Brawler = pBrawler->Position();

    // A weapon of the same figure changes nothing; one of another figure replaces him where he stands.
    ArmWorker(kBrawler, kClub);
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker});
    EXPECT_EQ(&Ally(kBrawler).GetNode(), pBrawler);
    // The spear calls for another figure, but closing the naming window must not bring it. The
    // swap waits for the worker window.
    ArmWorker(kBrawler, kSpear);
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker_Name});
    EXPECT_EQ(&Ally(kBrawler).GetNode(), pBrawler) << "another window";
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker});
    game.Step();
    ASSERT_NE(Figure(kBrawler), nullptr);
    EXPECT_NE(Ally(kBrawler).GetNode().Get<CAIFSM_Teamate_ChangMao>(), nullptr);
    EXPECT_LT(PlanarDistance(Ally(kBrawler).GetNode().Position(), v3Brawler), 0.01f);

    // Leaving the team takes him away once Ahe's fight is over.
    hero().RemoveTeamateNormal(kFighter);
    // Striking him off the team does nothing to the figure by itself. The foe is then brought up
    // and killed so that the player goes into a fight and out of it, which is when the spawner
    // looks at the team again.
    EXPECT_NE(Figure(kFighter), nullptr);
    BringTheFoe({14, 10, 0});
    game.StepUntil([] { return Named("Player").Get<CFightObj>()->GetState() == IFightObj::eFightObjState::Fight; }, 5);
    KillTheFoe();
    game.StepUntil([] { return Figure(kFighter) == nullptr; }, 20);
    EXPECT_EQ(Figure(kFighter), nullptr);
}

TEST_F(Allies, ATeammateWithNowhereToStandComesToTheSpawnerItself) {
    Enter();
    // Off the meadow's mesh no place of the ring has a path back to Ahe.
    Named("Player").SetPosition({30, 30, 0});
    Recruit(kBrawler, kClub);
    Events::Fire(eMSG::UI_Wnd_Hide, eMSG::sUI_Wnd{.eWnd = CUIDefine::eUIWnd::UI_Game_Worker});
    ASSERT_NE(Figure(kBrawler), nullptr);
    EXPECT_LT(PlanarDistance(Ally(kBrawler).GetNode().Position(), Named("Teammates").Position()), 0.01f);
}

TEST_F(Allies, AnArcherShootsAsLongAsAhesArrowsLastThenFollowsHerUntilSheHasMore) {
    Recruit(kFighter, kBow);
    containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 3, true);
    Enter();
    // Near enough that she sees it from wherever about Ahe her walk has taken her.
    BringTheFoe({14, 10, 0});

    // Three arrows are in the bag and the foe has 5000 hit points, so the arrows run out long
    // before the foe does.
    game.StepUntil([] { return Arrows() == 0; }, 30);
    EXPECT_EQ(Arrows(), 0);
    EXPECT_LT(Named("Foe").Get<CFightObj>()->GetCurHP(), 5000) << "the arrows struck";
    game.Step(2);
    // Both levels are checked: the archer is still in her fight state, and within it has gone over
    // from shooting to following.
    EXPECT_EQ(StateOf(kFighter), static_cast<int>(eRanged::H_Attack));
    EXPECT_EQ(FightStateOf(kFighter), static_cast<int>(eRanged::Attack_H_Follow));
    // The last arrow leaves the bag as she draws it, so it may still be on its way.
    game.Pass(2);
    // The count is taken after the pause, so a last arrow in flight is already included and any
    // later loss would mean a shot without ammunition.
    const int nHP = Named("Foe").Get<CFightObj>()->GetCurHP();
    game.Pass(4);
    EXPECT_EQ(Named("Foe").Get<CFightObj>()->GetCurHP(), nHP) << "nothing to shoot with";

    containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 1, true);
    // No frame is stepped between adding the arrow and this check, so the change in the bag itself
    // must switch the inner state, not the next update.
    EXPECT_EQ(FightStateOf(kFighter), static_cast<int>(eRanged::Attack_H_Normal));
    game.StepUntil([] { return Arrows() == 0; }, 15);
    EXPECT_EQ(Arrows(), 0);
}

TEST_F(Allies, TwoArchersDrawOnTheSameArrowsInAhesBag) {
    // Figures are looked up by custom ID, so the second archer has to be another worker and not
    // the first one twice.
    constexpr int kSecondArcher = 1008;
    Recruit(kFighter, kBow);
    Recruit(kSecondArcher, kBow);
    containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 4, true);
    Enter();
    BringTheFoe({16, 10, 0});

    // Four arrows serve both. If each had a count of her own, an empty bag would not send the two
    // of them into following together.
    game.StepUntil([] { return Arrows() == 0; }, 30);
    game.Step(2);
    EXPECT_EQ(FightStateOf(kFighter), static_cast<int>(eRanged::Attack_H_Follow));
    EXPECT_EQ(FightStateOf(kSecondArcher), static_cast<int>(eRanged::Attack_H_Follow));
}

TEST_F(Allies, AFallenTeammateRisesAtOnceWithFullHitPointsAndTheKillersMarkButFightsNoMore) {
    Recruit(kBrawler, kClub);
    Enter();
    auto& foe = *Named("Foe").Get<CFightObj>();
    // The mark comes from the killer's fight object, not from the blow, so it is set on the foe
    // before the blow falls.
    foe.killingBuff = kBattered;
    CEntity& brawler = Ally(kBrawler);

    brawler.fightObj->Hit(FoesBlow());

    // Nothing is stepped after the hit, so he must be back at 160 before Hit returns. The entity
    // taken before the blow is still the one looked at, which shows that he is not replaced by a
    // new figure.
    EXPECT_EQ(brawler.fightObj->GetCurHP(), 160);
    EXPECT_NE(brawler.buffPart->GetBuff(kBattered), nullptr);
    EXPECT_THAT(hero().listTeamateNormal(), ElementsAre(kBrawler));
    // The foe is set within two units of the player to give him every cause to fight.
    BringTheFoe({12, 10, 0});
    game.Pass(3);
    EXPECT_FALSE(brawler.fightObj->GetState() == IFightObj::eFightObjState::Fight);
}

TEST_F(Allies, AlliesLookAtAheBetweenFightsAndAtTheirFoeInOne) {
    Recruit(kBrawler, kClub);
    Systems().hireSystem->AddHire(kHireClub);
    Enter();
    const auto Head = [](int nAlly) -> const AutoLookAt& { return *Ally(nAlly).GetNode().GetInChildren<AutoLookAt>(); };
    for (const int nAlly : {kBrawler, kHireClub}) {
        EXPECT_EQ(Head(nAlly).LookObj.Get(), &Named("Player")) << nAlly;
        EXPECT_GT(Head(nAlly).HeadLookLock(), 0) << nAlly;
    }

    BringTheFoe({13, 10, 0});
    // Both have to be fighting at the same moment, since the check that follows looks at the two
    // heads together.
    game.StepUntil([] {
        return Ally(kBrawler).fightObj->GetState() == IFightObj::eFightObjState::Fight &&
               Ally(kHireClub).fightObj->GetState() == IFightObj::eFightObjState::Fight;
    });
    for (const int nAlly : {kBrawler, kHireClub}) EXPECT_EQ(Head(nAlly).LookObj.Get(), &Named("Foe")) << nAlly;

    KillTheFoe();
    game.StepUntil(
        [] {
            return Ally(kBrawler).fightObj->GetState() == IFightObj::eFightObjState::Idle &&
                   Ally(kHireClub).fightObj->GetState() == IFightObj::eFightObjState::Idle;
        },
        20);
    for (const int nAlly : {kBrawler, kHireClub}) EXPECT_EQ(Head(nAlly).LookObj.Get(), &Named("Player")) << nAlly;
}

// The holds are not matched: every calming down and every watch adds one, every fight takes one off.
TEST_F(Allies, EachCalmingDownPutsAnotherHoldOnTheHeadAndEachFightTakesOneOff) {
    Recruit(kBrawler, kClub);
    Systems().hireSystem->AddHire(kHireClub);
    Enter();
    for (const int nAlly : {kBrawler, kHireClub}) {
        const AutoLookAt& head = *Ally(nAlly).GetNode().GetInChildren<AutoLookAt>();
        // How many holds the way into the scene has left is not fixed, so the counts below are
        // taken relative to this one.
        const int nCalm = head.HeadLookLock();
        ASSERT_GT(nCalm, 0) << nAlly;
        // The callback is called directly, so the sequence of states is exact and no real fight
        // adds changes of its own.
        auto& onStateEnter = Ally(nAlly).fightObj->onStateEnter;
        for (int i = 0; i < 3; ++i) {
            onStateEnter(IFightObj::eFightObjState::Watching);
            onStateEnter(IFightObj::eFightObjState::Idle);
        }
        // Three rounds of one watch and one calming down add 3 x 2 = 6.
        EXPECT_EQ(head.HeadLookLock(), nCalm + 6) << nAlly;
        onStateEnter(IFightObj::eFightObjState::Fight);
        onStateEnter(IFightObj::eFightObjState::Fight);
        // Two fights in a row take off two, 6 - 2 = 4, although nothing lay between them; the next
        // calming down makes it 5.
        EXPECT_EQ(head.HeadLookLock(), nCalm + 4) << nAlly;
        onStateEnter(IFightObj::eFightObjState::Idle);
        EXPECT_EQ(head.HeadLookLock(), nCalm + 5) << nAlly;
        EXPECT_EQ(head.LookObj.Get(), &Named("Player")) << nAlly;
    }
}

TEST_F(Allies, AWorkerAtHomeHasTheHitPointsOfHisRecordAndGoesAboutWithoutFighting) {
    // He is a worker but not on the team, so the teammates' spawner brings no figure of him, and
    // the idler in the scene text is the one found. The 1007 written there must equal kBrawler for
    // his record to be the one used.
    Systems().workerSystem->AddWorker(kBrawler);
    Enter(kBridge,
          "  Idler: {from: combat/allies/teammate_home, at: [6, 6], CEntity: {nCustomID: 1007, nConfigID: 1007}}\n");
    CEntity& idler = Ally(kBrawler);
    EXPECT_EQ(idler.fightObj->GetMaxHP(), 160);
    EXPECT_EQ(idler.fightObj->GetCurHP(), 160);
    EXPECT_EQ(StateOf(kBrawler), static_cast<int>(eTeamateHomeAIState::Partrol));
    // The list must match exactly, so a behaviour for striking or shooting added to this machine
    // would fail here.
    EXPECT_THAT(idler.GetNode().Get<CAIFSM>()->RequiredBehaviours(), ElementsAre("stand", "walk"));
}

TEST_F(Allies, AMercenaryAppearsWhenHiredAndGoesWhenDismissed) {
    Systems().hireSystem->AddHire(kHireClub);
    Enter();
    ASSERT_NE(Figure(kHireClub), nullptr);
    EXPECT_NE(Ally(kHireClub).GetNode().Get<CAIFSM_HireTemate_MuGun>(), nullptr);
    // The first place of its ring: 45 degrees clockwise of the spawner's right.
    EXPECT_NEAR(Ally(kHireClub).GetNode().Position().y, 8 - 2 * 0.7071068f, 0.05f);

    // One hired with a place of its own comes there; the next time it joins the ring.
    Systems().hireSystem->AddHire(kHireBow, {14, 12, 0}, {0, 0, 180});
    ASSERT_NE(Figure(kHireBow), nullptr);
    EXPECT_LT(PlanarDistance(Ally(kHireBow).GetNode().Position(), {14, 12, 0}), 0.01f);
    EXPECT_FALSE(Systems().hireSystem->GetHireData(kHireBow)->bHaveTempSpawnData());

    Systems().hireSystem->RemoveHire(kHireClub);
    game.Step();
    EXPECT_EQ(Figure(kHireClub), nullptr);
    EXPECT_NE(Figure(kHireBow), nullptr);
}

TEST_F(Allies, TheDogHiredForOutingsComesAlongLikeAMercenary) {
    Systems().hireSystem->AddHire(kHireAhuang);
    Enter();
    EXPECT_NE(Ally(kHireAhuang).GetNode().Get<CAIFSM_GuYong_Dog_Out>(), nullptr);
}

TEST_F(Allies, AMercenaryWithNowhereToStandComesToTheWorldsOrigin) {
    Systems().hireSystem->AddHire(kHireClub);
    Enter(kBridge, "  Spot: {at: [30, 30], CHireSpwaner: {}}\n");
    // The scene's own spawner took it first; the one off the mesh finds no place of its own for the next.
    Named("Mercenaries").SetActive(false);
    Systems().hireSystem->AddHire(kHireBow);
    ASSERT_NE(Figure(kHireBow), nullptr);
    EXPECT_LT(PlanarDistance(Ally(kHireBow).GetNode().Position(), {0, 0, 0}), 0.01f);
}

TEST_F(Allies, AMercenaryArcherShootsWithoutArrowsAndFallsForGoodButStaysHired) {
    Systems().hireSystem->AddHire(kHireBow);
    Enter();
    // The empty bag is what gives the test its meaning: the damage that follows cannot have been
    // paid for with the player's arrows.
    ASSERT_EQ(Arrows(), 0);
    BringTheFoe({17, 8, 0});
    game.StepUntil([] { return Named("Foe").Get<CFightObj>()->GetCurHP() < 5000; }, 20);
    EXPECT_LT(Named("Foe").Get<CFightObj>()->GetCurHP(), 5000);

    Ally(kHireBow).fightObj->Hit(FoesBlow());
    // The same blow that a teammate gets up from leaves him dead, yet his contract stays in the
    // hire system until it is ended there.
    EXPECT_TRUE(Ally(kHireBow).fightObj->IsDead());
    EXPECT_TRUE(Systems().hireSystem->IsHire(kHireBow));
}

}  // namespace

namespace {

/// Every figure that comes along, laid out in rows: the workers in green above, the mercenaries in red below.
class AllyFigures : public GameTest {};

TEST_F(AllyFigures, ShowTheirWeaponsAndWhomTheyServe) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    // The home scene is taken down first so that its own content does not mix with the rows.
    CGameSceneMgr::DestroyScene();
    const std::vector<std::string> listTeammate = {
        "teammate_bow",       "teammate_recurve_bow", "teammate_crossbow",   "teammate_triple_crossbow",
        "teammate_flintlock", "teammate_rifle",       "teammate_spear",      "teammate_club",
        "teammate_baton",     "teammate_spiked_club", "teammate_machete",    "teammate_fire_axe",
        "teammate_hammer",    "teammate_slingshot",   "teammate_scattergun", "teammate_axe",
        "teammate_pick",      "teammate_hands",       "teammate_home"};
    const std::vector<std::string> listMercenary = {"hire_bow", "hire_crossbow", "hire_scattergun", "hire_rifle",
                                                    "hire_club"};
    std::string szScene =
        "children:\n"
        "  Presentation: {from: scene/presentation, children: {Camera: {at: [7.5, 3, -10], Camera: {size: 4.5}}}}\n"
        "  Ground: {from: ground/meadow, at: [7.5, 3], SpriteRenderer: {size: [24, 14]}}\n";
    // Ten figures fill the upper row from x = 0.5 to 14; the eleventh, i = 10, starts the lower
    // one at x = 0.5 again, and the last, i = 18, stands at 12.5. The index in the name keeps the
    // YAML keys distinct.
    for (std::size_t i = 0; i < listTeammate.size(); ++i)
        szScene += fmt::format("  T{}: {{from: combat/allies/{}, at: [{}, {}], angle: -90}}\n", i, listTeammate[i],
                               static_cast<float>(i % 10) * 1.5f + 0.5f, i < 10 ? 5.6f : 3.2f);
    // The five mercenaries stand wider apart, from x = 2.5 to 2.5 + 4 x 2.3 = 11.7. A longer list
    // needs new spacing to stay over the ground, which is 24 wide around x = 7.5.
    for (std::size_t i = 0; i < listMercenary.size(); ++i)
        szScene += fmt::format("  M{}: {{from: combat/allies/{}, at: [{}, 0.6], angle: -90}}\n", i, listMercenary[i],
                               2.5f + static_cast<float>(i) * 2.3f);
    ProvideYaml("ally_figures.scene", szScene);
    ASSERT_TRUE(engine::Scenes::Load("ally_figures"));
    game.Pass(0.5f);
    game.Screenshot("ai/ally_figures");
}

}  // namespace
