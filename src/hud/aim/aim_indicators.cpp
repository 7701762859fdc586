/*
 * Drives the fan of a wind-up and the marker that picks a spot. Showing a fan resets it, lays out
 * its edges and starts the TweenPlayers below it; each frame then derives the sector from the left
 * edge's angle and the charge from the clock, until Hide fades the same players out and the node
 * goes inactive. For the marker, a trigger counts obstacles entering and leaving and tests the
 * line of sight, while CUIOperationPlace moves it, holds it upright and passes on its verdict.
 */
#include "hud/aim/aim_indicators.h"

#include <algorithm>
#include <cmath>

#include "combat/entity.h"
#include "core/navmesh_util.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_player.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"

namespace {

using engine::TweenPlayer;

/// Images fade from and to all but invisible, so that a tween of their colour always has a way to go.
constexpr float kAlphaHidden = 1 / 255.f;
/// A wind-up of no time is still drawn as one of a thousandth of a second.
constexpr float kShortestDuration = 0.001f;

/// The components of that kind on the node and below it that are shown now: none at all while the node is hidden.
template <class T>
std::vector<T*> ShownBelow(const engine::Node& node) {
    if (!node.IsActiveInHierarchy()) return {};
    return node.GetAllInChildren<T>();
}

// Brings an angle into the range above -180 up to 180: 315 becomes -45, -270 becomes 90, and -180
// itself becomes 180.
float SignedAngle(float fDegrees) {
    const float fTurned = std::fmod(fDegrees, 360.f);
    if (fTurned > 180) return fTurned - 360;
    if (fTurned <= -180) return fTurned + 360;
    return fTurned;
}

/// Lines lie along the facing: their length is the rectangle's width, and their thickness stays.
void SetLineLength(engine::Node* pLine, float fLength) {
    if (!pLine) return;
    engine::RectTransform& rect = pLine->GetRect();
    rect.SetSize({fLength, rect.Size().y});
}

void SetLineAngle(engine::Node* pLine, float fDegrees) {
    if (pLine) pLine->SetLocalAngles({0, 0, fDegrees});
}

void SetRotationTweens(engine::Node* pLine, float fDegrees, float fSeconds) {
    if (!pLine) return;
    for (TweenPlayer* pTween : pLine->GetAll<TweenPlayer>()) {
        // Only the swing takes the wind-up's time; players of other properties on the line keep
        // the seconds they have.
        if (pTween->property != TweenPlayer::Property::Rotation) continue;
        pTween->value = fDegrees;
        pTween->seconds = fSeconds;
    }
}

/// Points a colour or alpha tween at the opacity given, keeping its image's colour.
void AimFade(TweenPlayer& tween, float fAlpha) {
    if (tween.property == TweenPlayer::Property::Alpha) tween.value = fAlpha;
    if (tween.property != TweenPlayer::Property::Color) return;
    if (const auto* pImage = tween.GetNode().Get<engine::Tintable>())
        tween.color = pImage->GetColor().WithAlpha(fAlpha);
}

}  // namespace

void CUIOperationAttack::OnCreated() {
    // A template that keeps the indicator hidden makes it here only when a first showing brings it up.
    if (m_bInit) return;
    Init();
    GetNode().SetActive(false);
}

void CUIOperationAttack::Init() {
    // Reset may get here before OnCreated does. The flag then keeps OnCreated from hiding a fan
    // that is just being shown.
    m_bInit = true;
    engine::Node& root = GetNode();
    m_rtLineLeft = root.Find("Line_Left");
    m_rtLineRight = root.Find("Line_Right");
    m_imgBG = root.Find<engine::Image>("Img_BG");
    m_imgFill = root.Find<engine::Image>("Img_Fill");
    m_pFillRoot = root.Find("FillRoot");
}

