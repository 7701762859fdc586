#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/behaviours/behavior_queue.h"

/// What the behaviour parts of both games keep and answer alike: the records set in the editor, the behaviours built
/// from them and the queue that runs them. Each part adds how it builds and steps them.
template <class TBehavior, eBrokenOffHead ePolicy>
class TBehaviorRoster {
public:
    using Queue = TBehaviorQueue<TBehavior, ePolicy>;
    using sBehaviorQueueNode = typename Queue::sBehaviorQueueNode;
    /// What becomes of a head that another start breaks off.
    static constexpr eBrokenOffHead kBrokenOffHead = ePolicy;

    /// Starts or updates a behaviour by name; an unknown name does nothing.
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback,
                     BehaviorTickCallback onTickCallback, bool bCanNotBreakOff) {
        m_queue.SetBehavior(GetBehavior(szBehaviorName), {.obj = std::move(obj),
                                                          .bCanNotBreakOff = bCanNotBreakOff,
                                                          .onActiveCallback = std::move(onActiveCallback),
                                                          .onBreakOffCallback = std::move(onBreakOffCallback),
                                                          .onFinishCallback = std::move(onFinishCallback),
                                                          .onTickCallback = std::move(onTickCallback)});
    }
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback, bool bCanNotBreakOff) {
        SetBehavior(szBehaviorName, std::move(obj), std::move(onActiveCallback), std::move(onBreakOffCallback),
                    std::move(onFinishCallback), nullptr, bCanNotBreakOff);
    }
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, bool bCanNotBreakOff) {
        SetBehavior(szBehaviorName, std::move(obj), nullptr, nullptr, nullptr, nullptr, bCanNotBreakOff);
    }
    void SetBehavior(const std::string& szBehaviorName, bool bCanNotBreakOff) {
        SetBehavior(szBehaviorName, nullptr, bCanNotBreakOff);
    }
    void RemoveBehavior(const std::string& szBehaviorName) { m_queue.RemoveBehavior(szBehaviorName); }
    void ClearBehavior() { m_queue.ClearBehavior(); }

    /// The first record of that name, shared with its behaviour; null when there is none.
    CBehaviorConfig* GetBehaviorConfig(const std::string& szBehaviorName) const {
        for (const auto& pConfig : m_listConfigBehavior) {
            if (pConfig && pConfig->szBehaviorName == szBehaviorName) return pConfig.get();
        }
        return nullptr;
    }
    TBehavior* GetBehavior(const std::string& szBehaviorName) const {
        for (const auto& pBehavior : m_listRuntimeBehavior) {
            if (pBehavior->behaviorName() == szBehaviorName) return pBehavior.Get();
        }
        return nullptr;
    }
    std::string GetCurrentBehaviorName() const { return m_queue.GetCurrentBehaviorName(); }
    std::vector<std::string> GetBehaviorStackList() const { return m_queue.GetBehaviorStackList(); }

    /// A short text by which behaviours choose their animation entries, such as "hit" or "miss".
    void SetBehaviorParam(std::string szParam) { m_szBehaviorParam = std::move(szParam); }
    const std::string& GetBehaviorParam() const { return m_szBehaviorParam; }

    /// Set in the editor; one behaviour is built from each, in this order.
    std::vector<std::shared_ptr<CBehaviorConfig>> m_listConfigBehavior;

protected:
    std::string m_szBehaviorParam;
    std::vector<engine::Owned<TBehavior>> m_listRuntimeBehavior;
    Queue m_queue;
};
