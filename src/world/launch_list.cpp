#include "world/launch_list.h"

#include "engine/base/scope_exit.h"

auto CLaunchList::BeginWalk() {
    ++m_nWalks;
    return engine::ScopeExit([this] {
        if (--m_nWalks == 0) m_listLaunchNode.remove_if([](const sMonoLaunchNode& node) { return !node.pHandler; });
    });
}

void CLaunchList::RunStep(const sMonoLaunchNode& node, bool& bDone, Step step, const engine::Node* pOnlyOn) {
    if (bDone || !node.pHandler || (pOnlyOn && &node.pHandler->sceneObject() != pOnlyOn)) return;
    bDone = true;
    try {
        (*node.pHandler.*step)();
    } catch (...) {
        bDone = false;
        throw;
    }
}

void CLaunchList::Add(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder) {
    const auto comesLater = [eOrder](const sMonoLaunchNode& node) { return node.nOrderID >= eOrder; };
    m_listLaunchNode.insert(std::ranges::find_if(m_listLaunchNode, comesLater), {eOrder, pHandler});
}

void CLaunchList::Remove(IMonoLaunchHandler* pHandler, bool bTearDown) {
    const auto found = std::ranges::find(m_listLaunchNode, engine::Ref(pHandler), &sMonoLaunchNode::pHandler);
    if (found == m_listLaunchNode.end()) return;
    sMonoLaunchNode node = *found;
    found->pHandler = nullptr;
    if (m_nWalks == 0) m_listLaunchNode.erase(found);

    if (!bTearDown) return;
    RunStep(node, node.bShutDown, &IMonoLaunchHandler::OnMonoLaunchShutDown, nullptr);
    RunStep(node, node.bRelease, &IMonoLaunchHandler::OnMonoLaunchRelease, nullptr);
}

void CLaunchList::Clear() {
    const auto walk = BeginWalk();
    for (sMonoLaunchNode& node : m_listLaunchNode) node.pHandler = nullptr;
}

void CLaunchList::Launch(const engine::Node* pOnlyOn) {
    const auto walk = BeginWalk();
    for (sMonoLaunchNode& node : m_listLaunchNode) {
        RunStep(node, node.bCreate, &IMonoLaunchHandler::OnMonoLaunchCreate, pOnlyOn);
    }
    for (sMonoLaunchNode& node : m_listLaunchNode) {
        if (node.bCreate || pOnlyOn) RunStep(node, node.bActive, &IMonoLaunchHandler::OnMonoLaunchActive, pOnlyOn);
    }
}

void CLaunchList::TearDown(const engine::Node* pOnlyOn) {
    const auto walk = BeginWalk();
    for (auto node = m_listLaunchNode.end(); node != m_listLaunchNode.begin();) {
        --node;
        RunStep(*node, node->bShutDown, &IMonoLaunchHandler::OnMonoLaunchShutDown, pOnlyOn);
    }
    for (auto node = m_listLaunchNode.end(); node != m_listLaunchNode.begin();) {
        --node;
        RunStep(*node, node->bRelease, &IMonoLaunchHandler::OnMonoLaunchRelease, pOnlyOn);
    }
}
