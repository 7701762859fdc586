/*
 * Carries a networked fighter through its life: joining and leaving the fight registry, hit
 * points, healing, blows and messages to its group. A blow enters through Hit, passes the pushed
 * hit areas, immunity and the damage sum, and then travels as a change of hit points to
 * RpcChangeHP, which applies it on the machine that runs the fighter and calls Die when nothing is
 * left. The host drives the timed work in OnFrame between Active and ShutDown, and tells the
 * clients by RPC which fighters to add to or remove from their own registries.
 */
#include "lan/combat/fight_obj.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <ranges>

#include "combat/fight/fight_registry.h"
#include "combat/fight/target_search.h"
#include "data/tables/buff_config.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/ranges.h"
#include "engine/net/net_schema.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/combat/buff_part.h"
#include "lan/entities/property_part.h"
#include "lan/scene/fsm_part.h"
#include "world/territory.h"

namespace LAN {

namespace {

using enum ePropValueType;
using eState = CLanFightObj::eFightObjState;
using eMsg = CLanFightObj::eFightObjGroupMsg;

/// Activation runs these checks a moment later, once the other parts have come up.
constexpr float kSoon = 0.01f;

// The signal stands before the registry because the registry's initialiser takes a reference to
// it, and members are built in the order of their declaration.
struct sGroups {
    engine::Signal<int, int> onGroupObserverChange;
    TFightRegistry<CLanFightObj> registry{onGroupObserverChange};
};

// The groups are built on first use, so a caller that runs during static initialisation still
// finds them ready. Every CLanFightObjGroup call on this machine works on this one instance.
sGroups& Groups() {
    static sGroups groups;
    return groups;
}

}  // namespace

// Each Cmd and Rpc method defined below is entered here under its name; a new one needs its own
// line too.
void CLanFightObj::Describe(engine::Schema<CLanFightObj>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    DescribeSettings(schema);
    schema.Method("Active", &CLanFightObj::Active);
    schema.Method("ShutDown", &CLanFightObj::ShutDown);
    schema.Method("ServerSetHPToMax", &CLanFightObj::ServerSetHPToMax);
    schema.Method("ForceQuitFight", &CLanFightObj::ForceQuitFight);
    schema.Sync("m_nGroupObserverCountSync", &CLanFightObj::m_nGroupObserverCountSync);
    schema.Command("CmdChangeHP", &CLanFightObj::CmdChangeHP);
    schema.Command("CmdUpdateHPPercent", &CLanFightObj::CmdUpdateHPPercent);
    schema.Command("CmdFlyText", &CLanFightObj::CmdFlyText);
    schema.Command("CmdFireDeadGroupMsg", &CLanFightObj::CmdFireDeadGroupMsg);
    schema.Rpc("RpcChangeHP", &CLanFightObj::RpcChangeHP);
    schema.Rpc("RpcUpdateHPPercent", &CLanFightObj::RpcUpdateHPPercent, engine::StateRpc);
    schema.Rpc("RpcAddHPByQuitFight", &CLanFightObj::RpcAddHPByQuitFight);
    schema.Rpc("RpcHitCallback", &CLanFightObj::RpcHitCallback);
    schema.Rpc("RpcHitSuccCallback", &CLanFightObj::RpcHitSuccCallback);
    schema.Rpc("RpcFlyText", &CLanFightObj::RpcFlyText);
    schema.Rpc("RpcAddFightObj", &CLanFightObj::RpcAddFightObj);
    schema.Rpc("RpcRemoveFightObj", &CLanFightObj::RpcRemoveFightObj);
}

engine::Uid CLanFightObj::UID() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? pEntity->UID() : engine::Uid::None;
}

// ---- life cycle ----

void CLanFightObj::OnCreated() {
    ShowFightObjects(false);
    // The entity's own state machine part comes first; the one on this node is the fallback. With
    // neither, IsDead stays false.
    if (CLanEntity* pEntity = entity()) m_pFSMPart = pEntity->FSMPart;
    if (!m_pFSMPart) m_pFSMPart = GetNode().Get<CLanFSMPart>();
    m_subscriptions.Add(CLanFightObjGroup::onGroupObserverChange, this,
                        [this](int nGroupID, int nCount) { OnGroupObserverChange(nGroupID, nCount); });
    // Inactive children are included, so a hit area that is switched off now already knows its
    // owner when it is switched on later.
    for (CLanFightHitTrigger* pTrigger : GetNode().GetAllInChildren<CLanFightHitTrigger>(engine::Inactive::Include)) {
        pTrigger->Initialized(this);
    }
}

