#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "ai/creatures/army.h"
#include "ai/creatures/boar.h"
#include "ai/states/creature_reach.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/slider_follow.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/resting_numbers.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;
using eBoar = CAIFSM_YeZhu::eAIState;

constexpr int kExperience = 9999;

/// Ahe at home, with the HUD up, and the creatures of the valley about.
class CreaturesJourney : public GameTest {
protected:
    CreaturesJourney() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        WaitForTheHud();
    }

    void WaitForTheHud() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    engine::Vec3 Where() const { return hero->GetNode().Position(); }

    /// Walks with the keys toward the point, one axis at a time, and round what stands in the way.
    void WalkTo(engine::Vec2 v2Target, float fWithin = 0.5f) {
        for (int nStep = 0; nStep < 200; ++nStep) {
            const engine::Vec2 v2Left = v2Target - engine::Vec2(Where());
            if (glm::length(v2Left) <= fWithin) return;
            const bool bAcross = std::abs(v2Left.x) > std::abs(v2Left.y);
            const Key key = bAcross ? (v2Left.x > 0 ? Key::D : Key::A) : (v2Left.y > 0 ? Key::W : Key::S);
            const engine::Vec3 v3From = Where();
            game.HoldFor(key, 0.15f);
            if (glm::length(engine::Vec2(Where() - v3From)) > 0.05f) continue;
            // Stuck: step aside along the other axis.
            const float fAside = bAcross ? v2Left.y : v2Left.x;
            game.HoldFor(bAcross ? (fAside >= 0 ? Key::W : Key::S) : (fAside >= 0 ? Key::D : Key::A), 0.4f);
        }
        FAIL() << "could not walk to " << v2Target.x << ", " << v2Target.y;
    }

    /// Aims the attack stick at the creature, holds it for the charge, and lets go to strike.
    void ChargedSwingAt(const engine::Node& target, float fChargeSeconds) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        engine::Vec2 v2Aim = game.PositionOf(const_cast<engine::Node&>(target)) - game.PositionOf(hero->GetNode());
        v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
        game.PressPointer(v2Stick);
        game.MovePointer(v2Stick + v2Aim * 0.5f);
        game.MovePointer(v2Stick + v2Aim);
        Watch(fChargeSeconds);
        game.ReleasePointer();
    }

    /// Steps the frames, noting what the boar plays.
    void Watch(float fSeconds) {
        for (float fPassed = 0; fPassed < fSeconds; fPassed += engine::kFrameSeconds) {
            game.Step();
            if (boar && boar->Get<CBehaviorPart>())
                setSeen.insert(boar->Get<CBehaviorPart>()->GetCurrentBehaviorName());
        }
    }

    int BoarState() const {
        const IAIState* pCur = boar->Get<CAIFSM_YeZhu>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    }
    int Experience() const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::EXP,
                                                                    kExperience);
    }

    CEntity* hero = nullptr;
    engine::Node* boar = nullptr;
    std::set<std::string> setSeen;
};

// A newcomer read nothing of the boar's name or bar while she fought it: each number came to rest on them. Struck as
// it charges and circles her, its numbers rest clear of both, on either side.
TEST_F(CreaturesJourney, TheNumbersOfABoarsWoundsRestClearOfItsPlate) {
    boar = engine::Scenes::FindNode("Boar");
    ASSERT_NE(boar, nullptr);
    IFightObj& boarFight = *boar->Get<CEntity>()->fightObj;
    WalkTo({20, 7});
    WalkTo({10.5f, 6.8f}, 0.3f);

    // Each number, on the frame it comes to rest, against the boar's plate, where it is drawn. Once it rests it
    // stays, and the boar may then run under it.
    RestingNumbers numbers;
    const auto CheckResting = [&] {
        numbers.Check(*boar, {boar->FindChild("Info")});
        if (numbers.bNewSide) {
            game.Screenshot(numbers.bLastEast ? "journeys/boar_number_east" : "journeys/boar_number_west");
        }
    };
    // She keeps at it as it charges and circles her, until its numbers have rested on both sides of it.
    for (int nSwing = 0; nSwing < 40 && !boarFight.IsDead() && numbers.setSides.size() < 2; ++nSwing) {
        if (PlanarDistance(Where(), boar->Position()) > 1.1f) WalkTo(engine::Vec2(boar->Position()), 1);
        ChargedSwingAt(*boar, 0.8f);
        for (int nFrame = 0; nFrame < 40; ++nFrame) {
            game.Step();
            CheckResting();
        }
        // A young boar falls to two good blows, fewer than its numbers need to rest on both sides: it is made whole
        // again while it stands.
        if (!boarFight.IsDead()) boarFight.SetHPToMax();
    }
    EXPECT_THAT(numbers.setSides, ::testing::ElementsAre(false, true))
        << "numbers rested beside its plate on both sides";
    EXPECT_GT(numbers.nChecked, 0);
    EXPECT_EQ(numbers.nOverlaps, 0) << "times a resting number lay on its name or its bar, of " << numbers.nChecked;
}

