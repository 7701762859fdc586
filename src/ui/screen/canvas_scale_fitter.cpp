/*
 * Works out from the screen's shape how far the interface scales by width or by height.
 */
#include "ui/screen/canvas_scale_fitter.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/screen.h"
#include "engine/scene/node.h"

void CCanvasScaleFitter::CalculateScale() {
    auto* pScaler = GetNode().Get<engine::CanvasScaler>();
    if (!pScaler) return;
    constexpr float kPerfectAspect = PERFECT_WIDTH / PERFECT_Height;
    constexpr float kWidestAspect = MAX_WIDTH / MAX_Height;
    const engine::Vec2 vScreen = engine::Screen::Size();
    const float fAspect = vScreen.x / vScreen.y;
    // 0 means width alone. At 2160 x 1080 the shape is 2.0, so the match is (2.0 - 1.778) / (2.167
    // - 1.778) = 0.57.
    const float fMatch = fAspect < kPerfectAspect ? 0 : (fAspect - kPerfectAspect) / (kWidestAspect - kPerfectAspect);
    pScaler->Set({PERFECT_WIDTH, PERFECT_Height}, fMatch);
}
