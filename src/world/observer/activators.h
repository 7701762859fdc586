#pragma once

#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "core/mono_launch.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/schema.h"
#include "world/clock/clock_system.h"

class CObserver;

/// Shows its node only by day or only by night. By default it may come on while it is watched, but goes off only once
/// no watcher of its observer is around.
class CActivator_DayOrNight final : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CActivator_DayOrNight>& schema);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    bool m_bShowInGrid = true;
    bool m_bHideInGrid = false;
    eClockDayAndNight m_eTargetClock = eClockDayAndNight::Night;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    bool Wanted() const;
    void CheckVisible();
    void OnObserverExit(CObserver* pObserver);
    /// What it hears of other objects' signals, from `OnCreated` to `OnDestroyed`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Shows its node while a watcher of its observer is around. Any watcher that leaves switches it off.
class CActivator_SceneGrid final : public CLaunched<eMonoLaunchPriority::First> {
public:
    static void Describe(engine::Schema<CActivator_SceneGrid>& /*schema*/) {}

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;

    void OnObserverEnter(CObserver* pObserver);
    void OnObserverExit(CObserver* pObserver);
    void OnInitializeWithoutObserver();

    engine::Ref<CObserver> m_pObserver;
    /// What it hears of other objects' signals, from `OnMonoLaunchCreate` to `OnMonoLaunchRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Shows a creature while it lives and either fights or is watched.
class CActivator_SceneGridAndFightState final : public CLaunched<eMonoLaunchPriority::First> {
public:
    static void Describe(engine::Schema<CActivator_SceneGridAndFightState>& schema);

    engine::Ref<CFightObj> m_pFightObj;

private:
    void OnSubscribed() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;

    void OnObserverEnter(CObserver* pObserver);
    void OnObserverExit(CObserver* pObserver);
    void OnInitializeWithoutObserver();
    void OnFightStateChange(IFightObj::eFightObjState eState);
    void OnFightObjDead(const sFightData& data, const sFightResultData& result);
    void CheckVisible();

    engine::Ref<CObserver> m_pObserver;
    bool m_bStayInGrid = false;
    /// What it hears of other objects' signals, from `OnMonoLaunchCreate` to `OnMonoLaunchRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};
