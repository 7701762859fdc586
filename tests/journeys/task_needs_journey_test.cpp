#include <algorithm>
#include <string>
#include <vector>

#include "buildings/building_system.h"
#include "data/language_mgr.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task.h"
#include "story_journey.h"
#include "support/game/ids.h"

namespace {

constexpr int kTheTentIsDue = 100;
constexpr int kTheFurnaceIsDue = 120;
constexpr int kTheFireIsDue = 60;
constexpr int kTheBoarIsDue = 70;
constexpr int kTheRoastIsDue = 75;
constexpr engine::Vec2 kBeforeTheTentsPlot{27, 18.4f};
constexpr engine::Vec2 kBeforeTheFurnacesPlot{23.6f, 19.65f};
constexpr int kBenchPoint = 10101;

/// Ahe at home in English at 1280 by 720, at the step of the story where a thing is to be built, with the task panel
/// read as a newcomer reads it.
class TaskNeeds : public StoryChapter {
protected:
    /// From that kept save with the bag holding just that much of each thing listed, the yard at that state, the task
    /// before that one done and only that one in hand.
    void DueAt(std::string_view szKept, std::initializer_list<std::pair<int, int>> listHeld, int nYardState,
               int nDoneTaskID, int nTaskID) {
        ComeBackFrom(szKept);
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        Due(listHeld, nYardState, nDoneTaskID, nTaskID);
    }
    /// The bag holding just that much of each thing listed.
    void Holds(std::initializer_list<std::pair<int, int>> listHeld) {
        for (const auto& [nConfigID, nCount] : listHeld) {
            const int nHeld = Bag(nConfigID);
            if (nHeld > nCount)
                Systems().containerSystem->RemoveMaterialFromContainer(hero->nCustomID, eContainerTypeEnum::Bag,
                                                                       nConfigID, nHeld - nCount, true);
            if (nHeld < nCount) Give(nConfigID, nCount - nHeld);
        }
    }
    /// From where she is now, as `DueAt` leaves her, with the world as it stands.
    void Due(std::initializer_list<std::pair<int, int>> listHeld, int nYardState, int nDoneTaskID, int nTaskID) {
        Holds(listHeld);
        for (const int nID : Tasks().GetAcceptTaskList()) Tasks().RemoveAcceptTask(nID);
        Tasks().AddFinishTask(nDoneTaskID);
        engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(nYardState);
        ASSERT_NE(Tasks().GetTask(nTaskID), nullptr) << "the story has no task " << nTaskID;
        Tasks().GetTask(nTaskID)->ExAccept();
        game.Pass(0.5f);
        ASSERT_TRUE(Tasks().IsAcceptTask(nTaskID));
    }
    /// The panel's lines as they are drawn now, for a failure to show.
    std::string Panel() const {
        std::string szAll;
        for (const std::string& szText : game.Texts()) szAll += szText + " | ";
        return szAll;
    }
    /// With the yard's wood marked for that, picks up the pile under the mark; the mark is off once the bag holds wood.
    void PicksUpWoodWhereMarked(std::string_view szFor) {
        ASSERT_TRUE(Marked("BranchesMark")) << "nothing leads to wood for " << szFor;
        PickUp(engine::Vec2(engine::Scenes::FindNode("BranchesMark")->Position()));
        game.Step(3);
        ASSERT_GE(Bag(kWood), 1) << "the marker led nowhere that gave wood";
        EXPECT_FALSE(Marked("BranchesMark")) << "the bag holds wood for " << szFor;
    }
    /// Reads a line of the panel in English, then in simplified Chinese, and goes back to English.
    void Reads(const char* szEnglish, const char* szChinese, const std::string& szShot) {
        game.Step(2);
        EXPECT_TRUE(game.Sees(szEnglish)) << szEnglish << " is not among " << Panel();
        game.Screenshot(szShot);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
        game.Step(3);
        EXPECT_TRUE(game.Sees(szChinese)) << szChinese << " is not among " << Panel();
        game.Screenshot(szShot + "_cn");
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Step(3);
    }
};

// Back from town, a newcomer read that the workbench makes the tent's cloth and rope from fibre, and not how much. The
// tent's steps name the eleven fibre that two cloths and a rope take, and the grass is marked; she gathers it, makes
// them at the bench, gathers the wood and puts the tent up by the east fence with the arrow keys and the pointer.
TEST_F(TaskNeeds, TheTentsStepsNameTheFibreThatItsClothAndRopeTake) {
    DueAt("after_the_roast", {{kFibre, 0}, {kCloth, 0}, {kRope, 0}}, kTheTentIsDue, kTownTask, kWhatTheTentTakes);
    if (HasFatalFailure()) return;
    Reads("11 fibre for 2 cloth and 1 rope", "共11草茎", "journeys/task_needs_tent_1_what_it_takes");
    EXPECT_TRUE(game.Sees("Cloth (0/2)"));
    EXPECT_TRUE(Marked("FibreMark"));

    MakeTheTentsClothAndRope();
    ASSERT_EQ(Bag(kCloth), 2);
    ASSERT_EQ(Bag(kRope), 1);
    Gather(kWood, 6);
    game.StepUntil([] { return Tasks().IsAcceptTask(kTentTask); }, 3);
    Reads("cloth and rope of 11 fibre", "用11草茎做", "journeys/task_needs_tent_2_to_put_up");
    EXPECT_TRUE(game.Sees("Put up a tent: 6 wood, 2 cloth, 1 rope"));

    GoIn();
    WalkTo(kBeforeTheTentsPlot);
    Build(kTent);
    // The tent up, she says who is to live in it.
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kTentTask));
}

