/*
 * Passes shake and zoom requests to the parts on the scene's camera. Each part enters itself in
 * CCameraMgr from OnCreated, and a request made before that is dropped. A shake starts at once,
 * whereas a zoom request is only stored by its id and shows as OverrideSize moves the size step by
 * step.
 */
#include "presentation/camera_mgr.h"

#include "engine/base/globals.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace {

constexpr float kShakeRandomness = 0.2f;
/// By eCameraShakeType.
const engine::ShakeSettings kShakes[] = {
    {.seconds = 0.3f, .strength = {0.3f, 0.15f}, .vibrato = 1, .randomness = kShakeRandomness, .smoothness = 0.2f},
    {.seconds = 0.4f, .strength = {0.5f, 0.25f}, .vibrato = 2, .randomness = kShakeRandomness, .smoothness = 0.1f},
    {.seconds = 0.8f, .strength = {0.8f, 0.4f}, .vibrato = 4, .randomness = kShakeRandomness, .smoothness = 0.1f},
};

// Kept outside the component, so that the count goes on when another camera comes and no id is
// given out twice. The first is 1001, which leaves 0 free to mean no request.
struct sCameraSizeIDs {
    std::uint64_t m_nNodeIndex = 1000;
};

}  // namespace

void CCameraShaker::OnCreated() {
    CCameraMgr::Instance().SetShaker(this);
    m_pShake = GetNode().Get<engine::CameraShake>();
    if (m_pShake) m_pShake->onCompleted.Add(this, &CCameraShaker::SubLock);
}

void CCameraShaker::Shake(eCameraShakeType eType) {
    const auto nType = static_cast<std::size_t>(eType);
    // An equal strength passes and starts again: during a Normal shake, Slight is dropped while
    // Normal and Heavy go through. The last type counts only while a hold stands.
    if (!m_pShake || nType >= std::size(kShakes) || (IsPlaying() && eType < m_ePreType)) return;
    m_pShake->Stop();
    AddLock();
    m_ePreType = eType;
    m_pShake->Shake(kShakes[nType]);
}

void CCameraShaker::SubLock() {
    // Below 0, the next AddLock would only bring the count back to 0, and a running shake would
    // not count as playing.
    if (m_nLock > 0) --m_nLock;
}

void CCameraSizeChanger::OnCreated() {
    // Read once, so that requests add to the size at creation and not to one already changed.
    if (const auto* pCamera = GetNode().Get<engine::Camera>()) m_nDefaultSize = pCamera->size;
    CCameraMgr::Instance().SetSizeChanger(this);
}

void CCameraSizeChanger::OnFirstFrame() {
    if (auto* pFollow = GetNode().Get<engine::CameraFollow>()) pFollow->AddSizeOverride(*this);
}

std::uint64_t CCameraSizeChanger::AllocateNodeID() {
    return ++engine::Global<sCameraSizeIDs>().m_nNodeIndex;
}

std::uint64_t CCameraSizeChanger::AddCameraSizeNode(eCameraSizeChangeReason eReason, float fAddedSize) {
    const std::uint64_t nID = AllocateNodeID();
    return AddCameraSizeNode(nID, eReason, fAddedSize) ? nID : 0;
}

bool CCameraSizeChanger::AddCameraSizeNode(std::uint64_t nID, eCameraSizeChangeReason eReason, float fAddedSize) {
    return m_dicSizeNode.insert({nID, {nID, eReason, fAddedSize}}).second;
}

float CCameraSizeChanger::GetChangeSizeAddedValue() const {
    std::map<eCameraSizeChangeReason, float> dicLargest;
    for (const auto& [nID, node] : m_dicSizeNode) {
        // Seeded with the first request's own value and not with 0, so that a reason with only
        // negative requests still counts: -2 and -1 give -1.
        float& fLargest = dicLargest.try_emplace(node.eReason, node.fAddedSize).first->second;
        fLargest = std::max(fLargest, node.fAddedSize);
    }
    float fSum = 0;
    for (const auto& [eReason, fLargest] : dicLargest) fSum += fLargest;
    return fSum;
}

float CCameraSizeChanger::OverrideSize(float deltaTime, float size) {
    const float fTarget = m_nDefaultSize + GetChangeSizeAddedValue();
    if (!IsEnabled() || size == fTarget) return size;
    const float fMoved = engine::MoveTowards(size, fTarget, CAMERA_SIZE_LERP_SPEED * deltaTime);
    // The target itself is not limited, only the step. With a default of 5 and requests of 1 and 2
    // for Equipment and 0.5 for Area, the target is 7.5, but the size stops at a maximum of 6. The
    // minimum is applied last and wins over a smaller maximum.
    return std::max(std::min(fMoved, CAMERA_SIZE_MAX), CAMERA_SIZE_MIN);
}

CCameraMgr& CCameraMgr::Instance() {
    return engine::Global<CCameraMgr>();
}

std::uint64_t CCameraMgr::AddCameraSizeNode(eCameraSizeChangeReason eReason, float fAddedSize) {
    return m_pSizeChanger ? m_pSizeChanger->AddCameraSizeNode(eReason, fAddedSize) : 0;
}

bool CCameraMgr::AddCameraSizeNode(std::uint64_t nID, eCameraSizeChangeReason eReason, float fAddedSize) {
    return m_pSizeChanger && m_pSizeChanger->AddCameraSizeNode(nID, eReason, fAddedSize);
}

void CCameraMgr::RemoveCameraSizeNode(std::uint64_t nID) {
    if (m_pSizeChanger) m_pSizeChanger->RemoveCameraSizeNode(nID);
}

void CCameraMgr::SetSizeMax(float fMaxSize) {
    if (m_pSizeChanger) m_pSizeChanger->SetMaxSize(fMaxSize);
}

void CCameraMgr::Shake(eCameraShakeType eType) {
    if (m_pCameraShaker) m_pCameraShaker->Shake(eType);
}
