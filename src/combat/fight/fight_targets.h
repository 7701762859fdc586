#pragma once

#include <algorithm>
#include <vector>

#include "combat/fight/fight_settings.h"
#include "combat/fight/hatred.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "engine/base/uid.h"

namespace engine {
class Node;
}

/// A fighter's state, as its searches leave it: at war when it hates someone or supports an ally, else watching an
/// intruder or idle.
enum class eFightObjState { Idle, Watching, Fight };
/// What a fighter tells the other members of its group.
enum class eFightObjGroupMsg { StartFight, Dead, QuitFight, ResetQuitFightTime };

/// What the searches of a fighter announce, with the entity concerned; raised inside the call that causes them.
template <class Entity>
struct sFightTargetSignals {
    engine::Signal<Entity*> onTargetFirstSet, onTargetChange;
    engine::Signal<> onTargetRemove;
    engine::Signal<Entity*> onWatchingFirstSet, onWatchingChange;
    engine::Signal<> onWatchingRemove;
    engine::Signal<Entity*> onSupportFirstSet, onSupportChange;
    engine::Signal<> onSupportRemove;
    engine::Signal<eFightObjState> onStateEnter, onStateExit;
    engine::Signal<Entity*> onWatchingObserverAdd, onWatchingObserverRemove;
};

/// Whether `other` stands outside the fighter's territory: beyond its radius from its centre, or, without one, further
/// than 1 from the fighter itself.
bool IsOutsideTerritory(const sFightObjSettings& settings, const engine::Node& self, const engine::Node& other);

/// The registry queries of a fighter family that both games make alike, of the registry that `TFamily::Registry()`
/// finds: null outside a game, where every list is empty and every change is dropped. Each family adds its own
/// searches for its enemies and for those about it (`Enemies` and `Around`).
template <class TFamily, class TFighter>
struct TFightRegistryQueries {
    using Fighter = TFighter;
    using List = std::vector<Fighter*>;

    /// Every active fighter, camp after camp.
    static List Everyone() {
        const auto* pRegistry = TFamily::Registry();
        return pRegistry ? pRegistry->GetAll() : List();
    }
    /// The active fighters of the group.
    static List Members(int nGroupID) {
        const auto* pRegistry = TFamily::Registry();
        return pRegistry ? pRegistry->GetByGroup(nGroupID) : List();
    }
    /// How many attack the group.
    static int GroupObserverCount(int nGroupID) {
        const auto* pRegistry = TFamily::Registry();
        return pRegistry ? pRegistry->GetGroupObserverCount(nGroupID) : 0;
    }
    static void AddGroupObserver(int nGroupID, engine::Uid UID) {
        if (auto* pRegistry = TFamily::Registry()) pRegistry->AddGroupObserver(nGroupID, UID);
    }
    static void RemoveGroupObserver(int nGroupID, engine::Uid UID) {
        if (auto* pRegistry = TFamily::Registry()) pRegistry->RemoveGroupObserver(nGroupID, UID);
    }
    /// Tells the other members of the fighter's group.
    template <class TOwner>
    static void FireGroupMsg(eFightObjGroupMsg eMsg, TOwner& self) {
        if (auto* pRegistry = TFamily::Registry()) pRegistry->FireGroupMsg(eMsg, &self);
    }
};

/// Whom a fighter fights, supports and watches, and who fights and watches it: the hatred table, the camp table, the
/// observers, the searches and the state, for the single-player fighter and the networked one alike. The steps are in
/// target_search.h, instantiated once for each family.
///
/// `TOwner` derives from this, from `sFightObjSettings` and from `sFightTargetSignals`, and has `entity()`, `GetNode()`
/// and `IsActive()`. `TFamily` names:
/// - `Base`, what this derives from; `Entity`, the entity of the family; `Fighter`, the fighter that its `fightObj`
/// holds;
/// - the registry of its fighters: `Enemies(owner, radius)` and `Around(owner, radius)`, which may give more than stand
///   within the radius, and the queries of `TFightRegistryQueries`;
/// - where the two games' rules differ: `MaySupport(owner)`, `kFollowsNearestIntruder` (a watch moves on to whoever is
///   now the nearest intruder) and `kTellsEveryWatcher` (a watcher already known is announced again).
/// The fighters that it meets answer the calls named here, and `CampID()`, `GroupID()`, `Target_canBeSearch()`,
/// `IsActive()`, `IsDead()`, `IsHiding()`, `entity()` and `transform()`.
template <class TOwner, class TFamily>
class TFightTargets : public TFamily::Base {
public:
    using Entity = typename TFamily::Entity;
    using Fighter = typename TFamily::Fighter;
    using sTargetNode = sHatredNode<Entity>;

    // --- The state ---

    /// Fight while it hates anyone or supports an ally; else watching while it watches someone; else idle.
    eFightObjState GetState() const;
    /// How far it looks for a target: wider during a fight.
    float Target_SearchR() const;
    /// Everyone it holds a grudge against, by ascending id.
    const CHatredTable<Entity>& dicTarget() const { return m_dicTarget; }
    /// How it stands to each camp.
    const CCampTable& dicCamp() const { return m_dicCamp; }
    /// The camps that it fights now, ascending.
    std::vector<int> ListEnemyCamp() const { return m_dicCamp.Enemies(); }

