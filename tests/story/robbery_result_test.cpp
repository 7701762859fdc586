#include <gmock/gmock.h>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "core/game_system.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "story/setpieces/robbery_result.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/ui_mgr.h"
#include "windows/world/rob_result_window.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// Chests of the river, of the robbers' camp and of the lair: 2 ropes, a corn seed and 25 coins; a blueprint, 20
/// bullets and 60 coins; a steel band, 2 tonics and 100 coins. Every entry always drops.
constexpr int kRiverChest = 2003;
constexpr int kCampChest = 2005;
constexpr int kLairChest = 2007;

/// A robbery at home with two targets, the storeroom and the strongbox, each robbed once its machine reaches state 2.
/// A third, the cellar, is kept out of sight. The yard's own death screen is taken away: the robbery has its window.
class RobberyResult : public GameTest {
protected:
    RobberyResult() {
        game.ArriveHome();
        engine::Scenes::FindNode("Fallen")->DestroyNow();
        robbery = &Spawn(fmt::format(R"(
children:
  Storeroom: {{CEntity: {{}}, CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 1, listNextState: [{{nNextStateID: 2, nParam: 1}}]}}, {{nStateID: 2}}]}}}}
  Strongbox: {{CEntity: {{}}, CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 1, listNextState: [{{nNextStateID: 2, nParam: 1}}]}}, {{nStateID: 2}}]}}}}
  Cellar: {{active: false, CEntity: {{}}, CFSMPart: {{m_bSaveToDB: false, m_listState: [{{nStateID: 1}}, {{nStateID: 2}}]}}}}
CFSMSpecialFunction_Rob:
  m_listRobData:
    - {{pTargetFSM: Storeroom, nDropID: {}}}
    - {{pTargetFSM: Strongbox, nDropID: {}}}
    - {{pTargetFSM: Cellar, nDropID: {}}}
)",
                                     kRiverChest, kCampChest, kLairChest));
        game.Step(2);
    }

    CFSMPart& Target(std::string_view szName) const { return *robbery->Find(szName)->Get<CFSMPart>(); }
    CFSMSpecialFunction_Rob& Piece() const { return *robbery->Get<CFSMSpecialFunction_Rob>(); }
    static std::string Shown() {
        if (!IsWndVisible(eUIWnd::UI_Game_RobResult)) return "(not shown)";
        return std::string(FindWnd<CUI_Game_RobResult>()->GetNode("Lb_Content")->Get<engine::Text>()->GetText());
    }

    engine::Node* robbery = nullptr;
};

TEST_F(RobberyResult, WhenEveryShownTargetIsRobbedTheHaulIsAddedUpOnceInTheOrderFirstRolled) {
    Target("Storeroom").Trigger(1);
    game.Step(2);
    EXPECT_FALSE(Piece().HasResult()) << "the strongbox still stands";

    Target("Strongbox").Trigger(1);
    game.Step(2);
    // The hidden cellar does not hold the result back, but its chest is rolled, and listed with nothing to it.
    EXPECT_EQ(Shown(), "绳子 x2\n玉米种子 x1\n铜币 x85\n火器图纸 x1\n子弹 x20\n钢箍 x0\n壮骨酒 x0");
    game.Screenshot("story/robbery_haul");

    // Nothing counts twice: neither a knock-out afterwards nor the next frames.
    HideWnd(eUIWnd::UI_Game_RobResult);
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_RobResult));
}

TEST_F(RobberyResult, WhatTheWindowListsGoesIntoTheBagOnce) {
    IContainerSystem& containers = *Systems().containerSystem;
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    const auto bag = [&](int nMaterialID) {
        return containers.GetMaterialNumInContainer(nPlayer, eContainerTypeEnum::Bag, nMaterialID);
    };
    const int nCoins = bag(kCoin);
    const int nRopes = bag(kRope);
    const int nTonics = bag(kTonic);
    Target("Storeroom").Trigger(1);
    Target("Strongbox").Trigger(1);
    game.Step(2);
    ASSERT_TRUE(Piece().HasResult());
    EXPECT_EQ(bag(kCoin), nCoins + 85);
    EXPECT_EQ(bag(kRope), nRopes + 2);
    EXPECT_EQ(bag(kBullet), 20);
    EXPECT_EQ(bag(kTonic), nTonics) << "the hidden cellar's tonics were never taken";

    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step(2);
    EXPECT_EQ(bag(kCoin), nCoins + 85) << "given once";
}

TEST_F(RobberyResult, AKnockOutBeforeAnyTargetIsDoneListsEveryRolledMaterialWithNothing) {
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    EXPECT_EQ(Shown(), "绳子 x0\n玉米种子 x0\n铜币 x0\n火器图纸 x0\n子弹 x0\n钢箍 x0\n壮骨酒 x0");
}

TEST_F(RobberyResult, HiddenItHearsNoKnockOutAndAWorldWithoutTargetsEndsAtOnce) {
    robbery->SetActive(false);
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    EXPECT_FALSE(Piece().HasResult());

    engine::Node& empty = Spawn("CFSMSpecialFunction_Rob: {}");
    game.Step(2);
    EXPECT_TRUE(empty.Get<CFSMSpecialFunction_Rob>()->HasResult());
    EXPECT_EQ(Shown(), "");
}

TEST_F(RobberyResult, TheWindowSendsThePlayerHomeHealedOrBackToTheSave) {
    Events::Fire(eMSG::Character_ExecuteDead);
    game.Step();
    CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    pHero->fightObj->AddHP(-60, false);
    ASSERT_LT(pHero->fightObj->GetCurHP(), pHero->fightObj->GetMaxHP());
    game.Click("Bt_Confirm");
    game.StepUntil([] {
        return !IsWndVisible(eUIWnd::UI_Common_Loading) && Systems().sceneSystem->GetCurSceneID() == kHome &&
               CGameSceneMgr::GetCurrentCharacterEntity();
    });
    pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    EXPECT_EQ(pHero->fightObj->GetCurHP(), pHero->fightObj->GetMaxHP());
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_RobResult));
}

}  // namespace
