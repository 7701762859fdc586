/*
 * Plays music and sounds through two child audio sources and keeps the volume settings of the
 * mixer channels. The first manager found becomes the instance and survives scene loads; a later
 * one hands its default music over and destroys itself. Saved settings pass from the preferences
 * through the toggle to the mixer, while fades change only the volume of a source, so the two
 * never overwrite each other. Music changes and fades run as routines over several frames.
 */
#include "presentation/audio_mgr.h"

#include <fmt/format.h>

#include "core/asset_mgr.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/globals.h"
#include "engine/base/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

using engine::AudioSource;
using engine::Preferences;

namespace {

constexpr AudioMixerChannel kChannels[] = {AudioMixerChannel::Master, AudioMixerChannel::Music,
                                           AudioMixerChannel::Sound, AudioMixerChannel::Plot};
constexpr std::string_view kMusicNode = "music";
constexpr std::string_view kSoundNode = "sound";
constexpr float kMusicChangeSeconds = 1;
// Keeps the division by the fade time in `VolumeFade` finite when a caller of the public fades
// passes 0.
constexpr float kShortestFadeSeconds = 0.01f;

struct sAudioMgrSlot {
    engine::Ref<CAudioMgr> _Instance;
};

// The channel's enum name is part of the saved key, so renaming an enum value loses the player's
// setting for it.
std::string ToggleKey(AudioMixerChannel eChannel) {
    return fmt::format("PlayerPrefs_{}Toggle", engine::EnumName(eChannel));
}

std::string VolumeKey(AudioMixerChannel eChannel) {
    return fmt::format("PlayerPrefs_{}Volume", engine::EnumName(eChannel));
}

CAudioMgr::Clip LoadClip(std::string_view szAudioClip) {
    return szAudioClip.empty() ? nullptr : CAssetMgr::Instance().Get<engine::AudioClip>(szAudioClip);
}

}  // namespace

void CAudioMgr::Describe(engine::Schema<CAudioMgr>& schema) {
    schema.Method("PlayDefaultMusic", &CAudioMgr::PlayDefaultMusic);
}

// Checks for the same two children that `m_asMusic` and `m_asSound` look up later.
void CAudioMgr::FindFaults(std::vector<std::string>& listFault) const {
    for (const std::string_view szChild : {kMusicNode, kSoundNode}) {
        if (GetNode().Find<AudioSource>(szChild)) continue;
        listFault.push_back(fmt::format("the audio manager needs a child \"{}\" with an AudioSource", szChild));
    }
}

CAudioMgr* CAudioMgr::Instance() {
    auto& pInstance = engine::Global<sAudioMgrSlot>()._Instance;
    // Searched for again whenever the reference is empty; the result is still null if no scene
    // holds a manager.
    if (!pInstance) pInstance = engine::Scenes::Find<CAudioMgr>();
    return pInstance.Get();
}

void CAudioMgr::OnFirstFrame() {
    CAudioMgr* pRegistered = Instance();
    if (pRegistered == this) return BecomeInstance();
    HandOverTo(*pRegistered);
}

void CAudioMgr::BecomeInstance() {
    // The clip is remembered before any scene change can empty the source, so `PlayDefaultMusic`
    // can still bring it back.
    if (AudioSource* pMusic = m_asMusic()) m_acMusicAudioClipDefault = pMusic->Clip();
    engine::Scenes::KeepAcrossLoads(GetNode());
    m_subscriptions.Add([]() -> auto& { return engine::Scenes::OnActiveChanged(); }, this,
                        &CAudioMgr::OnActiveSceneChanged);
    // Not saved, because `GetVolume` gives 0 for a channel that is switched off, and saving that
    // would wipe the player's stored volume.
    for (const AudioMixerChannel eChannel : kChannels) SetVolume(eChannel, GetVolume(eChannel), false);
    RestartMusic(m_acMusicAudioClipDefault);
}

// The surviving manager takes over the new scene's music and starts it from the beginning, even if
// the clip is null.
void CAudioMgr::HandOverTo(CAudioMgr& rManager) {
    rManager.m_acMusicAudioClipDefault = m_asMusic() ? m_asMusic()->Clip() : nullptr;
    rManager.RestartMusic(rManager.m_acMusicAudioClipDefault);
    // Destroys this manager at once, so nothing may use its members after this line.
    GetNode().DestroyNow();
}

void CAudioMgr::OnActiveSceneChanged(const std::string&) {
    for (AudioSource* pSource : {m_asMusic(), m_asSound()}) {
        // The sources let go of their clips when the active scene changes; the default music is
        // held separately.
        if (pSource) pSource->SetClip(nullptr);
    }
}

