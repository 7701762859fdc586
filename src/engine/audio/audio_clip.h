#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

/// The asset "<name>.mp3": a sound or a piece of music. Its samples are decoded when it is first heard.
class AudioClip : public Asset {
public:
    /// Takes a FLAC, Ogg or WAV file; anything else throws a std::runtime_error.
    explicit AudioClip(std::string file);

    /// In seconds, at pitch 1.
    float Length() const { return length_; }

private:
    friend class AudioDevice;
    struct Buffer;

    std::string file_;
    float length_ = 0;
    std::shared_ptr<Buffer> buffer_;
};

}  // namespace engine
