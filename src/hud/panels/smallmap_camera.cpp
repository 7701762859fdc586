/*
 * Zooms a scrolled map with the mouse wheel or two fingers. Input changes only the wanted scale,
 * `m_fCurScale`, and each frame moves the content's real scale some way towards it. When a zoom
 * starts, the content's pivot is moved under the pointer or between the fingers, so that the
 * scaling holds that point still. SetTexture sets the lower limit from the viewport and the map's
 * size, so it has to run before the limits fit the map shown.
 */
#include "hud/panels/smallmap_camera.h"

#include <cmath>

#include "core/game_config.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace {

using engine::Vec2;

// Within this distance of the wanted scale the glide stops, so the content may rest slightly off
// it.
constexpr float kScaleTolerance = 0.001f;
constexpr std::string_view kWheelAxis = "Mouse ScrollWheel";

/// To four decimals, halves to the even neighbour.
float RoundTo4(float fValue) {
    return static_cast<float>(std::nearbyint(static_cast<double>(fValue) * 10000.0) / 10000.0);
}

}  // namespace

// The zoom limit exists in two places; this stops the build when they differ.
static_assert(CUISmallmapCamera::maxZoom == DGameConfig::fUISmallMap_MaxScale);

void CUISmallmapCamera::Describe(engine::Schema<CUISmallmapCamera>& schema) {
    schema.Inherit<engine::ScrollView>();
    schema.Field("_zoomLerpSpeed", &CUISmallmapCamera::_zoomLerpSpeed);
    schema.Field("_mouseWheelSensitivity", &CUISmallmapCamera::_mouseWheelSensitivity);
}

void CUISmallmapCamera::OnDestroyed() {
    // Lets go of whatever the callback holds and leaves NotifyScale nothing to call.
    m_onScaleChangeCallback = nullptr;
}

void CUISmallmapCamera::NotifyScale() const {
    if (m_onScaleChangeCallback) m_onScaleChangeCallback();
}

void CUISmallmapCamera::SetContentAnchoredPosition(Vec2 position) {
    // `blockPan` outlasts the pinch until no finger is down, so the finger that lifts last does
    // not drag the map.
    if (_isPinching || blockPan) return;
    ScrollView::SetContentAnchoredPosition(position);
}

float CUISmallmapCamera::LocalDistance(Vec2 a, Vec2 b) const {
    const engine::Node* pContent = content.Get();
    if (!pContent) return glm::distance(a, b);
    return glm::distance(Vec2(pContent->ToLocal(engine::ToVec3(a))), Vec2(pContent->ToLocal(engine::ToVec3(b))));
}

void CUISmallmapCamera::OnFrame() {
    engine::Node* pContent = content.Get();
    if (!pContent) return;

    const auto& listTouch = engine::Input::Touches();
    if (listTouch.size() == 2) {
        // In the first frame of a pinch the same two points start it and measure it, so the ratio
        // is 1 and the scale does not jump.
        if (!_isPinching) StartPinch(listTouch[0].position, listTouch[1].position);
        Pinch(listTouch[0].position, listTouch[1].position);
    } else {
        _isPinching = false;
        if (listTouch.empty()) blockPan = false;
    }

    if (const float fWheel = engine::Input::RawAxis(kWheelAxis); fWheel != 0) {
        // The wheel works as a factor, so a notch feels alike at each scale: a wheel value of 0.1
        // with a sensitivity of 1 turns 1 into 1.1 and 2 into 2.2.
        m_fCurScale = std::clamp(m_fCurScale * (fWheel * _mouseWheelSensitivity + 1), m_fScaleMin, maxZoom);
        _startPinchScreenPosition = engine::Input::MousePosition();
        _startPinchCenterPosition = Vec2(pContent->ToLocal(engine::ToVec3(_startPinchScreenPosition)));
        MovePivot(_startPinchCenterPosition);
    }

    const float fScale = pContent->LocalScale().x;
    if (std::abs(fScale - m_fCurScale) > kScaleTolerance) {
        // On real time, as the view's own glide after a drag: the windows that show a place's map stop the game.
        const float fStep = std::clamp(_zoomLerpSpeed * engine::Time::UnscaledDelta(), 0.0f, 1.0f);
        // A speed of 10 and a frame of 0.016 seconds go 0.16 of the way, from 1 to 1.16 when 2 is
        // wanted. The step is capped at 1, so a long frame lands on the target and not beyond it.
        const float fNext = engine::Lerp(fScale, m_fCurScale, fStep);
        pContent->SetLocalScale({fNext, fNext, fNext});
    }
    // Reports the wanted scale as soon as it changes, before the content has reached it.
    // SetTexture and ChangeScaleToMin notify without updating `m_fLastScale`, so the same scale
    // can be reported twice.
    if (m_fCurScale != m_fLastScale) {
        m_fLastScale = m_fCurScale;
        NotifyScale();
    }
    // Done after the scaling, since a shrinking map can leave the view beyond its edge.
    SetVerticalPosition(std::clamp(VerticalPosition(), 0.0f, 1.0f));
    SetHorizontalPosition(std::clamp(HorizontalPosition(), 0.0f, 1.0f));
}

