/*
 * Loads the game's own scenes and checks that the creatures placed in them are awake, in the right
 * state and moving where they should. Each test arrives home first; for another scene it calls
 * LoadScene and steps until that scene is the current one, and only then looks up nodes by name.
 * Movement is judged by comparing positions before and after a wait. LookAt saves screenshots on
 * the way, and the last test measures spots and paths against the notice board's reach.
 */
#include "ai/creatures/army.h"
#include "ai/creatures/boar.h"
#include "ai/creatures/scene_people.h"
#include "ai/creatures/workers.h"
#include "ai/places/npc_attract.h"
#include "ai/states/creature_reach.h"
#include "buildings/staff/worker_system.h"
#include "combat/parts/movement_part.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// The creatures that the scenes place, as the player finds them.
class PlacedCreatures : public GameTest {
protected:
    // Dereferences the result directly, so the name must exist in the scene loaded now. References
    // got from it belong to that scene and must not be used after the next LoadScene.
    static engine::Node& Find(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static int StateOf(const CAIFSM& machine) {
        // A machine that has not entered a state has none to ask, so -1 stands for that and
        // matches no expected state.
        const IAIState* pCur = machine.GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// Follows the creature with the camera for a moment and saves what is seen.
    void LookAt(engine::Node& creature, const std::string& szName) {
        engine::CameraFollow& camera = *engine::CameraFollow::Current();
        // Without this the camera would keep following its earlier targets as well. It stays on
        // the creature afterwards, and the half second gives it time to get there.
        camera.RemoveAllTargets();
        camera.AddTarget(creature);
        game.Pass(0.5f);
        game.Screenshot(szName);
    }
};

TEST_F(PlacedCreatures, ABoarRoamsTheWoodsBehindTheShelterAndAGuardWalksHisBeatInTown) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    engine::Node& boar = Find("Boar");
    auto& boarMind = *boar.Get<CAIFSM_YeZhu>();
    EXPECT_TRUE(boarMind.IsActive());
    game.Pass(6);
    EXPECT_EQ(StateOf(boarMind), static_cast<int>(CAIFSM_YeZhu::eAIState::H_Partrol));
    // After six seconds of roaming he must still be near his den, so this would catch a boar that
    // patrols without keeping to its territory.
    EXPECT_LE(PlanarDistance(boar.Position(), Find("Den").Position()), 4.5f);
    // The camera is near enough for it to move its legs.
    EXPECT_TRUE(boar.GetInChildren<engine::Animator>()->IsEnabled());
    LookAt(boar, "ai/boar_den");

    Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
    // The load is spread over frames, so a lookup by name right after LoadScene could still search
    // the old scene.
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kTown; });
    game.Pass(3);
    engine::Node& guard = Find("Guard");
    const engine::Vec3 v3Start = guard.Position();
    game.Pass(6);
    EXPECT_EQ(StateOf(*guard.Get<CAIFSM_Army_ChangMao>()), static_cast<int>(eArmyAIState::Partrol));
    EXPECT_GT(PlanarDistance(guard.Position(), v3Start), 1);
    LookAt(guard, "ai/town_guard");
}

TEST_F(PlacedCreatures, SoldiersOfEveryKindKeepTheTownsGateAndLanesTheYardsLaneAndTheBridge) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    // Takes all the starting positions first and then waits once, so five guards cost eight
    // seconds and not forty. Positions are matched to names by index.
    const auto walks = [&](std::initializer_list<std::string_view> listName) {
        std::vector<engine::Vec3> listStart;
        for (const std::string_view szName : listName) listStart.push_back(Find(szName).Position());
        game.Pass(8);
        for (std::size_t i = 0; i < listStart.size(); ++i) {
            engine::Node& guard = Find(*(listName.begin() + i));
            // Asks for the base class, so one check serves soldiers whose machines are of
            // different types. It holds as long as they share the state ids of eArmyAIState.
            const CAIFSM& mind = *guard.Get<CAIFSM>();
            EXPECT_TRUE(mind.IsActive()) << guard.Name();
            EXPECT_EQ(StateOf(mind), static_cast<int>(eArmyAIState::Partrol)) << guard.Name();
            // Measures the distance between start and end, not the way walked: a guard who is back
            // at his start after exactly eight seconds would count as standing still.
            EXPECT_GT(PlanarDistance(guard.Position(), listStart[i]), 0.5f) << guard.Name() << " walks his beat";
        }
    };
    walks({"Club"});
    LookAt(Find("Club"), "ai/yard_lane_guards");

    Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kTown; });
    walks({"Rifleman", "Musketeer", "Bowman", "Crossbowman", "Hammer"});
    LookAt(Find("Rifleman"), "ai/town_gate_guards");
    LookAt(Find("Bowman"), "ai/town_west_lane_guard");
    LookAt(Find("Crossbowman"), "ai/town_east_lane_guard");
    LookAt(Find("Hammer"), "ai/town_top_lane_guard");

    Systems().sceneSystem->LoadScene(kBridge, 0, true, true, eLoadingColor::White);
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kBridge; });
    walks({"Blade"});
    LookAt(Find("Blade"), "ai/bridge_guardsman");
}

