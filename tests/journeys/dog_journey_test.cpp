#include <gmock/gmock.h>

#include "ai/creatures/hiding_dog.h"
#include "ai/creatures/hire_system.h"
#include "ai/creatures/hired_dog.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using eDog = CAIFSM_Dog_Hide::eAIState;

constexpr int kHireYardDog = 2007;
constexpr engine::Vec2 kBowl{37.4f, 15.2f};

/// Ahe at home with the HUD up; the shy dog hides in the woods up from the east track.
class DogJourney : public GameTest {
protected:
    DogJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }

    void WalkTo(engine::Vec2 v2To, float fReach = 0.6f) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = fReach});
    }
    static engine::Node& Dog() { return *engine::Scenes::FindNode("Ahuang"); }
    static int DogState() {
        const IAIState* pCur = Dog().Get<CAIFSM_Dog_Hide>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    static int StoryState() { return engine::Scenes::FindNode("DogStory")->Get<CFSMPart>()->GetCurrentStateID(); }
    static IContainerSystem& Containers() { return *Systems().containerSystem; }
    /// The figure of the hired dog at home, once the kennel has brought it out.
    static engine::Node* YardDog() {
        for (auto* pDog : engine::Scenes::FindAll<CAIFSM_GuYong_Dog_Home>()) return &pDog->GetNode();
        return nullptr;
    }

    CEntity* hero = nullptr;
};

TEST_F(DogJourney, FeedTheShyDogFromAfarAndWalkUpToItOnceItCalls) {
    Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat, 1, true);
    EXPECT_EQ(DogState(), static_cast<int>(eDog::Partrol));

    // Out by the gate, along the east track and up to the bowl among the trees.
    WalkTo({20, 7.2f});
    WalkTo({31, 7.2f});
    WalkTo({31, 11.6f});
    WalkTo({37.4f, 11.6f});
    WalkTo({37.4f, 14.4f});
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return StoryState() == 20; }, 3);
    EXPECT_EQ(StoryState(), 20);
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat), 0);
    game.Pass(1);
    EXPECT_EQ(DogState(), static_cast<int>(eDog::Partrol)) << "not while Ahe stands by the bowl";

    // Back down to the track; once she is well away the dog comes out and eats.
    WalkTo({37.4f, 11.6f});
    WalkTo({31, 11.6f});
    game.StepUntil([] { return DogState() == static_cast<int>(eDog::Eat); }, 2);
    EXPECT_EQ(DogState(), static_cast<int>(eDog::Eat));
    game.StepUntil([] { return PlanarDistance(Dog().Position(), {kBowl.x, kBowl.y, 0}) < 0.5f; }, 8);
    game.Pass(2);
    game.Screenshot("journeys/dog_1_eating");

    // Fed, it calls from the bowl.
    game.StepUntil([] { return DogState() == static_cast<int>(eDog::Call); }, 12);
    EXPECT_EQ(StoryState(), 30);
    game.StepUntil([] { return Dog().Get<CBehaviorPart>()->GetCurrentBehaviorName() == "call"; }, 2);
    EXPECT_EQ(Dog().Get<CBehaviorPart>()->GetCurrentBehaviorName(), "call");

    // Walking up to it wins it over; from then on it follows her, back into the yard.
    WalkTo({37.4f, 11.6f});
    WalkTo({37.4f, 13.2f});
    game.StepUntil([] { return DogState() == static_cast<int>(eDog::FollowCharacter); }, 2);
    EXPECT_EQ(StoryState(), 40);
    EXPECT_EQ(DogState(), static_cast<int>(eDog::FollowCharacter));
    WalkTo({37.4f, 11.6f});
    WalkTo({31, 11.6f});
    WalkTo({31, 7.2f});
    WalkTo({20, 7.2f});
    WalkTo({20, 11});
    game.Pass(3);
    EXPECT_LT(PlanarDistance(Dog().Position(), hero->GetNode().Position()), 3);
    game.Screenshot("journeys/dog_2_following");

    // Patted, it is hers: the yard's dog from now on, and it will go out with her.
    WalkTo(engine::Vec2(Dog().Position()), 0.9f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.Step(3);
    EXPECT_TRUE(Systems().hireSystem->IsHire(kHireAhuang));
    EXPECT_TRUE(Systems().hireSystem->IsHire(kHireYardDog));
    EXPECT_EQ(StoryState(), 50);

    // The yard's dog keeps at her heels inside the fence.
    game.StepUntil([] { return YardDog() != nullptr; }, 3);
    WalkTo({23, 11});
    game.Pass(4);
    EXPECT_LT(PlanarDistance(YardDog()->Position(), hero->GetNode().Position()), 3);
    game.Screenshot("journeys/dog_3_the_yards_dog");
}

}  // namespace
