#pragma once

#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "engine/net/transport.h"

/// A transport whose other end is the test itself: each poll hands on the events that the test has queued in
/// `pending`, and what the game sends goes nowhere. Register it with the registry before adding it to a node.
class HandTransport final : public engine::Transport {
public:
    static void Describe(engine::Schema<HandTransport>& schema) { schema.Inherit<engine::Transport>(); }

    bool StartServer(int) override { return running = true; }
    bool StartClient(std::string_view) override { return running = true; }
    void Send(engine::PeerId, std::span<const std::uint8_t>) override {}
    void Flush() override {}
    void Disconnect(engine::PeerId) override {}
    void Poll(std::vector<engine::TransportEvent>& events) override {
        for (; !pending.empty(); pending.pop_front()) events.push_back(std::move(pending.front()));
    }
    void Shutdown() override { running = false; }
    bool IsRunning() const override { return running; }

    std::deque<engine::TransportEvent> pending;
    bool running = false;
};
