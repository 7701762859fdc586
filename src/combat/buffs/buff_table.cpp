/*
 * Carries out the rules for adding, restoring and ending an entity's buffs, and tells listeners of
 * it. An add passes the hindering, covering and cancelling rules, then either resets the live buff
 * or starts a new one, which is stored only after its effects have begun. Effects and actions can
 * call back into the table at nearly every step, so buffs are looked up again after such calls and
 * lists are copied before they are walked. Saved records follow adds and removals, but dropping
 * the buffs leaves them in place for a later restore.
 */
#include "combat/buffs/buff_table.h"

#include "combat/buffs/buff_system.h"
#include "combat/fight/fight_ui_system.h"
#include "data/language_mgr.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/node.h"
#include "story/action_factory.h"

namespace {

constexpr int kTextBuffResisted = 5005;

}  // namespace

bool CBuffTable::AddBuff(int nBuffID, const CBuffTrigger& trigger) {
    // Id 0 stands for no buff, so a row without a `nBuffAfterCancel` ends quietly here.
    if (nBuffID == 0) return false;
    const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
    if (!pConfig) {
        engine::LogError("AddBuff 非法的 ID = {}", nBuffID);
        return false;
    }
    // Comes before covering and cancelling, so a hindered add removes nothing.
    if (IsHindered(*pConfig)) return false;
    for (const int nCoveredID : pConfig->vecCoverBuffID) RemoveBuff(nCoveredID);
    if (CancelsOut(*pConfig)) {
        // The replacement keeps the same trigger, but the result stays false even if it is added.
        AddBuff(pConfig->nBuffAfterCancel, trigger);
        return false;
    }

    // If buff 7 adds 8 as it starts and 8 adds 7, then 7 is not stored yet, so the step {7, false}
    // comes up again and is refused. Starting and adding again are separate steps, so one may lead
    // to the other.
    const sAddInProgress step{nBuffID, HaveBuff(nBuffID)};
    if (std::ranges::find(m_listAdding, step) != m_listAdding.end()) {
        engine::LogError("Buff {} adds itself without end", nBuffID);
        return false;
    }
    if (step.bReAdd) {
        ReAdd(nBuffID, trigger);
    } else if (auto pBuff = Start(*pConfig, trigger)) {
        Keep(std::move(pBuff));
    }
    return true;
}

bool CBuffTable::CanAddBuff(int nBuffID, bool& bFlowTip) const {
    bFlowTip = false;
    // The first hindering buff, in order of arrival, alone decides about the tip.
    for (const auto& [nLiveID, pBuff] : m_dicBuff) {
        if (!pBuff->GetConfig()->CanHinder(nBuffID)) continue;
        bFlowTip = !pBuff->GetConfig()->bHinderNotTip;
        return false;
    }
    return true;
}

bool CBuffTable::IsHindered(const sBuffConfig& config) const {
    bool bFlowTip = false;
    if (CanAddBuff(config.nID, bFlowTip)) return false;
    if (bFlowTip) {
        ShowFightText({.eEnum = eFightFlyTextEnum::ResistBuff,
                       .szText = Tr(kTextBuffResisted, config.Name()),
                       .v3StartPos = OwnerNode().Position()});
    }
    return true;
}

bool CBuffTable::CancelsOut(const sBuffConfig& config) {
    bool bCancelled = false;
    // Goes through the whole list without stopping at the first match, so one add can remove
    // several buffs.
    for (const int nBuffID : config.vecCancelBuffID) {
        bCancelled |= HaveBuff(nBuffID);
        RemoveBuff(nBuffID);
    }
    return bCancelled;
}

// The caller must hold the result in a local: its end takes the step off the list. Steps nest, so
// the last entry is the caller's own. The deduced return type needs this body to stand above its
// callers.
auto CBuffTable::BeginStep(sAddInProgress step) {
    m_listAdding.push_back(step);
    return engine::ScopeExit([this] { m_listAdding.pop_back(); });
}

void CBuffTable::ReAdd(int nBuffID, const CBuffTrigger& trigger) {
    const auto step = BeginStep({nBuffID, true});
    // Not null, as `AddBuff` has just found the buff live and nothing has run since.
    GetBuff(nBuffID)->Reset(trigger);
    onBuffReset(nBuffID);
    // Its reset may have added a buff that covers it.
    if (const CBuff* pBuff = GetBuff(nBuffID)) OnBuffReAdded(*pBuff);
    Events::Fire(eMSG::Entity_ResetBuff, eMSG::sEntity_ResetBuff{OwnerUID(), nBuffID});
}

engine::Owned<CBuff> CBuffTable::Start(const sBuffConfig& config, const CBuffTrigger& trigger) {
    const auto step = BeginStep({config.nID, false});
    auto pBuff = CBuff::create(config.nID, *this, trigger);
    RunActions(config.listStartAction);
    // The buff is not in the table yet, so its effects can't find it there by id.
    pBuff->Active();
    if (config.TimeType != sBuffConfig::eTimeType::Once) return pBuff;

    pBuff->ShutDown();
    pBuff->Release();
    return nullptr;
}

void CBuffTable::Keep(engine::Owned<CBuff> pBuff) {
    const int nBuffID = pBuff->GetConfig()->nID;
    // A record that exists already stays as it is, and no event is needed because this table is
    // the one adding.
    if (const auto& pSystem = Systems().buffSystem) pSystem->AddBuff(OwnerCustomID(), nBuffID, Clock::Now(), false);
    // False when the buff's own start has led to the same id being stored; that one has been
    // announced already.
    if (!SetBuff(std::move(pBuff))) return;
    Events::Fire(eMSG::Entity_AddBuff, eMSG::sEntity_AddBuff{OwnerUID(), nBuffID});
    onBuffAdd(nBuffID);
    if (const CBuff* pStored = GetBuff(nBuffID)) OnBuffStored(*pStored);
}

