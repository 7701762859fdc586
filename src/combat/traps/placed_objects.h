#pragma once

#include <vector>

#include "combat/fight/fight_data.h"
#include "combat/traps/placed_rules.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"

class CAnimationEventTrigger;
namespace engine {
class Animator;
class Tween;
}  // namespace engine

/// A trap, mine or thrown device: it carries the attack to where it rests, and then tells its state machine that it
/// has landed. The stay component below it does the striking, once the state machine has armed it.
class CPlaceObj final : public engine::Component {
public:
    static void Describe(engine::Schema<CPlaceObj>& schema);

    /// The stay strikes from where the object is now, not from where it lands.
    bool Create(const sFightData& pFightData);
    /// Carries it there at that speed, stopping short at a wall.
    void Fly(float fFlySpeed, engine::Vec3 v3EndPos);
    void Release();

private:
    void OnFlyUpdate();
    void Land();

    sFightData m_pFightData;
    CPlacedFlight m_flight;
};

/// What a placed object does once armed. The template's state machine arms and disarms it.
class CPlaceObjStay_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CPlaceObjStay_Base>& schema);

    /// Keeps the record of the attack that the stay strikes with; the template's state machine calls the steps below.
    void Create(const sFightData& pFightData) { m_pFightData = pFightData; }
    /// Arms and disarms it; OnActive and OnShutDown follow. Finish runs what the template gave `m_onFinishCallback`;
    /// Release does nothing.
    void Active();
    void ShutDown();
    void Finish() { m_onFinishCallback(); }
    void Release() {}

    /// Between Active and ShutDown.
    bool IsActive() const { return m_bActive; }

    /// What the template does when the stay has done its work.
    engine::BoundCalls m_onFinishCallback;

protected:
    virtual void OnActive() {}
    virtual void OnShutDown() {}

    sFightData m_pFightData;
    bool m_bActive = false;
};

/// Strikes the first unit whose hit trigger touches its trigger area, once in its life.
class CPlaceObjStay_ColliderOnce final : public CPlaceObjStay_Base, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CPlaceObjStay_ColliderOnce>& schema);

    /// Fired when it strikes.
    engine::BoundCalls m_onStartCallback;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationTrigger;
    engine::Ref<engine::Collider> m_pColliderAttack;

private:
    void OnTriggerEntered(engine::Collider& other) override { TryStrike(other); }
    void OnTriggerStayed(engine::Collider& other) override { TryStrike(other); }
    void TryStrike(engine::Collider& other);

    bool m_bAttacked = false;
};

/// Strikes everything inside its attack area once, when its node is shown while it is armed.
class CPlaceObjStay_Once final : public CPlaceObjStay_Base {
public:
    static void Describe(engine::Schema<CPlaceObjStay_Once>& schema);

    int m_nAttackNum = 2147483647;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationTrigger;
    engine::Ref<engine::Collider> m_pColliderAttack;

private:
    void OnActive() override { m_bIsActive = true; }
    void OnShutDown() override { m_bIsActive = false; }
    void OnEnabled() override;

    bool m_bIsActive = false;
};

/// Sweeps rays around itself three times, twelve to a sweep, each sweep turned a little further; a unit is struck at
/// most once in a sweep.
class CPlaceObjStay_Jicixianjing final : public CPlaceObjStay_Base {
public:
    static void Describe(engine::Schema<CPlaceObjStay_Jicixianjing>& schema);

    engine::Ref<engine::Animator> m_pAnimator;

private:
    void OnActive() override;
    void OnShutDown() override { CancelAllCalls(); }
    void OnDisabled() override { CancelAllCalls(); }
    void Fire();

    std::vector<engine::Uid> m_listAttackedUID;
    int m_nSpawnIndex = 0;
};
