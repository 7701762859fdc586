#pragma once

#include <optional>

#include "core/events.h"
#include "story/fsm/fsm_function.h"

/// How long a listener follows what it listens to.
enum class eListenSpan {
    /// From each enable to the next disable.
    Enabled,
    /// From the launch create step to the release step, shown or not.
    Launched,
    /// From the component's creation to its destruction, shown or not.
    Alive,
};

/// What a listener follows: at most one event, while enabled or launched. On an event whose payload concerns it, it
/// checks its condition again, or, without `bCheckOnEvent`, runs its function at once.
struct sListenRule {
    std::optional<eMSG::EVENT> eEvent;
    eListenSpan eSpan = eListenSpan::Enabled;
    bool bCheckOnEvent = true;
};

/// The common listener. It checks its condition at its launch activate step when its object is shown, on every later
/// enable, and on each event that it follows; whenever the condition holds, it runs its function. It keeps no memory of
/// having fired, so it fires again at each such moment until its object is hidden.
template <eMonoLaunchPriority ePriority>
class CFSMTriggerListener_Watch : public CLaunched<ePriority, CFSMTriggerListener_Base>,
                                  public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    explicit CFSMTriggerListener_Watch(sListenRule rule) : m_rule(rule) {}

    /// The kind's condition.
    virtual bool IsMet() const = 0;
    /// Whether an event's payload is about what the listener watches; any payload by default.
    virtual bool Concerns(const engine::Any& /*sData*/) const { return true; }
    /// Runs the function when the condition holds now.
    virtual void CheckTrigger();

    /// Overrides call the base first, so that the check moments and the subscriptions stay.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnMonoLaunchActive() override;

    /// Set by the launch activate step; before it, showing the object checks nothing.
    bool m_bInit = false;

private:
    void Follow(eListenSpan eSpan, bool bFollow);

    sListenRule m_rule;
};

/// A listener that runs its function on every one of an event, over a span, with no condition. It is not on the launch
/// list.
class CFSMTriggerListener_Relay : public CFSMTriggerListener_Base, public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    CFSMTriggerListener_Relay(eMSG::EVENT eEvent, eListenSpan eSpan) : m_eEvent(eEvent), m_eSpan(eSpan) {}

    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    eMSG::EVENT m_eEvent;
    eListenSpan m_eSpan;
};

/// Reads a payload field for `Concerns`: true when the payload is of that record and the field equals the value.
template <class Payload, class Field>
bool PayloadHas(const engine::Any& sData, Field Payload::* field, const Field& value) {
    const Payload* pPayload = sData.Get<Payload>();
    return pPayload && pPayload->*field == value;
}

extern template class CFSMTriggerListener_Watch<eMonoLaunchPriority::Default>;
extern template class CFSMTriggerListener_Watch<eMonoLaunchPriority::Last>;