void CUIOperationAttack::Hide() {
    // This also halts the swing. The loop below skips rotation, so the edges fade out at the angle
    // they had reached.
    for (TweenPlayer* pTween : ShownBelow<TweenPlayer>(GetNode())) pTween->Stop();
    for (TweenPlayer* pTween : ShownBelow<TweenPlayer>(GetNode())) {
        if (pTween->property == TweenPlayer::Property::Rotation) continue;
        AimFade(*pTween, kAlphaHidden);
        // Each replayed tween carries the callback, so with several of them the node goes inactive
        // when the first completes.
        pTween->Play().Then({this, &CUIOperationAttack::OnFadedOut});
    }
    // With the clock stopped, OnFrame leaves the sector and the charge as they are during the
    // fade.
    ResetTimeCount();
}

void CUIOperationAttack::OnFadedOut() {
    GetNode().SetActive(false);
    ResetFade();
}

float CUIOperationAttack::GetCurAngle() const {
    // The edge stands at half the sector. Without the signed form an edge read as 330 would give
    // 660 instead of -60.
    return m_rtLineLeft ? 2 * SignedAngle(m_rtLineLeft->LocalAngles().z) : 0;
}

float CUIOperationAttack::GetCurPercent() const {
    // ResetTimeCount sets the duration to 0, so a fan that is reset or fading out also reads 0
    // here.
    if (m_fDuration == 0) return 0;
    return std::min(m_fTimeCount / m_fDuration, 1.f);
}

engine::CanvasGroup* CUIOperationAttack::FindCanvasGroup() const {
    // Inactive nodes are searched too, because OnFadedOut calls ResetFade after it has switched
    // the node off.
    return GetNode().GetInChildren<engine::CanvasGroup>(engine::Inactive::Include);
}

void CUIOperationAttack::Fade(float fStartAlpha, float fEndAlpha, float fFadeTime) {
    engine::CanvasGroup* pGroup = FindCanvasGroup();
    if (!pGroup) return;
    // An earlier fade still running would go on writing alpha against the new one.
    engine::tween::Kill(*pGroup);
    pGroup->alpha = fStartAlpha;
    engine::tween::Fade(*pGroup, fEndAlpha, fFadeTime);
}

void CUIOperationAttack::ResetFade() {
    engine::CanvasGroup* pGroup = FindCanvasGroup();
    if (!pGroup) return;
    engine::tween::Kill(*pGroup);
    pGroup->alpha = 1;
}

void CUIOperationAttack::Reset() {
    if (!m_bInit) Init();
    for (engine::Node* pLine : {m_rtLineLeft.Get(), m_rtLineRight.Get()}) {
        SetLineAngle(pLine, 0);
        SetLineLength(pLine, 0);
    }
    // Both lists are empty while the node is inactive, so on a hidden fan the tweens and opacities
    // stay as they are; the edges, clock and fills are reset either way.
    for (TweenPlayer* pTween : ShownBelow<TweenPlayer>(GetNode())) pTween->Stop();
    for (engine::Image* pImage : ShownBelow<engine::Image>(GetNode())) pImage->SetAlpha(kAlphaHidden);
    ResetTimeCount();
    for (engine::Image* pImage : {m_imgBG.Get(), m_imgFill.Get()}) {
        if (pImage) pImage->SetFillAmount(0);
    }
}

void CUIOperationAttack::ResetTimeCount() {
    m_bIsLerping = false;
    m_fTimeCount = 0;
    m_fDuration = 0;
}

void CUIOperationAttack::LayOut(float fRange, float fAngleStart, float fDuration) {
    SetLineLength(m_rtLineLeft.Get(), fRange);
    SetLineLength(m_rtLineRight.Get(), fRange);
    // Each edge takes half the sector: a start angle of 90 puts them at 45 and -45.
    SetLineAngle(m_rtLineLeft.Get(), fAngleStart / 2);
    SetLineAngle(m_rtLineRight.Get(), -fAngleStart / 2);
    // This has to come after Reset, which clears the duration and the flag.
    m_fDuration = fDuration;
    m_bIsLerping = true;
}