// Home from the quarry, the furnace's step named neither its twelve stones nor the wood that lights it, and a newcomer
// who built it with her last wood had none to light it, with nothing to say so or lead to more. Each step names what
// it takes; built with the last wood, the step of its fire says what it burns and the wood of the yard is marked, and
// once she has picked some up where the marker leads, she lights the furnace on the ore and the anvil is asked for.
TEST_F(TaskNeeds, TheFurnacesStepsNameTheirStonesAndWoodAndLeadToWoodForItsFire) {
    DueAt("after_the_tent", {{kIronOre, 3}, {kStone, 12}, {kWood, 3}}, kTheFurnaceIsDue, kQuarryTask,
          kWhatTheFurnaceTakes);
    if (HasFatalFailure()) return;
    Reads("A furnace takes 12 stones and 4 wood", "建熔炉要12石头", "journeys/task_needs_furnace_1_what_it_takes");
    EXPECT_TRUE(game.Sees("1 wood smelts 3 ore"));
    EXPECT_TRUE(game.Sees("Wood (3/4)"));
    EXPECT_TRUE(Marked("BranchesMark"));

    // The last log she needs, and no more.
    Give(kWood);
    game.StepUntil([] { return Tasks().IsAcceptTask(kSmeltTask); }, 3);
    game.Pass(0.5f);
    Reads("Build a furnace behind the woodpile of 12 stones and 4 wood", "用12石头、4木头建一座熔炉",
          "journeys/task_needs_furnace_2_to_build");
    EXPECT_TRUE(Marked("FurnaceMark"));
    EXPECT_FALSE(Marked("BranchesMark"));
    GoIn();
    WalkTo(kBeforeTheFurnacesPlot);
    Build(kFurnace);
    ASSERT_NE(FurnaceAtHome(), 0);
    ASSERT_EQ(Bag(kWood), 0);

    // Nothing left to burn: the step says what its fire burns, and the yard's wood is marked.
    game.Pass(0.5f);
    Reads("light it with wood: 1 wood smelts 3 ore", "添木头点火：1木头炼3矿石",
          "journeys/task_needs_furnace_3_no_wood");
    EXPECT_TRUE(game.Sees("Iron ingots (0/3)"));
    PicksUpWoodWhereMarked("the fire");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Marked("FurnaceMark"));

    // The ore in, a log to burn, and the fire lit; the ingots out.
    GoIn();
    WalkTo(kBeforeTheFurnacesPlot);
    LightTheFurnace(3, 1);
    EXPECT_TRUE(Systems().buildingSystem->IsWorking(FurnaceAtHome()));
    TakeTheIngots(3);
    EXPECT_GE(Bag(kIngot), 3);
    game.StepUntil([] { return Tasks().IsAcceptTask(kAnvilTask); }, 3);
    game.Pass(0.5f);
    EXPECT_TRUE(Marked("BenchMark"));
    EXPECT_TRUE(Marked("StonesMark")) << "the anvil's six stones are short";
    EXPECT_FALSE(Marked("BranchesMark"));
    EXPECT_FALSE(Marked("FurnaceMark"));
    Reads("Make an anvil: 3 ingots, 6 stones", "做一座铁砧：3铁锭、6石头", "journeys/task_needs_furnace_4_the_anvil");
}

