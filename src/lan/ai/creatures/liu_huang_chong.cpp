/*
 * Builds the sulphur worm's state graph and does the spawning that belongs to it. The graph leads
 * from the spawn show to roaming and on to a fight group, where two timers add the multi attack
 * and the area attack to the usual chase, strike and stand-off. In the area attack the behavior's
 * trigger calls back into the state, which finds the machine on the entity's node and has it spawn
 * the cloud. Both spawn methods do their work on the host only and read what to spawn from the
 * worm's record.
 */
#include "lan/ai/creatures/liu_huang_chong.h"

#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/creature_graph.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/ai/states/fight_states.h"

namespace LAN {

namespace {

using namespace creature_graph;
/// The cloud lies turned so, whatever way the worm faces.
constexpr engine::Vec3 kAreaAngles{1, 0, 0};

}  // namespace

void CLanAIFSM_LiuHuangChong::Describe(engine::Schema<CLanAIFSM_LiuHuangChong>& schema) {
    schema.Inherit<CLanAIFSM>();
    schema.Method("SpawnDeadPrefab", &CLanAIFSM_LiuHuangChong::SpawnDeadPrefab);
}

void CLanAIFSM_LiuHuangChong::OnCreateState() {
    const auto* pData = GetData<CLanAIData_LiuHuangChong>();
    // Without its record the worm gets no states at all, not even roaming.
    if (!pData) return;
    using S = eAIState;
    ILanAIFSM& root = *this;
    CLanAIHState* pAttack = AddRoamAndFight(*this, RoamIds<S>());
    // The worm starts in Spawn, whose exit is the roaming group. This stands before the check of
    // pAttack, so the start state is set even when there is no fight group to fill.
    SetInitializeState(AddNewLanState<CLanAIState_SetBehavior>(root, Id(S::Spawn), Id(S::H_Partrol), "spawn", true));
    if (!pAttack) return;
    const int nConfront = Id(S::Attack_Confront);
    const sFightTrio trio = AddChaseStrikeAndStandOff<S>(*pAttack);
    // Its chase breaks off to itself, not to the stand-off.
    AddNewLanState<CLanAIState_Seek>(*pAttack, Id(S::Attack_Multi_Seek), Id(S::Attack_Multi), "run", true,
                                     Id(S::Attack_Multi_Seek), pData->Custom_fDistMultiAttackSeek);
    AddNewLanState<CLanAIState_Attack>(*pAttack, Id(S::Attack_Multi), nConfront, "attack2", false);
    AddNewLanState<CLanAIState_LiuHuangChong_AreaAttack>(*pAttack, Id(S::Attack_Area), nConfront, "attack3");
    // This timer leads to the seek state, so the worm closes in before Attack_Multi; the area
    // timer below goes straight to its attack.
    AddFightTimer(*this, *pAttack, trio, Id(S::Attack_Multi_Seek), pData->Custom_fTimeGapMultiAttack);
    AddFightTimer(*this, *pAttack, trio, Id(S::Attack_Area), pData->Custom_fTimeGapAreaAttack);
}

void CLanAIFSM_LiuHuangChong::OnStartClient() {
    const auto* pData = GetData<CLanAIData_LiuHuangChong>();
    if (pData && engine::HasAsset(pData->Custom_szAreaAttackSpawnPrefab)) {
        // A client must know the prefab before the host's network spawn of it can arrive.
        engine::RegisterSpawnable(pData->Custom_szAreaAttackSpawnPrefab);
    }
}

bool CLanAIFSM_LiuHuangChong::HostOnly(const char* szWhat) const {
    if (IsServer()) return true;
    engine::LogWarning("sulphur worm: {} is for the host, and the host is not running here", szWhat);
    return false;
}

void CLanAIFSM_LiuHuangChong::SpawnAreaAttackPrefab() {
    if (!HostOnly("SpawnAreaAttackPrefab")) return;
    const auto* pData = GetData<CLanAIData_LiuHuangChong>();
    if (!pData || !engine::HasAsset(pData->Custom_szAreaAttackSpawnPrefab)) return;
    // The position is read at the moment of the call, so the cloud lies where the worm stands at
    // the trigger, not where the attack began.
    engine::NetSpawn(pData->Custom_szAreaAttackSpawnPrefab, GetNode().Position(), kAreaAngles);
}

void CLanAIFSM_LiuHuangChong::SpawnDeadPrefab() {
    if (!HostOnly("SpawnDeadPrefab")) return;
    const auto* pData = GetData<CLanAIData_LiuHuangChong>();
    engine::Node* pRoot = pData ? pData->Custom_pMonsterSpawnRoot.Get() : nullptr;
    if (!pRoot) return;
    for (engine::Node* pChild : pRoot->Children()) {
        // Children that are switched off serve as the reserve, one per call. With A on and B and C
        // off, the first call wakes B, the second C, and a third does nothing while all stay on.
        if (pChild->IsActiveSelf()) continue;
        // Turned and placed before it is switched on, so that it does not wake at its old spot.
        pChild->SetLocalAngles(GetNode().Angles());
        pChild->SetPosition(GetNode().Position());
        pChild->SetActive(true);
        return;
    }
}

// A stun that breaks the attack off ends it too, as its end would.
void CLanAIState_LiuHuangChong_AreaAttack::OnActive() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    pBehaviors->SetBehavior(m_szAttackBehaviorName, nullptr, nullptr,
                            {this, &CLanAIState_LiuHuangChong_AreaAttack::OnBehaviorFinishCallBack},
                            {this, &CLanAIState_LiuHuangChong_AreaAttack::OnBehaviorFinishCallBack},
                            {this, &CLanAIState_LiuHuangChong_AreaAttack::OnBehaviorTriggerCallBack}, false);
}

void CLanAIState_LiuHuangChong_AreaAttack::OnBehaviorTriggerCallBack(const std::string& /*szBehaviorName*/,
                                                                     const std::string& /*szParam*/) {
    const CLanEntity* pEntity = entity();
    // The host check sits in SpawnAreaAttackPrefab, so elsewhere a trigger only logs a warning.
    if (auto* pWorm = pEntity ? pEntity->GetNode().Get<CLanAIFSM_LiuHuangChong>() : nullptr) {
        pWorm->SpawnAreaAttackPrefab();
    }
}

void CLanAIState_LiuHuangChong_AreaAttack::OnBehaviorFinishCallBack(const std::string& /*szParm*/) {
    GoToExitState();
}

// Takes the attack behavior off when the state is cut short, so that it is not left over in the
// next one.
void CLanAIState_LiuHuangChong_AreaAttack::OnBreakOff() {
    RemoveBehaviors(*this, {m_szAttackBehaviorName});
}

void CLanAIState_LiuHuangChong_AreaAttack::OnShutDown() {
    RemoveBehaviors(*this, {m_szAttackBehaviorName});
}

}  // namespace LAN
