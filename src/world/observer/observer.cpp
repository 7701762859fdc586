/*
 * Tracks which observers are near each other on a coarse grid and announces arrivals and
 * departures. The manager files each observer under one cell and raises a tick that runs UpdatePos
 * on the subscribed ones. When the cell has changed, UpdatePos refiles the observer, asks the
 * manager which cells left or joined its block of nine, and calls Exit and Enter on both sides of
 * each pair. Launching files the observer first and announces it afterwards; shutting down
 * announces the departure while it is still filed, and release then removes it. The cell kept in
 * m_v2CurGrid must match the one it is filed under.
 */
#include "world/observer/observer.h"

#include "core/game_config.h"
#include "engine/base/globals.h"
#include "engine/scene/scenes.h"

namespace {

// Compared with a squared distance. Cells are whole numbers, so two different ones are at least 1
// apart and this only has to tell zero from that.
constexpr float kSameCell = 1e-10f;

struct sObserverMgrState {
    engine::Ref<CObserverMgr> pInstance;
};

CObserverMgr::Cell CellOf(engine::Vec2 v2Grid) {
    return {static_cast<int>(v2Grid.x), static_cast<int>(v2Grid.y)};
}

/// A list walked while callbacks may change the lists it came from, without the observers that are gone.
template <class Each>
void ForEachLive(const std::vector<CObserver*>& listObserver, Each each) {
    // References are taken for the whole list before the first callback, so an observer destroyed
    // by an earlier callback reads as null and is skipped instead of being a dangling pointer.
    std::vector<engine::Ref<CObserver>> listHeld(listObserver.begin(), listObserver.end());
    for (const auto& pObserver : listHeld) {
        if (pObserver && !pObserver->GetNode().IsDoomed()) each(*pObserver);
    }
}

}  // namespace

void CObserver::Describe(engine::Schema<CObserver>& schema) {
    schema.Field("m_eBelongEnum", &CObserver::m_eBelongEnum);
    schema.Field("m_eTargetEnum", &CObserver::m_eTargetEnum);
}

engine::Vec2 CObserver::WorldPosToGrid(engine::Vec2 v2WorldPos) {
    // With cells 15 wide, x = 14 and x = -14 both give 0, x = 15 gives 1 and x = -16 gives -1.
    return {std::trunc(v2WorldPos.x / DGameConfig::fObserverGridWidth),
            std::trunc(v2WorldPos.y / DGameConfig::fObserverGridHeight)};
}

std::vector<CObserver*> CObserver::GetObserverList() const {
    std::vector<CObserver*> listObserver;
    for (const auto& pObserver : m_listObserver) {
        // References to destroyed observers may linger in the list, so they are left out here;
        // HasObserverAround therefore counts only living ones.
        if (pObserver) listObserver.push_back(pObserver.Get());
    }
    return listObserver;
}

void CObserver::Enter(CObserver* pObserver) {
    if (!pObserver || !Watches(*pObserver)) return;
    if (std::ranges::find(m_listObserver, engine::Ref(pObserver)) == m_listObserver.end()) {
        m_listObserver.emplace_back(pObserver);
    }
    onEnter(pObserver);
}

void CObserver::Exit(CObserver* pObserver) {
    if (!pObserver || !Watches(*pObserver)) return;
    if (const auto found = std::ranges::find(m_listObserver, engine::Ref(pObserver)); found != m_listObserver.end()) {
        // Removed before the signal is raised, so that a handler asking HasObserverAround gets the
        // answer without the leaver. The signal is raised even if the observer was not listed.
        m_listObserver.erase(found);
    }
    onExit(pObserver);
}

