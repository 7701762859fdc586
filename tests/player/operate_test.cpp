/*
 * Puts the player to timed, fishing, felling, mining and tool work and checks when each ends, what
 * the hand holds and whether the end is reported. Most tests build a request, which carries the
 * kind, the duration, the target point and the callbacks, and send it as a press of the Operate
 * joystick. The hero's Operate state then runs until the bar, an animation event, a refusal or an
 * interruption ends it. Finishes are gathered in listFinished, and the finish callback may also
 * click the point, which is what fells the tree. Tools, energy and endurance must be set up before
 * the request is sent, as they decide whether work begins.
 */
#include "player/behaviors/operate/operate_behaviors.h"

#include "at_home_test.h"

#include "ai/noise.h"
#include "app/game_systems.h"
#include "combat/properties/life_part.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The player in the shelter, beside the pine, the boulder and the pond outside its fence.
class Operating : public AtHome {
protected:
    Operating() {
        pine = engine::Scenes::FindNode("Work")->Find<COperatePoint>("Point");
        // The handler holds its own share of the counter and not the fixture, so a noise played
        // after the fixture is gone still has a valid number to add to.
        CNoiseSource::onNoisePlay().Add([pNoises = pNoises](engine::Node*, float) { ++*pNoises; });
    }

    /// What the hand holds for work, leaving out what is about to go.
    std::vector<engine::Node*> HeldTools() const {
        // Tools may hang on the standing or the running hand, so both bones are searched. Doomed
        // children are skipped, which lets a test find the hand empty in the very frame the work
        // ends.
        std::vector<engine::Node*> listHeld;
        for (const char* szBone : {"stand_r_handdown_weapon", "run_r_handdown_weapon"}) {
            for (engine::Node* pChild : hero->GetNode().Find(szBone)->Children()) {
                if (!pChild->IsDoomed()) listHeld.push_back(pChild);
            }
        }
        return listHeld;
    }
    std::string_view Pose() const { return hero->animationPart->pAnimator()->StateName(); }
    bool IsBarShown() const { return hero->operateBar->GetNode().IsActiveInHierarchy(); }

    /// A request as the operate button makes it, which notes each finish.
    sUIInputOperateData Request(eOperatePointEnum eKind, COperatePoint* pPoint, float fSeconds = 2,
                                int nAnimation = 0) {
        sUIInputOperateData request{.eOperate = eKind, .fOperateTime = fSeconds, .nAnimateID = nAnimation};
        request.szTips = "干活";
        // A marker the finish callback expects back unchanged, which shows that the caller's data
        // travels with the request.
        request.inputData = 7;
        request.pTargetOperatePoint = pPoint;
        // Captures the fixture, so the request must not outlive the test. The point may be null,
        // as for work without a target; it is recorded all the same but cannot be clicked.
        request.onFinishCallback = [this](COperatePoint* pPoint, const engine::Any& data) {
            listFinished.push_back(pPoint);
            EXPECT_EQ(*data.Get<int>(), 7);
            if (bClickWhenFinished && pPoint) pPoint->ReqOnClickOperatePoint();
        };
        return request;
    }
    void Operate(const sUIInputOperateData& request) {
        hero->OnOperateCallback({.nJoystickID = static_cast<int>(Joystick::Operate), .eInput = Input::PointerDown},
                                request);
    }
    CLifePart& Life() const { return *hero->entity()->lifePart; }

    COperatePoint* pine = nullptr;
    std::vector<COperatePoint*> listFinished;
    bool bClickWhenFinished = true;
    std::shared_ptr<int> pNoises = std::make_shared<int>(0);
};

TEST_F(Operating, ATimedOperationFillsTheBarWithItsAnimationAndThenReportsOnce) {
    // Animation 2 has a pose of its own, while 7 ends up in pose 0. The second round also shows
    // that an operation can follow a finished one.
    for (const auto [nAnimation, szPose] : {std::pair{2, "caozuo_2"}, {7, "caozuo_0"}}) {
        listFinished.clear();
        Operate(Request(eOperatePointEnum::Normal, nullptr, 1.5f, nAnimation));
        game.Step(2);
        EXPECT_EQ(State(), static_cast<int>(State::Operate));
        EXPECT_EQ(Pose(), szPose);
        EXPECT_TRUE(IsBarShown());
        EXPECT_EQ(hero->operateBar->GetNode().Find<engine::Text>("Lb_Tips")->GetText(), "干活");

        game.Pass(1);
        EXPECT_THAT(listFinished, IsEmpty());
        // Two frames and one second are about 1.03 of 1.5 seconds, or 0.69 of the bar. Another 0.6
        // brings the time to 1.63, past the end.
        EXPECT_NEAR(hero->operateBar->GetValue(), 0.7f, 0.05f);
        game.Pass(0.6f);
        EXPECT_THAT(listFinished, ElementsAre(nullptr));
        EXPECT_EQ(State(), static_cast<int>(State::Idle));
        EXPECT_FALSE(IsBarShown());
    }
}