    // --- Targets ---

    /// Whom it fights, or null.
    Entity* GetCurTarget() const { return m_pCurTarget.Get(); }
    /// One step of the target search: takes in the enemies in reach, lets go of those that it may no longer fight, and
    /// fights the one of the best score.
    void TickFindTarget();
    /// Fights that entity at once, skipping the search; nothing for an entity that cannot fight.
    void SetCurTargetStraightly(Entity* pEntity);
    /// Stops fighting its target, which stops counting it as an observer; nothing without one.
    void RemoveCurTarget();
    /// The target search rests while any lock is held.
    void SubLockFindTarget() { ++m_nLockFindTarget; }
    /// Lets go of one lock; never below none.
    void UnSubLockFindTarget() { m_nLockFindTarget = std::max(m_nLockFindTarget - 1, 0); }
    bool IsLockFindTarget() const { return m_nLockFindTarget > 0; }
    /// Drops that entity from its grudges, and as its target; nothing for null.
    void TryRemoveTargetFromDic(Entity* pEntity);
    /// Forgets everyone, and is forgotten by everyone.
    void ForceQuitFight();
    /// The share of the leash time that is left; 0 where a target may not stay outside the territory at all.
    float GetQuitFightProgress() const;
    /// Every entry loses a little hatred, never below none.
    void UpdateHeatredCycle() { m_dicTarget.Decay(); }
    /// One camp cycle: a provoked camp that it no longer fights comes nearer to being neutral again.
    void UpdateCampCycle();

    // --- Observers: those whose target it is, and those who watch it ---

    int GetObserverCount() const { return static_cast<int>(m_listObserver.size()); }
    /// Their ids, in the order they came.
    const std::vector<engine::Uid>& GetObserverList() const { return m_listObserver; }
    /// Notes one who targets it, and takes it as a foe in return; its group counts it as an observer each time.
    void AddObserver(Entity* pEntity);
    /// Forgets one who targeted it and forgives it; nothing for null.
    void RemoveObserver(Entity* pEntity);
    void AddWatchingObserver(Entity* pEntity);
    /// Nothing for a stranger.
    void RemoveWatchingObserver(Entity* pEntity);

    // --- Support and watching ---

    /// The ally that it helps, or null.
    Entity* GetCurSupport() const { return m_pCurSupport.Get(); }
    /// One step of the search for the ally of its group that needs help most.
    void TickFindSupport();
    /// Whom it watches, or null.
    Entity* GetCurWatching() const { return m_pCurWatching.Get(); }
    /// One step of the watch search: the nearest intruder in its territory, until the watch ends.
    void TickFindWatching();
    /// 1 where a watch turns into a fight and 0 where it ends; not clamped.
    float GetWatchingProgress() const;

    /// Told by a member of its group when that one starts or ends a fight, or dies.
    void OnGroupMsgCallback(eFightObjGroupMsg eMsg, const Fighter* pSource);

protected:
    /// The frame's part of the watch, which turns into a fight once the intruder comes into reach, and of the leash.
    void UpdateFightTimers(float fDelta);
    /// Announces the change of state, if there has been one, and shows what is shown only in a fight.
    void TickChangeState(eFightObjState eOldState);
    /// Drops the target, the watch, the support and all hatred, without announcing the change of state.
    void ClearFightTargetData();
    /// Provokes the camp of one who hit or targeted it and, unless that camp is a friend, takes it as a foe.
    void AddTargetPassively(Entity& other, eFightObjState eOldState);
    /// A blow from someone who is not a friend: the leash of the whole group starts again, and the attacker is hated
    /// more and taken as a foe. Nothing for null; one without a fighter counts as of camp 0.
    void TakeOffence(Entity* pAttacker);
    void ShowFightObjects(bool bShow);

    CHatredTable<Entity> m_dicTarget;
    CCampTable m_dicCamp;
    engine::Ref<Entity> m_pCurTarget;
    engine::Ref<Entity> m_pCurSupport;
    engine::Ref<Entity> m_pCurWatching;
    std::vector<engine::Uid> m_listObserver;
    std::vector<engine::Uid> m_listWatchingObserver;
    int m_nLockFindTarget = 0;
    /// Seconds that the target, and the watched one, have spent outside the territory.
    float m_fQuitFightTimeCount = 0;
    float m_fQuitWatchingTimeCount = 0;

private:
    TOwner& Self() { return static_cast<TOwner&>(*this); }
    const TOwner& Self() const { return static_cast<const TOwner&>(*this); }
    float DistanceTo(const engine::Node& other) const;
    bool IsOutsideLeash(const engine::Node& other) const;

    void ScanForEnemies(eFightObjState eState);
    void SupportGroupIfAttacked();
    bool ShouldDrop(const sTargetNode& node, eFightObjState eState) const;
    Entity* FindBestTarget() const;
    void SetCurTarget(Entity& target);

    Entity* FindBestSupport() const;
    void SetCurSupport(Entity& ally);
    void RemoveCurSupport();

    Entity* FindIntruder() const;
    bool IsWatchOver() const;
    void SetCurWatching(Entity* pIntruder);
    void RemoveCurWatching();
    void UpdateWatch(float fDelta);
    void UpdateLeash(float fDelta);
};
