#include <gmock/gmock.h>

#include "ai/creatures/robber.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/projectiles/ammo.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/observer/activators.h"
#include "world/scene_system.h"

namespace {

using eRobber = CAIFSM_JieFei::eAIState;

constexpr int kToll = 30;
constexpr int kFireAxe = 1006;

/// Ahe at the foot of Crow Road with sixty coins and a fire axe, the robbers up the road before her.
class RobbersJourney : public GameTest {
protected:
    RobbersJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        TravelTo(game, kRoad);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoin, 60, true);
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kFireAxe, 1, true);
        TakeInHandFromTheBag(game, hero->nCustomID, kFireAxe);
        // The first weapon in her hand brings up the hint on fighting; she has read it before.
        if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");
        game.Step(2);
    }

    engine::Vec3 Where() const { return hero->GetNode().Position(); }
    int Coins() const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoin);
    }
    static int StateOf(const engine::Node& robber) {
        const IAIState* pCur = robber.Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    /// The state within the robber's talking group, or -1 when he is elsewhere.
    static int TalkStateOf(const engine::Node& robber) {
        const auto* pNormal = dynamic_cast<const CAIHState*>(robber.Get<CAIFSM>()->GetCurState());
        const IAIState* pCur = pNormal ? pNormal->GetCurState() : nullptr;
        return pCur ? pCur->GetStateID() : -1;
    }
    static bool Shouts(const engine::Node& robber) {
        for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
            if (pBubble->IsWorking() && pBubble->GetTargetTransform() == &robber) return true;
        return false;
    }
    /// Walks up the road with the keys until someone speaks to her.
    void WalkUntilStopped(engine::Vec2 v2To) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = false, .fReach = 0.3f, .stop = [] {
                                                       return IsWndVisible(eUIWnd::UI_Common_Dialog);
                                                   }});
    }
    /// Taps through the lines until the answers or the close button show.
    void ReadOn() {
        for (int i = 0; i < 20 && !game.IsShown("UI_Common_Dialog/Bt_Close") && !game.IsShown("Choose_Left/*"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
    }
    void Answer(std::string_view szAnswer) {
        ReadOn();
        ASSERT_TRUE(game.Sees(szAnswer));
        game.Click(game.Labelled(szAnswer));
        game.Pass(1);
        ReadOn();
        game.Click("UI_Common_Dialog/Bt_Close");
        game.Pass(1);
    }
    /// Aims the attack stick at the robber, holds it for a charged blow and lets go.
    void SwingAt(const engine::Node& target) { StrikeWithStick(game, hero->GetNode(), target, 0.8f); }

    CEntity* hero = nullptr;
};

TEST_F(RobbersJourney, PaysTheTollToTheArcherAndFightsTheRobberWhoAsksAgain) {
    engine::Node& archer = *engine::Scenes::FindNode("Archer");
    engine::Node& robber = *engine::Scenes::FindNode("Robber");

    // Up the road: the robber on the lower bend sees her, shouts and swaggers up to ask for the toll.
    bool bShouted = false;
    WalkWithKeys(game, hero->GetNode(), {15.6f, 3.4f}, {.bAcrossFirst = false, .fReach = 0.3f});
    game.StepUntil(
        [&] {
            bShouted = bShouted || Shouts(archer);
            return IsWndVisible(eUIWnd::UI_Common_Dialog);
        },
        15);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_TRUE(bShouted);
    EXPECT_EQ(TalkStateOf(archer), static_cast<int>(eRobber::Normal_Reply));
    EXPECT_LT(PlanarDistance(archer.Position(), Where()), 2.5f);
    game.Screenshot("journeys/robbers_1_the_toll");

    // She agrees, and the hand-over asks for thirty coins; the slider takes them.
    Answer("给你就是了。");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    EXPECT_TRUE(game.Sees("打劫"));
    EXPECT_TRUE(game.Sees("交出"));
    game.Screenshot("journeys/robbers_2_the_hand_over");
    game.Click("UI_Game_ConditionWnd/Bt_ButtonConfirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_ConditionWnd); }, 5);
    EXPECT_EQ(Coins(), 60 - kToll);

    // Paid, he says farewell and steps aside to the woodpile.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_EQ(TalkStateOf(archer), static_cast<int>(eRobber::Normal_Exit));
    ReadOn();
    game.Click("UI_Common_Dialog/Bt_Close");
    game.StepUntil([&] { return PlanarDistance(archer.Position(), {11.8f, 7.6f, 0}) < 0.5f; }, 10);
    game.Screenshot("journeys/robbers_3_he_steps_aside");

    // On past him to the upper bend, where the robber asks the same; this time she will not pay.
    WalkUntilStopped({15.8f, 15.5f});
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 15);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_EQ(TalkStateOf(robber), static_cast<int>(eRobber::Normal_Reply));
    Answer("想要钱？先问问我的拳头。");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    EXPECT_EQ(StateOf(robber), static_cast<int>(eRobber::H_Attack));
    EXPECT_EQ(robber.Get<CEntity>()->fightObj->GetCurTarget(), hero);

    // He comes at her with his cudgel, and she cuts him down with the axe. The toll stays in her bag.
    IFightObj& robberFight = *robber.Get<CEntity>()->fightObj;
    for (int nSwing = 0; nSwing < 30 && !robberFight.IsDead(); ++nSwing) {
        if (PlanarDistance(Where(), robber.Position()) > 1.6f)
            WalkWithKeys(game, hero->GetNode(), engine::Vec2(robber.Position()),
                         {.fReach = 1.2f, .stop = [&] { return PlanarDistance(Where(), robber.Position()) < 1.4f; }});
        if (nSwing == 1) game.Screenshot("journeys/robbers_4_the_fight");
        SwingAt(robber);
    }
    ASSERT_TRUE(robberFight.IsDead());
    game.Step(2);
    EXPECT_TRUE(robber.FindChild("Fallen")->IsActiveInHierarchy());
    EXPECT_LT(hero->fightObj->GetCurHPPercent(), 1) << "his cudgel struck her";
    EXPECT_EQ(Coins(), 60 - kToll);
    game.Screenshot("journeys/robbers_5_the_robber_falls");
}

// The gunner behind the sandbags at the camp gate lobs shells: each marks on the ground where it will come down, and
// bursts there, or over her if she stands in its way.
TEST_F(RobbersJourney, TheGunnerAtTheCampGateLobsShellsThatMarkWhereTheyFall) {
    // At the foot of the road the camp at its top sleeps: the gunner, the lookout and the cart pusher are put away
    // until she comes near, and wake as she comes up.
    const auto asleep = [](std::string_view szName) {
        const engine::Node& man = *engine::Scenes::FindNode(szName);
        return man.Get<CActivator_SceneGrid>() && !man.IsActiveSelf() && man.Parent()->IsActiveInHierarchy();
    };
    for (const std::string_view szName : {"Gunner", "Lookout", "CartPusher"}) EXPECT_TRUE(asleep(szName)) << szName;
    // Up the road, paying both robbers their toll.
    for (const engine::Vec2& v2Leg :
         {engine::Vec2{15.6f, 3.4f}, engine::Vec2{15.8f, 15.5f}, engine::Vec2{16.2f, 29.4f}}) {
        for (int i = 0; i < 3 && PlanarDistance(Where(), {v2Leg.x, v2Leg.y, 0}) > 0.5f; ++i) {
            WalkUntilStopped(v2Leg);
            if (!IsWndVisible(eUIWnd::UI_Common_Dialog)) continue;
            Answer("给你就是了。");
            game.Click("UI_Game_ConditionWnd/Bt_ButtonConfirm");
            game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_ConditionWnd); }, 5);
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 3);
            ReadOn();
            game.Click("UI_Common_Dialog/Bt_Close");
            game.Pass(1);
        }
    }
    for (const std::string_view szName : {"Gunner", "Lookout", "CartPusher"}) EXPECT_FALSE(asleep(szName)) << szName;
    // Within his reach below the gate, he turns his mortar on her.
    const int nHP = hero->fightObj->GetCurHP();
    const auto shell = []() -> engine::Node* {
        const auto listShell = engine::Scenes::FindAll<CShell>();
        return listShell.empty() ? nullptr : &listShell.front()->GetNode();
    };
    game.StepUntil([&] { return shell() != nullptr; }, 15);
    ASSERT_NE(shell(), nullptr);
    EXPECT_NE(shell()->Get<CShell>(), nullptr);
    game.Pass(0.3f);
    game.Screenshot("journeys/robbers_6_a_shell_comes");
    // Standing still, she is caught by one.
    game.StepUntil([&] { return hero->fightObj->GetCurHP() < nHP; }, 15);
    EXPECT_LT(hero->fightObj->GetCurHP(), nHP);
    game.Screenshot("journeys/robbers_7_the_shell_bursts");
}

}  // namespace