void CObserver::UpdatePos() {
    const engine::Vec2 v2Grid = WorldPosToGrid(engine::Vec2(GetNode().Position()));
    const engine::Vec2 v2Delta = v2Grid - m_v2CurGrid;
    if (glm::dot(v2Delta, v2Delta) < kSameCell) return;
    const engine::Vec2 v2OldGrid = std::exchange(m_v2CurGrid, v2Grid);
    CObserverMgr& mgr = CObserverMgr::Instance();
    // The new cell is stored and filed before anyone is told, so callbacks that query the manager
    // find this observer in its new place.
    mgr.ChangeGrid(this, v2OldGrid, v2Grid);

    std::vector<CObserver*> listExit;
    std::vector<CObserver*> listEnter;
    mgr.GetObserversWithGridChange(v2OldGrid, v2Grid, listExit, listEnter);
    // Departures are settled before arrivals, and in each pair the other side hears first. After a
    // jump of two or more cells the entering list contains this observer too; Watches turns it
    // away, as it does on launch.
    ForEachLive(listExit, [this](CObserver& other) {
        other.Exit(this);
        Exit(&other);
    });
    ForEachLive(listEnter, [this](CObserver& other) {
        other.Enter(this);
        Enter(&other);
    });
}

void CObserver::OnSubscribed() {
    CObserverMgr::Instance().SubTickAction(this);
}

void CObserver::OnUnsubscribed() {
    // Find is used because Instance would create a new manager during tear-down.
    if (auto* pMgr = CObserverMgr::Find()) pMgr->UnSubTickAction(this);
}

void CObserver::OnMonoLaunchCreate() {
    m_v2CurGrid = WorldPosToGrid(engine::Vec2(GetNode().Position()));
    CObserverMgr::Instance().Add(m_v2CurGrid, this);
}

// Those around that launched before announced themselves already; those that launch later will. The list takes the
// rest quietly, so that it holds each watched neighbour once.
void CObserver::OnMonoLaunchActive() {
    const auto listAround = CObserverMgr::Instance().GetObserversAroundWithGrid(m_v2CurGrid);
    ForEachLive(listAround, [this](CObserver& other) { other.Enter(this); });
    bool bWatched = false;
    ForEachLive(listAround, [&](CObserver& other) {
        if (!Watches(other)) return;
        // Set for any watched neighbour, even one that is already listed, so the signal below
        // means that nothing watched is around, not that nothing was added.
        bWatched = true;
        if (std::ranges::find(m_listObserver, engine::Ref(&other)) == m_listObserver.end()) {
            m_listObserver.emplace_back(&other);
        }
    });
    if (!bWatched) onInitializeWithoutObserver();
}

void CObserver::OnMonoLaunchShutDown() {
    const auto* pMgr = CObserverMgr::Find();
    if (!pMgr) return;
    // Uses the cell it is filed under and not its present position, because the node may have
    // moved since the last tick and the neighbours that know it are around the filed cell.
    ForEachLive(pMgr->GetObserversAroundWithGrid(m_v2CurGrid), [this](CObserver& other) { other.Exit(this); });
}

void CObserver::OnMonoLaunchRelease() {
    if (auto* pMgr = CObserverMgr::Find()) pMgr->Remove(m_v2CurGrid, this);
}

CObserverMgr& CObserverMgr::Instance() {
    auto& pInstance = engine::Global<sObserverMgrState>().pInstance;
    // The reference also reads as null once the manager has been destroyed, so the next call makes
    // a new one.
    if (!pInstance) {
        engine::Node& node = engine::Node::Create("ObserverMgr");
        engine::Scenes::KeepAcrossLoads(node);
        pInstance = &node.Add<CObserverMgr>();
    }
    return *pInstance;
}

CObserverMgr* CObserverMgr::Find() {
    const auto* pState = engine::FindGlobal<sObserverMgrState>();
    return pState ? pState->pInstance.Get() : nullptr;
}

void CObserverMgr::OnCreated() {
    m_subscriptions.Add(engine::Scenes::OnActiveChanged, this, [this](const std::string&) {
        // The count restarts, so the next regular tick comes a full interval after this extra one.
        m_nFrameCount = 0;
        m_onObserverTick();
    });
}

void CObserverMgr::OnDestroyed() {
    m_subscriptions.Clear();
}

