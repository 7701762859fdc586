#include <gmock/gmock.h>

#include <fmt/format.h>
#include <optional>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "setting_out.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"

namespace {

/// One way up to a thing, and where she should stand once it stops her: at its drawn edge, within her own width.
struct sWalkedInto {
    const char* szWay;
    engine::Vec2 v2From;
    engine::Key eToward;
    float fStopsAt;
};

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
    /// Walks up to where a way starts, then holds its key: she should be stopped where it says. What counts is where
    /// she is first held up, as something round, such as the cart's wheel, turns her aside once she meets it.
    void WalkInto(const sWalkedInto& way, const std::string& szShot) {
        SCOPED_TRACE(way.szWay);
        WalkTo(way.v2From);
        const bool bAcross = way.eToward == engine::Key::A || way.eToward == engine::Key::D;
        const int nAlong = bAcross ? 0 : 1;
        game.Hold(way.eToward);
        game.Pass(0.2f);
        std::optional<engine::Vec2> held;
        for (int nFrame = 0; nFrame < 90 && !held; ++nFrame) {
            const float fBefore = At()[nAlong];
            game.Step();
            if (std::abs(At()[nAlong] - fBefore) < 0.01f) held = At();
        }
        game.Release(way.eToward);
        game.Screenshot(szShot);
        ASSERT_TRUE(held) << "nothing held her up";
        EXPECT_NEAR((*held)[nAlong], way.fStopsAt, 0.15f) << "stopped at " << held->x << ", " << held->y;
    }
};

// The handcart is drawn from the wheel at its west end to the end of its handle in the east, and from the foot of its
// wheel up to its load. Walked into from each side along its box, or up to its wheel, she stops where it is drawn,
// never short of it and never in it.
TEST_F(YardBodies, TheHandcartStopsHerWhereItIsDrawn) {
    const sWalkedInto listWay[] = {
        {"west", {23.8f, 10.7f}, engine::Key::D, 24.95f - 0.3f},
        {"east", {28.3f, 10.6f}, engine::Key::A, 27.15f + 0.3f},
        {"south", {25.6f, 9.3f}, engine::Key::W, 10.25f - 0.3f},
    };
    for (const sWalkedInto& way : listWay) WalkInto(way, fmt::format("yard/into_the_cart_from_the_{}", way.szWay));
}

// The well and the haystack are round, and drawn standing on the ground: walked into from below or from the side, she
// comes up to the foot of what is drawn, neither short of it nor with her feet in the stones or the hay. A round body
// turns her aside once she meets it, so what counts is where she is first held up.
TEST_F(YardBodies, TheWellAndTheHaystackStopHerWhereTheyAreDrawn) {
    const sWalkedInto listWay[] = {
        {"well_from_the_south", {14.5f, 10.6f}, engine::Key::W, 11.64f - 0.3f},
        {"haystack_from_the_south", {27.5f, 12.1f}, engine::Key::W, 13.25f - 0.3f},
        {"haystack_from_the_west", {26.0f, 13.9f}, engine::Key::D, 26.8f - 0.3f},
    };
    for (const sWalkedInto& way : listWay) {
        SCOPED_TRACE(way.szWay);
        WalkTo(way.v2From);
        const int nAlong = way.eToward == engine::Key::D ? 0 : 1;
        game.Hold(way.eToward);
        game.Pass(0.2f);
        std::optional<float> held;
        for (int nFrame = 0; nFrame < 120 && !held; ++nFrame) {
            const float fBefore = At()[nAlong];
            game.Step();
            if (At()[nAlong] - fBefore < 0.01f) held = At()[nAlong];
        }
        game.Screenshot(fmt::format("yard/into_the_{}", way.szWay));
        game.Release(way.eToward);
        ASSERT_TRUE(held) << "nothing held her up";
        EXPECT_NEAR(*held, way.fStopsAt, 0.1f) << "held up at " << At().x << ", " << At().y;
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

// At the north ends of the yard's side fences the rail is drawn half a unit past the foot of the last post. Walked out
// across there, she stops at the rail as she does along the rest of the fence, rather than through the drawn post.
TEST_F(YardBodies, TheSideFencesHoldHerUpToTheirDrawnEnds) {
    const sWalkedInto listWay[] = {
        {"west", {11.3f, 19.2f}, engine::Key::A, 10.5f + 0.125f + 0.3f},
        {"east", {28.7f, 19.8f}, engine::Key::D, 29.5f - 0.125f - 0.3f},
    };
    for (const sWalkedInto& way : listWay) WalkInto(way, fmt::format("yard/out_past_the_{}_fence_end", way.szWay));
}

}  // namespace
