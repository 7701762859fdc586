/*
 * Runs a clip from start to end around a change of volume. The stored volumes are read before the
 * window shows, the music is muted once it is up, and only then does the clip play. The clip's
 * end, the window's hiding and its release all lead to the same restoring step.
 */
#include "ui/dialogs/video_window.h"

#include "engine/base/log.h"
#include "engine/render/video_player.h"
#include "presentation/audio_mgr.h"

namespace {

engine::VideoPlayer* PlayerOf(engine::Node* pNode) {
    return pNode ? pNode->Get<engine::VideoPlayer>() : nullptr;
}

}  // namespace

bool CUI_Game_Video::OnLoadWidget() {
    engine::Node* pPanel = GetNode("Panel_Video");
    if (!pPanel) return true;
    pPanel->SetActive(true);
    if (auto* pPlayer = PlayerOf(pPanel)) pPlayer->onEnd.Add(this, &CUI_Game_Video::OnVideoEnd);
    return true;
}

void CUI_Game_Video::OnShowPre(const engine::Any& /*pData*/) {
    musicVolume = CAudioMgr::GetVolumeFromPlayerPref(AudioMixerChannel::Music);
    soundVolume = CAudioMgr::GetVolumeFromPlayerPref(AudioMixerChannel::Sound);
    engine::LogInfo("音量:{}", musicVolume);
}

void CUI_Game_Video::OnShowEnd(const engine::Any& /*pData*/) {
    CAudioMgr::SetVolume(AudioMixerChannel::Music, 0, false);
    m_bSilenced = true;
    engine::Node* pPanel = GetNode("Panel_Video");
    if (!pPanel) return;
    pPanel->SetActive(true);
    if (auto* pPlayer = PlayerOf(pPanel)) pPlayer->Play();
}

void CUI_Game_Video::OnVideoEnd() {
    if (auto* pPlayer = PlayerOf(GetNode("Panel_Video"))) pPlayer->Stop();
    engine::LogInfo("音量:{}", musicVolume);
    GiveMusicBack();
    Hide();
}

void CUI_Game_Video::GiveMusicBack() {
    // Reads and clears the flag in one step, so the volumes are put back once although several
    // paths come here. A window released before it was muted writes nothing, which keeps the
    // initial zeros out of the settings.
    if (!std::exchange(m_bSilenced, false)) return;
    CAudioMgr::SetVolume(AudioMixerChannel::Music, musicVolume, true);
    CAudioMgr::SetVolume(AudioMixerChannel::Sound, soundVolume, true);
}
