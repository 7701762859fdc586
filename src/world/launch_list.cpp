/*
 * Holds each registered handler under a place and walks the places to run its steps: forward to
 * create and activate, backward to shut down and release. Beside the map of entries, three indexes
 * give the places still waiting for launch, those on a node and those of a handler; Add and Take
 * keep all four in step. Steps may register or remove handlers, so Pass remembers a place instead
 * of an iterator, and RunStep flags a step as done before running it.
 */
#include "world/launch_list.h"

#include <algorithm>
#include <optional>

namespace {

template <class Place>
const Place& KeyOf(const Place& place) {
    return place;
}
template <class Place, class Value>
const Place& KeyOf(const std::pair<const Place, Value>& entry) {
    return entry.first;
}

}  // namespace

void CLaunchList::Add(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder) {
    // The counter moves on with each call and Clear does not reset it, so a handler that registers
    // twice gets two places.
    const sPlace place{eOrder, -++m_nAdded};
    const engine::Ref<IMonoLaunchHandler> pRef(pHandler);
    const engine::Node* pOn = &pHandler->sceneObject();
    m_mapNode.emplace(place, sMonoLaunchNode{.pHandler = pRef, .pOn = pOn});
    m_setWaiting.insert(place);
    m_dicPlacesOn[pOn].insert(place);
    m_dicPlacesOf.emplace(pRef.Identity(), place);
}

CLaunchList::sMonoLaunchNode CLaunchList::Take(const sPlace& place) {
    const auto found = m_mapNode.find(place);
    sMonoLaunchNode node = found->second;
    m_mapNode.erase(found);
    m_setWaiting.erase(place);
    if (const auto on = m_dicPlacesOn.find(node.pOn); on != m_dicPlacesOn.end()) {
        on->second.erase(place);
        if (on->second.empty()) m_dicPlacesOn.erase(on);
    }
    const auto [first, last] = m_dicPlacesOf.equal_range(node.pHandler.Identity());
    const auto of = std::find_if(first, last, [&](const auto& entry) { return entry.second == place; });
    // Erased last because place may refer into this very entry: Remove passes earliest->second.
    if (of != last) m_dicPlacesOf.erase(of);
    return node;
}

void CLaunchList::Remove(IMonoLaunchHandler* pHandler, bool bTearDown) {
    const auto [first, last] = m_dicPlacesOf.equal_range(engine::Ref(pHandler).Identity());
    if (first == last) return;
    const auto earliest =
        std::min_element(first, last, [](const auto& one, const auto& other) { return one.second < other.second; });
    // Taken off the list before its steps run, so a step that unsubscribes again does not meet
    // this registration.
    const sMonoLaunchNode node = Take(earliest->second);

    if (!bTearDown || !node.pHandler) return;
    // Steps that TearDown has already run are skipped; whether the handler was ever launched is
    // not asked.
    if (!node.bShutDown) pHandler->OnMonoLaunchShutDown();
    if (!node.bRelease) pHandler->OnMonoLaunchRelease();
}

void CLaunchList::Clear() {
    m_mapNode.clear();
    m_setWaiting.clear();
    m_dicPlacesOn.clear();
    m_dicPlacesOf.clear();
}

void CLaunchList::RunStep(const sPlace& place, Done done, Step step) {
    const auto found = m_mapNode.find(place);
    if (found == m_mapNode.end() || found->second.*done || !found->second.pHandler) return;
    sMonoLaunchNode& node = found->second;
    // Set before the call, so a step that leads to another launch or teardown is not entered
    // twice.
    node.*done = true;
    const bool bLaunched = node.bCreate && node.bActive;
    if (bLaunched) m_setWaiting.erase(place);
    try {
        (*node.pHandler.*step)();
    } catch (...) {
        // The step may have taken its own registration away.
        if (const auto again = m_mapNode.find(place); again != m_mapNode.end()) {
            // A step that threw counts as not done, and its place waits again if need be, so a
            // later pass can retry it.
            again->second.*done = false;
            if (bLaunched) m_setWaiting.insert(place);
        }
        throw;
    }
}

template <class Source>
void CLaunchList::Pass(Source places, bool bBackwards, Done done, Step step, bool bCreatedOnly) {
    std::optional<sPlace> last;
    // Asked for anew each turn, since a step can remove a node's last handler and with it the set;
    // null then ends the pass.
    while (const auto* pPlaces = places()) {
        // Searching by place works even if that entry has gone. Going backward over 1, 2, 3 with
        // last at 3, lower_bound gives 3 or the end, and one step back is 2.
        auto next = bBackwards ? (last ? pPlaces->lower_bound(*last) : pPlaces->end())
                               : (last ? pPlaces->upper_bound(*last) : pPlaces->begin());
        if (bBackwards) {
            if (next == pPlaces->begin()) return;
            --next;
        } else if (next == pPlaces->end()) {
            return;
        }
        last = KeyOf(*next);
        // A handler registered during the activate pass has not been created yet, so it stays
        // waiting for the next Launch.
        if (bCreatedOnly) {
            const auto found = m_mapNode.find(*last);
            if (found == m_mapNode.end() || !found->second.bCreate) continue;
        }
        RunStep(*last, done, step);
    }
}

const CLaunchList::Places* CLaunchList::PlacesOn(const engine::Node* pOn) const {
    const auto found = m_dicPlacesOn.find(pOn);
    return found == m_dicPlacesOn.end() ? nullptr : &found->second;
}

void CLaunchList::Launch(const engine::Node* pOnlyOn) {
    if (pOnlyOn) {
        // The handlers of one node are activated whether or not their create step has run.
        const auto on = [this, pOnlyOn] { return PlacesOn(pOnlyOn); };
        Pass(on, false, &sMonoLaunchNode::bCreate, &IMonoLaunchHandler::OnMonoLaunchCreate);
        Pass(on, false, &sMonoLaunchNode::bActive, &IMonoLaunchHandler::OnMonoLaunchActive);
        return;
    }
    const auto waiting = [this] { return &m_setWaiting; };
    Pass(waiting, false, &sMonoLaunchNode::bCreate, &IMonoLaunchHandler::OnMonoLaunchCreate);
    Pass(waiting, false, &sMonoLaunchNode::bActive, &IMonoLaunchHandler::OnMonoLaunchActive, true);
}

void CLaunchList::TearDown(const engine::Node* pOnlyOn) {
    if (pOnlyOn) {
        const auto on = [this, pOnlyOn] { return PlacesOn(pOnlyOn); };
        Pass(on, true, &sMonoLaunchNode::bShutDown, &IMonoLaunchHandler::OnMonoLaunchShutDown);
        Pass(on, true, &sMonoLaunchNode::bRelease, &IMonoLaunchHandler::OnMonoLaunchRelease);
        return;
    }
    // Walks the whole map, as launched handlers have left the waiting set.
    const auto all = [this] { return &m_mapNode; };
    Pass(all, true, &sMonoLaunchNode::bShutDown, &IMonoLaunchHandler::OnMonoLaunchShutDown);
    Pass(all, true, &sMonoLaunchNode::bRelease, &IMonoLaunchHandler::OnMonoLaunchRelease);
}
