#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/behaviours/behavior_queue.h"
#include "combat/entity.h"

/// Owns an entity's behaviours, one for each configuration record, and runs them through its queue.
class CBehaviorPart final : public CLaunched<eMonoLaunchPriority::Behavior, CEntityPartBase> {
public:
    using sBehaviorQueueNode = CBehaviorQueue::sBehaviorQueueNode;

    static void Describe(engine::Schema<CBehaviorPart>& schema);

    /// Starts or updates a behaviour by name; an unknown name does nothing.
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback,
                     BehaviorTickCallback onTickCallback, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, bool bCanNotBreakOff);
    void RemoveBehavior(const std::string& szBehaviorName) { m_queue.RemoveBehavior(szBehaviorName); }
    void ClearBehavior() { m_queue.ClearBehavior(); }

    /// The first record of that name, shared with its behaviour; null when there is none.
    CBehaviorConfig* GetBehaviorConfig(const std::string& szBehaviorName) const;
    CBehavior* GetBehavior(const std::string& szBehaviorName) const;
    std::string GetCurrentBehaviorName() const { return m_queue.GetCurrentBehaviorName(); }
    std::vector<std::string> GetBehaviorStackList() const { return m_queue.GetBehaviorStackList(); }

    /// A short text by which behaviours choose their animation entries, such as "hit" or "miss".
    void SetBehaviorParam(std::string szParam) { m_szBehaviorParam = std::move(szParam); }
    const std::string& GetBehaviorParam() const { return m_szBehaviorParam; }

    /// Its steps run while it is the head; the steps that it does not have rest until another starts.
    void OnHeadStarted(const CBehavior& head);

    /// Set in the editor; one behaviour is built from each, in this order.
    std::vector<std::shared_ptr<CBehaviorConfig>> m_listConfigBehavior;

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnUnsubscribed() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void ReleaseBehaviors();

    std::string m_szBehaviorParam;
    std::vector<engine::Owned<CBehavior>> m_listRuntimeBehavior;
    CBehaviorQueue m_queue;
};
