#pragma once

#include <list>

#include "core/timers.h"
#include "engine/base/object.h"

namespace BaseCore {

/// Calls its handlers once a frame, the newest first.
class IFrameEngine {
public:
    virtual ~IFrameEngine() = default;
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// A count of 0 or less is for ever. A handler that is listed already keeps the count that it has.
    virtual bool SubEngineCallback(IFrameHandler* pFrameHandler, int nCount) = 0;
    /// Removing the handler that was to be called next ends this frame's walk.
    virtual void UnSubEngineCallback(IFrameHandler* pFrameHandler) = 0;
    virtual void OnFrame(float fDt) = 0;
};

struct sFrameNode {
    engine::Ref<IFrameHandler> pHandler;
    int nCallCount = 0;
    bool bRemove = false;
    int m_nLocked = 0;
};

class CFrameEngine final : public IFrameEngine {
public:
    bool Create() override;
    void Release() override;
    bool SubEngineCallback(IFrameHandler* pFrameHandler, int nCount) override;
    void UnSubEngineCallback(IFrameHandler* pFrameHandler) override;
    void OnFrame(float fDt) override;

private:
    using Node = std::list<sFrameNode>::iterator;

    Node Find(IFrameHandler* pFrameHandler);
    void Call(Node node, float fDt);
    void Remove(Node node);

    std::list<sFrameNode> m_listHandlerMgr;
    /// Where the walk goes on after the running call.
    Node m_next = m_listHandlerMgr.end();
};

}  // namespace BaseCore
