/*
 * Works out the slope at each inner key once, when the curve is made, so that evaluation only has
 * to find the segment around a time and interpolate in it.
 */
#include "engine/animation/curve.h"

#include <utility>

namespace engine {
namespace {

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

/// The harmonic mean keeps the curve between its keys.
float SlopeThrough(float before, float after) {
    // Slopes 1 and 3 give 6 / 4 = 1.5. A flat side or a change of direction gives 0, which levels
    // the curve at that key.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> keys, Easing easing, bool loops) : keys_(std::move(keys)), easing_(easing) {
    const std::size_t last = keys_.size() - 1;
    // The end keys keep the slope they came with, unless the curve loops.
    for (std::size_t i = 1; i < last; ++i) {
        keys_[i].slope = SlopeThrough(SlopeBetween(keys_[i - 1], keys_[i]), SlopeBetween(keys_[i], keys_[i + 1]));
    }
    if (loops && last > 0) {
        keys_[0].slope = keys_[last].slope =
            SlopeThrough(SlopeBetween(keys_[last - 1], keys_[last]), SlopeBetween(keys_[0], keys_[1]));
    }
}

float Curve::At(float time) const {
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The returns above ensure that a later key exists, so the search ends. Of keys at one time it
    // takes the last, so `span` is never 0.
    const Key* from = keys_.data();
    while (from[1].time <= time) ++from;
    if (easing_ == Easing::Step) return from->value;

    const Key& to = from[1];
    const float span = to.time - from->time;
    const float rise = to.value - from->value;
    const float t = (time - from->time) / span;
    if (easing_ == Easing::Linear) return from->value + rise * t;

    // Bends the straight line to match both slopes. With slopes 0, rise 10 and t 0.25, lean is -5
    // and the rise so far 2.5 - 0.9375 = 1.5625.
    const float lean = (1 - t) * (from->slope * span - rise) - t * (to.slope * span - rise);
    return from->value + rise * t + t * (1 - t) * lean;
}

}  // namespace engine
