#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/game_system.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "journeys/yard_building.h"
#include "presentation/camera_mgr.h"
#include "support/game/bag.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/clock/clock_system.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kGreymaneStory = 10103;
constexpr int kGreymaneOut = 20;

/// Where she stands to work the furnace behind the woodpile from each of its sides, a step off its walls, and the key
/// that turns her to it there.
struct sSide {
    const char* szName;
    engine::Vec2 v2Stand;
    engine::Key turnTo;
};
constexpr sSide kSides[] = {
    {"south", {23.6f, 19.7f}, engine::Key::W},
    {"east", {24.9f, 20.4f}, engine::Key::A},
    {"north", {23.6f, 21.1f}, engine::Key::S},
    {"west", {22.3f, 20.4f}, engine::Key::D},
};

/// Ahe at home with a club in the bag, so that Greymane is out in the woods behind the house, day and night.
class YardNight : public SettingOutJourney {
protected:
    YardNight() {
        game.ResizeScreen(1280, 720);
        Give(kClub);
        game.Step(2);
        TakeInHandFromTheBag(game, hero->nCustomID, kClub);
        if (game.IsShown("UI_Game_NewGuide_FirstEquipNear")) game.Click("UI_Game_NewGuide_FirstEquipNear/Bt_Close");
        game.Step(2);
    }

    static engine::Node& Greymane() { return *engine::Scenes::FindNode("Greymane")->FindChild("Beast"); }
    static const IClockSystem& Clock() { return *Systems().clockSystem; }
    static bool IsNight() { return Clock().IsCurDayOrNight() == eClockDayAndNight::Night; }
    int HP() const { return hero->fightObj->GetCurHP(); }

    /// The first cell of what the furnace has made, if it has made anything.
    engine::Node* FirstMade() const {
        for (auto* pRow : game.Shown("ScrollList_Output").GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy() && pRow->indentity() == 0) return &pRow->GetNode();
        return nullptr;
    }
    /// Up to that side of the furnace, turned to it, and F once the use button has come up.
    void OpenTheFurnaceFrom(const sSide& side) {
        WalkRoundWithKeys(game, hero->GetNode(), side.v2Stand, {.fReach = 0.2f});
        game.HoldFor(side.turnTo, 0.1f);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Press(engine::Key::F);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Furnace); }, 2);
    }
    /// What the furnace made since she was last here into the bag, then three ore and a log in, and the fire lit.
    void FeedTheFurnace() {
        if (engine::Node* pMade = FirstMade()) game.Click(*pMade);
        game.Step(2);
        FeedTheOpenFurnace(game, 3, 1);
        game.Step(2);
    }
    /// Whether the screen flushes red, the camera shakes and she is heard to be hurt, as they are the moment a blow
    /// lands.
    bool HurtIsShown() const {
        const engine::Node* pBlood = FindWnd(eUIWnd::UI_Game_ScreenEffect)->GetNode("Panel_Blood");
        const auto* pFlush = pBlood ? pBlood->Get<engine::CanvasGroup>() : nullptr;
        const bool bFlush =
            IsWndVisible(eUIWnd::UI_Game_ScreenEffect) && pFlush && pBlood->IsActiveInHierarchy() && pFlush->alpha > 0;
        const auto* pShaker = engine::Camera::Main()->GetNode().GetInParents<CCameraShaker>();
        const bool bShake = pShaker && pShaker->IsPlaying();
        const std::vector<std::string> listKey = hero->audioSource->PlayingKeys();
        const bool bHeard = std::ranges::any_of(
            listKey, [](const std::string& szKey) { return szKey.starts_with("sound_player_hit_"); });
        return bFlush && bShake && bHeard;
    }
};

