/*
 * Keeps the requested behaviours in a list whose front is the running one, and starts, breaks off,
 * resumes or shuts down behaviours as that front changes. Calls into a behaviour can re-enter the
 * queue, so the list is changed before they are made, and the head is compared again before a
 * start that follows one.
 */
#include "combat/behaviours/behavior_queue.h"

// With a breakable A running and B waiting, starting C gives C, A, B. A is broken off but keeps
// its node, so removing C later activates A again with its stored parameter and callbacks.
void CBehaviorQueue::SetBehavior(CBehavior* pBehavior, sBehaviorQueueNode node) {
    if (!pBehavior) return;
    if (const std::size_t nIndex = Find(pBehavior->behaviorName()); nIndex < m_listBehaviorQueue.size()) {
        // A waiting behaviour will start with this newer parameter when its turn comes.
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
    engine::Ref<CBehavior> pOldHead = m_listBehaviorQueue.front().pBehavior;
    m_listBehaviorQueue.insert(m_listBehaviorQueue.begin(), std::move(node));
    if (pOldHead) pOldHead->BreakOff();
    // The break-off callback may have changed the queue; only a head that is still this one is started.
    if (Head() == pBehavior) ActivateHead();
}

void CBehaviorQueue::RemoveBehavior(const std::string& szBehaviorName) {
    const std::size_t nIndex = Find(szBehaviorName);
    if (nIndex >= m_listBehaviorQueue.size()) return;
    // Keeps a reference past the erase, which destroys the node's own.
    engine::Ref<CBehavior> pRemoved = m_listBehaviorQueue[nIndex].pBehavior;
    m_listBehaviorQueue.erase(m_listBehaviorQueue.begin() + static_cast<std::ptrdiff_t>(nIndex));
    if (nIndex != 0) return;
    CBehavior* pNext = Head();
    if (pRemoved) pRemoved->ShutDown();
    // A shut-down step that started another behaviour has activated it already.
    if (pNext && Head() == pNext) ActivateHead();
}

void CBehaviorQueue::ClearBehavior() {
    // Emptied before the shutdown, so a behaviour started from within it enters a fresh list and
    // is not cleared.
    const auto listQueue = std::exchange(m_listBehaviorQueue, {});
    if (!listQueue.empty() && listQueue.front().pBehavior) listQueue.front().pBehavior->ShutDown();
}

CBehavior* CBehaviorQueue::Head() const {
    return m_listBehaviorQueue.empty() ? nullptr : m_listBehaviorQueue.front().pBehavior.Get();
}

std::string CBehaviorQueue::GetCurrentBehaviorName() const {
    const CBehavior* pHead = Head();
    return pHead ? pHead->behaviorName() : std::string();
}

std::vector<std::string> CBehaviorQueue::GetBehaviorStackList() const {
    std::vector<std::string> listName;
    for (const auto& node : m_listBehaviorQueue) {
        if (node.pBehavior) listName.push_back(node.pBehavior->behaviorName());
    }
    return listName;
}

void CBehaviorQueue::ActivateHead() {
    const sBehaviorQueueNode& head = m_listBehaviorQueue.front();
    CBehavior* pBehavior = head.pBehavior.Get();
    if (!pBehavior) return;
    pBehavior->onActiveCallback = head.onActiveCallback;
    pBehavior->onBreakOffCallback = head.onBreakOffCallback;
    pBehavior->onFinishCallback = head.onFinishCallback;
    pBehavior->onTickCallback = head.onTickCallback;
    // Copied because Active may change the queue and leave the head reference dangling.
    const engine::Any obj = head.obj;
    pBehavior->Active(obj);
}

std::size_t CBehaviorQueue::Find(const std::string& szBehaviorName) const {
    for (std::size_t i = 0; i < m_listBehaviorQueue.size(); ++i) {
        const CBehavior* pBehavior = m_listBehaviorQueue[i].pBehavior.Get();
        if (pBehavior && pBehavior->behaviorName() == szBehaviorName) return i;
    }
    // The list's size stands for not found; callers compare against it.
    return m_listBehaviorQueue.size();
}
