/*
 * Keeps the session's table of networked objects and carries their state from server to clients.
 * An object enters through TakeUpOnServer or TakeUpOnClient, which gather its components and try
 * its start hooks; these wait until Created has run too. On the server, SendObject queues an
 * object's whole state for one connection, and PollSyncs afterwards sends only fields whose
 * written bytes differ from those in lastSent_. Forget takes an object out of the table and tells
 * the ready clients. Hooks may destroy objects or stop the server, so the code holds a Ref and
 * tests it again after calling them.
 */
#include "engine/net/network_session.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/net/session_wire.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"

namespace engine {

// ---- Objects

void NetworkSession::CollectComponents(NetIdentity& identity) {
    identity.components_.clear();
    for (NetComponent* component : identity.GetNode().GetAllInChildren<NetComponent>(Inactive::Include)) {
        // Looking upward from the component leaves those under a nested NetIdentity to that
        // identity, so no component is listed under two objects.
        if (component->GetNode().GetInParents<NetIdentity>() == &identity) identity.components_.push_back(component);
    }
    // A component is named on the wire by its index in one byte, as PollSyncs does. With 0xFF
    // components kept, the highest index is 254.
    if (identity.components_.size() > 0xFF) {
        LogError("{} has more networked components than can travel", identity.GetNode().Path());
        identity.components_.resize(0xFF);
    }
    // Runs parallel to components_: tables_[i] describes components_[i], so both must be rebuilt
    // together.
    identity.tables_.clear();
    for (NetComponent* component : identity.components_) identity.tables_.push_back(&TableOf(component->GetClass()));
}

void NetworkSession::TakeUpOnServer(NetIdentity& identity) {
    objects[identity.netId_] = &identity;
    identity.onServer_ = true;
    CollectComponents(identity);
    identity.lastSent_.clear();
    identity.states_.clear();
    // Writes every field once as the baseline for PollSyncs. The list is flat, component after
    // component: if the first has two fields and the second three, the second's field 1 lies in
    // slot 3. PollSyncs counts its slots in the same order.
    for (std::size_t index = 0; index < identity.components_.size(); ++index) {
        NetComponent* component = identity.components_[index];
        for (const NetTable::Field& field : identity.tables_[index]->fields) {
            WireWriter writer;
            field.sync->write(SelfOf(*component, field), writer);
            identity.lastSent_.push_back(writer.Take());
        }
    }
    // With a client in the same process, one object plays both roles, so it is marked for the
    // client here and does not go through TakeUpOnClient.
    if (hostClient) {
        identity.onClient_ = true;
        identity.ownedHere_ = identity.owner_ == kHostClientPeer;
    }
    // Comes after the baseline, so that a field changed by a start hook differs from lastSent_ and
    // is noticed by the next poll.
    RunStarts(identity);
}

void NetworkSession::TakeUpOnClient(NetIdentity& identity) {
    // No baseline is written here, because only objects with onServer_ are polled for changes.
    objects[identity.netId_] = &identity;
    identity.onClient_ = true;
    CollectComponents(identity);
    RunStarts(identity);
}

void NetworkSession::Created(NetIdentity& identity) {
    // Creation and take-up can come in either order. Both call RunStarts, and whichever comes
    // second gets past its checks.
    identity.created_ = true;
    RunStarts(identity);
    // At the next pump, once every part of the object has been created too.
    if (!identity.heldStates_.empty()) heldToRun_.emplace_back(&identity);
}

void NetworkSession::RunHeldStates(NetIdentity& identity) {
    const Ref<NetIdentity> alive = &identity;
    // The list is moved out first, so a state held anew while these run lands in a fresh list and
    // does not disturb the loop. The object is tested before each call, since the one before may
    // have destroyed it or taken it off the client.
    for (const NetStateCall& held : std::exchange(identity.heldStates_, {})) {
        // Where they point was checked when they came.
        if (!alive || !identity.onClient_ || held.component >= identity.components_.size()) return;
        NetComponent& component = *identity.components_[held.component];
        const NetTable& table = TableOf(component.GetClass());
        if (held.member >= table.calls.size()) continue;
        const NetTable::Call& entry = table.calls[held.member];
        // Invoke returns an empty string when the arguments fitted; any other text is the reason
        // given to DropFromServer.
        const std::string unsound = Invoke(component, entry, held.arguments, serverPeer);
        if (!unsound.empty()) DropFromServer(unsound);
    }
}

void NetworkSession::RunStarts(NetIdentity& identity) {
    // An object in a hidden part of the scene starts once it is first shown.
    if (!identity.created_) return;
    const Ref<NetIdentity> alive = &identity;
    // Calls one hook on a copy of the component list, which stays valid if a hook changes the list
    // or destroys the object; in the latter case the remaining components are skipped.
    const auto each = [&](void (NetComponent::*hook)()) {
        for (NetComponent* component : std::vector(identity.components_)) {
            if (!alive) return;
            Guarded(component, [&] { (component->*hook)(); });
        }
    };
    // Each started flag is set before its hooks run, so a hook that leads back into RunStarts does
    // not start the object twice. The order is server, client, local player, and on a host all
    // three can happen in one call.
    if (identity.onServer_ && server && !identity.startedServer_) {
        identity.startedServer_ = true;
        each(&NetComponent::OnStartServer);
    }
    if (alive && identity.onClient_ && client && !identity.startedClient_) {
        identity.startedClient_ = true;
        each(&NetComponent::OnStartClient);
    }
    // The Ref is tested before the identity is touched, since the hooks above may have destroyed
    // it.
    if (alive && identity.IsLocalPlayer() && !identity.startedLocalPlayer_) {
        identity.startedLocalPlayer_ = true;
        each(&NetComponent::OnStartLocalPlayer);
    }
}

void NetworkSession::RunServerStops() {
    if (Engine::IsEnding()) return;
    // Walks a copy, because a stop hook may destroy objects and Forget erases them from the table.
    for (const auto& [netId, reference] : std::map(objects)) {
        NetIdentity* identity = reference.Get();
        if (!identity || !identity->onServer_ || !identity->startedServer_ || identity->GetNode().IsDoomed()) continue;
        // Cleared before the hooks, so a second pass does not stop the object again.
        identity->startedServer_ = false;
        const Ref<NetIdentity> alive = identity;
        for (NetComponent* component : std::vector(identity->components_)) {
            if (!alive) break;
            Guarded(component, [&] { component->OnStopServer(); });
        }
    }
}

// Clones a registered template, numbers it, queues it for the ready clients and takes it up. Each
// refusal logs its reason and returns null, and all of them but a clone without an identity come
// before anything is created.
Node* NetworkSession::Spawn(std::string_view templateKey, Vec3 position, Vec3 angles, PeerId owner, bool asPlayer) {
    if (!server) return LogError("cannot spawn {}: no server runs", templateKey), nullptr;
    if (!spawnables.contains(templateKey)) {
        return LogError("cannot spawn {}: it is not registered as spawnable", templateKey), nullptr;
    }
    const Node* prototype = LoadTemplate(templateKey);
    if (!prototype || !prototype->Get<NetIdentity>()) {
        return LogError("cannot spawn {}: it is no template with a NetIdentity at its root", templateKey), nullptr;
    }
    if (owner != PeerId::None && !FindConnection(owner)) {
        return LogError("cannot spawn {} for a connection that has gone", templateKey), nullptr;
    }
    // Ids below kSceneObjectBit belong to spawned objects and those with the bit set to scene
    // objects, so the two ranges never meet.
    if (nextNetId_ >= kSceneObjectBit) return LogError("the game has run out of net ids"), nullptr;
    Node& node = prototype->CloneAt(position, angles);
    NetIdentity* identity = node.Get<NetIdentity>();
    if (!identity) return nullptr;
    const Ref<NetIdentity> alive = identity;
    // These must be set before TakeUpOnServer, which files the object under netId_, derives
    // ownedHere_ from owner_ and runs hooks that may read any of them.
    identity->netId_ = nextNetId_++;
    identity->templateKey_ = std::string(templateKey);
    identity->owner_ = owner;
    identity->player_ = asPlayer;
    // The spawn goes out ahead of the calls that the object's starts send, so that the clients have it by then.
    for (Connection& connection : connections) {
        // Connections that are not ready are passed over; MarkReady sends them the whole world
        // later. The host's client already shares this very object.
        if (connection.ready && !connection.peer.isHostClient) SendObject(connection, *identity);
    }
    TakeUpOnServer(*identity);
    // A start hook may have destroyed the object or stopped the server. The caller gets null only
    // if the object is gone.
    if (!alive || !server) return alive ? &node : nullptr;
    CountPlayers();
    return &node;
}

void NetworkSession::Destroy(Node& node) {
    NetIdentity* identity = node.Get<NetIdentity>();
    // A pure client may not destroy a networked object by itself. On a host both flags are set, so
    // the call goes through.
    if (identity && identity->onClient_ && !identity->onServer_) {
        return LogError("only the server can destroy the networked object {}", node.Path());
    }
    node.Destroy();
    if (identity) Forget(*identity);
}

void NetworkSession::Forget(NetIdentity& identity) {
    const auto found = objects.find(identity.netId_);
    // Compares the identity as well as the id, so a second call, or one for an object that was
    // never filed, does nothing and the clients are told once.
    if (found == objects.end() || found->second.Get() != &identity) return;
    objects.erase(found);
    if (identity.onServer_ && server && !Engine::IsEnding()) {
        ToReady(MessageKind::Destroy, Written(DestroyMessage{identity.netId_}), false);
    }
    identity.onServer_ = identity.onClient_ = false;
    // Must follow the erase, or the object would still be counted.
    if (identity.player_) CountPlayers();
}

void NetworkSession::CountPlayers() {
    if (!manager_) return;
    int players = 0;
    for (const Connection& connection : connections) {
        // Counts connections and not player objects: a connection that owns two player objects
        // adds one, and a player object whose owner has no connection adds none.
        const bool hasPlayer = std::ranges::any_of(objects, [&](const auto& entry) {
            const NetIdentity* identity = entry.second.Get();
            return identity && identity->player_ && identity->owner_ == connection.peer.id;
        });
        players += hasPlayer ? 1 : 0;
    }
    manager_->numPlayers = players;
}

// ---- State

void NetworkSession::WriteState(const NetIdentity& identity, WireWriter& writer) {
    // Neither names nor counts are written, so the order of components and fields is the format
    // itself. ReadState has to walk them the same way.
    for (NetComponent* component : identity.components_) {
        for (const NetTable::Field& field : TableOf(component->GetClass()).fields) {
            field.sync->write(SelfOf(*component, field), writer);
        }
    }
}

bool NetworkSession::ReadState(const std::vector<NetComponent*>& components, std::span<const std::uint8_t> state,
                               bool apply, std::string& error) {
    // With apply false each read gets null in place of the field, while the walk and its checks
    // stay the same.
    WireReader reader(state);
    for (NetComponent* component : components) {
        for (const NetTable::Field& field : TableOf(component->GetClass()).fields) {
            if (!field.sync->read(apply ? SelfOf(*component, field) : nullptr, reader)) {
                error = fmt::format("{} of {}: {}", field.sync->name, component->GetClass().name, reader.Error());
                return false;
            }
        }
    }
    // The comma expression sets the error and then returns false. Leftover bytes mean that sender
    // and receiver disagree about the fields.
    if (!reader.AtEnd()) return error = "bytes left over after the fields", false;
    return true;
}

void NetworkSession::SendObject(Connection& connection, const NetIdentity& identity) {
    // Written when the frame's packets are made, so that what the frame did to the object since it spawned travels
    // with it, while the messages about it that the frame sent still come after it.
    const Ref<const NetIdentity> object = &identity;
    const PeerId peer = connection.peer.id;
    const MessageKind kind = identity.sceneObject_ ? MessageKind::SceneState : MessageKind::Spawn;
    // Captures the Ref and the peer id and not the connection, as the callback runs later, when
    // the object may be gone.
    connection.out.AddLater(kind, [this, object, peer]() -> std::vector<std::uint8_t> {
        if (!object) return {};
        WireWriter state;
        WriteState(*object, state);
        if (state.Failed()) {
            LogError("{} cannot travel: {}", object->GetNode().Path(), state.Error());
            return {};
        }
        if (object->sceneObject_) {
            // The client has a scene object from its own copy of the scene, so without field bytes
            // there is nothing to tell.
            if (state.Size() == 0) return {};
            return Written(SceneStateMessage{object->netId_, state.Data()}).Take();
        }
        const Node& node = object->GetNode();
        // Ownership is worked out per receiver: an object owned by peer 3 is sent as owned to peer
        // 3 and as not owned to peer 4.
        return Written(SpawnMessage{object->netId_, object->templateKey_, node.Position(), node.Angles(),
                                    object->owner_ == peer, object->player_, state.Data()})
            .Take();
    });
    // Queued after the object, so that the calls find it on the client.
    SendStates(connection, identity);
}

void NetworkSession::SendStates(Connection& connection, const NetIdentity& identity) {
    // Replays the kept state calls in their stored order, as ordinary remote calls.
    for (const NetStateCall& state : identity.states_) {
        const CallMessage message{identity.netId_, state.component, state.member, state.arguments};
        connection.out.Add(MessageKind::Rpc, Written(message).Data());
    }
}

void NetworkSession::SendWorld(Connection& connection) {
    for (const auto& [netId, identity] : objects) {
        if (identity && identity->onServer_) SendObject(connection, *identity);
    }
}

void NetworkSession::PollSyncs() {
    // Without a ready remote client the costly walk is skipped. One that becomes ready later gets
    // full values through SendWorld.
    const bool anyone =
        std::ranges::any_of(connections, [](const Connection& c) { return c.ready && !c.peer.isHostClient; });
    if (!anyone) return;
    // Every field is written each frame to tell whether it changed; one writer serves them all.
    WireWriter value;
    for (const auto& [netId, reference] : objects) {
        NetIdentity* identity = reference.Get();
        // An object without a synchronised field has nothing to tell.
        if (!identity || !identity->onServer_ || identity->lastSent_.empty()) continue;
        // Runs on across all components of the object, while member starts again at 0 for each.
        std::size_t slot = 0;
        for (std::size_t index = 0; index < identity->components_.size(); ++index) {
            NetComponent* component = identity->components_[index];
            const NetTable& table = *identity->tables_[index];
            for (std::size_t member = 0; member < table.fields.size(); ++member, ++slot) {
                value.Clear();
                table.fields[member].sync->write(SelfOf(*component, table.fields[member]), value);
                if (slot < identity->lastSent_.size() && identity->lastSent_[slot] == value.Data()) continue;
                if (slot >= identity->lastSent_.size()) identity->lastSent_.resize(slot + 1);
                identity->lastSent_[slot] = value.Data();
                // The index fits its byte because CollectComponents caps the list.
                const CallMessage change{netId, static_cast<std::uint8_t>(index), static_cast<std::uint16_t>(member),
                                         value.Data()};
                ToReady(MessageKind::Sync, Written(change), false);
            }
        }
    }
}

}  // namespace engine
