#pragma once

#include <vector>

#include "core/events.h"
#include "engine/net/net_component.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/routine.h"

namespace LAN {

class CLanEntity;

/// Hides, on the host, the listed entities that two players used up on an earlier visit, until a new day has begun.
class LanSaveManager : public engine::NetComponent, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<LanSaveManager>& schema);

    std::vector<engine::Ref<CLanEntity>> m_listEntity;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnExecute(eMSG::EVENT eEvent, int nSrcID, const engine::Any& sData) override;

    /// Once per manager, half a second after the host's character has come.
    engine::Routine Check();

    bool m_bInit = false;
};

/// Shows its object only where this machine's own save has hired that hire; decided once, when the own character
/// comes.
class CLanActivator_Hire : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CLanActivator_Hire>& schema);

    int m_nHireID = 0;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnExecute(eMSG::EVENT eEvent, int nSrcID, const engine::Any& sData) override;

    bool m_bInit = false;
};

/// Shows its object while the camera is within the block of nine observer cells around it, and hides it otherwise;
/// decided again at each observer tick on which the camera has changed cell, also while the object is hidden.
class CLanActivator_SceneGridWithCamera : public engine::Component {
public:
    static void Describe(engine::Schema<CLanActivator_SceneGridWithCamera>& /*schema*/) {}

    /// Shows or hides the object by where the main camera stands; nothing until the camera has changed cell.
    void UpdatePos();

private:
    void OnCreated() override;
    void OnDestroyed() override;

    engine::Vec2 m_v2CameraOldPos{-100, -100};
};

/// Runs its event once per showing when it touches an object that carries the other trigger of the pair.
template <class Counterpart>
class CLan_Trigger_Pair : public engine::Component, public engine::TriggerListener {
public:
    engine::BoundCalls m_onTriggerCallback;

protected:
    void OnEnabled() override { m_bTrigger = false; }
    void OnTriggerEntered(engine::Collider& other) override { Touch(other); }
    void OnTriggerStayed(engine::Collider& other) override { Touch(other); }

private:
    void Touch(engine::Collider& other) {
        if (m_bTrigger || !other.GetNode().template Get<Counterpart>()) return;
        m_bTrigger = true;
        m_onTriggerCallback();
    }

    bool m_bTrigger = false;
};

class CLan_Trigger_YeDan;

/// The fire of a pair that sets the other alight.
class CLan_Trigger_HuoYan : public CLan_Trigger_Pair<CLan_Trigger_YeDan> {
public:
    static void Describe(engine::Schema<CLan_Trigger_HuoYan>& schema);
};

/// What the fire of the pair sets alight.
class CLan_Trigger_YeDan : public CLan_Trigger_Pair<CLan_Trigger_HuoYan> {
public:
    static void Describe(engine::Schema<CLan_Trigger_YeDan>& schema);
};

}  // namespace LAN
