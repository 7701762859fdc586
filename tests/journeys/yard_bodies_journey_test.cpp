#include <gmock/gmock.h>

#include <fmt/format.h>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "setting_out.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// Ahe at home, walking into the handcart inside the gate and along the yard's fences with the arrow keys.
class YardBodies : public SettingOutJourney {
protected:
    YardBodies() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    engine::Vec2 At() const { return engine::Flat(hero->GetNode().Position()); }
    void WalkTo(engine::Vec2 v2To) { WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.2f}); }
    /// Holds two keys at once for a while, as a player walks aslant.
    void HoldBoth(engine::Key eFirst, engine::Key eSecond, float fSeconds) {
        game.Hold(eFirst);
        game.Hold(eSecond);
        game.Pass(fSeconds);
        game.Release(eFirst);
        game.Release(eSecond);
    }
};

/// One way up to the cart, and where she should stand once it stops her: at its drawn edge, within her own width.
struct sIntoTheCart {
    const char* szSide;
    engine::Vec2 v2From;
    engine::Key eToward;
    float fStopsAt;
};

// The handcart is drawn from the wheel at its west end to the end of its handle in the east, and from the foot of its
// wheel up to its load. Walked into from each side she stops where it is drawn, never short of it and never in it.
TEST_F(YardBodies, TheHandcartStopsHerWhereItIsDrawn) {
    const sIntoTheCart listWay[] = {
        {"west", {23.8f, 10.5f}, engine::Key::D, 24.95f - 0.3f},
        {"east", {28.3f, 10.4f}, engine::Key::A, 27.15f + 0.3f},
        {"south", {25.6f, 9.3f}, engine::Key::W, 10.25f - 0.3f},
    };
    for (const sIntoTheCart& way : listWay) {
        SCOPED_TRACE(way.szSide);
        WalkTo(way.v2From);
        game.HoldFor(way.eToward, 1.5f);
        game.Screenshot(fmt::format("yard/into_the_cart_from_the_{}", way.szSide));
        const bool bAcross = way.eToward == engine::Key::A || way.eToward == engine::Key::D;
        const float fStopped = bAcross ? At().x : At().y;
        EXPECT_NEAR(fStopped, way.fStopsAt, 0.15f) << "stopped at " << At().x << ", " << At().y;
    }
}

// Walked aslant into a corner of the yard's fences, or along a fence line past the end of its picture, she stays on
// her side of it: the corners are closed as they are drawn.
TEST_F(YardBodies, TheFenceCornersHoldHerIn) {
    WalkTo({11.3f, 9.3f});
    game.Screenshot("yard/by_the_south_west_corner");
    HoldBoth(engine::Key::A, engine::Key::S, 2.5f);
    game.Screenshot("yard/into_the_south_west_corner");
    EXPECT_GT(At().x, 10.5f) << "out through the corner at " << At().x << ", " << At().y;
    EXPECT_GT(At().y, 8.5f) << "out through the corner at " << At().x << ", " << At().y;
}

/// One end of a fence, and the way out past it that its drawn post closes.
struct sPastTheFenceEnd {
    const char* szFence;
    engine::Vec2 v2From;
    engine::Key eOut;
    float fFenceX;
};

// At the north ends of the yard's side fences the rail is drawn half a unit past the foot of the last post. Walked out
// across there, she stops at the rail as she does along the rest of the fence, rather than through the drawn post.
TEST_F(YardBodies, TheSideFencesHoldHerUpToTheirDrawnEnds) {
    const sPastTheFenceEnd listWay[] = {
        {"west", {11.3f, 19.2f}, engine::Key::A, 10.5f},
        {"east", {28.7f, 19.8f}, engine::Key::D, 29.5f},
    };
    for (const sPastTheFenceEnd& way : listWay) {
        SCOPED_TRACE(way.szFence);
        WalkTo(way.v2From);
        game.HoldFor(way.eOut, 1.5f);
        game.Screenshot(fmt::format("yard/out_past_the_{}_fence_end", way.szFence));
        const float fFromFence = std::abs(At().x - way.fFenceX);
        EXPECT_NEAR(fFromFence, 0.125f + 0.3f, 0.15f) << "stopped at " << At().x << ", " << At().y;
        EXPECT_EQ(At().x < way.fFenceX, way.v2From.x < way.fFenceX) << "out past the fence at " << At().x;
    }
}

}  // namespace
