/*
 * Holds the shared behaviour of the listeners: when they follow their event and when they look at
 * their condition. A Watch asks IsMet at the scene's start and at later enablings, and handles its
 * event by the rule it was built with. A Relay has no condition and passes its event straight on.
 */
#include "story/fsm/listeners/listener_shapes.h"

#include "engine/scene/node.h"

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    // A rule without an event compares unequal to every event, so it ends here too.
    if (eEvent != m_rule.eEvent || !Concerns(sData)) return;
    if (m_rule.bCheckOnEvent) {
        CheckTrigger();
    } else {
        this->Trigger();
    }
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::CheckTrigger() {
    if (IsMet()) this->Trigger();
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::Follow(eListenSpan eSpan, bool bFollow) {
    // Each hook names its own span and only the one matching the rule gets past, so subscribing
    // and unsubscribing stay paired.
    if (!m_rule.eEvent || m_rule.eSpan != eSpan) return;
    if (bFollow) {
        Events::Sub(this, *m_rule.eEvent);
    } else {
        Events::UnSub(this, *m_rule.eEvent);
    }
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnEnabled() {
    Follow(eListenSpan::Enabled, true);
    // An enabling before the scene's start is not checked here, as OnMonoLaunchActive will do it;
    // later ones are.
    if (m_bInit) CheckTrigger();
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnDisabled() {
    Follow(eListenSpan::Enabled, false);
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnMonoLaunchCreate() {
    Follow(eListenSpan::Launched, true);
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnMonoLaunchRelease() {
    Follow(eListenSpan::Launched, false);
}

template <eMonoLaunchPriority ePriority>
void CFSMTriggerListener_Watch<ePriority>::OnMonoLaunchActive() {
    m_bInit = true;
    // A hidden listener skips this check and makes up for it in OnEnabled, now that m_bInit is
    // set.
    if (this->GetNode().IsActiveInHierarchy()) CheckTrigger();
}

// The template's bodies are in this source file, so a further priority needs its own line here or
// it will not link.
template class CFSMTriggerListener_Watch<eMonoLaunchPriority::Default>;
template class CFSMTriggerListener_Watch<eMonoLaunchPriority::Last>;

void CFSMTriggerListener_Relay::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == m_eEvent) Trigger();
}

void CFSMTriggerListener_Relay::OnCreated() {
    if (m_eSpan == eListenSpan::Alive) Events::Sub(this, m_eEvent);
}

void CFSMTriggerListener_Relay::OnDestroyed() {
    if (m_eSpan == eListenSpan::Alive) Events::UnSub(this, m_eEvent);
}

void CFSMTriggerListener_Relay::OnEnabled() {
    if (m_eSpan == eListenSpan::Enabled) Events::Sub(this, m_eEvent);
}

void CFSMTriggerListener_Relay::OnDisabled() {
    if (m_eSpan == eListenSpan::Enabled) Events::UnSub(this, m_eEvent);
}
