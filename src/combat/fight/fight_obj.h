#pragma once

#include <vector>

#include "combat/entity.h"
#include "combat/fight/fight_data.h"
#include "combat/fight/fight_settings.h"
#include "combat/fight/fight_targets.h"
#include "combat/fight/hatred.h"
#include "combat/fight/hit_rules.h"
#include "core/events.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/bound_calls.h"

class CFightHitTrigger;
class CTerritory;

/// A component on a fighter or below it that can hide it from target searches.
class IFightObjDisplayHide {
public:
    virtual ~IFightObjDisplayHide() = default;
    /// Asked at each search while the fighter holds it; true keeps the fighter out of every search.
    virtual bool IsHiding() const = 0;
};

/// An entity's side of every fight: its hit points, its camp, and whom it attacks, supports and watches.
/// Callbacks run inside the call that causes them, and may call back.
class IFightObj : public sFightTargetSignals<CEntity> {
public:
    using eFightObjState = ::eFightObjState;
    using eFightObjGroupMsg = ::eFightObjGroupMsg;
    using eWatchingReduceType = ::eWatchingReduceType;
    using eCampEnum = ::eCampEnum;
    using sCampNode = ::sCampNode;
    using sDefenseEnumNode = ::sDefenseEnumNode;
    using sTargetNode = sHatredNode<CEntity>;

    virtual ~IFightObj() = default;

    // --- Who it is: fixed settings, read by the searches of others ---

    /// The entity this object fights for; null once that entity is gone.
    virtual CEntity* entity() const = 0;
    /// The node the distances of every search are taken from.
    virtual engine::Node& transform() const = 0;
    /// Null without one; the leash is then one unit around the object itself.
    virtual CTerritory* territory() const = 0;
    /// Moves the leash to another territory, or to none with null.
    virtual void SetTerritory(CTerritory* pNewTerritory) = 0;
    /// The entity's id, or none without an entity.
    virtual engine::Uid UID() const = 0;
    /// Its row in the camp table: whom it fights and whom it helps.
    virtual int CampID() const = 0;
    /// How far it looks for a target. Wider during a fight.
    virtual float Target_SearchR() const = 0;
    /// Off, it neither finds a fight nor is found for one.
    virtual bool Target_canBeSearch() const = 0;
    /// The buff it puts on a teammate whom it defeats; 0 for none.
    virtual int KillingBuff() const = 0;
    /// Members of one group support each other; 0 is no group.
    virtual int GroupID() const = 0;
    /// The body's radius, which attackers add to their stopping distance.
    virtual float Radius_Attack() const = 0;
    /// The camps it fights, from the camp table.
    virtual std::vector<int> ListEnemyCamp() const = 0;
    /// The kinds of buff that hits can put on it.
    virtual const std::vector<int>& ArrayBuffValidEnum() const = 0;
    /// Everyone it holds a grudge against, with the score that ranks them as targets.
    virtual const CHatredTable<CEntity>& dicTarget() const = 0;
    /// How it stands to each camp.
    virtual const CCampTable& dicCamp() const = 0;

    // --- Life: the owner, a character or a creature's state machine, calls these from its own launch steps ---

    /// Gathers its parts once; before `Active`.
    virtual void Create() = 0;
    /// Lets go of what `Create` took; the object is not used after it.
    virtual void Release() = 0;
    /// Joins the fights: it searches, and can be searched for and hit.
    virtual void Active() = 0;
    /// Leaves the fights and forgets its targets; `Active` may follow again.
    virtual void ShutDown() = 0;
    /// Fills the hit points. It does not bring an inactive object back.
    virtual void Respawn() = 0;
    /// Between `Active` and `ShutDown`.
    virtual bool IsActive() const = 0;
    /// True also without an enabled hit trigger.
    virtual bool IsHiding() const = 0;

    // --- Watching: the wary stage before a fight ---

    /// Whom it watches, or null.
    virtual CEntity* GetCurWatching() const = 0;
    /// One step of the watch search; runs on its own timer while active.
    virtual void TickFindWatching() = 0;
    /// How far it looks for someone to watch; 0 watches nobody.
    virtual float Watching_SearchR() const = 0;
    /// Whether a watch shows its bar over the head.
    virtual bool Watching_ShowSlider() const = 0;
    /// 1 where a watch turns into a fight and 0 where it ends; not clamped.
    virtual float GetWatchingProgress() const = 0;
    /// Notes one who watches this object; once each.
    virtual void AddWatchingObserver(CEntity* pEntity) = 0;
    /// Forgets one who watched it; nothing for a stranger.
    virtual void RemoveWatchingObserver(CEntity* pEntity) = 0;

    // --- Targets and support ---

