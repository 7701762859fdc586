#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task.h"
#include "story/tasks/task_system.h"
#include "story_world_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kFirePlot = 10111;
constexpr int kWhatThePickTakes = 125;

/// The story's tasks on the game's own content, when Ahe has done a task's deed before the task comes up: a boar,
/// the beetles' nest or Chief Crow can fall long before she is asked to bring them down.
class StoryOutOfOrder : public StoryWorldTest {
protected:
    static ITaskSystem& Tasks() { return *Systems().taskSystem; }
    /// The task comes up now, whatever came before it, and she reads what is said as it begins.
    void TakeOn(int nTaskID) {
        Tasks().AcceptTask(nTaskID, true);
        for (int i = 0; i < 40 && !Tasks().IsAcceptTask(nTaskID) && !Tasks().IsFinishTask(nTaskID); ++i) {
            if (game.IsShown("Panel_Map/Card/Bt_Close")) {
                game.Click("Panel_Map/Card/Bt_Close");
            } else if (game.IsShown("UI_Common_Dialog/Bt_Close")) {
                game.Click("UI_Common_Dialog/Bt_Close");
            } else if (IsWndVisible(eUIWnd::UI_Common_Dialog)) {
                game.Click("BG_Back");
            }
            game.Pass(0.5f);
        }
    }
    /// The task ends now, and she reads what is said as it ends and as the tasks that follow it begin.
    void EndWithItsTalk(int nTaskID) {
        Tasks().AcceptTask(nTaskID, true);
        Tasks().FinishTask(nTaskID, true);
        for (int i = 0; i < 40 && (!Tasks().IsFinishTask(nTaskID) || IsWndVisible(eUIWnd::UI_Common_Dialog)); ++i) {
            if (game.IsShown("UI_Common_Dialog/Bt_Close")) {
                game.Click("UI_Common_Dialog/Bt_Close");
            } else if (IsWndVisible(eUIWnd::UI_Common_Dialog)) {
                game.Click("BG_Back");
            }
            game.Pass(0.5f);
        }
    }
    static void Give(int nConfigID, int nNum = 1) {
        Systems().containerSystem->AddMaterialToContainer(Hero().nCustomID, eContainerTypeEnum::Bag, nConfigID, nNum,
                                                          true);
    }
    static void TakeInHand(int nConfigID) {
        Give(nConfigID);
        const auto listItem =
            Systems().containerSystem->GetMaterielByConfigID(Hero().nCustomID, eContainerTypeEnum::Bag, nConfigID);
        ASSERT_FALSE(listItem.empty());
        Systems().equipmentSystem->EquipEquipment(listItem.front()->UID(), Hero().nCustomID, Hero().nCustomID);
    }
    /// A newcomer who wanders out of the gate for wood meets the boar long before the fire is asked for, and may even
    /// light the fire before the club is in her hand.
    void LightTheFireWithTheBoarDown(bool bBeforeItIsAskedFor) {
        Fell(Named("Boar"));
        game.Pass(1);
        ASSERT_GE(InBag(kRawMeat), 1);
        auto* pYard = Named("Story").Get<CFSMPart>();
        IBuildingSystem& buildings = *Systems().buildingSystem;
        const auto light = [&] {
            buildings.BindBuilding(buildings.CreateBuilding(kCampfire), kHome, kFirePlot);
            game.Pass(1);
        };
        // The club made, or the club in her hand and the yard waiting for the fire.
        pYard->GotoTargetState(bBeforeItIsAskedFor ? 50 : 60);
        if (bBeforeItIsAskedFor) light();
        pYard->GotoTargetState(60);
        TakeOn(kFireTask);
        if (!bBeforeItIsAskedFor) light();
        game.Pass(1);
        EXPECT_TRUE(Tasks().IsFinishTask(kFireTask)) << "the yard stands in state " << pYard->GetCurrentStateID();
        EXPECT_TRUE(Tasks().IsAcceptTask(kRoastTask));
    }
    static bool Done(int nTaskID) {
        return Tasks().IsFinishTask(nTaskID) ||
               (Tasks().IsAcceptTask(nTaskID) && Tasks().GetTask(nTaskID)->CanFinishTask());
    }
};

TEST_F(StoryOutOfOrder, TheBoarFelledBeforeTheRoastIsAskedForLeavesOnlyItsMeatToRoast) {
    engine::Node& boar = Named("Boar");
    Fell(boar);
    game.Pass(1);
    ASSERT_GE(InBag(kRawMeat), 1);
    EXPECT_TRUE(boar.Get<CEntity>()->fightObj->IsDead()) << "the yard has no other boar until it is loaded again";

    TakeOn(kRoastTask);
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoastTask));
    EXPECT_FALSE(Done(kRoastTask));
    Give(kRoastMeat);
    game.Pass(1);
    EXPECT_TRUE(Done(kRoastTask));
}

