#include "combat/behaviours/behavior_part.h"

#include "engine/scene/schema.h"

void CBehaviorPart::Describe(engine::Schema<CBehaviorPart>& schema) {
    schema.Field("m_listConfigBehavior", &CBehaviorPart::m_listConfigBehavior);
}

void CBehaviorPart::SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                                BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback,
                                BehaviorTickCallback onTickCallback, bool bCanNotBreakOff) {
    m_queue.SetBehavior(GetBehavior(szBehaviorName), {.obj = std::move(obj),
                                                      .bCanNotBreakOff = bCanNotBreakOff,
                                                      .onActiveCallback = std::move(onActiveCallback),
                                                      .onBreakOffCallback = std::move(onBreakOffCallback),
                                                      .onFinishCallback = std::move(onFinishCallback),
                                                      .onTickCallback = std::move(onTickCallback)});
}

void CBehaviorPart::SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                                BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback,
                                bool bCanNotBreakOff) {
    SetBehavior(szBehaviorName, std::move(obj), std::move(onActiveCallback), std::move(onBreakOffCallback),
                std::move(onFinishCallback), nullptr, bCanNotBreakOff);
}

void CBehaviorPart::SetBehavior(const std::string& szBehaviorName, engine::Any obj, bool bCanNotBreakOff) {
    SetBehavior(szBehaviorName, std::move(obj), nullptr, nullptr, nullptr, nullptr, bCanNotBreakOff);
}

void CBehaviorPart::SetBehavior(const std::string& szBehaviorName, bool bCanNotBreakOff) {
    SetBehavior(szBehaviorName, nullptr, bCanNotBreakOff);
}

CBehaviorConfig* CBehaviorPart::GetBehaviorConfig(const std::string& szBehaviorName) const {
    for (const auto& pConfig : m_listConfigBehavior) {
        if (pConfig && pConfig->szBehaviorName == szBehaviorName) return pConfig.get();
    }
    return nullptr;
}

CBehavior* CBehaviorPart::GetBehavior(const std::string& szBehaviorName) const {
    for (const auto& pBehavior : m_listRuntimeBehavior) {
        if (pBehavior->behaviorName() == szBehaviorName) return pBehavior.Get();
    }
    return nullptr;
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