AudioSource* CAudioMgr::m_asMusic() {
    // Looked up on first use, and again if the source has been destroyed. It may stay null, so
    // callers check it.
    if (!_asMusic) _asMusic = GetNode().Find<AudioSource>(kMusicNode);
    return _asMusic.Get();
}

AudioSource* CAudioMgr::m_asSound() {
    if (!_asSound) _asSound = GetNode().Find<AudioSource>(kSoundNode);
    return _asSound.Get();
}

bool CAudioMgr::GetToggle(AudioMixerChannel eChannel) {
    // A channel that was never saved counts as on, and its volume as 1.
    return Preferences::Shared().GetInt(ToggleKey(eChannel), 1) == 1;
}

float CAudioMgr::GetVolumeFromPlayerPref(AudioMixerChannel eChannel) {
    return Preferences::Shared().GetFloat(VolumeKey(eChannel), 1);
}

float CAudioMgr::GetVolume(AudioMixerChannel eChannel) {
    return GetToggle(eChannel) ? GetVolumeFromPlayerPref(eChannel) : 0;
}

float CAudioMgr::VolumeToMixerVolume(float fVolume) {
    // Linear in decibels: volume 1 gives 0, volume 0 gives `kSilence`, and 0.5 gives half of
    // `kSilence`.
    return (1 - fVolume) * engine::AudioMixer::kSilence;
}

void CAudioMgr::SetVolume(AudioMixerChannel eChannel, float fVolume, bool bSave) {
    // A channel that is off is silent in the mixer, yet the volume asked for is still saved. With
    // the toggle off, saving 0.7 sends `kSilence` now, and switching on later brings back 0.7.
    const float fDecibels = VolumeToMixerVolume(GetToggle(eChannel) ? fVolume : 0);
    engine::AudioMixer::Shared().SetDecibels(engine::EnumName(eChannel), fDecibels);
    if (!bSave) return;
    Preferences::Shared().SetFloat(VolumeKey(eChannel), fVolume);
    Preferences::Shared().Flush();
}

void CAudioMgr::SetToggle(AudioMixerChannel eChannel, bool bOpen) {
    // Written before `SetVolume`, which reads the toggle back from the preferences.
    Preferences::Shared().SetInt(ToggleKey(eChannel), bOpen ? 1 : 0);
    Preferences::Shared().Flush();
    SetVolume(eChannel, GetVolume(eChannel), false);
}

void CAudioMgr::ChangeMusic(std::string_view szAudioClip) {
    // An empty or unknown name leaves the current music playing; the overload for a clip makes no
    // such check.
    if (Clip pAudioClip = LoadClip(szAudioClip)) ChangeMusic(std::move(pAudioClip));
}

void CAudioMgr::ChangeMusic(Clip pAudioClip) {
    StartRoutine(ExChangeMusic(std::move(pAudioClip)));
}

void CAudioMgr::PlayDefaultMusic() {
    ChangeMusic(m_acMusicAudioClipDefault);
}

engine::Routine CAudioMgr::ExChangeMusic(Clip pAudioClip) {
    MuteMusic(kMusicChangeSeconds);
    // Waits as long as the fade-out takes, so the clip is swapped when the old one has gone quiet.
    // The whole change takes about two seconds.
    co_await engine::Seconds{kMusicChangeSeconds};
    RestartMusic(pAudioClip);
    // Fades towards full volume, whatever the source's volume was before the change.
    UnmuteMusic(kMusicChangeSeconds);
}

void CAudioMgr::RestartMusic(Clip pAudioClip) {
    AudioSource* pMusic = m_asMusic();
    if (!pMusic) return;
    pMusic->SetClip(std::move(pAudioClip));
    pMusic->SetPlayPosition(0);
    pMusic->Play();
}

void CAudioMgr::PauseMusic() {
    if (AudioSource* pMusic = m_asMusic()) pMusic->Stop();
}

void CAudioMgr::ResumeMusic() {
    if (AudioSource* pMusic = m_asMusic()) pMusic->Play();
}

void CAudioMgr::MuteMusic(float fadeTime) {
    SetOrFade(m_asMusic(), 0, fadeTime);
}

void CAudioMgr::UnmuteMusic(float fadeTime) {
    SetOrFade(m_asMusic(), 1, fadeTime);
}

void CAudioMgr::MuteSound(float fadeTime) {
    SetOrFade(m_asSound(), 0, fadeTime);
}

void CAudioMgr::UnmuteSound(float fadeTime) {
    SetOrFade(m_asSound(), 1, fadeTime);
}

void CAudioMgr::FadeInAudioSource(AudioSource* audioSource, float fadeTime) {
    StartRoutine(VolumeFade(audioSource, 1, fadeTime));
}

