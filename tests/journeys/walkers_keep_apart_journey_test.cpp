#include <gmock/gmock.h>

#include <fmt/format.h>
#include <algorithm>
#include <limits>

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

}  // namespace
