#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// The sound card, or the loopback that stands in for it. Internal to this folder.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    /// That of this game, opened on first use. Null in a repeatable game and on a machine without sound.
    static std::shared_ptr<AudioDevice> Current();
    static void OpenLoopback();
    ~AudioDevice();

    std::vector<float> RenderLoopback(float seconds);
    /// The clip's samples on the device, decoded on first use.
    unsigned BufferOf(AudioClip& clip);

private:
    struct Handles;

    explicit AudioDevice(std::unique_ptr<Handles> handles);
    static std::shared_ptr<AudioDevice> Open(bool loopback);

    std::unique_ptr<Handles> handles_;
};

/// How a voice is heard.
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    float pan = 0;  ///< From -1, left, to 1, right.
    bool loop = false;
};

/// One playing of a clip. Without a device, or when the device has no room, it only keeps time.
class Voice {
public:
    Voice(std::shared_ptr<AudioClip> clip, float volumeScale, const VoiceSettings& settings, float position = 0);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    const AudioClip& Clip() const { return *clip_; }
    /// Takes new settings, after this many real seconds have passed.
    void Advance(float seconds, const VoiceSettings& settings);
    bool HasEnded() const;
    float Position() const;
    void Seek(float position);

private:
    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    float volumeScale_;
    float position_ = 0;
    unsigned source_ = 0;
};

}  // namespace engine
