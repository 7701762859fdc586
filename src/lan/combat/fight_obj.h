#pragma once

#include <cstdint>
#include <vector>

#include "combat/fight/fight_settings.h"
#include "combat/fight/fight_targets.h"
#include "combat/fight/fight_ui_system.h"
#include "combat/fight/hatred.h"
#include "combat/fight/hit_rules.h"
#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/bound_calls.h"
#include "lan/combat/fight_data.h"
#include "lan/entities/lan_entity.h"

class CTerritory;

namespace LAN {

class CLanFightObj;
struct CLanFightObjGroup;

/// The networked fighters: they meet as they are, and find each other in this machine's registry, which the host fills.
struct sLanFightFamily : TFightRegistryQueries<sLanFightFamily, CLanFightObj> {
    struct Base {};
    using Entity = CLanEntity;

    // Where the two games' watching differs (sSoloFightFamily in combat/fight/fight_obj.h has the other choice). Both
    // are each game's own rule for its creatures; the host decides either way, so neither is needed by the network.
    /// A watch moves on to whoever is now the nearest intruder, or to nobody.
    static constexpr bool kFollowsNearestIntruder = true;
    /// A watcher is announced each time it comes, known or not.
    static constexpr bool kTellsEveryWatcher = true;

    /// This machine's registry, which every machine has.
    static const CLanFightObjGroup* Registry();
    /// The fighters of its enemy camps, wherever they stand.
    static List Enemies(const CLanFightObj& self, float fRadius);
    /// Every fighter, wherever it stands and of whatever camp.
    static List Around(const CLanFightObj& self, float fRadius, const std::vector<int>& listCamp);
    /// The local player's own copy never goes to help anyone.
    static bool MaySupport(const CLanFightObj& self);
};

/// The fight object of a networked entity: hit points (property 1 the maximum, 2 the current), hits, targets and
/// camps. Hit points change only where the entity's logic runs; targets, watching and support are decided on the host,
/// by the rules that it shares with the single-player fighter (`TFightTargets`).
class CLanFightObj : public CLanEntityPartNetBase,
                     public TFightTargets<CLanFightObj, sLanFightFamily>,
                     public sFightTargetSignals<CLanEntity>,
                     public sFightObjSettings {
public:
    using eFightObjState = ::eFightObjState;
    using eFightObjGroupMsg = ::eFightObjGroupMsg;
    using eWatchingReduceType = ::eWatchingReduceType;
    using eCampEnum = ::eCampEnum;
    using sCampNode = ::sCampNode;
    using sDefenseEnumNode = ::sDefenseEnumNode;

    static constexpr float TARGET_TICK_TIMEGAP = 1;
    static constexpr float WATCHING_TICK_TIMEGAP = 1;
    static constexpr float HEATRED_UPDATE_TIMEGAP = 1;
    static constexpr float SUPPORT_TICK_TIMEGAP = 1;
    static constexpr float CAMP_UPDATE_TIMEGAP = CCampTable::CAMP_UPDATE_TIMEGAP;
    static constexpr int CAMP_RESET_TIME = CCampTable::CAMP_RESET_TIME;
    static constexpr float TIME_START_ADD = CRegeneration::TIME_START_ADD;
    static constexpr float TIME_GAP_ADD = CRegeneration::TIME_GAP_ADD;
    static constexpr int HP_PERCENT_ADD = CRegeneration::HP_PERCENT_ADD;

    static void Describe(engine::Schema<CLanFightObj>& schema);

    /// The entity's; none without one.
    engine::Uid UID() const;

    /// Brought up and down with its character; each applies the authority rule itself.
    virtual void Active();
    virtual void ShutDown();
    bool IsActive() const { return m_bActive; }
    /// By the scene state machine, not by the hit points.
    bool IsDead() const;

    /// Whether a blow may be resolved on it: only that it is not dead. Camps, friends and the attacker itself are
    /// sorted out by `CLanFightUnit` before it asks.
    bool CanHit(const sLanFightData& /*pData*/) const { return !IsDead(); }
    /// Resolves a blow by the shared arithmetic (`HitRules`): the hit areas pushed since the last hit (a block when
    /// armour shields them all), immunity, damage and the on-hit buffs. On the host it tells every machine by
    /// `RpcHitCallback`, `RpcChangeHP` and `RpcHitSuccCallback`, and rolls the on-hit buffs, which `RpcAddBuff` adds
    /// where the target runs; elsewhere it only sends the change of hit points to where the entity runs. A dead
    /// fighter takes nothing, and the outcome says so.
    ///
    /// On a client it runs when that client's own player strikes in melee (`CLanMainCharacter::AttackWithSector`) or
    /// its shot meets a fighter on its path (`CLanBehavior_Attack_Ammo`), on this machine's copy of the fighter, in the
    /// frame of the strike or of the shot's step: there it only finds which fighters and hit areas were struck. It
    /// changes the hit points of nothing that the host runs and adds no buff; the floating texts of damage and blocks
    /// come from the host's resolution by `RpcFlyText`, and only an immunity's is shown here. The character then sends
    /// each hit to the host by `CmdAttack`, where `CLanFightUnit::ExAttack` resolves it again, on the copy that counts.
    /// A buff's blow on the client's own character (`CLanBuffPart`) is resolved there too, since that machine runs it.
    sLanFightResultData Hit(sLanFightData pFightData);
    /// The outcome that `Hit` would have, without any effect.
    sLanFightResultData ClientCheckHitValid(sLanFightData pFightData);
    /// A hit area that a blow touched, for the next `Hit` to choose among; each once, null ignored.
    void PushHitTrigger(CLanFightHitTrigger* trigger);
    void ClearHitTrigger() { m_listPushTrigger.clear(); }
    /// Adds `nValue` percent to the defence against attack type `nKey`.
    void ChangeDefenseEnumValue(int nKey, int nValue);

    /// 100 for an entity without properties.
    int GetCurHP() const;
    int GetMaxHP() const;
    /// The share last reported by the machine that runs the entity, 0..1.
    float GetCurHPPercent() const { return m_fHPPercent; }
    /// 1 plus the percent gain on maximum hit points, kept to 0..1.
    float GetMaxHPGainPercent() const;
    /// Current hit points over the maximum, 0..1.
    virtual float GetHPProgress() const;
    /// The gain on maximum hit points, in percent.
    virtual float GetHPGainPercent() const;
    /// `ChangeHP`, with a floating "+" text when asked.
    void AddHP(int hp, bool bShowFlyText);
    /// Sends the change to the machine that runs the entity; a copy that neither runs it nor is the host sends
    /// nothing.
    void ChangeHP(int hp);
    /// Keeps the current hit points under the maximum and reports the share to every machine.
    void SysncHP();
    /// Host only (a warning elsewhere): full hit points, without telling anyone.
    void ServerSetHPToMax();
    /// Host only: raises `onDead` when the scene state machine stands in a dead state.
    void CheckDead();
    void FlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, const std::string& szText, bool bScalePercent,
                 float fScalePercent, eFightFlyTextHorDir eHorDir);
    void FlyText(const sFightFlyTextData& data);
    /// In a fight, or a member of a group that someone watches.
    bool IsFighting() const;

