#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "engine/input/input.h"
#include "manning_guns.h"
#include "story/fsm/fsm_system.h"
#include "story_journey.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

constexpr int kHome = 101;
constexpr int kQuarry = 130;
constexpr int kRoad = 160;
constexpr int kBridge = 170;

constexpr int kRoadTask = 114;
constexpr int kBridgeTask = 115;
constexpr int kLairTask = 116;

constexpr int kRoadMap = 8102;
constexpr int kBridgeMap = 8103;
constexpr int kLairMap = 8104;
constexpr int kDashu = 1002;
constexpr int kYardStory = 10101;
constexpr int kYardGoesNorth = 130;
constexpr int kDashuWorks = 50;

// The bridge: the gun in its nest, and the Sergeant's chest by the west sandbags.
constexpr engine::Vec2 kGun{16, 7.6f};
constexpr engine::Vec2 kBelowTheNest{16, 2.8f};
constexpr engine::Vec2 kBeforeTheSergeantsChest{12.4f, 5};
constexpr int kDefence = 17004;
constexpr int kChestOpen = 60;
constexpr int kChestEmptied = 70;
/// What Ahe has made by the time the road is open, and what of it she wears.
constexpr std::pair<int, int> kGearByTheRoad[] = {{1003, 1}, {2102, 1}, {4101, 6}, {4021, 3}};
constexpr int kWornByTheRoad[] = {1003, 2102};
/// The bridge lies in the north of the valley, off the map as it opens.
constexpr float kDragToTheBridge = 450;

}  // namespace

void StoryJourney::HoldTheBridge() {
    // From wherever the road left her: home first, where the marker stands on the signpost again.
    if (!IsIn(kHome)) BackHome();
    ASSERT_TRUE(Tasks().IsAcceptTask(kBridgeTask));
    game.StepUntil([] { return Yard() == kYardGoesNorth; }, 3);
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_TRUE(game.Sees("断桥哨卡"));
    WalkTo({17.2f, 10.6f});
    SetOutFor(kBridge, "断桥哨卡", kDragToTheBridge);
    WaitForTheHud();
    game.Pass(1);
    game.Screenshot("journeys/story_late_01_bridge");

    // Up the road into the nest, which puts her behind the gun.
    game.Hold(Key::W);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_Turret); }, 6);
    game.Release(Key::W);
    game.Pass(0.3f);
    for (const char* szWave : {"FirstWave", "SecondWave", "ThirdWave"}) {
        ASSERT_TRUE(RepelWithTheGun(game, kGun, szWave, 60)) << szWave << " still stands";
        game.Pass(1);
        if (std::string_view(szWave) == "SecondWave") game.Screenshot("journeys/story_late_02_shellback");
    }
    game.StepUntil([] { return StoryState(kDefence) == kChestOpen; }, 5);
    EXPECT_TRUE(Systems().sceneSystem->GetScene(kBridge)->bOwn());
    // The Sergeant says the bridge has held and where the Greyrot's nest lies; then Ahe thinks of the waterworks.
    game.Screenshot("journeys/story_late_03_held");
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsFinishTask(kBridgeTask));
    ListenToTheEnd();
    EXPECT_TRUE(Tasks().IsAcceptTask(kLairTask));
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);

    // Away from the gun, and over to the Sergeant's chest for the map of the way north.
    for (int i = 0; i < 3 && IsWndVisible(eUIWnd::UI_Game_Input_Turret); ++i) {
        game.Press(Key::Escape);
        game.Pass(0.5f);
    }
    ASSERT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_Turret));
    WalkTo(kBelowTheNest);
    WalkTo(kBeforeTheSergeantsChest);
    Operate();
    game.StepUntil([] { return StoryState(kDefence) == kChestEmptied; }, 5);
    EXPECT_EQ(Bag(kLairMap), 1);
    // The map's card comes up; she puts it away.
    game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
    game.Pass(1);
    game.Screenshot("journeys/story_late_04_lair_map");
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);
}

namespace {

/// Stands in for tasks 101 to 114, which the whole journey plays: the world as they leave it, with what the story
/// has given Ahe by then and the gear that she can have made with it, and the game saved. Nothing but this grants.
void StandInForTheStoryUpToTheRoad(Game& game) {
    CEntity& hero = *CGameSceneMgr::GetCurrentCharacterEntity();
    ITaskSystem& tasks = *Systems().taskSystem;
    for (int nTask = 101; nTask <= kRoadTask; ++nTask) {
        tasks.RemoveAcceptTask(nTask);
        tasks.AddFinishTask(nTask);
    }
    tasks.AddAcceptTask(kBridgeTask);
    Systems().FSMSystem->GetData(kYardStory)->SetState(kYardGoesNorth);
    Systems().FSMSystem->GetData(kWelcome)->SetState(kDashuWorks);
    Systems().workerSystem->AddWorker(kDashu);
    for (int nSceneID : {kQuarry, kRoad}) Systems().sceneSystem->GetScene(nSceneID)->SetOwn(true);

    IContainerSystem& containers = *Systems().containerSystem;
    const auto give = [&](int nConfigID, int nCount) {
        containers.AddMaterialToContainer(hero.nCustomID, eContainerTypeEnum::Bag, nConfigID, nCount, true);
    };
    for (int nMapID : {kQuarryMap, kRoadMap, kBridgeMap}) give(nMapID, 1);
    for (const auto& [nConfigID, nCount] : kGearByTheRoad) give(nConfigID, nCount);
    IEquipmentSystem& equipment = *Systems().equipmentSystem;
    for (int nWorn : kWornByTheRoad) {
        const auto listItem = containers.GetMaterielByConfigID(hero.nCustomID, eContainerTypeEnum::Bag, nWorn);
        ASSERT_FALSE(listItem.empty());
        equipment.EquipEquipment(listItem[0]->UID(), hero.nCustomID, hero.nCustomID);
    }
    // The club's tutorial was seen long ago.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear); }, 3);
    game.Press(Key::Escape);
    CGameSystem::Instance().SaveToDB([](bool) {}, false);
}

TEST_F(StoryJourney, HoldsTheBridgeAndTakesTheMapOfTheWaterworks) {
    StandInForTheStoryUpToTheRoad(game);
    QuitAfterTheSaveAndComeBack();

    HoldTheBridge();
    EXPECT_TRUE(Tasks().IsAcceptTask(kLairTask));
}

}  // namespace
