#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/net/network_session.h"
#include "engine/net/wire.h"

// What the parts of the network session share to read and write messages and to reach a member of a component.
// Internal to the network layer.

namespace engine {

template <class Member>
void* SelfOf(Component& component, const Member& member) {
    void* self = dynamic_cast<void*>(&component);
    for (const NetTable::Upcast upcast : member.upcasts) self = upcast(self);
    return self;
}

template <class Body>
bool Read(std::span<const std::uint8_t> bytes, Body& body, std::string& error) {
    WireReader reader(bytes);
    ReadBody(reader, body);
    error = reader.Error();
    return !reader.Failed();
}

template <class Body>
WireWriter Written(const Body& body) {
    WireWriter writer;
    WriteBody(writer, body);
    return writer;
}

/// Runs a command or remote call with the arguments that came for it, and says why they did not fit if they did not.
std::string Invoke(Component& component, const NetTable::Call& entry, std::span<const std::uint8_t> payload,
                   const Peer& caller);

/// Keeps the last of each state call of an object, in the order in which those were sent, so that told again they
/// leave what they left the first time.
void KeepState(std::vector<NetStateCall>& states, const CallMessage& message);

}  // namespace engine
