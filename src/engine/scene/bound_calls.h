#pragma once

#include <string_view>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/signal.h"

namespace engine {

class CloneMap;
class Component;
class DataReader;
class Node;
class Value;

/// The argument that content data gives to a method.
struct CallArgument {
    Any value;
    /// Copies the value for a clone, remapping what it refers to; null when a plain copy will do.
    Any (*copy)(const Any& from, const CloneMap& clones) = nullptr;
};

/// Calls that content data wires up, followed by the listeners that code adds. In data it is a list of
///     CDoor.Open                                  on the nearest such component, from this node upwards
///     {call: CDoor.Open, on: Gate, with: 2}       on another node, or with an argument
///     {show: Gate}, {hide: Gate}
/// A call whose target is gone is skipped. Clones keep the calls and drop the listeners.
class BoundCalls : public Signal<> {
public:
    /// The calls of the data in their order, each guarded as a hook is, and then the listeners.
    void operator()() const;
    /// No call from data and no live listener.
    bool IsEmpty() const { return calls_.empty() && Signal::IsEmpty(); }

    /// Replaces the calls from data; an item that does not read is reported to `reader` and left out.
    void Read(const Value& data, DataReader& reader);
    /// Takes the other's calls, aimed at the clones of their targets, and leaves its own listeners as they are.
    void CopyFrom(const BoundCalls& other, const CloneMap& clones);

private:
    struct Call {
        Ref<Component> target;
        std::string_view method;
        CallArgument argument;
        Ref<Node> node;
        bool show = false;
    };

    static Call ReadCall(const Value& data, DataReader& reader);

    std::vector<Call> calls_;
};

bool HasMethod(const Component& target, std::string_view method);
/// Calls a described method by name, guarded; false when the class has none of that name.
bool CallMethod(Component& target, std::string_view method, const Value& argument);

}  // namespace engine
