/*
 * Answers a component's questions about its network role by asking the NetIdentity on its node or
 * above, and passes its calls to the shared NetworkSession. The role is asked for afresh each
 * time, so it follows the identity's current state.
 */
#include "engine/net/net_component.h"

#include "engine/net/network_session.h"
#include "engine/scene/node.h"

namespace engine {

void NetComponent::Describe(Schema<NetComponent>& /*schema*/) {}

NetIdentity* NetComponent::GetNetIdentity() const {
    // The search result is kept; while none is found, each call searches again, so an identity
    // added later is still picked up.
    if (!identity_) identity_ = GetNode().GetInParents<NetIdentity>();
    return identity_.Get();
}

std::uint32_t NetComponent::NetId() const {
    const NetIdentity* identity = GetNetIdentity();
    return identity ? identity->NetId() : 0;
}

bool NetComponent::IsServer() const {
    const NetIdentity* identity = GetNetIdentity();
    return identity && identity->IsServer();
}

bool NetComponent::IsClient() const {
    const NetIdentity* identity = GetNetIdentity();
    return identity && identity->IsClient();
}

bool NetComponent::IsLocalPlayer() const {
    const NetIdentity* identity = GetNetIdentity();
    return identity && identity->IsLocalPlayer();
}

bool NetComponent::HasAuthority() const {
    const NetIdentity* identity = GetNetIdentity();
    return identity && identity->HasAuthority();
}

void NetComponent::SendCall(MethodId method, WireWriter arguments) {
    NetworkSession::Shared().SendCall(*this, method, std::move(arguments));
}

}  // namespace engine
