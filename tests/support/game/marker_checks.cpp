/*
 * Measures how a point's marker looks beside the player and on the running button, and how much
 * room a node's labels take. The first moves the camera and then the point, and reads the alpha of
 * the marker's parts after each move; the second only reads what is shown at the moment.
 */
#include "support/game/marker_checks.h"

#include "engine/render/camera.h"
#include "engine/render/camera_follow.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"

sMarkerLooks MarkerBesideAndOnTheRunningButton(Game& game, const engine::Node& player, std::string_view szPoint,
                                               const std::string& szShot) {
    const engine::Camera& camera = *engine::Camera::Main();
    engine::Node& lookAt = Spawn("{}");
    const float fToTheButton = camera.ScreenToWorld(game.PositionOf("Joystick_FastRun")).x - camera.View().Center().x;
    // Puts the button 2.4 units to the player's right once the camera has settled. If the button
    // is 6 units right of the view's centre, the centre goes 3.6 left of the player, and -3.6 + 6
    // = 2.4.
    lookAt.SetPosition(player.Position() - engine::Vec3{fToTheButton - 2.4f, 0, 0});
    engine::CameraFollow& follow = *engine::CameraFollow::Current();
    follow.RemoveAllTargets();
    follow.AddTarget(lookAt);
    game.Pass(1);

    // Asked again because the button keeps its place on the screen, so its place in the world has
    // moved with the camera.
    const engine::Vec2 v2Button = camera.ScreenToWorld(game.PositionOf("Joystick_FastRun"));
    const engine::Vec2 v2Mirrored{2 * player.Position().x - v2Button.x, v2Button.y};
    engine::Node& point = Spawn(std::string(szPoint));
    engine::Node& marker = *point.Find("Marker");
    // Where its tag is drawn, from the point: the tag may stand over the node that measures the marker's range.
    const engine::Node* pTag = marker.Find("Tag");
    const engine::Vec3 v3Tag = (pTag ? pTag->Position() : marker.Position()) - point.Position();
    const auto LooksAt = [&](engine::Vec2 v2At) {
        // The offset is taken off so that the tag, not the point's origin, lands on the spot: a
        // tag 1.5 above its point, wanted at height 4, puts the point at 2.5.
        point.SetPosition({v2At.x - v3Tag.x, v2At.y - v3Tag.y, 0});
        game.Pass(1);
        std::vector<float> listAlpha;
        for (const engine::TintedRenderer* pPart : marker.GetAllInChildren<engine::TintedRenderer>())
            listAlpha.push_back(pPart->GetColor().a);
        return listAlpha;
    };
    sMarkerLooks looks;
    looks.listClear = LooksAt(v2Mirrored);
    looks.listUnder = LooksAt(v2Button);
    game.Screenshot(szShot);
    looks.listClearAgain = LooksAt(v2Mirrored);
    return looks;
}

std::optional<engine::Rect> LabelsOf(const engine::Node& node) {
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
        if (pPart->GetSortingLayer() != engine::SortingLayer::UI) continue;
        const engine::Rect rect = pPart->WorldBounds();
        // Nothing drawn, or a part that spans the whole world.
        if (!(rect.Size().x > 0) || rect.Size().x > 100) continue;
        // The box grows to hold each part: (0, 0)-(2, 1) and (1, -1)-(3, 0.5) give (0, -1)-(3, 1).
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    return box;
}
