/*
 * Decides once a frame whether the game's time runs, from the stored requests and the pause lock.
 * Adding or removing either changes only the books; OnLateFrame then samples the real clock, sets
 * the scale, tells the callbacks of a change and drops requests that have run out. The clock
 * samples and the id counter live in a global state beside the reference to the one manager.
 */
#include "presentation/time_scale_mgr.h"

#include "engine/base/globals.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/network_lobby_manager.h"

namespace {

/// What outlives any one manager.
struct sTimeScaleState {
    engine::Ref<CTimeScaleMgr> pInstance;
    float m_curPointTime = 0;
    float m_lastPointTime = 0;
    float m_deltaTime = 0;
    // Fresh ids begin at 1001, clear of the shared constants 1 to 4 and of 0, which stands for no
    // request.
    std::uint64_t m_nNodeIndex = 1000;
};

sTimeScaleState& State() {
    return engine::Global<sTimeScaleState>();
}

void SampleRealTime() {
    sTimeScaleState& rState = State();
    rState.m_lastPointTime = std::exchange(rState.m_curPointTime, static_cast<float>(engine::Time::Real()));
    // Samples of 10 and 13.5 give 1 and not 3.5, so a long hitch does not reach the users of the
    // delta in full.
    rState.m_deltaTime = engine::Clamp01(rState.m_curPointTime - rState.m_lastPointTime);
}

/// A game that two players share never pauses; one played alone does.
bool IsGameShared() {
    const LAN::CNetworkLobbyManager* pLobby = LAN::CNetworkLobbyManager::Instance();
    return LAN::IsClientReady() && pLobby && !engine::Scenes::IsLoaded(pLobby->offlineScene) &&
           pLobby->RoomPlayersPresent() > 1;
}

}  // namespace

CTimeScaleMgr& CTimeScaleMgr::Instance() {
    if (CTimeScaleMgr* pExisting = Existing()) return *pExisting;
    engine::Node& rNode = engine::Node::Create("TimeScaleMgr");
    engine::Scenes::KeepAcrossLoads(rNode);
    return rNode.Add<CTimeScaleMgr>();
}

CTimeScaleMgr* CTimeScaleMgr::Existing() {
    const auto* pState = engine::FindGlobal<sTimeScaleState>();
    return pState ? pState->pInstance.Get() : nullptr;
}

void CTimeScaleMgr::OnCreated() {
    // A second manager takes its whole node with it and must leave before the next line, or it
    // would replace the first.
    if (Existing()) return GetNode().DestroyNow();
    State().pInstance = this;
    // Without this first sample, a request added before the first late frame would count its time
    // from an old or zero clock.
    State().m_curPointTime = static_cast<float>(engine::Time::Real());
}

float CTimeScaleMgr::realTime() {
    return State().m_curPointTime;
}

float CTimeScaleMgr::realDeltaTime() {
    return State().m_deltaTime;
}

std::uint64_t CTimeScaleMgr::AllocateNodeID() {
    return ++State().m_nNodeIndex;
}

bool CTimeScaleMgr::AddTimeScaleNode(std::uint64_t nID, eTimeScaleReasonEnum eReason, float fTargetScale,
                                     float fRealTimeKeep) {
    // For an id that stands, insert keeps the first holder's reason, scale and times, and the new
    // arguments are ignored. Two adds under one id need two removals.
    const auto [itNode, bAdded] = m_dicNodes.insert({nID, {nID, eReason, realTime(), fRealTimeKeep, fTargetScale}});
    if (!bAdded) ++itNode->second.nSubCount;
    return bAdded;
}

std::uint64_t CTimeScaleMgr::AddTimeScaleNode(eTimeScaleReasonEnum eReason, float fTargetScale, float fRealTimeKeep) {
    const std::uint64_t nID = AllocateNodeID();
    return AddTimeScaleNode(nID, eReason, fTargetScale, fRealTimeKeep) ? nID : 0;
}