// Needs `content`, which OnFrame has checked.
void CUISmallmapCamera::StartPinch(Vec2 a, Vec2 b) {
    _isPinching = true;
    engine::Node& scrolled = *content;
    // Multiplying by the scale cancels the content's own zoom. Fingers 100 local units apart at
    // scale 2 give 200, and the same fingers at scale 2.5 are 80 apart and still give 200, so the
    // glide does not feed back into the pinch.
    _startPinchDist = LocalDistance(a, b) * scrolled.LocalScale().x;
    _startPinchScreenPosition = (a + b) / 2.0f;
    _startPinchZoom = m_fCurScale;
    _startPinchCenterPosition = Vec2(scrolled.ToLocal(engine::ToVec3(_startPinchScreenPosition)));
    MovePivot(_startPinchCenterPosition);
    blockPan = true;
}

void CUISmallmapCamera::Pinch(Vec2 a, Vec2 b) {
    // Two fingers that start on one point give no distance to divide by.
    if (_startPinchDist <= 0) return;
    const float fDist = LocalDistance(a, b) * content->LocalScale().x;
    m_fCurScale = std::clamp(_startPinchZoom * (fDist / _startPinchDist), m_fScaleMin, maxZoom);
}

// Sets the pivot to a point given from the old pivot, and shifts the node so that nothing moves on
// screen. With a width of 200, a pivot of 0.5 and a point at 50, the new pivot is (100 + 50) / 200
// = 0.75; at scale 2 the node moves by 100.
void CUISmallmapCamera::MovePivot(Vec2 v2Local) {
    engine::Node& scrolled = *content;
    engine::RectTransform& rect = scrolled.GetRect();
    const Vec2 v2Size = rect.Size();
    if (v2Size.x <= 0 || v2Size.y <= 0) return;
    const Vec2 v2Old = rect.Pivot();
    const Vec2 v2New{(v2Old.x * v2Size.x + v2Local.x) / v2Size.x, (v2Old.y * v2Size.y + v2Local.y) / v2Size.y};
    rect.SetPivot(v2New);
    const Vec2 v2Shift = -scrolled.LocalScale().x * (v2Size * (v2Old - v2New));
    const engine::Vec3 v3At = scrolled.LocalPosition();
    scrolled.SetLocalPosition({v3At.x + v2Shift.x, v3At.y + v2Shift.y, v3At.z});
}

void CUISmallmapCamera::SetTexture(std::shared_ptr<engine::Texture> pTexture, float fWidth, float fHeight) {
    engine::Node* pContent = content.Get();
    auto* pImage = pContent ? pContent->Find<engine::Image>("Img_Map") : nullptr;
    if (!pImage) return;
    pImage->GetNode().SetActive(true);
    pImage->SetSprite(std::make_shared<engine::Sprite>(std::move(pTexture)));
    pImage->SetNativeSize();
    m_fWidth = fWidth;
    m_fHeight = fHeight;
    m_fCurScale = 1;
    pImage->GetNode().GetRect().SetSize({fWidth, fHeight});
    pContent->SetLocalScale({1, 1, 1});
    pContent->GetRect().SetPivot({0.5f, 0.5f});
    pContent->GetRect().SetAnchoredPosition({0, 0});
    // The viewport's size is read next, so the layout has to be settled first.
    engine::RebuildLayout(GetNode());

    const engine::Node* pViewport = viewport.Get();
    const engine::RectTransform* pView = pViewport ? pViewport->FindRect() : nullptr;
    const Vec2 v2View = pView ? pView->Size() : Vec2{0, 0};
    // The larger ratio makes the map cover the view on both sides: a view of 800 by 600 over a map
    // of 1000 by 500 gives 0.8 and 1.2, so 1.2.
    m_fScaleMin = fWidth > 0 && fHeight > 0 ? RoundTo4(std::max(v2View.x / fWidth, v2View.y / fHeight)) : 0;
    // A map that covers the view at its own size opens at scale 1; only a smaller one is enlarged.
    if (m_fScaleMin <= 1) return;
    m_fCurScale = m_fScaleMin;
    pContent->SetLocalScale({m_fScaleMin, m_fScaleMin, m_fScaleMin});
    engine::RebuildLayout(GetNode());
    NotifyScale();
}

void CUISmallmapCamera::HideMap() {
    engine::Node* pContent = content.Get();
    if (engine::Node* pImage = pContent ? pContent->Find("Img_Map") : nullptr) pImage->SetActive(false);
}

void CUISmallmapCamera::ChangeScaleToMin() {
    // Only the wanted scale changes here; the content glides to it over the next frames.
    m_fCurScale = m_fScaleMin;
    if (engine::Node* pContent = content.Get()) pContent->GetRect().SetAnchoredPosition({0, 0});
    NotifyScale();
}

void CUISmallmapCamera::SetPositionToCenter(const engine::Node& target) {
    engine::Node* pContent = content.Get();
    const engine::Node* pViewport = viewport.Get();
    if (!pContent || !pViewport) return;
    const engine::RectTransform* pRect = pViewport->FindRect();
    const Vec2 v2Centre = pRect ? (Vec2(0.5f, 0.5f) - pRect->Pivot()) * pRect->Size() : Vec2{0, 0};
    const engine::Vec3 v3Step = pViewport->ToWorld(engine::ToVec3(v2Centre)) - target.Position();
    const engine::Vec3 v3At = pContent->Position();
    // The edges are not checked here; OnFrame clamps the scroll position in its next run.
    pContent->SetPosition({v3At.x + v3Step.x, v3At.y + v3Step.y, v3At.z});
}
