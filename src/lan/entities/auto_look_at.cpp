#include "lan/entities/auto_look_at.h"

#include "engine/base/log.h"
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
    using Self = CLanAutoLookAt;
    schema.Field("TriggerDistance", static_cast<float Self::*>(&Self::TriggerDistance));
    schema.Field("HeadTriggerAngle", static_cast<float Self::*>(&Self::HeadTriggerAngle));
    schema.Field("HeadRotateAngle", static_cast<float Self::*>(&Self::HeadRotateAngle));
    schema.Field("HeadSpeed", static_cast<float Self::*>(&Self::HeadSpeed));
    schema.Field("isForceHeadLook", &Self::isForceHeadLook);
    schema.Field("HeadObj", &Self::HeadObj);
    schema.Rpc("RpcSyncLookTarget", &Self::RpcSyncLookTarget);
}

void CLanAutoLookAt::setLookObj(engine::Node* pLookObj) {
    m_pLookObj = pLookObj;
}

void CLanAutoLookAt::SyncLookTarget() {
    if (!IsServer()) return;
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

void CLanAutoLookAt::OnFirstFrame() {
    if (HeadObj) return;
    engine::LogError("GameOBJ:{} AutoLookAt组件 ControlObj == null ", GetNode().Name());
    SetEnabled(false);
}

// Before the animation: the angle that the head was left at.
void CLanAutoLookAt::OnFrame() {
    if (const engine::Node* pHead = HeadObj.Get()) m_fHeadOldAngle = pHead->LocalAngles().z;
}

// While the head turns on the host, every machine hears of the target each frame; a head at rest sends nothing.
void CLanAutoLookAt::OnLateFrame() {
    engine::Node* pHead = HeadObj.Get();
    if (!pHead) return;
    const bool bWanted = isForceHeadLook || m_nHeadLookLock >= 1;
    if (Turn(*pHead, m_fHeadOldAngle, Goal(GetNode(), m_pLookObj.Get(), bWanted))) SyncLookTarget();
}

}  // namespace LAN
