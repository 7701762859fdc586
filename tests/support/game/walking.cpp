#include "support/game/walking.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"

void WalkWithKeys(Game& game, const engine::Node& walker, engine::Vec2 v2To, const sKeyWalk& walk) {
    for (const bool bAlongX : {walk.bAcrossFirst, !walk.bAcrossFirst}) {
        const auto gap = [&] { return bAlongX ? v2To.x - walker.Position().x : v2To.y - walker.Position().y; };
        const float fGap = gap();
        if (std::abs(fGap) < walk.fReach) continue;
        using engine::Key;
        const Key key = bAlongX ? (fGap > 0 ? Key::D : Key::A) : (fGap > 0 ? Key::W : Key::S);
        game.Hold(key);
        game.StepUntil(
            [&] {
                const float fLeft = gap();
                return std::abs(fLeft) < walk.fReach || (fLeft > 0) != (fGap > 0) || (walk.stop && walk.stop());
            },
            8);
        game.Release(key);
    }
}
