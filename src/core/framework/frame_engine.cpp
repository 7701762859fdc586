/*
 * Keeps a list of frame handlers and calls them from OnFrame. A handler may unsubscribe itself or
 * others during its call: m_next already points past the running node, and a node in use is only
 * flagged, to be erased by a later pass.
 */
#include "core/framework/frame_engine.h"

#include "engine/base/scope_exit.h"

namespace BaseCore {

bool CFrameEngine::Create() {
    Release();
    return true;
}

void CFrameEngine::Release() {
    for (auto node = m_listHandlerMgr.begin(); node != m_listHandlerMgr.end();) Remove(node++);
}

bool CFrameEngine::SubEngineCallback(IFrameHandler* pFrameHandler, int nCount) {
    if (!pFrameHandler) return false;
    if (const Node node = Find(pFrameHandler); node != m_listHandlerMgr.end()) {
        // A handler that unsubscribed during its own call is still listed, and clearing the flag
        // takes it back with the calls it had left.
        node->bRemove = false;
    } else {
        m_listHandlerMgr.push_front({pFrameHandler, nCount});
    }
    return true;
}

void CFrameEngine::UnSubEngineCallback(IFrameHandler* pFrameHandler) {
    if (const Node node = Find(pFrameHandler); node != m_listHandlerMgr.end()) Remove(node);
}

void CFrameEngine::OnFrame(float fDt) {
    for (m_next = m_listHandlerMgr.begin(); m_next != m_listHandlerMgr.end();) {
        const Node node = m_next++;
        if (node->bRemove || !node->pHandler) {
            Remove(node);
            continue;
        }
        Call(node, fDt);
        // A count of 2 gives two frames: 2 becomes 1, then 1 becomes 0 and the node goes. Counts
        // of 0 or less are not touched.
        if (node->nCallCount > 0 && --node->nCallCount == 0) Remove(node);
    }
}

CFrameEngine::Node CFrameEngine::Find(IFrameHandler* pFrameHandler) {
    const engine::Ref pHandler(pFrameHandler);
    return std::ranges::find_if(m_listHandlerMgr, [&](const sFrameNode& node) { return node.pHandler == pHandler; });
}

void CFrameEngine::Call(Node node, float fDt) {
    ++node->m_nLocked;
    const engine::ScopeExit unlock([node] { --node->m_nLocked; });
    node->pHandler->OnFrameCallback(fDt);
}

void CFrameEngine::Remove(Node node) {
    node->bRemove = true;
    if (node->m_nLocked > 0) return;
    // The erase would leave m_next dangling, so it is moved to the end first.
    if (node == m_next) m_next = m_listHandlerMgr.end();
    m_listHandlerMgr.erase(node);
}

}  // namespace BaseCore
