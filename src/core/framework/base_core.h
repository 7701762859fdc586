#pragma once

#include "core/file_server.h"
#include "core/framework/event_engine.h"
#include "core/framework/frame_engine.h"
#include "core/framework/timer_axis.h"

class IGameDataCenter;

namespace BaseCore {

/// The holder of the five framework services.
class IBaseCore {
public:
    virtual ~IBaseCore() = default;
    /// Throws, naming the service, when one cannot be created.
    virtual bool Create() = 0;
    virtual void Release() = 0;
    virtual IEventEngine& GetEventSystem() = 0;
    virtual ITimerAxis& GetTimerAxis() = 0;
    virtual IFileServer& GetFileServer() = 0;
    virtual IFrameEngine& GetFrameEngine() = 0;
    virtual IGameDataCenter& GetGameDataCenter() = 0;
};

/// The framework: it owns the event engine, the timer wheel, the file server, the frame engine and the data centre,
/// creates them in that order, and fails the game when a table did not load. It is made by the client root.
class CBaseCore final : public IBaseCore {
public:
    CBaseCore();
    ~CBaseCore() override;

    bool Create() override;
    void Release() override;
    IEventEngine& GetEventSystem() override { return m_EventSystem; }
    ITimerAxis& GetTimerAxis() override { return m_TimerAxis; }
    IFileServer& GetFileServer() override { return m_FileServer; }
    IFrameEngine& GetFrameEngine() override { return m_FrameEngine; }
    IGameDataCenter& GetGameDataCenter() override { return *m_GameDataCenter; }

private:
    CEventEngine m_EventSystem;
    CTimerAxis m_TimerAxis;
    CFileServer m_FileServer;
    CFrameEngine m_FrameEngine;
    std::unique_ptr<IGameDataCenter> m_GameDataCenter;
};

}  // namespace BaseCore
