#include <gmock/gmock.h>

#include "ai/creatures/hiding_dog.h"
#include "ai/creatures/hired_dog.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "story/fsm/fsm_part.h"
#include "world/game_scene_mgr.h"
#include "world/triggers/collider_trigger.h"

namespace {

using eOut = CAIFSM_GuYong_Dog_Out::eAIState;
using eHome = CAIFSM_GuYong_Dog_Home::eAIState;
using eHide = CAIFSM_Dog_Hide::eAIState;

/// An arena with the player; each fixture adds what its dog needs.
class DogTest : public CombatTest {
protected:
    void Arena(std::string_view szChildren) {
        LoadArena(fmt::format(R"(Ground: {{NavigationArea: {{bounds: [0, 0, 30, 20]}}}}
Player: {{from: combat/brawler, at: [25, 3], CEntity: {{nCustomID: 1}}, CFightObj: {{campID: 1}}, CMovementPart: {{}},
         Body: {{kinematic: true}}, CircleCollider: {{radius: 0.3}}}}
{})",
                              szChildren));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(Named("Player").Get<CEntity>());
    }
    ~DogTest() override {
        if (CEntity* pPlayer = Named("Player").Get<CEntity>()) CGameSceneMgr::RemoveCharacterEntity(pPlayer);
    }