TEST_F(Operating, MovingBreaksAnOperationOffWithoutAReport) {
    Give(kFishingRod);
    auto* pSpot = engine::Scenes::FindNode("FishingSpot")->Get<COperatePoint>();
    // Plain and fishing work run as different behaviours, so the interruption is tried on both.
    for (const eOperatePointEnum eKind : {eOperatePointEnum::Normal, eOperatePointEnum::DiaoYu}) {
        Operate(Request(eKind, pSpot, 4));
        game.Step(3);
        EXPECT_EQ(State(), static_cast<int>(State::Operate));

        hero->OnInputCallback({.nJoystickID = static_cast<int>(Joystick::Move), .eInput = Input::PointerDown});
        EXPECT_EQ(State(), static_cast<int>(State::Run));
        EXPECT_FALSE(IsBarShown());
        EXPECT_TRUE(HeldTools().empty());
        hero->OnInputCallback({.nJoystickID = static_cast<int>(Joystick::Move), .eInput = Input::PointerUp});
        // Longer than the 4 seconds asked for, so a finish that had merely been left pending would
        // show up in the list.
        game.Pass(5);
    }
    EXPECT_THAT(listFinished, IsEmpty());
}

TEST_F(Operating, ShownAgainInTheMiddleOfAnOperationItStopsAndReportsNothing) {
    Operate(Request(eOperatePointEnum::Normal, nullptr, 3));
    game.Pass(1);
    hero->GetNode().SetActive(false);
    hero->GetNode().SetActive(true);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    // With the second already worked, this goes past the 3 seconds of the request: a timer that
    // survived the hiding would report here.
    game.Pass(3);
    EXPECT_THAT(listFinished, IsEmpty());
}

TEST_F(Operating, FishingHoldsTheRodAndEndsAtTheCastsEndBeforeTheBarIsFull) {
    Give(kFishingRod);
    auto* pSpot = engine::Scenes::FindNode("FishingSpot")->Get<COperatePoint>();
    Operate(Request(eOperatePointEnum::DiaoYu, pSpot, 6));
    game.Step(2);
    EXPECT_EQ(Pose(), "caozuo_diaoyu");
    ASSERT_EQ(HeldTools().size(), 1u);
    EXPECT_EQ(HeldTools().front()->Get<engine::SpriteRenderer>()->GetSprite()->key, "held_fishing_rod.png");
    game.Screenshot("player/fishing");

    // The bar is set for 6 seconds and the cast ends after about 2, so the bar stands near a third
    // when the report comes. The animation and not the duration decides the length here.
    const float fSeconds = game.StepUntil([&] { return !listFinished.empty(); });
    EXPECT_NEAR(fSeconds, 2, 0.1f);  // the cast's end event
    EXPECT_LT(hero->operateBar->GetValue(), 1);
    EXPECT_THAT(listFinished, ElementsAre(pSpot));
    EXPECT_TRUE(HeldTools().empty());
}

TEST_F(Operating, FellingAndMiningByHandHoldTheirModelsAndFellingTellsEachSwing) {
    std::vector<std::string> listSwing;
    auto request = Request(eOperatePointEnum::Normal, nullptr, 3);
    request.onTriggerCallback = [&](COperatePoint*, const std::string& szParam) { listSwing.push_back(szParam); };
    // The behaviour is chosen first, since entering the state with the request is what starts the
    // work. This way in bypasses OnOperateCallback, and no axe is given: the one in the hand is a
    // model that belongs to the behaviour.
    hero->SetBehavior(static_cast<int>(State::Operate),
                      static_cast<int>(eCharacterBehaviorEnum::MainCharacter_Operate_Famu));
    hero->SetState(static_cast<int>(State::Operate), request);
    game.Pass(0.7f);
    EXPECT_EQ(Pose(), "caozuo_famu");
    // After 0.7 seconds one swing has been told, with the parameter the animation event carries.
    EXPECT_THAT(listSwing, ElementsAre("famu_futou"));
    ASSERT_EQ(HeldTools().size(), 1u);
    EXPECT_EQ(HeldTools().front()->Get<engine::SpriteRenderer>()->GetSprite()->key, "held_iron_axe.png");
    game.StepUntil([&] { return !listFinished.empty(); });  // the swing's end event comes before the full bar
    EXPECT_EQ(State(), static_cast<int>(State::Idle));

    hero->SetBehavior(static_cast<int>(State::Operate),
                      static_cast<int>(eCharacterBehaviorEnum::MainCharacter_Operate_Caikuang));
    // The same request serves again. The pick is recognised by its animator state, where the axe
    // was known by its sprite.
    hero->SetState(static_cast<int>(State::Operate), request);
    game.Step(3);
    ASSERT_EQ(HeldTools().size(), 1u);
    EXPECT_EQ(HeldTools().front()->Get<engine::Animator>()->StateName(), "gongju_hezuichu_1");
    EXPECT_TRUE(IsBarShown());
}