    /// Whom it fights, or null.
    virtual CEntity* GetCurTarget() const = 0;
    /// The ally it goes to help, or null.
    virtual CEntity* GetCurSupport() const = 0;
    /// Fights that entity at once, skipping the search; nothing for an entity that cannot fight.
    virtual void SetCurTargetStraightly(CEntity* pEntity) = 0;
    /// One step of the target search; runs on its own timer while active.
    virtual void TickFindTarget() = 0;
    /// One step of the search for an ally to help; runs on its own timer while active.
    virtual void TickFindSupport() = 0;
    /// The target search rests while any lock is held.
    virtual void SubLockFindTarget() = 0;
    /// Lets go of one lock taken with `SubLockFindTarget`.
    virtual void UnSubLockFindTarget() = 0;
    /// The share of the leash time that is left.
    virtual float GetQuitFightProgress() const = 0;
    /// Observers are those whose current target this object is.
    virtual int GetObserverCount() const = 0;
    /// The ids of its observers, in the order they came.
    virtual const std::vector<engine::Uid>& GetObserverList() const = 0;
    /// Notes one who targets this object, and takes it as a foe in return.
    virtual void AddObserver(CEntity* pEntity) = 0;
    /// Forgets one who targeted it; nothing for a stranger.
    virtual void RemoveObserver(CEntity* pEntity) = 0;
    /// Idle, watching or fighting, as the searches left it.
    virtual eFightObjState GetState() const = 0;
    /// True also while someone attacks its group.
    virtual bool IsFighting() const = 0;
    /// Forgets everyone, and is forgotten by everyone.
    virtual void ForceQuitFight() = 0;
    /// Drops that entity from its grudges, and as its target; nothing for null.
    virtual void TryRemoveTargetFromDic(CEntity* pEntity) = 0;
    /// Told by a member of its group when that one starts or ends a fight, or dies.
    virtual void OnGroupMsgCallbacck(eFightObjGroupMsg eMsg, IFightObj* pSource) = 0;

    // --- Hits ---

    /// The triggers that the next hit has touched. A hit without any is never blocked and finds no weak point.
    virtual void ClearHitTrigger() = 0;
    /// Adds one trigger that the next hit touched; once each.
    virtual void PushHitTrigger(CFightHitTrigger* trigger) = 0;
    /// Whether a hit may be resolved on it now. The fighter answers by its own state alone (`CFightObj`: while it is
    /// active); camps, friends and the attacker itself are sorted out by the attack before it asks (`CFightUnit`), and
    /// immunity and death by `Hit`.
    virtual bool CanHit(const sFightData& pData) const = 0;
    /// Resolves one hit, damage, blocks and buffs, and gives what it came to.
    virtual sFightResultData Hit(sFightData pFightData) = 0;
    /// Sets one of its defences, by key.
    virtual void ChangeDefenseEnumValue(int nKey, int nValue) = 0;

    // --- Hit points ---

    /// The hit points over the maximum, in 0..1.
    virtual float GetCurHPPercent() const = 0;
    virtual int GetCurHP() const = 0;
    virtual int GetMaxHP() const = 0;
    /// Gives the change that was applied. Only a hit announces a death.
    virtual int ChangeHP(int hp) = 0;
    /// Raises no callback.
    virtual void SetHP(int hp) = 0;
    /// Heals to the maximum, without a floating number.
    virtual void SetHPToMax() = 0;
    /// At no hit points.
    virtual bool IsDead() const = 0;
    /// Brings the hit points down to the maximum, and has the bars redrawn.
    virtual void SysncHP() = 0;
    /// Heals by that much, showing the gain when asked and when there was one.
    virtual void AddHP(int hp, bool bShowFlyText) = 0;

    // --- Signals: raised inside the call that causes them ---

    // The signals of the searches come from sFightTargetSignals.
    /// Before the damage, and not for the hits of buffs.
    engine::Signal<const sFightData&> onHit;
    /// After every resolved hit, blocked and immune ones too.
    engine::Signal<const sFightData&, const sFightResultData&> onHitSucc;
    /// With empty records for an object that was dead when it was activated.
    engine::Signal<const sFightData&, const sFightResultData&> onDead;
    /// The new hit points, after every change.
    engine::Signal<int> onHPChange;
    /// After `SysncHP`.
    engine::Signal<> onSysncHP;
};

class CFightObj;
class IFightObjSystem;

/// The single-player fighters: they meet through the interface and find each other in the scene's registry.
struct sSoloFightFamily : TFightRegistryQueries<sSoloFightFamily, IFightObj> {
    using Base = IFightObj;
    using Entity = CEntity;

    // The two flags below are where the watching rules of the two games differ; neither follows from the network, and
    // sLanFightFamily (lan/combat/fight_obj.h) holds the other choice.
    /// A watch stays on the intruder it began with until the watch is over.
    static constexpr bool kFollowsNearestIntruder = false;
    /// A watcher is announced only when it is new.
    static constexpr bool kTellsEveryWatcher = false;

    /// The scene's registry of fighters, or null.
    static IFightObjSystem* Registry();
    static List Enemies(const CFightObj& self, float fRadius);
    /// Those of these camps that may stand within the radius.
    static List Around(const CFightObj& self, float fRadius, const std::vector<int>& listCamp);
    static bool MaySupport(const CFightObj& /*self*/) { return true; }
};