    static engine::Node& Player() { return Named("Player"); }
    static int State(const engine::Node& dog) {
        const IAIState* pCur = dog.Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    static std::string Playing(const engine::Node& dog) { return dog.Get<CBehaviorPart>()->GetCurrentBehaviorName(); }
    void StepUntilState(const engine::Node& dog, int nState, float fSeconds) {
        game.StepUntil([&] { return State(dog) == nState; }, fSeconds);
    }
};

/// Out with the player: loot about, one piece behind a wall, and a snare hidden in the grass.
class HiredDogOut : public DogTest {
protected:
    HiredDogOut() {
        Arena(R"(Wall: {at: [11, 12], BoxCollider: {size: [4, 0.3]}}
Hidden: {at: [10, 12.6], COperatePoint: {Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0.6, onClickVantorEvent: [{hide: Hidden}]}}
ForAnother: {at: [10, 8.5], COperatePoint: {Tag_eSceneObj: 2, Tag_fTriggerKeepDist: 0.6, onClickVantorEvent: [{hide: ForAnother}]}}
Berries: {at: [14, 10], COperatePoint: {Tag_eSceneObj: 3, Tag_fTriggerKeepDist: 0.6, fTagObjPlayAnimationTime: 1, onClickVantorEvent: [{hide: Berries}]}}
Snare: {at: [6, 6], active: false, CSceneTagObject: {Tag_eSceneObj: 1, Tag_fTriggerKeepDist: 0.8}}
Dog: {from: combat/creatures/hire_dog, at: [9, 9], CAIData: {Custom_fTipsExitDist: 4}})");
        Player().SetPosition({10, 10, 0});
        game.Step();
    }
    static engine::Node& Dog() { return Named("Dog"); }
};

TEST_F(HiredDogOut, FetchesTheNearestLootThePlayerCanSeeWhileItsBarFills) {
    StepUntilState(Dog(), static_cast<int>(eOut::Collect), 2);
    ASSERT_EQ(State(Dog()), static_cast<int>(eOut::Collect));
    game.StepUntil([] { return Playing(Dog()) == "collect"; }, 6);
    EXPECT_LE(PlanarDistance(Dog().Position(), {14, 10, 0}), 0.7f);
    const engine::Slider& bar = PartOf<engine::Slider>("Dog");
    EXPECT_TRUE(bar.GetNode().IsActiveSelf());
    game.Pass(0.5f);
    EXPECT_NEAR(bar.GetValue(), 0.5f, 0.1f);

    StepUntilState(Dog(), static_cast<int>(eOut::Partrol), 1);
    EXPECT_FALSE(Named("Berries").IsActiveSelf()) << "taken for the player";
    EXPECT_FALSE(bar.GetNode().IsActiveSelf());
    // What is left is behind the wall from the player, or not for the dog.
    game.Pass(2);
    EXPECT_EQ(State(Dog()), static_cast<int>(eOut::Partrol));
    EXPECT_TRUE(Named("Hidden").IsActiveSelf());
    EXPECT_TRUE(Named("ForAnother").IsActiveSelf());
}

TEST_F(HiredDogOut, PointsOutAHiddenThingThenFollowsThePlayerWhoWalksAway) {
    Named("Berries").SetActive(false);
    Player().SetPosition({8, 8, 0});
    Named("Snare").SetActive(true);
    StepUntilState(Dog(), static_cast<int>(eOut::Tips), 2);
    ASSERT_EQ(State(Dog()), static_cast<int>(eOut::Tips));
    game.StepUntil([] { return Playing(Dog()) == "tips"; }, 5);
    EXPECT_LE(PlanarDistance(Dog().Position(), {6, 6, 0}), 0.9f);

    // Loot that shows itself near the player takes over at once.
    Named("Berries").SetPosition({9, 9, 0});
    Named("Berries").SetActive(true);
    game.Step();
    EXPECT_EQ(State(Dog()), static_cast<int>(eOut::Collect));
    Named("Berries").SetActive(false);
    StepUntilState(Dog(), static_cast<int>(eOut::Tips), 3);
    game.StepUntil([] { return Playing(Dog()) == "tips"; }, 5);

    // Still in sight of the snare, but too far from the dog: it comes after the player, and roams again beside them.
    Player().SetPosition({3, 9.5f, 0});
    StepUntilState(Dog(), static_cast<int>(eOut::Follow), 1.2f);
    EXPECT_EQ(State(Dog()), static_cast<int>(eOut::Follow));
    Named("Snare").SetActive(false);
    game.StepUntil([] { return State(Dog()) == static_cast<int>(eOut::Partrol); }, 15);
    EXPECT_EQ(State(Dog()), static_cast<int>(eOut::Partrol));
    EXPECT_LT(PlanarDistance(Dog().Position(), Player().Position()), 3.1f);
}

// A return distance above the give-up distance would send a pointing dog after the player and straight back without
// end; the machine puts the switch off to the next frame instead, and says so once.
TEST_F(HiredDogOut, AReturnDistanceBeyondTheGiveUpDistanceNeverHangsTheGame) {
    ExpectErrorLine("state switches nest without end");
    Named("Dog").Destroy();
    Named("Berries").SetActive(false);
    Player().SetPosition({8, 8, 0});
    Named("Snare").SetActive(true);
    engine::Node& dog = Spawn("{from: combat/creatures/hire_dog, at: [6.4, 6.4]}");
    auto& data = *dog.Get<CAIData_GuYong_Dog_Out>();
    data.Custom_fTipsExitDist = 1;
    data.Custom_fBack2CharacterDist = 9;
    game.Step(5);
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
}

/// At home, with the player already inside the dog's fenced yard when the dog wakes.
class HiredDogHome : public DogTest {
protected:
    HiredDogHome() {
        Arena(R"(Fence: {at: [10, 10], BoxCollider: {size: [6, 6], trigger: true}, CColliderTrigger: {}})");
        Player().SetPosition({10, 10, 0});
        game.Step(3);
    }
};

TEST_F(HiredDogHome, FollowsAtOnceWhenThePlayerIsInsideItsAreaAndRoamsWhenTheyLeave) {
    engine::Node& dog = Spawn("{from: combat/creatures/hire_dog_home, at: [12, 12]}");
    dog.Get<CAIData_GuYong_Dog_Home>()->Custom_pColliderTrigger = &PartOf<CColliderTrigger>("Fence");
    game.Step();
    EXPECT_EQ(State(dog), static_cast<int>(eHome::FollowCharacter));
    Player().SetPosition({25, 3, 0});
    StepUntilState(dog, static_cast<int>(eHome::H_Normal), 1.2f);
    EXPECT_EQ(State(dog), static_cast<int>(eHome::H_Normal));
}

/// The feeding place in the wood: its story puts food out (1), hears the dog has eaten (99) and is won (2).
class ShyDog : public DogTest {
protected:
    ShyDog() {
        Arena(R"(Den: {at: [4, 16]}
Bowl:
  at: [20, 10]
  CEntity: {nCustomID: 99901}
  CFSMPart:
    m_listState:
      - {nStateID: 10, listNextState: [{nNextStateID: 20, nParam: 1}]}
      - {nStateID: 20, listNextState: [{nNextStateID: 30, nParam: 99}, {nNextStateID: 10, nParam: 3}]}
      - {nStateID: 30, listNextState: [{nNextStateID: 40, nParam: 2}]}
      - {nStateID: 40}
Pat: {at: [21, 10], active: true}
Dog:
  from: combat/creatures/dog_hide
  at: [4, 16]
  CAIData: {Custom_pFleePoint: Den, Custom_pTargetFSM: Bowl, Custom_listHideStateID: [10], Custom_listEatStateID: [20],
            Custom_nEatHappyStateID: 30, Custom_nFollowStateID: 40, Custom_pOperatePoint: Pat, Custom_fEatTime: 2})");
    }
    static engine::Node& Dog() { return Named("Dog"); }
    static CFSMPart& Story() { return *Named("Bowl").Get<CFSMPart>(); }
    static const engine::Slider& Bar() { return PartOf<engine::Slider>("Dog"); }
};

TEST_F(ShyDog, EatsOnlyWhileThePlayerKeepsAwayAndRunsBackWhenTheyComeNear) {
    EXPECT_FALSE(Named("Pat").IsActiveSelf());
    Player().SetPosition({18, 10, 0});
    Story().Trigger(1);
    game.Step(10);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::Partrol)) << "the player stands two from the bowl";

    Player().SetPosition({14, 10, 0});
    game.Step(6);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::Eat));
    game.StepUntil([] { return Bar().GetNode().IsActiveSelf(); }, 10);
    EXPECT_LE(PlanarDistance(Dog().Position(), {20, 10, 0}), 0.4f);
    EXPECT_EQ(Playing(Dog()), "eat");

    Player().SetPosition({19, 9, 0});
    game.Step(6);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::Partrol));
    EXPECT_FALSE(Bar().GetNode().IsActiveSelf());

    // Taken away again, the food sends the dog back whatever the distance.
    Player().SetPosition({14, 10, 0});
    game.Step(6);
    ASSERT_EQ(State(Dog()), static_cast<int>(eHide::Eat));
    Story().Trigger(3);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::Partrol));
}