TEST_F(CreaturesJourney, ABoarWarnsChargesAndCirclesFallsToChargedSwingsAndAGuardGoesToLookAtANoise) {
    boar = engine::Scenes::FindNode("Boar");
    ASSERT_NE(boar, nullptr);
    IFightObj& boarFight = *boar->Get<CEntity>()->fightObj;

    // Out through the gate and along the woods to the boar's den.
    WalkTo({20, 7});
    WalkTo({10.5f, 6.8f}, 0.3f);
    game.StepUntil([&] { return BoarState() == static_cast<int>(eBoar::Warning); }, 5);
    game.StepUntil([&] { return boar->Get<CBehaviorPart>()->GetCurrentBehaviorName() == "warning"; }, 3);
    game.Screenshot("journeys/boar_1_warned");

    // Struck, it charges; Ahe keeps swinging until it lies still.
    const int nExperience = Experience();
    for (int nSwing = 0; nSwing < 40 && !boarFight.IsDead(); ++nSwing) {
        if (PlanarDistance(Where(), boar->Position()) > 1.1f) WalkTo(engine::Vec2(boar->Position()), 1);
        ChargedSwingAt(*boar, 0.8f);
        Watch(0.5f);
        if (nSwing == 0) {
            EXPECT_EQ(BoarState(), static_cast<int>(eBoar::H_Attack));
            // A young boar falls to two good blows: she lets it charge and circle her once before the second.
            for (int nLook = 0; nLook < 16 && !setSeen.contains("move_pingyi"); ++nLook) Watch(0.5f);
        }
        if (nSwing == 1) {
            // The blows show as numbers over it, and its bar has dropped.
            const CUISliderFollow& bar = *boar->Find<CUISliderFollow>("Slider_HP");
            EXPECT_TRUE(bar.IsVisible());
            EXPECT_LT(bar.value(), 1);
            const auto listText = FindFightUISystem()->FlyTexts();
            EXPECT_TRUE(std::ranges::any_of(listText, [](const CUIFightFlyText* pText) { return pText->isWorking(); }));
            game.Screenshot("journeys/boar_2_fight");
        }
    }
    ASSERT_TRUE(boarFight.IsDead());
    EXPECT_TRUE(setSeen.contains("run") || setSeen.contains("move_yunjiasu"));
    EXPECT_TRUE(setSeen.contains("attack"));
    EXPECT_TRUE(setSeen.contains("move_pingyi"));
    EXPECT_TRUE(boar->FindChild("Carcass")->IsActiveInHierarchy());
    EXPECT_EQ(Experience(), nExperience + 10);
    game.Screenshot("journeys/boar_3_dead");

    // On the lane below the gate, the guard on his beat hears Ahe's steps and comes to look.
    engine::Node& guard = *engine::Scenes::FindNode("Guard");
    const auto GuardState = [&guard] {
        const IAIState* pCur = guard.Get<CAIFSM>()->GetCurState();
        return pCur ? pCur->GetStateID() : -1;
    };
    EXPECT_EQ(GuardState(), static_cast<int>(eArmyAIState::Partrol));
    // He paces up and down beside the beat until his steps are heard.
    WalkTo({18, 4.2f}, 0.3f);
    for (int nPace = 0; nPace < 10 && GuardState() != static_cast<int>(eArmyAIState::CheckNoise); ++nPace) {
        const Key key = nPace % 2 == 0 ? Key::D : Key::A;
        game.Hold(key);
        for (int nFrame = 0; nFrame < 48 && GuardState() != static_cast<int>(eArmyAIState::CheckNoise); ++nFrame)
            game.Step();
        game.Release(key);
    }
    ASSERT_EQ(GuardState(), static_cast<int>(eArmyAIState::CheckNoise));
    const engine::Vec3 v3Heard = Where();
    game.StepUntil([&] { return guard.Get<CBehaviorPart>()->GetCurrentBehaviorName() == "walk"; }, 3);
    // Where she stands still, he stops beside her, the room off her that the two take as drawn.
    game.StepUntil([&] { return PlanarDistance(guard.Position(), v3Heard) < 1.3f; }, 10);
    game.Screenshot("journeys/guard_looks");
    game.StepUntil([&] { return GuardState() == static_cast<int>(eArmyAIState::Partrol); }, 10);
}

}  // namespace
