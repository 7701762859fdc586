/*
 * Runs one buff on its owner, from its configuration row to its release. Activation starts the
 * counting and the effects first, then sound, actions and display; ShutDown undoes them, and
 * Release lets the effects go. The clock advances the cycle count, and a buff that reaches its
 * limit asks the table to remove it instead of ending itself. Effects may end the buff or its
 * owner while they run, so steps that follow them check both again.
 */
#include "combat/buffs/buff.h"

#include <cstdint>

#include "combat/buffs/buff_table.h"
#include "core/asset_mgr.h"
#include "core/inte.h"
#include "engine/base/log.h"
#include "engine/render/particles.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"
#include "presentation/audio_mgr.h"

namespace {

using eTimeType = sBuffConfig::eTimeType;

constexpr int kGapClockID = 1;
constexpr int kChangeClockID = 0;
/// Long enough for the last particle of a display to fade.
constexpr float kDisplayLingerSeconds = 30;

/// An effect that kills the owner releases its own buff in the middle of a walk.
std::vector<engine::Ref<CEffect>> Snapshot(const std::vector<engine::Owned<CEffect>>& vecEffect) {
    std::vector<engine::Ref<CEffect>> snapshot;
    for (const auto& pEffect : vecEffect) snapshot.emplace_back(pEffect.Get());
    return snapshot;
}

}  // namespace

float BuffSecondsLeft(sBuffConfig::eTimeType eTimeType, int nCurCycle, int nKeepCycle) {
    // Subtracted in 64 bits so that extreme counts cannot overflow. With 10 of 25 cycles gone, 15
    // are left: 15 seconds for RealTime, 15 times kBuffCycleSeconds for Cycle.
    const float fLeft = static_cast<float>(std::int64_t{nKeepCycle} - nCurCycle);
    switch (eTimeType) {
        case eTimeType::Cycle: return fLeft * kBuffCycleSeconds;
        case eTimeType::RealTime: return fLeft;
        default: return 0;
    }
}

engine::Node* MakeBuffDisplay(const std::string& szDisplayPrefab, engine::Node& root) {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(szDisplayPrefab);
    if (!pTemplate) return nullptr;
    engine::Node& display = pTemplate->Root().Clone(&root);
    engine::ResetLocalPlacement(display);
    return &display;
}

void FadeOutBuffDisplay(engine::Node& display) {
    if (display.IsDoomed()) return;
    // Taken off its parent first, so that the display can outlast the owner's node while its
    // particles fade.
    display.SetParent(nullptr);
    for (auto* pEmitter : display.GetAllInChildren<engine::ParticleEmitter>(engine::Inactive::Include)) {
        pEmitter->Stop();
    }
    display.SetLocalScale({});
    display.DestroyAfter(kDisplayLingerSeconds);
}

engine::Owned<CBuff> CBuff::create(int nID, CBuffTable& owner, const CBuffTrigger& trigger) {
    auto pBuff = engine::MakeOwned<CBuff>();
    if (!pBuff->Create(nID, owner, trigger)) return nullptr;
    return pBuff;
}

bool CBuff::Create(int nID, CBuffTable& owner, const CBuffTrigger& trigger) {
    m_pConfig = FindConfig<sBuffConfig>(nID);
    if (!m_pConfig) return false;
    m_pOwner = &owner;
    m_pTriggerEntity = trigger;
    for (const int nEffectID : m_pConfig->vecEffect) {
        auto pEffect = CEffect::create(nEffectID, owner, trigger);
        // An effect that cannot be made is left out; the buff stands with the others, or with
        // none.
        if (!pEffect) continue;
        pEffect->SetNum(m_nCurNum);
        m_vecEffect.push_back(std::move(pEffect));
    }
    return true;
}

bool CBuff::Active() {
    // The flag goes up before any other step: a nested call returns here, and ActivateEffects runs
    // only while it is set.
    if (!m_pOwner || std::exchange(m_bActive, true)) return true;
    m_ownerHeard.Add(*m_pOwner, &CBuffTable::onBuffAdd, this, &CBuff::OnBuffAddOrRemove);
    m_ownerHeard.Add(*m_pOwner, &CBuffTable::onBuffRemove, this, &CBuff::OnBuffAddOrRemove);
    StartCounting();
    ActivateEffects();
    // An effect may have ended the buff, or its owner.
    if (!m_bActive || !m_pOwner) return true;

    if (m_pConfig->nSolveGoodID != 0) Events::Sub(this, eMSG::Entity_UseMaterial);
    StartSound();
    m_pOwner->RunActions(m_pConfig->listEnableAction);
    CheckDisplay();
    return true;
}

