/*
 * Carries one frame of the networked game between the transport and the session's handlers. Pump
 * moves arrivals into per-peer inboxes and has them handled; whatever is sent until the frame's
 * end gathers in packet writers, which SendFrame empties. The host's own client bypasses the
 * transport: its packets cross through two in-memory queues, filled by SendFrame and handled by
 * the next Pump. Outgoing calls are named by their position in a per-class table, built here on
 * first use.
 */
#include "engine/net/network_session.h"

#include <algorithm>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/net/session_wire.h"

namespace engine {
namespace {

// Walks the bases depth first, using `upcasts` as a stack that holds the path from the starting
// class to `info`; each entry copies the path as it stands. Position in the table is the wire
// number, so both ends must state bases and calls in the same order. If a base states two calls
// and the derived class one, the base's are 0 and 1 and the derived class's is 2.
void Flatten(const ClassInfo& info, std::vector<NetTable::Upcast>& upcasts, NetTable& table) {
    for (const ClassInfo::Base& base : info.bases) {
        upcasts.push_back(base.upcast);
        Flatten(*base.info, upcasts, table);
        upcasts.pop_back();
    }
    // Comes after the bases, so a class that states nothing itself still gets what it inherits.
    if (!info.net) return;
    for (const NetCall& call : info.net->calls) table.calls.push_back({&call, upcasts});
    for (const NetSync& sync : info.net->syncs) table.fields.push_back({&sync, upcasts});
}

}  // namespace

NetworkSession& NetworkSession::Shared() {
    return Global<NetworkSession>();
}

NetworkSession* NetworkSession::Find() {
    return FindGlobal<NetworkSession>();
}

NetworkSession::Connection* NetworkSession::FindConnection(PeerId peer) {
    const auto found = std::ranges::find(connections, peer, [](const Connection& c) { return c.peer.id; });
    return found == connections.end() ? nullptr : &*found;
}

const NetTable& NetworkSession::TableOf(const ClassInfo& info) {
    const auto found = tables_.find(&info);
    if (found != tables_.end()) return found->second;
    // A std::map keeps its elements in place, so references handed out earlier stay valid as more
    // classes are added.
    NetTable& table = tables_[&info];
    std::vector<NetTable::Upcast> upcasts;
    Flatten(info, upcasts, table);
    return table;
}

void NetworkSession::Adopt(NetworkManager& manager) {
    if (manager_ && manager_.Get() != &manager) {
        LogError("a second network manager, on {}, does nothing", manager.GetNode().Path());
        return;
    }
    manager_ = &manager;
    for (const std::string& key : manager.spawnableTemplates) spawnables.insert(key);
}

void NetworkSession::Release(NetworkManager& manager) {
    if (manager_.Get() != &manager) return;
    // The client ends before the server it may be running on, and the manager is let go last,
    // because the stops still call its hooks.
    if (client) StopClient(false);
    if (server) StopServer(false);
    manager_ = nullptr;
}

// ---- The frame

void NetworkSession::Pump() {
    if (!manager_) return;
    Transport* transport = transport_.Get();
    events_.clear();
    if (transport && transport->IsRunning()) {
        // A peer whose messages still wait from earlier frames is sent nothing more until they are handled.
        for (const Connection& connection : connections) {
            // Set before every poll, with true or false, so a peer is released in the first frame
            // that finds its inbox empty.
            if (!connection.peer.isHostClient) transport->Hold(connection.peer.id, !connection.inbox.IsEmpty());
        }
        if (client && !hostClient) transport->Hold(serverPeer.id, !fromServer_.IsEmpty());
        transport->Poll(events_);
    }
    for (TransportEvent& event : events_) HandleEvent(event);
    HandleInboxes();
    // After the inboxes, so that a ready message handled in this frame still counts.
    if (server) LetGoOfStrangers();

    // The queue is emptied before its packets are handled, so nothing can change it under the
    // loop. `server` is asked again for each packet, because handling one may stop the server.
    for (const auto& packet : std::exchange(loopToServer_, {})) {
        if (server) ReceiveOnServer(kHostClientPeer, packet);
    }
    for (const auto& packet : std::exchange(loopToClient_, {})) {
        if (client && hostClient) ReceiveOnClient(packet);
    }
    for (const Ref<NetIdentity>& identity : std::exchange(heldToRun_, {})) {
        if (identity && client) RunHeldStates(*identity);
    }
}

void NetworkSession::SendFrame() {
    if (!manager_) return;
    Transport* transport = transport_.Get();
    // Before the writers are emptied, so that changed fields leave in this same frame.
    if (server) PollSyncs();
    for (Connection& connection : connections) {
        for (auto& packet : connection.out.Take()) {
            if (connection.peer.isHostClient) {
                loopToClient_.push_back(std::move(packet));
            } else if (transport) {
                transport->Send(connection.peer.id, packet);
            }
        }
    }
    // Taken even when there is nowhere to send, so commands do not pile up while unconnected.
    for (auto& packet : toServer_.Take()) {
        if (hostClient) {
            loopToServer_.push_back(std::move(packet));
        } else if (transport && clientConnected) {
            transport->Send(serverPeer.id, packet);
        }
    }
    if (transport && transport->IsRunning()) transport->Flush();
}

void NetworkSession::HandleEvent(TransportEvent& event) {
    using Kind = TransportEvent::Kind;
    if (server) {
        switch (event.kind) {
            case Kind::Connected: return AcceptConnection(event);
            case Kind::Disconnected:
            case Kind::TimedOut: return LoseConnection(event);
            case Kind::Received:
                // A packet from a peer without a connection is dropped.
                if (Connection* connection = FindConnection(event.peer))
                    connection->inbox.packets.push_back(std::move(event.packet));
                return;
        }
    } else if (client && !hostClient) {
        switch (event.kind) {
            case Kind::Connected:
                clientConnected = true;
                // A whole new Peer, which also clears the timed-out and other-build marks of an
                // earlier connection. It is set before the hook, which may read it or send
                // commands.
                serverPeer = {.id = event.peer, .address = event.address};
                LogInfo("connected to the host at {}", event.address);
                Guarded(manager_.Get(), [&] { manager_->OnClientConnect(); });
                return;
            case Kind::Disconnected:
            case Kind::TimedOut: return LoseServer(event);
            case Kind::Received: fromServer_.packets.push_back(std::move(event.packet)); return;
        }
    }
}

// ---- Sending

void NetworkSession::ToReady(MessageKind kind, const WireWriter& body, bool hostClientToo) {
    for (Connection& connection : connections) {
        // A connection that is not ready misses the message; it is sent the objects once it
        // becomes ready.
        if (!connection.ready || (connection.peer.isHostClient && !hostClientToo)) continue;
        connection.out.Add(kind, body.Data());
    }
}

void NetworkSession::ToServer(MessageKind kind, const WireWriter& body) {
    toServer_.Add(kind, body.Data());
}

void NetworkSession::SendCall(NetComponent& component, MethodId method, WireWriter arguments) {
    const NetTable& table = TableOf(component.GetClass());
    const auto found =
        std::ranges::find_if(table.calls, [&](const NetTable::Call& c) { return c.call->method == method; });
    const std::string where = component.GetNode().Path();
    if (found == table.calls.end()) {
        return LogError("{} on {} sends a call that its Describe does not state", component.GetClass().name, where);
    }
    const NetCall& call = *found->call;
    const bool command = call.kind == CallKind::Command;
    if (command && !client) return LogError("Command {} on {} dropped: no client runs", call.name, where);
    if (!command && !server) return LogError("Remote call {} on {} dropped: no server runs", call.name, where);
    if (arguments.Failed()) return LogError("{} on {} dropped: {}", call.name, where, arguments.Error());
    NetIdentity* identity = component.GetNetIdentity();
    const bool known = identity && (command ? identity->onClient_ : identity->onServer_);
    if (!known) return LogError("{} on {} dropped: the object is not on the network", call.name, where);
    // When the component is not found, the difference equals the size, which the next check
    // catches.
    const auto index = std::ranges::find(identity->components_, &component) - identity->components_.begin();
    if (index >= static_cast<std::ptrdiff_t>(identity->components_.size())) {
        return LogError("{} on {} dropped: the component is not on the network", call.name, where);
    }
    // Three numbers address the call: object, component within it, call within the class's table.
    // The object's third component, calling the first method stated after two inherited ones, is
    // sent as component 2, call 2.
    const CallMessage message{identity->netId_, static_cast<std::uint8_t>(index),
                              static_cast<std::uint16_t>(found - table.calls.begin()), arguments.Data()};
    const WireWriter body = Written(message);
    // Measured on the encoded message, addressing included, and before anything is kept or queued.
    if (body.Size() > kMostMessageBytes) {
        return LogError("{} on {} dropped: its message of {} bytes is more than the {} that a message carries",
                        call.name, where, body.Size(), kMostMessageBytes);
    }
    if (command) {
        if (!clientConnected) return LogError("Command {} on {} dropped: not connected", call.name, where);
        ToServer(MessageKind::Command, body);
    } else {
        // Kept even when no connection is ready, since it must also reach clients that become
        // ready later.
        if (call.rpcKind == RpcKind::State) KeepState(identity->states_, message);
        ToReady(MessageKind::Rpc, body, true);
    }
}

}  // namespace engine
