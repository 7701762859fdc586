#include "ai/ai_fsm.h"
#include "ai/creatures/scripted_people.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "support/game/camera_views.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "world/game_scene_mgr.h"

namespace {

/// The people and creatures that stand in the set pieces of the bridge and the town, as the player finds them.
class SetPieces : public GameTest {
protected:
    SetPieces() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
    }

    static engine::Node& Find(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static bool Minds(const engine::Node& creature) {
        const CAIFSM* pMind = creature.Get<CAIFSM>();
        return pMind && pMind->IsActive() && pMind->GetCurState();
    }
    static bool SaysSomethingOver(const engine::Node& speaker) {
        for (CUIHeadTalk* pBubble : engine::Scenes::FindAll<CUIHeadTalk>())
            if (pBubble->IsWorking() && pBubble->GetTargetTransform() == &speaker) return true;
        return false;
    }
};

TEST_F(SetPieces, TheSergeantGreetsAheAtTheBridgeWhileTheGreylingsHoldTheFarBank) {
    TravelTo(game, kBridge);
    engine::Node& sergeant = Find("Sergeant");
    game.StepUntil([&] { return SaysSomethingOver(sergeant); }, 5);
    EXPECT_FALSE(Find("Screamer").IsActiveInHierarchy()) << "the later waves wait their turn";
    EXPECT_FALSE(Find("Shellback").IsActiveInHierarchy());
    EXPECT_TRUE(Minds(Find("Greylings")));
    LookAt(game, sergeant, "ai/bridge_sergeant");
}

TEST_F(SetPieces, UncleTieFiresIntoTheAirWhenAheStepsUpToHisStallAndThenStandsProud) {
    TravelTo(game, kTown);
    engine::Node& tie = Find("UncleTie");
    const auto& mind = *tie.Get<CAIFSM_Wuqizhuanjia_Zhatang>();
    using eTie = CAIFSM_Wuqizhuanjia_Zhatang::eAIState;
    game.Pass(1);
    EXPECT_EQ(mind.GetCurState()->GetStateID(), static_cast<int>(eTie::H_Normal));

    CEntity* hero = CGameSceneMgr::GetCurrentCharacterEntity();
    hero->movementPart->SetPositionForce({21, 10.6f, 0});
    game.StepUntil([&] { return tie.Get<CBehaviorPart>()->GetCurrentBehaviorName() == "kaiqiang"; }, 3);
    LookAt(game, tie, "ai/town_uncle_tie");
    game.StepUntil([&] { return SaysSomethingOver(hero->GetNode()); }, 5);
    EXPECT_EQ(mind.GetCurState()->GetStateID(), static_cast<int>(eTie::PlayAnimation));
    const engine::Vec3 v3Stands = tie.Position();
    game.Pass(4);
    EXPECT_EQ(tie.Position(), v3Stands);
}

// Uncle Tie's name was measured under his feet, where every other person of the town carries it over the head. As Ahe
// comes up to his counter from the square and he fires and stands, at every frame his name stands just over his head,
// over him, as Aunt Gui's over hers, and clear of the sign on his counter.
TEST_F(SetPieces, UncleTiesNameStandsOverHisHeadClearOfHisStallsSign) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    TravelTo(game, kTown);
    engine::Node& tie = Find("UncleTie");
    engine::Node& gui = Find("AuntGui");
    const auto Drawn = [](const engine::Node& node) {
        engine::Rect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    };
    const engine::Node& name = *tie.FindChild("Info")->Find("Lb_Name");
    const engine::Node& sign = *Find("SmithSign").Find("Lb_Name");
    CEntity* hero = CGameSceneMgr::GetCurrentCharacterEntity();
    // Aunt Gui's, with Ahe at her counter, where the view has room over her.
    hero->movementPart->SetPositionForce({11, 10.6f, 0});
    game.Pass(0.5f);
    const float fGuis = Drawn(*gui.Find("Lb_Name")).min.y - gui.Position().y;
    int nFrames = 0;
    // Up the last steps to his counter, where the view has room over him.
    for (float fY = 9.8f; fY <= 10.7f; fY += 0.1f) {
        hero->movementPart->SetPositionForce({21, fY, 0});
        for (int nFrame = 0; nFrame < 15; ++nFrame, ++nFrames) {
            game.Step();
            SCOPED_TRACE(testing::Message() << "Ahe at " << fY << ", frame " << nFrame);
            ASSERT_TRUE(name.IsActiveInHierarchy());
            const engine::Rect plate = Drawn(name);
            EXPECT_GT(plate.min.y, Drawn(*tie.FindChild("Body")->Find("Head")).max.y) << "under his head";
            EXPECT_LT(std::abs(plate.Center().x - tie.Position().x), plate.Size().x / 2) << "beside him";
            EXPECT_LT(plate.min.y - Drawn(*tie.FindChild("Body")).max.y, 0.5f) << "far over him";
            EXPECT_FALSE(plate.Overlaps(Drawn(sign))) << "on his stall's sign";
        }
    }
    game.Pass(2);
    LookAt(game, tie, "ai/town_uncle_ties_name");
    EXPECT_GT(nFrames, 100);
    EXPECT_GT(fGuis, Drawn(*gui.FindChild("Body")->Find("Head")).max.y - gui.Position().y)
        << "Aunt Gui's name over her head";
}

}  // namespace
