/*
 * Checks journeys between scenes, the reload of the whole game world and the records that are
 * saved for each scene. A journey with a loading window leaves the old scene behind it, starts the
 * new one and then fades the window out, so tests step frames until both the scene and the window
 * have settled. The Travel tests mostly run the full game from home, while SceneRecords has the
 * scene system alone and works on its records without travelling.
 */
#include "world/scene_system.h"
#include "support/game/ids.h"

#include "combat/entity.h"
#include "core/client_global.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "save/db_game_world.h"
#include "save/db_server.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

ISceneSystem& Scenes() {
    // Fetched anew at each call, since a reload replaces the systems. The pointer can be empty
    // meanwhile, which is why the waits after a reload test it before they call this.
    return *Systems().sceneSystem;
}

bool IsLoadingShown() {
    return IsWndVisible(eUIWnd::UI_Common_Loading);
}

/// Nothing that a load takes is still held.
void ExpectNothingHeld() {
    EXPECT_FALSE(IsLoadingShown());
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(Events::Vote(eMSG::Vote_NotBlockInput));
}

class Travel : public GameTest {
protected:
    void Arrive(int nSceneID) {
        // The scene's id changes while the window is still up, so the id alone would end the wait
        // too early.
        game.StepUntil([&] { return Scenes().GetCurSceneID() == nSceneID && !IsLoadingShown(); });
    }
    void Go(int nSceneID, int nSpawnPointID = 0) {
        Scenes().LoadScene(nSceneID, nSpawnPointID, true, true, eLoadingColor::White);
        Arrive(nSceneID);
    }
};

TEST_F(Travel, ArrivingHomeSavesASecondLater) {
    CEventLog log({eMSG::GameWorldSave_Finish});
    game.ArriveHome();
    EXPECT_EQ(Scenes().GetCurSceneID(), kHome);
    EXPECT_TRUE(Scenes().GetScene(kHome)->bArrived());
    ExpectNothingHeld();

    game.StepUntil([&] { return !log.listEvent.empty(); }, 3);
    EXPECT_TRUE(CDBServer::IsDBExist());

    Go(kTown, 3);
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 3);
    game.Pass(2);
    // Two seconds in the town add no second save, so arriving there does not save as arriving home
    // does.
    EXPECT_EQ(log.listEvent.size(), 1U);
}

TEST_F(Travel, FiftyJourneysAndAReloadLeaveNothingBehind) {
    game.ArriveHome();
    // One round trip comes before the count, because a first visit makes records that stay.
    // Counting earlier would take those for a leak.
    Go(kTown);
    Go(kHome);
    game.Pass(2);
    const int nObjects = engine::LiveObjectCount();

    for (int nTrip = 0; nTrip < 25; ++nTrip) {
        Go(kTown);
        Go(kHome);
    }
    game.Pass(2);
    // 25 round trips are 50 journeys, so one object left behind by each would show up here as 50.
    EXPECT_EQ(engine::LiveObjectCount(), nObjects);
    ExpectNothingHeld();

    Scenes().ReloadGameWorld();
    // The wait runs while the systems are torn down and made again; the first condition shields
    // the call that follows it.
    game.StepUntil([] { return Systems().sceneSystem && Scenes().GetCurSceneID() == kHome && !IsLoadingShown(); });
    EXPECT_EQ(CGameSceneMgr::Instance()->nSceneID, kHome);
    EXPECT_TRUE(Systems().clockSystem);
    ExpectNothingHeld();
    // The town's story makes its record again on the first visit.
    Go(kTown);
    Go(kHome);
    game.Pass(2);
    EXPECT_EQ(engine::LiveObjectCount(), nObjects);
}

