#include "lan/combat/fight_obj.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <ranges>

#include "combat/fight/fight_system.h"
#include "core/navmesh_util.h"
#include "data/tables/buff_config.h"
#include "engine/base/log.h"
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

constexpr int kMaxHPKey = 1;
constexpr int kCurHPKey = 2;
/// Activation runs these checks a moment later, once the other parts have come up.
constexpr float kSoon = 0.01f;

struct sGroups {
    engine::Signal<int, int> onGroupObserverChange;
    std::map<int, std::vector<engine::Ref<CLanFightObj>>> m_dicFightObj;
    std::map<int, std::vector<engine::Ref<CLanFightObj>>> m_dicFightObjGroup;
    std::map<int, std::vector<engine::Uid>> m_dicObserverGroup;
};

sGroups& Groups() {
    static sGroups groups;
    return groups;
}

void Drop(std::map<int, std::vector<engine::Ref<CLanFightObj>>>& dic, int nKey, CLanFightObj* p) {
    const auto it = dic.find(nKey);
    if (it == dic.end()) return;
    std::erase_if(it->second, [p](const auto& r) { return !r || r.Get() == p; });
    if (it->second.empty()) dic.erase(it);
}

std::vector<CLanFightObj*> Live(const std::vector<engine::Ref<CLanFightObj>>& list) {
    std::vector<CLanFightObj*> out;
    for (const auto& r : list) {
        if (r) out.push_back(r.Get());
    }
    return out;
}

engine::Vec2 Pos2(const engine::Node& node) {
    return engine::Vec2(node.Position());
}

CLanFightObj* FightOf(const CLanEntity* e) {
    return e ? e->fightObj.Get() : nullptr;
}

/// The sum of two hit-point values, kept within what an int holds.
int ClampedSum(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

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
    schema.Rpc("RpcUpdateHPPercent", &CLanFightObj::RpcUpdateHPPercent);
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
    if (CLanEntity* pEntity = entity()) m_pFSMPart = pEntity->FSMPart;
    if (!m_pFSMPart) m_pFSMPart = GetNode().Get<CLanFSMPart>();
    CLanFightObjGroup::onGroupObserverChange().Add(
        this, [this](int nGroupID, int nCount) { OnGroupObserverChange(nGroupID, nCount); });
    for (CLanFightHitTrigger* pTrigger : GetNode().GetAllInChildren<CLanFightHitTrigger>(engine::Inactive::Include)) {
        pTrigger->Initialized(this);
    }
}

void CLanFightObj::OnDestroyed() {
    CLanFightObjGroup::RemoveFightObj(this);
    CLanFightObjGroup::onGroupObserverChange().RemoveAll(this);
}

void CLanFightObj::OnStartServer() {
    m_dicCamp.Load(campID);
}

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
            m_fWatchingTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fHeatredTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fTargetTimer = engine::RandomFloat(0.5f, 1.5f);
            m_fCampTimer = engine::RandomFloat(0.5f, 1.5f);
        }
    }
    if (IsNetworkValid()) m_fSysncHPDelay = kSoon;
}

void CLanFightObj::ShutDown() {
    if (m_bWasServer) {
        ClearFightTargetData();
        CLanFightObjGroup::RemoveFightObj(this);
        // A host that is stopping, or an object that has left the network, has nobody left to tell.
        if (IsServer() && NetId() != 0) SendToAll(&CLanFightObj::RpcRemoveFightObj, NetId());
        m_fCheckDeadDelay = -1;
    }
    m_bActive = false;
}

bool CLanFightObj::IsDead() const {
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
    const auto Every = [fDt](float& fTimer, float fGap) {
        fTimer -= fDt;
        if (fTimer > 0) return false;
        fTimer += fGap;
        return true;
    };
    if (Every(m_fWatchingTimer, WATCHING_TICK_TIMEGAP)) TickFindWatching();
    if (m_bActive && Every(m_fHeatredTimer, HEATRED_UPDATE_TIMEGAP)) UpdateHeatredCycle();
    if (m_bActive && Every(m_fTargetTimer, TARGET_TICK_TIMEGAP)) TickFindTarget();
    if (m_bActive && Every(m_fCampTimer, CAMP_UPDATE_TIMEGAP)) UpdateCampCycle();
    if (!m_bActive) return;
    UpdateTimers(fDt);
    UpdateRegeneration(fDt);
}

// ---- hit points ----