void CBuff::ShutDown() {
    // Lowered first, which stops an ActivateEffects walk in progress and lets the steps after the
    // effects run once per activation.
    const bool bWasActive = std::exchange(m_bActive, false);
    m_ownerHeard.Clear();
    // Even in a nested call: the effects that the outer one has not reached are about to be released.
    ShutDownEffects();
    if (!bWasActive) return;

    StopCounting();
    Events::UnSub(this, eMSG::Entity_UseMaterial);
    StopSound();
    if (m_pOwner) m_pOwner->RunActions(m_pConfig->listDisableAction);
    DestroyDisplay();
}

void CBuff::Release() {
    // The list is emptied before the walk, so a release that leads back to this buff finds no
    // effects to handle twice.
    for (const auto& pEffect : std::exchange(m_vecEffect, {})) pEffect->Release();
    StopSound();
    // A display that ShutDown has not already handed over to fading goes at once.
    engine::DestroyAndClear(m_pDisplayGO);
}

void CBuff::Reset(const CBuffTrigger& trigger) {
    // The effects keep the trigger that they were made with.
    m_pTriggerEntity = trigger;
    if (m_pConfig->ResetType == sBuffConfig::eResetType::Updata) {
        if (m_bActive && IsTimed()) {
            StopCounting();
            StartCounting();
        }
        SetCurCycle(0);
        SetAddedGameTime(Clock::Now());
    }
    // With nMaxNum 3, a reset at 2 raises the count to 3 and adds nMaxNumBuff in the same call;
    // each later reset leaves the count at 3 and adds it again.
    if (m_nCurNum < m_pConfig->nMaxNum) SetCurNum(m_nCurNum + 1);
    if (m_nCurNum >= m_pConfig->nMaxNum && m_pOwner) m_pOwner->AddBuff(m_pConfig->nMaxNumBuff, m_pTriggerEntity);
}

void CBuff::SetCurCycle(int nTargetCycle) {
    m_nCurCycle = nTargetCycle;
    if (m_pOwner) m_pOwner->RecordBuffCycle(m_pConfig->nID, nTargetCycle);
}

void CBuff::SetCurNum(int nNum) {
    if (std::exchange(m_nCurNum, nNum) == nNum) return;
    // The effects are restarted because they receive the new count on activation. While the buff
    // is inactive, ActivateEffects does nothing and just the number changes.
    ShutDownEffects();
    ActivateEffects();
    if (m_pOwner) m_pOwner->RecordBuffNum(m_pConfig->nID, m_nCurNum);
}

void CBuff::SetAddedGameTime(int nGameTime) {
    if (m_pOwner) m_pOwner->RecordAddedGameTime(m_pConfig->nID, nGameTime);
}

void CBuff::SetDBData(int nCurCycle, int nNum) {
    // Written directly, so nothing is recorded back to the table and running effects are not
    // restarted; they get the count at their next activation. A restored buff whose time is
    // already up asks for its removal at once.
    m_nCurCycle = nCurCycle;
    m_nCurNum = nNum;
    CheckEnd();
}

void CBuff::ActivateEffects() {
    for (const auto& pEffect : Snapshot(m_vecEffect)) {
        // Nothing may start once the buff is shut down, so the walk ends here. ShutDownEffects
        // merely skips an effect that is gone, since the rest must still be ended.
        if (!pEffect || !m_bActive) return;
        pEffect->SetNum(m_nCurNum);
        pEffect->Active();
    }
}

void CBuff::ShutDownEffects() {
    for (const auto& pEffect : Snapshot(m_vecEffect)) {
        if (pEffect) pEffect->ShutDown();
    }
}

void CBuff::StartSound() {
    if (m_pConfig->TimeType == eTimeType::Once || m_pConfig->szAudio_Keep.empty()) return;
    if (auto* pAudio = CAudioMgr::Instance()) m_nAudioIndex = pAudio->PlaySoundLoop(m_pConfig->szAudio_Keep);
}

void CBuff::StopSound() {
    // 0 means that no loop plays, so Release may call this again after ShutDown.
    if (m_nAudioIndex == 0) return;
    if (auto* pAudio = CAudioMgr::Instance()) pAudio->StopSoundLoop(m_nAudioIndex);
    m_nAudioIndex = 0;
}

