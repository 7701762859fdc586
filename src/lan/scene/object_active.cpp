#include "lan/scene/object_active.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace LAN {

void NetworkGameObjectActive::Describe(engine::Schema<NetworkGameObjectActive>& schema) {
    schema.Inherit<engine::NetComponent>();
    schema.Field("m_listTargetGO", &NetworkGameObjectActive::m_listTargetGO);
    schema.Rpc("RpcSetActive", &NetworkGameObjectActive::RpcSetActive);
    schema.Rpc("RpcSetAllActive", &NetworkGameObjectActive::RpcSetAllActive, engine::StateRpc);
}

void NetworkGameObjectActive::OnCreated() {
    for (const auto& pObject : m_listTargetGO) {
        if (const engine::Node* pNode = pObject.Get()) m_dicPreState[pNode] = pNode->IsActiveSelf();
    }
}

bool NetworkGameObjectActive::HasChanged(const engine::Node* pNode) const {
    if (!pNode) return false;
    const auto found = m_dicPreState.find(pNode);
    return found != m_dicPreState.end() && found->second != pNode->IsActiveSelf();
}

void NetworkGameObjectActive::OnFrame() {
    if (!IsServer()) return;
    for (const auto& pObject : m_listTargetGO) {
        if (HasChanged(pObject.Get())) {
            SyncSetActive();
            return;
        }
    }
}

void NetworkGameObjectActive::SyncSetActive() {
    std::vector<sNetworkMessage> arrayMessage;
    for (std::size_t nIndex = 0; nIndex < m_listTargetGO.size(); ++nIndex) {
        const engine::Node* pNode = m_listTargetGO[nIndex].Get();
        if (!HasChanged(pNode)) continue;
        const engine::Vec3 v3Pos = pNode->Position();
        arrayMessage.push_back({static_cast<std::int32_t>(nIndex), pNode->IsActiveSelf(), {v3Pos.x, v3Pos.y}});
    }
    // The states known here change only when the call comes back through this machine's own client.
    SendToAll(&NetworkGameObjectActive::RpcSetActive, arrayMessage);
}

void NetworkGameObjectActive::RpcSetActive(std::vector<sNetworkMessage> arrayMessage) {
    bool bRecorded = false;
    for (const sNetworkMessage& message : arrayMessage) {
        if (message.nIndex < 0 || static_cast<std::size_t>(message.nIndex) >= m_listTargetGO.size()) continue;
        engine::Node* pNode = m_listTargetGO[message.nIndex].Get();
        if (!pNode) continue;
        if (pNode->IsActiveSelf() != message.bActive) {
            pNode->SetActive(message.bActive);
            pNode->SetPosition({message.v2Pos.x, message.v2Pos.y, 0});
        }
        bool& bKnown = m_dicPreState[pNode];
        bRecorded = bRecorded || bKnown != pNode->IsActiveSelf();
        bKnown = pNode->IsActiveSelf();
    }
    // A machine that comes in later hears only the calls sent from then on: keep the whole of what the host shows for
    // it, once a change has come back here.
    if (bRecorded && IsServer()) SendAllStates();
}

// The host's own objects are already in that state, or in a newer one that this call must not undo.
void NetworkGameObjectActive::RpcSetAllActive(std::vector<sNetworkMessage> arrayMessage) {
    if (IsServer()) return;
    RpcSetActive(std::move(arrayMessage));
}

void NetworkGameObjectActive::SendAllStates() {
    std::vector<sNetworkMessage> arrayMessage;
    for (std::size_t nIndex = 0; nIndex < m_listTargetGO.size(); ++nIndex) {
        const engine::Node* pNode = m_listTargetGO[nIndex].Get();
        if (!pNode || !m_dicPreState.contains(pNode)) continue;
        const engine::Vec3 v3Pos = pNode->Position();
        arrayMessage.push_back({static_cast<std::int32_t>(nIndex), pNode->IsActiveSelf(), {v3Pos.x, v3Pos.y}});
    }
    SendToAll(&NetworkGameObjectActive::RpcSetAllActive, arrayMessage);
}

}  // namespace LAN