// The boar's meat in the bag and the campfire built with exactly its three wood, the roast wants a log that the bag
// lacks, and the pin led back to the fire alone, while its line, "1 raw meat, 1 wood (0/1)", read as a count of wood.
// The line says what the fire makes of what, and counts roasts; the yard's wood is marked beside the fire's pin, and
// once she has picked some up, the count of roasts stays, the wood's mark is off, and the roast made at the fire ends
// the task.
TEST_F(TaskNeeds, TheRoastWithNoWoodLeadsToWoodAndCountsRoasts) {
    DueAt("after_the_workbench", {{kWood, 3}, {kStone, 3}, {kRawMeat, 0}, {kRoastMeat, 0}}, kTheFireIsDue,
          kWhatTheFireTakes, kFireTask);
    if (HasFatalFailure()) return;
    GoIn();
    WalkTo(kFirePlot);
    game.Pass(0.5f);
    Build(kCampfire);
    ASSERT_TRUE(Tasks().IsFinishTask(kFireTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoastTask));
    ASSERT_EQ(Bag(kWood), 0) << "the fire took the last wood";
    game.StepUntil([] { return Yard() == kTheBoarIsDue; }, 3);
    // The boar's meat, as the boar gives it.
    Give(kRawMeat, 2);
    game.StepUntil([] { return Yard() == kTheRoastIsDue; }, 3);
    game.Pass(0.5f);
    Reads("1 raw meat and 1 wood on the fire make roast meat (0/1)", "1生肉和1木头放上篝火烤成烤肉",
          "journeys/task_needs_roast_1_no_wood");
    EXPECT_TRUE(Marked("FireMark")) << "the campfire's pin is gone";
    EXPECT_FALSE(Marked("StonesMark")) << "the roast takes no stones";
    EXPECT_FALSE(Marked("FibreMark")) << "the roast takes no fibre";
    PicksUpWoodWhereMarked("the roast");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Marked("FireMark"));
    EXPECT_TRUE(game.Sees("1 raw meat and 1 wood on the fire make roast meat (0/1)")) << Panel();
    game.Screenshot("journeys/task_needs_roast_2_wood_in_the_bag");

    GoIn();
    WalkTo(kFirePlot);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    Make(kRoastMeat);
    game.Screenshot("journeys/task_needs_roast_3_roasted");
    // She says how to eat it, and the task is done.
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kRoastTask));
    EXPECT_GE(Bag(kRoastMeat), 1);
}

