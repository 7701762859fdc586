#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

enum class AudioMixerChannel { Master, Music, Sound, Plot };

/// Plays the music and the sounds that have no place, and owns the volume settings. Every scene brings a copy with the
/// children "music" and "sound": the first stays for good, and each later one hands over its music and goes.
/// A clip name that names nothing makes a call do nothing.
class CAudioMgr : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static void Describe(engine::Schema<CAudioMgr>& schema);

    /// Null until a scene has brought one.
    static CAudioMgr* Instance();

    /// From the preferences: whether the channel is on (on until set), and its volume in 0..1 (1 until set).
    static bool GetToggle(AudioMixerChannel eChannel);
    static float GetVolumeFromPlayerPref(AudioMixerChannel eChannel);
    /// The stored volume, or 0 while the channel is switched off.
    static float GetVolume(AudioMixerChannel eChannel);
    /// From 0..1 to -80..0 decibels, in a straight line.
    static float VolumeToMixerVolume(float fVolume);
    static void SetVolume(AudioMixerChannel eChannel, float fVolume, bool bSave);
    static void SetToggle(AudioMixerChannel eChannel, bool bOpen);

    /// The sources of its children "music" and "sound"; null when the child or its source is missing.
    engine::AudioSource* m_asMusic();
    engine::AudioSource* m_asSound();

    /// Fades out, waits one second of game time, and fades the new music in.
    void ChangeMusic(std::string_view szAudioClip);
    void ChangeMusic(Clip pAudioClip);
    /// The music that the present scene's copy brought (or none).
    void PlayDefaultMusic();
    /// A stop: ResumeMusic begins anew.
    void PauseMusic();
    void ResumeMusic();

    /// A fade time is the real time that a swing between 0 and 1 takes. For these four, 0 means at once.
    void MuteMusic(float fadeTime);
    void UnmuteMusic(float fadeTime);
    void MuteSound(float fadeTime);
    void UnmuteSound(float fadeTime);
    void FadeInAudioSource(engine::AudioSource* audioSource, float fadeTime);
    void FadeOutAudioSource(engine::AudioSource* audioSource, float fadeTime);

    /// Overlaps whatever is playing.
    void PlaySoundOneShot2D(std::string_view szAudioClip);
    void PlaySoundOneShot2D(Clip pAudioClip);
    /// Cuts off the sound that was started this way before.
    void PlaySoundNoraml(std::string_view szAudioClip);
    void PlaySoundNoraml(Clip pAudioClip);
    /// On that source instead; nothing for null.
    static void PlaySoundOneShotAS(engine::AudioSource* pAS, std::string_view szAudioClip);
    /// The id for StopSoundLoop, or 0 when nothing plays.
    std::uint64_t PlaySoundLoop(std::string_view szAudioClip);
    /// Nothing for an id that plays no loop, 0 included.
    void StopSoundLoop(std::uint64_t nIndex);

    void FindFaults(std::vector<std::string>& listFault) const override;

private:
    struct sFadeData {
        float fFadeTime = 0;
        float fTargetVolume = 0;
    };

    void OnFirstFrame() override;

    void BecomeInstance();
    void HandOverTo(CAudioMgr& rManager);
    void OnActiveSceneChanged(const std::string& szScene);
    void RestartMusic(Clip pAudioClip);
    void SetOrFade(engine::AudioSource* pSource, float fVolume, float fadeTime);
    engine::Routine ExChangeMusic(Clip pAudioClip);
    engine::Routine VolumeFade(engine::Ref<engine::AudioSource> pSource, float finalVolume, float fadeTime);

    Clip m_acMusicAudioClipDefault;
    engine::Ref<engine::AudioSource> _asMusic;
    engine::Ref<engine::AudioSource> _asSound;
    engine::OrderedMap<engine::Ref<engine::AudioSource>, sFadeData> m_dicFadeAudioSource;
    std::uint64_t m_nLoopSoundIndex = 0;
    std::map<std::uint64_t, engine::Ref<engine::AudioSource>> m_dicLoopSound;
    engine::Subscriptions m_subscriptions;
};

/// Plays a one-shot sound through the audio manager, if there is one.
void PlaySound2D(std::string_view szAudioClip);