void CLanFightObj::OnDestroyed() {
    // Runs whether or not ShutDown came before, since a client's registry may hold this fighter
    // too and must not hand it out once it is gone.
    CLanFightObjGroup::RemoveFightObj(this);
    m_subscriptions.Clear();
}

void CLanFightObj::OnStartServer() {
    m_dicCamp.Load(campID);
}

// Starts the fighter. On the host a living one enters the registry and is announced to the other
// machines, while one that is already dead only gets a delayed CheckDead and stays out of the
// registry.
void CLanFightObj::Active() {
    if (IsLocalPlayer()) m_bActive = true;
    if (IsServer()) {
        m_bWasServer = true;
        if (IsDead()) {
            m_fCheckDeadDelay = kSoon;
        } else {
            m_bActive = true;
            m_fQuitFightTimeCount = 0;
            CLanFightObjGroup::AddFightObj(this);
            SendToAll(&CLanFightObj::RpcAddFightObj, NetId());
            // Random starts between 0.5 and 1.5 seconds spread the periodic searches, so that
            // fighters activated together do not all run them in the same frame.
            m_fWatchingTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fHeatredTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fTargetTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fCampTimer = engine::RandomFloat(0.5f, 1.5f);
        }
    }
    if (IsNetworkValid()) m_fSysncHPDelay = kSoon;
}

void CLanFightObj::ShutDown() {
    // Tests the role held at Active rather than the present one, so a host that is stopping still
    // clears its targets and its registry entry.
    if (m_bWasServer) {
        ClearFightTargetData();
        CLanFightObjGroup::RemoveFightObj(this);
        // A host that is stopping, or an object that has left the network, has nobody left to tell.
        if (IsServer() && NetId() != 0) SendToAll(&CLanFightObj::RpcRemoveFightObj, NetId());
        // A negative delay means nothing is pending, so this cancels a dead check that Active may
        // have scheduled.
        m_fCheckDeadDelay = -1;
    }
    m_bActive = false;
}

bool CLanFightObj::IsDead() const {
    // Every state numbered nDeadStateID or higher counts as dead, so a new state for the living
    // must get a lower number.
    return m_pFSMPart && m_pFSMPart->GetCurStateID() >= nDeadStateID;
}

void CLanFightObj::CheckDead() {
    if (!IsServer()) {
        engine::LogWarning("CheckDead needs the server");
        return;
    }
    if (IsDead()) {
        onDead();
        OnDeadVantorEvent();
    }
}

void CLanFightObj::OnFrame() {
    const float fDt = engine::Time::Delta();
    // A one-shot countdown in which a negative value means idle. A delay of 0.01 with a frame of
    // 0.016 falls to -0.006, fires once and is parked at -1.
    const auto Due = [fDt](float& fDelay) {
        if (fDelay < 0) return false;
        fDelay -= fDt;
        if (fDelay > 0) return false;
        fDelay = -1;
        return true;
    };
    if (Due(m_fSysncHPDelay)) SysncHP();
    if (Due(m_fCheckDeadDelay)) CheckDead();
    if (!IsServer() || !m_bActive) return;
    // A repeating countdown that adds the gap instead of restarting from it, so the overshoot is
    // not lost: 0.01 left, a frame of 0.03 and a gap of 0.5 give -0.02, then 0.48. It fires at
    // most once a frame, even after a long one.
    const auto Every = [fDt](float& fTimer, float fGap) {
        fTimer -= fDt;
        if (fTimer > 0) return false;
        fTimer += fGap;
        return true;
    };
    if (Every(m_fWatchingTimer, WATCHING_TICK_TIMEGAP)) TickFindWatching();
    // The flag is read again before each step, so a step that shuts the fighter down also stops
    // the rest of this frame's work.
    if (m_bActive && Every(m_fHeatredTimer, HEATRED_UPDATE_TIMEGAP)) UpdateHeatredCycle();
    if (m_bActive && Every(m_fTargetTimer, TARGET_TICK_TIMEGAP)) TickFindTarget();
    if (m_bActive && Every(m_fCampTimer, CAMP_UPDATE_TIMEGAP)) UpdateCampCycle();
    if (!m_bActive) return;
    UpdateFightTimers(fDt);
    UpdateRegeneration(fDt);
}

