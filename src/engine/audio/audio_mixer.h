#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The levels of the named channels that sources play on. Every channel goes through "Master".
class AudioMixer {
public:
    static constexpr std::string_view kMaster = "Master";
    /// A channel at or below this level is silent.
    static constexpr float kSilence = -80;

    /// The process's one mixer, made on first use.
    static AudioMixer& Shared();

    /// For any channel name, known or not.
    void SetDecibels(std::string_view channel, float decibels);
    /// 0 until it is set.
    float Decibels(std::string_view channel) const;
    /// The factor on the amplitude of a sound on this channel, the master's included.
    float Gain(std::string_view channel) const;

private:
    std::map<std::string, float, std::less<>> decibels_;
};

/// Sends the sound of this game to RenderAudioLoopback in place of a sound card. Call it before anything plays.
void OpenAudioLoopback();
/// The next seconds of the mix at 44,100 Hz, left and right samples in turn.
std::vector<float> RenderAudioLoopback(float seconds);

}  // namespace engine
