#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/schema.h"
#include "engine/timeline/director.h"

namespace engine {

/// Where a clip lies on its track, in seconds. Its end is not part of it.
struct ClipSpan {
    static void Describe(Schema<ClipSpan>& schema);

    /// From the start, included, to the end, not.
    bool Contains(float time) const { return time >= start && time < end; }
    /// 0 outside, 1 inside, and in between over the fades. Overlapping fades make a cross-fade.
    float WeightAt(float time) const;

    float start = 0;
    float end = 0;
    float fadeIn = 0;
    float fadeOut = 0;
};

/// A span with the data of its kind of track.
template <class Data>
struct Clip : ClipSpan, Data {
    static void Describe(Schema<Clip>& schema) {
        schema.template Inherit<ClipSpan>();
        schema.template Inherit<Data>();
    }
};

/// A track of `clips` that act on a `target`.
template <class Target, class ClipType>
class ClipTrack : public Track {
public:
    static void Describe(Schema<ClipTrack>& schema) {
        schema.Field("target", &ClipTrack::target_);
        schema.Field("clips", &ClipTrack::clips_);
    }

    float EndTime() const override {
        float end = 0;
        for (const ClipSpan& clip : clips_) end = std::max(end, clip.end);
        return end;
    }

protected:
    ClipType* ClipAt(float time) {
        const auto found = std::ranges::find_if(clips_, [time](const ClipSpan& clip) { return clip.Contains(time); });
        return found == clips_.end() ? nullptr : &*found;
    }

    Ref<Target> target_;
    std::vector<ClipType> clips_;
};

/// A clip's data with its weight at the director's present time, 0 outside the clip, as a mixer takes it.
template <class Data>
struct Weighted {
    const Data& data;
    float weight;
};

/// A track whose clips are blended by a mixer, which lives for one run. It is made from the target at the first
/// evaluation, and has `Mix(Target&, std::span<const Weighted<Data>>)` and `Restore(Target&)`.
template <class Target, class Data, class Mixer>
class MixedTrack : public ClipTrack<Target, Clip<Data>> {
public:
    void Evaluate(Director& director, float) override {
        Target* target = this->target_.Get();
        if (!target) return;
        if (!mixer_) mixer_.emplace(*target);

        std::vector<Weighted<Data>> inputs;
        for (const Clip<Data>& clip : this->clips_) inputs.push_back({clip, clip.WeightAt(director.PlayTime())});
        mixer_->Mix(*target, inputs);
    }

    void OnStop() override {
        if (mixer_ && this->target_) mixer_->Restore(*this->target_);
        mixer_.reset();
    }

private:
    std::optional<Mixer> mixer_;
};

}  // namespace engine
