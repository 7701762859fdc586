#include "ai/ai_fsm.h"
#include "ai/creatures/scripted_people.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/movement_part.h"
#include "core/game_system.h"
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

}  // namespace
