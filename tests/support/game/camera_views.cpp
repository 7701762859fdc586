/*
 * Swaps the current follow camera's targets for one node and lets 0.6 seconds of game pass before
 * the screenshot, so the view can move.
 */
#include "support/game/camera_views.h"

#include "engine/render/camera_follow.h"
#include "support/game/game_test.h"

void LookAt(Game& game, engine::Node& thing, const std::string& szName, engine::Node* pBackTo) {
    engine::CameraFollow& camera = *engine::CameraFollow::Current();
    camera.RemoveAllTargets();
    camera.AddTarget(thing);
    game.Pass(0.6f);
    game.Screenshot(szName);
    if (!pBackTo) return;
    camera.RemoveAllTargets();
    camera.AddTarget(*pBackTo);
    game.Pass(0.6f);
}
