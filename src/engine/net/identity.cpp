/*
 * Works out an object's role on this machine from its own flags and the current session, which is
 * looked up on each call. Without a session every role is false.
 */
#include "engine/net/identity.h"

#include "engine/net/network_session.h"
#include "engine/scene/schema.h"

namespace engine {

void NetIdentity::Describe(Schema<NetIdentity>& /*schema*/) {}

NetIdentity* NetIdentity::Find(std::uint32_t netId) {
    NetworkSession* session = NetworkSession::Find();
    return session && netId != 0 ? session->ObjectOf(netId) : nullptr;
}

bool NetIdentity::IsServer() const {
    const NetworkSession* session = NetworkSession::Find();
    return onServer_ && session && session->server;
}

bool NetIdentity::IsClient() const {
    const NetworkSession* session = NetworkSession::Find();
    return onClient_ && session && session->client;
}

bool NetIdentity::IsLocalPlayer() const {
    return player_ && ownedHere_ && IsClient();
}

bool NetIdentity::HasAuthority() const {
    // An owned object is decided by its owner's client alone, so a server has no authority over an
    // object that another peer owns.
    if (ownedHere_) return IsClient();
    return owner_ == PeerId::None && IsServer();
}

void NetIdentity::OnCreated() {
    if (NetworkSession* session = NetworkSession::Find()) {
        session->Created(*this);
    } else {
        // With no session to tell, the object only notes that it has been created.
        created_ = true;
    }
}

void NetIdentity::OnDestroyed() {
    if (NetworkSession* session = NetworkSession::Find()) session->Forget(*this);
}

}  // namespace engine
