/*
 * Runs one named cut-scene from request to clean-up. PlayTimeline copies the entry into
 * m_pTargetTimeline, pauses the game if asked and starts PlayRoutine, at once or when the fade-in
 * calls back. The routine sets parts of the game aside, finds or clones a CTimelinePlayer and
 * hands it OnPlayEndCallback, which undoes the staging, tells the caller and clears the state.
 * While m_bPlaying is true, m_pTargetTimeline holds a value, and RestoreGame relies on that.
 */
#include "presentation/timeline_mgr.h"

#include <fmt/format.h>

#include "core/asset_mgr.h"
#include "engine/base/globals.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/schema.h"
#include "presentation/audio_mgr.h"
#include "presentation/timeline_commands.h"
#include "presentation/timeline_player.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"

using Commands = CTimelineCommandInvoker;

namespace {

/// Behind every camera, and so out of view.
constexpr float kHiddenDepth = -100;

struct sTimelineMgrSlot {
    engine::Ref<CTimelineMgr> _Instance;
};

void SetMusicMuted(bool bMuted) {
    CAudioMgr* pAudio = CAudioMgr::Instance();
    if (pAudio) bMuted ? pAudio->MuteMusic(0) : pAudio->UnmuteMusic(0);
}

/// False when the fader is missing or busy, and so would never call back.
bool Fade(sUI_Common_ScreenFader fade) {
    return !IsWndVisible(eUIWnd::UI_Common_ScreenFader) && ShowWnd(eUIWnd::UI_Common_ScreenFader, std::move(fade));
}

void SetCameraFollows(bool bFollows) {
    if (auto* pCamera = engine::CameraFollow::Current()) pCamera->SetEnabled(bFollows);
}

/// Has the view in place on the first frame after a cut-scene.
void ReturnCameraToTarget() {
    auto* pCamera = engine::CameraFollow::Current();
    if (!pCamera) return;
    if (const engine::Node* pTarget = pCamera->FirstTarget()) pCamera->SnapTo(pTarget->Position());
    // Steps by unscaled time, so a time scale of 0 does not make this step zero.
    pCamera->Step(engine::Time::UnscaledDelta());
}

}  // namespace

void sTimelineData::Describe(engine::Schema<sTimelineData>& schema) {
    schema.Field("szName", &sTimelineData::szName);
    schema.Field("szPrefabName", &sTimelineData::szPrefabName);
    schema.Field("pPlayer", &sTimelineData::pPlayer);
    schema.Field("fFadeInTime", &sTimelineData::fFadeInTime);
    schema.Field("fFadeOutTime", &sTimelineData::fFadeOutTime);
    schema.Field("bMuteBGM", &sTimelineData::bMuteBGM);
    schema.Field("bGamePause", &sTimelineData::bGamePause);
    schema.Field("bHidePlayer", &sTimelineData::bHidePlayer);
    schema.Field("bHideCamera", &sTimelineData::bHideCamera);
    schema.Field("bHideGameLayout", &sTimelineData::bHideGameLayout);
    schema.Field("bDisableCameraFollow", &sTimelineData::bDisableCameraFollow);
}

void CTimelineMgr::Describe(engine::Schema<CTimelineMgr>& schema) {
    schema.Field("m_listTimelineData", &CTimelineMgr::m_listTimelineData);
}

// An entry needs just one of the two, a player in the scene or a template that exists, so only an
// entry with neither is reported.
void CTimelineMgr::FindFaults(std::vector<std::string>& listFault) const {
    for (const sTimelineData& data : m_listTimelineData) {
        if (data.pPlayer || engine::HasAsset(data.szPrefabName)) continue;
        listFault.push_back(
            fmt::format("the cut-scene \"{}\" has no player and no template \"{}\"", data.szName, data.szPrefabName));
    }
}

// Searches the scenes only while the slot is empty, then keeps what it finds. OnCreated fills the
// same slot, and a manager created later does not replace the one already there.
CTimelineMgr* CTimelineMgr::Instance() {
    auto& pInstance = engine::Global<sTimelineMgrSlot>()._Instance;
    if (!pInstance) pInstance = engine::Scenes::Find<CTimelineMgr>();
    return pInstance.Get();
}

void CTimelineMgr::OnCreated() {
    auto& pInstance = engine::Global<sTimelineMgrSlot>()._Instance;
    if (!pInstance) pInstance = this;
}

void CTimelineMgr::OnDestroyed() {
    if (engine::Engine::IsEnding()) return;
    // A manager destroyed half-way gives the game back, but the end callback is not called: Reset
    // drops it.
    if (m_bPlaying) RestoreGame();
    Reset();
}

