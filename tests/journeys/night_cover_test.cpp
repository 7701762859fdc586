#include <fmt/format.h>

#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/scene_config.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "presentation/camera_mgr.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/clock/clock_system.h"

namespace {

/// The places under the open sky, each with its night.
constexpr int kOutdoors[] = {kHome, 110, 120, 130, 150, 160, 170, 180};
/// Far more than any place allows, so that the camera draws out as far as it can.
constexpr float kFarOut = 999;

/// The world rectangle that the scene's night display darkens.
engine::Rect NightRect() {
    engine::Node* pNight = engine::Scenes::FindNode("NightDisplay");
    if (!pNight) return {};
    const engine::Vec2 v2Corner = engine::Vec2(pNight->Position());
    return {v2Corner, v2Corner + pNight->GetRect().Size()};
}

using NightCover = SettingOutJourney;

// With the camera drawn out as far as the place allows (the mounted gun does that) and over each corner of the
// walkable ground, the night reaches past every edge of the view.
TEST_F(NightCover, DarkensTheWholeViewOfEveryOutdoorPlaceWhereverTheCameraGoes) {
    game.ResizeScreen(1280, 720);
    IClockSystem& clock = *Systems().clockSystem;
    for (const int nSceneID : kOutdoors) {
        SCOPED_TRACE(nSceneID);
        if (nSceneID != kHome) TravelTo(game, nSceneID);
        clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 4 * 3600);
        auto* pFollow = engine::CameraFollow::Current();
        ASSERT_NE(pFollow, nullptr);
        pFollow->RemoveAllTargets();
        const auto nSizeID = CCameraMgr::Instance().AddCameraSizeNode(eCameraSizeChangeReason::Area, kFarOut);
        game.Pass(4);
        EXPECT_EQ(engine::Camera::Main()->size, FindConfig<sSceneConfig>(nSceneID)->fCameraSizeMax);

        const engine::Rect bounds = engine::Scenes::FindAll<engine::NavigationArea>().front()->bounds;
        for (const engine::Vec2& v2Corner : {bounds.min, bounds.max, engine::Vec2{bounds.min.x, bounds.max.y},
                                             engine::Vec2{bounds.max.x, bounds.min.y}}) {
            SCOPED_TRACE(fmt::format("camera over ({}, {})", v2Corner.x, v2Corner.y));
            pFollow->SnapTo(v2Corner);
            game.Pass(0.1f);
            const engine::Rect view = engine::Camera::Main()->View(), night = NightRect();
            EXPECT_TRUE(night.Contains(view.min) && night.Contains(view.max))
                << fmt::format("the view ({}, {})..({}, {}) reaches past the night ({}, {})..({}, {})", view.min.x,
                               view.min.y, view.max.x, view.max.y, night.min.x, night.min.y, night.max.x, night.max.y);
        }
        game.Screenshot(fmt::format("night_cover/{}", nSceneID));
        CCameraMgr::Instance().RemoveCameraSizeNode(nSizeID);
    }
}

}  // namespace
