#include <gmock/gmock.h>

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <string_view>

#include "combat/entity.h"
#include "engine/base/plane.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/walking.h"

namespace {

/// Ahe in Lantern Town, stood on the beat that the guard walks along the bottom of the square.
class WalkersKeepApart : public SettingOutJourney {
protected:
    WalkersKeepApart() : SettingOutJourney(sKept{"after_the_roast"}) {
        game.ResizeScreen(1280, 720);
        GoToTown();
        WalkRoundWithKeys(game, hero->GetNode(), {22.2f, 8.3f}, {.fReach = 0.15f});
    }

    float Apart(const engine::Node& walker) const {
        return glm::distance(engine::Flat(walker.Position()), engine::Flat(hero->GetNode().Position()));
    }
};

// Each drawn about a unit across with their arms, a guard who walks his beat where she stands goes round her, a step
// off on one side, to and fro as often as he passes: the two are seen side by side, never as one figure.
TEST_F(WalkersKeepApart, TheGuardWalksHisBeatRoundHerRatherThanIntoHer) {
    const engine::Node& guard = *engine::Scenes::FindNode("Watch")->Find("Guard");
    const float fHerX = hero->GetNode().Position().x;
    float fNearest = std::numeric_limits<float>::max();
    bool bWest = guard.Position().x < fHerX;
    int nPassed = 0;
    for (int nFrame = 0; nFrame < 60 * 60; ++nFrame) {
        game.Step();
        if (Apart(guard) < fNearest) {
            fNearest = Apart(guard);
            if (fNearest < 1.3f) game.Screenshot("walkers_apart/guard_past_her");
        }
        if ((guard.Position().x < fHerX) != bWest) bWest = !bWest, ++nPassed;
    }
    EXPECT_GE(nPassed, 2) << "he walked his beat past her";
    EXPECT_GT(fNearest, 1.1f) << "drawn into her";
    EXPECT_LT(std::abs(hero->GetNode().Position().x - fHerX), 0.05f) << "he shoved her along his beat";
}

/// Ahe at home after her first roast, in the lane below the gate, where its two sentries walk their beats.
class LaneSentriesKeepApart : public SettingOutJourney {
protected:
    LaneSentriesKeepApart() : SettingOutJourney(sKept{"after_the_roast"}) { game.ResizeScreen(1280, 720); }

    static engine::Node& Sentry(std::string_view szName) {
        return *engine::Scenes::FindNode("LaneWatch")->FindChild(szName);
    }
    static float Apart(const engine::Node& one, const engine::Node& other) {
        return glm::distance(engine::Flat(one.Position()), engine::Flat(other.Position()));
    }
};

// Both sentries hear her in the lane and come to look at the same spot beside her: the one who comes second stops
// beside the first, and as they walk their beats each goes round the other, so that the two are never drawn as one.
TEST_F(LaneSentriesKeepApart, TheTwoWhoComeToLookAtHerStandSideBySide) {
    engine::Node& ahe = hero->GetNode();
    engine::Node& guard = Sentry("Guard");
    engine::Node& club = Sentry("Club");
    float fNearestEachOther = std::numeric_limits<float>::max();
    int nBothNear = 0;
    // She stops at the gate, waits in the lane, at the east end of the guard's beat and again below the gate.
    const struct {
        engine::Vec2 v2Stand;
        int nSeconds;
    } listWait[] = {{{17.6f, 6.2f}, 1}, {{18.2f, 4.2f}, 12}, {{21.5f, 3.2f}, 6}, {{17.2f, 4.0f}, 8}};
    for (const auto& wait : listWait) {
        WalkRoundWithKeys(game, ahe, wait.v2Stand, {.fReach = 0.3f});
        for (int nFrame = 0; nFrame < 60 * wait.nSeconds; ++nFrame) {
            game.Step();
            if (Apart(guard, club) < fNearestEachOther) {
                fNearestEachOther = Apart(guard, club);
                if (fNearestEachOther < 1.3f) game.Screenshot("walkers_apart/lane_sentries_together");
            }
            if (Apart(guard, ahe) < 2 && Apart(club, ahe) < 2) ++nBothNear;
        }
    }
    EXPECT_GT(nBothNear, 0) << "the two never came to look at her together";
    EXPECT_GT(fNearestEachOther, 1.1f) << "drawn one on the other";
}

}  // namespace
