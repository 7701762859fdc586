#pragma once

#include <memory>
#include <vector>

#include "engine/base/signal.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "lan/entities/lan_entity.h"
#include "world/points/point_displays.h"

namespace engine {
class Sprite;
}

namespace LAN {

class CLanFSMFunction_Base;

/// A spot of a shared place that a player can work: a click raises its function on the clicking player's machine, for
/// that player.
class CLanOperatePoint : public engine::Component {
public:
    static void Describe(engine::Schema<CLanOperatePoint>& schema);

    /// Every point that is shown, in the order shown.
    static std::vector<CLanOperatePoint*> GetAll();

    /// Refused without a word while the loading screen is up, when the own character votes no, for a point that is
    /// not shown and for one without a function.
    void ReqOnClickOperatePoint();
    void ReqOnClickOperatePointFail();
    /// The turn of the node called "icon" on the point.
    engine::Vec3 GetIconEulerAngle() const;
    void SetUIIcon(std::shared_ptr<engine::Sprite> pSprite);
    void OnCharacterEnterIn() { onEnterIn(); }
    void OnCharacterExitIn() { onExitIn(); }

    std::shared_ptr<engine::Sprite> UIIcon;
    engine::Ref<CLanFSMFunction_Base> pTargetFSMFunction;
    engine::BoundCalls onClickFailVantorEvent;
    int nConditionOperate = 0;
    bool blockOperateInFight = false;
    int StringTipsID = 0;
    /// Seconds; 0 raises the function at once.
    float OperateTime = 0;
    bool isCurrent = false;
    engine::Signal<> onEnterIn;
    engine::Signal<> onExitIn;
    engine::Signal<const std::shared_ptr<engine::Sprite>&> onChangeSprite;
    float Tag_fGizmoRadius = 0;
    /// Dog 1, Test 2.
    int Tag_eSceneObj = 0;
    float Tag_fTriggerKeepDist = 0.5f;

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

/// The marker of one point, with the point's icon on its node "icon".
class CLanOperatePointDisplay : public engine::Component, public COperatePointMarker {
public:
    static void Describe(engine::Schema<CLanOperatePointDisplay>& schema);

    void OnChangeSprite(const std::shared_ptr<engine::Sprite>& pSprite);

private:
    engine::Node& MarkerNode() const override { return GetNode(); }
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Ref<CLanOperatePoint> m_pPoint;
};

}  // namespace LAN