CLanPropertyPart* CLanFightObj::Properties() const {
    const CLanEntity* pEntity = entity();
    return pEntity ? pEntity->propertyPart.Get() : nullptr;
}

int CLanFightObj::GetCurHP() const {
    CLanPropertyPart* p = Properties();
    return p ? p->GetValue(AfterCul, kCurHPKey, 100) : 100;
}

int CLanFightObj::GetMaxHP() const {
    CLanPropertyPart* p = Properties();
    return p ? p->GetValue(AfterCul, kMaxHPKey, 100) : 100;
}

float CLanFightObj::GetMaxHPGainPercent() const {
    CLanPropertyPart* p = Properties();
    const int nPercent = p ? p->GetValue(Percent, kMaxHPKey, 0) : 0;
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
    // A copy on a client that is not its player's own is only a picture: its change comes from the host.
    if (IsLocalPlayer()) {
        Send(&CLanFightObj::CmdChangeHP, hp);
    } else if (IsServer()) {
        SendToAll(&CLanFightObj::RpcChangeHP, hp);
    }
}

void CLanFightObj::CmdChangeHP(int hp) {
    SendToAll(&CLanFightObj::RpcChangeHP, hp);
}

void CLanFightObj::RpcChangeHP(int hp) {
    if (hp == 0 || !IsNetworkValid()) return;
    CLanPropertyPart* p = Properties();
    if (!p) return;
    const int c = p->GetValue(AfterCul, kCurHPKey, 0);
    const int m = p->GetValue(AfterCul, kMaxHPKey, 1);
    const int n = std::max(std::min(ClampedSum(c, hp), m), 0);
    if (n == c) return;
    p->SetValue(Original, kCurHPKey, n, true);
    onHPChange(static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(n) - c, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    if (hp < 0) m_regeneration.RestartDelay();
    SysncHP();
    if (n < 1) Die();
}

void CLanFightObj::Die() {
    ShutDown();
    onDead();
    OnDeadVantorEvent();
    if (IsLocalPlayer()) {
        Send(&CLanFightObj::CmdFireDeadGroupMsg);
    } else {
        FireGroupMsg(eMsg::Dead);
    }
}

void CLanFightObj::SysncHP() {
    CLanPropertyPart* p = Properties();
    if (!p) return;
    const int c = p->GetValue(AfterCul, kCurHPKey, 0);
    const int m = p->GetValue(AfterCul, kMaxHPKey, 1);
    if (c > m) p->SetValue(Original, kCurHPKey, m, true);
    UpdateHPPercent(m < 1 ? 0 : std::clamp(static_cast<float>(c) / static_cast<float>(m), 0.0f, 1.0f));
}

void CLanFightObj::UpdateHPPercent(float f) {
    m_fHPPercent = f;
    if (IsLocalPlayer()) {
        Send(&CLanFightObj::CmdUpdateHPPercent, f);
    } else if (IsServer()) {
        SendToAll(&CLanFightObj::RpcUpdateHPPercent, f);
    }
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
    if (CLanPropertyPart* p = Properties()) p->SetValue(Original, kCurHPKey, p->GetValue(AfterCul, kMaxHPKey, 1), true);
}

void CLanFightObj::RpcAddHPByQuitFight() {
    if (IsNetworkValid() && GetCurHPPercent() < 1) {
        AddHP(CRegeneration::Share(GetMaxHP()), false);
    }
}

void CLanFightObj::UpdateRegeneration(float fDt) {
    if (!m_bCanAddHP || IsFighting() || IsDead()) return m_regeneration.Reset();
    // The machine that runs the fighter tests whether it needs the healing when the call arrives.
    if (m_regeneration.Tick(fDt)) SendToAll(&CLanFightObj::RpcAddHPByQuitFight);
}

// ---- floating texts ----

void CLanFightObj::FlyText(engine::Vec3 v3Pos, eFightFlyTextEnum eEnum, const std::string& szText, bool bScalePercent,
                           float fScalePercent, eFightFlyTextHorDir eHorDir) {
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
    if (std::ranges::none_of(m_listPushTrigger, [trigger](const auto& r) { return r.Get() == trigger; })) {
        m_listPushTrigger.emplace_back(trigger);
    }
}

void CLanFightObj::ChangeDefenseEnumValue(int nKey, int nValue) {
    HitRules::ChangeDefense(m_listDefenseEnum, nKey, nValue);
}

CLanFightHitTrigger* CLanFightObj::ChooseHitTrigger(engine::Vec2 v2From) {
    CLanFightHitTrigger* pChosen = nullptr;
    for (const auto& pTrigger : m_listPushTrigger) {
        if (!pTrigger) continue;
        CLanFightHitTrigger* pBlocking = nullptr;
        if (!CLanFightUnit::CheckLOSWithFightCollider(v2From, Pos2(pTrigger->GetNode()), pBlocking, this)) continue;
        if (!pChosen || pTrigger->priority < pChosen->priority) pChosen = pTrigger.Get();
    }
    return pChosen;
}

void CLanFightObj::RollOnHitBuffs(const sLanFightData& data) {
    // "id=chance" pieces joined by "+"; reading stops at the first piece that is not one, keeping what came before.
    std::vector<std::pair<int, int>> listBuff;
    for (const auto piece : std::views::split(std::string_view(data.szBuffString), '+')) {
        const std::string_view szPiece(piece.begin(), piece.end());
        const auto at = szPiece.find('=');
        if (at == std::string_view::npos) break;
        int nID = 0, nChance = 0;
        const std::string_view szID = szPiece.substr(0, at), szChance = szPiece.substr(at + 1);
        const auto r1 = std::from_chars(szID.data(), szID.data() + szID.size(), nID);
        const auto r2 = std::from_chars(szChance.data(), szChance.data() + szChance.size(), nChance);
        if (r1.ec != std::errc{} || r1.ptr != szID.data() + szID.size() || r2.ec != std::errc{} ||
            r2.ptr != szChance.data() + szChance.size()) {
            break;
        }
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

sLanFightResultData CLanFightObj::Hit(sLanFightData pFightData) {
    sLanFightResultData r{.UID = pFightData.UID,
                          .UID_Hit = UID(),
                          .nCampID = pFightData.nCampID,
                          .v3AttackPos = pFightData.v3AttackPos,
                          .v3AttackDir = pFightData.v3AttackDir};
    if (IsDead()) return r;
    const bool bServer = IsServer();
    if (!pFightData.bAttackByBuff) {
        CLanEntity* pAttacker = CLanEntity::Find(pFightData.UID);
        CLanFightObj* pAttackerFight = FightOf(pAttacker);
        const int nAttackerCamp = pAttackerFight ? pAttackerFight->campID : 0;
        if (pAttacker && !m_dicCamp.IsFriend(nAttackerCamp)) {
            m_fQuitFightTimeCount = 0;
            FireGroupMsg(eMsg::ResetQuitFightTime);
            const eState s = GetState();
            m_dicTarget.OnHitBy(*pAttacker);
            AddTargetPassively(*pAttacker, s);
        }
        if (bServer) SendToAll(&CLanFightObj::RpcHitCallback, pFightData);
    }
    // The words and look of the hit, as the single-player fighter shows them.
    bool bWeakPoint = false;
    const auto Text = [&](int nDamage) {
        return HitRules::FlyText(r.eResult, nDamage, pFightData.fChargePercent, pFightData.v3AttackDir, bWeakPoint,
                                 GetNode().Position());
    };
    if (!m_listPushTrigger.empty()) {
        CLanFightHitTrigger* pChosen = ChooseHitTrigger(pFightData.v3AttackPos);
        if (!pChosen) {
            ClearHitTrigger();
            r.eResult = eFightResultEnum::GeDang;
            r.bSucc = false;
            if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
            FlyText(Text(0));
            return r;
        }
        r.szTrigger = pChosen->GetNode().Name();
        pFightData = pChosen->Hit(pFightData);
        if (pChosen->isWeakness && !pChosen->isCollider) {
            bWeakPoint = true;
            r.eResult = eFightResultEnum::Attack_Weakness;
        }
        ClearHitTrigger();
    }
    if (HitRules::IsImmune(m_arrayAttackValidEnum, pFightData.nAttackEnum)) {
        r.bSucc = true;
        r.eResult = eFightResultEnum::MianYi;
        r.nDamageValue = 0;
        if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
        ShowFightText(Text(0));
        return r;
    }
    const int d = HitRules::Damage(pFightData.nAttackEnum, pFightData.nATK, pFightData.nDamageGain, m_listDefenseEnum);
    if (!pFightData.szBuffString.empty()) RollOnHitBuffs(pFightData);
    if (pFightData.bAttackByBuff) r.eResult = eFightResultEnum::Attack_Buff;
    // The blow's values are the sender's, and the least that an int holds has no negative in an int.
    const int nChange = d == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -d;
    if (bServer) {
        SendToAll(&CLanFightObj::RpcChangeHP, nChange);
    } else {
        ChangeHP(nChange);
    }
    if (r.eResult != eFightResultEnum::Attack_Normal || d != 0) FlyText(Text(d));
    r.bSucc = true;
    r.nDamageValue = d;
    if (bServer) SendToAll(&CLanFightObj::RpcHitSuccCallback, pFightData, r);
    return r;
}

sLanFightResultData CLanFightObj::ClientCheckHitValid(sLanFightData pFightData) {
    sLanFightResultData r{.UID = pFightData.UID,
                          .UID_Hit = UID(),
                          .nCampID = pFightData.nCampID,
                          .v3AttackPos = pFightData.v3AttackPos,
                          .v3AttackDir = pFightData.v3AttackDir};
    if (IsDead()) return r;
    r.bSucc = true;
    if (!m_listPushTrigger.empty()) {
        CLanFightHitTrigger* pChosen = ChooseHitTrigger(pFightData.v3AttackPos);
        ClearHitTrigger();
        if (!pChosen) {
            r.bSucc = false;
            r.eResult = eFightResultEnum::GeDang;
            return r;
        }
        pFightData = pChosen->Hit(pFightData);
        r.szTrigger = pChosen->GetNode().Name();
        if (pChosen->isWeakness && !pChosen->isCollider) r.eResult = eFightResultEnum::Attack_Weakness;
    }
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

// ---- targets, hatred, watching and support ----

eState CLanFightObj::GetState() const {
    if (!m_dicTarget.empty() || m_pCurSupport) return eState::Fight;
    if (m_pCurWatching) return eState::Watching;
    return eState::Idle;
}

float CLanFightObj::Target_SearchR() const {
    return GetState() == eState::Fight ? target_searchR_Fight : target_searchR;
}

engine::Vec2 CLanFightObj::TerritoryCentre() const {
    return pTerritory ? Pos2(pTerritory->GetNode()) : Pos2(GetNode());
}

float CLanFightObj::TerritoryRadius() const {
    return pTerritory ? pTerritory->fRadius : 1.0f;
}

float CLanFightObj::DistanceTo(const CLanEntity& e) const {
    return glm::distance(Pos2(GetNode()), Pos2(e.GetNode()));
}

void CLanFightObj::ShowFightObjects(bool bShow) {
    for (const auto& pNode : listFightStateActiveGameObj) {
        if (pNode && pNode->IsActiveSelf() != bShow) pNode->SetActive(bShow);
    }
}

void CLanFightObj::TickChangeState(eState eOld) {
    const eState n = GetState();
    ShowFightObjects(n == eState::Fight);
    if (n == eOld) return;
    if (n == eState::Fight) {
        FireGroupMsg(eMsg::StartFight);
    } else if (eOld == eState::Fight) {
        FireGroupMsg(eMsg::QuitFight);
    }
    onStateExit(eOld);
    onStateEnter(n);
}

void CLanFightObj::TickFindTarget() {
    if (!m_bActive || m_nLockFindTarget > 0) return;
    const eState s = GetState();
    if (target_canBeSearch || m_pCurTarget || m_pCurSupport) {
        for (CLanFightObj* pOther : CLanFightObjGroup::GetByCampList(ListEnemyCamp())) {
            CLanEntity* e = pOther->entity();
            if (!e || pOther == this) continue;
            if (glm::distance(Pos2(GetNode()), Pos2(pOther->GetNode())) > Target_SearchR()) continue;
            if (!CNavmeshUtil::CheckLOS(Pos2(GetNode()), Pos2(pOther->GetNode()))) continue;
            if (m_dicTarget.contains(e->UID())) continue;
            const eState t = pOther->GetState();
            if (t != eState::Fight && !pOther->target_canBeSearch) continue;
            if (!target_canBeSearch && !(t == eState::Fight && s == eState::Fight)) continue;
            m_dicTarget.Enter(*e);
        }
    }
    if (m_dicTarget.empty()) {
        for (CLanFightObj* pMate : CLanFightObjGroup::GetByGroup(groupID)) {
            if (pMate->GetObserverCount() > 0) {
                TickFindSupport();
                return;
            }
        }
        RemoveCurSupport();
        return;
    }
    const engine::Vec2 v2Centre = TerritoryCentre();
    const float fRadius = TerritoryRadius();
    float fBest = std::numeric_limits<float>::lowest();
    CLanEntity* pBest = nullptr;
    std::vector<engine::Uid> listKey;
    for (const auto& [UID, node] : m_dicTarget) listKey.push_back(UID);
    for (const engine::Uid key : listKey) {
        const auto it = m_dicTarget.find(key);
        if (it == m_dicTarget.end()) continue;
        CLanEntity* e = it->second.pEntity.Get();
        CLanFightObj* pOther = FightOf(e);
        if (!e || !pOther || !pOther->IsActive() || !e->GetNode().IsActiveInHierarchy() || pOther->IsDead()) {
            m_dicTarget.erase(it);
            continue;
        }
        const float d = glm::distance(Pos2(e->GetNode()), v2Centre);
        if (d > fRadius &&
            (s != eState::Fight || blockQuitFightTime == 0 || m_fQuitFightTimeCount > blockQuitFightTime)) {
            m_dicTarget.erase(it);
            continue;
        }
        if (e == m_pCurTarget.Get() && !engine::Contains(m_listObserver, e->UID()) &&
            CLanFightObjGroup::GetGroupObserverCount(groupID) == 0 &&
            CLanFightObjGroup::GetGroupObserverCount(pOther->groupID) == 0) {
            m_dicTarget.erase(it);
            continue;
        }
        const float fScore =
            DHatred::TargetScore(it->second.nHeatred, DistanceTo(*e), pOther->GetObserverCount(), target_k1, target_k2);
        if (fScore > fBest) {
            fBest = fScore;
            pBest = e;
        }
    }
    if (m_pCurTarget) {
        if (!pBest) {
            RemoveCurTarget();
            TickFindSupport();
            TickChangeState(s);
            return;
        }
        if (pBest->UID() == m_pCurTarget->UID()) return;
    } else if (!pBest) {
        return;
    }
    RemoveCurSupport();
    SetCurTarget(*pBest);
    TickChangeState(s);
}

void CLanFightObj::SetCurTarget(CLanEntity& e) {
    const bool bFirst = !m_pCurTarget;
    if (!bFirst && m_pCurTarget->UID() != e.UID()) {
        if (CLanFightObj* pOld = FightOf(m_pCurTarget.Get())) pOld->RemoveObserver(entity());
    }
    m_pCurTarget = &e;
    m_dicTarget.OnTargetSet(e, bFirst);
    if (bFirst) {
        onTargetFirstSet(&e);
    } else {
        onTargetChange(&e);
    }
    if (CLanFightObj* pNew = FightOf(&e)) pNew->AddObserver(entity());
}

void CLanFightObj::RemoveCurTarget() {
    if (!m_pCurTarget) return;
    if (CLanFightObj* pOld = FightOf(m_pCurTarget.Get())) pOld->RemoveObserver(entity());
    m_pCurTarget = nullptr;
    onTargetRemove();
}

void CLanFightObj::SetCurTargetStraightly(CLanEntity* pEntity) {
    if (!pEntity) return;
    const eState s = GetState();
    m_fQuitFightTimeCount = 0;
    SetCurTarget(*pEntity);
    TickChangeState(s);
}

void CLanFightObj::AddTargetPassively(CLanEntity& e, eState eOld) {
    const CLanFightObj* pOther = FightOf(&e);
    const int nCamp = pOther ? pOther->campID : 0;
    m_dicCamp.Provoke(nCamp);
    if (m_dicCamp.IsFriend(nCamp)) return;
    m_dicTarget.Enter(e);
    TickFindTarget();
    TickChangeState(eOld);
}

void CLanFightObj::TryRemoveTargetFromDic(CLanEntity* pEntity) {
    if (!pEntity) return;
    if (pEntity == m_pCurTarget.Get()) {
        const eState s = GetState();
        m_dicTarget.erase(pEntity->UID());
        RemoveCurTarget();
        TickChangeState(s);
    } else {
        m_dicTarget.erase(pEntity->UID());
    }
}

void CLanFightObj::ForceQuitFight() {
    const eState s = GetState();
    ClearFightTargetData();
    for (CLanFightObj* pOther : CLanFightObjGroup::GetAll()) pOther->TryRemoveTargetFromDic(entity());
    TickChangeState(s);
}

void CLanFightObj::ClearFightTargetData() {
    RemoveCurTarget();
    RemoveCurWatching();
    RemoveCurSupport();
    m_dicTarget.clear();
    m_fQuitFightTimeCount = 0;
    ShowFightObjects(false);
}

float CLanFightObj::GetQuitFightProgress() const {
    // A target may not stay outside at all when the time is 0: nothing of the grace is left.
    if (blockQuitFightTime <= 0) return 0;
    return std::max(0.0f, 1 - m_fQuitFightTimeCount / blockQuitFightTime);
}

void CLanFightObj::TickFindSupport() {
    if (!m_bActive || IsLocalPlayer()) return;
    const eState s = GetState();
    CLanEntity* pBest = nullptr;
    float fBest = 0;
    for (CLanFightObj* pMate : CLanFightObjGroup::GetByGroup(groupID)) {
        if (pMate == this || pMate->m_dicTarget.empty() || !pMate->entity()) continue;
        const float fScore = DHatred::SupportScore(pMate->GetObserverCount(), DistanceTo(*pMate->entity()), support_k);
        if (!pBest || fScore > fBest) {
            fBest = fScore;
            pBest = pMate->entity();
        }
    }
    if (m_pCurSupport) {
        if (!pBest) {
            RemoveCurSupport();
        } else if (pBest->UID() != m_pCurSupport->UID()) {
            SetCurSupport(*pBest);
        }
        return;
    }
    if (pBest) {
        SetCurSupport(*pBest);
        TickChangeState(s);
    }
}

void CLanFightObj::SetCurSupport(CLanEntity& e) {
    const bool bFirst = !m_pCurSupport;
    m_pCurSupport = &e;
    if (const CLanFightObj* pMate = FightOf(&e)) m_dicCamp.AdoptProvoked(pMate->m_dicCamp);
    if (bFirst) {
        onSupportFirstSet(&e);
    } else {
        onSupportChange(&e);
    }
    TickFindTarget();
}

void CLanFightObj::RemoveCurSupport() {
    if (!m_pCurSupport) return;
    m_pCurSupport = nullptr;
    onSupportRemove();
}

void CLanFightObj::TickFindWatching() {
    if (watching_searchR == 0 || !pTerritory) return;
    const eState s = GetState();
    if (s == eState::Fight) {
        m_pCurWatching = nullptr;
        return;
    }
    const engine::Vec2 v2Centre = TerritoryCentre();
    CLanEntity* pCandidate = nullptr;
    float fClosest = 0;
    for (CLanFightObj* pOther : CLanFightObjGroup::GetAll()) {
        CLanEntity* e = pOther->entity();
        if (!e || pOther == this || !pOther->target_canBeSearch || !m_dicCamp.IsWatched(pOther->campID)) continue;
        const engine::Vec2 v2Other = Pos2(pOther->GetNode());
        if (glm::distance(v2Other, v2Centre) > TerritoryRadius()) continue;
        if (!CNavmeshUtil::CheckLOS(Pos2(GetNode()), v2Other)) continue;
        const float d = DistanceTo(*e);
        if (d > watching_searchR) continue;
        if (!pCandidate || d < fClosest) {
            fClosest = d;
            pCandidate = e;
        }
    }
    CLanEntity* w = m_pCurWatching.Get();
    if (!w) {
        if (!pCandidate) return;
        m_fQuitWatchingTimeCount = 0;
        SetCurWatching(pCandidate);
        TickChangeState(s);
        return;
    }
    const CLanFightObj* pW = FightOf(w);
    if ((pW && pW->IsDead()) ||
        (watching_eType == eWatchingReduceType::Time && m_fQuitWatchingTimeCount >= watching_reduceTime) ||
        (watching_eType == eWatchingReduceType::Distance && DistanceTo(*w) > watching_searchR)) {
        RemoveCurWatching();
        TickChangeState(s);
        return;
    }
    if (pCandidate != w) {
        RemoveCurWatching();
        SetCurWatching(pCandidate);
    }
}

void CLanFightObj::SetCurWatching(CLanEntity* e) {
    const bool bFirst = !m_pCurWatching;
    m_pCurWatching = e;
    if (CLanFightObj* pOther = FightOf(e)) pOther->AddWatchingObserver(entity());
    if (bFirst) {
        onWatchingFirstSet(e);
    } else {
        onWatchingChange(e);
    }
}

void CLanFightObj::RemoveCurWatching() {
    if (!m_pCurWatching) return;
    if (CLanFightObj* pOther = FightOf(m_pCurWatching.Get())) pOther->RemoveWatchingObserver(entity());
    m_pCurWatching = nullptr;
    onWatchingRemove();
}

float CLanFightObj::GetWatchingProgress() const {
    if (!m_pCurWatching || watching_searchR == 0) return 0;
    if (watching_eType == eWatchingReduceType::Distance) {
        const float d = DistanceTo(*m_pCurWatching);
        return 1 - (d - target_searchR) / std::max(watching_searchR - target_searchR, 0.01f);
    }
    return watching_reduceTime == 0 ? 0 : 1 - m_fQuitWatchingTimeCount / watching_reduceTime;
}

void CLanFightObj::UpdateTimers(float fDt) {
    const eState s = GetState();
    const engine::Vec2 v2Centre = TerritoryCentre();
    if (s == eState::Watching && m_pCurWatching) {
        CLanEntity* w = m_pCurWatching.Get();
        const CLanFightObj* pW = FightOf(w);
        const auto it = pW ? m_dicCamp.find(pW->campID) : m_dicCamp.end();
        if (it != m_dicCamp.end() && it->second.eCurCamp != eCampEnum::Friend) {
            if (DistanceTo(*w) < Target_SearchR()) TickFindTarget();
            if (watching_eType == eWatchingReduceType::Time && pTerritory && m_pCurWatching.Get() == w) {
                if (glm::distance(Pos2(w->GetNode()), v2Centre) > TerritoryRadius()) {
                    m_fQuitWatchingTimeCount += fDt;
                    if (m_fQuitWatchingTimeCount >= watching_reduceTime) TickFindWatching();
                } else {
                    m_fQuitWatchingTimeCount = 0;
                }
            }
        }
    } else if (s == eState::Fight && blockQuitFightTime > 0 && pTerritory && m_pCurTarget) {
        if (glm::distance(Pos2(m_pCurTarget->GetNode()), v2Centre) > TerritoryRadius()) {
            m_fQuitFightTimeCount += fDt;
            if (m_fQuitFightTimeCount >= blockQuitFightTime) TickFindTarget();
        } else {
            m_fQuitFightTimeCount = 0;
        }
    }
}

// ---- camps, observers and group messages ----

void CLanFightObj::UpdateCampCycle() {
    std::vector<int> listFought;
    for (const auto& [UID, node] : m_dicTarget) {
        if (const CLanFightObj* pOther = FightOf(node.pEntity.Get())) listFought.push_back(pOther->campID);
    }
    m_dicCamp.CalmDown(listFought);
}

void CLanFightObj::AddObserver(CLanEntity* pEntity) {
    if (!pEntity) return;
    if (groupID != 0) CLanFightObjGroup::AddGroupObserver(groupID, pEntity->UID());
    if (!engine::Contains(m_listObserver, pEntity->UID())) {
        m_listObserver.push_back(pEntity->UID());
        AddTargetPassively(*pEntity, GetState());
    }
}

void CLanFightObj::RemoveObserver(CLanEntity* pEntity) {
    if (!pEntity) return;
    std::erase(m_listObserver, pEntity->UID());
    m_dicTarget.Forgive(pEntity->UID());
    if (groupID != 0) CLanFightObjGroup::RemoveGroupObserver(groupID, pEntity->UID());
}

void CLanFightObj::AddWatchingObserver(CLanEntity* pEntity) {
    if (!pEntity) return;
    engine::AddOnce(m_listWatchingObserver, pEntity->UID());
    onWatchingObserverAdd(pEntity);
}

void CLanFightObj::RemoveWatchingObserver(CLanEntity* pEntity) {
    if (!pEntity || !engine::Contains(m_listWatchingObserver, pEntity->UID())) return;
    onWatchingObserverRemove(pEntity);
    std::erase(m_listWatchingObserver, pEntity->UID());
}

void CLanFightObj::FireGroupMsg(eMsg eMsg) {
    CLanFightObjGroup::FireGroupMsg(eMsg, this);
}

void CLanFightObj::CmdFireDeadGroupMsg() {
    FireGroupMsg(eMsg::Dead);
}

void CLanFightObj::OnGroupMsgCallback(eMsg eMsg, CLanFightObj* pSource) {
    if (eMsg == eMsg::ResetQuitFightTime) {
        m_fQuitFightTimeCount = 0;
        return;
    }
    const eState s = GetState();
    if (s == eState::Fight) {
        if (eMsg != eMsg::Dead && eMsg != eMsg::QuitFight) return;
        if (!pSource || !m_pCurSupport || pSource->entity() != m_pCurSupport.Get()) return;
        TickFindTarget();
        if (m_pCurTarget) return;
        TickFindSupport();
        TickChangeState(eState::Fight);
    } else if (eMsg == eMsg::StartFight) {
        m_fQuitFightTimeCount = 0;
        TickFindSupport();
        TickChangeState(s);
    }
}

void CLanFightObj::OnGroupObserverChange(int nGroupID, int nCount) {
    if (IsServer() && nGroupID == groupID) m_nGroupObserverCountSync = nCount;
}

bool CLanFightObj::IsFighting() const {
    return m_nGroupObserverCountSync >= 1 || GetState() == eState::Fight;
}

void CLanFightObj::RpcAddFightObj(std::uint32_t netID) {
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
    if (!pFightObj) return;
    engine::AddOnce(Groups().m_dicFightObj[pFightObj->campID], pFightObj);
    if (pFightObj->groupID != 0) engine::AddOnce(Groups().m_dicFightObjGroup[pFightObj->groupID], pFightObj);
}

void CLanFightObjGroup::RemoveFightObj(CLanFightObj* pFightObj) {
    if (!pFightObj) return;
    Drop(Groups().m_dicFightObj, pFightObj->campID, pFightObj);
    if (pFightObj->groupID != 0) Drop(Groups().m_dicFightObjGroup, pFightObj->groupID, pFightObj);
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetAll() {
    std::vector<CLanFightObj*> all;
    for (const auto& [nCamp, list] : Groups().m_dicFightObj) std::ranges::copy(Live(list), std::back_inserter(all));
    return all;
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetByCampList(const std::vector<int>& listCamp) {
    std::vector<CLanFightObj*> found;
    for (const int nCamp : listCamp) {
        if (const auto it = Groups().m_dicFightObj.find(nCamp); it != Groups().m_dicFightObj.end()) {
            std::ranges::copy(Live(it->second), std::back_inserter(found));
        }
    }
    return found;
}

std::vector<CLanFightObj*> CLanFightObjGroup::GetByGroup(int nGroupID) {
    const auto it = Groups().m_dicFightObjGroup.find(nGroupID);
    return it == Groups().m_dicFightObjGroup.end() ? std::vector<CLanFightObj*>{} : Live(it->second);
}

void CLanFightObjGroup::AddGroupObserver(int nGroupID, engine::Uid UID) {
    if (nGroupID == 0) return;
    auto& list = Groups().m_dicObserverGroup[nGroupID];
    engine::AddOnce(list, UID);
    onGroupObserverChange()(nGroupID, static_cast<int>(list.size()));
}

void CLanFightObjGroup::RemoveGroupObserver(int nGroupID, engine::Uid UID) {
    auto& dic = Groups().m_dicObserverGroup;
    const auto it = dic.find(nGroupID);
    if (it == dic.end()) return;
    std::erase(it->second, UID);
    const int nCount = static_cast<int>(it->second.size());
    if (nCount == 0) dic.erase(it);
    onGroupObserverChange()(nGroupID, nCount);
}

int CLanFightObjGroup::GetGroupObserverCount(int nGroupID) {
    const auto it = Groups().m_dicObserverGroup.find(nGroupID);
    return it == Groups().m_dicObserverGroup.end() ? 0 : static_cast<int>(it->second.size());
}

void CLanFightObjGroup::FireGroupMsg(CLanFightObj::eFightObjGroupMsg eMsg, CLanFightObj* pSource) {
    if (!pSource || pSource->groupID == 0) return;
    const auto& dic = Groups().m_dicFightObjGroup;
    for (std::size_t i = 0;; ++i) {
        const auto it = dic.find(pSource->groupID);
        if (it == dic.end() || i >= it->second.size()) return;
        engine::Ref<CLanFightObj> pMember = it->second[i];
        if (pMember && pMember->UID() != pSource->UID()) pMember->OnGroupMsgCallback(eMsg, pSource);
    }
}

void CLanFightObjGroup::Reset() {
    Groups().onGroupObserverChange.Clear();
    Groups().m_dicFightObj.clear();
    Groups().m_dicFightObjGroup.clear();
    Groups().m_dicObserverGroup.clear();
}

}  // namespace LAN