void CUIOperationAttack::PlayTweens(float fAngleEnd, float fDuration) {
    // The new angles and seconds must be in place before the loop below, since Play reads the
    // fields as it starts. That loop reaches the players on the lines as well.
    SetRotationTweens(m_rtLineLeft.Get(), fAngleEnd / 2, fDuration);
    SetRotationTweens(m_rtLineRight.Get(), -fAngleEnd / 2, fDuration);
    for (TweenPlayer* pTween : ShownBelow<TweenPlayer>(GetNode())) {
        AimFade(*pTween, 1);
        pTween->Play();
    }
}

void CUIOperationAttack::Activate() {
    GetNode().SetActive(true);
}

void CUIOperationAttack::OnFrame() {
    if (!m_bIsLerping) return;
    m_fTimeCount += engine::Time::Delta();
    // Taken from the edge and not from the clock, so the sector keeps to the edge whatever the
    // ease of its tween. With the edge at 30 degrees, b is 1/3 and the images turn to -(90 - 30) =
    // -60.
    const float b = m_rtLineLeft ? std::abs(SignedAngle(m_rtLineLeft->LocalAngles().z)) / 90 : 0;
    for (engine::Image* pImage : {m_imgFill.Get(), m_imgBG.Get()}) {
        if (!pImage) continue;
        pImage->SetFillAmount(b);
        pImage->GetNode().SetLocalAngles({0, 0, -(90 - 90 * b)});
    }
    if (m_pFillRoot) {
        // The clock runs on after the wind-up, so the share is held at 1. The lower bound on the
        // duration avoids a division by zero.
        const float p = std::min(m_fTimeCount / std::max(m_fDuration, kShortestDuration), 1.f);
        m_pFillRoot->SetLocalScale({p, p, 1});
    }
}

void CUIOperationAttack_Near::Show(float fRange, float fAngleStart, float fAngleEnd, float fDuration) {
    Reset();
    LayOut(fRange, fAngleStart, fDuration);
    for (engine::Image* pImage : {m_imgBG.Get(), m_imgFill.Get()}) {
        // A half disc is twice as high as it is deep: a range of 3 gives a frame of 3 by 6.
        if (pImage) pImage->GetNode().GetRect().SetSize({fRange, 2 * fRange});
    }
    // It appears only now; its tweens start once it is shown, since a hidden indicator has none running.
    Activate();
    PlayTweens(fAngleEnd, fDuration);
}

void CUIOperationAttack_Far::Show(float fRange, float fAngleStart, float fAngleEnd, float fDuration) {
    Reset();
    Activate();
    LayOut(fRange, fAngleStart, fDuration);
    // As with the near fan, this must follow Activate, or ShownBelow finds no players to start.
    PlayTweens(fAngleEnd, fDuration);
}

void CUIOperationColliderTrigger::Describe(engine::Schema<CUIOperationColliderTrigger>& schema) {
    schema.Field("m_bShowInvalidColor", &CUIOperationColliderTrigger::m_bShowInvalidColor);
    schema.Field("m_colorNormal", &CUIOperationColliderTrigger::m_colorNormal);
    schema.Field("m_colorInvalid", &CUIOperationColliderTrigger::m_colorInvalid);
}

void CUIOperationColliderTrigger::OnCreated() {
    m_pImage = GetNode().Get<engine::Image>();
}

void CUIOperationColliderTrigger::OnFrame() {
    if (!m_pImage) return;
    // The flag is tested first, so no line of sight is worked out while the invalid colour is off.
    const bool bInvalid = m_bShowInvalidColor && !IsValid();
    m_pImage->SetColor(bInvalid ? m_colorInvalid : m_colorNormal);
}

