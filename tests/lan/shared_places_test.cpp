#include <algorithm>
#include <string>

#include "core/client_global.h"
#include "core/navmesh_util.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/strings.h"
#include "engine/canvas/text.h"
#include "engine/net/room_manager.h"
#include "engine/render/particles.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/entities/lan_entity.h"
#include "support/game/camera_views.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// The places built for two players, by their two-player rows; the first row lends a place of the single-player game.
class SharedPlaces : public GameTest {
protected:
    /// Enters the place of that two-player row in a game of its own, as a place is entered from home; its scene's name.
    std::string EnterPlace(int nLanID) {
        game.Restart();
        CClientGlobal::Instance().EnterGameWorld();
        const auto pLan = FindConfig<sLanConfig>(nLanID);
        const auto pScene = pLan ? FindConfig<sSceneConfig>(pLan->nSceneID) : nullptr;
        if (!pScene) return {};
        const std::string szName = pScene->szVantorScene.substr(0, pScene->szVantorScene.find('.'));
        engine::Scenes::Load(szName);
        game.StepUntil([&] { return engine::Scenes::ActiveName() == szName; }, 10);
        game.Step(3);
        return szName;
    }
};

/// The two-player rows of the places built for two.
constexpr int kSharedPlaceRows[] = {2, 3, 4, 5, 6, 7, 8};

/// Whether the text holds a letter of the Chinese scripts, or of their punctuation.
bool HasChineseLetters(const std::string& szText) {
    return std::ranges::any_of(engine::DecodeUtf8(szText), [](char32_t c) { return c >= 0x2E80 && c <= 0xFFEF; });
}

TEST_F(SharedPlaces, EachHasTwoStartPlacesOnItsGroundAndIsTheSceneOfItsRow) {
    for (const int nLanID : kSharedPlaceRows) {
        const std::string szName = EnterPlace(nLanID);
        ASSERT_FALSE(szName.empty()) << nLanID;
        const auto pLan = FindConfig<sLanConfig>(nLanID);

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

class SharedPlaceNames : public SharedPlaces, public testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
        SharedPlaces::TearDown();
    }
};

// A player who plays in English reads every creature of a shared place by its English name, as at home.
TEST_P(SharedPlaceNames, EveryCreatureIsNamedInThePlayersLanguage) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    const std::string szPlace = EnterPlace(GetParam());
    ASSERT_FALSE(szPlace.empty()) << GetParam();
    int nNamed = 0;
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const auto* pLabel = pMind->GetNode().Find<engine::WorldText>("Lb_Name");
        const LAN::CLanEntity* pEntity = pMind->entity();
        if (!pLabel || !pEntity) continue;
        const auto pUnit = FindConfig<sUnitConfig>(pEntity->nConfigID);
        ASSERT_NE(pUnit, nullptr) << pMind->GetNode().Path();
        if (nNamed++ == 0 && pLabel->GetNode().IsActiveInHierarchy())
            LookAt(game, pMind->GetNode(), "lan/names/" + szPlace);
        EXPECT_EQ(pMind->name(), pUnit->Name()) << pMind->GetNode().Path();
        EXPECT_FALSE(HasChineseLetters(pLabel->GetText())) << pMind->GetNode().Path() << ": " << pLabel->GetText();
    }
    EXPECT_GT(nNamed, 0) << szPlace;
}

INSTANTIATE_TEST_SUITE_P(EverySharedPlace, SharedPlaceNames, testing::ValuesIn(kSharedPlaceRows));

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
