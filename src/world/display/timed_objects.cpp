/*
 * Components that show, place or change objects according to the clock, the player's character or
 * the camera. CGameObjShowOnTime opens and closes its target by the time of day, and
 * CGameObjEnableSetPos moves its node to a marker and turns it to the character.
 * CColliderFlipByPlayer keeps colliders passable while the character is still inside, so that
 * nobody gets stuck in a newly placed object. CHighlyObj and CHighlyObjAnim fake height by
 * shifting parts according to where the camera sees the node.
 */
#include "world/display/timed_objects.h"

#include <utility>

#include "combat/entity.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "world/clock/clock_system.h"
#include "world/display/display_random.h"
#include "world/game_scene_mgr.h"
#include "world/observer/observer.h"
#include "world/physics_2d_collider_mgr.h"

namespace {

constexpr int kClockID = 0;
/// Every layer but layer 2.
constexpr engine::LayerMask kOverlapLayers = -5;
constexpr std::size_t kMostOverlaps = 50;
constexpr int kPlaceEvery = 3;

/// The camera's offset from the node, turned into the node's own frame.
engine::Vec2 SeenFromCamera(const engine::Node& node, const engine::Camera& camera) {
    // Runs from the camera to the node: a node at (5, 2) seen from (1, 2) gives (4, 0) before the
    // turn. Positive heights thus push parts away from the middle of the view.
    const engine::Vec2 v2Offset = engine::Vec2(node.Position()) - engine::Vec2(camera.GetNode().Position());
    return CVectorUtil::RotationMatrix(v2Offset, node.Angles().z);
}

}  // namespace

void CGameObjShowOnTime::Describe(engine::Schema<CGameObjShowOnTime>& schema) {
    schema.Field("m_nStarHours", &CGameObjShowOnTime::m_nStarHours);
    schema.Field("m_nStartMin", &CGameObjShowOnTime::m_nStartMin);
    schema.Field("m_nEndHours", &CGameObjShowOnTime::m_nEndHours);
    schema.Field("m_nEndMin", &CGameObjShowOnTime::m_nEndMin);
    schema.Field("m_pTargetObj", &CGameObjShowOnTime::m_pTargetObj);
}

void CGameObjShowOnTime::OnCreated() {
    if (auto* pObserver = GetNode().Get<CObserver>()) {
        m_subscriptions.Add(*pObserver, &CObserver::onEnter, this, &CGameObjShowOnTime::OnObserverEnter);
        m_subscriptions.Add(*pObserver, &CObserver::onExit, this, &CGameObjShowOnTime::OnObserverExit);
    }
}

void CGameObjShowOnTime::OnEnabled() {
    Clock::SubChange(this, kClockID, eClockPriority::Null);
    // Applies the current time at once; otherwise the target would keep its old state until the
    // next clock change.
    Check();
}

void CGameObjShowOnTime::OnDisabled() {
    Clock::UnSubChange(this, kClockID);
}

void CGameObjShowOnTime::OnDestroyed() {
    Clock::UnSubChange(this, kClockID);
    m_subscriptions.Clear();
}

void CGameObjShowOnTime::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    Check();
}

// A window 22:40 to 22:10 counts as one within the day, and so is never open.
void CGameObjShowOnTime::Check() {
    const auto pClock = Systems().clockSystem;
    auto* pTarget = m_pTargetObj.Get();
    // While m_bObserverEnter is set, the clock leaves the target as it is.
    if (!pTarget || m_bObserverEnter || !pClock) return;
    const sGameTime now = pClock->GetGameTimeDisplay();
    const int nMinute = now.hourOfDay() * 60 + now.minuteOfHour();
    const int nStart = m_nStarHours * 60 + m_nStartMin;
    const int nEnd = m_nEndHours * 60 + m_nEndMin;
    // A start hour above the end hour means a window over midnight. 22:00 to 6:00 gives 1320 and
    // 360, so 23:00 (1380) is inside and 12:00 (720) is outside. Both end minutes belong to the
    // window.
    const bool bOutside =
        m_nStarHours > m_nEndHours ? nMinute < nStart && nMinute > nEnd : nMinute < nStart || nMinute > nEnd;
    // Being active while outside, or inactive while inside, is the mismatch that needs a switch;
    // otherwise SetActive is not called.
    if (pTarget->IsActiveSelf() == bOutside) pTarget->SetActive(!bOutside);
}

void CGameObjEnableSetPos::Describe(engine::Schema<CGameObjEnableSetPos>& schema) {
    schema.Field("pTargetObj", &CGameObjEnableSetPos::pTargetObj);
}

void CGameObjEnableSetPos::OnEnabled() {
    const auto* pMarker = pTargetObj.Get();
    if (!pMarker) return;
    engine::Node& node = GetNode();
    // The move comes first because the direction to the character is measured from the new
    // position. Without a character the node still moves but keeps its angles.
    node.SetPosition(pMarker->Position());
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return;
    const engine::Vec3 v3Right{engine::Vec2(node.Right()), 0};
    const engine::Vec2 v2Toward = engine::Vec2(pCharacter->GetNode().Position()) - engine::Vec2(node.Position());
    // A zero vector cannot be normalised, so a character standing exactly on the marker leaves the
    // node unturned.
    if (v2Toward == engine::Vec2(0)) return;
    const float fAngle = CVectorUtil::Angle_180(v3Right, {glm::normalize(v2Toward), 0});
    if (std::abs(fAngle) >= std::numeric_limits<float>::denorm_min()) {
        node.SetAngles(node.Angles() + engine::Vec3(0, 0, fAngle));
    }
}

