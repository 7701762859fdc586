#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "core/game_system.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/timeline/director.h"
#include "manning_guns.h"
#include "presentation/timeline_mgr.h"
#include "story/fsm/fsm_system.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "world/scene_system.h"

namespace {

using engine::Key;

constexpr int kLairTask = 116;

constexpr int kYardStory = 10101;
constexpr int kYardGoesNorth = 130;
constexpr int kDashuWorks = 50;
constexpr int kGuiWaitsForTheHeart = 60;
constexpr int kTheEnd = 80;
constexpr int kCanker = 207;
/// The canker's mound in the middle of the works, and how near she goes to it after a foe before she waits for it.
constexpr engine::Vec2 kCankerAt{18, 23.6f};
constexpr float kClearOfTheCanker = 6.5f;

// The bridge: the gun in its nest, and the Sergeant's chest by the west sandbags.
constexpr engine::Vec2 kGun{16, 7.6f};
constexpr engine::Vec2 kBelowTheNest{16, 2.8f};
constexpr int kDefence = 17004;
constexpr int kChestOpen = 60;
constexpr int kChestEmptied = 70;
/// What Ahe has made by the time the road is open, and what of it she wears.
constexpr std::pair<int, int> kGearByTheRoad[] = {{1003, 1}, {2102, 1}, {4101, 10}, {4021, 3}};
constexpr int kWornByTheRoad[] = {1003, 2102};
/// The waterworks, cleared one part after the other: the ways in through the broken wall to each, and who keeps it.
/// The last is the way up the west of the works, past the canker, to the settling hall.
constexpr engine::Vec2 kToTheGateway[] = {{18, 8.4f}, {18, 10.6f}};
constexpr engine::Vec2 kToTheEastYard[] = {{18, 8.4f}, {18, 11}, {20.4f, 14}};
constexpr engine::Vec2 kToThePumpHouse[] = {{18, 8.4f}, {18, 11}, {13, 12}, {11.4f, 13}};
constexpr engine::Vec2 kToTheHallGate[] = {{18, 8.4f}, {18, 11}, {13, 12}, {12.6f, 20}, {13.4f, 26.4f}};
constexpr engine::Vec2 kUpTheWorks[] = {{18, 8.4f},     {18, 11}, {13, 12},   {12.6f, 20},
                                        {13.4f, 26.4f}, {18, 28}, {18, 30.4f}};
struct sPartOfTheWorks {
    std::span<const engine::Vec2> way;
    std::initializer_list<std::string_view> keepers;
    /// The picture taken as she first sets out on the last of the way.
    const char* szShot = nullptr;
};
constexpr int kLairStory = 18001;
constexpr int kMotherDead = 20;
/// How often she sets out from the wall for each part.
constexpr int kTries = 6;
/// How near a foe comes before she turns to fight it, and how near she must be to strike. Mid-fight she binds her
/// wounds below some hit points; between fights she falls back below others, and goes into the hall only fresh.
constexpr float kCloseEnoughToFight = 3;
constexpr float kSwingReach = 1.8f;
constexpr int kBindBelowHP = 60;
constexpr int kBindBelowHPByTheMother = 80;
constexpr int kFallBackBelowHP = 90;
constexpr float kFreshEnough = 0.85f;
constexpr engine::Vec2 kArrival{18, 6.4f};
/// Down the road from the wall, out of the reach of her search for foes into the works.
constexpr engine::Vec2 kOutOfReachOfTheWorks{18, 2.4f};
/// Seconds at most that she waits there for the last of the blight to give her up.
constexpr int kWaitForTheLastFoe = 30;
/// The south wall of the works, and where it is broken open.
constexpr float kTheWall = 9.4f;
constexpr engine::Vec2 kTheBreak{18, 8.4f};
constexpr int kRotmother = 220;
/// What a bandage puts on her while it mends.
constexpr int kMending = 301;

/// The nearest of the living creatures of the blight within that distance that are after her, or none.
engine::Node* FoeNear(const CEntity& hero, float fWithin) {
    engine::Node* pNearest = nullptr;
    for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
        if (pFight->CampID() != kBlightCamp || pFight->IsDead() || !pFight->GetNode().IsActiveInHierarchy()) continue;
        // The canker never leaves the ground it grew from: she keeps clear of it rather than fight it.
        if (pFight->GetCurTarget() != &hero || pFight->GetNode().Get<CEntity>()->nConfigID == kCanker) continue;
        const float fDist = PlanarDistance(pFight->GetNode().Position(), hero.GetNode().Position());
        if (fDist < fWithin) {
            fWithin = fDist;
            pNearest = &pFight->GetNode();
        }
    }
    return pNearest;
}

