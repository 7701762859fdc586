/*
 * Shares the host's look target as the id of a networked object, which each machine resolves to
 * its own node for the head turning done elsewhere.
 */
#include "lan/entities/auto_look_at.h"

#include "engine/net/identity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace LAN {

namespace {

/// The networked object that a node belongs to: its own identity or the nearest above.
const engine::NetIdentity* IdentityOf(const engine::Node* pNode) {
    for (; pNode; pNode = pNode->Parent()) {
        if (const auto* pIdentity = pNode->Get<engine::NetIdentity>()) return pIdentity;
    }
    return nullptr;
}

}  // namespace

void CLanAutoLookAt::Describe(engine::Schema<CLanAutoLookAt>& schema) {
    DescribeHead(schema);
    schema.Rpc("RpcSyncLookTarget", &CLanAutoLookAt::RpcSyncLookTarget);
}

void CLanAutoLookAt::SyncLookTarget() {
    if (!IsServer()) return;
    // A target below a networked root is sent as that root, so receivers look at the root's node
    // rather than the child. One with no identity on or above it goes out as 0, just like no
    // target.
    const engine::NetIdentity* pIdentity = IdentityOf(m_pLookObj.Get());
    SendToAll(&CLanAutoLookAt::RpcSyncLookTarget, pIdentity ? pIdentity->NetId() : 0u);
}

void CLanAutoLookAt::RpcSyncLookTarget(std::uint32_t netId) {
    if (netId == 0) {
        m_pLookObj = nullptr;
        return;
    }
    if (engine::NetIdentity* pIdentity = engine::NetIdentity::Find(netId)) m_pLookObj = &pIdentity->GetNode();
}

}  // namespace LAN