bool CUIOperationColliderTrigger::IsValid() const {
    if (m_nCount != 0) return false;
    if (!m_pRoot) return true;
    return CNavmeshUtil::CheckLOS(engine::Vec2(m_pRoot->Position()), engine::Vec2(GetNode().Position()));
}

// A collider without an entity above it, or whose entity has no fightObj, is an obstacle. A ready
// LAN client looks for the LAN kind of entity instead of CEntity.
bool CUIOperationColliderTrigger::IsObstacle(const engine::Collider& other) {
    if (other.IsTrigger()) return false;
    const engine::Node& node = other.GetNode();
    if (LAN::IsClientActive() && LAN::IsClientReady()) {
        const auto* pLanEntity = node.GetInParents<LAN::CLanEntity>();
        return !pLanEntity || !pLanEntity->fightObj;
    }
    const auto* pEntity = node.GetInParents<CEntity>();
    return !pEntity || !pEntity->fightObj;
}

void CUIOperationColliderTrigger::OnTriggerEntered(engine::Collider& other) {
    if (IsObstacle(other)) ++m_nCount;
}

void CUIOperationColliderTrigger::OnTriggerLeft(engine::Collider& other) {
    // Reset can zero the count while something still overlaps. Its leaving would then make it -1,
    // which IsValid would take for a blocked spot.
    if (IsObstacle(other)) m_nCount = std::max(m_nCount - 1, 0);
}

void CUIOperationPlace::OnCreated() {
    if (m_bInit) return;
    Init();
    GetNode().SetActive(false);
}

void CUIOperationPlace::Init() {
    m_bInit = true;
    engine::Node& root = GetNode();
    m_pImgBG = root.Find<engine::Image>("Img_BG");
    m_pImgFG = root.Find<engine::Image>("Img_FG");
    m_pTrigger = root.Find<CUIOperationColliderTrigger>("Img_FG");
    // The trigger sits on the marker's own node and moves with it; sight is tested from this root
    // to there.
    if (m_pTrigger) m_pTrigger->SetRoot(&root);
}

// Sets the world angles, not the local ones, which undoes any turn taken over from the parents.
void CUIOperationPlace::KeepUpright() const {
    GetNode().SetAngles({0, 0, 0});
}

void CUIOperationPlace::Show(float fR) {
    if (!m_bInit) Init();
    GetNode().SetActive(true);
    KeepUpright();
    if (m_pTrigger) m_pTrigger->Reset();
    if (m_pImgFG) m_pImgFG->GetNode().GetRect().SetAnchoredPosition({0, 0});
    if (m_pImgBG) m_pImgBG->GetNode().GetRect().SetSize({fR, fR});
}

void CUIOperationPlace::UpdateView(engine::Vec2 v2Normalized) {
    if (!m_pImgFG || !m_pImgBG) return;
    KeepUpright();
    const engine::Vec2 v2Half = m_pImgBG->GetNode().GetRect().Size() * 0.5f;
    // The offset is measured from the middle: in a circle of size 8, a knob at {0.5, -1} puts the
    // marker at {2, -4}.
    m_pImgFG->GetNode().GetRect().SetAnchoredPosition({v2Normalized.x * v2Half.x, v2Normalized.y * v2Half.y});
}

void CUIOperationPlace::SetIsShowInvalidColor(bool bShow) {
    if (m_pTrigger) m_pTrigger->SetIsShowInvalidColor(bShow);
}

bool CUIOperationPlace::IsValid() const {
    return m_pTrigger && m_pTrigger->IsValid();
}

engine::Vec3 CUIOperationPlace::GetPlacePosition() const {
    // The marker stands off the centre, so a turn of the root since the last late frame would
    // shift its world position.
    KeepUpright();
    return m_pImgFG ? m_pImgFG->GetNode().Position() : GetNode().Position();
}

void CUIOperationPlace::Hide() {
    if (!m_bInit) Init();
    GetNode().SetActive(false);
    if (m_pTrigger) m_pTrigger->Reset();
}
