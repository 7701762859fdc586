#include <gmock/gmock.h>

#include "ai/creatures/hire_system.h"
#include "ai/creatures/mercenaries.h"
#include "ai/creatures/teammates.h"
#include "ai/states/creature_reach.h"
#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/canvas/text.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "player/character_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/character/worker_record.h"
#include "windows/character/worker_windows.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kSellsword = 2001;
/// The word on the use button by a hired mercenary.
constexpr int kTextLetHimGo = 17304;
/// The word on the use button by a worker who came along.
constexpr int kTextSendHimHome = 17306;

/// Ahe at home with a tent pitched, coins in the purse, and a bow and arrows in the bag.
class AlliesJourney : public GameTest {
protected:
    AlliesJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        Systems().buildingSystem->CreateBuilding(kTent);
        Containers().ReduceZCoinNum(kPlayer, Containers().GetZCoinNum(kPlayer));
        Containers().AddZCoinNum(kPlayer, 100);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kBow, 1, true);
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 8, true);
    }

    static IContainerSystem& Containers() { return *Systems().containerSystem; }
    static int Coins() { return Containers().GetZCoinNum(kPlayer); }
    static int Arrows() { return Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kArrow); }
    static CEntity& Hero() { return *CGameSceneMgr::GetCurrentCharacterEntity(); }
    /// The use button is up and works the ally's own point with that word.
    bool Offers(const CEntity& ally, int nTextID) const {
        if (!game.IsShown("Joystick_Operate")) return false;
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        const COperatePoint* pPoint = pHud ? pHud->GetCurOperatePoint() : nullptr;
        return pPoint && pPoint->GetNode().Parent() == &ally.GetNode() && pPoint->StringTipsID == nTextID;
    }
    /// Steps up to the ally, who keeps a few steps from her, until the use button offers his point with that word.
    void StepUpTo(const CEntity& ally, int nTextID) {
        for (int nTry = 0; nTry < 6 && !Offers(ally, nTextID); ++nTry) {
            const engine::Vec3 v3Him = ally.GetNode().Position();
            try {
                WalkWithKeys(game, Hero().GetNode(), {v3Him.x, v3Him.y},
                             {.fReach = 0.3f, .stop = [&] { return Offers(ally, nTextID); }});
            } catch (const std::runtime_error&) {
                // He stood in her way, or stepped aside as she came: she looks where he is now.
            }
            game.Pass(0.3f);
        }
    }
    static CEntity* Ally(int nCustomID) {
        CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
        return pMgr ? pMgr->GetEntityByCustomID(nCustomID) : nullptr;
    }
    static bool IsIn(int nSceneID) {
        return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
               !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
    }
    template <class TItem>
    engine::Node& FirstRow(std::string_view szList) const {
        for (auto* pRow : game.Shown(szList).GetAllInChildren<TItem>())
            if (pRow->GetNode().IsActiveInHierarchy()) return pRow->GetNode();
        throw std::runtime_error("the list is empty");
    }
    static engine::Node& MapPoint(int nSceneID) {
        for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
            if (pPin->GetNode().IsActiveInHierarchy() && pPin->nSceneID == nSceneID) return pPin->GetNode();
        }
        throw std::runtime_error("the map does not show that place");
    }
    /// The map under the finger follows it.
    void DragMap(engine::Vec2 v2By) {
        const engine::Vec2 v2From{640, 400};
        game.PressPointer(v2From);
        for (int i = 1; i <= 5; ++i) game.MovePointer(v2From + v2By * (static_cast<float>(i) / 5));
        game.ReleasePointer();
        game.Step();
    }
    void ClickAndStep(const Spot& spot) {
        game.Click(spot);
        game.Step(3);
    }
    void Operate() {
        game.Pass(0.3f);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    /// Takes the worker on by his offer, and hands him the first thing that the worker window offers for his hand.
    void TakeOn(int nWorkerID) {
        ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = nWorkerID});
        game.Step(3);
        ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
        ClickAndStep("UI_Game_Worker/Slot_Shortcut");
        for (auto* pRow : game.Shown("ScrollList_Change").GetAllInChildren<CUIWorkerChangeItem>()) {
            if (!pRow->GetNode().IsActiveInHierarchy()) continue;
            ClickAndStep(pRow->GetNode());
            break;
        }
        game.Press(engine::Key::Escape);
        game.Step(3);
    }
    /// At the signpost, the forest on the go-out map, which asks who comes along.
    void ChooseTheForestAtTheSignpost() {
        WalkWithKeys(game, Hero().GetNode(), {17.2f, 9.9f}, {.fReach = 0.15f});
        Operate();
        game.Click(MapPoint(kForest));
        game.Step(3);
        ClickAndStep("UI_Game_GoOutMapInformation/Bt_Go");
    }
    void SetOutFromThePicker() {
        game.Click("UI_Game_GoOutTeamate/Bt_Go");
        game.StepUntil([] { return IsIn(kForest); }, 20);
        game.Pass(1);
    }
    /// The row of the worker in the picker's list of all workers.
    engine::Node& PickerRow(int nWorkerID) const {
        const std::string& szName = Systems().workerSystem->GetWorker(nWorkerID)->szName();
        for (auto* pRow : game.Shown("ScrollList_Teamate").GetAllInChildren<CUIGoOutTeamateItem_Left>()) {
            const engine::Text* pName = pRow->m_pLb_Name.Get();
            if (pRow->GetNode().IsActiveInHierarchy() && pName && pName->GetText() == szName) return pRow->GetNode();
        }
        throw std::runtime_error("the picker does not list that worker");
    }
};