/// The bridge and the waterworks lie in the north of the valley, off the map as it opens.
constexpr float kDragToTheBridge = 450;

}  // namespace

void StoryJourney::HoldTheBridge() {
    // From wherever the road left her: home first, where the marker stands on the signpost again.
    if (!IsIn(kHome)) BackHome();
    ASSERT_TRUE(Tasks().IsAcceptTask(kBridgeTask));
    game.StepUntil([] { return Yard() == kYardGoesNorth; }, 3);
    SetOutBySignpost(kBridge, "断桥哨卡", kDragToTheBridge, "GunMark");
    game.Screenshot("journeys/story_late_01_bridge");

    // Up the road into the nest, which puts her behind the gun.
    game.Hold(Key::W);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_Turret); }, 6);
    game.Release(Key::W);
    game.Pass(0.3f);
    for (const char* szWave : {"FirstWave", "SecondWave", "ThirdWave"}) {
        // The later waves come after a lull.
        game.StepUntil([&] { return !Living(szWave).empty(); }, 10);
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
    EXPECT_TRUE(Marked("ChestMark"));
    WalkTo(kBelowTheNest);
    // To its north side she goes round its west end, away from the gun's nest east of it, which she would step into.
    constexpr sSide kNorthRoundTheWest{kNorth.szName, kNorth.v2Out, kNorth.key, engine::Vec2{-2, 0}};
    ComeUpFrom({kSouth, kWest, kNorthRoundTheWest}, "OpenChest", "ChestMark",
               [] { return StoryState(kDefence) == kChestEmptied; });
    EXPECT_EQ(Bag(kLairMap), 1);
    // The map's card comes up; she puts it away.
    game.StepUntil([&] { return game.IsShown("Panel_Map/Card/Bt_Close"); }, 10);
    game.Pass(1);
    game.Screenshot("journeys/story_late_04_lair_map");
    game.Click("Panel_Map/Card/Bt_Close");
    game.StepUntil([&] { return !game.IsShown("Panel_Map/Card"); }, 3);
    // A straggler of the waves may still be after her: she cuts it down before she turns for home.
    while (engine::Node* pFoe = FoeNear(*hero, kCloseEnoughToFight + 3)) FightDown(*pFoe);
}

void StoryJourney::SetOutBySignpost(int nSceneID, std::string_view szName, float fDragUp, std::string_view szMark) {
    // At home the marker stands on the signpost and the task panel names the place.
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_TRUE(game.Sees(szName));
    WalkTo({17.2f, 10.6f});
    SetOutFor(nSceneID, szName, fDragUp);
    WaitForTheHud();
    game.Pass(1);
    EXPECT_TRUE(Marked(szMark));
}

