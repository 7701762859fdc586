#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "presentation/timeline_mgr.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "story/fsm/fsm_trigger_system.h"
#include "story/functions/world_functions.h"
#include "story/tasks/task_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/dialogue/dialog_window.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kHomeStory = 10101;
constexpr int kTownStory = 15001;

/// The shelter and the town, with their stories as they stand at the start of the game.
class SceneStories : public GameTest {
protected:
    void GoToTown() {
        Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
        game.StepUntil(
            [] { return Systems().sceneSystem->GetCurSceneID() == kTown && !IsWndVisible(eUIWnd::UI_Common_Loading); });
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CFSMPart& Story() { return *Named("Story").Get<CFSMPart>(); }
    /// A traveller who is the current character, standing there.
    static engine::Node& Traveller(engine::Vec2 v2At) {
        engine::Node& traveller = Spawn(fmt::format(
            "from: combat/fighter\nat: [{}, {}]\nBody: {{kinematic: true}}\nCircleCollider: {{radius: 0.3}}", v2At.x,
            v2At.y));
        CGameSceneMgr::SetCharacterEntity(traveller.Get<CEntity>());
        return traveller;
    }
    static int SavedState(int nCustomID) { return Systems().FSMSystem->GetData(nCustomID)->nStateID(); }
    void SaveAndRestart() {
        bool bSaved = false;
        CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
        game.StepUntil([&] { return bSaved; });
        game.Restart();
        game.ArriveHome();
    }
};

TEST_F(SceneStories, AtHomeGrandmothersChestStandsShutByTheDoor) {
    game.ArriveHome();
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    EXPECT_TRUE(Named("ChestShut").IsActiveInHierarchy());
    EXPECT_FALSE(Named("ChestOpen").IsActiveInHierarchy());
    game.Screenshot("story/home_at_the_start");
}

TEST_F(SceneStories, TheTownKnowsAheOnceSheHasWalkedIntoTheSquareAndRemembersItAfterARestart) {
    game.ArriveHome();
    GoToTown();
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    EXPECT_TRUE(Named("BareBoard").IsActiveInHierarchy());
    EXPECT_FALSE(Named("NewsBoard").IsActiveInHierarchy());
    game.Screenshot("story/town_at_the_start");

    engine::Node& traveller = Traveller({16, 8});
    game.Step(2);
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    traveller.SetPosition({16, 11, 0});
    game.Step(3);
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    EXPECT_TRUE(Named("NewsBoard").IsActiveInHierarchy());
    EXPECT_FALSE(Named("BareBoard").IsActiveInHierarchy());
    game.Screenshot("story/town_knows_ahe");

    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    game.StepUntil([&] { return bSaved; });
    game.Restart();
    game.ArriveHome();
    EXPECT_EQ(SavedState(kTownStory), 20);
    EXPECT_EQ(SavedState(kHomeStory), 0);
    GoToTown();
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    EXPECT_TRUE(Named("NewsBoard").IsActiveInHierarchy());
}

constexpr int kErrand = 15002;

/// Aunt Gui's errand in town, saved and started again after every step.
class Errand : public SceneStories {
protected:
    static CFSMPart& Machine() { return *Named("Errand").Get<CFSMPart>(); }
    static ITaskSystem& Tasks() { return *Systems().taskSystem; }
    static int InBag(int nMaterialID) {
        return Systems().containerSystem->GetMaterialNumInContainer(1, eContainerTypeEnum::Bag, nMaterialID);
    }
    /// When the errand's day of waiting began, in game seconds; -1 without a stamp.
    static int WaitingSince() {
        const CFSMTriggerSystemData* pStamp = nullptr;
        return Systems().fsmTriggerSystem->GetTriggerData(kErrand, 40, 1, pStamp) ? pStamp->nValue() : -1;
    }
    void BackInTown(int nStateID) {
        SaveAndRestart();
        EXPECT_EQ(SavedState(kErrand), nStateID);
        GoToTown();
        EXPECT_EQ(Machine().GetCurrentStateID(), nStateID);
    }
};

TEST_F(Errand, EachStepOfTheErrandOutlastsASaveAndARestart) {
    game.ArriveHome();
    GoToTown();
    EXPECT_EQ(Machine().GetCurrentStateID(), 10);
    EXPECT_TRUE(Named("GuiAsks").IsActiveInHierarchy());

    // She has handed over the parcel: the task and the marker come back with the town.
    Machine().Trigger(1);
    ASSERT_TRUE(Tasks().IsAcceptTask(kParcelTask));
    BackInTown(20);
    EXPECT_TRUE(Tasks().IsAcceptTask(kParcelTask));
    EXPECT_TRUE(Named("TieWaits").IsActiveInHierarchy());
    EXPECT_FALSE(Named("GuiAsks").IsActiveInHierarchy());

    // Saved while Uncle Tie is still speaking: the errand is done all the same once the game is back, without his
    // words, and the word back to Aunt Gui is the task.
    const int nCoins = InBag(kCoin);
    Machine().Trigger(2);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    ASSERT_TRUE(Tasks().IsAcceptTask(kParcelTask));
    BackInTown(30);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_TRUE(Tasks().IsFinishTask(kParcelTask));
    EXPECT_TRUE(Tasks().IsAcceptTask(kWordBackTask));
    EXPECT_EQ(InBag(kCoin), nCoins + 20);
    EXPECT_TRUE(Named("GuiWaits").IsActiveInHierarchy());

    // The day of waiting counts from when she heard the word, across the save.
    Machine().Trigger(3);
    EXPECT_TRUE(Tasks().IsFinishTask(kWordBackTask));
    const int nSince = WaitingSince();
    ASSERT_GE(nSince, 0);
    Systems().clockSystem->AddGameTime(3600);
    game.Pass(1.5f);
    BackInTown(40);
    EXPECT_EQ(WaitingSince(), nSince);
    EXPECT_THAT(Tasks().GetAcceptTaskList(), testing::ElementsAre(kLetterTask))
        << "only the story's first task is left";
    Systems().clockSystem->AddGameTime(86400 - 3600 - 1800);
    game.Pass(1.5f);
    EXPECT_EQ(Machine().GetCurrentStateID(), 40) << "half an hour of the day is left";
    Systems().clockSystem->AddGameTime(1800);
    game.Pass(1.5f);
    EXPECT_EQ(Machine().GetCurrentStateID(), 50);
    EXPECT_EQ(WaitingSince(), -1);

    // The gift is given once: it is not given again when the town comes back.
    BackInTown(50);
    Machine().Trigger(5);
    EXPECT_EQ(Machine().GetCurrentStateID(), 60);
    const int nEggs = InBag(kEgg);
    BackInTown(60);
    EXPECT_EQ(InBag(kEgg), nEggs);
    EXPECT_GE(nEggs, 3);
}

/// The end of the story in town, with the last task taken on.
class Ending : public SceneStories {
protected:
    static CFSMPart& Welcome() { return *Named("Welcome").Get<CFSMPart>(); }
    static int Saved() { return Systems().FSMSystem->GetData(kWelcome)->nStateID(); }
    static int InBag(int nMaterialID) {
        return Systems().containerSystem->GetMaterialNumInContainer(1, eContainerTypeEnum::Bag, nMaterialID);
    }
    static void Speak() { Named("GuiEnds").Get<CFSMFunction_ConditionWithoutWnd>()->Trigger(0); }
};

TEST_F(Ending, AuntGuiTakesTheHeartOnlyWhenAheHasItAndTheEndScreenFollowsHerWords) {
    game.ArriveHome();
    Systems().taskSystem->AcceptTask(kHeartTask, true);
    GoToTown();
    game.Pass(1);
    ASSERT_EQ(Welcome().GetCurrentStateID(), 60) << "she waits for the heart, whatever came before";
    EXPECT_TRUE(Named("GuiEnds").IsActiveInHierarchy());

    // Without the heart she has nothing to take, and the story stays.
    Speak();
    game.Step(2);
    EXPECT_EQ(Welcome().GetCurrentStateID(), 60);
    EXPECT_TRUE(Systems().taskSystem->IsAcceptTask(kHeartTask));

    // With it, she takes it, the task is done, and her last words lead to the sky lanterns and the end screen.
    Systems().containerSystem->AddMaterialToContainer(1, eContainerTypeEnum::Bag, kHeart, 1, true);
    Speak();
    game.Step(2);
    EXPECT_EQ(InBag(kHeart), 0);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kHeartTask));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    for (int i = 0; i < 12 && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++i) {
        game.Click("BG_Back");
        game.Pass(0.5f);
    }
    game.Click("UI_Common_Dialog/Bt_Close");
    // The town sends its sky lanterns up for her first.
    game.StepUntil([] { return CTimelineMgr::Instance() && CTimelineMgr::Instance()->IsPlaying(); }, 5);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_End_NoSaveExit); }, 15);
    EXPECT_EQ(Welcome().GetCurrentStateID(), 80);
    EXPECT_EQ(Saved(), 80);
    game.Pass(2);
    game.Screenshot("story/the_end");
}

}  // namespace
