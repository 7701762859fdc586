#pragma once

#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "engine/base/math.h"

struct sNavmeshNode;

/// The stand-off before a strike: keeps a random distance from the target on a free place around it, closes in when
/// it draws away, backs off when it comes too near, side-steps around it now and then and keeps facing it. After a
/// random time, counted only while its own behaviours play, it leaves by its exit. Both games' creatures stand off
/// alike: `TState` is the state base of either, reaching its creature through that game's helpers.
template <class TState>
class TAIState_Confront : public TState {
public:
    TAIState_Confront(std::string szIdleBehaviorName, std::string szMoveBehaviorName, std::string szWalkBehaviorName)
        : TAIState_Confront(std::move(szIdleBehaviorName), std::move(szMoveBehaviorName), std::move(szWalkBehaviorName),
                            sStyle{}) {}

protected:
    /// How a kind's stand-off differs: whether it side-steps at all, and whether it picks its place again while a move
    /// brakes.
    struct sStyle {
        bool bWalks = true;
        bool bReaimWhileBraking = true;
    };
    TAIState_Confront(std::string szIdleBehaviorName, std::string szMoveBehaviorName, std::string szWalkBehaviorName,
                      sStyle style)
        : m_szIdleBehaviorName(std::move(szIdleBehaviorName)),
          m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
          m_szWalkBehaviorName(std::move(szWalkBehaviorName)),
          m_style(style) {}

    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnFixedUpdate() override;

    /// Where to stand off from the target; the creature's own position when the place is too near to be worth it.
    virtual engine::Vec3 CalculateDestinationPosition(const engine::Node& pTran) const;
    /// A place on the circle about the target through the creature, a random angle to one side or the other; the
    /// creature's own position when neither side is free.
    virtual engine::Vec3 GetWalkPosition() const;
    /// The footprints of other creatures in the ring from half the radius to the radius around the target.
    std::vector<sNavmeshNode> FootprintsAround(engine::Vec3 v3Target, float fRadius) const;
    /// The distance drawn for this stand-off.
    float KeepDist() const { return m_fTargetKeepDist; }

private:
    void SetDestination(engine::Vec3 v3Pos, const engine::Node* pRotateAt, float fStoppingDist,
                        const std::string& szBehaviorName);
    bool NeedRotate() const;
    void OnBehaviorTickCallback(const std::string& szName, const std::string& szParam);
    void OnBehaviorFinishCallback(const std::string& szName);
    bool IsOwnBehavior(const std::string& szName) const;
    /// Whether the target is out of the band that the creature keeps.
    bool MustMove(float fDist) const;

    float m_fTargetKeepDist = 0;
    float m_fConfront_TriggerRadius = 0;
    float m_fAttackTimeCount = 0;
    float m_fAttackRandomGap = 0;
    float m_fWalkTimeCount = 0;
    float m_fWalkRandomGap = 0;
    bool m_bIsWalking = false;
    bool m_bIsMoving = false;
    std::string m_szIdleBehaviorName;
    std::string m_szMoveBehaviorName;
    std::string m_szWalkBehaviorName;
    sStyle m_style;
};

extern template class TAIState_Confront<CAIState>;

/// The single-player stand-off.
class CAIState_Confront : public TAIState_Confront<CAIState> {
public:
    using TAIState_Confront::TAIState_Confront;
};
