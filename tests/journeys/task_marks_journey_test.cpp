#include <gmock/gmock.h>

#include <string>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/crafting_config.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/tasks/task.h"
#include "story/tasks/task_pile_mark.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kGatheringInTheYard = 30;
constexpr int kGatherTask = 102;
constexpr int kTheTentIsDue = 100;

/// Ahe at home on her first day, in English at 1280 by 720, sent to gather wood and stones about the yard.
class TaskMarks : public SettingOutJourney {
protected:
    TaskMarks() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(kGatheringInTheYard);
        // The letter read, the homecoming plays with what Ahe says to the yard, and Grandmother's word on what to
        // gather follows.
        for (int nTalk = 0; nTalk < 4 && !Systems().taskSystem->IsAcceptTask(kGatherTask); ++nTalk) {
            game.StepUntil(
                [] {
                    return IsWndVisible(eUIWnd::UI_Common_Dialog) || Systems().taskSystem->IsAcceptTask(kGatherTask);
                },
                30);
            if (!IsWndVisible(eUIWnd::UI_Common_Dialog)) continue;
            // It fades in.
            game.Pass(1.5f);
            ListenToTheEnd();
        }
        game.StepUntil([] { return Systems().taskSystem->IsAcceptTask(kGatherTask); }, 5);
        game.Step(3);
    }

    /// Whether the track window shows a marker for that mark.
    static bool Marked(const CTrackPosition_Base& mark) {
        const auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        return pTrack && mark.GetNode().IsActiveInHierarchy() && pTrack->MarkerOf(&mark) != nullptr;
    }
    /// Whether something to gather still lies right under the mark.
    static bool OverAPileLeft(const CTrackPosition_Base& mark) {
        for (engine::Node* pPile : engine::Scenes::FindNode("Gathering")->Children()) {
            if (glm::length(engine::Flat(pPile->Position() - mark.GetNode().Position())) > 0.1f) continue;
            const engine::Node* pPoint = pPile->FindChild("Point");
            if (pPoint && pPoint->IsActiveInHierarchy()) return true;
        }
        return false;
    }
    /// Follows the mark with the arrow keys and picks up what lies under it with the use key.
    void PickUpWhereItLeads(const CTrackPosition_Base& mark) {
        WalkUpToWithKeys(game, hero->GetNode(), mark.GetNode(), 0.5f);
        game.Pass(0.3f);
        game.Press(engine::Key::F);
        game.Pass(1.8f);
    }
};

// She follows the marker of the wood with the arrow keys and picks up, with the use key, the pile it stands over. Each
// time a pile is gone the marker has gone on to one still lying there, and a tip says how much more wood is wanted and
// where it is had; once the bag holds the four the task counts, the marker is off. The stones' marker leads the same
// way meanwhile.
TEST_F(TaskMarks, TheMarkerGoesOnToThePilesLeftUntilTheTaskHasItsCount) {
    const auto& wood = *engine::Scenes::FindNode("BranchesMark")->Get<CTaskPileMark>();
    const auto& stones = *engine::Scenes::FindNode("StonesMark")->Get<CTaskPileMark>();
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kGatherTask));
    ASSERT_LT(InBag(kWood), 4);
    ASSERT_TRUE(Marked(wood));
    ASSERT_TRUE(OverAPileLeft(wood));

    bool bToldWhatIsShort = false;
    for (int nPick = 0; nPick < 8 && InBag(kWood) < 4; ++nPick) {
        const int nBefore = InBag(kWood);
        PickUpWhereItLeads(wood);
        game.Step(2);
        const int nHeld = InBag(kWood);
        if (nHeld == nBefore) continue;
        if (nHeld >= 4) break;
        EXPECT_TRUE(Marked(wood)) << "after " << nHeld << " wood";
        EXPECT_TRUE(OverAPileLeft(wood)) << "after " << nHeld << " wood";
        if (!bToldWhatIsShort) {
            game.Screenshot("journeys/task_marks_more_wood");
            bToldWhatIsShort = game.Sees(fmt::format("{} more Wood to go. Pick up branches or fell trees.", 4 - nHeld));
        }
    }
    ASSERT_GE(InBag(kWood), 4) << "the marker led nowhere that gave wood";
    EXPECT_TRUE(bToldWhatIsShort);
    EXPECT_FALSE(Marked(wood)) << "the task has its wood";
    EXPECT_TRUE(Marked(stones));
    EXPECT_TRUE(OverAPileLeft(stones));
    game.Screenshot("journeys/task_marks_on_to_the_stones");

    for (int nPick = 0; nPick < 4 && InBag(kStone) < 2; ++nPick) PickUpWhereItLeads(stones);
    EXPECT_GE(InBag(kStone), 2);
    game.StepUntil([] { return Systems().taskSystem->IsFinishTask(kGatherTask); }, 3);
    EXPECT_TRUE(Systems().taskSystem->IsFinishTask(kGatherTask));
}

/// Ahe at home with the roast done, sent to make an axe, a slingshot and pebbles at the workbench.
class TaskMarksAtTheBench : public SettingOutJourney {
protected:
    TaskMarksAtTheBench() : SettingOutJourney(sKept{"after_the_roast"}) { game.ResizeScreen(1280, 720); }

    /// Up to the workbench with the arrow keys, and the use key at it.
    void OpenTheBench() {
        WalkRoundWithKeys(game, hero->GetNode(), kAtTheBench, {.fReach = 0.2f});
        game.Pass(0.5f);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
        game.Pass(0.5f);
    }
    /// Whether the recipe wears the task's marker, with its line of the list brought into view.
    bool Wanted(int nMaterialID) {
        game.Shown("ScrollList_Make")
            .Get<CScrollList>()
            ->SetItemToCenter(static_cast<std::uint64_t>(Table<CMakeConfigLoader>().GetConfig(nMaterialID)->nMakeEnum));
        game.Step(3);
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
            if (pCell->GetData() && pCell->GetData()->receiptID == static_cast<std::uint64_t>(nMaterialID))
                return pCell->GetNode().FindChild("Img_Wanted")->IsActiveSelf();
        }
        ADD_FAILURE() << "the workbench has no recipe of " << nMaterialID;
        return false;
    }
    void CloseTheBench() {
        game.Click("UI_Game_Make/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Make); }, 3);
    }

    static constexpr engine::Vec2 kAtTheBench{17.8f, 12.0f};
};

// The task asks for the slingshot in hand, and the bag has none: at the workbench its recipe wears the task's marker.
// Once the yard waits on the tent, whose price asks two cloth and a rope: with none in the bag, both recipes wear it.
TEST_F(TaskMarksAtTheBench, TheMakeWindowMarksTheSlingshotAndWhatTheTentTakes) {
    ASSERT_TRUE(Systems().taskSystem->IsAcceptTask(kToolsTask));
    ASSERT_EQ(InBag(kSlingshot), 0);
    OpenTheBench();
    EXPECT_TRUE(Wanted(kSlingshot));
    game.Screenshot("journeys/task_marks_the_slingshot");
    CloseTheBench();

    engine::Scenes::FindNode("Story")->Get<CFSMPart>()->GotoTargetState(kTheTentIsDue);
    Systems().taskSystem->GetTask(kTentTask)->ExAccept();
    ASSERT_LT(InBag(kCloth), 2);
    ASSERT_LT(InBag(kRope), 1);
    OpenTheBench();
    EXPECT_TRUE(Wanted(kCloth));
    EXPECT_TRUE(Wanted(kRope));
    game.Screenshot("journeys/task_marks_the_tent_parts");
}

}  // namespace