TEST_F(Operating, AToolPointIsWorkedDownWithTheLastListedToolThenFelledByTheClick) {
    CMaterial* pStone = Give(kStoneAxe);
    CMaterial* pIron = Give(kIronAxe);
    // Both axes are in the bag. The iron one is taken, as its sprite in the hand shows and the
    // untouched 80 of the stone one confirms later.
    Operate(Request(eOperatePointEnum::Tool, pine));
    game.Step(2);
    EXPECT_EQ(Pose(), "tool_kanshu");
    ASSERT_EQ(HeldTools().size(), 1u);
    EXPECT_EQ(HeldTools().front()->Get<engine::SpriteRenderer>()->GetSprite()->key, "held_iron_axe.png");

    game.StepUntil([&] { return !listFinished.empty(); });
    // Three blows cost three points of endurance, one each, even though the last has just 10 left
    // to take. Each blow also makes one noise.
    EXPECT_EQ(pIron->nEndurance(), 240 - 3);  // 20, 20 and the last 10 of 50
    EXPECT_EQ(pStone->nEndurance(), 80);
    EXPECT_EQ(*pNoises, 3);
    EXPECT_THAT(listFinished, ElementsAre(pine));
    // The tree disappears because the finish callback clicks the worked-down point; the work
    // itself only brings it to that stage.
    EXPECT_FALSE(engine::Scenes::FindNode("Work")->Find("Tree")->IsActiveSelf());

    game.Pass(1.5f);  // the next event finds the point gone
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_THAT(listFinished, ElementsAre(pine));
    EXPECT_TRUE(HeldTools().empty());
}

TEST_F(Operating, ABlowThatWearsTheToolOutStopsTheWorkAndSaysSo) {
    CMaterial* pAxe = Give(kStoneAxe);
    pAxe->SetEndurance(1, false);
    // Keeps the callback from clicking the pine, so that its remaining HP can be read as the blow
    // left it.
    bClickWhenFinished = false;
    Operate(Request(eOperatePointEnum::Tool, pine));
    game.Pass(1.2f);

    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    // The pine starts with 50 and a stone axe takes 10. The axe is then gone from the bag, not
    // left there at zero.
    EXPECT_EQ(pine->GetHP(), 40);  // the breaking blow still lands
    EXPECT_THAT(Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kStoneAxe), IsEmpty());
    EXPECT_THAT(Tips(), ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(5098, std::string("石斧"))}));

    // With no axe left the request is refused before work starts, with a different text from the
    // one for a tool breaking in use.
    Operate(Request(eOperatePointEnum::Tool, pine));
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(Tips().back(), (CToldTips::sTip{eTipsUrgentType::Error, Tr(5052, std::string("石斧"))}));
}

TEST_F(Operating, TheWorkStopsWhenTheEnergyIsSpentAndWillNotStartAgainWithout) {
    Give(kIronAxe);
    bClickWhenFinished = false;
    // The call takes an amount to remove, so passing the current energy less 3000 leaves 3000:
    // from 10000 it would remove 7000.
    Life().ReduceCurEnergy(Life().GetCurEnergy() - 3000);
    Operate(Request(eOperatePointEnum::Tool, pine));
    game.Pass(1.2f);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(Life().GetCurEnergy(), 0);
    EXPECT_THAT(Tips(), ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(4107)}));

    // Being refused at zero energy gives the same text as being stopped by it, so the count of two
    // is what proves the second tip.
    Operate(Request(eOperatePointEnum::Tool, pine));
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(Tips().size(), 2u);
    EXPECT_EQ(Tips().back().szText, Tr(4107));
}

TEST_F(Operating, ToolsWithoutDurabilityAlwaysServe) {
    // An endurance set to zero directly leaves the axe in the bag, unlike one worn out by a blow,
    // so it can be found there and asked whether it is usable.
    Give(kIronAxe)->SetEndurance(0, false);
    EXPECT_FALSE(
        Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kIronAxe).front()->IsUsableTool());
    EXPECT_TRUE(Give(kFishingRod)->IsUsableTool());

    // The pine now accepts no tool at all. This differs from lacking a listed tool, which is
    // answered with an error tip.
    pine->listToolID.clear();
    Operate(Request(eOperatePointEnum::Tool, pine));
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_THAT(Tips(), IsEmpty());  // a point that no tool works refuses silently
}

}  // namespace