/// The searches, hatred, camps, observers and state of the interface are those that it shares with the networked
/// fighter (`TFightTargets`); this class adds its life, its hit points and its hits, and runs the searches on timers.
/// A hit's arithmetic is `HitRules` (hit_rules.h), which its two-player twin `LAN::CLanFightObj` (lan/combat/
/// fight_obj.h) calls too.
class CFightObj final : public CEntityPartBase,
                        public TFightTargets<CFightObj, sSoloFightFamily>,
                        public BaseCore::IEventExecuteSink,
                        public sFightObjSettings {
public:
    static constexpr float TARGET_TICK_TIMEGAP = 1;
    static constexpr float WATCHING_TICK_TIMEGAP = 1;
    static constexpr float HEATRED_UPDATE_TIMEGAP = 1;

    static void Describe(engine::Schema<CFightObj>& schema);

    CEntity* entity() const override { return CEntityPartBase::entity(); }
    engine::Node& transform() const override { return GetNode(); }
    CTerritory* territory() const override { return pTerritory.Get(); }
    void SetTerritory(CTerritory* pNewTerritory) override;
    engine::Uid UID() const override { return entity() ? entity()->UID : engine::Uid::None; }
    int CampID() const override { return campID; }
    bool Target_canBeSearch() const override { return target_canBeSearch; }
    int KillingBuff() const override { return killingBuff; }
    int GroupID() const override { return groupID; }
    float Radius_Attack() const override { return radius_attack; }
    const std::vector<int>& ArrayBuffValidEnum() const override { return m_arrayBuffValidEnum; }

    void Create() override;
    void Release() override;
    void Active() override;
    void ShutDown() override;
    void Respawn() override;
    bool IsActive() const override { return m_bActive; }
    bool IsHiding() const override;

    float Watching_SearchR() const override { return watching_searchR; }
    bool Watching_ShowSlider() const override { return watcing_showSlider; }
    bool IsFighting() const override;
    void OnGroupMsgCallbacck(eFightObjGroupMsg eMsg, IFightObj* pSource) override { OnGroupMsgCallback(eMsg, pSource); }

    void ClearHitTrigger() override { m_listPushTrigger.clear(); }
    void PushHitTrigger(CFightHitTrigger* trigger) override;
    bool CanHit(const sFightData& /*pData*/) const override { return m_bActive; }
    sFightResultData Hit(sFightData pFightData) override;
    void ChangeDefenseEnumValue(int nKey, int nValue) override;

    float GetCurHPPercent() const override;
    int GetCurHP() const override;
    int GetMaxHP() const override;
    /// The share of the bar that a reduced maximum still fills.
    float GetMaxHPGainPercent() const;
    int ChangeHP(int hp) override;
    void SetHP(int hp) override;
    void SetHPToMax() override;
    bool IsDead() const override;
    void SysncHP() override;
    void AddHP(int hp, bool bShowFlyText) override;

    /// Tells the listeners of `onDead` if the object is dead.
    void CheckDead();

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnCreated() override { ShowFightObjects(false); }
    void OnFrame() override;

    CPropertyPart* Properties() const { return entity() ? entity()->propertyPart.Get() : nullptr; }
    void JoinFights();
    void LeaveFights();
    void FireGroupMsg(eFightObjGroupMsg eMsg);
    void Regenerate();
    /// Whether a frame would find nothing to do: it is inactive, or idle at full hit points.
    bool HasNothingToTend() const;
    void WakeFrame() { SetHookResting(Hook::Frame, false); }
    void OnStateEntered(eFightObjState /*eState*/) { WakeFrame(); }
    void OnTargetsChanged(CEntity* /*pEntity*/) { WakeFrame(); }
    void OnPropertySet(int nKey);

    void TakeOffence(const sFightData& data);
    sFightResultData Deflect(const sFightData& data, eFightResultEnum eResult);
    sFightResultData Wound(const sFightData& data, bool bWeakPoint);
    void ApplyOnHitBuffs(const sFightData& data);
    void Die(const sFightData& data, const sFightResultData& result);
    void HitCallback(const sFightData& data);
    void HitSuccCallback(const sFightData& data, const sFightResultData& result);
    void DeadCallback(const sFightData& data, const sFightResultData& result);

    bool m_bActive = false;
    /// The death step has run since a hit last found the object alive.
    bool m_bDeathAnnounced = false;
    engine::Ref<CFSMPart> m_pFSMPart;
    CRegeneration m_regeneration;
    std::vector<engine::Ref<CFightHitTrigger>> m_listPushTrigger;
    /// What below decides whether it can be chosen as a target, gathered when it becomes active: every search asks
    /// it of every candidate, and walking each candidate's whole body for it was the dearest part of a big fight.
    bool m_bGatheredParts = false;
    std::vector<std::pair<engine::Ref<engine::Component>, const IFightObjDisplayHide*>> m_listDisplayHide;
    std::vector<engine::Ref<CFightHitTrigger>> m_listOwnHitTrigger;
    /// What wakes its frame, from `Active` to the release: a change of its state, of whom it fights or watches, or of
    /// its hit points.
    engine::Subscriptions m_wakers;
};

extern template class TFightTargets<CFightObj, sSoloFightFamily>;