// ---- hit points ----

CLanPropertyPart* CLanFightObj::Properties() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? pEntity->propertyPart.Get() : nullptr;
}

int CLanFightObj::GetCurHP() const {
    CLanPropertyPart* p = Properties();
    return p ? p->GetValue(AfterCul, DPropertyKey::hp_dangqian, 100) : 100;
}

int CLanFightObj::GetMaxHP() const {
    CLanPropertyPart* p = Properties();
    return p ? p->GetValue(AfterCul, DPropertyKey::hp_shangxian, 100) : 100;
}

float CLanFightObj::GetMaxHPGainPercent() const {
    CLanPropertyPart* p = Properties();
    // Only a lowered maximum shows in the result: -30 percent gives 0.7, while +20 percent is
    // clamped to 1.
    const int nPercent = p ? p->GetValue(Percent, DPropertyKey::hp_shangxian, 0) : 0;
    return std::clamp(1 + static_cast<float>(nPercent) / 100, 0.0f, 1.0f);
}

float CLanFightObj::GetHPProgress() const {
    return GetCurHPPercent();
}

float CLanFightObj::GetHPGainPercent() const {
    return GetMaxHPGainPercent();
}

void CLanFightObj::AddHP(int hp, bool bShowFlyText) {
    ChangeHP(hp);
    // The number is always written as a gain, so a loss reads "+-4", as it always has on this object.
    if (bShowFlyText) {
        FlyText(GetNode().Position(), eFightFlyTextEnum::AddHP, "+" + std::to_string(hp), false, 0,
                eFightFlyTextHorDir::Left);
    }
}

void CLanFightObj::ChangeHP(int hp) {
    // Both routes end in RpcChangeHP, because CmdChangeHP does nothing but have the host send that
    // call to all.
    FromWhereItRuns(&CLanFightObj::CmdChangeHP, &CLanFightObj::RpcChangeHP, hp);
}

void CLanFightObj::CmdChangeHP(int hp) {
    SendToAll(&CLanFightObj::RpcChangeHP, hp);
}

// The host paces every fighter's healing, the other player's character too, whose hit points it only passes on: a
// blow must make it wait again there, or that character heals through every blow.
void CLanFightObj::RpcChangeHP(int hp) {
    if (hp < 0 && IsServer()) m_regeneration.RestartDelay();
    // The call reaches every machine, but the points are changed only on the one that runs this
    // fighter; the others stop here.
    if (hp == 0 || !IsNetworkValid()) return;
    CLanPropertyPart* p = Properties();
    if (!p) return;
    const int c = p->GetValue(AfterCul, DPropertyKey::hp_dangqian, 0);
    const int m = p->GetValue(AfterCul, DPropertyKey::hp_shangxian, 1);
    const int n = HitRules::HPAfterChange(c, hp, m);
    // A change that moves nothing ends here, without an event, a new percentage or a second death.
    if (n == c) return;
    p->SetValue(Original, DPropertyKey::hp_dangqian, n, true);
    // Listeners get the change that took effect, not the one asked for. The difference is taken in
    // 64 bits because two ints far apart can differ by more than an int holds.
    onHPChange(engine::SaturateToInt(static_cast<std::int64_t>(n) - c));
    if (hp < 0) m_regeneration.RestartDelay();
    SysncHP();
    // Comes after SysncHP, so the last percentage is sent before Die shuts the fighter down.
    if (n < 1) Die();
}

void CLanFightObj::Die() {
    // Shutting down first means that the listeners of onDead meet a fighter that is already
    // inactive and, on the host, out of the registry.
    ShutDown();
    onDead();
    OnDeadVantorEvent();
    // A local player asks the host by command to tell the group; for any other fighter the message
    // is fired on this machine.
    if (IsLocalPlayer()) {
        Send(&CLanFightObj::CmdFireDeadGroupMsg);
    } else {
        FireGroupMsg(eMsg::Dead);
    }
}

