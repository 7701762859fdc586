/*
 * Triggers story functions that act on the bag, loot, life, clock, scenes, saves and travel, and
 * checks for each whether the state machine moves on and what the world then holds. One fixture
 * works on the real systems and reads the results back from them. The other has journeys written
 * down as strings, so that a test can compare the route and the state of the machine at departure.
 * Within a test the steps build on each other: the same function is often triggered again after
 * the world has changed, so their order matters.
 */
#include "story/functions/world_functions.h"

#include <functional>

#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/talents/talent_system.h"
#include "core/messages.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/function_test.h"
#include "story/functions/open_window_functions.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// At home in the real game.
class WorldFunctions : public FunctionTest {
protected:
    WorldFunctions() : FunctionTest(false) { hero = CGameSceneMgr::GetCurrentCharacterEntity(); }

    static int InBag(int nMaterialID) {
        return Systems().containerSystem->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                                    eContainerTypeEnum::Bag, nMaterialID);
    }
    // Removes the whole count before adding, so the bag ends at exactly nNum whatever an earlier
    // case left. After the first row of the bag test leaves 7 pieces of wood, SetInBag(kWood, 4)
    // takes out 7 and puts in 4. The final false of both calls is the same for removing and
    // adding.
    static void SetInBag(int nMaterialID, int nNum) {
        IContainerSystem& containers = *Systems().containerSystem;
        const int nCustomID = CGameSceneMgr::GetCurrentChararcterCustomID();
        containers.RemoveMaterialFromContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, InBag(nMaterialID),
                                               false);
        containers.AddMaterialToContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, nNum, false);
    }

    // Kept from the start, so that a test can take the player out of the game and still reach his
    // parts or put him back.
    CEntity* hero = nullptr;
};

/// One run of a function given by its scene data: what stands before, whether the machine moves on, and what the
/// world then holds.
struct sCase {
    // Holds the type and its fields as YAML. It is a view, so the text must outlive the case; the
    // string literals of the table do.
    std::string_view szFunction;
    // Runs just before the function is added and triggered, and sets up what this row depends on.
    std::function<void()> arrange;
    bool bContinues;
    std::function<void()> check;
};

TEST_F(WorldFunctions, TheBagIsChangedAndTheMachineMovesOn) {
    // The rows show the difference between changing and setting. A change is added to what is
    // there: 4 with -3 leaves 1. Setting replaces the count, so 5 becomes 1 when no number is
    // given, and 1 becomes 6 with m_nNum 6. Ids without a drop row still let the machine move on
    // and report no loot.
    const sCase listCase[] = {
        {"CFSMFunction_ChangeMaterialNum: {m_nMaterielID: 5001, m_nChangeNum: 3}", [] { SetInBag(kWood, 4); }, true,
         [] { EXPECT_EQ(InBag(kWood), 7); }},
        {"CFSMFunction_ChangeMaterialNum: {m_nMaterielID: 5001, m_nChangeNum: -3}", [] { SetInBag(kWood, 4); }, true,
         [] { EXPECT_EQ(InBag(kWood), 1); }},
        {"CFSMFunction_ChangeMaterialNum: {m_nMaterielID: 5001, m_nChangeNum: 0}", [] { SetInBag(kWood, 4); }, true,
         [] { EXPECT_EQ(InBag(kWood), 4); }},
        {"CFSMFunction_SetMaterial2Character: {m_nMaterialID: 5001}", [] { SetInBag(kWood, 0); }, true,
         [] { EXPECT_EQ(InBag(kWood), 1); }},
        {"CFSMFunction_SetMaterial2Character: {m_nMaterialID: 5001}", [] { SetInBag(kWood, 5); }, true,
         [] { EXPECT_EQ(InBag(kWood), 1); }},
        {"CFSMFunction_SetMaterial2Character: {m_nMaterialID: 5001, m_nNum: 6}", [] { SetInBag(kWood, 1); }, true,
         [] { EXPECT_EQ(InBag(kWood), 6); }},
        // Fallen branches always give two or three pieces of wood.
        {"CFSMFunction_AutoDrop_ID: {m_nDropID: 1001}", [] { SetInBag(kWood, 0); }, true,
         [] {
             EXPECT_GE(InBag(kWood), 2);
             EXPECT_LE(InBag(kWood), 3);
             // The bag started without wood, so its count now equals the drop, and the player must
             // have been told of just that one pair.
             EXPECT_THAT(Tips().listDrop, ElementsAre(Pair(kWood, InBag(kWood))));
         }},
        {"CFSMFunction_AutoDrop_ID: {m_nDropID: 999999}", [] {}, true, [] { EXPECT_THAT(Tips().listDrop, IsEmpty()); }},
        // An abandoned crate gives one of its rows whole.
        {"CFSMFunction_AutoDropRandom_ID: {m_nDropID: 2}", [] {}, true, [] { EXPECT_FALSE(Tips().listDrop.empty()); }},
        {"CFSMFunction_AutoDropRandom_ID: {m_nDropID: 999999}", [] {}, true,
         [] { EXPECT_THAT(Tips().listDrop, IsEmpty()); }},
        {"CFSMFunction_NotifySaveDeadLine: {}", [] {}, true, [] {}},
    };
    for (const sCase& oneCase : listCase) {
        SCOPED_TRACE(oneCase.szFunction);
        // The tips are shared by all rows. Without clearing, loot told in an earlier row would
        // break the rows that expect none.
        Tips().listDrop.clear();
        oneCase.arrange();
        EXPECT_EQ(Continues(Add(oneCase.szFunction)), oneCase.bContinues);
        oneCase.check();
    }
}

