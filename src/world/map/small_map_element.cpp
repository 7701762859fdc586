/*
 * Feeds the small map and moves the world map's camera. Elements register with CUIInputSmallmap
 * while enabled, and pulse sources ask the same class for short-lived markers on a repeating call.
 * The camera component registers itself in a global when it is created, so other code reaches it
 * through Instance. Its position changes either through SetFocusPos or through dragging in
 * OnFrame, and both end in LimitPos, which holds it within the bounds.
 */
#include "world/map/small_map_element.h"

#include "engine/base/globals.h"
#include "engine/canvas/pointer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "hud/input_smallmap.h"

namespace {

constexpr float kMarkerLifeSeconds = 2;

struct sWorldMapCamera {
    engine::Ref<CWorldMapCamera> pInstance;
};

}  // namespace

void CSmallMapElement::Describe(engine::Schema<CSmallMapElement>& schema) {
    schema.Field("orderZ", &CSmallMapElement::orderZ);
    schema.Field("UIIcon", &CSmallMapElement::UIIcon);
    schema.Field("needRotate", &CSmallMapElement::needRotate);
    schema.Field("iconScaleIndex", &CSmallMapElement::iconScaleIndex);
    schema.Field("focusCenter", &CSmallMapElement::focusCenter);
    schema.Field("polygonBG", &CSmallMapElement::polygonBG);
    schema.Field("needRotateBG", &CSmallMapElement::needRotateBG);
    schema.Field("polygonColor", &CSmallMapElement::polygonColor);
}

// The points are assigned to the element's own vector before the collider goes, so the outline
// outlives it. Without a collider the outline stays empty.
void CSmallMapElement::OnCreated() {
    auto* pPolygon = GetNode().Get<engine::PolygonCollider>();
    if (!pPolygon) return;
    m_arrayPolygonPoints = pPolygon->Points();
    pPolygon->DestroyNow();
}

// This hands over a bare this pointer, so OnDisabled must take it back for each enabling.
void CSmallMapElement::OnEnabled() {
    CUIInputSmallmap::SubSmallmapElement(this);
}

void CSmallMapElement::OnDisabled() {
    CUIInputSmallmap::UnSubSmallmapElement(this);
}

void CSmallmapCreateTemplate::Describe(engine::Schema<CSmallmapCreateTemplate>& schema) {
    schema.Field("m_pSmallmapCreateTemplate", &CSmallmapCreateTemplate::m_pSmallmapCreateTemplate);
    schema.Field("m_Radius", &CSmallmapCreateTemplate::m_Radius);
    schema.Field("m_fTimeFrequency", &CSmallmapCreateTemplate::m_fTimeFrequency);
    schema.Field("m_bShowGizmo", &CSmallmapCreateTemplate::m_bShowGizmo);
    schema.Field("m_pGizmoColor", &CSmallmapCreateTemplate::m_pGizmoColor);
}

void CSmallmapCreateTemplate::OnEnabled() {
    Create();
    // The repeating call first fires after a full interval, which is why Create is also called
    // directly above.
    CallRepeating(m_fTimeFrequency, m_fTimeFrequency, &CSmallmapCreateTemplate::Create);
}

void CSmallmapCreateTemplate::OnDisabled() {
    CancelCall(&CSmallmapCreateTemplate::Create);
}

void CSmallmapCreateTemplate::Create() {
    if (auto* pTemplate = m_pSmallmapCreateTemplate.Get()) {
        // The size is a full width, twice the radius: radius 1 gives 2 by 2. With the default
        // interval of 1 second and a life of 2, successive markers overlap.
        CUIInputSmallmap::CreatePrefab(pTemplate, engine::Vec2(GetNode().Position()),
                                       engine::Vec2(2 * m_Radius, 2 * m_Radius), kMarkerLifeSeconds);
    }
}

