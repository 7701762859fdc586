#pragma once

#include <cstdint>
#include <utility>

#include "engine/net/identity.h"
#include "engine/net/net_schema.h"
#include "engine/net/wire.h"
#include "engine/scene/component.h"

namespace engine {

/// A component of a networked object that may have commands, remote calls and synchronised fields. It states them in
/// its Describe, beside its fields, and finds its NetIdentity on its own node or above.
class NetComponent : public Component {
public:
    static void Describe(Schema<NetComponent>& schema);

    /// On this node or the nearest above; null when there is none.
    NetIdentity* GetNetIdentity() const;
    /// Those of its NetIdentity: 0 and false while it has none.
    std::uint32_t NetId() const;
    bool IsServer() const;
    bool IsClient() const;
    bool IsLocalPlayer() const;
    bool HasAuthority() const;

    /// Asks the server's copy of this object to run a command that the Describe states. Where no client runs it is
    /// dropped with an error line. Arguments convert to the command's parameter types.
    template <class Class, class Result, class... Parameters, class... Arguments>
    void Send(Result (Class::*command)(Parameters...), Arguments&&... arguments) {
        SendCall(MethodId(command), detail::WriteCallArguments<Parameters...>(std::forward<Arguments>(arguments)...));
    }
    /// Runs a remote call that the Describe states on every client's copy, the host's own included, in the order
    /// sent and never at once. Where no server runs it is dropped with an error line.
    template <class Class, class Result, class... Parameters, class... Arguments>
    void SendToAll(Result (Class::*remoteCall)(Parameters...), Arguments&&... arguments) {
        SendCall(MethodId(remoteCall),
                 detail::WriteCallArguments<Parameters...>(std::forward<Arguments>(arguments)...));
    }

protected:
    friend class NetIdentity;
    friend class NetworkSession;

    /// On the server, when the object starts there. Before the object's first frame.
    virtual void OnStartServer() {}
    /// On every client, the host's own included, when the object starts there; after OnStartServer on the host.
    virtual void OnStartClient() {}
    /// On the owner's machine, after OnStartClient, when the object is that machine's player object.
    virtual void OnStartLocalPlayer() {}
    /// On the server, when it stops while the object started there, and while it still counts as the server's: what
    /// the object runs on the server alone ends there. Not for an object being destroyed, nor when the program ends.
    virtual void OnStopServer() {}

private:
    void SendCall(MethodId method, WireWriter arguments);

    mutable Ref<NetIdentity> identity_;
};

}  // namespace engine
