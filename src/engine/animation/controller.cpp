/*
 * Builds the states, transitions and curves of a controller from its parsed document in one pass.
 * The reader appends the states in document order, so a state's place in the `states` map is also
 * its index in the controller, and a transition can name a state that has not been read yet. For
 * each state it collects the entries, inherited ones first, applies the settings, and treats
 * whatever is left as node keys for the shared channel table. A mistake goes to `Fail` on the
 * value concerned, so that the message can point to it.
 */
#include "engine/animation/controller.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// "Moving", "not Moving" or "Pick == 2", likewise with !=, < and >.
Condition ReadCondition(const std::string& text, const Value& data) {
    const std::vector<std::string> words = Split(text, ' ');
    // The range 0..0 with `inside` off accepts every value but 0, so a bare name asks for a
    // nonzero parameter, and "not" for exactly 0.
    if (words.size() == 1) return {words[0], 0, 0, false};
    if (words.size() == 2 && words[0] == "not") return {words[1], 0, 0, true};

    if (const std::optional<int> number = words.size() == 3 ? ParseInt(words[2]) : std::nullopt) {
        if (words[1] == "==" || words[1] == "!=") return {words[0], *number, *number, words[1] == "=="};
        // The range holds what is refused: "Pick < 3" rejects 3 up to the largest int and so
        // accepts 2 and below. This avoids 3 - 1, which would overflow for the smallest int.
        if (words[1] == "<") return {words[0], *number, std::numeric_limits<int>::max(), false};
        if (words[1] == ">") return {words[0], std::numeric_limits<int>::min(), *number, false};
    }
    data.Fail("\"" + text + "\" is no condition");
}

Transition ReadTransition(std::size_t state, const Value& conditions) {
    Transition transition{state};
    // `Split` takes a single character, so the word is first turned into one: "Moving and end"
    // becomes "Moving&end", which gives one condition and sets `atEnd`.
    for (const std::string& text : Split(ReplaceAll(conditions.AsText(), " and ", "&"), '&')) {
        if (text == "end") {
            transition.atEnd = true;
        } else {
            transition.conditions.push_back(ReadCondition(text, conditions));
        }
    }
    return transition;
}

/// "Method" or "Method argument".
AnimationEvent ReadEvent(float time, const Value& data) {
    const std::string& text = data.AsText();
    const std::size_t blank = text.find(' ');
    // Without a blank, `blank` is npos and the whole text is the method.
    AnimationEvent event{time, text.substr(0, blank)};
    if (blank != std::string::npos) event.argument = std::string(Trim(std::string_view(text).substr(blank)));
    event.argument.place = data.place;
    return event;
}

std::vector<AnimationEvent> ReadEvents(const Value& data) {
    std::vector<AnimationEvent> events;
    for (const Value& entry : data.AsMap()) {
        const float time = ReadKeyTime(entry, 1);
        for (const Value& call : entry.IsList() ? entry.AsList() : std::vector{entry}) {
            // `upper_bound` inserts behind events of the same time, so the list is sorted and
            // calls at one time keep their document order.
            events.insert(std::ranges::upper_bound(events, time, {}, &AnimationEvent::time), ReadEvent(time, call));
        }
    }
    return events;
}

// Holds only references, so the document and the controller must outlive it.
class ControllerReader {
public:
    ControllerReader(const Value& document, AnimationController& controller)
        : document_(document), states_(document.At("states").AsMap()), controller_(controller) {}

    void Read() {
        for (const Value& entry : document_.AsMap()) {
            if (entry.key != "states" && entry.key != "blend") entry.Fail("unknown setting \"" + entry.key + "\"");
        }
        if (states_.empty()) document_.Fail("expected at least one state");
        for (const Value& data : states_) controller_.states.push_back(ReadState(data));
    }

private:
    // Searches the document and not the states read so far, so names of later states resolve as
    // well.
    std::size_t IndexOf(const std::string& name, const Value& user) const {
        const auto found = std::ranges::find(states_, name, &Value::key);
        if (found == states_.end()) user.Fail("unknown animation state \"" + name + "\"");
        return found - states_.begin();
    }

    /// The state's entries, after those of the state that it is like. Its condition stays each state's own.
    std::vector<Value> EntriesOf(const Value& data, std::size_t depth = 0) const {
        std::vector<Value> entries;
        if (const Value* like = data.Find("like")) {
            // A chain without repeats visits each state at most once, at depths 0 to n - 1. A
            // `like` at depth n therefore means that the chain runs in a circle; a lone state like
            // itself fails at depth 1.
            if (depth == states_.size()) like->Fail("a state cannot be like itself");
            entries = EntriesOf(states_[IndexOf(like->AsText(), *like)], depth + 1);
        }
        // Own entries come last, so that they override inherited ones when the settings are
        // applied in order.
        for (const Value& entry : data.AsMap()) {
            if (entry.key != "like" && entry.key != "when") entries.push_back(entry);
        }
        return entries;
    }

    AnimationState ReadState(const Value& data) {
        AnimationState state{.name = data.key};
        if (const Value* blend = document_.Find("blend")) state.blend = blend->AsFloat();
        if (const Value* when = data.Find("when")) {
            // The state is appended only after this method returns, so the current size is its
            // index.
            controller_.transitions.push_back(ReadTransition(controller_.states.size(), *when));
        }

        KeyStyle style;
        std::optional<std::size_t> next;
        // Node entries wait until all settings are known, because `ease` or `loop` may stand after
        // them.
        std::vector<Value> nodes;
        for (const Value& entry : EntriesOf(data)) {
            if (entry.key == "ease") {
                style.easing = ReadEasing(entry);
            } else if (entry.key == "then") {
                next = IndexOf(entry.AsText(), entry);
            } else if (!ReadSetting(entry, state)) {
                nodes.push_back(entry);
            }
        }
        // Added after the loop, as a later `to` would clear it. It comes behind the state's other
        // ways and has no condition but the end.
        if (next) state.transitions.push_back({.state = *next, .atEnd = true});
        style.loops = state.loops;
        for (const Value& node : nodes) controller_.table.ReadNodeKeys(node, style, state.curves);
        return state;
    }

    // False means that the key is no setting, and the caller then takes the entry for a node's
    // keys.
    bool ReadSetting(const Value& entry, AnimationState& state) const {
        if (entry.key == "length") {
            state.length = entry.AsFloat();
            if (state.length <= 0) entry.Fail("a state must have a length above 0");
        } else if (entry.key == "loop") {
            state.loops = entry.AsBool();
        } else if (entry.key == "blend") {
            state.blend = entry.AsFloat();
        } else if (entry.key == "tag") {
            state.tag = entry.AsText();
        } else if (entry.key == "events") {
            state.events = ReadEvents(entry);
        } else if (entry.key == "behaviours") {
            state.behaviours = ReadAs<decltype(state.behaviours)>(entry);
        } else if (entry.key == "to") {
            // A state's own `to` replaces the inherited one as a whole instead of adding to it.
            state.transitions.clear();
            for (const Value& way : entry.AsMap())
                state.transitions.push_back(ReadTransition(IndexOf(way.key, way), way));
        } else {
            return false;
        }
        return true;
    }

    const Value& document_;
    const std::vector<Value>& states_;
    AnimationController& controller_;
};

}  // namespace

AnimationController::AnimationController(const Value& document) {
    ControllerReader(document, *this).Read();
}

const AnimationState* AnimationController::FindState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimationState::name);
    return found == states.end() ? nullptr : &*found;
}

}  // namespace engine