void CLanFightObj::SysncHP() {
    CLanPropertyPart* p = Properties();
    if (!p) return;
    const int c = p->GetValue(AfterCul, DPropertyKey::hp_dangqian, 0);
    const int m = p->GetValue(AfterCul, DPropertyKey::hp_shangxian, 1);
    // Pulls the points down after the maximum has shrunk. With 100 points and a maximum now at 80,
    // 80 is stored; c still holds 100, and the clamp below turns 1.25 into 1. A maximum under 1
    // gives 0 instead of a division by zero.
    if (c > m) p->SetValue(Original, DPropertyKey::hp_dangqian, m, true);
    UpdateHPPercent(m < 1 ? 0 : std::clamp(static_cast<float>(c) / static_cast<float>(m), 0.0f, 1.0f));
}

void CLanFightObj::UpdateHPPercent(float f) {
    // Stored here at once, because RpcUpdateHPPercent does not write the value on the host or for
    // the local player.
    m_fHPPercent = f;
    FromWhereItRuns(&CLanFightObj::CmdUpdateHPPercent, &CLanFightObj::RpcUpdateHPPercent, f);
}

void CLanFightObj::CmdUpdateHPPercent(float fTargetValue) {
    SendToAll(&CLanFightObj::RpcUpdateHPPercent, fTargetValue);
}

void CLanFightObj::RpcUpdateHPPercent(float fTargetValue) {
    if (!IsLocalPlayer() && !IsServer()) m_fHPPercent = fTargetValue;
}

void CLanFightObj::ServerSetHPToMax() {
    if (!IsServer()) {
        engine::LogWarning("ServerSetHPToMax needs the server");
        return;
    }
    // Writes the points directly instead of going through RpcChangeHP, so this path itself neither
    // calls onHPChange nor restarts the healing delay.
    if (CLanPropertyPart* p = Properties())
        p->SetValue(Original, DPropertyKey::hp_dangqian, p->GetValue(AfterCul, DPropertyKey::hp_shangxian, 1), true);
}

void CLanFightObj::RpcAddHPByQuitFight() {
    // Sent to all by the host's timer, but acted on only where the fighter runs and only below
    // full health. The gain then goes through ChangeHP like any other.
    if (IsNetworkValid() && GetCurHPPercent() < 1) {
        AddHP(CRegeneration::Share(GetMaxHP()), false);
    }
}

void CLanFightObj::UpdateRegeneration(float fDt) {
    // Fighting, death or a ban on healing resets the pacing each frame, so time gathered before a
    // fight does not count after it.
    if (!m_bCanAddHP || IsFighting() || IsDead()) return m_regeneration.Reset();
    // The machine that runs the fighter tests whether it needs the healing when the call arrives.
    if (m_regeneration.Tick(fDt)) SendToAll(&CLanFightObj::RpcAddHPByQuitFight);
}

// ---- floating texts ----

void CLanFightObj::FlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, const std::string& szText, bool bScalePercent,
                           float fScalePercent, eFightFlyTextHorDir eHorDir) {
    // The host is tested first, so its own player sends the RPC without the detour by command. A
    // machine that is neither host nor the local player's sends nothing, which keeps a text from
    // appearing twice when several machines resolve the same hit.
    if (IsServer()) {
        SendToAll(&CLanFightObj::RpcFlyText, v3Pos, eEnum, szText, bScalePercent, fScalePercent, eHorDir);
    } else if (IsLocalPlayer()) {
        Send(&CLanFightObj::CmdFlyText, v3Pos, eEnum, szText, bScalePercent, fScalePercent, eHorDir);
    }
}

void CLanFightObj::FlyText(const sFightFlyTextData& data) {
    FlyText(data.v3StartPos, data.eEnum, data.szText, data.bScalePercent, data.fScalePercent, data.eHorDir);
}

void CLanFightObj::CmdFlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, std::string szText, bool bScalePercent,
                              float fScalePercent, eFightFlyTextHorDir eHorDir) {
    SendToAll(&CLanFightObj::RpcFlyText, v3Pos, eEnum, szText, bScalePercent, fScalePercent, eHorDir);
}

void CLanFightObj::RpcFlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, std::string szText, bool bScalePercent,
                              float fScalePercent, eFightFlyTextHorDir eHorDir) {
    ShowFightText({.eEnum = eEnum,
                   .szText = std::move(szText),
                   .eHorDir = eHorDir,
                   .v3StartPos = v3Pos,
                   .bScalePercent = bScalePercent,
                   .fScalePercent = fScalePercent});
}

