#include "combat/behaviours/behavior_part.h"

#include "engine/scene/schema.h"

void CBehaviorPart::Describe(engine::Schema<CBehaviorPart>& schema) {
    schema.Field("m_listConfigBehavior", &CBehaviorPart::m_listConfigBehavior);
}

void CBehaviorPart::OnMonoLaunchCreate() {
    for (const auto& pConfig : m_listConfigBehavior) {
        if (!pConfig) continue;
        auto pBehavior = CBehaviorFactory::Create(pConfig->eBehavior, pConfig, entity(), pConfig->szBehaviorName);
        if (pBehavior) m_listRuntimeBehavior.push_back(std::move(pBehavior));
    }
}

void CBehaviorPart::OnMonoLaunchRelease() {
    ReleaseBehaviors();
}

void CBehaviorPart::OnUnsubscribed() {
    ReleaseBehaviors();
}

void CBehaviorPart::ReleaseBehaviors() {
    auto listRuntime = std::exchange(m_listRuntimeBehavior, {});
    m_queue = {};
    for (const auto& pBehavior : listRuntime) pBehavior->Release();
}

// Every head is started here before its steps run, so a step that it lacks is left at rest until the next head
// starts. Nothing runs while there is no head, however the steps rest.
void CBehaviorPart::OnHeadStarted(const CBehavior& head) {
    const CBehavior::sOwnSteps& steps = head.OwnSteps();
    SetHookResting(Hook::Frame, !steps.bUpdate);
    SetHookResting(Hook::LateFrame, !steps.bLateUpdate);
    SetHookResting(Hook::PhysicsStep, !steps.bFixedUpdate);
}

void CBehaviorPart::OnFrame() {
    if (CBehavior* pHead = m_queue.Head()) pHead->OnMonoUpdate();
}

void CBehaviorPart::OnLateFrame() {
    if (CBehavior* pHead = m_queue.Head()) pHead->OnMonoLateUpdate();
}

void CBehaviorPart::OnPhysicsStep() {
    if (CBehavior* pHead = m_queue.Head()) pHead->OnMonoFixedUpdate();
}