bool CBuff::IsTimed() const {
    return m_pConfig->TimeType == eTimeType::Cycle || m_pConfig->TimeType == eTimeType::RealTime;
}

void CBuff::StartCounting() {
    if (m_pConfig->TimeType == eTimeType::RealTime) {
        // RealTime counts from changes of the clock, other types except Once from its gaps. A type
        // that IsTimed does not name is counted too, but CheckEnd never removes it.
        Clock::SubChange(this, kChangeClockID, eClockPriority::Buff);
    } else if (m_pConfig->TimeType != eTimeType::Once) {
        Clock::SubGap(this, kGapClockID, eClockPriority::Null);
    }
}

void CBuff::StopCounting() {
    Clock::UnSubChange(this, kChangeClockID);
    Clock::UnSubGap(this, kGapClockID);
}

void CBuff::OnClockGap(int /*nClockID*/, int nGapNum, int /*nGameTimeSecond*/) {
    CountCycles(nGapNum);
}

void CBuff::OnClockChange(int /*nClockID*/, int nOldGameTimeSecond, int nNewGameTimeSecond) {
    // Whole ticks count: were a tick 60 game seconds, a step of 150 would give 2 and one of 59
    // none. A clock set back gives none either.
    const int nTicks = (nNewGameTimeSecond - nOldGameTimeSecond) / kGameSecondsPerTick;
    if (nTicks >= 1) CountCycles(nTicks);
}

void CBuff::CountCycles(int nCycles) {
    SetCurCycle(inte(m_nCurCycle) + nCycles);
    CheckEnd();
}

void CBuff::CheckEnd() {
    // Reaching the limit is enough: with nKeepCycle 5, the fifth cycle ends the buff.
    if (IsTimed() && m_nCurCycle >= m_pConfig->nKeepCycle && m_pOwner) m_pOwner->ReqRemoveBuff(m_pConfig->nID);
}

float CBuff::GetProgress() const {
    if (!IsTimed()) return -1;
    // A timed buff must last at least one cycle; a row that says otherwise is a fault of the table.
    if (m_pConfig->nKeepCycle <= 0) {
        engine::LogError("GetConfig().nKeepCycle 非法");
        return -1;
    }
    // 3 of 12 cycles give 0.25. The value is not capped, so a count beyond the limit gives more
    // than 1.
    return static_cast<float>(m_nCurCycle) / static_cast<float>(m_pConfig->nKeepCycle);
}

void CBuff::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pUse = sData.Get<eMSG::sEntity_UseMaterial>();
    if (!pUse || !m_pOwner || pUse->UID_User != m_pOwner->OwnerUID()) return;
    if (pUse->nMaterialID == m_pConfig->nSolveGoodID) m_pOwner->ReqRemoveBuff(m_pConfig->nID);
}

bool CBuff::IsOutshone() const {
    // Only a strictly higher priority on the same root counts, so the buff never outshines itself
    // and equals show together. The owner must be set, which CheckDisplay makes sure of.
    return std::ranges::any_of(m_pOwner->GetAllBuff(false), [this](const CBuff* pOther) {
        const sBuffConfig& other = *pOther->GetConfig();
        return !other.szDisplayPrefab.empty() && other.eDisplayRoot == m_pConfig->eDisplayRoot &&
               other.nDisplayPriority > m_pConfig->nDisplayPriority;
    });
}

void CBuff::CheckDisplay() {
    if (!m_bActive || !m_pOwner || m_pConfig->szDisplayPrefab.empty()) return;
    // When the table relays the display, no node is made here. Otherwise an outshone display
    // fades, and one already shown is kept rather than built twice.
    if (m_pOwner->RelayDisplay(*m_pConfig, !IsOutshone())) return;
    if (IsOutshone()) return DestroyDisplay();
    if (m_pDisplayGO) return;
    m_pDisplayGO = MakeBuffDisplay(m_pConfig->szDisplayPrefab, m_pOwner->GetDisplayRoot(m_pConfig->eDisplayRoot));
}

void CBuff::DestroyDisplay() {
    if (m_pOwner && !m_pConfig->szDisplayPrefab.empty() && m_pOwner->RelayDisplay(*m_pConfig, false)) return;
    // The reference is cleared before the fade, so a later CheckDisplay can build a new display
    // while the old one dies away.
    if (engine::Node* pDisplay = std::exchange(m_pDisplayGO, nullptr).Get()) FadeOutBuffDisplay(*pDisplay);
}