bool CBuffTable::SetBuff(engine::Owned<CBuff> pBuff) {
    const int nBuffID = pBuff->GetConfig()->nID;
    if (HaveBuff(nBuffID)) {
        // The live buff wins. The newcomer may be running, so its effects are ended before it is
        // let go.
        pBuff->ShutDown();
        pBuff->Release();
        return false;
    }
    m_dicBuff[nBuffID] = std::move(pBuff);
    return true;
}

void CBuffTable::RemoveBuff(int nBuffID) {
    CBuff* pBuff = GetBuff(nBuffID);
    if (!pBuff) return;
    // The buff is still in the table here, so its last effects and actions can look it up.
    pBuff->ShutDown();
    // Its last effects and actions may have removed it already.
    if (!pBuff->IsAlive()) return;

    pBuff->Release();
    // Erased before anyone is told, so a listener finds the buff gone and may add it again.
    m_dicBuff.erase(nBuffID);
    if (const auto& pSystem = Systems().buffSystem) pSystem->RemoveBuff(OwnerCustomID(), nBuffID, false);
    Events::Fire(eMSG::Entity_RemoveBuff, eMSG::sEntity_RemoveBuff{OwnerUID(), nBuffID});
    onBuffRemove(nBuffID);
    OnBuffRemoved(nBuffID);
}

CBuff* CBuffTable::GetBuff(int nBuffID) const {
    const auto* ppBuff = m_dicBuff.Find(nBuffID);
    return ppBuff ? ppBuff->Get() : nullptr;
}

std::vector<CBuff*> CBuffTable::GetAllBuff(bool bOnlyShow) const {
    std::vector<CBuff*> listBuff;
    for (const auto& [nBuffID, pBuff] : m_dicBuff) {
        if (!bOnlyShow || pBuff->GetConfig()->bShow) listBuff.push_back(pBuff.Get());
    }
    return listBuff;
}

CBuffSystemData* CBuffTable::FindRecord(int nBuffID) const {
    const auto& pSystem = Systems().buffSystem;
    return pSystem ? pSystem->GetBuff(OwnerCustomID(), nBuffID) : nullptr;
}

void CBuffTable::RecordBuffCycle(int nBuffID, int nCurCycle) {
    if (auto* pRecord = FindRecord(nBuffID)) pRecord->SetCycle(nCurCycle);
}

void CBuffTable::RecordAddedGameTime(int nBuffID, int nAddedGameTime) {
    if (auto* pRecord = FindRecord(nBuffID)) pRecord->SetAddedGameTime(nAddedGameTime);
}

void CBuffTable::RecordBuffNum(int nBuffID, int nCurNum) {
    if (auto* pRecord = FindRecord(nBuffID)) pRecord->SetNum(nCurNum);
}

void CBuffTable::RunActions(const std::vector<int>& listGroupID) const {
    for (const int nGroupID : listGroupID) CActionFactory::Instance().ExActionGroup(OwnerUID(), nGroupID);
}

void CBuffTable::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pRemoved = sData.Get<eMSG::sBuffSystem_RemoveBuff>();
    // The event reaches the table of any listening owner, hence the check of the character. The
    // record is already gone by now.
    if (pRemoved && pRemoved->nCustomID == OwnerCustomID()) RemoveBuff(pRemoved->nBuffID);
}

void CBuffTable::RestoreBuffs() {
    if (const auto& pSystem = Systems().buffSystem; pSystem && OwnerCustomID() != 0) {
        Events::Sub(this, eMSG::BuffSystem_RemoveBuff);
        // Done before the list is read, so no buff is rebuilt from a record whose time ran out
        // while the owner was away.
        pSystem->CheckValid(OwnerCustomID());
        for (const CBuffSystemData* pRecord : pSystem->GetBuffList(OwnerCustomID())) {
            const int nBuffID = pRecord->pConfig()->nID;
            auto pBuff = CBuff::create(nBuffID, *this, {});
            // The saved counts go in before activation; a buff that is already live keeps its own.
            if (pBuff && SetBuff(std::move(pBuff)))
                GetBuff(nBuffID)->SetDBData(pRecord->nCurCycle(), pRecord->nCurNum());
        }
    }
    // A second pass, so that effects start with all restored buffs in the table. It also serves
    // owners without records, and one buff's start may remove another, hence the check.
    for (CBuff* pBuff : GetAllBuff(false)) {
        if (pBuff->IsAlive()) pBuff->Active();
    }
}

void CBuffTable::DropBuffs() {
    for (CBuff* pBuff : GetAllBuff(false)) pBuff->ShutDown();
    // The table is emptied before the buffs are let go, so nothing can reach a released one
    // through it.
    for (const auto& [nBuffID, pBuff] : std::exchange(m_dicBuff, {})) {
        // For those that the others' last actions have added.
        pBuff->ShutDown();
        pBuff->Release();
    }
    Events::UnSub(this, eMSG::BuffSystem_RemoveBuff);
}

void CBuffTable::RemoveBuffsOfTheLiving() {
    for (const CBuff* pBuff : GetAllBuff(false)) {
        // Unlike `DropBuffs`, this forgets the saved record too, so the buff does not come back
        // with the next restore.
        if (!pBuff->GetConfig()->bKeepWhenDead) RemoveBuff(pBuff->GetConfig()->nID);
    }
}
