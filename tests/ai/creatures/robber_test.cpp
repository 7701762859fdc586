#include <gmock/gmock.h>

#include "ai/creatures/robber.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

using eState = CAIFSM_JieFei::eAIState;

int Id(eState eID) {
    return static_cast<int>(eID);
}

/// Where the robber is: his root state, and the state inside it when that is a group.
std::pair<int, int> StateOf(const engine::Node& robber) {
    const IAIState* pCur = robber.Get<CAIFSM>()->GetCurState();
    const auto* pGroup = dynamic_cast<const CAIHState*>(pCur);
    const IAIState* pInner = pGroup ? pGroup->GetCurState() : nullptr;
    return {pCur ? pCur->GetStateID() : -1, pInner ? pInner->GetStateID() : -1};
}

bool ShoutsOver(const engine::Node& robber) {
    for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
        if (pBubble->IsWorking() && pBubble->GetTargetTransform() == &robber) return true;
    return false;
}

/// A robber on an empty road and a traveller of the player's camp, kept out of his sight until a test sends it in.
/// Without the game's windows, his talk never opens.
class RobberAlone : public CombatTest {
protected:
    RobberAlone() {
        LoadArena(R"(Ground: {NavigationArea: {bounds: [0, 0, 30, 20]}}
Bend: {at: [10, 10], CTerritory: {fRadius: 8}}
Robber:
  from: combat/creatures/robber
  at: [10, 10]
  CFightObj: {pTerritory: Bend}
  CAIData: {Partrol_eType: Point, Custom_listWarningHeadTalk: []}
Traveller: {from: combat/creatures/raider, at: [28, 2], CFightObj: {campID: 1}})");
        game.Step();
        Named("Traveller").Get<CFightObj>()->Create();
        Named("Traveller").Get<CFightObj>()->Active();
        game.Step();
    }
    static engine::Node& Robber() { return Named("Robber"); }
};

TEST_F(RobberAlone, StandsWatchingWalksUpAndWaitsForATalkThatCannotOpen) {
    game.Pass(1);
    ASSERT_EQ(StateOf(Robber()), std::make_pair(Id(eState::H_Normal), Id(eState::Normal_Partrol)));
    Named("Traveller").SetPosition({14, 10, 0});
    game.StepUntil([] { return StateOf(Robber()).second == Id(eState::Normal_Seek); }, 3);
    // He stands a second facing the traveller before he walks.
    const engine::Vec3 v3Start = Robber().Position();
    game.Pass(0.8f);
    EXPECT_LT(PlanarDistance(Robber().Position(), v3Start), 0.05f);
    EXPECT_EQ(Robber().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "stand");
    game.StepUntil([] { return StateOf(Robber()).second == Id(eState::Normal_Reply); }, 5);
    EXPECT_LT(PlanarDistance(Robber().Position(), {14, 10, 0}), 1.4f + 0.3f);
    // No warning lines were set, so none was shown; and with no talk window he just stands there.
    EXPECT_FALSE(ShoutsOver(Robber()));
    game.Pass(3);
    EXPECT_EQ(StateOf(Robber()), std::make_pair(Id(eState::H_Normal), Id(eState::Normal_Reply)));
    EXPECT_EQ(Robber().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "stand");
}

TEST_F(RobberAlone, GoesBackToHisBeatWhenTheTravellerIsGoneBeforeHeReachesIt) {
    Named("Traveller").SetPosition({15, 10, 0});
    game.StepUntil([] { return StateOf(Robber()).second == Id(eState::Normal_Seek); }, 3);
    Named("Traveller").SetPosition({28, 2, 0});
    game.StepUntil([] { return StateOf(Robber()).second == Id(eState::Normal_Partrol); }, 10);
}

/// Ahe at the foot of Crow Road with sixty coins, and the archer of the lower bend before her.
class RobberOnTheRoad : public GameTest {
protected:
    RobberOnTheRoad() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        TravelTo(game, kRoad);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoin, 60, true);
        robber = engine::Scenes::FindNode("Archer");
    }

    int Coins() const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoin);
    }
    /// Steps in front of the robber and waits for his demand.
    void MeetTheRobber() {
        hero->GetNode().SetPosition({16, 4, 0});
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 10);
        ASSERT_EQ(StateOf(*robber).second, Id(eState::Normal_Reply));
    }
    void ReadOn() {
        for (int i = 0; i < 20 && !game.IsShown("UI_Common_Dialog/Bt_Close") && !game.IsShown("Choose_Left/*"); ++i) {
            game.Click("BG_Back");
            game.Pass(0.5f);
        }
    }
    void CloseTheTalk() {
        ReadOn();
        game.Click("UI_Common_Dialog/Bt_Close");
        game.Pass(1);
    }
    void Answer(std::string_view szAnswer) {
        ReadOn();
        game.Click(game.Labelled(szAnswer));
        game.Pass(1);
        CloseTheTalk();
    }
    void Pay() {
        Answer("给你就是了。");
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
        game.Click("UI_Game_ConditionWnd/Bt_ButtonConfirm");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_ConditionWnd); }, 5);
    }
    CAIData_JieFei& Tuning() const { return *robber->Get<CAIFSM>()->GetData<CAIData_JieFei>(); }

    CEntity* hero = nullptr;
    engine::Node* robber = nullptr;
};

TEST_F(RobberOnTheRoad, ClosingTheHandOverIsARefusal) {
    MeetTheRobber();
    Answer("给你就是了。");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    game.Click("UI_Game_ConditionWnd/Bt_Close");
    game.Step(2);
    EXPECT_EQ(StateOf(*robber).first, Id(eState::H_Attack));
    EXPECT_EQ(Coins(), 60);
}

TEST_F(RobberOnTheRoad, WalksOffAtOnceWithoutAFarewellAndAsksAgainIfStillWatched) {
    Tuning().Custom_nExitReply = 0;
    Tuning().Custom_fExitStayTime = 1;
    MeetTheRobber();
    Pay();
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(StateOf(*robber).second, Id(eState::Normal_Exit));
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Common_Dialog));
    EXPECT_EQ(robber->Get<CBehaviorPart>()->GetCurrentBehaviorName(), "walk");
    // Ahe lingers within his sight, so once his stay at the roadside is over his patrol passes him straight on to
    // walking up, and he asks again.
    game.StepUntil([&] { return StateOf(*robber).second != Id(eState::Normal_Exit); }, 10);
    EXPECT_EQ(StateOf(*robber).second, Id(eState::Normal_Seek));
    EXPECT_LT(PlanarDistance(robber->Position(), {11.8f, 7.6f, 0}), 0.5f);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Common_Dialog); }, 10);
    EXPECT_EQ(StateOf(*robber).second, Id(eState::Normal_Reply));
}

TEST_F(RobberOnTheRoad, ATalkThatEndsAfterHeWasAttackedChangesNothing) {
    MeetTheRobber();
    // Struck while he talks, he fights whatever the talk ends with.
    robber->Get<CEntity>()->fightObj->SetCurTargetStraightly(hero);
    game.Step();
    ASSERT_EQ(StateOf(*robber).first, Id(eState::H_Attack));
    Answer("给你就是了。");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ConditionWnd));
    EXPECT_EQ(StateOf(*robber).first, Id(eState::H_Attack));
}

}  // namespace
