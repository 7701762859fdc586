#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/registry.h"
#include "engine/timeline/tracks.h"

// The kinds of track that the engine itself gives content: for the register only, since content names them by class.

namespace engine {

/// The keys of an animation track, shared by its clones.
struct TimelineKeys {
    std::shared_ptr<ChannelTable> table = std::make_shared<ChannelTable>();
    std::vector<ChannelCurve> curves;
};

template <>
struct Codec<TimelineKeys> {
    static void Read(const Value& data, TimelineKeys& out, DataReader&) {
        out = {};
        for (const Value& entry : data.AsMap()) {
            for (const Value& keys : entry.AsMap()) {
                if (keys.IsList()) keys.Fail("keys on a timeline are a map from seconds to values");
            }
            out.table->ReadNodeKeys(entry, {.lastTime = kLargestFloat}, out.curves);
        }
    }
};

/// Moves the nodes below its target, or below the director, by keys in seconds.
class AnimationTrack : public Track {
public:
    static void Describe(Schema<AnimationTrack>& schema) {
        schema.Field("target", &AnimationTrack::target_);
        schema.Field("keys", &AnimationTrack::keys_);
    }

    float EndTime() const override {
        float end = 0;
        for (const auto& [channel, curve] : keys_.curves) end = std::max(end, curve.EndTime());
        return end;
    }

    void Evaluate(Director& director, float seconds) override {
        if (!pose_) {
            pose_ = std::make_shared<Pose>(target_ ? *target_ : director.GetNode(), keys_.table);
            pose_->Begin(keys_.curves, 0);
        }
        // The hooks of a node that it shows may stop the director.
        std::shared_ptr(pose_)->Apply(director.PlayTime(), seconds);
    }

    void OnStop() override {
        if (const auto pose = std::exchange(pose_, nullptr)) pose->Release();
    }

private:
    Ref<Node> target_;
    TimelineKeys keys_;
    std::shared_ptr<Pose> pose_;
};

/// Shows its target during its clips only, and afterwards leaves it as it was.
class ActivationTrack : public ClipTrack<Node, ClipSpan> {
public:
    void Evaluate(Director& director, float) override {
        if (!target_) return;
        if (!wasActive_) wasActive_ = target_->IsActiveSelf();
        target_->SetActive(ClipAt(director.PlayTime()) != nullptr);
    }

    void OnStop() override {
        const std::optional<bool> wasActive = std::exchange(wasActive_, std::nullopt);
        if (wasActive && target_) target_->SetActive(*wasActive);
    }

private:
    std::optional<bool> wasActive_;
};

struct SoundCue {
    static void Describe(Schema<SoundCue>& schema) { schema.Field("sound", &SoundCue::sound); }

    std::shared_ptr<AudioClip> sound;
};

/// Plays one sound at a time on its target, in step with the director.
class AudioTrack : public ClipTrack<AudioSource, Clip<SoundCue>> {
public:
    void Evaluate(Director& director, float) override {
        const Clip<SoundCue>* due = director.IsPlaying() ? ClipAt(director.PlayTime()) : nullptr;
        if (due == playing_ || !target_) return;
        Silence();
        playing_ = due;
        if (!due || !due->sound) return;

        const float position = director.PlayTime() - due->start;
        if (position >= due->sound->Length() && !target_->loop) return;
        target_->SetClip(due->sound);
        target_->SetPlayPosition(std::fmod(position, due->sound->Length()));
        target_->Play();
    }

    void OnPause() override { Silence(); }
    void OnStop() override { Silence(); }

private:
    void Silence() {
        if (std::exchange(playing_, nullptr) && target_) target_->Stop();
    }

    const Clip<SoundCue>* playing_ = nullptr;
};

/// Makes each of its calls once in a run, when its time has come. One that pauses the director holds back the rest.
class SignalTrack : public Track {
public:
    static void Describe(Schema<SignalTrack>& schema) { schema.Field("signals", &SignalTrack::signals_); }

    float EndTime() const override {
        float end = 0;
        for (const auto& [time, calls] : signals_) end = std::max(end, time);
        return end;
    }

    void Evaluate(Director& director, float) override {
        for (const auto& [time, calls] : signals_) {
            if (director.IsPlaying() && time <= director.PlayTime() && sent_.insert(time).second) calls();
        }
    }

    void OnStop() override { sent_.clear(); }

private:
    OrderedMap<float, BoundCalls> signals_;
    std::set<float> sent_;
};

}  // namespace engine