// The playtest's newcomer was killed at her furnace in the night: Greymane's woods took in the furnace's west side, the
// back of the house and the diary's stump, and Greymane is out day and night. Ahe works the furnace from each side in
// turn with its window open, from dusk till the morning, and Greymane never comes out of its woods for her.
TEST_F(YardNight, AheWorksTheFurnaceFromEverySideThroughTheNightAndGreymaneNeverComesForHer) {
    ASSERT_EQ(StoryState(kGreymaneStory), kGreymaneOut);
    Give(kStone, 12);
    Give(kWood, 40);
    Give(kIronOre, 120);
    BuildOnTheYardPlot(game, kFurnace);
    NapInTheHayUntil([] { return IsNight(); });
    ASSERT_TRUE(IsNight());

    const int nFullHP = HP();
    const IFightObj& beast = *Greymane().Get<CFightObj>();
    // Where she was when Greymane first went for her, or first hurt her.
    std::string szSetUpon;
    int nVisits = 0;
    const char* szAt = "";
    game.afterEachFrame = [&] {
        if (szSetUpon.empty() && (HP() < nFullHP || beast.GetCurTarget() == hero))
            szSetUpon = fmt::format("the {} side at {}:00", szAt, Clock().GetGameTimeDisplay().hourOfDay());
    };
    for (int nTurn = 0; nTurn < 40 && IsNight() && szSetUpon.empty(); ++nTurn) {
        const sSide& side = kSides[nTurn % std::size(kSides)];
        szAt = side.szName;
        OpenTheFurnaceFrom(side);
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Furnace)) << "from the " << side.szName;
        FeedTheFurnace();
        if (nTurn < static_cast<int>(std::size(kSides)))
            game.Screenshot(fmt::format("journeys/yard_night_furnace_from_the_{}", side.szName));
        // She stays by it while it burns, with its window open.
        game.Pass(50);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Furnace); }, 2);
        ++nVisits;
    }
    game.afterEachFrame = nullptr;
    EXPECT_EQ(szSetUpon, "") << "Greymane came for her";
    EXPECT_FALSE(IsNight()) << "she worked it till the morning";
    EXPECT_GE(nVisits, 8) << "each side twice over";
    EXPECT_EQ(HP(), nFullHP);
    EXPECT_GT(InBag(kIngot), 0);
    game.Screenshot("journeys/yard_night_furnace_at_dawn");
}

// Greymane's gore struck with no strength, and a blow without one shows nothing: the newcomer, her furnace's window
// open, lost her hit points to two gores with no flush of the screen, no sound and no shake. In its woods at night,
// under the banner of its name, every blow of Greymane's that lands on her is seen, heard and felt.
TEST_F(YardNight, EveryBlowOfGreymaneThatReachesHerInItsWoodsFlushesTheScreenWithASoundAndAShake) {
    NapInTheHayUntil([] { return IsNight(); });
    ASSERT_TRUE(IsNight());

    // Round the west side of the house into the woods behind it.
    WalkWithKeys(game, hero->GetNode(), {20, 14}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkTo({15.5f, 14}, 0.2f);
    WalkWithKeys(game, hero->GetNode(), {15.5f, 23.2f}, {.bAcrossFirst = false, .fReach = 0.2f});
    WalkTo({18, 23.2f}, 0.2f);
    game.Step(3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Territory)) << "the banner of its woods is up";

    // She stands her ground there, and Greymane comes at her.
    int nLast = HP();
    int nBlows = 0;
    int nSeen = 0;
    game.afterEachFrame = [&] {
        if (HP() >= nLast) return;
        nLast = HP();
        ++nBlows;
        if (HurtIsShown()) ++nSeen;
    };
    game.StepUntil([&] { return nBlows >= 1; }, 12);
    game.Screenshot("journeys/yard_night_greymane_first_blow");
    game.StepUntil([&] { return nBlows >= 3; }, 12);
    game.afterEachFrame = nullptr;
    EXPECT_GE(nBlows, 2);
    EXPECT_EQ(nSeen, nBlows) << "blows seen, heard and felt of those that landed";
}

}  // namespace