// ---- hit resolution ----

void CLanFightObj::PushHitTrigger(CLanFightHitTrigger* trigger) {
    if (!trigger) return;
    // A blow may report the same area more than once; it is listed once. The list waits for
    // PassHitTriggers, so areas must be pushed before Hit is called.
    if (std::ranges::none_of(m_listPushTrigger, [trigger](const auto& r) { return r.Get() == trigger; })) {
        m_listPushTrigger.emplace_back(trigger);
    }
}

void CLanFightObj::ChangeDefenseEnumValue(int nKey, int nValue) {
    HitRules::ChangeDefense(m_listDefenseEnum, nKey, nValue);
}

void CLanFightObj::RollOnHitBuffs(const sLanFightData& data) {
    // "id=chance" pieces joined by "+"; reading stops at the first piece that is not one, keeping what came before.
    std::vector<std::pair<int, int>> listBuff;
    // "12=50+7=x+9=100" yields only buff 12 at 50: the second piece has no number after its sign,
    // so reading stops and the third is not reached.
    for (const auto piece : std::views::split(std::string_view(data.szBuffString), '+')) {
        const std::string_view szPiece(piece.begin(), piece.end());
        const auto at = szPiece.find('=');
        if (at == std::string_view::npos) break;
        int nID = 0, nChance = 0;
        const std::string_view szID = szPiece.substr(0, at), szChance = szPiece.substr(at + 1);
        const auto r1 = std::from_chars(szID.data(), szID.data() + szID.size(), nID);
        const auto r2 = std::from_chars(szChance.data(), szChance.data() + szChance.size(), nChance);
        // The end pointers must match too, since from_chars accepts a number followed by other
        // text and would read "50%" as 50.
        if (r1.ec != std::errc{} || r1.ptr != szID.data() + szID.size() || r2.ec != std::errc{} ||
            r2.ptr != szChance.data() + szChance.size()) {
            break;
        }
        // A repeated id keeps its first place and takes the last chance, so each id is rolled
        // once: "5=10+8=20+5=90" becomes 5 at 90, then 8 at 20.
        const auto it = std::ranges::find(listBuff, nID, &std::pair<int, int>::first);
        if (it == listBuff.end()) {
            listBuff.emplace_back(nID, nChance);
        } else {
            it->second = nChance;
        }
    }
    CLanEntity* pEntity = entity();
    for (const auto& [nID, nChance] : listBuff) {
        if (!HitRules::RollBuff(nID, nChance, m_arrayBuffValidEnum)) continue;
        // Added on the machine that runs the target, which may be the client's.
        if (pEntity && pEntity->buffPart && IsServer()) {
            pEntity->buffPart->SendToAll(&CLanBuffPart::RpcAddBuff, nID, static_cast<std::uint64_t>(data.UID));
        }
    }
}

sLanFightResultData CLanFightObj::Outcome(const sLanFightData& data) const {
    // Fields not named here keep their defaults: no success, a normal attack and no damage. Hit
    // returns just this for a dead fighter.
    return {.UID = data.UID,
            .UID_Hit = UID(),
            .nCampID = data.nCampID,
            .v3AttackPos = data.v3AttackPos,
            .v3AttackDir = data.v3AttackDir};
}

bool CLanFightObj::PassHitTriggers(sLanFightData& data, sLanFightResultData& r, bool& bWeakPoint) {
    // No pushed area means a blow aimed at the body as a whole, which passes. That differs from
    // the false below, where areas were touched but none could be chosen and the blow is blocked.
    if (m_listPushTrigger.empty()) return true;
    CLanFightHitTrigger* pChosen = HitRules::ChooseHitTrigger<CLanFightUnit>(m_listPushTrigger, data.v3AttackPos, this);
    if (!pChosen) return false;
    r.szTrigger = pChosen->GetNode().Name();
    // The area may replace the record, so immunity, damage, buffs and the success callback all
    // work with its version, not the attacker's.
    data = pChosen->Hit(data);
    bWeakPoint = pChosen->isWeakness && !pChosen->isCollider;
    if (bWeakPoint) r.eResult = eFightResultEnum::Attack_Weakness;
    return true;
}

