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
constexpr int kLair = 180;
constexpr int kLairMap = 8104;
constexpr int kScrap = 5012;

/// Ahe at home with the map of the waterworks in her bag.
class LairJourney : public GameTest {
protected:
    LairJourney() {
        game.ArriveHome();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        Give(kLairMap);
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

TEST_F(LairJourney, SetsOutForTheWaterworksFindsTheBlightAliveSearchesTheScrapAndComesHome) {
    WalkTo({17.2f, 9.9f}, 0.15f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    // The waterworks lie at the north of the valley: the map is dragged up to them.
    const engine::Vec2 v2From{960, 900};
    game.PressPointer(v2From);
    for (int i = 1; i <= 6; ++i) game.MovePointer(v2From - engine::Vec2(0, 100.0f * i));
    game.ReleasePointer();
    game.Step();
    game.Click(Pin(kLair));
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation));
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("灰枯巢穴"));
    game.Click("UI_Game_GoOutMapInformation/Bt_Go");
    game.StepUntil([] { return IsIn(kLair); }, 15);
    ASSERT_TRUE(IsIn(kLair));
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(2);
    game.Screenshot("journeys/lair_1_arrival");

    // The blight is awake in every corner of the works, and the Rotmother waits in the settling hall.
    for (const char* szWhere : {"PumpYard", "Gateway", "EastYard", "Canker", "Walkway", "HallGate", "SettlingHall"}) {
        const std::vector<engine::Node*> listCreature = Living(szWhere);
        EXPECT_FALSE(listCreature.empty()) << szWhere;
        for (const engine::Node* pCreature : listCreature) EXPECT_TRUE(Minds(*pCreature)) << pCreature->Path();
    }
    engine::Node& walker = *engine::Scenes::FindNode("Walker");
    const engine::Vec3 v3Walker = walker.Position();
    LookAt(*engine::Scenes::FindNode("Rotmother"), "journeys/lair_2_rotmother");
    LookAt(*engine::Scenes::FindNode("Mound"), "journeys/lair_3_canker");
    LookAt(walker, "journeys/lair_4_yard");
    EXPECT_NE(walker.Position(), v3Walker) << "the vine walker roams the yard";

    // Outside the wall, the scrap the engineers threw out.
    const int nScrap = InBag(kScrap);
    WalkTo({23.2f, 6.2f});
    game.Click("Joystick_Operate");
    game.StepUntil([this, nScrap] { return InBag(kScrap) > nScrap; }, 10);
    EXPECT_GT(InBag(kScrap), nScrap);

    // By night the pods of the blight glow.
    Systems().clockSystem->AddGameTime(10 * 3600);
    WalkTo({18, 7.6f});
    game.Pass(2);
    game.Screenshot("journeys/lair_5_night");

    game.StepUntil([this] { return hero->fightObj->GetState() == CFightObj::eFightObjState::Idle; }, 20);
    game.Click("Bt_Home");
    game.StepUntil([] { return IsIn(kHome); }, 20);
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GT(InBag(kScrap), nScrap);
}

}  // namespace
