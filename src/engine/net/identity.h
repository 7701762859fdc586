#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/peer.h"
#include "engine/scene/component.h"

namespace engine {

class NetComponent;
struct NetTable;

/// A remote call that carries its object's state: the component, the call, as the wire numbers them, and the arguments.
struct NetStateCall {
    std::uint8_t component = 0;
    std::uint16_t member = 0;
    std::vector<std::uint8_t> arguments;
};

/// Makes its node one networked object, known on every machine by the same net id. A scene's objects get theirs from
/// their place in the scene document; spawned ones from the server. An object that the network never took up (a
/// template cloned on one machine only) has net id 0 and reports no network: it is neither server nor client.
class NetIdentity final : public Component {
public:
    static void Describe(Schema<NetIdentity>& schema);

    /// The networked object with this id on this machine, or null.
    static NetIdentity* Find(std::uint32_t netId);

    /// 0 until the network has taken the object up.
    std::uint32_t NetId() const { return netId_; }
    /// This machine runs the server, and the object is one of its objects.
    bool IsServer() const;
    /// This machine runs a client, and the object is one of its objects: on the host both hold.
    bool IsClient() const;
    /// The object is this machine's own player object.
    bool IsLocalPlayer() const;
    /// This machine decides the object: its owner's machine, or the server when nobody owns it.
    bool HasAuthority() const;
    /// On the server, the connection that owns it; none for the server's own objects.
    PeerId Owner() const { return owner_; }
    /// The object belongs to this machine's client (its owner is this machine).
    bool IsOwnedHere() const { return ownedHere_; }
    /// The object stands for its owner's player.
    bool IsPlayer() const { return player_; }
    /// Placed in a scene document rather than spawned.
    bool IsSceneObject() const { return sceneObject_; }
    /// The template that it was spawned from; empty for a scene object.
    const std::string& TemplateKey() const { return templateKey_; }

    /// The networked components of the object, in the order in which the wire numbers them; empty until the network
    /// has taken the object up.
    const std::vector<NetComponent*>& NetComponents() const { return components_; }

private:
    friend class NetworkSession;

    void OnCreated() override;
    void OnDestroyed() override;

    std::uint32_t netId_ = 0;
    PeerId owner_ = PeerId::None;
    std::string templateKey_;
    std::vector<NetComponent*> components_;
    /// The wire's table of each of them, in the same order.
    std::vector<const NetTable*> tables_;
    /// What the server last sent of each synchronised field, component by component.
    std::vector<std::vector<std::uint8_t>> lastSent_;
    /// On the server, the last of each state call sent, in the order sent: what a new observer is told.
    std::vector<NetStateCall> states_;
    /// On a client, the state calls that came before the object was created here, to run once it is.
    std::vector<NetStateCall> heldStates_;
    bool ownedHere_ = false;
    bool player_ = false;
    bool sceneObject_ = false;
    bool onServer_ = false;
    bool onClient_ = false;
    bool created_ = false;
    bool startedServer_ = false;
    bool startedClient_ = false;
    bool startedLocalPlayer_ = false;
};

}  // namespace engine
