#pragma once

#include <list>

#include "core/mono_launch.h"

/// The handlers of the launch protocol in ascending priority. Each step runs once for each registration, and handlers
/// may come, go and launch others from inside their steps. A step that throws ends its pass and counts as not run.
class CLaunchList {
public:
    void Add(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder);
    /// Removes the handler's first registration, running its outstanding shut-down and release steps if asked to.
    void Remove(IMonoLaunchHandler* pHandler, bool bTearDown);
    /// Drops every registration without a step.
    void Clear();

    /// The create pass and then the activate pass, for the handlers on one node or for all.
    void Launch(const engine::Node* pOnlyOn = nullptr);
    /// The shut-down pass and then the release pass, from the other end.
    void TearDown(const engine::Node* pOnlyOn = nullptr);

private:
    struct sMonoLaunchNode {
        eMonoLaunchPriority nOrderID;
        /// Null once the registration is gone; the node leaves the list when no pass is running.
        engine::Ref<IMonoLaunchHandler> pHandler;
        bool bCreate = false, bActive = false, bShutDown = false, bRelease = false;
    };
    using Step = void (IMonoLaunchHandler::*)();

    static void RunStep(const sMonoLaunchNode& node, bool& bDone, Step step, const engine::Node* pOnlyOn);
    [[nodiscard]] auto BeginWalk();

    std::list<sMonoLaunchNode> m_listLaunchNode;
    int m_nWalks = 0;
};