void StoryJourney::KillTheRotmother() {
    EXPECT_TRUE(Systems().sceneSystem->GetScene(kBridge)->bOwn());
    EXPECT_EQ(Bag(kLairMap), 1);
    // North by the signpost with the Sergeant's map.
    ASSERT_TRUE(Tasks().IsAcceptTask(kLairTask));
    SetOutBySignpost(kLair, "灰枯巢穴", kDragToTheNorth, "MotherMark");
    game.Screenshot("journeys/story_late_05_waterworks");

    // Part by part, as the works open up before her: the vines at the way in, the walkers of the east yard, the caller
    // at the pump house, the avenger at the hall gate, and last the Rotmother in her hall. Past the canker, whose
    // brood never end, she only goes.
    engine::Node& mother = *engine::Scenes::FindNode("Rotmother");
    const auto isDown = [&] { return mother.Get<CEntity>()->fightObj->IsDead(); };
    const sPartOfTheWorks listPart[] = {
        {kToTheGateway, {"VineWest", "VineEast"}},
        {kToTheEastYard, {"Walker", "Thorned", "Shelled"}},
        {kToThePumpHouse, {"Caller"}},
        {kToTheHallGate, {"Avenger"}},
        {kUpTheWorks, {"Rotmother"}, "journeys/story_late_06_rotmother"},
    };
    std::size_t nReached = 0;
    for (const sPartOfTheWorks& part : listPart) {
        // Between the parts she falls back to the wall, to get her breath back.
        if (&part != listPart) FallBackToTheWall((&part - 1)->way, nReached);
        nReached = ClearThePart(part.way, part.keepers, part.szShot);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(isDown());
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);
    game.StepUntil([] { return StoryState(kLairStory) == kMotherDead; }, 3);
    EXPECT_TRUE(Marked("MotherMark"));

    // Where she fell, her heart is cut out of her: whatever is left of the brood first, then she goes over to her.
    // She goes up to the body from where she stands: where the Rotmother fell against a wall of the hall, its other
    // side cannot be reached.
    while (engine::Node* pFoe = FoeNear(*hero, kCloseEnoughToFight)) FightDown(*pFoe);
    const engine::Vec2 v2Body(mother.Position());
    const engine::Vec2 v2FromBody = Where() - v2Body;
    const engine::Vec2 v2Side = glm::length(v2FromBody) > 0.01f ? glm::normalize(v2FromBody) : engine::Vec2{0, -1};
    WalkRoundWithKeys(game, hero->GetNode(), v2Body + v2Side * 0.6f, {.fReach = 0.3f});
    Operate();
    game.StepUntil([&] { return Bag(kHeart) == 1; }, 5);
    // The screen goes dark while she cuts it out.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 2);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 5);
    game.Screenshot("journeys/story_late_07_heart");
    game.StepUntil([] { return Tasks().IsFinishTask(kLairTask); }, 5);
    // Out of the works, away from the canker and whatever else still wants her, before she goes home: down the road,
    // out of reach of anything left in the works that she would still go for, she waits until nothing is after her.
    FallBackToTheWall(kUpTheWorks, nReached);
    WalkRoundWithKeys(game, hero->GetNode(), kOutOfReachOfTheWorks, {.fReach = 0.4f});
    for (int i = 0; i < kWaitForTheLastFoe && hero->fightObj->GetState() != CFightObj::eFightObjState::Idle; ++i) {
        if (engine::Node* pFoe = FoeNear(*hero, kCloseEnoughToFight * 4)) FightDown(*pFoe);
        if (HasFatalFailure()) return;
        game.Pass(1);
    }
}

std::size_t StoryJourney::ClearThePart(std::span<const engine::Vec2> way,
                                       std::initializer_list<std::string_view> keepers, const char* szShot) {
    const auto nextKeeper = [&]() -> engine::Node* {
        for (const std::string_view szKeeper : keepers) {
            engine::Node* pKeeper = engine::Scenes::FindNode(szKeeper);
            if (pKeeper && !pKeeper->Get<CEntity>()->fightObj->IsDead()) return pKeeper;
        }
        return nullptr;
    };
    for (int nTry = 0; nTry < kTries; ++nTry) {
        if (!nextKeeper()) return 0;
        std::size_t nReached = 0;
        for (; nReached < way.size() && !Worn(); ++nReached) {
            if (szShot && nReached + 1 == way.size()) game.Screenshot(std::exchange(szShot, nullptr));
            FightTheWayTo(way[nReached]);
            if (HasFatalFailure()) return 0;
        }
        // At the end of the way, and only fresh, she goes at them one after the other.
        if (nReached == way.size() && hero->fightObj->GetCurHPPercent() >= kFreshEnough) {
            for (engine::Node* pKeeper = nextKeeper(); pKeeper && !Worn(); pKeeper = nextKeeper()) {
                FightDown(*pKeeper);
                if (HasFatalFailure()) return 0;
            }
        }
        if (!nextKeeper()) return nReached;
        EXPECT_FALSE(hero->fightObj->IsDead());
        FallBackToTheWall(way, nReached);
        if (HasFailure()) return 0;
    }
    ADD_FAILURE() << *keepers.begin() << " still stands after " << kTries << " tries";
    return 0;
}