TEST_F(WorldFunctions, LootGoesIntoAContainerOnlyOfAnEntityWithACustomID) {
    IContainerSystem& containers = *Systems().containerSystem;
    // One function is used for all attempts, with one obstacle removed at a time, so each refusal
    // has a single cause.
    auto& drop = Add<CFSMFunction_Drop2Container_ID>("m_nDropID: 1002");
    EXPECT_FALSE(Continues(drop)) << "no entity";

    engine::Node& chest = Spawn("CEntity: {nCustomID: 0}");
    drop.m_pEntity = chest.Get<CEntity>();
    EXPECT_FALSE(Continues(drop)) << "custom id 0";

    // The machine's own entity has the custom id kStory, under which the container is looked up
    // below. Now only the drop id stands in the way.
    drop.m_pEntity = machine->GetNode().Get<CEntity>();
    drop.m_nDropID = 999999;
    EXPECT_FALSE(Continues(drop)) << "no drop row";
    // The unknown drop id must have left nothing behind in the container, which also makes the
    // count further down the result of the one successful drop.
    EXPECT_THAT(containers.GetContainerMaterialList(kStory, eContainerTypeEnum::Drop), IsEmpty());

    drop.m_nDropID = 1002;
    EXPECT_TRUE(Continues(drop));
    EXPECT_GE(containers.GetMaterialNumInContainer(kStory, eContainerTypeEnum::Drop, kStone), 2);
    EXPECT_THAT(Tips().listDrop, IsEmpty()) << "the player is not told of loot left for him";
}

