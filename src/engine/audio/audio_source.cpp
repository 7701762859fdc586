/*
 * Turns the fields of sources, the mixer's levels and the listener's place into settings for
 * voices, and moves those voices on. Play and PlayOneShot make a voice with the settings of that
 * moment and enter the source in the shared AudioScene. From then on AdvanceAudio has the source
 * work its settings out afresh and hand them to its voices, until none is left and the scene drops
 * it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/globals.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"

namespace engine {

/// The sources that are playing, and the listeners that hear them.
class AudioScene {
public:
    static void Advance() {
        auto* scene = FindGlobal<AudioScene>();
        if (!scene) return;
        // Comes before the loop so that the loop can follow its references without testing them. A
        // source whose last voice ends in the loop stays listed until the next frame.
        std::erase_if(scene->playing, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
        for (const auto& source : scene->playing) source->Advance(Time::UnscaledDelta());
    }

    void Track(AudioSource& source) {
        // A source listed twice would be advanced twice a frame and so run at double speed.
        if (std::ranges::find(playing, Ref(&source)) == playing.end()) playing.emplace_back(&source);
    }

    // With distances 2 and 20, a source 11 away gets (20 - 11) / 18 = 0.5 of its gain, and one 5
    // to the right is panned 5 / 20 = 0.25. Depth plays no part, since the offset drops z.
    VoiceSettings SettingsOf(const AudioSource& source, bool loop) const {
        VoiceSettings settings{source.volume * AudioMixer::Shared().Gain(source.channel), source.pitch, 0, loop};
        if (!source.positional || listeners.empty()) return settings;
        const Vec2 offset(source.GetNode().Position() - listeners.back()->GetNode().Position());
        // Keeps the division finite when both distances are equal: the fade then shrinks to the
        // last hundredth before `maxDistance`.
        const float fadeWidth = std::max(source.maxDistance - source.minDistance, kNarrowestFade);
        settings.gain *= Clamp01((source.maxDistance - glm::length(offset)) / fadeWidth);
        settings.pan = std::clamp(offset.x / std::max(source.maxDistance, kNarrowestFade), -1.0f, 1.0f);
        return settings;
    }

    std::vector<Ref<AudioSource>> playing;
    std::vector<Ref<AudioListener>> listeners;

private:
    static constexpr float kNarrowestFade = 0.01f;
};

AudioMixer& AudioMixer::Shared() {
    return Global<AudioMixer>();
}

void AudioMixer::SetDecibels(std::string_view channel, float decibels) {
    decibels_[std::string(channel)] = decibels;
}

float AudioMixer::Decibels(std::string_view channel) const {
    const auto level = decibels_.find(channel);
    return level == decibels_.end() ? 0 : level->second;
}

float AudioMixer::Gain(std::string_view channel) const {
    const float decibels = Decibels(channel);
    // -20 dB gives 0.1. The cut at kSilence makes the factor exactly 0, where the power would
    // still leave 0.0001.
    const float gain = decibels <= kSilence ? 0 : std::pow(10.0f, decibels / 20);
    // Returning the master's own gain ends the recursion. A channel at -20 dB under a master at
    // -20 dB gives 0.1 * 0.1 = 0.01.
    return channel == kMaster ? gain : gain * Gain(kMaster);
}

void OpenAudioLoopback() {
    AudioDevice::OpenLoopback();
}

std::vector<float> RenderAudioLoopback(float seconds) {
    const auto device = AudioDevice::Current();
    return device ? device->RenderLoopback(seconds) : std::vector<float>();
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip_);
    schema.Field("channel", &AudioSource::channel);
    schema.Field("volume", &AudioSource::volume);
    schema.Field("pitch", &AudioSource::pitch);
    schema.Field("loop", &AudioSource::loop);
    schema.Field("playOnEnable", &AudioSource::playOnEnable);
    schema.Field("positional", &AudioSource::positional);
    schema.Field("minDistance", &AudioSource::minDistance);
    schema.Field("maxDistance", &AudioSource::maxDistance);
    schema.Method("Play", &AudioSource::Play);
    schema.Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing. Another one also drops a start position that
    // was set for the old clip, while one-shots play on.
    if (clip == clip_) return;
    voice_.reset();
    startPosition_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    voice_.reset();
    // Taken before the guard, so a call that plays nothing uses the position up as well, and the
    // next one starts at 0.
    const float position = std::exchange(startPosition_, 0);
    if (!clip_ || !IsActiveAndEnabled()) return;
    voice_ = std::make_unique<Voice>(clip_, 1, Global<AudioScene>().SettingsOf(*this, loop), position);
    Global<AudioScene>().Track(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    // Never looped, whatever `loop` says, so that the voice ends and Advance can free it.
    const VoiceSettings settings = Global<AudioScene>().SettingsOf(*this, false);
    oneShots_.push_back(std::make_unique<Voice>(std::move(clip), volumeScale, settings));
    Global<AudioScene>().Track(*this);
}

void AudioSource::Stop() {
    voice_.reset();
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    return voice_ || !oneShots_.empty();
}

std::vector<std::string> AudioSource::PlayingKeys() const {
    std::vector<std::string> keys;
    if (voice_) keys.push_back(voice_->Clip().key);
    for (const auto& voice : oneShots_) keys.push_back(voice->Clip().key);
    return keys;
}

float AudioSource::PlayPosition() const {
    return voice_ ? voice_->Position() : startPosition_;
}

void AudioSource::SetPlayPosition(float seconds) {
    if (voice_) return voice_->Seek(seconds);
    startPosition_ = seconds;
}

void AudioSource::OnEnabled() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::Advance(float seconds) {
    // Both kinds of voice share one set of settings; only the loop flag differs, and it is filled
    // in below once the one-shots are done.
    VoiceSettings settings = Global<AudioScene>().SettingsOf(*this, false);
    for (const auto& voice : oneShots_) voice->Advance(seconds, settings);
    std::erase_if(oneShots_, [](const auto& voice) { return voice->HasEnded(); });

    if (!voice_) return;
    settings.loop = loop;
    voice_->Advance(seconds, settings);
    if (voice_->HasEnded()) voice_.reset();
}

void AudioListener::OnEnabled() {
    Global<AudioScene>().listeners.emplace_back(this);
}

void AudioListener::OnDisabled() {
    // Does not use Global, which would make a new scene if this runs after the old one was
    // destroyed. Once this listener is gone, the one enabled before it is last in the list and
    // counts again.
    if (auto* scene = FindGlobal<AudioScene>()) std::erase(scene->listeners, Ref(this));
}

void AdvanceAudio() {
    AudioScene::Advance();
}

}  // namespace engine