// Resolves one blow in a fixed order: death, hit areas, immunity, damage with buffs, then the
// change of hit points. Each of the first three can end it early. On the host the results go out
// to all machines; elsewhere the change is passed on by ChangeHP.
sLanFightResultData CLanFightObj::Hit(sLanFightData pFightData) {
    sLanFightResultData r = Outcome(pFightData);
    if (IsDead()) return r;
    const bool bServer = IsServer();
    // Damage from a buff neither provokes the fighter against its source nor raises the hit
    // callback.
    if (!pFightData.bAttackByBuff) {
        TakeOffence(CLanEntity::Find(pFightData.UID));
        if (bServer) SendToAll(&CLanFightObj::RpcHitCallback, pFightData);
    }
    // The words and look of the hit, as the single-player fighter shows them.
    bool bWeakPoint = false;
    // Captures by reference, so it describes the result as it stands when called; eResult,
    // bWeakPoint and the record must be final by then.
    const auto Text = [&](int nDamage) {
        return HitRules::FlyText(r.eResult, nDamage, pFightData.fChargePercent, pFightData.v3AttackDir, bWeakPoint,
                                 GetNode().Position());
    };
    if (!PassHitTriggers(pFightData, r, bWeakPoint)) {
        r.eResult = eFightResultEnum::GeDang;
        r.bSucc = false;
        if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
        FlyText(Text(0));
        return r;
    }
    if (HitRules::IsImmune(m_arrayAttackValidEnum, pFightData.nAttackEnum)) {
        // An immune target still counts as a successful hit, with no damage, unlike a blocked one.
        // Returning here also means that the blow's buffs are not rolled.
        r.bSucc = true;
        r.eResult = eFightResultEnum::MianYi;
        r.nDamageValue = 0;
        if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
        ShowFightText(Text(0));
        return r;
    }
    const int d = HitRules::Damage(pFightData.nAttackEnum, pFightData.nATK, pFightData.nDamageGain, m_listDefenseEnum);
    // Rolled before the points change and whatever the damage, so a blow that does 0 can still
    // leave a buff.
    if (!pFightData.szBuffString.empty()) RollOnHitBuffs(pFightData);
    // Set last, so buff damage is reported as such even if a weak point was found above.
    if (pFightData.bAttackByBuff) r.eResult = eFightResultEnum::Attack_Buff;
    // The blow's values are the sender's, and the least that an int holds has no negative in an int.
    const int nChange = d == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -d;
    if (bServer) {
        SendToAll(&CLanFightObj::RpcChangeHP, nChange);
    } else {
        ChangeHP(nChange);
    }
    // Only a normal hit for 0 shows no text; a weak point or buff hit shows its number even at 0.
    if (r.eResult != eFightResultEnum::Attack_Normal || d != 0) FlyText(Text(d));
    r.bSucc = true;
    r.nDamageValue = d;
    if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
    return r;
}

// Answers whether a blow would get past the hit areas, without changing points, rolling buffs or
// sending anything. The returned szTrigger names the area that was chosen.
sLanFightResultData CLanFightObj::ClientCheckHitValid(sLanFightData pFightData) {
    sLanFightResultData r = Outcome(pFightData);
    if (IsDead()) return r;
    bool bWeakPoint = false;
    r.bSucc = PassHitTriggers(pFightData, r, bWeakPoint);
    if (!r.bSucc) r.eResult = eFightResultEnum::GeDang;
    return r;
}

void CLanFightObj::RpcHitCallback(sLanFightData pFightData) {
    onHit(pFightData);
    OnHitVantorEvent();
}

void CLanFightObj::RpcHitSuccCallback(sLanFightData pFightData, sLanFightResultData pResultData) {
    onHitSucc(pFightData, pResultData);
    OnHitSuccVantorEvent();
}

// ---- camps, observers and group messages ----

// ---- the family's registry ----

sLanFightFamily::List sLanFightFamily::Enemies(const CLanFightObj& self, float /*fRadius*/) {
    // The radius is not applied, so the list holds enemies at any distance.
    return CLanFightObjGroup::GetByCampList(self.ListEnemyCamp());
}

