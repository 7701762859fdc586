/*
 * Fills a slider from 0 to 1 with a linear tween and then runs the stored callback; a new start
 * replaces both tween and callback.
 */
#include "ai/states/progress_fill.h"

#include "engine/canvas/controls.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

void CProgressFill::Start(engine::Slider* pBar, float fSeconds, engine::Callback<> onFull) {
    if (!pBar) return;
    pBar->GetNode().SetActive(true);
    engine::tween::Kill(*pBar);
    pBar->SetValue(0);
    m_onFull = std::move(onFull);
    engine::tween::Slide(*pBar, 1, fSeconds).Linear().Then({this, &CProgressFill::OnFull});
}

void CProgressFill::Stop(engine::Slider* pBar) {
    // Dropped even without a bar, so a stopped fill reports nothing.
    m_onFull = nullptr;
    if (!pBar) return;
    engine::tween::Kill(*pBar);
    pBar->GetNode().SetActive(false);
}

void CProgressFill::OnFull() {
    m_onFull.CallOnce();
}
