#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/channels.h"
#include "engine/assets/asset.h"

namespace engine {

class StateBehaviour;

/// A call that a state makes as its playhead passes `time`: the method of that name on every component of the
/// animator's node that has one, with the argument. An error is logged when none has it.
struct AnimationEvent {
    /// A fraction of the state's length.
    float time = 0;
    std::string method;
    Value argument;
};

/// A parameter lies in a range, or outside it.
struct Condition {
    std::string parameter;
    int min = 0;
    int max = 0;
    bool inside = true;

    /// Within min..max, both included, or outside them when `inside` is off.
    bool Accepts(int value) const { return (value >= min && value <= max) == inside; }
};

/// A way from one state to another, taken once all its conditions hold; the triggers that it names are used up.
struct Transition {
    /// The index of the state that it leads to.
    std::size_t state = 0;
    std::vector<Condition> conditions;
    /// Waits for the end of the state, or of a loop.
    bool atEnd = false;
};

/// A named clip, with the ways out of it.
struct AnimationState {
    std::string name;
    std::string tag;
    float length = 1;
    bool loops = false;
    /// The seconds over which the pose before it fades.
    float blend = 0;
    std::vector<ChannelCurve> curves;
    /// In order of time.
    std::vector<AnimationEvent> events;
    std::vector<Transition> transitions;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
};

/// The asset "<name>.controller", shared by the animators that play it. docs/content.md has its format.
class AnimationController : public Asset {
public:
    /// Throws a ContentError at the first mistake.
    explicit AnimationController(const Value& document);

    /// Null for a name that the document does not give.
    const AnimationState* FindState(std::string_view name) const;

    ChannelTable table;
    /// Never empty; an animator starts in the first.
    std::vector<AnimationState> states;
    /// These are tried from every state, before its own.
    std::vector<Transition> transitions;
};

}  // namespace engine
