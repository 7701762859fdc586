#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {

/// An ".ogv": silent Theora video.
class VideoClip : public Asset {
public:
    std::string bytes;
};

/// Plays a clip on real time, as the sprite of the SpriteHolder on its node. Disabling it stops the clip.
class VideoPlayer : public Component {
public:
    static void Describe(Schema<VideoPlayer>& schema);
    VideoPlayer();
    ~VideoPlayer() override;

    /// Starts from the beginning. A missing or damaged clip ends in the next frame.
    void Play();
    void Stop();
    bool IsPlaying() const { return playback_ != nullptr; }

    std::shared_ptr<VideoClip> clip;
    /// Raised when the last picture has had its time.
    Signal<> onEnd;

private:
    struct Playback;

    void OnFrame() override;
    void OnDisabled() override { Stop(); }

    std::unique_ptr<Playback> playback_;
};

}  // namespace engine