    // What the searches of others ask of it.
    engine::Node& transform() const { return GetNode(); }
    int CampID() const { return campID; }
    int GroupID() const { return groupID; }
    bool Target_canBeSearch() const { return target_canBeSearch; }
    /// A networked fighter never hides from a search.
    bool IsHiding() const { return false; }
    int GroupObserverCount() const { return m_nGroupObserverCountSync; }

    /// On the host, from the player's machine: each passes its call on to every machine, the group message excepted,
    /// which the host raises itself.
    void CmdChangeHP(int hp);
    void CmdUpdateHPPercent(float fTargetValue);
    void CmdFlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, std::string szText, bool bScalePercent,
                    float fScalePercent, eFightFlyTextHorDir eHorDir);
    void CmdFireDeadGroupMsg();
    /// On every machine; acts only where the entity runs: the change kept within 0 and the maximum, `onHPChange`, the
    /// share reported, and the death at 0. Nothing for 0.
    void RpcChangeHP(int hp);
    /// The share seen on the machines that do not run the entity.
    void RpcUpdateHPPercent(float fTargetValue);
    /// One share of healing out of a fight, where the entity runs and while it is hurt.
    void RpcAddHPByQuitFight();
    /// On every machine: raise `onHit` and `onHitSucc` for a hit that the host resolved.
    void RpcHitCallback(sLanFightData pFightData);
    void RpcHitSuccCallback(sLanFightData pFightData, sLanFightResultData pResultData);
    void RpcFlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, std::string szText, bool bScalePercent,
                    float fScalePercent, eFightFlyTextHorDir eHorDir);
    /// On a client: keep this machine's registry as the host's; an unknown net id is ignored.
    void RpcAddFightObj(std::uint32_t netID);
    void RpcRemoveFightObj(std::uint32_t netID);

    /// A blow reached it, on every machine, before its outcome; not for a buff's blow.
    engine::Signal<const sLanFightData&> onHit;
    /// The outcome of a blow, on every machine, a block or immunity included.
    engine::Signal<const sLanFightData&, const sLanFightResultData&> onHitSucc;
    /// Where the entity runs, as its hit points reach 0, and on the host at `CheckDead`.
    engine::Signal<> onDead;
    /// The change actually made, where the entity runs.
    engine::Signal<int> onHPChange;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStartServer() override;
    void OnFrame() override;

    CLanPropertyPart* Properties() const;
    /// The local player's own copy asks the host to make the call on every machine, and a copy on the host makes it at
    /// once; any other copy is only a picture of the host's, and makes none.
    template <class Parameter>
    void FromWhereItRuns(void (CLanFightObj::*command)(Parameter), void (CLanFightObj::*remoteCall)(Parameter),
                         Parameter value) {
        if (IsLocalPlayer()) {
            Send(command, value);
        } else if (IsServer()) {
            SendToAll(remoteCall, value);
        }
    }
    void UpdateHPPercent(float f);
    void Die();
    void FireGroupMsg(eFightObjGroupMsg eMsg);
    void OnGroupObserverChange(int nGroupID, int nCount);
    /// What a hit on it came to, before anything happened.
    sLanFightResultData Outcome(const sLanFightData& data) const;
    /// The hit areas' part of a hit: false when armour shielded every one that it touched. Else the record is as the
    /// area that took it passes it on, and the result names that area and any weak point. It empties the pushed list.
    bool PassHitTriggers(sLanFightData& data, sLanFightResultData& r, bool& bWeakPoint);
    void RollOnHitBuffs(const sLanFightData& data);
    void UpdateRegeneration(float fDt);

    int m_nGroupObserverCountSync = 0;
    /// The host's pace of healing out of a fight.
    CRegeneration m_regeneration;
    float m_fHPPercent = 0;
    bool m_bActive = false;
    bool m_bWasServer = false;
    engine::Ref<CLanFSMPart> m_pFSMPart;
    std::vector<engine::Ref<CLanFightHitTrigger>> m_listPushTrigger;
    /// Seconds to the next search of each kind, and to the checks run shortly after activation.
    float m_fWatchingTimer = 0, m_fHeatredTimer = 0, m_fTargetTimer = 0, m_fCampTimer = 0;
    float m_fSysncHPDelay = -1, m_fCheckDeadDelay = -1;
    /// What it hears of its groups' observers, from its creation to its end.
    engine::Subscriptions m_subscriptions;
};

