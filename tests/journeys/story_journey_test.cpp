#include "story_journey.h"

namespace {

TEST_F(StoryJourney, FromGrandmothersLetterThroughTheYardTheForestAndTheTownToAHiredHand) {
    // Home at last: the task panel says what to do first, and a marker stands over Grandmother's chest.
    EXPECT_TRUE(Tasks().IsAcceptTask(kLetterTask));
    EXPECT_TRUE(game.Sees("外婆的信"));
    EXPECT_TRUE(game.Sees("读外婆的信"));
    game.Pass(1);
    EXPECT_TRUE(Marked("OpenChest"));
    game.Screenshot("journeys/story_01_home");

    // The chest holds the letter, food, bandages, a seed and some coins; she takes them all, and reads the letter.
    WalkTo(kBeforeTheChest);
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Collect); });
    game.Screenshot("journeys/story_02_chest");
    for (int i = 0; i < 10 && !game.Shown("ScrollList_Drop").GetAllInChildren<CUIMaterialItem>().empty(); ++i) {
        auto listSlot = game.Shown("ScrollList_Drop").GetAllInChildren<CUIMaterialItem>();
        const auto pSlot = std::ranges::find_if(
            listSlot, [](CUIMaterialItem* p) { return p->GetNode().IsActiveInHierarchy() && p->GetData(); });
        if (pSlot == listSlot.end()) break;
        game.Click((*pSlot)->GetNode());
        game.Step(3);
    }
    EXPECT_EQ(Bag(kLetter), 1);
    game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Letter); });
    game.Screenshot("journeys/story_03_letter");
    game.Click("UI_Game_Letter/Bt_Close");

    // Closing it brings the homecoming: two lines over the valley, and what Ahe says to the yard.
    ListenToTheEnd();
    game.StepUntil([] { return Tasks().IsFinishTask(kLetterTask); }, 15);
    // Then the first thing to do: wood and stones lying about the yard.
    ListenToTheEnd();
    ASSERT_TRUE(Tasks().IsAcceptTask(kGatherTask));
    game.Pass(1);
    EXPECT_EQ(Yard(), 30);
    EXPECT_TRUE(game.Sees("捡柴拾石"));
    EXPECT_TRUE(Marked("BranchesMark"));
    game.Screenshot("journeys/story_04_gather");

    Gather(kWood, 2);
    game.Screenshot("journeys/story_05_picked_up");
    Gather(kWood, 4);
    Gather(kStone, 2);
    game.StepUntil([] { return Tasks().IsFinishTask(kGatherTask); }, 3);

    // The marker moves to the plot up the path, where the workbench goes up.
    game.StepUntil([] { return Yard() == 40; }, 3);
    EXPECT_TRUE(game.Sees("搭工作台"));
    EXPECT_TRUE(Marked("BenchMark"));
    WalkTo(kBenchPlot);
    Build(kWorkbench);
    game.Screenshot("journeys/story_06_workbench");
    saves->listEvent.clear();
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kBenchTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kClubTask));

    // The game saved when the workbench stood; she quits, and the yard is as she left it when she comes back.
    QuitAfterTheSaveAndComeBack();
    EXPECT_TRUE(Tasks().IsAcceptTask(kClubTask));
    EXPECT_EQ(Yard(), 50);
    EXPECT_TRUE(game.Sees("做根木棒"));

    // More wood and the grass from beside the gate and out of it make a club.
    Gather(kWood, 3);
    Gather(kFibre, 2);
    OpenTheWorkbench();
    game.Screenshot("journeys/story_07_make_window");
    Make(kClub);
    CloseTheMakingWindow();

    // She takes it in hand from the bag; the first weapon in the hand brings its tutorial.
    TakeInHand(kClub);
    // With the club in her hand the task is done at once, and she says how to use it.
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kClubTask));
    CloseTheBag();
    CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipNear);

    // A campfire on the plot east of the path.
    game.StepUntil([] { return Yard() == 60; }, 3);
    EXPECT_TRUE(Marked("FireMark"));
    // Wood for the fire and one more for the roast, and stones to ring it.
    Gather(kWood, 4);
    Gather(kStone, 3);
    GoIn();
    WalkTo(kFirePlot);
    Build(kCampfire);
    EXPECT_TRUE(Tasks().IsFinishTask(kFireTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoastTask));

    // Out of the gate and into the woods to the boar, which she fells with the club.
    game.StepUntil([] { return Yard() == 70; }, 3);
    EXPECT_TRUE(Marked("BoarMark"));
    engine::Node& boar = *engine::Scenes::FindNode("Boar");
    IFightObj& boarFight = *boar.Get<CEntity>()->fightObj;
    GoOut();
    WalkTo({10.5f, 6.8f});
    for (int nSwing = 0; nSwing < 40 && !boarFight.IsDead(); ++nSwing) {
        if (PlanarDistance(hero->GetNode().Position(), boar.Position()) > 1.1f)
            WalkTo(engine::Vec2(boar.Position()), 0.9f);
        SwingAt(boar);
        if (nSwing == 2) game.Screenshot("journeys/story_08_boar");
    }
    ASSERT_TRUE(boarFight.IsDead());
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);
    // What the boar gives goes straight into the bag.
    EXPECT_GE(Bag(kRawMeat), 2);

    // Back at the fire, the meat roasts; then she eats it from the bag.
    GoIn();
    WalkTo(kFirePlot);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Make));
    saves->listEvent.clear();
    Make(kRoastMeat);
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kRoastTask));
    CloseTheMakingWindow();
    const int nHunger = hero->lifePart->GetCurHungry();
    OpenInTheBag("Tab_Food", kRoastMeat);
    game.Click("Bt_Use");
    game.Step(5);
    EXPECT_GT(hero->lifePart->GetCurHungry(), nHunger);
    CloseTheBag();

    QuitAfterTheSaveAndComeBack();
    EXPECT_TRUE(Tasks().IsAcceptTask(kToolsTask));
    game.StepUntil([] { return Yard() == 80; }, 3);
    EXPECT_TRUE(game.Sees("斧头和弹弓"));

    // An axe and a slingshot at the workbench; the slingshot goes into the hand.
    Gather(kWood, 4);
    Gather(kStone, 2);
    Gather(kFibre, 5);
    OpenTheWorkbench();
    Make(kStoneAxe);
    Make(kSlingshot);
    CloseTheMakingWindow();
    TakeInHand(kSlingshot);

    // Off to the forest next: the dialogue says how, and the marker stands on the signpost.
    ListenToTheEnd();
    CloseTheBag();
    CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipFar);
    EXPECT_TRUE(Tasks().IsFinishTask(kToolsTask));
    EXPECT_TRUE(Tasks().IsAcceptTask(kForestTask));
    game.StepUntil([] { return Yard() == 90; }, 3);
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_TRUE(game.Sees("松风林"));
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);
    game.Screenshot("journeys/story_09_off_to_the_forest");

    // In the forest: wood from the clearing and a pine beside it, and grass that a tent will want.
    SetOutFrom(kForest, "松风林");
    setPickedUp.clear();
    GatherHere(kWood, 4, kForestBranches);
    WalkTo({29.6f, 10.4f});
    Operate();
    const int nWood = Bag(kWood);
    game.StepUntil([&] { return Bag(kWood) > nWood; }, 15);
    GatherHere(kWood, 10, kForestBranches);
    GatherHere(kFibre, 11, kForestGrass);
    game.Screenshot("journeys/story_10_forest");

    // Old Pine about his cabin: she speaks to him, and he tells her to help herself from the chest behind it.
    WalkTo({14.6f, 10});
    WalkTo({14.6f, 13.4f});
    for (int i = 0; i < 6 && !IsWndVisible(eUIWnd::UI_Common_Dialog); ++i) {
        WalkTo(engine::Vec2(OldPine().Position()) + engine::Vec2{0.6f, -0.4f}, 0.4f);
        game.Pass(0.3f);
        if (game.IsShown("Joystick_Operate")) game.Click("Joystick_Operate");
        game.Pass(1);
    }
    game.Screenshot("journeys/story_11_old_pine");
    ListenToTheEnd();
    EXPECT_EQ(StoryState(kOldPineMeets), 20);
    // The map of the quarry is in it.
    WalkTo({8.6f, 14});
    WalkTo({7.4f, 15});
    Operate();
    game.StepUntil([] { return StoryState(kOldPinesChest) == 20; }, 4);
    EXPECT_EQ(Bag(kQuarryMap), 1);
    game.StepUntil([] { return Tasks().IsFinishTask(kForestTask); }, 2);
    // A map is worth a card of its own, which she puts away.
    game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
    game.Pass(1);
    game.Screenshot("journeys/story_12_quarry_map");
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);

    // Lantern Town next, where Aunt Gui waits at her stall.
    BackHome();
    EXPECT_TRUE(game.Sees("灯笼镇"));
    WalkTo({17.2f, 10.6f});
    SettingOutJourney::WalkTo({17.2f, 9.9f}, 0.15f);
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == kTown && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); }, 2);
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.StepUntil([] { return IsIn(kTown); }, 15);
    WaitForTheHud();
    game.StepUntil([] { return StoryState(kWelcome) == 20; }, 3);
    EXPECT_TRUE(Marked("GuiMark"));
    const int nCoins = Bag(kCoin);
    WalkTo({12.8f, 9.5f});
    Operate();
    game.Screenshot("journeys/story_13_aunt_gui");
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kTownTask));
    EXPECT_EQ(Bag(kCoin), nCoins + 20);
    ASSERT_TRUE(Tasks().IsAcceptTask(kTentTask));

    // Home to put up a tent by the east fence: cloth and rope first, from the grass.
    BackHome();
    game.StepUntil([] { return Yard() == 100; }, 4);
    EXPECT_TRUE(Marked("TentMark"));
    Gather(kFibre, 11);
    OpenTheWorkbench();
    Make(kCloth);
    Make(kCloth);
    Make(kRope);
    CloseTheMakingWindow();
    Gather(kWood, 6);
    WalkTo({27, 18.4f});
    Build(kTent);
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kTentTask));
    ASSERT_TRUE(Tasks().IsAcceptTask(kHireTask));

    QuitAfterTheSaveAndComeBack();
    EXPECT_TRUE(game.Sees("雇个帮手"));

    // Dashu waits by the square now, and comes for his fee and an axe to work with.
    WalkTo({17.2f, 10.6f});
    SettingOutJourney::WalkTo({17.2f, 9.9f}, 0.15f);
    Operate();
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == kTown && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); }, 2);
    game.Click("UI_Game_GoOutMapDesc/Bt_Go");
    game.StepUntil([] { return IsIn(kTown); }, 15);
    WaitForTheHud();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    EXPECT_TRUE(Marked("LoggerMark"));
    WalkTo({7.8f, 8.8f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    game.Screenshot("journeys/story_14_hire");
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kHireTask));
    // And Aunt Gui has a map of the quarry for those who have none; Ahe has Old Pine's.
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
    // His window has come up: she hands him the stone axe to work with.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    game.Click("UI_Game_Worker/Slot_Shortcut");
    game.Step(3);
    for (auto* pRow : game.Shown("ScrollList_Change").GetAllInChildren<CUIWorkerChangeItem>()) {
        if (!pRow->GetNode().IsActiveInHierarchy()) continue;
        game.Click(pRow->GetNode());
        break;
    }
    game.Step(3);
    EXPECT_EQ(Bag(kStoneAxe), 0) << "Dashu has the axe";
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); });
    EXPECT_TRUE(game.Sees("老采石场"));
    game.Screenshot("journeys/story_15_to_the_quarry");
}

}  // namespace
