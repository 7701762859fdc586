#pragma once

#include <vector>

namespace engine {

/// How a value gets from one key to the next. Smooth flows through the keys, never overshoots, and slows into turns.
enum class Easing { Smooth, Linear, Step };

/// A number that changes over time. It holds its first value before its first key, and its last after its last.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float slope = 0;
    };

    /// Needs at least one key, in order of time. A looping curve keeps its pace from its end into its start.
    Curve(std::vector<Key> keys, Easing easing, bool loops);

    float At(float time) const;
    float EndTime() const { return keys_.back().time; }

private:
    std::vector<Key> keys_;
    Easing easing_;
};

}  // namespace engine
