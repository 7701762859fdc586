/*
 * Blows on the dynamo are summed into a charge between 0 and 1, and a full charge is spent on
 * calling creatures. The charge lives in one synced field of the machine; the hit callback raises
 * it, the charging state's update drains it, and the bar and the hums read it through the same
 * clamping getter. The callback only changes the number, while the update decides what follows
 * from it: leaving when full, draining, or changing the clip. Charging and calling name each other
 * as exit state, so `GoToExitState` in either one turns the cycle.
 */
#include "lan/ai/creatures/fa_dian_ji.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "combat/fight/hit_rules.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "hud/slider_follow.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/call_states.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/animation_part.h"
#include "presentation/audio_mgr.h"

namespace LAN {

namespace {

/// The bar's width when the charge is full.
constexpr float kBarWidth = 4.015f;
/// Below this charge both hums are silent.
constexpr float kHumFrom = 0.2f;
// Floor of the audible pitch. It holds for charges from 0.2 to 0.4, where twice the charge would
// give at most 0.8.
constexpr float kLeastPitch = 0.8f;
/// Seconds of level time between two drain steps; each takes this share of the drain rate.
constexpr float kDrainGap = 0.02f;
/// A charge this close to full counts as full, so that N blows of one part in N always fill it.
constexpr float kFullSlack = 1e-4f;
// Number of discharge clips besides the idle one; it is also the factor that turns a charge into
// tenths.
constexpr int kSteps = 10;
constexpr const char* kSpawnSound = "sound_fadianji_spawn.mp3";

using creature_graph::Id;

// Step 0 has a clip name of its own, the others carry their number: step 7 gives
// "fadianji_fangdian7".
std::string StepAnimation(int nStep) {
    return nStep == 0 ? std::string("fadianji_fangdian_idle") : fmt::format("fadianji_fangdian{}", nStep);
}

}  // namespace

void CLanAIFSM_FaDianJi::Describe(engine::Schema<CLanAIFSM_FaDianJi>& schema) {
    schema.Inherit<CLanAIFSM>();
    schema.Field("m_pAudioSourceRotate", &CLanAIFSM_FaDianJi::m_pAudioSourceRotate);
    schema.Field("m_pAudioSourceLightning", &CLanAIFSM_FaDianJi::m_pAudioSourceLightning);
    // The charge is the one field declared as synced; bar and hum are worked out from it locally
    // and need no traffic of their own.
    schema.Sync("m_fEnergyPercentSync", &CLanAIFSM_FaDianJi::m_fEnergyPercentSync);
    schema.Rpc("RpcPlaySpawnSound", &CLanAIFSM_FaDianJi::RpcPlaySpawnSound);
}

// The dynamo shows no name or hit-point bar of its own: its charge bar stands in for them, so both hums start silent.
void CLanAIFSM_FaDianJi::OnCreated() {
    if (m_pAudioSourceRotate && m_pAudioSourceLightning) {
        m_pAudioSourceRotate->pitch = 0;
        m_pAudioSourceLightning->pitch = 0;
    }
}

// Each state is given the other as its exit, so no transitions are needed: a full charge leads to
// the call and the end of the call leads back.
void CLanAIFSM_FaDianJi::OnCreateState() {
    ILanAIFSM& root = *this;
    auto* pOnHit = AddNewLanState<CLanAIState_FaDianJi_OnHit>(root, Id(eAIState::OnHit), Id(eAIState::Call));
    AddNewLanState<CLanAIState_FaDianJi_Call>(root, Id(eAIState::Call), Id(eAIState::OnHit), "call");
    SetInitializeState(pOnHit);
}

void CLanAIFSM_FaDianJi::OnUpdate() {
    UpdateEnergyBar();
    UpdatePitch();
}

// Comparing by value also holds back a write of -0.0 over 0.0, which would change the bytes but
// not the charge.
void CLanAIFSM_FaDianJi::SetEnergyPercent(float fEnergyPercent) {
    // The synchroniser sends the field when its bytes change, and only then.
    if (fEnergyPercent != m_fEnergyPercentSync) m_fEnergyPercentSync = fEnergyPercent;
}

// The finite test must come before the clamp, because `std::clamp` hands a NaN straight through.
// NaN and infinity read as empty, 1.7 reads as 1 and -0.3 as 0.
float CLanAIFSM_FaDianJi::GetEnergyPercent() const {
    return std::isfinite(m_fEnergyPercentSync) ? std::clamp(m_fEnergyPercentSync, 0.0f, 1.0f) : 0.0f;
}

void CLanAIFSM_FaDianJi::UpdateEnergyBar() {
    const auto* pData = GetData<CLanAIData_FaDianJi>();
    engine::SpriteRenderer* pBar = pData ? pData->Custom_pEnergyBar.Get() : nullptr;
    if (pBar) StretchBar(*pBar, kBarWidth, GetEnergyPercent());
}

void CLanAIFSM_FaDianJi::UpdatePitch() {
    engine::AudioSource* pRotate = m_pAudioSourceRotate.Get();
    engine::AudioSource* pLightning = m_pAudioSourceLightning.Get();
    if (!pRotate || !pLightning) return;
    const float fEnergy = GetEnergyPercent();
    const float fPitch = fEnergy >= kHumFrom ? std::max(kLeastPitch, fEnergy * 2) : 0.0f;
    pRotate->pitch = fPitch;
    pLightning->pitch = fPitch;
}

void CLanAIFSM_FaDianJi::RpcPlaySpawnSound() {
    PlaySound2D(kSpawnSound);
}

int CLanAIState_FaDianJi_OnHit::AnimStateFor(float fEnergy) {
    if (fEnergy <= 0) return 0;
    if (fEnergy < 0.1f) return 1;
    // A charge of 0.05 has already returned 1 above; 0.1 gives 2, 0.25 gives 3 and 0.95 gives 10.
    // A full charge would give 11, which has no clip, hence the cap.
    return std::min(kSteps, 1 + static_cast<int>(std::floor(fEnergy * kSteps)));
}

float CLanAIState_FaDianJi_OnHit::AddHit(float fEnergy, int nHitCountSpawn) {
    // A hit count of zero or less is treated as 1, which avoids a division by zero and lets a
    // single blow fill the charge. With a count of 4, blows without drain between them give 0.25,
    // 0.5, 0.75 and 1.
    const float fShare = 1.0f / static_cast<float>(std::max(1, nHitCountSpawn));
    const float fNext = fEnergy + fShare;
    return fNext >= 1 - kFullSlack ? 1.0f : fNext;
}

// Null when the state has no owner or one of another type; the callers test for it before they
// touch the charge.
CLanAIFSM_FaDianJi* CLanAIState_FaDianJi_OnHit::Machine() const {
    return dynamic_cast<CLanAIFSM_FaDianJi*>(owner());
}

void CLanAIState_FaDianJi_OnHit::OnActive() {
    // Dropping the old subscription first keeps it single however often the state is entered; with
    // two, each blow would add two shares.
    Unsubscribe();
    if (CLanFightObj* pFight = FightOf(*this)) {
        m_pSubscribed = pFight;
        m_heard.Add(*pFight, &CLanFightObj::onHitSucc, this, &CLanAIState_FaDianJi_OnHit::OnHitCallBack);
    }
    // No step equals -1, so the host's first update plays a clip even when the charge is still at
    // step 0.
    m_nAnimState = -1;
    if (CLanAIFSM_FaDianJi* pMachine = Machine()) pMachine->SetEnergyPercent(0);
}

// Also when the dynamo is destroyed without a shut-down: nothing may call into a state that is gone.
void CLanAIState_FaDianJi_OnHit::Unsubscribe() {
    m_pSubscribed = nullptr;
    m_heard.Clear();
}

void CLanAIState_FaDianJi_OnHit::OnHitCallBack(const sLanFightData& pFightData,
                                               const sLanFightResultData& /*pResultData*/) {
    const CLanFightObj* pFight = m_pSubscribed.Get();
    // A blow of a kind that the dynamo is immune to adds nothing. The test uses the fight object
    // remembered on entry, the same one whose hits are heard.
    if (pFight && HitRules::IsImmune(pFight->m_arrayAttackValidEnum, pFightData.nAttackEnum)) return;
    const auto* pData = GetData<CLanAIData_FaDianJi>();
    CLanAIFSM_FaDianJi* pMachine = Machine();
    if (!pData || !pMachine) return;
    // Even a filling blow only stores the charge here; the state changes in the next `OnUpdate`,
    // not in the middle of the hit notification.
    pMachine->SetEnergyPercent(AddHit(pMachine->GetEnergyPercent(), pData->Custom_nHitCountSpawn));
}

void CLanAIState_FaDianJi_OnHit::OnUpdate() {
    const auto* pData = GetData<CLanAIData_FaDianJi>();
    CLanAIFSM_FaDianJi* pMachine = Machine();
    if (!pData || !pMachine) return;
    // Full is tested before the drain step. The other way round, a drain could pull a charge of 1
    // just below full and the call would not come.
    if (pMachine->GetEnergyPercent() >= 1) {
        // Emptied before leaving, so the bar and the hums drop as the call begins and do not stay
        // full throughout it.
        pMachine->SetEnergyPercent(0);
        GoToExitState();
        return;
    }
    // One step a frame at most: how fast it drains follows the host's frame rate.
    const float fNow = engine::Time::SinceSceneLoad();
    if (fNow - m_fLastEnergyReduceTime > kDrainGap) {
        m_fLastEnergyReduceTime = fNow;
        // With a drain rate of 0.5 one step takes 0.5 * 0.02 = 0.01 off the charge; the lower
        // bound stops it at empty.
        pMachine->SetEnergyPercent(
            std::max(0.0f, pMachine->GetEnergyPercent() - pData->Custom_fEnergyReduce * kDrainGap));
    }
    if (!pMachine->IsServer()) return;
    const int nStep = AnimStateFor(pMachine->GetEnergyPercent());
    // A clip is started only when the step changes, otherwise it would begin again every frame.
    // Draining from 0.31 to 0.29 goes from step 4 to step 3 and plays once.
    if (nStep == m_nAnimState) return;
    m_nAnimState = nStep;
    const CLanEntity* pEntity = EntityOf(*this);
    if (CLanAnimationPart* pAnimation = pEntity ? pEntity->animationPart.Get() : nullptr)
        pAnimation->PlayAnimation(StepAnimation(nStep), true);
}

// The sound is sent before the behaviour part is looked up, so it does not depend on that part.
// The behaviour then drives the rest: its ticks place creatures, and its end leaves the state.
void CLanAIState_FaDianJi_Call::OnActive() {
    if (auto* pMachine = dynamic_cast<CLanAIFSM_FaDianJi*>(owner()))
        pMachine->SendToAll(&CLanAIFSM_FaDianJi::RpcPlaySpawnSound);
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    pBehaviors->SetBehavior(m_szCallBehaviorName, nullptr, nullptr, nullptr,
                            {this, &CLanAIState_FaDianJi_Call::OnCallFinish},
                            {this, &CLanAIState_FaDianJi_Call::OnCallTick}, true);
}

void CLanAIState_FaDianJi_Call::OnCallTick(const std::string& /*szBehaviorName*/, const std::string& /*szParam*/) {
    const CLanEntity* pEntity = EntityOf(*this);
    // Creatures are placed by the host alone; elsewhere a tick does nothing.
    if (!pEntity || !pEntity->IsServer()) return;
    const auto* pData = GetData<CLanAIData_FaDianJi>();
    // Without a call parent or a spawn point the tick is skipped, while the call itself runs on to
    // its end.
    if (!pData || !pData->Custom_Call_Parent || !pData->Custom_SpawnPoint) return;
    const engine::Node& spawnPoint = *pData->Custom_SpawnPoint;
    PlaceCallMember(pData->Custom_Call_Parent.Get(), spawnPoint.Position(), spawnPoint.Angles());
}

void CLanAIState_FaDianJi_Call::OnCallFinish(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

// Runs on a break-off as well as on a shut-down, so the call behaviour and its callbacks into this
// state do not outlast it.
void CLanAIState_FaDianJi_Call::Leave() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}

}  // namespace LAN
