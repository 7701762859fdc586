#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Voice;

/// Plays one clip, and any number of one-shots over it. It runs on real time, so it goes on while the game is paused,
/// and falls silent when it is disabled. A missing clip is silent. Changes to the fields are heard from the end of the
/// frame. Without a sound card it keeps time all the same.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    static void Describe(Schema<AudioSource>& schema);

    /// Null when none is set, which plays silence.
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// Another clip stops the one that is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Plays the clip from its start, or from the position that was set while it stood still.
    void Play();
    /// Stops the clip and the one-shots.
    void Stop();
    /// Beside the clip and the other one-shots, each to its end; nothing for null or while the source is not live.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// The clip or a one-shot.
    bool IsPlaying() const;
    /// The keys of what is playing: the clip, then the one-shots, oldest first.
    std::vector<std::string> PlayingKeys() const;

    /// Seconds into the clip.
    float PlayPosition() const;
    /// Moves the playing clip there, or else the start of the next `Play`.
    void SetPlayPosition(float seconds);

    /// The mixer's channel.
    std::string channel = "Sound";
    float volume = 1;
    /// Also the speed; at 0 the source stands still.
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    /// Heard from the node's place in x-y: in full within `minDistance` of the listener, not at all from `maxDistance`.
    bool positional = false;
    float minDistance = 2;
    float maxDistance = 20;

private:
    friend class AudioScene;

    void OnEnabled() override;
    void OnDisabled() override;

    void Advance(float seconds);

    std::shared_ptr<AudioClip> clip_;
    float startPosition_ = 0;
    std::unique_ptr<Voice> voice_;
    std::vector<std::unique_ptr<Voice>> oneShots_;
};

/// The place from which positional sources are heard, usually the camera. The one enabled last counts; without one,
/// every source is heard in full.
class AudioListener : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Moves the sources that are playing on by the frame's real time, as heard from where the listener is now. The engine
/// does this once a frame.
void AdvanceAudio();

}  // namespace engine
