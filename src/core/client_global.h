#pragma once

#include <memory>

#include "engine/scene/component.h"

/// The question that Escape asks where no window takes it: at home, which has a save button, and in a shared place,
/// which has none.
inline constexpr int kTextQuitQuestion = 13177;
inline constexpr int kTextQuitQuestionTogether = 13178;

class IGameDataCenter;
namespace BaseCore {
class IBaseCore;
class IEventEngine;
class IFileServer;
class IFrameEngine;
class ITimerAxis;
}  // namespace BaseCore

/// The way into and out of the game world, and to the framework. For events and timers, events.h and timers.h are
/// shorter.
class IClientGlobal {
public:
    virtual ~IClientGlobal() = default;

    /// Creates the game systems and the layouts, and loads the save. A second call does nothing.
    virtual void EnterGameWorld() = 0;
    /// Releases the layouts, the systems and the root itself; the next use makes a new root with new tables.
    virtual void ExitGameWorld() = 0;
    /// The same, but the loading layout stays on screen.
    virtual void HalfExitGameWorld() = 0;

    // The framework's services, which the root creates and owns: good until the game world is exited.
    virtual BaseCore::IEventEngine& GetEventSystem() const = 0;
    virtual BaseCore::ITimerAxis& GetTimerAxis() const = 0;
    virtual BaseCore::IFileServer& GetFileServer() const = 0;
    virtual BaseCore::IFrameEngine& GetFrameEngine() const = 0;
    virtual IGameDataCenter& GetGameDataCenter() const = 0;
};

/// The client root. It drives the framework each frame, handles the Escape key and applies the minors' play-time limit.
class CClientGlobal final : public engine::Component, public IClientGlobal {
public:
    /// The first use creates the framework, loads every table and fires SystemInitComplete.
    static CClientGlobal& Instance();
    /// Null when there is no root. Tear-down code uses this.
    static CClientGlobal* Find();

    CClientGlobal();
    ~CClientGlobal() override;

    void EnterGameWorld() override;
    void ExitGameWorld() override;
    void HalfExitGameWorld() override;

    BaseCore::IEventEngine& GetEventSystem() const override;
    BaseCore::ITimerAxis& GetTimerAxis() const override;
    BaseCore::IFileServer& GetFileServer() const override;
    BaseCore::IFrameEngine& GetFrameEngine() const override;
    IGameDataCenter& GetGameDataCenter() const override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    static CClientGlobal& CreateClientGlobal();
    void Create();
    void Release();
    void LeaveGameWorld(bool bKeepLoadingLayout);
    void ShowUnstartedWorld();
    void CheckPlayTime();

    std::unique_ptr<BaseCore::IBaseCore> m_pBaseCore;
    bool m_bEntered = false;
    /// The minors' five-minute notice has been shown.
    bool m_isShowTips = false;
};

/// Enters the game world before anything else in its scene is created. A scene that follows a half exit needs one.
class CGameWorldLauncher final : public engine::Component {
public:
    static void Describe(engine::Schema<CGameWorldLauncher>& schema);

private:
    void OnCreated() override;
};