TEST_F(AlliesJourney, GoesToTheBridgeWithAPaidArcherHiresTheSellswordThereAndTheyFightTheStraggler) {
    // The fighter offers himself and takes the bow from the bag.
    ShowWnd(eUIWnd::UI_Game_WorkerInviteSingle, sUI_Game_WorkerInviteSingle{.nWorkerID = kFighter});
    game.Step(3);
    ClickAndStep("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ASSERT_TRUE(Systems().workerSystem->GetWorker(kFighter)->IsPayed());
    EXPECT_EQ(Coins(), 75);
    ClickAndStep("UI_Game_Worker/Slot_Shortcut");
    ClickAndStep(FirstRow<CUIWorkerChangeItem>("ScrollList_Change"));
    game.Press(engine::Key::Escape);
    game.Step(3);

    // Word of the bridge comes with its map; out through the signpost to it, with him along.
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kBridgeMap, 1, true);
    game.Pass(1);
    ClickAndStep("Panel_Map/Bt_Close");
    WalkWithKeys(game, Hero().GetNode(), {17.2f, 9.9f}, {.fReach = 0.15f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    // The bridge lies to the south, below the edge of the view.
    DragMap({0, -300});
    game.Click(MapPoint(kBridge));
    game.Step(3);
    ClickAndStep("UI_Game_GoOutMapInformation/Bt_Go");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutTeamate));
    ClickAndStep("ScrollList_Teamate/Viewport/Items/Row");
    EXPECT_TRUE(game.Sees("同行 1/1"));
    game.Click("UI_Game_GoOutTeamate/Bt_Go");
    game.StepUntil([] { return IsIn(kBridge); }, 20);
    ASSERT_TRUE(IsIn(kBridge));
    game.Pass(1);

    CEntity* pArcher = Ally(kFighter);
    ASSERT_NE(pArcher, nullptr) << "the archer came along";
    EXPECT_NE(pArcher->GetNode().Get<CAIFSM_Teamate_MuGong>(), nullptr);
    EXPECT_LT(PlanarDistance(pArcher->GetNode().Position(), Hero().GetNode().Position()), 3);
    EXPECT_EQ(Ally(kSellsword), nullptr);
    game.Screenshot("journeys/allies_1_arrival");

    // The sellsword by the tent signs on for his fee and steps out at once.
    WalkWithKeys(game, Hero().GetNode(), {23.6f, 3.2f}, {.fReach = 0.3f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    game.Screenshot("journeys/allies_2_fee");
    game.Click("Panel_SliderButton/Bt_ButtonConfirm");
    game.Pass(1.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    EXPECT_TRUE(Systems().hireSystem->IsHire(kSellsword));
    EXPECT_EQ(Coins(), 35);
    CEntity* pSellsword = Ally(kSellsword);
    ASSERT_NE(pSellsword, nullptr);
    EXPECT_NE(pSellsword->GetNode().Get<CAIFSM_HireTemate_MuGun>(), nullptr);
    EXPECT_FALSE(engine::Scenes::FindNode("Sellsword")->IsActiveInHierarchy()) << "his place by the tent is empty";

    // The straggler on the near bank: Ahe goes toward it, the archer shoots her arrows at it and the sellsword clubs it
    // down.
    const engine::Ref<CFightObj> pStraggler = engine::Scenes::FindNode("Straggler")->Get<CFightObj>();
    WalkWithKeys(game, Hero().GetNode(), {23.8f, 6.2f}, {.fReach = 0.3f});
    WalkWithKeys(game, Hero().GetNode(), {26.2f, 6.6f}, {.fReach = 0.3f});
    game.StepUntil([&] { return !pStraggler || pStraggler->IsDead(); }, 40);
    EXPECT_TRUE(!pStraggler || pStraggler->IsDead());
    EXPECT_LT(Arrows(), 8) << "the archer spent some";
    game.Screenshot("journeys/allies_3_fight");

    // He said he would fight until she let him go. Away from the gun and the camp she waits for him to come up, and
    // steps up to him until the use button offers it.
    WalkWithKeys(game, Hero().GetNode(), {25.5f, 5.6f}, {.fReach = 0.3f});
    game.Pass(2);
    StepUpTo(*pSellsword, kTextLetHimGo);
    game.Screenshot("journeys/allies_4_let_him_go");
    ASSERT_TRUE(Offers(*pSellsword, kTextLetHimGo));
    Operate();
    EXPECT_FALSE(Systems().hireSystem->IsHire(kSellsword));
    game.Pass(0.5f);
    EXPECT_EQ(Ally(kSellsword), nullptr) << "he has gone";
    // She tells him so as he goes.
    game.StepUntil([&] { return game.Sees("钱你留着，我们就在这里分手吧。"); }, 4);
    EXPECT_TRUE(game.Sees("钱你留着，我们就在这里分手吧。"));
    EXPECT_NE(Ally(kFighter), nullptr) << "the archer stays with her";
    game.Screenshot("journeys/allies_5_he_has_gone");
}

TEST_F(AlliesJourney, DashuComesToEveryPlaceThatTakesTeammates) {
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kStoneAxe, 1, true);
    TakeOn(kDashu);
    Systems().characterSystem->GetCharacterSystemData(kPlayer)->AddTemateNormal(kDashu);
    int nPlaces = 0;
    for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig()) {
        if (pScene->bCannotSpawnTeamate || pScene->bUseCaptureTeamate) continue;
        SCOPED_TRACE(pScene->nID);
        TravelTo(game, pScene->nID);
        ASSERT_TRUE(IsIn(pScene->nID));
        game.Pass(0.5f);
        EXPECT_NE(Ally(kDashu), nullptr) << "he came along";
        ++nPlaces;
    }
    EXPECT_GE(nPlaces, 6);
}

TEST_F(AlliesJourney, TheLoggerWithHisAxeAndTheShopkeeperWithBareHandsBothComeToTheForestWhenTicked) {
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kStoneAxe, 1, true);
    TakeOn(kDashu);
    TakeOn(kShopkeeper);
    ASSERT_TRUE(Systems().workerSystem->GetWorker(kDashu)->IsPayed());
    ASSERT_TRUE(Systems().workerSystem->GetWorker(kShopkeeper)->IsPayed());
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kStoneAxe), 0)
        << "Dashu has the axe in hand";

    ChooseTheForestAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutTeamate));
    ClickAndStep(PickerRow(kDashu));
    ClickAndStep(PickerRow(kShopkeeper));
    EXPECT_TRUE(game.Sees("同行 2/2"));
    game.Screenshot("journeys/allies_4_picker");
    SetOutFromThePicker();
    ASSERT_TRUE(IsIn(kForest));

    for (const int nWorkerID : {kDashu, kShopkeeper}) {
        CEntity* pMate = Ally(nWorkerID);
        ASSERT_NE(pMate, nullptr) << nWorkerID << " came along";
        EXPECT_NE(pMate->GetNode().Get<CAIFSM_Teamate>(), nullptr) << nWorkerID << " is there to fight beside her";
        EXPECT_LT(PlanarDistance(pMate->GetNode().Position(), Hero().GetNode().Position()), 3);
    }
    game.Screenshot("journeys/allies_5_forest_with_workers");
}