// She may have spent the yard's stones and wood on other things before the furnace comes up, and its stones are had
// nowhere at home but in the yard's piles: after a later morning the piles lie there again, and give all that a
// furnace takes.
TEST_F(TaskNeeds, TheYardsPilesComeBackWithWhatAFurnaceTakes) {
    DueAt("after_the_tent", {{kIronOre, 3}, {kStone, 0}, {kWood, 0}}, kTheFurnaceIsDue, kQuarryTask,
          kWhatTheFurnaceTakes);
    if (HasFatalFailure()) return;
    for (const char* szPile : {"Stones1", "Stones2", "Stones3", "Stones4", "Branches1", "Branches2", "Branches3",
                               "Branches4", "Branches5", "Branches6", "Branches7", "Branches8"})
        engine::Scenes::FindNode(szPile)->Get<CFSMPart>()->GotoTargetState(20);
    game.Step(3);
    EXPECT_FALSE(Marked("StonesMark")) << "a marker over a pile that was picked";
    EXPECT_TRUE(game.Sees("Stones (0/12)")) << Panel();

    // She naps till the morning and makes a trip, and finds the piles back at home; the markers lead to them again.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
    Gather(kStone, 12);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Marked("BranchesMark"));
    Gather(kWood, 4);
    if (HasFatalFailure()) return;
    game.StepUntil([] { return Tasks().IsAcceptTask(kSmeltTask); }, 3);
    EXPECT_TRUE(Tasks().IsFinishTask(kWhatTheFurnaceTakes));
}

// A furnace that she built before the quarry stood where the story had not yet asked for it. Its iron is counted in the
// bag wherever the furnace stands: she puts one up behind the woodpile before she sets out, home from the quarry with
// the ore she gathers what a furnace takes, lights the one that stands, and makes the anvil of its ingots at the bench,
// which has stood on its plot all along; the road is next.
TEST_F(TaskNeeds, AFurnaceBuiltEarlyLeadsOnToTheAnvil) {
    ComeBackFrom("after_the_tent");
    game.ResizeScreen(1280, 720);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    ASSERT_LT(Yard(), kTheFurnaceIsDue);
    const int nBench = Systems().buildingSystem->GetBuildingID(kHome, kBenchPoint);
    ASSERT_NE(nBench, 0);

    // A furnace put up on its plot before its task.
    Holds({{kStone, 12}, {kWood, 4}});
    GoIn();
    WalkTo(kBeforeTheFurnacesPlot);
    Build(kFurnace);
    const int nFurnace = FurnaceAtHome();
    ASSERT_NE(nFurnace, 0) << "no furnace went up behind the woodpile";
    game.Screenshot("journeys/task_needs_early_furnace_1_built");

    // Back from the quarry with its ore, and with stones and wood gathered again for what a furnace takes, but for
    // the last stone.
    Due({{kIronOre, 3}, {kStone, 11}, {kWood, 5}}, kTheFurnaceIsDue, kQuarryTask, kWhatTheFurnaceTakes);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game.Sees("Stones (11/12)")) << Panel();
    Give(kStone);
    // The furnace stands already: the story goes on to its fire.
    game.StepUntil([] { return Tasks().IsAcceptTask(kSmeltTask); }, 3);
    game.Pass(0.5f);
    Reads("Iron ingots (0/3)", "铁锭 (0/3)", "journeys/task_needs_early_furnace_2_to_light");

    // The fire lit on the ore in the furnace where it stands, and the ingots out.
    GoIn();
    WalkTo(kBeforeTheFurnacesPlot);
    LightTheFurnace(3, 1);
    if (HasFatalFailure()) return;
    TakeTheIngots(3, nFurnace);
    ASSERT_GE(Bag(kIngot), 3);
    game.StepUntil([] { return Tasks().IsAcceptTask(kAnvilTask); }, 3);

    // The anvil at the bench, which stands where it was put up.
    ASSERT_EQ(Systems().buildingSystem->GetBuildingID(kHome, kBenchPoint), nBench);
    OpenTheWorkbench();
    if (HasFatalFailure()) return;
    Make(kAnvil);
    game.StepUntil([] { return Tasks().IsFinishTask(kAnvilTask); }, 3);
    ListenToTheEnd();
    CloseTheMakingWindow();
    EXPECT_TRUE(Tasks().IsAcceptTask(kRoadTask));
    game.StepUntil([] { return Yard() == 130; }, 4);
    EXPECT_EQ(Yard(), 130);
    game.Screenshot("journeys/task_needs_early_furnace_3_the_road");
}

}  // namespace
