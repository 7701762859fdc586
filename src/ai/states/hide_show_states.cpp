/*
 * Moves the opacity of a node's sprites one frame towards hidden or shown; nothing is kept here,
 * so the result must be passed in again next frame.
 */
#include "ai/states/hide_show_states.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"

namespace {

// The whole opacity in 0.3 s.
constexpr float kFadePerSecond = 3.33f;

}  // namespace

float StepHidingFade(engine::Node& node, bool bHide, float fCurAlpha) {
    const float fStep = kFadePerSecond * engine::Time::Delta();
    // With 0.1 s frames, hiding goes 1, 0.667, 0.334, 0.001, then clamps to 0.
    const float fAlpha = std::clamp(bHide ? fCurAlpha - fStep : fCurAlpha + fStep, 0.0f, 1.0f);
    for (engine::SpriteRenderer* pSprite : node.GetAllInChildren<engine::SpriteRenderer>())
        pSprite->SetColor(pSprite->GetColor().WithAlpha(fAlpha));
    return fAlpha;
}
