#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "combat/behaviours/behavior.h"

/// What becomes of a head that a new start breaks off.
enum class eBrokenOffHead {
    /// It stays behind the new head and resumes when that one goes.
    Resume,
    /// It leaves the queue before it is broken off; the new head goes in after its break-off callback.
    Drop,
};

/// The behaviours that an entity has been asked to run, the running one first. A start breaks off the head unless the
/// head may not be broken off, in which case it waits behind; when the head goes, the next one starts. Every host of
/// behaviours keeps one, over its own kind of behaviour.
template <class TBehavior, eBrokenOffHead ePolicy>
class TBehaviorQueue {
public:
    struct sBehaviorQueueNode {
        engine::Ref<TBehavior> pBehavior;
        /// What it is started, and restarted, with.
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
    void SetBehavior(TBehavior* pBehavior, sBehaviorQueueNode node) {
        if (!pBehavior) return;
        if (const std::size_t nIndex = Find(pBehavior->behaviorName()); nIndex < m_listBehaviorQueue.size()) {
            m_listBehaviorQueue[nIndex].obj = node.obj;
            if (nIndex == 0) pBehavior->Refresh(node.obj);
            return;
        }
        node.pBehavior = pBehavior;
        if (m_listBehaviorQueue.empty()) {
            m_listBehaviorQueue.push_back(std::move(node));
            ActivateHead();
            return;
        }
        if (m_listBehaviorQueue.front().bCanNotBreakOff) {
            m_listBehaviorQueue.push_back(std::move(node));
            return;
        }
        if constexpr (ePolicy == eBrokenOffHead::Resume) {
            engine::Ref<TBehavior> pOldHead = m_listBehaviorQueue.front().pBehavior;
            m_listBehaviorQueue.insert(m_listBehaviorQueue.begin(), std::move(node));
            if (pOldHead) pOldHead->BreakOff();
            // The break-off callback may have changed the queue; only a head that is still this one is started.
            if (Head() == pBehavior) ActivateHead();
        } else {
            engine::Ref<TBehavior> pOldHead = m_listBehaviorQueue.front().pBehavior;
            m_listBehaviorQueue.erase(m_listBehaviorQueue.begin());
            const TBehavior* pWaiting = Head();
            if (pOldHead) pOldHead->BreakOff();
            // Whatever the break-off callback started must not run beneath the new head: it is stopped, without its
            // callbacks, and waits behind.
            if (TBehavior* pStarted = Head(); pStarted && pStarted != pWaiting) pStarted->ShutDown();
            if (const std::size_t nIndex = Find(pBehavior->behaviorName()); nIndex < m_listBehaviorQueue.size()) {
                m_listBehaviorQueue.erase(m_listBehaviorQueue.begin() + static_cast<std::ptrdiff_t>(nIndex));
            }
            m_listBehaviorQueue.insert(m_listBehaviorQueue.begin(), std::move(node));
            ActivateHead();
        }
    }

    /// The head is shut down, without its callbacks, and the next one starts; any other is only dropped.
    void RemoveBehavior(const std::string& szBehaviorName) {
        const std::size_t nIndex = Find(szBehaviorName);
        if (nIndex >= m_listBehaviorQueue.size()) return;
        engine::Ref<TBehavior> pRemoved = m_listBehaviorQueue[nIndex].pBehavior;
        m_listBehaviorQueue.erase(m_listBehaviorQueue.begin() + static_cast<std::ptrdiff_t>(nIndex));
        if (nIndex != 0) return;
        TBehavior* pNext = Head();
        if (pRemoved) pRemoved->ShutDown();
        // A shut-down step that started another behaviour has activated it already.
        if (pNext && Head() == pNext) ActivateHead();
    }

    /// Shuts the head down and drops the rest, all without callbacks.
    void ClearBehavior() {
        const auto listQueue = std::exchange(m_listBehaviorQueue, {});
        if (!listQueue.empty() && listQueue.front().pBehavior) listQueue.front().pBehavior->ShutDown();
    }

    /// Null when nothing runs.
    TBehavior* Head() const {
        return m_listBehaviorQueue.empty() ? nullptr : m_listBehaviorQueue.front().pBehavior.Get();
    }
    /// Empty when nothing runs.
    std::string GetCurrentBehaviorName() const {
        const TBehavior* pHead = Head();
        return pHead ? pHead->behaviorName() : std::string();
    }
    /// From the head down.
    std::vector<std::string> GetBehaviorStackList() const {
        std::vector<std::string> listName;
        for (const auto& node : m_listBehaviorQueue) {
            if (node.pBehavior) listName.push_back(node.pBehavior->behaviorName());
        }
        return listName;
    }

private:
    /// Arms the head's callbacks again and starts it with its parameter.
    void ActivateHead() {
        const sBehaviorQueueNode& head = m_listBehaviorQueue.front();
        TBehavior* pBehavior = head.pBehavior.Get();
        if (!pBehavior) return;
        pBehavior->onActiveCallback = head.onActiveCallback;
        pBehavior->onBreakOffCallback = head.onBreakOffCallback;
        pBehavior->onFinishCallback = head.onFinishCallback;
        pBehavior->onTickCallback = head.onTickCallback;
        const engine::Any obj = head.obj;
        pBehavior->Active(obj);
    }

    std::size_t Find(const std::string& szBehaviorName) const {
        for (std::size_t i = 0; i < m_listBehaviorQueue.size(); ++i) {
            const TBehavior* pBehavior = m_listBehaviorQueue[i].pBehavior.Get();
            if (pBehavior && pBehavior->behaviorName() == szBehaviorName) return i;
        }
        return m_listBehaviorQueue.size();
    }

    std::vector<sBehaviorQueueNode> m_listBehaviorQueue;
};

/// The single-player queue: a broken-off behaviour resumes.
using CBehaviorQueue = TBehaviorQueue<CBehavior, eBrokenOffHead::Resume>;