void StoryJourney::FallBackToTheWall(std::span<const engine::Vec2> way, std::size_t nReached) {
    if (hero->fightObj->GetCurHP() < kBindBelowHP && Bag(kBandage) > 0) BindTheWounds();
    while (nReached > 0) WalkRoundWithKeys(game, hero->GetNode(), way[--nReached], {.fReach = 0.4f});
    WalkRoundWithKeys(game, hero->GetNode(), kArrival, {.fReach = 0.4f});
    // What followed her out is fought there, and she gets her breath back.
    for (int i = 0; i < 120 && hero->fightObj->GetCurHPPercent() < 0.95f; ++i) {
        if (engine::Node* pFoe = FoeNear(*hero, kCloseEnoughToFight + 3)) FightDown(*pFoe);
        if (HasFatalFailure()) return;
        game.Pass(1);
    }
    // Rest alone does not close her wounds: still worn after it, she binds them and lets the bandage do its work.
    if (Worn() && Bag(kBandage) > 0) {
        BindTheWounds();
        game.StepUntil([&] { return !hero->buffPart->HaveBuff(kMending); }, 12);
    }
}

void StoryJourney::FightTheWayTo(engine::Vec2 v2To) {
    for (int nLeg = 0; nLeg < 60; ++nLeg) {
        // A fight may have taken her outside along the wall: she comes back to the break in it.
        if (Where().y < kTheWall && v2To.y > kTheWall && std::abs(Where().x - kTheBreak.x) > 1.5f) {
            WalkRoundWithKeys(game, hero->GetNode(), {Where().x, kTheBreak.y - 1}, {.fReach = 0.4f});
            WalkRoundWithKeys(game, hero->GetNode(), kTheBreak, {.fReach = 0.4f});
        }
        if (engine::Node* pFoe = FoeNear(*hero, kCloseEnoughToFight)) {
            FightDown(*pFoe);
            if (HasFatalFailure()) return;
            // Worn and with no bandages left, she falls back rather than fight on.
            if (Worn() && Bag(kBandage) == 0) return;
            continue;
        }
        if (Worn()) return;
        if (glm::length(v2To - Where()) < 0.4f) return;
        WalkRoundWithKeys(game, hero->GetNode(), v2To,
                          {.fReach = 0.3f, .stop = [&] { return FoeNear(*hero, kCloseEnoughToFight) != nullptr; }});
    }
    FAIL() << "could not fight the way to " << v2To.x << ", " << v2To.y << " from " << Where().x << ", " << Where().y;
}

void StoryJourney::FightDown(engine::Node& foe) {
    IFightObj& fight = *foe.Get<CEntity>()->fightObj;
    for (int nSwing = 0; nSwing < 200 && !fight.IsDead(); ++nSwing) {
        ASSERT_FALSE(hero->fightObj->IsDead()) << "she fell fighting " << foe.Path();
        // She binds her wounds when they run deep; against the Rotmother, whose brood burst, sooner.
        const bool bMother = foe.Get<CEntity>()->nConfigID == kRotmother;
        const int nHP = hero->fightObj->GetCurHP();
        if (nHP < (bMother ? kBindBelowHPByTheMother : kBindBelowHP) && Bag(kBandage) > 0) BindTheWounds();
        // Her brood come at her while she fights the Rotmother: each is cut down first, before it can burst.
        if (bMother)
            if (engine::Node* pBrood = FoeNear(*hero, kCloseEnoughToFight); pBrood && pBrood != &foe)
                FightDown(*pBrood);
        // Worn with no bandages left, she runs out of the hall, where the Rotmother lets her go, and comes back fresh.
        if (bMother && hero->fightObj->GetCurHP() < kBindBelowHP && Bag(kBandage) == 0) return;
        if (PlanarDistance(hero->GetNode().Position(), foe.Position()) > kSwingReach) StepUpTo(foe);
        SwingAt(foe);
        if (fight.IsDead()) break;
    }
}

void StoryJourney::StepUpTo(const engine::Node& foe) {
    // A foe on the move may keep out of reach: after a moment she strikes from where she got to.
    for (int nStep = 0; nStep < 12 && PlanarDistance(hero->GetNode().Position(), foe.Position()) > kSwingReach * 0.7f;
         ++nStep) {
        const engine::Vec2 v2Left = engine::Vec2(foe.Position()) - Where();
        // She does not follow a foe onto the canker's ground, where its brood come up: she lets it come back to her.
        if (glm::length(kCankerAt - Where()) < kClearOfTheCanker &&
            glm::length(kCankerAt - engine::Vec2(foe.Position())) < glm::length(kCankerAt - Where()))
            return;
        const bool bAcross = std::abs(v2Left.x) > std::abs(v2Left.y);
        game.HoldFor(bAcross ? (v2Left.x > 0 ? Key::D : Key::A) : (v2Left.y > 0 ? Key::W : Key::S), 0.12f);
    }
}

