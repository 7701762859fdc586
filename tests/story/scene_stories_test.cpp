#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kTown = 150;
constexpr int kHomeStory = 10101;
constexpr int kTownStory = 15001;

/// The shelter and the town, with their stories as they stand at the start of the game.
class SceneStories : public GameTest {
protected:
    void GoToTown() {
        Systems().sceneSystem->LoadScene(kTown, 0, true, true, eLoadingColor::White);
        game.StepUntil(
            [] { return Systems().sceneSystem->GetCurSceneID() == kTown && !IsWndVisible(eUIWnd::UI_Common_Loading); });
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static CFSMPart& Story() { return *Named("Story").Get<CFSMPart>(); }
    /// A traveller who is the current character, standing there.
    static engine::Node& Traveller(engine::Vec2 v2At) {
        engine::Node& traveller = Spawn(fmt::format(
            "from: combat/fighter\nat: [{}, {}]\nBody: {{kinematic: true}}\nCircleCollider: {{radius: 0.3}}", v2At.x,
            v2At.y));
        CGameSceneMgr::SetCharacterEntity(traveller.Get<CEntity>());
        return traveller;
    }
    static int SavedState(int nCustomID) { return Systems().FSMSystem->GetData(nCustomID)->nStateID(); }
};

TEST_F(SceneStories, AtHomeGrandmothersChestStandsShutByTheDoor) {
    game.ArriveHome();
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    EXPECT_TRUE(Named("ChestShut").IsActiveInHierarchy());
    EXPECT_FALSE(Named("ChestOpen").IsActiveInHierarchy());
    game.Screenshot("story/home_at_the_start");
}

TEST_F(SceneStories, TheTownKnowsAheOnceSheHasWalkedIntoTheSquareAndRemembersItAfterARestart) {
    game.ArriveHome();
    GoToTown();
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    EXPECT_TRUE(Named("BareBoard").IsActiveInHierarchy());
    EXPECT_FALSE(Named("NewsBoard").IsActiveInHierarchy());
    game.Screenshot("story/town_at_the_start");

    engine::Node& traveller = Traveller({16, 8});
    game.Step(2);
    EXPECT_EQ(Story().GetCurrentStateID(), 10);
    traveller.SetPosition({16, 11, 0});
    game.Step(3);
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    EXPECT_TRUE(Named("NewsBoard").IsActiveInHierarchy());
    EXPECT_FALSE(Named("BareBoard").IsActiveInHierarchy());
    game.Screenshot("story/town_knows_ahe");

    bool bSaved = false;
    CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
    game.StepUntil([&] { return bSaved; });
    game.Restart();
    game.ArriveHome();
    EXPECT_EQ(SavedState(kTownStory), 20);
    EXPECT_EQ(SavedState(kHomeStory), 0);
    GoToTown();
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    EXPECT_TRUE(Named("NewsBoard").IsActiveInHierarchy());
}

}  // namespace
