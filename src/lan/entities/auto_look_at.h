#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "lan/entities/lan_entity.h"
#include "world/display/auto_look_at.h"

namespace LAN {

/// Turns a networked creature's head toward a look target, within angle and distance limits, a few degrees a frame,
/// and back to its animated pose when there is nothing to look at. The creature's mind on the host sets the target and
/// raises or lowers the look requests; every machine learns of the target by its id, and turns the head itself.
class CLanAutoLookAt : public engine::NetComponent, public sHeadLookRules {
public:
    static void Describe(engine::Schema<CLanAutoLookAt>& schema);

    /// The head turns about the z axis.
    static constexpr engine::Vec3 RotateAxis{0, 0, 1};

    engine::Node* LookObj() const { return m_pLookObj.Get(); }
    void setLookObj(engine::Node* pLookObj);
    /// One more look request.
    void SubLookAt() { ++m_nHeadLookLock; }
    /// One fewer, never below none.
    void UnSubLookAt() { m_nHeadLookLock = m_nHeadLookLock > 0 ? m_nHeadLookLock - 1 : 0; }
    int lookLock() const { return m_nHeadLookLock; }

    /// On the host: tells every machine which networked object the head looks at, or none.
    void SyncLookTarget();
    /// An id that this machine does not know leaves the target as it was; 0 clears it.
    void RpcSyncLookTarget(std::uint32_t netId);

    /// Look whenever a target is set, however many requests there are: what a client follows on its own.
    bool isForceHeadLook = false;
    engine::Ref<engine::Node> HeadObj;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    engine::Ref<engine::Node> m_pLookObj;
    int m_nHeadLookLock = 0;
    /// The head's own turn, in degrees, before this frame's animation.
    float m_fHeadOldAngle = 0;
};

}  // namespace LAN
