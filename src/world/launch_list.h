#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "core/mono_launch.h"

/// The handlers of the launch protocol in ascending priority. Each step runs once for each registration, and handlers
/// may come, go and launch others from inside their steps. A step that throws ends its pass and counts as not run.
/// A pass visits the registrations that come after the one whose step it has just run, so one added behind it is seen
/// in the same pass and one added ahead of it in the next. Adding, removing, and launching the handlers that wait or
/// those of one node never walk the whole list, so that what a crowded scene spawns or loses stays cheap.
class CLaunchList {
public:
    /// A handler stays on the node that it had when it was added.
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
    /// Where a registration stands: by priority, and among equals the newest first.
    struct sPlace {
        eMonoLaunchPriority nOrderID;
        std::int64_t nNewestFirst;
        auto operator<=>(const sPlace&) const = default;
    };
    struct sMonoLaunchNode {
        engine::Ref<IMonoLaunchHandler> pHandler;
        const engine::Node* pOn;
        bool bCreate = false, bActive = false, bShutDown = false, bRelease = false;
    };
    using Step = void (IMonoLaunchHandler::*)();
    using Done = bool sMonoLaunchNode::*;
    using Places = std::set<sPlace>;

    /// Runs the step of the registration at this place unless it is gone or has run the step.
    void RunStep(const sPlace& place, Done done, Step step);
    /// Runs the step for each place that `places` gives, taking each time the one after the place last visited, or
    /// before it when going back, so that the places may change while the steps run.
    template <class Source>
    void Pass(Source places, bool bBackwards, Done done, Step step, bool bCreatedOnly = false);
    const Places* PlacesOn(const engine::Node* pOn) const;
    /// Takes the registration at this place out of the list.
    sMonoLaunchNode Take(const sPlace& place);

    std::map<sPlace, sMonoLaunchNode> m_mapNode;
    /// The places whose create or activate step has not run.
    Places m_setWaiting;
    std::map<const engine::Node*, Places> m_dicPlacesOn;
    std::multimap<engine::ObjectId, sPlace> m_dicPlacesOf;
    std::int64_t m_nAdded = 0;
};