TEST_F(AlliesJourney, SendsDashuHomeFromTheForestWhereHeStandsAndFindsHimAtTheYard) {
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kStoneAxe, 1, true);
    TakeOn(kDashu);
    ChooseTheForestAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutTeamate));
    ClickAndStep(PickerRow(kDashu));
    SetOutFromThePicker();
    ASSERT_TRUE(IsIn(kForest));
    CEntity* pDashu = Ally(kDashu);
    ASSERT_NE(pDashu, nullptr) << "he came along";

    // A few steps up the path from where it comes in, out of the signpost's reach, which the button gives before
    // him, and with nothing about to fight, she turns to him and sends him home.
    WalkWithKeys(game, Hero().GetNode(), engine::Flat(Hero().GetNode().Position()) + engine::Vec2{-1.2f, 4.5f},
                 {.fReach = 0.3f});
    // He follows her there.
    game.Pass(4);
    StepUpTo(*pDashu, kTextSendHimHome);
    game.Screenshot("journeys/allies_6_send_him_home");
    ASSERT_TRUE(Offers(*pDashu, kTextSendHimHome));
    Operate();
    game.Pass(0.5f);
    EXPECT_EQ(Ally(kDashu), nullptr) << "he has gone, there and then";
    const CCharacterSystemData& hero = *Systems().characterSystem->GetCharacterSystemData(kPlayer);
    EXPECT_THAT(hero.listTeamateCapture(), testing::IsEmpty());
    EXPECT_THAT(hero.listTeamateNormal(), testing::IsEmpty());
    EXPECT_TRUE(Systems().workerSystem->IsOwnWorker(kDashu)) << "he still works for her";
    game.StepUntil([&] { return game.Sees("你先回家吧，下回出门我再叫你。"); }, 4);
    EXPECT_TRUE(game.Sees("你先回家吧，下回出门我再叫你。"));
    game.Screenshot("journeys/allies_7_he_goes_home");

    // Leaving the forest by its way home, she finds him at the yard with nothing to do.
    TravelTo(game, kHome);
    ASSERT_TRUE(IsIn(kHome));
    game.Pass(1);
    CEntity* pAtHome = Ally(kDashu);
    ASSERT_NE(pAtHome, nullptr) << "he waits at home";
    EXPECT_EQ(pAtHome->GetNode().Get<CAIFSM_Teamate>(), nullptr) << "not there to fight";
}

}  // namespace