TEST_F(Travel, ASecondRequestWaitsForTheWindowOrIsDroppedWhileTheOldSceneIsLeft) {
    game.ArriveHome();
    Scenes().LoadScene(kTown, 3, true, true, eLoadingColor::White);
    // The first request is still leaving home, so this one is dropped for good: the town is
    // reached with spawn point 3, and 5 never appears.
    Scenes().LoadScene(kHome, 5, true, true, eLoadingColor::White);
    game.StepUntil([] { return Scenes().GetCurSceneID() == kTown; });
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 3);

    // The town has started, but its window still fades out.
    ASSERT_TRUE(IsLoadingShown());
    Scenes().LoadScene(kHome, 2, true, false, eLoadingColor::Black);
    // This request is kept but not begun: the spawn point stays 3 until the town's window is done,
    // and only then becomes 2.
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 3);
    Arrive(kHome);
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 2);
    // Time for any leftover request to show itself; the player must still be at home afterwards.
    game.Pass(3);
    EXPECT_EQ(Scenes().GetCurSceneID(), kHome);
    ExpectNothingHeld();
}

TEST_F(Travel, WithoutALoadingWindowARequestChangesNothing) {
    // Only the scene system is created, so there is no window that a load could wait for.
    CGameSystem::SetSystemList({{.construct = &ConstructSystem<CSceneSystem, &sGameSystems::sceneSystem>}});
    CGameSystem::Instance().Create();
    Scenes().LoadScene(kTown, 7, true, true, eLoadingColor::White);
    Scenes().ReloadGameWorld();
    game.Step(3);
    // The refused request must leave no trace: neither its spawn point 7 nor a changed time scale.
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 0);
    EXPECT_EQ(engine::Time::Scale(), 1);

    // Without the window the scene is left at once.
    CEventLog log({eMSG::Scene_Destroy_Start, eMSG::Scene_Destroy_Finish});
    Scenes().LoadScene(kTown, 7, false, false, eLoadingColor::White);
    // No frame passes between the request and this check, so both events are fired inside the call
    // itself.
    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Scene_Destroy_Start, eMSG::Scene_Destroy_Finish));
    EXPECT_EQ(Scenes().GetCurrentSpawnPointID(), 7);
    // The systems were created by hand above, so they are released by hand too.
    CGameSystem::Instance().Release();
}

TEST_F(Travel, AReloadWhoseHomeIsGoneGoesToTheShelter) {
    game.ArriveHome();
    Go(kTown);
    sDBGameWorld world;
    // No scene answers to 777. The reload has to fall back to kHome instead of waiting behind its
    // window for a scene that never comes.
    world.pNode_DBData = {.nShelterSceneID = 777};
    Scenes().LoadFromDB(world);
    Scenes().ReloadGameWorld();
    game.StepUntil([] { return Systems().sceneSystem && Scenes().GetCurSceneID() == kHome && !IsLoadingShown(); });
    ExpectNothingHeld();
}

class SceneRecords : public GameTest {
protected:
    SceneRecords() {
        CGameSystem::SetSystemList({{.construct = &ConstructSystem<CSceneSystem, &sGameSystems::sceneSystem>}});
        CClientGlobal::Instance().EnterGameWorld();
    }
    static std::vector<int> Saved(sDBGameWorld& world) {
        // A new data node and an empty list make each save stand alone, so a test can call this
        // repeatedly on one world.
        world.pNode_DBData.emplace();
        world.list_Scene.clear();
        Scenes().SaveToDB(world);
        std::vector<int> listID;
        for (const auto& node : world.list_Scene) listID.push_back(node.nSceneID);
        return listID;
    }
};

TEST_F(SceneRecords, OnlyMarkedRecordsAreSavedAndTheHomeDefaultsToTheShelter) {
    EXPECT_EQ(Scenes().GetScene(999), nullptr);
    EXPECT_EQ(Scenes().GetCurrentShelterSceneID(), kHome);
    // Asking for a known scene makes its record, but a record that was only looked up is not
    // saved.
    Scenes().GetScene(kTown);
    sDBGameWorld world;
    EXPECT_THAT(Saved(world), IsEmpty());
    // The getter above answers kHome, yet the save holds -1: the default is worked out when asked
    // and not stored.
    EXPECT_EQ(world.pNode_DBData->nShelterSceneID, -1);

    Scenes().GetScene(kTown)->RecordArrived();
    Scenes().SetCurrentShelterSceneID(999);
    EXPECT_THAT(Saved(world), ElementsAre(kTown));
    // The unknown id 999 was not taken over, so the saved value is still -1.
    EXPECT_EQ(world.pNode_DBData->nShelterSceneID, -1);
}

