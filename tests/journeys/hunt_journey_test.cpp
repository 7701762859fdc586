#include <gmock/gmock.h>

#include "buildings/staff/hunt_system.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/engine_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

constexpr int kSnare = 11010;
constexpr int kStateEmpty = 10;
constexpr int kStateBaited = 20;
constexpr int kStateRabbits = 31;
constexpr int kStatePheasants = 32;
constexpr engine::Vec2 kSnareAt{39.6f, 7.6f};

/// Ahe in the forest with berry bait in the bag, gone out to Old Pine's snare in his hunting ground.
class HuntJourney : public SettingOutJourney {
protected:
    HuntJourney() {
        Give(kBerryBait, 2);
        SetOutFor(kForest, "松风林");
        snare = engine::Scenes::FindNode("HuntingGround")->FindChild("Snare");
        WalkRoundWithKeys(game, hero->GetNode(), {kSnareAt.x, kSnareAt.y - 0.8f}, {.fReach = 0.25f});
    }

    int State() const { return snare->FindChild("Story")->Get<CFSMPart>()->GetCurrentStateID(); }
    void WalkTo(engine::Vec2 v2To) {
        WalkWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.2f});
        game.Pass(0.3f);
    }
    void Operate() {
        game.Press(Key::F);
        game.Step(3);
    }
    static bool HasHunt() {
        sHuntData data;
        return Systems().huntSystem->GetHuntData(kSnare, data);
    }

    engine::Node* snare = nullptr;
};

TEST_F(HuntJourney, BaitsTheSnareWaitsAndTakesOutWhatItCaught) {
    ASSERT_EQ(State(), kStateEmpty);

    // Up to the snare, and a berry bait into it from the picker.
    WalkTo({kSnareAt.x, kSnareAt.y - 0.8f});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_HuntSelectItem));
    game.Pass(0.5f);
    game.Screenshot("journeys/hunt_1_bait");
    game.Click("ScrollList_Bait/Viewport/Items/Bait");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_HuntSelectItem); }, 2);
    EXPECT_EQ(State(), kStateBaited);
    EXPECT_EQ(InBag(kBerryBait), 1);
    EXPECT_TRUE(HasHunt());

    // Too soon, the snare shows how long is left and gives nothing.
    Operate();
    EXPECT_EQ(State(), kStateBaited);
    const std::string szWaiting = snare->Find("Lb_Tips")->Get<engine::WorldText>()->GetText();
    EXPECT_THAT(szWaiting, testing::HasSubstr(":"));
    game.Screenshot("journeys/hunt_2_waiting");

    // A minute on, something is in it.
    game.PassGameTime(std::chrono::seconds(61 * 30));
    EXPECT_EQ(snare->Find("Lb_Tips")->Get<engine::WorldText>()->GetText(), "猎物已上钩");
    Operate();
    ASSERT_THAT(State(), testing::AnyOf(kStateRabbits, kStatePheasants));
    EXPECT_FALSE(HasHunt());
    game.Pass(0.5f);
    game.Screenshot("journeys/hunt_3_caught");

    // Each catch is taken out by hand, and then the snare waits for bait again.
    const int nMeat = InBag(kRawMeat);
    for (int nTry = 0; nTry < 4 && State() != kStateEmpty; ++nTry) {
        std::vector<engine::Node*> listCatch;
        for (CFSMPart* pCatch : snare->GetAllInChildren<CFSMPart>()) {
            if (&pCatch->GetNode() != snare->FindChild("Story") && !pCatch->IsEndState())
                listCatch.push_back(&pCatch->GetNode());
        }
        ASSERT_FALSE(listCatch.empty());
        WalkTo(engine::Vec2(listCatch.front()->Position()) - engine::Vec2{0, 0.4f});
        Operate();
    }
    EXPECT_EQ(State(), kStateEmpty);
    EXPECT_GT(InBag(kRawMeat), nMeat);
}

}  // namespace
