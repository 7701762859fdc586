#pragma once

#include <cmath>

#include <map>
#include <utility>
#include <vector>

#include "core/mono_launch.h"
#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/schema.h"

/// The kinds that observers belong to and watch. In a mask, kind n is bit n - 1.
enum class eObserverEnum { Default = 1, Player = 2, SceneObj = 3, Monster = 4, NPC = 5, GameCamera = 6 };

/// Tells its node which watched observers are around it: those in its own cell of 15 by 15 units or in the eight
/// cells that touch it. It is coarse and cheap, so that far-away things can be switched off.
class CObserver final : public CLaunched<eMonoLaunchPriority::Observer> {
public:
    static void Describe(engine::Schema<CObserver>& schema);

    /// A cell; cell 0 of each axis is twice as wide, because positions are truncated toward zero.
    static engine::Vec2 WorldPosToGrid(engine::Vec2 v2WorldPos);
    /// Whether the cells lie within one of each other on both axes: the block of nine around either.
    static bool IsAroundGrid(engine::Vec2 v2Grid, engine::Vec2 v2Other) {
        return std::abs(v2Grid.x - v2Other.x) <= 1 && std::abs(v2Grid.y - v2Other.y) <= 1;
    }

    /// The kinds that it belongs to, as a mask with the bit `eEnum - 1` for each kind; IsTargetEnum tells whether it
    /// watches any kind of such a mask.
    int GetEnumInt() const { return m_eBelongEnum; }
    bool IsTargetEnum(int nTarget) const { return (nTarget & m_eTargetEnum) != 0; }
    bool IsEnumType(eObserverEnum eEnum) const { return (m_eBelongEnum >> (static_cast<int>(eEnum) - 1) & 1) != 0; }
    /// The watched observers around it.
    std::vector<CObserver*> GetObserverList() const;
    bool HasObserverAround() const { return !GetObserverList().empty(); }

    /// An observer that is already listed is not listed twice, but is announced again.
    void Enter(CObserver* pObserver);
    void Exit(CObserver* pObserver);
    /// Moves it to the cell of its position, and settles who came around and who left.
    void UpdatePos();

    int m_eBelongEnum = 1;
    int m_eTargetEnum = 0;
    engine::Signal<CObserver*> onEnter;
    engine::Signal<CObserver*> onExit;
    /// Raised at the start when nothing that it watches is around.
    engine::Signal<> onInitializeWithoutObserver;

private:
    void OnSubscribed() override;
    void OnUnsubscribed() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;
    void OnMonoLaunchRelease() override;

    bool Watches(const CObserver& other) const { return &other != this && IsTargetEnum(other.GetEnumInt()); }

    engine::Vec2 m_v2CurGrid{0, 0};
    std::vector<engine::Ref<CObserver>> m_listObserver;
};

/// Keeps the observers in their cells and moves them every 30 frames, and at once when the active scene changes. It
/// outlives the scenes.
class CObserverMgr final : public engine::Component {
public:
    using Cell = std::pair<int, int>;

    static void Describe(engine::Schema<CObserverMgr>& /*schema*/) {}
    /// Made on first use, on a node of its own kept across loads.
    static CObserverMgr& Instance();
    /// Null when there is none yet. Tear-down code uses this.
    static CObserverMgr* Find();

    /// The observer's position update, at each tick of the manager.
    void SubTickAction(CObserver* pObserver);
    void UnSubTickAction(CObserver* pObserver);
    /// Any other listener of the tick.
    template <class Listener>
    void SubTickAction(Listener* pListener, void (Listener::*action)()) {
        m_onObserverTick.Add(pListener, action);
    }
    template <class Listener>
    void UnSubTickAction(Listener* pListener, void (Listener::*action)()) {
        m_onObserverTick.Remove(pListener, action);
    }

    /// Files the observer under a cell of the grid, once; removing it from a cell where it is not does nothing.
    void Add(engine::Vec2 v2Grid, CObserver* pObserver);
    void Remove(engine::Vec2 v2Grid, CObserver* pObserver);
    void ChangeGrid(CObserver* pObserver, engine::Vec2 v2OldGrid, engine::Vec2 v2NewGrid);

    /// The block of nine cells, from the upper left, row by row.
    static std::vector<engine::Vec2> GetAroundGridByCenter(engine::Vec2 v2Grid);
    /// The observers of the block, the one in the middle cell included.
    std::vector<CObserver*> GetObserversAroundWithGrid(engine::Vec2 v2Grid) const;
    /// Those of the cells that left the block, and those of the cells that came into it.
    void GetObserversWithGridChange(engine::Vec2 v2OldGrid, engine::Vec2 v2NewGrid, std::vector<CObserver*>& listExit,
                                    std::vector<CObserver*>& listEnter) const;

    static constexpr int m_nFrameRate = 30;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void Tick();
    void CollectCells(const std::vector<engine::Vec2>& listGrid, std::vector<CObserver*>& listObserver) const;

    std::map<Cell, std::vector<engine::Ref<CObserver>>> m_dicObservers;
    int m_nFrameCount = 0;
    engine::Signal<> m_onObserverTick;
    engine::Subscriptions m_subscriptions;
};
