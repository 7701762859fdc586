#pragma once

#include <string>
#include <vector>

#include "combat/behaviours/behavior.h"

/// The behaviours that an entity has been asked to run, the running one first. A start breaks off the head unless the
/// head may not be broken off, in which case it waits behind; when the head goes, the next one resumes. Every host of
/// behaviours keeps one.
class CBehaviorQueue {
public:
    struct sBehaviorQueueNode {
        engine::Ref<CBehavior> pBehavior;
        /// What it is started, and resumed, with.
        engine::Any obj;
        /// While this is the head, later starts wait behind it.
        bool bCanNotBreakOff = false;
        BehaviorCallback onActiveCallback;
        BehaviorCallback onBreakOffCallback;
        BehaviorCallback onFinishCallback;
        BehaviorTickCallback onTickCallback;
    };

    /// A behaviour already queued only takes the new parameter, and is refreshed when it runs; the rest of the call
    /// is dropped. Null does nothing.
    void SetBehavior(CBehavior* pBehavior, sBehaviorQueueNode node);
    /// The head is shut down, without its callbacks, and the next one resumes; any other is only dropped.
    void RemoveBehavior(const std::string& szBehaviorName);
    /// Shuts the head down and drops the rest, all without callbacks.
    void ClearBehavior();

    /// Null when nothing runs.
    CBehavior* Head() const;
    /// Empty when nothing runs.
    std::string GetCurrentBehaviorName() const;
    /// From the head down.
    std::vector<std::string> GetBehaviorStackList() const;

private:
    /// Arms the head's callbacks again and starts it with its parameter.
    void ActivateHead();
    std::size_t Find(const std::string& szBehaviorName) const;

    std::vector<sBehaviorQueueNode> m_listBehaviorQueue;
};