// Remembers exactly the colliders it changes, since afterwards they look the same as those that
// were triggers from the start.
void CColliderFlipByPlayer::OnSubscribed() {
    m_listMadePassable.clear();
    for (auto* pCollider : GetNode().GetAllInChildren<engine::Collider>()) {
        if (pCollider->IsTrigger()) continue;
        pCollider->SetTrigger(true);
        m_listMadePassable.emplace_back(pCollider);
    }
}

// Only what was solid turns solid again: the object's own triggers (a door to operate, an area) stay as they are.
void CColliderFlipByPlayer::OnUnsubscribed() {
    // The list is emptied as it is taken, so a second call finds nothing to turn back. Colliders
    // destroyed in the meantime are skipped.
    for (const auto& pCollider : std::exchange(m_listMadePassable, {})) {
        if (pCollider) pCollider->SetTrigger(false);
    }
}

// Compares the entity above the collider, so any collider on the character's parts counts, and
// without a current character none does.
bool CColliderFlipByPlayer::IsCharacters(const engine::Collider& collider) {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    return pCharacter && collider.GetNode().GetInParents<CEntity>() == pCharacter;
}

// The launch and the enable may come in either order. The overlap is checked only once both have
// happened, here or in OnEnabled.
void CColliderFlipByPlayer::OnMonoLaunchActive() {
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) CheckOverlap();
}

void CColliderFlipByPlayer::OnEnabled() {
    if (m_bInit) CheckOverlap();
}

// Decides whether waiting is needed at all: if the character is not among the overlaps, the
// component destroys itself at once, and otherwise OnTriggerLeft does so later. Without a collider
// of its own nothing is found, which counts as no overlap.
void CColliderFlipByPlayer::CheckOverlap() {
    const auto* pOwn = GetNode().Get<engine::Collider>();
    CPhysics2DColliderMgr::Colliders listFound;
    if (pOwn) CPhysics2DColliderMgr::Instance().OverlapWithCollider(*pOwn, listFound, kOverlapLayers);
    // Only the first 50 overlaps are looked at, so the character must be among them to be noticed.
    if (listFound.size() > kMostOverlaps) listFound.resize(kMostOverlaps);
    if (std::ranges::any_of(listFound, [](const engine::Collider* pFound) { return IsCharacters(*pFound); })) return;
    Destroy();
}

void CColliderFlipByPlayer::OnTriggerLeft(engine::Collider& other) {
    if (m_bInit && IsCharacters(other)) Destroy();
}

void sHighlyProp::Describe(engine::Schema<sHighlyProp>& schema) {
    schema.Field("pTransform", &sHighlyProp::pTransform);
    schema.Field("fHeight", &sHighlyProp::fHeight);
}

void CHighlyObj::Describe(engine::Schema<CHighlyObj>& schema) {
    schema.Field("m_arrayProps", &CHighlyObj::m_arrayProps);
    schema.Field("m_pTargetCamera", &CHighlyObj::m_pTargetCamera);
}

void CHighlyObj::OnCreated() {
    // A camera set in the data has precedence over the main one. With neither, the component
    // switches itself off.
    if (!m_pTargetCamera) m_pTargetCamera = engine::Camera::Main();
    if (!m_pTargetCamera) SetEnabled(false);
    m_nFrameCount = DisplayRandomInt(0, kPlaceEvery - 1);
}

// The first placing falls on one of the first three frames, so that raised things do not all start together.
void CHighlyObj::OnFrame() {
    // A starting count of 0 places the parts in the first frame, 2 in the second and 1 in the
    // third, as the count climbs to 3.
    if (m_nFrameCount % kPlaceEvery != 0) {
        ++m_nFrameCount;
        return;
    }
    m_nFrameCount = 0;
    PlaceParts();
}

void CHighlyObj::PlaceParts() const {
    const auto* pCamera = m_pTargetCamera.Get();
    if (!pCamera) return;
    const engine::Vec2 v2Seen = SeenFromCamera(GetNode(), *pCamera);
    for (const sHighlyProp& prop : m_arrayProps) {
        // Replaces the part's local position, including z: seen from (4, 0), a height of 0.5 puts
        // it at (2, 0, 0).
        if (auto* pPart = prop.pTransform.Get()) pPart->SetLocalPosition({v2Seen * prop.fHeight, 0});
    }
}

void CHighlyObjAnim::Describe(engine::Schema<CHighlyObjAnim>& schema) {
    schema.Field("m_arrayProps", &CHighlyObjAnim::m_arrayProps);
    schema.Field("m_pTargetCamera", &CHighlyObjAnim::m_pTargetCamera);
}

void CHighlyObjAnim::OnCreated() {
    if (!m_pTargetCamera) m_pTargetCamera = engine::Camera::Main();
}

// Runs after the animation and adds the shift to the position it finds, keeping z. The animation
// has to write the position anew each frame, or the shifts add up.
void CHighlyObjAnim::OnLateFrame() {
    const auto* pCamera = m_pTargetCamera.Get();
    if (!pCamera) return;
    const engine::Vec2 v2Seen = SeenFromCamera(GetNode(), *pCamera);
    for (const sHighlyProp& prop : m_arrayProps) {
        auto* pPart = prop.pTransform.Get();
        if (!pPart) continue;
        const engine::Vec3 v3Local = pPart->LocalPosition();
        pPart->SetLocalPosition({engine::Vec2(v3Local) + v2Seen * prop.fHeight, v3Local.z});
    }
}