TEST_F(PlacedCreatures, TheSquareHasItsPeopleAndAuntGuiWavesAheOverWhenSheComesNear) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kTown; });
    game.Pass(4);
    // Hidden rather than removed, since Find must still return the node.
    EXPECT_FALSE(Find("Neighbour").IsActiveSelf()) << "gone down the east road";
    engine::Node& bean = Find("LittleBean");
    EXPECT_LE(PlanarDistance(bean.Position(), Find("Well").Position()), 4);
    EXPECT_EQ(StateOf(*bean.Get<CAIFSM_YinHu>()), static_cast<int>(CAIFSM_YinHu::eAIState::Partrol));

    engine::Node& gui = Find("AuntGui");
    auto& guiMind = *gui.Get<CAIFSM_NPC_DaZhaoHu>();
    // Checked before Ahe is moved, so that the greeting below is known to come from her approach.
    EXPECT_EQ(StateOf(guiMind), static_cast<int>(CAIFSM_NPC_DaZhaoHu::eAIState::H_Normal));
    // Puts her there at once instead of walking her, so the 0.6 seconds that follow are all left
    // for the greeting to begin.
    CGameSceneMgr::GetCurrentCharacterEntity()->movementPart->SetPositionForce({11, 10.8f, 0});
    game.Pass(0.6f);
    EXPECT_EQ(StateOf(guiMind), static_cast<int>(CAIFSM_NPC_DaZhaoHu::eAIState::DaZhaoHu));
    LookAt(gui, "ai/town_people");
}

TEST_F(PlacedCreatures, AHiredHandWithNothingToDoStrollsAboutTheYard) {
    constexpr int kWoodcutter = 1002;
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    Systems().workerSystem->AddWorker(kWoodcutter);
    // The worker's figure is looked for only after these frames, not straight after AddWorker.
    game.Step(2);
    engine::Node* pFigure = nullptr;
    // The workers are told apart by the id of their entity, which is the one given to AddWorker.
    for (CAIFSM_Worker* pWorker : engine::Scenes::FindAll<CAIFSM_Worker>())
        if (pWorker->entity()->nCustomID == kWoodcutter) pFigure = &pWorker->GetNode();
    ASSERT_NE(pFigure, nullptr);
    CAIData& data = *pFigure->Get<CAIData>();
    // The place is null until he has chosen one, so the first wait is for any place at all and the
    // second for a different one.
    game.StepUntil([&] { return data.Partrol_pNPCAttractArea.Get() != nullptr; }, 12);
    const CNPCAttract* pFirst = data.Partrol_pNPCAttractArea.Get();
    ASSERT_NE(pFirst, nullptr);
    game.StepUntil([&] { return data.Partrol_pNPCAttractArea.Get() != pFirst; }, 30);
    EXPECT_NE(data.Partrol_pNPCAttractArea.Get(), pFirst) << "on to another place of the yard";
    LookAt(*pFigure, "ai/yard_worker");
}

/// How near a way of straight legs comes to a spot.
float NearestApproach(const std::vector<engine::Vec2>& listCorner, engine::Vec2 v2Spot) {
    // Stays at this value when there are fewer than two corners, as there is no leg to measure.
    float fNearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < listCorner.size(); ++i) {
        const engine::Vec2 v2Leg = listCorner[i + 1] - listCorner[i];
        const float fLength2 = glm::dot(v2Leg, v2Leg);
        // Two equal corners make a leg of length zero; the test avoids the division and measures
        // from the corner itself.
        const float fAlong =
            fLength2 > 0 ? std::clamp(glm::dot(v2Spot - listCorner[i], v2Leg) / fLength2, 0.0f, 1.0f) : 0;
        fNearest = std::min(fNearest, glm::distance(listCorner[i] + fAlong * v2Leg, v2Spot));
    }
    return fNearest;
}

