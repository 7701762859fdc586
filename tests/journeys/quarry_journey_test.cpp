#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kHome = 101;
constexpr int kQuarry = 130;
constexpr int kQuarryMap = 8101;
constexpr int kStonePick = 3011;
constexpr int kIronOre = 5010;

/// Ahe at home with the map of the quarry and a stone pick in her bag.
class QuarryJourney : public GameTest {
protected:
    QuarryJourney() {
        game.ArriveHome();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        Give(kQuarryMap);
        Give(kStonePick);
        // A map is worth a notice of its own.
        for (int i = 0; i < 4 && IsWndVisible(eUIWnd::UI_Game_TipsImportant); ++i) {
            game.Pass(1);
            if (game.IsShown("Panel_Map/Card/Bt_Close"))
                game.Click("Panel_Map/Card/Bt_Close");
            else if (game.IsShown("UI_Game_TipsImportant/Bt_Close"))
                game.Click("UI_Game_TipsImportant/Bt_Close");
        }
    }

    void Give(int nConfigID) const {
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, nConfigID, 1, true);
    }
    int InBag(int nConfigID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag,
                                                                    nConfigID);
    }
    void WalkTo(engine::Vec2 v2To, float fReach = 0.4f) {
        try {
            WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
        } catch (const std::exception&) {
            const engine::Vec3 v3At = hero->GetNode().Position();
            throw std::runtime_error(
                fmt::format("stuck at ({}, {}) on the way to ({}, {})", v3At.x, v3At.y, v2To.x, v2To.y));
        }
    }
    static bool IsIn(int nSceneID) {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
               !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
    }
    static engine::Node& Pin(int nSceneID) {
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
            if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) return pPin->GetNode();
        }
        throw std::runtime_error("the map does not show that place");
    }
    static std::vector<engine::Node*> Living(std::string_view szUnder) {
        std::vector<engine::Node*> list;
        for (CFightObj* pFight : engine::Scenes::FindNode(szUnder)->GetAllInChildren<CFightObj>()) {
            if (pFight->GetNode().IsActiveInHierarchy() && !pFight->IsDead()) list.push_back(&pFight->GetNode());
        }
        return list;
    }
    /// Follows something else with the camera for a moment, saves what is seen, and comes back to Ahe.
    void LookAt(engine::Node& thing, const std::string& szName) {
        engine::CameraFollow& camera = *engine::CameraFollow::Current();
        camera.RemoveAllTargets();
        camera.AddTarget(thing);
        game.Pass(0.6f);
        game.Screenshot(szName);
        camera.RemoveAllTargets();
        camera.AddTarget(hero->GetNode());
        game.Pass(0.6f);
    }
    static bool Minds(const engine::Node& creature) {
        const CAIFSM* pMind = creature.Get<CAIFSM>();
        return pMind && pMind->IsActive() && pMind->GetCurState();
    }

    CEntity* hero = nullptr;
};

TEST_F(QuarryJourney, SetsOutByTheMapMinesIronUnderTheWallWhileTheBeetlesCrawlAndComesHome) {
    // The signpost inside the gate opens the map, which now shows the quarry.
    WalkTo({17.2f, 9.9f}, 0.15f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    game.Click(Pin(kQuarry));
    // Its card tells what there is to be had there.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("老采石场"));
    game.Screenshot("journeys/quarry_0_map_card");
    game.Click("UI_Game_GoOutMapInformation/Bt_Go");
    game.StepUntil([] { return IsIn(kQuarry); }, 15);
    ASSERT_TRUE(IsIn(kQuarry));
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(2);
    game.Screenshot("journeys/quarry_1_arrival");

    // The beetles crawl the floor, the spider keeps its corner and the nest waits at the back.
    std::vector<engine::Node*> listBeetle = Living("FloorBeetles");
    ASSERT_EQ(listBeetle.size(), 2U);
    const engine::Vec3 v3Beetle = listBeetle.front()->Position();
    for (const char* szWhere : {"FloorBeetles", "EastBeetle", "SpiderCorner", "Nest"}) {
        for (const engine::Node* pCreature : Living(szWhere)) EXPECT_TRUE(Minds(*pCreature)) << pCreature->Path();
    }
    EXPECT_EQ(Living("Nest").size(), 2U) << "the nest and the loose rocks";
    LookAt(*engine::Scenes::FindNode("Mound"), "journeys/quarry_1_nest");
    LookAt(*listBeetle.front(), "journeys/quarry_1_beetles");

    // Up the track and over to the first iron in the west wall, clear of the beetles.
    WalkTo({18, 13.6f});
    WalkTo({5.2f, 13.8f});
    WalkTo({5.2f, 18.8f});
    game.Pass(3);
    EXPECT_NE(listBeetle.front()->Position(), v3Beetle) << "the beetle crawls its ground";
    game.Click("Joystick_Operate");
    game.StepUntil(
        [] { return !engine::Scenes::FindNode("Veins")->Children().front()->FindChild("Rock")->IsActiveSelf(); }, 15);
    EXPECT_GE(InBag(kIronOre), 3);
    game.Screenshot("journeys/quarry_2_mined");
    EXPECT_GT(hero->fightObj->GetCurHP(), 0);

    // Back down to the hut, out of reach of whatever the pick brought over; by night its lamps are lit.
    WalkTo({5.2f, 13.6f});
    WalkTo({21.4f, 9.4f});
    Systems().clockSystem->AddGameTime(10 * 3600);
    game.Pass(2);
    game.Screenshot("journeys/quarry_3_night");

    // Home by the button in the corner, once no beetle is after her.
    game.StepUntil([this] { return hero->fightObj->GetState() == CFightObj::eFightObjState::Idle; }, 20);
    game.Click("Bt_Home");
    game.StepUntil([] { return IsIn(kHome); }, 20);
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GE(InBag(kIronOre), 3);
}

}  // namespace
