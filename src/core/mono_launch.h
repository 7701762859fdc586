#pragma once

#include "engine/scene/component.h"

/// Launch steps run in this order, and among equals for the newest handler first. Tear-down runs the other way.
enum class eMonoLaunchPriority {
    PrefabTemplate,
    ObjectTemplate = PrefabTemplate,
    First,
    OperatePoint,
    Entity,
    Talent,
    Property,
    Buff,
    Equipment,
    FSM,
    AIFSM,
    Character,
    Behavior,
    Avatar,
    LifePart,
    Observer,
    Default,
    Last,
    BattleManager,
    RobManager,
    TeamateSpawn,
    HireSpawn,
};

/// A scene script that the scene manager brings up and down: every create step, then every activate step; on leaving,
/// every shut-down step, then every release step. The last two run even for a handler that was never created.
class IMonoLaunchHandler {
public:
    virtual ~IMonoLaunchHandler() = default;
    /// The node it stands on, by which the manager finds the handlers of a node.
    virtual engine::Node& sceneObject() const = 0;
    // The four steps: create and activate in ascending priority, shut-down and release in descending.
    virtual void OnMonoLaunchCreate() {}
    virtual void OnMonoLaunchRelease() {}
    virtual void OnMonoLaunchActive() {}
    virtual void OnMonoLaunchShutDown() {}
};

/// These reach the scene manager's launch list.
void SubMonoLaunch(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder);
void UnSubMonoLaunch(IMonoLaunchHandler* pHandler);

/// A component that is on the launch list from its creation to its destruction:
/// `class CBuffPart : public CLaunched<eMonoLaunchPriority::Buff, CEntityPartBase>`.
template <eMonoLaunchPriority eOrder, class Base = engine::Component>
class CLaunched : public Base, public IMonoLaunchHandler {
public:
    engine::Node& sceneObject() const final { return this->GetNode(); }

protected:
    /// These stand in for OnCreated and OnDestroyed, so that no override can forget the list.
    virtual void OnSubscribed() {}
    virtual void OnUnsubscribed() {}

private:
    void OnCreated() final {
        Base::OnCreated();
        SubMonoLaunch(this, eOrder);
        OnSubscribed();
    }
    void OnDestroyed() final {
        UnSubMonoLaunch(this);
        OnUnsubscribed();
        Base::OnDestroyed();
    }
};