TEST_F(StoryOutOfOrder, MeatRoastedOnAFireLitEarlyCountsWhenTheRoastIsAskedFor) {
    Give(kRoastMeat);

    TakeOn(kRoastTask);
    EXPECT_TRUE(Done(kRoastTask));
}

TEST_F(StoryOutOfOrder, TheBoarFelledBeforeTheFireIsLitLeavesTheFireTaskToTickAndTheRoastToFollow) {
    LightTheFireWithTheBoarDown(/*bBeforeItIsAskedFor=*/false);
}

TEST_F(StoryOutOfOrder, AFireLitBeforeItIsAskedForWithTheBoarDownTicksWhenTheTaskComesUp) {
    LightTheFireWithTheBoarDown(/*bBeforeItIsAskedFor=*/true);
}

TEST_F(StoryOutOfOrder, ANestBrokenAndDugThroughBeforeTheQuarryIsAskedForCountsOnceTheOreIsIn) {
    TravelTo(game, kQuarry);
    Fell(Named("Mound"));
    game.Pass(1);
    Operate(Named("DigThrough"));
    Systems().containerSystem->AddMaterialToContainer(Hero().nCustomID, eContainerTypeEnum::Bag, kIronOre, 5, true);

    TakeOn(kQuarryTask);
    EXPECT_FALSE(Done(kQuarryTask)) << "five ore are not enough";
    Systems().containerSystem->AddMaterialToContainer(Hero().nCustomID, eContainerTypeEnum::Bag, kIronOre, 1, true);
    game.Pass(1);
    EXPECT_TRUE(Done(kQuarryTask));
}

TEST_F(StoryOutOfOrder, ChiefCrowFelledBeforeTheRoadIsAskedForHasOpenedItAlready) {
    TravelTo(game, kRoad);
    Fell(Named("Chief"));
    game.Pass(1);

    TakeOn(kRoadTask);
    EXPECT_TRUE(Done(kRoadTask));
}

TEST_F(StoryOutOfOrder, TheAxeTheSlingshotAndItsPebblesMadeBeforeTheirTaskCountWhenItComesUp) {
    Give(kStoneAxe);
    TakeInHand(kSlingshot);
    Give(kPebble, 4);

    TakeOn(kToolsTask);
    ASSERT_TRUE(Tasks().IsAcceptTask(kToolsTask) || Tasks().IsFinishTask(kToolsTask));
    EXPECT_FALSE(Done(kToolsTask)) << "four pebbles are one short";
    Give(kPebble);
    game.Pass(1);
    EXPECT_TRUE(Done(kToolsTask));
}

TEST_F(StoryOutOfOrder, AStonePickMadeBeforeItIsAskedForCountsAndTheQuarryComesUp) {
    constexpr int kPickTask = 126;
    Tasks().AddFinishTask(kHireTask);
    Give(kStonePick);

    TakeOn(kPickTask);
    EXPECT_TRUE(Tasks().IsFinishTask(kPickTask));
    EXPECT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
}

// Dashu hired, Aunt Gui tells of the quarry and of the pick that its ore wants. With a pick in the bag already,
// she is not sent to gather what one takes: the pick's task passes at once and the quarry comes next.
TEST_F(StoryOutOfOrder, APickInTheBagWhenDashuIsHiredLeadsStraightToTheQuarry) {
    Give(kStonePick);

    EndWithItsTalk(kHireTask);

    EXPECT_FALSE(Tasks().IsAcceptTask(kWhatThePickTakes));
    EXPECT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
}

TEST_F(StoryOutOfOrder, WithNoPickDashuHiredAsksForWhatAPickTakes) {
    ASSERT_EQ(InBag(kStonePick), 0);

    EndWithItsTalk(kHireTask);

    EXPECT_TRUE(Tasks().IsAcceptTask(kWhatThePickTakes));
    EXPECT_FALSE(Tasks().IsAcceptTask(kQuarryTask));
}

TEST_F(StoryOutOfOrder, AnAnvilMadeBeforeItIsAskedForCountsOnceTheTaskComesUp) {
    Give(kAnvil);

    TakeOn(kAnvilTask);
    EXPECT_TRUE(Done(kAnvilTask));
}

}  // namespace