void CTimelineMgr::PlayTimeline(std::string_view szName, engine::Callback<> onStartCallback,
                                engine::Callback<> onEndCallback) {
    if (m_bPlaying) return;
    Reset();
    // When two entries share a name, the first one is played.
    const auto itData = std::ranges::find(m_listTimelineData, szName, &sTimelineData::szName);
    if (itData == m_listTimelineData.end()) return;

    m_pTargetTimeline = *itData;
    m_onStartCallback = std::move(onStartCallback);
    m_onEndCallback = std::move(onEndCallback);
    m_bPlaying = true;
    if (itData->bGamePause) Commands::SetGamePause(true);

    const bool bFades = itData->fFadeInTime > 0 && Fade({.fTime_FadeIn = itData->fFadeInTime,
                                                         .onFadeCallback = {this, &CTimelineMgr::ExPlayTimeline}});
    // With no fade-in time, or with a fader that would not call back, the cut-scene has to start
    // from here or it would never start.
    if (!bFades) ExPlayTimeline();
}

void CTimelineMgr::ExPlayTimeline() {
    if (m_pTargetTimeline) StartRoutine(PlayRoutine(*m_pTargetTimeline));
}

// Takes its data by value, because the routine outlives the call that started it and fills in
// pPlayer for itself alone. The entry in the list stays as it was.
engine::Routine CTimelineMgr::PlayRoutine(sTimelineData data) {
    SetStaged(true);
    m_onStartCallback.CallOnce();

    if (!data.pPlayer) {
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(data.szPrefabName);
        // A missing template ends the same way as a finished cut-scene, so the game is given back
        // and the end callback still comes.
        if (!pTemplate) co_return OnPlayEndCallback();
        m_pGO = &pTemplate->Root().CloneAt({}, {});
    }
    co_await engine::EndOfFrame{};
    if (m_pGO) data.pPlayer = m_pGO->GetInChildren<CTimelinePlayer>(engine::Inactive::Include);
    if (!data.pPlayer) co_return OnPlayEndCallback();

    data.pPlayer->PlayTimeline(data.bGamePause ? eTimelineUpdateMode::UnscaledGameTime : eTimelineUpdateMode::GameTime,
                               {this, &CTimelineMgr::OnPlayEndCallback});
}

void CTimelineMgr::SetStaged(bool bStaged) {
    // Acts only on a change. A manager destroyed during the fade-in has staged nothing yet, and
    // must not unmute music or move the character for a staging that never took place.
    if (std::exchange(m_bStaged, bStaged) == bStaged) return;
    const sTimelineData data = *m_pTargetTimeline;
    if (data.bMuteBGM) SetMusicMuted(bStaged);
    if (data.bHideCamera) Commands::SetCameraActive(!bStaged);
    // The former depth is not remembered: the character goes to -100 and comes back to 0, whatever
    // its depth was before.
    if (data.bHidePlayer) Commands::SetCharacterPosZ(bStaged ? kHiddenDepth : 0);
    if (data.bHideGameLayout) Commands::SetLayoutActive(eUILayout::GameLayout, !bStaged);
    if (data.bDisableCameraFollow) SetCameraFollows(!bStaged);
}

// The pause is released apart from SetStaged, because it begins before the fade-in, when nothing
// has been staged.
void CTimelineMgr::RestoreGame() {
    if (m_pTargetTimeline->bGamePause) Commands::SetGamePause(false);
    SetStaged(false);
}

void CTimelineMgr::OnPlayEndCallback() {
    if (!m_bPlaying) return;
    const float fFadeOutTime = m_pTargetTimeline->fFadeOutTime;
    RestoreGame();
    if (fFadeOutTime > 0) Fade({.fTime_FadeOut = fFadeOutTime});
    // m_bPlaying is still true here, so a PlayTimeline call made from inside the end callback is
    // dropped.
    m_onEndCallback.CallOnce();
    Reset();
    // Comes last, so that the camera goes to wherever the end callback has left its target.
    ReturnCameraToTarget();
}

// Clears m_bStaged without undoing the staging, so a cut-scene in progress has to pass through
// RestoreGame first, as it does in OnDestroyed and OnPlayEndCallback. The entry and the clone are
// taken out of their members before they are released, so a nested call finds nothing left to
// release.
void CTimelineMgr::Reset() {
    m_bPlaying = m_bStaged = false;
    m_onStartCallback = nullptr;
    m_onEndCallback = nullptr;
    const auto pData = std::exchange(m_pTargetTimeline, std::nullopt);
    if (pData && !pData->szPrefabName.empty()) CAssetMgr::Instance().Unload(pData->szPrefabName);
    if (const auto pGO = std::exchange(m_pGO, nullptr)) pGO->Destroy();
}
