#pragma once

#include "core/mono_launch.h"
#include "engine/scene/component.h"

class CFSMPart;

/// A script function: a piece of story work on a scene object of a state. It does its work when triggered (by a
/// listener, a state timer, or its object being shown) and then hands its trigger number to its machine. The base does
/// no work of its own: it simply moves the machine on.
class CFSMFunction_Base : public CLaunched<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMFunction_Base>& schema);

    /// The one way in for listeners, state timers and the showing of the object.
    void Trigger(int nInputParam);
    /// Hands the number to the machine, if there is one.
    void TriggerFSM(int nTriggerParam);

    /// The machine that this function moves on; may be empty.
    engine::Ref<CFSMPart> m_pFSMPart;
    /// What it hands to the machine when its work is done.
    int m_nFSMParam = 0;
    /// Runs by itself whenever its object is shown, once the scene has launched.
    bool m_bTriggerWhenOnEnable = false;

protected:
    /// Kinds do their work here and then call TriggerFSM, now or from a callback. No kind reads the number.
    virtual void OnTrigger(int nInputParam);

    /// Overrides call the base first, so that the run-when-shown rule stays.
    void OnEnabled() override;
    void OnMonoLaunchActive() override;

    /// Before the launch activate step, the function never runs by itself.
    bool m_bMonoInit = false;
};

/// Watches something in the game and runs its function whenever that holds. It never moves a machine itself. Each kind
/// joins the launch list at its own priority: `CLaunched<eMonoLaunchPriority::Default, CFSMTriggerListener_Base>`.
class CFSMTriggerListener_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_Base>& schema);

    /// Runs the function with the listener's number.
    void Trigger();

    engine::Ref<CFSMFunction_Base> m_pFSMFunction;
    /// The number handed to the function.
    int m_nTriggerParam = 0;

protected:
    CFSMTriggerListener_Base() = default;
};