// The playtest found Little Bean standing on the notice board's reach on her first visit, so that the use button
// seemed to offer him: the townsfolk's spots, Little Bean's playground and the ways between them keep clear of it,
// by a body's width, and so does everyone of the square while Ahe stands back and watches.
TEST_F(PlacedCreatures, TheTownsfolkStandAndWalkClearOfTheNoticeBoardsReach) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
    game.StepUntil([] { return Systems().sceneSystem->GetCurSceneID() == kTown; });
    const engine::Node& board = Find("ReadNews");
    const engine::Vec2 v2Board(board.Position());
    constexpr float kBody = 0.32f;
    // Positions are those of a body's middle, so its width is added to the radius: with a radius
    // of 1, a spot has to be more than 1.32 away.
    const float fClear = board.Get<engine::CircleCollider>()->Radius() + kBody;

    std::vector<engine::Vec2> listSpot;
    for (const engine::Node* pFolk : Find("Townsfolk").Children())
        if (pFolk->Name() == "Townsperson") listSpot.emplace_back(pFolk->Position());
    // Marks where the starting spots end in the list; it must be read before the points of the
    // places are appended.
    const std::size_t nStarts = listSpot.size();
    for (const char* szPlace : {"WellSide", "Doorsteps"})
        for (const auto& pPoint : Find(szPlace).Get<CNPCAttract_Point>()->listPoint)
            listSpot.emplace_back(pPoint->Position());
    for (std::size_t i = 0; i < listSpot.size(); ++i) {
        EXPECT_GT(glm::distance(listSpot[i], v2Board), fClear) << "spot " << i;
        // Pairs each spot with the later points of the places, and never a start with another
        // start, as nobody walks between those. With two starts and two points, 0 and 1 each pair
        // with 2 and 3, and 2 pairs with 3.
        for (std::size_t j = std::max(i + 1, nStarts); j < listSpot.size(); ++j) {
            const engine::Path way = engine::Navigation::FindPath(listSpot[i], listSpot[j]);
            EXPECT_GT(NearestApproach(way.corners, v2Board), fClear)
                << "from (" << listSpot[i].x << ", " << listSpot[i].y << ") to (" << listSpot[j].x << ", "
                << listSpot[j].y << ")";
        }
    }
    // He plays at points of his playground and on the straight ways between them: all of it lies clear of the board.
    const engine::Node& playground = Find("Playground");
    std::vector<engine::Vec2> listEdge;
    for (const engine::Vec2& v2Corner : playground.Get<engine::PolygonCollider>()->Points())
        listEdge.push_back(engine::Vec2(playground.Position()) + v2Corner);
    // Repeats the first corner so that the closing edge is measured too. The list is then one
    // longer than the number of corners.
    listEdge.push_back(listEdge.front());
    // Convex, so that a straight way between two of its points stays within it.
    for (std::size_t i = 0; i + 1 < listEdge.size(); ++i) {
        const engine::Vec2 v2In = listEdge[i + 1] - listEdge[i];
        // The modulus is the number of corners, which steps over the repeated one. With four
        // corners and i = 3, the next is 5 % 4 = 1, the one after the corner where the outline
        // closes.
        const engine::Vec2 v2Out = listEdge[(i + 2) % (listEdge.size() - 1)] - listEdge[i + 1];
        // The cross product of two edges in a row is positive for a left turn and zero for a
        // straight one, so the corners have to be listed counterclockwise.
        EXPECT_GE(v2In.x * v2Out.y - v2In.y * v2Out.x, 0) << "turns back at its corner " << i + 1;
    }
    EXPECT_GT(NearestApproach(listEdge, v2Board), fClear);
    // Distance to the edges is not enough: a board in the middle of a large playground would be
    // far from all of them.
    EXPECT_FALSE(playground.Get<engine::PolygonCollider>()->WorldShape().Contains(v2Board));
    EXPECT_TRUE(
        playground.Get<engine::PolygonCollider>()->WorldShape().Contains(engine::Vec2(Find("LittleBean").Position())))
        << "he starts at play";

    CGameSceneMgr::GetCurrentCharacterEntity()->movementPart->SetPositionForce({16, 11, 0});
    std::vector<const engine::Node*> listFolk{&Find("LittleBean")};
    for (const engine::Node* pFolk : Find("Townsfolk").Children())
        if (pFolk->Name() == "Townsperson") listFolk.push_back(pFolk);
    float fNearest = std::numeric_limits<float>::max();
    // 3600 steps. The nearest approach of anyone is kept over the whole run and judged once at the
    // end.
    for (int nFrame = 0; nFrame < 60 * 60; ++nFrame) {
        game.Step();
        // Someone who has gone inactive is out of the square, and the place where his node was
        // left must not count.
        for (const engine::Node* pFolk : listFolk)
            if (pFolk->IsActiveInHierarchy())
                fNearest = std::min(fNearest, glm::distance(engine::Vec2(pFolk->Position()), v2Board));
    }
    // Walkers are held to the bare radius, without the body's width that the spots and ways above
    // must keep.
    EXPECT_GT(fNearest, fClear - kBody) << "someone of the square stood on the board's reach";
}

}  // namespace