TEST_F(WorldFunctions, ThePlayerIsRestoredBuffedAndTaughtAndFightersAndToolsHealed) {
    IFightObj& fight = *hero->fightObj;
    CLifePart& life = *hero->lifePart;
    // All four values are lowered first, since a full one would pass the checks even if the
    // function did nothing. Health goes to 1, energy to zero, hunger and mind to half.
    fight.SetHP(1);
    life.ReduceCurEnergy(life.GetCurEnergy());
    life.ReduceCurHungry(life.GetCurHungry() / 2);
    life.ReduceCurMind(life.GetCurMind() / 2);
    EXPECT_TRUE(Continues(Add("CFSMFunction_PlayerMaxProp: {}")));
    EXPECT_EQ(fight.GetCurHP(), fight.GetMaxHP());
    EXPECT_EQ(life.GetCurEnergy(), life.GetMaxEnergy());
    EXPECT_EQ(life.GetCurHungry(), life.GetMaxHungry());
    EXPECT_EQ(life.GetCurMind(), life.GetMaxMind());

    EXPECT_TRUE(Continues(Add("CFSMFunction_AddBuff: {m_nBuffID: 5900}")));
    EXPECT_NE(hero->buffPart->GetBuff(5900), nullptr);

    EXPECT_TRUE(Continues(Add("CFSMFunction_SetCharacterTalent: {nTalentID: 1100, nLevel: 2}")));
    EXPECT_EQ(Systems().talentSystem->GetLevel(hero->nCustomID, 1100), 2);

    engine::Node& boar = Spawn("from: combat/fighter");
    boar.Get<CEntity>()->fightObj->SetHP(1);
    auto& heal = Add<CFSMFunction_SetHPToMax>();
    // Without a target the function has nothing to heal, yet it must not hold up the story.
    EXPECT_TRUE(Continues(heal)) << "nobody to heal";
    heal.m_pFightObj = boar.Get<CFightObj>();
    EXPECT_TRUE(Continues(heal));
    EXPECT_EQ(heal.m_pFightObj->GetCurHP(), heal.m_pFightObj->GetMaxHP());

    auto& mend = Add<CFSMFunction_ResetOperatePoint>();
    EXPECT_TRUE(Continues(mend)) << "no point to mend";
    auto* pTree = Spawn("COperatePoint: {nToolHPMax: 5, OperatePointEnum: 4}").Get<COperatePoint>();
    // Takes the point from 5 to 0, so that the 5 read at the end can only come from the reset.
    pTree->ReduceHP(5);
    ASSERT_EQ(pTree->GetHP(), 0);
    mend.m_pOperatePoint = pTree;
    EXPECT_TRUE(Continues(mend));
    EXPECT_EQ(pTree->GetHP(), 5);
}

TEST_F(WorldFunctions, WithoutAPlayerTheFunctionsThatNeedHimStayButRestoringMovesOn) {
    CGameSceneMgr::SetCharacterEntity(nullptr);
    EXPECT_FALSE(Continues(Add("CFSMFunction_AddBuff: {m_nBuffID: 5900}")));
    EXPECT_FALSE(Continues(Add("CFSMFunction_ConditionWithoutWnd: {}")));
    EXPECT_TRUE(Continues(Add("CFSMFunction_PlayerMaxProp: {}")));
    // The player is put back before his buffs are read, and the missing buff shows that the
    // refused call did not reach him by another way.
    CGameSceneMgr::SetCharacterEntity(hero);
    EXPECT_EQ(hero->buffPart->GetBuff(5900), nullptr);
}

TEST_F(WorldFunctions, AConditionIsTakenAndTheMachineMovesOnOnlyWhenMet) {
    auto& condition = Add(fmt::format(
        "CFSMFunction_ConditionWithoutWnd: {{m_nConditionID: {}, m_nTalk_NotAchieve: {}, m_nTalk_Achieve: 1161}}",
        kFeeCondition, kTextSleepOnlyAtNight));
    // The fee is 40 coins: 39 is one short and must stay untouched, while 45 pays and leaves 5.
    SetInBag(kCoin, 39);
    EXPECT_FALSE(Continues(condition));
    EXPECT_FALSE(Continues(condition)) << "and again";
    EXPECT_EQ(InBag(kCoin), 39);

    SetInBag(kCoin, 45);
    EXPECT_TRUE(Continues(condition));
    EXPECT_EQ(InBag(kCoin), 5);
    // Each refusal speaks its line again, so two failures and one success give the refusal text
    // twice and then the text for success.
    EXPECT_THAT(Tips().listHeadTalk, ElementsAre(kTextSleepOnlyAtNight, kTextSleepOnlyAtNight, 1161));

    EXPECT_TRUE(Continues(Add("CFSMFunction_ConditionWithoutWnd: {m_nConditionID: 0}"))) << "group 0 always holds";
}