TEST_F(SceneRecords, LoadingDropsUnknownScenesAndEveryMorningTagsTheKnownOnes) {
    sDBGameWorld world;
    world.pNode_DBData = {.nShelterSceneID = kTown};
    world.list_Scene = {{.nSceneID = kTown, .bArrived = true, .bOwn = true}, {.nSceneID = 999, .bArrived = true}};
    Scenes().LoadFromDB(world);
    EXPECT_EQ(Scenes().GetCurrentShelterSceneID(), kTown);
    EXPECT_TRUE(Scenes().GetScene(kTown)->bOwn());
    // Scene 999 was in the loaded list but is not written back.
    EXPECT_THAT(Saved(world), ElementsAre(kTown));

    // This makes the home's record, so that the morning has two to tag.
    Scenes().GetScene(kHome);
    Events::Fire(eMSG::Clock_Day_Enter);
    EXPECT_TRUE(Scenes().GetScene(kHome)->bIsRefreshTag());
    EXPECT_TRUE(Scenes().GetScene(kTown)->bIsRefreshTag());
    // The tag alone is enough to get the home saved. It comes before the town although its record
    // was made later.
    EXPECT_THAT(Saved(world), ElementsAre(kHome, kTown));
}

TEST_F(SceneRecords, OwningFiresEveryTime) {
    CEventLog log({eMSG::Scene_ChangeOwnState});
    Scenes().GetScene(kTown)->SetOwn(true);
    // The state does not change here, but the event is fired again, so listeners must bear
    // repeats.
    Scenes().GetScene(kTown)->SetOwn(true);
    ASSERT_EQ(log.listPayload.size(), 2U);
    const auto* pChange = log.listPayload[1].Get<eMSG::sScene_ChangeOwnState>();
    ASSERT_TRUE(pChange);
    EXPECT_EQ(pChange->nSceneID, kTown);
    EXPECT_TRUE(pChange->bIsOwn);
}

}  // namespace

// A newcomer walked out of the town at its edge, and on into nothing: each place stops her at its edges, walled or not.
TEST_F(Travel, NoPlaceCanBeWalkedOutOfAtItsEdges) {
    game.ArriveHome();
    struct sSide {
        engine::Key eKey;
        engine::Vec2 v2Out;
    };
    constexpr sSide kSides[] = {
        {engine::Key::A, {-1, 0}}, {engine::Key::D, {1, 0}}, {engine::Key::S, {0, -1}}, {engine::Key::W, {0, 1}}};
    for (const int nSceneID : {kHome, kForest, kRiver, kQuarry, kTown, kRoad, kLair}) {
        Go(nSceneID);
        const engine::Rect bounds = engine::Scenes::FindAll<engine::NavigationArea>().front()->bounds;
        // Looked up again in each place, after the journey, as is the area's rectangle above.
        engine::Node& hero = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
        for (const sSide& side : kSides) {
            // From within a step of the middle of that side, straight at it.
            const engine::Vec2 v2Half = bounds.Size() / 2.0f;
            // The product picks the half-size along the way out. In bounds of 40 by 20, going
            // left, it is 20, so she starts 20 - 1.5 = 18.5 left of the centre, level with it.
            const engine::Vec2 v2At = bounds.Center() + side.v2Out * (glm::dot(glm::abs(side.v2Out), v2Half) - 1.5f);
            hero.SetPosition({v2At.x, v2At.y, 0});
            game.HoldFor(side.eKey, 2);
            const engine::Vec2 v2Now(hero.Position());
            EXPECT_TRUE(bounds.Contains(v2Now))
                << "in place " << nSceneID << " she got out to (" << v2Now.x << ", " << v2Now.y << ")";
        }
    }
}
