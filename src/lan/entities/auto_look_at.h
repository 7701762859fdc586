#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "lan/entities/lan_entity.h"
#include "world/display/auto_look_at.h"

namespace LAN {

/// Turns a networked creature's head toward a look target, within angle and distance limits, a few degrees a frame,
/// and back to its animated pose when there is nothing to look at. The creature's mind on the host sets the target and
/// raises or lowers the look requests; every machine learns of the target by its id, and turns the head itself.
class CLanAutoLookAt : public THeadLook<engine::NetComponent> {
public:
    static void Describe(engine::Schema<CLanAutoLookAt>& schema);

    /// The node that the head turns to on this machine; null for none. Setting it does not tell the other machine:
    /// `SyncLookTarget` does.
    engine::Node* LookObj() const { return m_pLookObj.Get(); }
    void setLookObj(engine::Node* pLookObj) { m_pLookObj = pLookObj; }
    engine::Node* LookTarget() const override { return LookObj(); }
    void SetLookTarget(engine::Node* pTarget) override { setLookObj(pTarget); }

    /// On the host: tells every machine which networked object the head looks at, or none.
    void SyncLookTarget();
    /// An id that this machine does not know leaves the target as it was; 0 clears it.
    void RpcSyncLookTarget(std::uint32_t netId);

private:
    /// While the head turns on the host, every machine hears of the target each frame; a head at rest sends nothing.
    void OnHeadTurned() override { SyncLookTarget(); }

    engine::Ref<engine::Node> m_pLookObj;
};

}  // namespace LAN
