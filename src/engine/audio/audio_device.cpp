/*
 * Decodes sound files with libsndfile and plays them through OpenAL. Loading a clip opens its file
 * just for the length; the samples are decoded when a Voice asks the device for the clip's buffer,
 * which later voices then share. A Voice holds its device and its clip, while a buffer refers to
 * its device weakly. Where there is no device or no free source, the Voice counts the time itself,
 * so its callers see it move and end all the same.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <cstring>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

constexpr int kLoopbackRate = 44100;

// An empty optional means that opening was not tried yet, and a null pointer that there is no
// device. Thus a failure is not tried again on each use.
struct DeviceSlot {
    std::optional<std::shared_ptr<AudioDevice>> device;
};

/// A sound file in memory.
class SoundFile {
public:
    // The library's callbacks get the address of this object, so it must not move while the file
    // is open, and the bytes must outlive it.
    explicit SoundFile(std::string_view bytes) : bytes_(bytes) {
        SF_VIRTUAL_IO io{.get_filelen = &Size, .seek = &Seek, .read = &Read, .tell = &Tell};
        file_.reset(sf_open_virtual(&io, SFM_READ, &info_, this));
        if (!file_) throw std::runtime_error(sf_strerror(nullptr));
        if (info_.channels > 2) throw std::runtime_error("a sound has one or two channels");
        if (info_.frames <= 0 || info_.frames > kMostFrames) throw std::runtime_error("the sound has no usable length");
    }

    const SF_INFO& Info() const { return info_; }

    // Reads from the current position, so it gives the whole sound just once per object.
    std::vector<short> ReadSamples() {
        // Lossy files overshoot a little, which would otherwise wrap around.
        sf_command(file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
        std::vector<short> samples(info_.frames * info_.channels);
        sf_readf_short(file_.get(), samples.data(), info_.frames);
        return samples;
    }

private:
    // About 67 million frames, or 25 minutes at 44100 Hz. In stereo that is 256 MiB of samples,
    // which still fits the ALsizei in BufferOf.
    static constexpr sf_count_t kMostFrames = 1 << 26;

    static SoundFile& Self(void* self) { return *static_cast<SoundFile*>(self); }
    static sf_count_t Size(void* self) { return Self(self).bytes_.size(); }
    static sf_count_t Tell(void* self) { return Self(self).position_; }
    static sf_count_t Seek(sf_count_t offset, int origin, void* self) {
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? Tell(self) : Size(self);
        // Clamping keeps Read from starting past the end, where string_view::copy would throw
        // through the C library.
        return Self(self).position_ = std::clamp<sf_count_t>(base + offset, 0, Size(self));
    }
    static sf_count_t Read(void* to, sf_count_t count, void* self) {
        const sf_count_t copied = Self(self).bytes_.copy(static_cast<char*>(to), count, Tell(self));
        Self(self).position_ += copied;
        return copied;
    }

    std::string_view bytes_;
    sf_count_t position_ = 0;
    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, &sf_close};
};

}  // namespace

struct AudioClip::Buffer {
    // A clip can outlive the device, whose buffers went with it. By then the same name may belong
    // to a buffer of a newer device, so it is left alone.
    ~Buffer() {
        if (!device.expired()) alDeleteBuffers(1, &name);
    }

    std::weak_ptr<AudioDevice> device;
    ALuint name = 0;
};

AudioClip::AudioClip(std::string file) : file_(std::move(file)) {
    // Copies the info, since the SoundFile is gone after this line. A file that cannot be opened
    // throws here, not when it is first played.
    const SF_INFO info = SoundFile(file_).Info();
    length_ = static_cast<float>(info.frames) / static_cast<float>(info.samplerate);
}

struct AudioDevice::Handles {
    // The order matters: a context must not be current when it is destroyed, and a device is
    // closed after its contexts. It also cleans up after an opening that failed halfway.
    ~Handles() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

AudioDevice::~AudioDevice() = default;

std::shared_ptr<AudioDevice> AudioDevice::Current() {
    auto& device = Global<DeviceSlot>().device;
    if (!device) device = Engine::IsRepeatable() ? nullptr : Open(false);
    return *device;
}

void AudioDevice::OpenLoopback() {
    // The old device goes first, because its end leaves no context current and would silence a new
    // one. A Voice keeps its device alive, so none may be left from before.
    Global<DeviceSlot>().device.reset();
    Global<DeviceSlot>().device = Open(true);
}

std::shared_ptr<AudioDevice> AudioDevice::Open(bool loopback) {
    static constexpr ALCint kLoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                                 ALC_STEREO_SOFT,
                                                 ALC_FORMAT_TYPE_SOFT,
                                                 ALC_FLOAT_SOFT,
                                                 ALC_FREQUENCY,
                                                 kLoopbackRate,
                                                 0};
    auto handles = std::make_unique<Handles>();
    handles->device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (handles->device) handles->context = alcCreateContext(handles->device, loopback ? kLoopbackFormat : nullptr);
    if (!handles->context || !alcMakeContextCurrent(handles->context)) {
        LogWarning("There is no sound card; the game is silent");
        return nullptr;
    }
    // Distance is already in each voice's gain.
    alDistanceModel(AL_NONE);
    // The constructor is private, out of reach of make_shared.
    return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

std::vector<float> AudioDevice::RenderLoopback(float seconds) {
    const int frames = std::max(0, RoundToInt(seconds * kLoopbackRate));
    // Two floats per frame, left and right: half a second is 22050 frames and 44100 floats.
    std::vector<float> samples(2 * std::size_t(frames));
    alcRenderSamplesSOFT(handles_->device, samples.data(), frames);
    return samples;
}

unsigned AudioDevice::BufferOf(AudioClip& clip) {
    // A buffer from an earlier device does not count, and the clip is decoded again for this one.
    if (clip.buffer_ && clip.buffer_->device.lock().get() == this) return clip.buffer_->name;
    SoundFile file(clip.file_);
    const std::vector<short> samples = file.ReadSamples();
    clip.buffer_ = std::make_shared<AudioClip::Buffer>();
    clip.buffer_->device = weak_from_this();
    alGenBuffers(1, &clip.buffer_->name);
    alBufferData(clip.buffer_->name, file.Info().channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof samples[0]), file.Info().samplerate);
    return clip.buffer_->name;
}

Voice::Voice(std::shared_ptr<AudioClip> clip, float volumeScale, const VoiceSettings& settings, float position)
    : device_(AudioDevice::Current()), clip_(std::move(clip)), volumeScale_(volumeScale) {
    if (device_) alGenSources(1, &source_);
    if (source_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(device_->BufferOf(*clip_)));
    // Sets gain, pitch and pan before the start, so that no moment is heard with the defaults.
    Advance(0, settings);
    Seek(position);
    if (source_) alSourcePlay(source_);
}

Voice::~Voice() {
    // This runs before the members are released, so the source goes while its device is open and
    // before the buffer it plays.
    if (source_) alDeleteSources(1, &source_);
}

void Voice::Advance(float seconds, const VoiceSettings& settings) {
    const float pitch = std::max(settings.pitch, 0.0f);
    position_ += seconds * pitch;
    // With a length of 2 seconds, 2.5 wraps to 0.5. The length is above zero, as SoundFile refuses
    // empty sounds.
    if (settings.loop) position_ = std::fmod(position_, clip_->Length());
    if (!source_) return;
    alSourcef(source_, AL_GAIN, pitch > 0 ? Clamp01(settings.gain * volumeScale_) : 0);
    alSourcef(source_, AL_PITCH, pitch);
    alSourcei(source_, AL_LOOPING, settings.loop);
    // Pan moves the source sideways, one unit in front of OpenAL's default listener. With the
    // distance model off this does not change its loudness by distance.
    alSource3f(source_, AL_POSITION, settings.pan, 0, -1);
}

bool Voice::HasEnded() const {
    // A looping voice never gets here, as its position wraps below the length.
    if (!source_) return position_ >= clip_->Length();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

float Voice::Position() const {
    float position = position_;
    if (source_) alGetSourcef(source_, AL_SEC_OFFSET, &position);
    return position;
}

void Voice::Seek(float position) {
    constexpr float kLastMoment = 0.999f;
    // OpenAL refuses an offset at or past the end, so a clip of 10 seconds is entered at 9.99 at
    // the latest.
    position_ = std::clamp(position, 0.0f, clip_->Length() * kLastMoment);
    if (source_) alSourcef(source_, AL_SEC_OFFSET, position_);
}

}  // namespace engine
