/*
 * Makes a strip lag behind a bar, once for sprites in the world and once for sliders. The leading
 * bar changes at once; OnFrame then notices the difference, waits out the gap time and steps the
 * strip until it lands exactly on the target. The wait is cleared only when the two are equal, so
 * a further change during the chase moves the target without a new wait.
 */
#include "hud/slider_follow.h"

#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kHideSeconds = 0.5f;
constexpr float kNarrowName = 0.5f;
constexpr float kNarrowPlate = 0.8f;
constexpr float kPlateMargin = 0.3f;

void SetWidth(engine::SpriteRenderer& sprite, float fWidth) {
    sprite.SetSize({fWidth, sprite.Size().y});
}

/// Moves a value towards a target by a step, and lands on it once it would pass.
float StepTowards(float fValue, float fTarget, float fStep) {
    // From 0.5 towards 0.45 by 0.1 this gives 0.45, not 0.4. The callers test for arrival with ==,
    // so the exact target has to come back.
    if (fValue < fTarget) return std::min(fValue + fStep, fTarget);
    return std::max(fValue - fStep, fTarget);
}

}  // namespace

void CUISliderFollow::Describe(engine::Schema<CUISliderFollow>& schema) {
    schema.Field("m_pFG", &CUISliderFollow::m_pFG);
    schema.Field("m_pBG", &CUISliderFollow::m_pBG);
    schema.Field("m_pFollow", &CUISliderFollow::m_pFollow);
    schema.Field("m_pBlock", &CUISliderFollow::m_pBlock);
    schema.Field("m_fFollowGapTime", &CUISliderFollow::m_fFollowGapTime);
    schema.Field("m_fFollowSpeedPerFrame", &CUISliderFollow::m_fFollowSpeedPerFrame);
}

void CUISliderFollow::OnCreated() {
    // Without a foreground and a background there is nothing to measure, so the component switches
    // itself off.
    if (!m_pFG || !m_pBG) return SetEnabled(false);
    if (engine::SpriteRenderer* pFollow = m_pFollow.Get()) SetWidth(*pFollow, 0);
}

float CUISliderFollow::FullWidth() const {
    const engine::SpriteRenderer* pBG = m_pBG.Get();
    return pBG ? pBG->Size().x : 0;
}

void CUISliderFollow::SetValue(float fValue) {
    m_value = engine::Clamp01(fValue);
    if (m_value != m_fPreValue) m_fPreValue = m_value;
    // The value is a share of what the cap leaves: at full width 2, value 0.5 and cap 0.8 the
    // foreground is 0.8 wide.
    if (engine::SpriteRenderer* pFG = m_pFG.Get()) StretchBar(*pFG, FullWidth() * m_value, m_fFGPercent);
}

void CUISliderFollow::SetFGPercent(float fPercent) {
    m_fFGPercent = fPercent;
    // The block takes the rest, 0.4 of a width of 2 at a cap of 0.8. The foreground keeps its
    // width until the next SetValue.
    if (engine::SpriteRenderer* pBlock = m_pBlock.Get()) StretchBar(*pBlock, FullWidth(), 1 - fPercent);
}

void CUISliderFollow::SetShares(float fValue, float fFGPercent) {
    // The cap goes first because SetValue multiplies by it.
    SetFGPercent(engine::Clamp01(fFGPercent));
    SetValue(fValue);
}

void CUISliderFollow::SetVisible(bool bVisible) {
    // A repeated call must not restart the fade.
    if (m_bVisible == bVisible) return;
    m_bVisible = bVisible;
    for (engine::SpriteRenderer* pPart : {m_pFG.Get(), m_pBG.Get(), m_pBlock.Get()}) {
        if (!pPart) continue;
        // A fade still running would go on lowering the alpha after the bar is shown again.
        engine::tween::Kill(*pPart);
        if (bVisible) {
            pPart->SetColor({1, 1, 1, 1});
        } else if (pPart->GetColor().a > 0) {
            engine::tween::Fade(*pPart, 0, kHideSeconds).Unscaled();
        }
    }
    engine::SpriteRenderer* pFollow = m_pFollow.Get();
    if (!pFollow) return;
    pFollow->SetColor({1, 1, 1, bVisible ? 1.0f : 0.0f});
    // Changes made while the bar was hidden are thus not played as a loss or gain.
    if (bVisible && m_pFG) SetWidth(*pFollow, m_pFG->Size().x);
}

void CUISliderFollow::OnFrame() {
    engine::SpriteRenderer* pFollow = m_pFollow.Get();
    const engine::SpriteRenderer* pFG = m_pFG.Get();
    if (!pFollow || !pFG) return;
    const float fTarget = pFG->Size().x;
    if (pFollow->Size().x == fTarget) {
        m_fTimeCount = 0;
        return;
    }
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < m_fFollowGapTime) return;
    // At full width 2 and a step of 0.1, a fall from 2 to 1.5 goes through 1.8 and 1.6.
    const float fWidth = StepTowards(pFollow->Size().x, fTarget, FullWidth() * m_fFollowSpeedPerFrame);
    SetWidth(*pFollow, fWidth);
    // Cleared on landing too, so a change that comes before the next frame still gets its full
    // wait.
    if (fWidth == fTarget) m_fTimeCount = 0;
}

void CUIFollowSlider::Describe(engine::Schema<CUIFollowSlider>& schema) {
    schema.Field("m_fFollowGapTime", &CUIFollowSlider::m_fFollowGapTime);
    schema.Field("m_fFollowSpeedPerFrame", &CUIFollowSlider::m_fFollowSpeedPerFrame);
    schema.Field("m_pTargetSlider", &CUIFollowSlider::m_pTargetSlider);
}

void CUIFollowSlider::OnCreated() {
    const engine::Node* pParent = GetNode().Parent();
    // The search starts at the parent, so this node's own slider cannot become its target.
    if (!m_pTargetSlider && pParent) m_pTargetSlider = pParent->GetInParents<engine::Slider>();
    m_pSlider = GetNode().Get<engine::Slider>();
    if (!m_pTargetSlider || !m_pSlider) return GetNode().SetActive(false);
    m_pSlider->SetValue(0);
}

void CUIFollowSlider::OnFrame() {
    engine::Slider* pSlider = m_pSlider.Get();
    const engine::Slider* pTarget = m_pTargetSlider.Get();
    if (!pSlider || !pTarget) return;
    const float fTarget = pTarget->GetValue();
    if (pSlider->GetValue() == fTarget) {
        m_fTimeCount = 0;
        return;
    }
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount < m_fFollowGapTime) return;
    // The step is in the slider's own units, not a share: 0.01 crosses a range of 0 to 1 in about
    // 100 frames.
    pSlider->SetValue(StepTowards(pSlider->GetValue(), fTarget, m_fFollowSpeedPerFrame));
    if (pSlider->GetValue() == fTarget) m_fTimeCount = 0;
}

void CUIFollowSlider::OnDestroyed() {
    m_pTargetSlider = nullptr;
    m_pSlider = nullptr;
}

void FitNamePlate(const engine::WorldText& label) {
    auto* pPlate = label.GetNode().GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    if (!pPlate) return;
    const float fWidth = label.DrawnSize().x;
    // A name 0.4 wide gets a plate of 0.8, one of 1.2 a plate of 1.5. At 0.5 both rules give 0.8,
    // so the width does not jump.
    SetWidth(*pPlate, fWidth < kNarrowName ? kNarrowPlate : fWidth + kPlateMargin);
}

void StretchBar(engine::SpriteRenderer& bar, float fFullWidth, float fShare) {
    SetWidth(bar, fFullWidth * fShare);
}