TEST_F(WorldFunctions, ABranchOnAConditionRunsTheCallsOfItsAnswerAndNeverMovesOn) {
    // Both answers start inactive, so a node that is active later was shown by the branch. The
    // doubled braces are format escapes and become single ones in the YAML.
    engine::Node& branch =
        Spawn(fmt::format("children:\n"
                          "  Yes: {{active: false}}\n"
                          "  No: {{active: false}}\n"
                          "  Branch:\n"
                          "    CFSMFunction_ConditionSelect: {{m_nConditionID: {}, onConditionSucc: [{{show: Yes}}],"
                          " onConditionFail: [{{show: No}}]}}\n",
                          kFeeCondition));
    auto& select = *branch.FindChild("Branch")->Get<CFSMFunction_ConditionSelect>();
    // This function is spawned together with the nodes that it names and not through Add, so the
    // test links it to the machine by hand.
    select.m_pFSMPart = machine;
    select.m_nFSMParam = 5;

    SetInBag(kCoin, 0);
    EXPECT_FALSE(Continues(select));
    EXPECT_TRUE(branch.FindChild("No")->IsActiveSelf());
    EXPECT_FALSE(branch.FindChild("Yes")->IsActiveSelf());

    SetInBag(kCoin, 40);
    EXPECT_FALSE(Continues(select));
    // Only Yes is checked here. No is still active from the first run, as neither list of calls
    // hides anything.
    EXPECT_TRUE(branch.FindChild("Yes")->IsActiveSelf());
    EXPECT_EQ(InBag(kCoin), 40) << "judged, not taken";
}

TEST_F(WorldFunctions, ATimeJumpRunsTheClockOnAndShowsTheChosenDayAndHourEachTime) {
    IClockSystem& clock = *Systems().clockSystem;
    auto& jump = Add("CFSMFunction_AddGameTimeOffset: {}");
    // Two runs tell an offset from a target. The real game time gains five days, 432000 seconds,
    // on each run, while the displayed time lands on day 1 at 12:00, or 129600 seconds, both
    // times.
    for (int nRun = 1; nRun <= 2; ++nRun) {
        SCOPED_TRACE(nRun);
        const int nBefore = clock.GetGameTimeReal().seconds();
        EXPECT_TRUE(Continues(jump));
        EXPECT_EQ(clock.GetGameTimeReal().seconds() - nBefore, 5 * 86400);
        EXPECT_EQ(clock.GetGameTimeDisplay().seconds(), 86400 + 12 * 3600);
    }
    // With no days to add, the target alone decides the display: day 3 at 20:00 is 259200 + 72000
    // = 331200 seconds, which counts as night.
    Add("CFSMFunction_AddGameTimeOffset: {m_nAddGameTimeDays: 0, m_nTargetDay: 3, m_nTargetHour: 20}").Trigger(0);
    EXPECT_EQ(clock.GetGameTimeDisplay().seconds(), 3 * 86400 + 20 * 3600);
    EXPECT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
}

TEST_F(WorldFunctions, ScenesAreOwnedRefreshedAndMadeHome) {
    ISceneSystem& scenes = *Systems().sceneSystem;
    // The log must exist before the first trigger, or the change of ownership would go unrecorded.
    CEventLog log({eMSG::Scene_ChangeOwnState});
    auto& own = Add("CFSMFunction_SetSceneOwn: {m_nSceneID: 110}");
    EXPECT_TRUE(Continues(own));
    EXPECT_TRUE(scenes.GetScene(110)->bOwn());
    EXPECT_TRUE(Continues(own)) << "already his";
    // Two triggers but one message: owning a scene again is accepted without announcing a change.
    EXPECT_EQ(log.listEvent.size(), 1U);
    EXPECT_TRUE(Continues(Add("CFSMFunction_SetSceneOwn: {m_nSceneID: 999}")));

    CScene& river = *scenes.GetScene(120);
    EXPECT_TRUE(Continues(Add("CFSMFunction_SceneRefreshAll: {}")));
    EXPECT_TRUE(river.bIsRefreshTag());

    EXPECT_TRUE(Continues(Add("CFSMFunction_SetShelterID: {m_nSceneID: 150}")));
    EXPECT_EQ(scenes.GetCurrentShelterSceneID(), 150);
    // An unknown scene lets the machine move on but must not replace the shelter set just before.
    EXPECT_TRUE(Continues(Add("CFSMFunction_SetShelterID: {m_nSceneID: 999}")));
    EXPECT_EQ(scenes.GetCurrentShelterSceneID(), 150);
}

