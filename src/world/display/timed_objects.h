#pragma once

#include <vector>

#include "core/clock_listeners.h"
#include "core/mono_launch.h"
#include "engine/base/subscriptions.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"

class CObserver;
namespace engine {
class Camera;
}

/// Shows its target only within a daily window of the displayed time, both ends included. While an observer is near,
/// the target keeps its state. Only the hours tell whether the window runs across midnight.
class CGameObjShowOnTime final : public engine::Component, public IClockChangeHandler {
public:
    static void Describe(engine::Schema<CGameObjShowOnTime>& schema);

    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;
    /// An observer near keeps the target as it is, whatever the time.
    void OnObserverEnter(CObserver* /*pObserver*/) { m_bObserverEnter = true; }
    void OnObserverExit(CObserver* /*pObserver*/) { m_bObserverEnter = false; }

    int m_nStarHours = 0;
    int m_nStartMin = 0;
    int m_nEndHours = 0;
    int m_nEndMin = 0;
    engine::Ref<engine::Node> m_pTargetObj;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Check();

    bool m_bObserverEnter = false;
    /// What it hears of other objects' signals, from `OnCreated` to `OnDestroyed`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Each time it is enabled, moves its node to a marker and turns its right side to the player character.
class CGameObjEnableSetPos final : public engine::Component {
public:
    static void Describe(engine::Schema<CGameObjEnableSetPos>& schema);

    engine::Ref<engine::Node> pTargetObj;

private:
    void OnEnabled() override;
};

/// Keeps the colliders of its node passable until the player character stands outside them, then makes them solid.
class CColliderFlipByPlayer final : public CLaunched<eMonoLaunchPriority::Default>, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CColliderFlipByPlayer>& /*schema*/) {}

private:
    void OnSubscribed() override;
    void OnUnsubscribed() override;
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnTriggerLeft(engine::Collider& other) override;

    void CheckOverlap();
    static bool IsCharacters(const engine::Collider& collider);

    bool m_bInit = false;
    /// The solid colliders that it made passable, to be made solid again.
    std::vector<engine::Ref<engine::Collider>> m_listMadePassable;
};

/// One raised part of a flat sprite and how high it stands.
struct sHighlyProp {
    engine::Ref<engine::Node> pTransform;
    float fHeight = 0;

    static void Describe(engine::Schema<sHighlyProp>& schema);
};

/// Gives a flat sprite false height: its parts are pushed away from the camera in proportion to their height.
class CHighlyObj final : public engine::Component {
public:
    using sProp = sHighlyProp;

    static void Describe(engine::Schema<CHighlyObj>& schema);

    std::vector<sHighlyProp> m_arrayProps;
    engine::Ref<engine::Camera> m_pTargetCamera;

private:
    void OnCreated() override;
    void OnEnabled() override { PlaceParts(); }
    void OnFrame() override;

    void PlaceParts() const;

    int m_nFrameCount = 0;
};

/// The same for parts that an animation moves: the push is added after the animation has placed them.
class CHighlyObjAnim final : public engine::Component {
public:
    using sProp = sHighlyProp;

    static void Describe(engine::Schema<CHighlyObjAnim>& schema);

    std::vector<sHighlyProp> m_arrayProps;
    engine::Ref<engine::Camera> m_pTargetCamera;

private:
    void OnCreated() override;
    void OnLateFrame() override;
};