TEST_F(ShyDog, OnceFedItCallsThePlayerAndFollowsForGoodWhenWon) {
    Player().SetPosition({14, 10, 0});
    Story().Trigger(1);
    game.StepUntil([] { return Bar().GetNode().IsActiveSelf(); }, 10);
    EXPECT_NEAR(Bar().GetValue(), 0, 0.05f);
    game.Pass(2.1f);
    EXPECT_EQ(Story().GetCurrentStateID(), 30);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::Call));
    EXPECT_FALSE(Bar().GetNode().IsActiveSelf());
    game.Pass(1);
    EXPECT_EQ(Playing(Dog()), "call");

    Story().Trigger(2);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::FollowCharacter));
    EXPECT_TRUE(Named("Pat").IsActiveSelf());
    Player().SetPosition({5, 5, 0});
    game.Pass(6);
    EXPECT_EQ(State(Dog()), static_cast<int>(eHide::FollowCharacter));
    EXPECT_LT(PlanarDistance(Dog().Position(), Player().Position()), 3);
}

// A story state in both lists would send the dog to eat and back to hiding without end; the machine puts the switch
// off to the next frame instead, and says so once.
TEST_F(ShyDog, AStateThatBothFeedsAndHidesTheDogNeverHangsTheGame) {
    ExpectErrorLine("state switches nest without end");
    Dog().Get<CAIData_Dog_Hide>()->Custom_listHideStateID = {10, 20};
    Player().SetPosition({14, 10, 0});
    Story().Trigger(1);
    game.Step(5);
    EXPECT_EQ(CountLogLines("state switches nest without end"), 1);
}

}  // namespace