void CTimeScaleMgr::RemoveTimeScaleNode(std::uint64_t nID) {
    const auto itNode = m_dicNodes.find(nID);
    if (nID != 0 && itNode != m_dicNodes.end() && --itNode->second.nSubCount <= 0) m_dicNodes.erase(itNode);
}

const CTimeScaleMgr::sTimeScaleNode* CTimeScaleMgr::CalculateTargetNode() const {
    const sTimeScaleNode* pSlowest = nullptr;
    for (const auto& [nID, node] : m_dicNodes) {
        if (!pSlowest || node.fTargetScale < pSlowest->fTargetScale) pSlowest = &node;
    }
    return pSlowest;
}

float CTimeScaleMgr::targetTimeScale() const {
    if (isPause()) return 0;
    const sTimeScaleNode* pCurNode = CalculateTargetNode();
    // The slowest request decides: 0.5 and 0.2 together give 1, and a further one of 0 gives 0.
    return !pCurNode || pCurNode->fTargetScale > 0 ? 1 : 0;
}

void CTimeScaleMgr::SubCallback(ITimeScaleChangeCallback* pCallback) {
    UnSubCallback(pCallback);
    m_listCallback.push_back(pCallback);
}

void CTimeScaleMgr::UnSubCallback(ITimeScaleChangeCallback* pCallback) {
    std::erase_if(m_listCallback, [pCallback](const auto& pHeld) { return !pHeld || pHeld == pCallback; });
}

void CTimeScaleMgr::UnSubPauseLock() {
    if (m_nPauseLock > 0) --m_nPauseLock;
}

void CTimeScaleMgr::ClearAll() {
    m_dicNodes.clear();
    if (std::exchange(m_nPauseLock, 0) > 0) Notify(&ITimeScaleChangeCallback::OnTimeScaleResume);
}

void CTimeScaleMgr::OnLateFrame() {
    SampleRealTime();
    // The clock is sampled before this return, so realTime moves on in a shared game too, where
    // requests do not stop time.
    if (IsGameShared()) return engine::Time::SetScale(1);

    ApplyTargetScale();
    // Comes after the scale is applied, so even a request with a keep time of 0 counts for one
    // frame. One started at 10 with 0.5 to keep goes at the first sample past 10.5, and the next
    // late frame lets the game run.
    std::erase_if(m_dicNodes, [](const auto& entry) {
        return entry.second.fRealTimeKeep < realTime() - entry.second.fRealTimeStart;
    });
}

void CTimeScaleMgr::ApplyTargetScale() {
    const float fOld = engine::Time::Scale();
    const float fNew = targetTimeScale();
    if (fNew == fOld) return;
    engine::Time::SetScale(fNew);
    // The scale is set first, so a callback that reads it sees the new value.
    if (fNew == 0) Notify(&ITimeScaleChangeCallback::OnTimeScalePause);
    if (fOld == 0) Notify(&ITimeScaleChangeCallback::OnTimeScaleResume);
}

void CTimeScaleMgr::Notify(void (ITimeScaleChangeCallback::*pMethod)()) {
    // Walks a copy, since a callback may subscribe or unsubscribe here and change the list. One
    // removed during the round is still told in it.
    for (const auto& pCallback : std::vector(m_listCallback)) {
        if (pCallback) (pCallback.Get()->*pMethod)();
    }
}

void CPauseRequest::Take(eTimeScaleReasonEnum eReason) {
    // A second request would overwrite the id of the first, which could then no longer be removed.
    if (!IsHeld()) m_nPauseID = CTimeScaleMgr::Instance().AddTimeScaleNode(eReason);
}

void CPauseRequest::Return() {
    // The id is cleared as it is read, so a later Return, such as the destructor's, passes 0 and
    // removes nothing.
    const std::uint64_t nID = std::exchange(m_nPauseID, 0);
    if (CTimeScaleMgr* pManager = CTimeScaleMgr::Existing()) pManager->RemoveTimeScaleNode(nID);
}