/// The camps and groups of the fight objects of a scene, on each machine.
struct CLanFightObjGroup {
    /// Raised with the group and its count whenever a group's observers are touched, changed or not.
    static engine::Signal<int, int>& onGroupObserverChange();

    // The same registry as the single-player one (`TFightRegistry`), per process: the host fills it as fighters
    // activate, and a client keeps its copy in step by `RpcAddFightObj` and `RpcRemoveFightObj`. A fighter is held by
    // a Ref under its camp and its group, once each; the lists are snapshots of the living ones.
    static void AddFightObj(CLanFightObj* pFightObj);
    static void RemoveFightObj(CLanFightObj* pFightObj);
    static std::vector<CLanFightObj*> GetAll();
    static std::vector<CLanFightObj*> GetByCampList(const std::vector<int>& listCamp);
    static std::vector<CLanFightObj*> GetByGroup(int nGroupID);
    /// Who attacks a member of the group, once each; 0 for a group that nobody attacks.
    static void AddGroupObserver(int nGroupID, engine::Uid UID);
    static void RemoveGroupObserver(int nGroupID, engine::Uid UID);
    static int GetGroupObserverCount(int nGroupID);
    /// Tells every other member of the source's group, in the group's order, in this call.
    static void FireGroupMsg(CLanFightObj::eFightObjGroupMsg eMsg, CLanFightObj* pSource);
    /// Forgets the camps, groups and observers of the last scene; the listeners of the fight objects still here stay.
    static void Reset();
};

}  // namespace LAN

extern template class TFightTargets<LAN::CLanFightObj, LAN::sLanFightFamily>;