void CWorldMapCamera::Describe(engine::Schema<CWorldMapCamera>& schema) {
    schema.Field("fLimit_X_Min", &CWorldMapCamera::fLimit_X_Min);
    schema.Field("fLimit_X_Max", &CWorldMapCamera::fLimit_X_Max);
    schema.Field("fLimit_Y_Min", &CWorldMapCamera::fLimit_Y_Min);
    schema.Field("fLimit_Y_Max", &CWorldMapCamera::fLimit_Y_Max);
}

CWorldMapCamera* CWorldMapCamera::Instance() {
    const auto* pState = engine::FindGlobal<sWorldMapCamera>();
    return pState ? pState->pInstance.Get() : nullptr;
}

void CWorldMapCamera::OnCreated() {
    m_pCamera = GetNode().GetInChildren<engine::Camera>(engine::Inactive::Include);
    // A rig without a camera below it switches itself off and is never registered, so an earlier
    // registered instance stays in place.
    if (!m_pCamera) return SetEnabled(false);
    engine::Global<sWorldMapCamera>().pInstance = this;
}

// The map is flat, so the point under the screen is where the camera's view meets it.
engine::Vec2 CWorldMapCamera::ConverTouchPos2RealWorldPos(engine::Vec2 v2TouchPos) const {
    const auto* pCamera = m_pCamera.Get();
    return pCamera ? pCamera->ScreenToWorld(v2TouchPos) : engine::Vec2(0);
}

void CWorldMapCamera::SetFocusPos(engine::Vec2 v2WorldPos) {
    GetNode().SetPosition({v2WorldPos, 0});
    LimitPos();
}

engine::Vec2 CWorldMapCamera::FocusPos() const {
    return engine::Vec2(GetNode().Position());
}

engine::Rect CWorldMapCamera::View() const {
    const auto* pCamera = m_pCamera.Get();
    return pCamera ? pCamera->View() : engine::Rect{};
}

void CWorldMapCamera::LimitPos() {
    const engine::Vec3 v3At = GetNode().LocalPosition();
    // The usable range runs from the larger lower bound to the smaller upper one. With the default
    // fields, y = 25 becomes min(25, 40, 10) = 10, and y = 1 becomes max(1, 2, 0) = 2. The local
    // position is what is bounded, and its z is reset to 0.
    const float fX = std::max({std::min({v3At.x, LIMIT_X_MAX, fLimit_X_Max}), LIMIT_X_MIN, fLimit_X_Min});
    const float fY = std::max({std::min({v3At.y, LIMIT_Y_MAX, fLimit_Y_Max}), LIMIT_Y_MIN, fLimit_Y_Min});
    GetNode().SetLocalPosition({fX, fY, 0});
}

// The point of the map under the finger stays under it. A press that starts on the windows moves nothing until the
// next press.
void CWorldMapCamera::OnFrame() {
    const engine::Vec2 v2Pointer = engine::Input::MousePosition();
    if (engine::Input::PointerWentDown()) {
        m_bValid = !engine::Pointer::IsOverCanvas();
        if (m_bValid) lastTouchPos = v2Pointer;
        return;
    }
    if (!m_bValid || !engine::Input::IsPointerHeld() || v2Pointer == lastTouchPos) return;
    // Both points are converted before the camera moves, since the conversion depends on where it
    // stands. Old minus new pushes the camera against the finger: from map x 12 to 14 gives -2, so
    // a camera at 20 goes to 18.
    const engine::Vec2 v2Delta = ConverTouchPos2RealWorldPos(lastTouchPos) - ConverTouchPos2RealWorldPos(v2Pointer);
    const engine::Vec3 v3At = GetNode().Position();
    GetNode().SetPosition({v3At.x + v2Delta.x, v3At.y + v2Delta.y, v3At.z});
    LimitPos();
    // Stored even when LimitPos held the camera back, so dragging the other way moves it at once.
    lastTouchPos = v2Pointer;
}