void CAudioMgr::FadeOutAudioSource(AudioSource* audioSource, float fadeTime) {
    StartRoutine(VolumeFade(audioSource, 0, fadeTime));
}

void CAudioMgr::SetOrFade(AudioSource* pSource, float fVolume, float fadeTime) {
    // A time of 0 sets the volume at once without starting a routine.
    if (fadeTime != 0) {
        StartRoutine(VolumeFade(pSource, fVolume, fadeTime));
    } else if (pSource) {
        pSource->volume = fVolume;
    }
}

engine::Routine CAudioMgr::VolumeFade(engine::Ref<AudioSource> pSource, float finalVolume, float fadeTime) {
    // A fade that is running on the source carries on towards the new target.
    const bool bRunning = m_dicFadeAudioSource.contains(pSource);
    // The entry marks the source as having a fade and holds its target. A second call only
    // replaces the entry and returns, so one routine at a time moves each source.
    m_dicFadeAudioSource[pSource] = {std::max(fadeTime, kShortestFadeSeconds), finalVolume};
    if (bRunning) co_return;

    // The reference turns null when the source is destroyed, which ends the fade; a null source
    // passes straight to the clean-up.
    while (pSource) {
        // Read anew every frame, so a target set by a later call takes effect.
        const sFadeData fade = m_dicFadeAudioSource[pSource];
        // An exact comparison, which relies on `MoveTowards` stopping on the target itself and not
        // just near it.
        if (pSource->volume == fade.fTargetVolume) break;
        // The fade time is that of a full sweep from 0 to 1: with 2 seconds and a frame of 0.1,
        // the step is 0.05, and a fade from 0.5 to 1 takes one second. Unscaled time keeps fades
        // running while the game is paused.
        const float fStep = 1 / fade.fFadeTime * engine::Time::UnscaledDelta();
        pSource->volume = engine::MoveTowards(pSource->volume, fade.fTargetVolume, fStep);
        co_await engine::NextFrame{};
    }
    // Without this, the next fade on the source would take this one for running and never start.
    m_dicFadeAudioSource.erase(pSource);
}

void CAudioMgr::PlaySoundOneShot2D(std::string_view szAudioClip) {
    PlaySoundOneShotAS(m_asSound(), szAudioClip);
}

void CAudioMgr::PlaySoundOneShot2D(Clip pAudioClip) {
    if (pAudioClip && m_asSound()) m_asSound()->PlayOneShot(std::move(pAudioClip));
}

void CAudioMgr::PlaySoundNoraml(std::string_view szAudioClip) {
    PlaySoundNoraml(LoadClip(szAudioClip));
}

void CAudioMgr::PlaySoundNoraml(Clip pAudioClip) {
    if (!pAudioClip || !m_asSound()) return;
    // Replaces the clip of the shared sound source, so a second call cuts off the first; one-shots
    // do not touch that clip.
    m_asSound()->SetClip(std::move(pAudioClip));
    m_asSound()->Play();
}

void CAudioMgr::PlaySoundOneShotAS(AudioSource* pAS, std::string_view szAudioClip) {
    if (!pAS) return;
    if (Clip pAudioClip = LoadClip(szAudioClip)) pAS->PlayOneShot(std::move(pAudioClip));
}

std::uint64_t CAudioMgr::PlaySoundLoop(std::string_view szAudioClip) {
    Clip pAudioClip = LoadClip(szAudioClip);
    // 0 tells the caller that no loop was started.
    if (!pAudioClip || !m_asSound()) return 0;

    // Each loop gets its own copy of the sound node under the manager, so it can be stopped
    // without touching other sounds.
    AudioSource* pCopy = m_asSound()->GetNode().Clone(&GetNode()).Get<AudioSource>();
    // The copy may carry over the clip and playing state of the original, so it is silenced before
    // it gets its own clip.
    pCopy->Stop();
    pCopy->SetClip(std::move(pAudioClip));
    pCopy->loop = true;
    pCopy->Play();
    m_dicLoopSound[++m_nLoopSoundIndex] = pCopy;
    return m_nLoopSoundIndex;
}

void CAudioMgr::StopSoundLoop(std::uint64_t nIndex) {
    // Takes the entry out of the map, so stopping the same number twice, or an unknown one, does
    // nothing. The copy may also be gone already, hence the second check.
    const auto entry = m_dicLoopSound.extract(nIndex);
    if (entry && entry.mapped()) entry.mapped()->GetNode().Destroy();
}

// Silently does nothing when no scene has an audio manager.
void PlaySound2D(std::string_view szAudioClip) {
    if (CAudioMgr* pManager = CAudioMgr::Instance()) pManager->PlaySoundOneShot2D(szAudioClip);
}