sLanFightFamily::List sLanFightFamily::Around(const CLanFightObj& /*self*/, float /*fRadius*/,
                                              const std::vector<int>& /*listCamp*/) {
    // Neither the radius nor the camps narrow this list; it is the whole registry.
    return CLanFightObjGroup::GetAll();
}

const CLanFightObjGroup* sLanFightFamily::Registry() {
    // The data sits in Groups(); this constant only gives the caller an object to point to that
    // outlives the call.
    static constexpr CLanFightObjGroup kGroup;
    return &kGroup;
}

bool sLanFightFamily::MaySupport(const CLanFightObj& self) {
    return !self.IsLocalPlayer();
}

void CLanFightObj::FireGroupMsg(eMsg eMsg) {
    CLanFightObjGroup::FireGroupMsg(eMsg, this);
}

void CLanFightObj::CmdFireDeadGroupMsg() {
    FireGroupMsg(eMsg::Dead);
}

void CLanFightObj::OnGroupObserverChange(int nGroupID, int nCount) {
    // The signal reports every group, so others are filtered out. Only the host writes the count,
    // and the synced field brings it to the clients for IsFighting.
    if (IsServer() && nGroupID == groupID) m_nGroupObserverCountSync = nCount;
}

bool CLanFightObj::IsFighting() const {
    // One observer of the group is enough to count as fighting, even if this fighter is not in the
    // Fight state, and that also holds back its healing.
    return m_nGroupObserverCountSync >= 1 || GetState() == eState::Fight;
}

void CLanFightObj::RpcAddFightObj(std::uint32_t netID) {
    // The host registered the fighter itself in Active. Clients look it up by network id and skip
    // one that they do not know.
    if (IsServer()) return;
    if (CLanEntity* pEntity = CLanEntity::Find(netID); pEntity && pEntity->fightObj) {
        CLanFightObjGroup::AddFightObj(pEntity->fightObj.Get());
    }
}

void CLanFightObj::RpcRemoveFightObj(std::uint32_t netID) {
    if (IsServer()) return;
    if (CLanEntity* pEntity = CLanEntity::Find(netID); pEntity && pEntity->fightObj) {
        CLanFightObjGroup::RemoveFightObj(pEntity->fightObj.Get());
    }
}

engine::Signal<int, int>& CLanFightObjGroup::onGroupObserverChange() {
    return Groups().onGroupObserverChange;
}

void CLanFightObjGroup::AddFightObj(CLanFightObj* pFightObj) {
    Groups().registry.AddFightObj(pFightObj);
}

void CLanFightObjGroup::RemoveFightObj(CLanFightObj* pFightObj) {
    Groups().registry.RemoveFightObj(pFightObj);
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetAll() {
    return Groups().registry.GetAll();
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetByCampList(const std::vector<int>& listCamp) {
    return Groups().registry.GetByCampList(listCamp);
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetByGroup(int nGroupID) {
    return Groups().registry.GetByGroup(nGroupID);
}

void CLanFightObjGroup::AddGroupObserver(int nGroupID, engine::Uid UID) {
    Groups().registry.AddGroupObserver(nGroupID, UID);
}

void CLanFightObjGroup::RemoveGroupObserver(int nGroupID, engine::Uid UID) {
    Groups().registry.RemoveGroupObserver(nGroupID, UID);
}

int CLanFightObjGroup::GetGroupObserverCount(int nGroupID) {
    return Groups().registry.GetGroupObserverCount(nGroupID);
}

void CLanFightObjGroup::FireGroupMsg(CLanFightObj::eFightObjGroupMsg eMsg, CLanFightObj* pSource) {
    if (!pSource) return;
    // The registry picks the members from the source's group; each is told who sent the message.
    Groups().registry.FireGroupMsg(*pSource, [&](CLanFightObj& member) { member.OnGroupMsgCallback(eMsg, pSource); });
}

// The listeners stay: the creatures of the new place have subscribed before its scene manager resets the groups, and
// each one leaves when it is destroyed.
void CLanFightObjGroup::Reset() {
    Groups().registry.Clear();
}

}  // namespace LAN

// Builds the shared targeting code for this fighter type here. It stands outside LAN because an
// explicit instantiation has to be in a namespace that encloses the template.
template class TFightTargets<LAN::CLanFightObj, LAN::sLanFightFamily>;