void CObserverMgr::OnFrame() {
    // The first 29 frames return here and the 30th raises the tick.
    if (++m_nFrameCount < m_nFrameRate) return;
    m_onObserverTick();
    m_nFrameCount = 0;
}

void CObserverMgr::SubTickAction(CObserver* pObserver) {
    m_onObserverTick.Add(pObserver, &CObserver::UpdatePos);
}

void CObserverMgr::UnSubTickAction(CObserver* pObserver) {
    m_onObserverTick.Remove(pObserver, &CObserver::UpdatePos);
}

void CObserverMgr::Add(engine::Vec2 v2Grid, CObserver* pObserver) {
    auto& listObserver = m_dicObservers[CellOf(v2Grid)];
    if (std::ranges::find(listObserver, engine::Ref(pObserver)) == listObserver.end())
        listObserver.emplace_back(pObserver);
}

void CObserverMgr::Remove(engine::Vec2 v2Grid, CObserver* pObserver) {
    const auto cell = m_dicObservers.find(CellOf(v2Grid));
    if (cell == m_dicObservers.end()) return;
    if (const auto found = std::ranges::find(cell->second, engine::Ref(pObserver)); found != cell->second.end()) {
        // An emptied cell keeps its entry with an empty list, which lookups treat like a missing
        // cell.
        cell->second.erase(found);
    }
}

void CObserverMgr::ChangeGrid(CObserver* pObserver, engine::Vec2 v2OldGrid, engine::Vec2 v2NewGrid) {
    Remove(v2OldGrid, pObserver);
    Add(v2NewGrid, pObserver);
}

std::vector<engine::Vec2> CObserverMgr::GetAroundGridByCenter(engine::Vec2 v2Grid) {
    std::vector<engine::Vec2> listGrid;
    // For centre (0, 0) this gives (-1, 1), (0, 1), (1, 1), then the row of y = 0, and ends with
    // (1, -1).
    for (const float fDy : {1.0f, 0.0f, -1.0f}) {
        for (const float fDx : {-1.0f, 0.0f, 1.0f}) listGrid.emplace_back(v2Grid.x + fDx, v2Grid.y + fDy);
    }
    return listGrid;
}

void CObserverMgr::CollectCells(const std::vector<engine::Vec2>& listGrid,
                                std::vector<CObserver*>& listObserver) const {
    for (const engine::Vec2& v2Grid : listGrid) {
        const auto cell = m_dicObservers.find(CellOf(v2Grid));
        if (cell == m_dicObservers.end()) continue;
        for (const auto& pObserver : cell->second) {
            if (pObserver) listObserver.push_back(pObserver.Get());
        }
    }
}

std::vector<CObserver*> CObserverMgr::GetObserversAroundWithGrid(engine::Vec2 v2Grid) const {
    std::vector<CObserver*> listObserver;
    CollectCells(GetAroundGridByCenter(v2Grid), listObserver);
    return listObserver;
}

void CObserverMgr::GetObserversWithGridChange(engine::Vec2 v2OldGrid, engine::Vec2 v2NewGrid,
                                              std::vector<CObserver*>& listExit,
                                              std::vector<CObserver*>& listEnter) const {
    auto listOld = GetAroundGridByCenter(v2OldGrid);
    auto listNew = GetAroundGridByCenter(v2NewGrid);
    const auto inBoth = [&](const std::vector<engine::Vec2>& listOther) {
        return [&listOther](engine::Vec2 v2Grid) { return std::ranges::find(listOther, v2Grid) != listOther.end(); };
    };
    // The second erase needs the full old block. Compared with the shortened one, no shared cell
    // would match, and neighbours that stayed around would be announced as new. From (0, 0) to (1,
    // 0), the three cells at x = -1 leave and the three at x = 2 join.
    const auto listOldCopy = listOld;
    std::erase_if(listOld, inBoth(listNew));
    std::erase_if(listNew, inBoth(listOldCopy));
    CollectCells(listOld, listExit);
    CollectCells(listNew, listEnter);
}