bool StoryJourney::Worn() const {
    return hero->fightObj->GetCurHP() < kFallBackBelowHP;
}

void StoryJourney::BindTheWounds() {
    // A fresh bandage over one that still mends only starts its ten seconds again: she waits for it to do its work.
    if (hero->buffPart->HaveBuff(kMending)) return;
    OpenInTheBag("Tab_Food", kBandage);
    game.Click("Bt_Use");
    game.Step(3);
    CloseTheBag();
}

void StoryJourney::TakeTheHeartToTown() {
    EXPECT_EQ(Bag(kHeart), 1);
    EXPECT_TRUE(Systems().sceneSystem->GetScene(kLair)->bOwn());
    // To town by the signpost, where Aunt Gui waits at her stall for the heart.
    ASSERT_TRUE(Tasks().IsAcceptTask(kHeartTask));
    EXPECT_TRUE(Marked("SignMark"));
    EXPECT_TRUE(game.Sees("回灯笼镇"));
    GoToTown();
    if (HasFatalFailure()) return;
    game.StepUntil([] { return StoryState(kWelcome) == kGuiWaitsForTheHeart; }, 3);
    EXPECT_TRUE(Marked("GuiMark"));

    // She hands it over, Aunt Gui tells how it ended, and the journey ends.
    ComeUpToTheTalkFromEverySide("GuiEnds", "GuiMark");
    game.Pass(1);
    game.Screenshot("journeys/story_late_08_the_heart");
    ListenToTheEnd();
    EXPECT_EQ(Bag(kHeart), 0);
    EXPECT_TRUE(Tasks().IsFinishTask(kHeartTask));
    if (IsWndVisible(eUIWnd::UI_Common_Dialog)) ListenToTheEnd();
    // That night the square sends its sky lanterns up for her; then the end.
    game.StepUntil([] { return CTimelineMgr::Instance() && CTimelineMgr::Instance()->IsPlaying(); }, 5);
    // A taper glows at the well while the lanterns are lit from it, and is gone once the last has gone up; the square
    // takes on their light as they rise.
    game.StepUntil([&] { return game.IsShown("Stage"); }, 3);
    const auto& rDirector = *game.Shown("Stage").Get<engine::Director>();
    const auto alpha = [&](std::string_view path) {
        return game.Shown(path).Get<engine::SpriteRenderer>()->GetColor().a;
    };
    game.StepUntil([&] { return rDirector.PlayTime() >= 3.2f; }, 5);
    ASSERT_TRUE(game.IsShown("Stage/Taper"));
    EXPECT_NEAR(alpha("Stage/Taper/Flame"), 0.667f, 0.01f);
    EXPECT_NEAR(alpha("Stage/Taper/Halo"), 0.667f, 0.01f);
    EXPECT_NEAR(alpha("Stage/Skyglow"), 0.251f, 0.01f);
    game.Screenshot("journeys/story_late_09_lanterns_lit");
    game.StepUntil([&] { return rDirector.PlayTime() >= 7; }, 5);
    EXPECT_FALSE(game.IsShown("Stage/Taper"));
    game.Screenshot("journeys/story_late_09_sky_lanterns");
    EXPECT_LT(PlanarDistance(hero->GetNode().Position(), engine::Vec3{16, 13.4f, 0}), 0.1f) << "before the well";
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_End_NoSaveExit); }, 15);
    EXPECT_EQ(StoryState(kWelcome), kTheEnd);
    game.Pass(2);
    game.Screenshot("journeys/story_late_10_the_end");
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

TEST_F(StoryJourney, FromTheBridgeToTheEndScreen) {
    StartTheStory();
    StandInForTheStoryUpToTheRoad(game);
    QuitAfterTheSaveAndComeBack();

    HoldTheBridge();
    // Home from the bridge, where the game saves; she quits, and the bridge is still hers when she comes back.
    BackHome();
    QuitAfterTheSaveAndComeBack();
    KillTheRotmother();
    // Home from the waterworks, where the game saves; she quits, and comes back with the heart in her bag.
    BackHome();
    QuitAfterTheSaveAndComeBack();
    TakeTheHeartToTown();
}

}  // namespace
