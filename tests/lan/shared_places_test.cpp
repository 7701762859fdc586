#include "core/client_global.h"
#include "core/navmesh_util.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/net/room_manager.h"
#include "engine/render/particles.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// The places built for two players, by their two-player rows; the first row lends a place of the single-player game.
class SharedPlaces : public GameTest {};

TEST_F(SharedPlaces, EachHasTwoStartPlacesOnItsGroundAndIsTheSceneOfItsRow) {
    for (const int nLanID : {2, 3, 4, 5, 6, 7, 8}) {
        // Each in a game of its own, as a place is entered from home.
        game.Restart();
        CClientGlobal::Instance().EnterGameWorld();
        const auto pLan = FindConfig<sLanConfig>(nLanID);
        ASSERT_NE(pLan, nullptr) << nLanID;
        const auto pScene = FindConfig<sSceneConfig>(pLan->nSceneID);
        ASSERT_NE(pScene, nullptr) << nLanID;
        const std::string szName = pScene->szVantorScene.substr(0, pScene->szVantorScene.find('.'));
        engine::Scenes::Load(szName);
        game.StepUntil([&] { return engine::Scenes::ActiveName() == szName; }, 10);
        game.Step(3);

        const auto listStart = engine::Scenes::FindAll<engine::NetStartPosition>();
        ASSERT_EQ(listStart.size(), 2u) << szName;
        for (const engine::NetStartPosition* pStart : listStart) {
            const engine::Vec3 v3At = pStart->GetNode().Position();
            EXPECT_TRUE(CNavmeshUtil::PointIsOnNavmesh({v3At.x, v3At.y})) << szName;
            EXPECT_GE(v3At.x, 0) << szName;
            EXPECT_GE(v3At.y, 0) << szName;
        }
        const auto listManager = engine::Scenes::FindAll<CGameSceneMgr>();
        ASSERT_EQ(listManager.size(), 1u) << szName;
        EXPECT_EQ(listManager.front()->nSceneID, pLan->nSceneID) << szName;
        game.Screenshot("lan/places/" + szName);
    }
}

// Each machine sees the contact for itself, where the host's flame creature is shown; a seep flares once a visit.
TEST_F(SharedPlaces, TheFlameCreatureSetsTheSulphurSeepsAlightAsItDriftsOverThem) {
    CClientGlobal::Instance().EnterGameWorld();
    engine::Scenes::Load("scene_sulphur_pit");
    game.StepUntil([] { return engine::Scenes::ActiveName() == "scene_sulphur_pit"; }, 10);
    game.Step(3);
    engine::Node& flame = *engine::Scenes::FindNode("HuoYan");
    const auto& seep = *engine::Scenes::FindNode("Seep1")->Get<engine::ParticleEmitter>();
    const auto& other = *engine::Scenes::FindNode("Seep2")->Get<engine::ParticleEmitter>();
    EXPECT_FALSE(seep.IsPlaying());
    flame.SetPosition(seep.GetNode().Position());
    game.Pass(0.5f);
    EXPECT_TRUE(seep.IsPlaying());
    EXPECT_FALSE(other.IsPlaying()) << "only the seep it touches";
    game.Pass(5);
    EXPECT_FALSE(seep.IsPlaying()) << "burnt out";
}

}  // namespace
