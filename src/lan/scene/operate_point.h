#pragma once

#include <memory>
#include <vector>

#include "engine/base/signal.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "lan/entities/lan_entity.h"
#include "world/points/operate_point_rules.h"
#include "world/points/point_displays.h"

namespace engine {
class Sprite;
}

namespace LAN {

class CLanFSMFunction_Base;

/// A spot of a shared place that a player can work: a click raises its function on the clicking player's machine, for
/// that player.
class CLanOperatePoint : public TOperatePoint<engine::Component> {
public:
    static void Describe(engine::Schema<CLanOperatePoint>& schema);

    /// Every point that is shown, in the order shown.
    static std::vector<CLanOperatePoint*> GetAll();

    /// Refused without a word while the loading screen is up, when the own character votes no, for a point that is
    /// not shown and for one without a function.
    void ReqOnClickOperatePoint();

    engine::Ref<CLanFSMFunction_Base> pTargetFSMFunction;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// On the own player's character: makes the nearest touched point the current one, every eleventh frame.
class CLanOperatePointManager : public CLanEntityPartNetBase, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CLanOperatePointManager>& schema);

    /// The own player's position at every scan.
    static engine::Signal<engine::Vec2>& onUpdatePosition();
    /// The own player's current point, or null.
    static CLanOperatePoint* CurPoint();

    static constexpr int UPDATE_FRAME_RATE = 10;

private:
    void OnEnabled() override;
    void OnFrame() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    bool IsOwn() const;
    void Scan();

    std::vector<engine::Ref<CLanOperatePoint>> m_listPoint;
    int m_nFrameRateCount = 0;
};

}  // namespace LAN

extern template class TOperatePointDisplay<LAN::CLanOperatePoint, LAN::CLanOperatePointManager>;

namespace LAN {

/// The marker of one point of a shared place.
class CLanOperatePointDisplay : public TOperatePointDisplay<CLanOperatePoint, CLanOperatePointManager> {
public:
    static void Describe(engine::Schema<CLanOperatePointDisplay>& schema) { DescribeDisplay(schema); }
};

}  // namespace LAN
