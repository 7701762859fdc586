/*
 * Builds a mono 16-bit WAV file in memory and makes an audio clip from its bytes.
 */
#include "support/tone.h"

#include "engine/base/math.h"

using namespace engine;

std::shared_ptr<AudioClip> Tone(float seconds) {
    constexpr int kRate = 44100;
    const int count = RoundToInt(seconds * kRate);
    std::string file;
    // Appends raw bytes, so each argument's type sets its field's width: 4 for int, 2 for short.
    const auto put = [&](auto... numbers) { (file.append(reinterpret_cast<char*>(&numbers), sizeof numbers), ...); };
    file += "RIFF";
    // One second has 44100 samples of 2 bytes, which gives 88236 here.
    put(36 + 2 * count);
    file += "WAVEfmt ";
    put(16, short{1}, short{1}, kRate, 2 * kRate, short{2}, short{16});
    file += "data";
    put(2 * count);
    for (int i = 0; i < count; ++i) put(static_cast<short>(16384 * std::sin(2 * kPi * 440 * i / kRate)));
    return std::make_shared<AudioClip>(file);
}

void ProvideTone(const std::string& key, float seconds) {
    const auto clip = Tone(seconds);
    clip->key = key;
    ProvideAsset(clip);
}