TEST_F(WorldFunctions, SavingShowsTheNoticeAndMovesOnWithoutWaiting) {
    CEventLog log({eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish});
    auto& save = Add("CFSMFunction_Save: {}");
    EXPECT_TRUE(Continues(save));
    // Only the start has been announced when the machine has already moved on, which shows that it
    // does not wait for the save.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::GameWorldSave_Start));
    EXPECT_TRUE(Continues(save)) << "refused while the first save runs";
    // Steps on until the save has ended, so that it is not still running when the test is over.
    // Reading back() needs a filled list, and the start message is already in it.
    game.StepUntil([&] { return log.listEvent.back() == eMSG::GameWorldSave_Finish; });
}

/// The player's travels noted in place of the scene system, with where the machine stood as he was sent off.
class TravelFunctions : public FunctionTest {
protected:
    TravelFunctions() : FunctionTest(true) {
        // The hook runs when a journey begins and notes the state at that moment. It captures this
        // fixture, so it must not be called after the fixture is gone.
        CToldScenes::Running().onLoad = [this] { listStateAtLoad.push_back(State()); };
    }
    static std::vector<std::string>& Ways() { return CToldScenes::Running().listWay; }

    // One entry for each journey, in the same order as Ways().
    std::vector<int> listStateAtLoad;
};

TEST_F(TravelFunctions, GoingOutMovesTheMachineOnBeforeTheSceneIsLeft) {
    // Scene, spawn point, loading screen and colour all differ from what the way home uses, so the
    // two noted strings show that each value is passed on: no "loading" and black here, "loading"
    // and white at home.
    Add("CFSMFunction_GoOutScene: {m_nSceneID: 120, m_nSpawnPointID: 2, m_bShowLoading: false, m_eColor: 1}")
        .Trigger(0);
    machine->Trigger(0);
    Add("CFSMFunction_GoOutHome: {}").Trigger(0);
    EXPECT_THAT(Ways(), ElementsAre("scene 120 at 2 fading black", "scene 100 at 0 loading fading white"));
    // Reading the state only after the triggers would not show the order. Both entries are 2, so
    // the machine had moved on before either journey began.
    EXPECT_THAT(listStateAtLoad, ElementsAre(2, 2));
}

TEST_F(TravelFunctions, GoingOutWithoutTeamatesClosesTheMapAndTravelsAndTheMachineStays) {
    // The map is opened first, so that its being hidden later is the work of the function.
    ShowWnd(eUIWnd::UI_Game_GoOutMap);
    game.Step(2);
    auto& go = Add("CFSMFunction_GoOutTeamate: {m_nSceneID: 110}");
    EXPECT_FALSE(Continues(go));
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    EXPECT_THAT(Ways(), ElementsAre("scene 110 at 0 loading fading white"));

    EXPECT_FALSE(Continues(Add("CFSMFunction_GoOutTeamate: {m_nSceneID: 999}")));
    EXPECT_EQ(Ways().size(), 1U) << "no such place";
}

TEST_F(TravelFunctions, APlaceThatTakesCapturedTeamatesIsLeftToThePickerOnceThereAreWorkers) {
    // Adds a scene row that takes captured teammates. Its spawn point 3 is what the noted journey
    // must name, as the function itself is given only the scene.
    AddTableRows(eGameConfigType::Scene, "Id,VantorScene,SpawnPointID,UseCaptureTeamate\n199,scene_camp.scene,3,1");
    auto& go = Add("CFSMFunction_GoOutTeamate: {m_nSceneID: 199}");
    EXPECT_FALSE(Continues(go));
    EXPECT_THAT(Ways(), ElementsAre("scene 199 at 3 loading fading white")) << "nobody to take";

    Systems().workerSystem->AddWorker(1001);
    // The second half means something only with a worker present, so the test stops here if none
    // was added.
    ASSERT_FALSE(Systems().workerSystem->GetAllWorker().empty());
    EXPECT_FALSE(Continues(go));
    EXPECT_EQ(Ways().size(), 1U) << "the picker travels, not the function";
}

}  // namespace
