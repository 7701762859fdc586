#pragma once

#include <memory>
#include <vector>

#include "core/mono_launch.h"
#include "engine/base/signal.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/schema.h"
#include "world/points/operate_point_rules.h"

namespace engine {
class Sprite;
}

/// What operating a point takes.
enum class eOperatePointEnum { Normal = 0, DiaoYu = 3, Tool = 4 };

/// Something that a tool works down, blow by blow.
class IToolDestroyable {
public:
    virtual ~IToolDestroyable() = default;
    // Its hit points, which each blow of a tool reduces, and the tools whose blows count.
    virtual bool IsDestroyed() const = 0;
    virtual void ResetHP() = 0;
    virtual int GetHP() const = 0;
    virtual void ReduceHP(int nHP) = 0;
    virtual std::vector<int> GetToolIDList() const = 0;
    virtual bool CanDestroyByTool() const = 0;
};

/// A spot that the player can operate: a drop to pick up, a thing to use, water to fish, a tree or rock to work down
/// with a tool. What operating it does is whatever the scene binds to its click event.
class COperatePoint final : public TOperatePoint<CLaunched<eMonoLaunchPriority::OperatePoint>>,
                            public IToolDestroyable {
public:
    static void Describe(engine::Schema<COperatePoint>& schema);

    /// Refused without a word while the loading screen is up, when anybody votes no, for a tool point that still
    /// stands, and for a point that is not shown. It refills the hit points and raises the click event.
    void ReqOnClickOperatePoint();

    bool CanDestroyByTool() const override { return OperatePointEnum == eOperatePointEnum::Tool; }
    bool IsDestroyed() const override { return m_nToolHPCur == 0; }
    int GetHP() const override { return m_nToolHPCur; }
    /// Down to 0 at the least; the event comes with every blow.
    void ReduceHP(int nHP) override;
    void ResetHP() override { m_nToolHPCur = nToolHPMax; }
    std::vector<int> GetToolIDList() const override { return listToolID; }

    engine::BoundCalls onClickVantorEvent;
    engine::BoundCalls onReduceHPEvent;
    bool bLoopInvoke = false;
    eOperatePointEnum OperatePointEnum = eOperatePointEnum::Normal;
    int AnimationID = 0;
    /// Seconds that a creature spends collecting the point.
    float fTagObjPlayAnimationTime = 0;
    int nToolHPMax = 0;
    std::vector<int> listToolID;

private:
    void OnSubscribed() override { m_nToolHPCur = nToolHPMax; }
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void Register();

    int m_nToolHPCur = 0;
    bool m_bMonoActive = false;
};

/// Moves with the main character and makes the nearest point that touches its area the current one, every eleventh
/// frame.
class COperatePointManager final : public CLaunched<eMonoLaunchPriority::Default>, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<COperatePointManager>& /*schema*/) {}

    /// Raised at every scan with the position of the manager that scans; the point displays listen.
    static engine::Signal<engine::Vec2>& onUpdatePosition();

    /// The point that the last scan chose; null when none is in reach, or it has gone.
    COperatePoint* GetCurrentPoint() const { return m_pCurPoint.Get(); }

    static constexpr int UPDATE_FRAME_RATE = 10;

private:
    void OnMonoLaunchRelease() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    void Scan();

    std::vector<engine::Ref<COperatePoint>> m_listPoint;
    engine::Ref<COperatePoint> m_pCurPoint;
    int m_nFrameRateCount = 0;
    bool m_bDestroyed = false;
};
