/*
 * Runs a creature whose attack is separate from its state graph: the graph holds a single patrol
 * state, while the host's update counts scene time and sets off a circular strike. The strike
 * fills one blow from the "attack" configuration and the creature's final properties, then sends a
 * call for each result. That call draws the bolt and plays the sound on the machines that receive
 * it.
 */
#include "lan/ai/creatures/shan_dian_quan.h"

#include "combat/behaviours/behavior_config.h"
#include "combat/displays/lightning.h"
#include "combat/entity_parts.h"
#include "combat/properties/prop_value.h"
#include "engine/net/identity.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/behaviours/attack_buffs.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/patrol_states.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/property_part.h"
#include "presentation/audio_mgr.h"

namespace LAN {

namespace {

constexpr const char* kLightningTemplate = "effect_lightning_display.prefab";
constexpr const char* kLightningSound = "sound_fadianji_attack.wav";
/// Seconds that a bolt stays, wherever its ends go meanwhile.
constexpr float kBoltSeconds = 0.5f;

}  // namespace

void CLanAIFSM_ShanDianQuan::Describe(engine::Schema<CLanAIFSM_ShanDianQuan>& schema) {
    schema.Inherit<CLanAIFSM>();
    // Ties the name to the member that `CircleAttack` hands to `SendToAll`.
    schema.Rpc("RpcCreateLightning", &CLanAIFSM_ShanDianQuan::RpcCreateLightning);
}

void CLanAIFSM_ShanDianQuan::OnCreateState() {
    // With no other state to go to, the patrol gets -1 as its exit.
    SetInitializeState(
        AddNewLanState<CLanAIState_Partrol>(*this, static_cast<int>(eAIState::Partrol), -1, "stand", "walk"));
}

// The strikes keep their own time from the scene's start, whatever the patrol does; a gap of 0 strikes every frame.
void CLanAIFSM_ShanDianQuan::OnUpdate() {
    if (!IsServer()) return;
    const auto* pData = GetData<CLanAIData_ShanDianQuan>();
    if (!pData) return;
    const float fNow = engine::Time::SinceSceneLoad();
    if (fNow - m_fLastHitTime < pData->Custom_fTimeGapAttack) return;
    // Set to the present time, not moved on by one gap, so a late frame shifts what follows: with
    // a gap of 2, a strike at 12.05 puts the next at 14.05 or later. It is set before the strike,
    // so a strike that `CircleAttack` turns down still uses up its interval.
    m_fLastHitTime = fNow;
    CircleAttack();
}

void CLanAIFSM_ShanDianQuan::CircleAttack() {
    // Checked again because this method is public and can be called without passing through
    // `OnUpdate`.
    if (!IsServer()) return;
    const auto* pData = GetData<CLanAIData_ShanDianQuan>();
    const CLanEntity* pEntity = entity();
    if (!pData || !pEntity) return;
    // A fallen hound strikes no more.
    if (pEntity->fightObj && pEntity->fightObj->IsDead()) return;
    const CBehaviorConfig* pConfig =
        pEntity->behaviorPart ? pEntity->behaviorPart->GetBehaviorConfig("attack") : nullptr;
    if (!pConfig) return;

    const engine::Node& self = GetNode();
    sLanFightData blow;
    blow.nAttackEnum = pConfig->Attack_nEnum;
    blow.UID = engine::Uid{};
    blow.eStrength = pConfig->Attack_eStrength;
    blow.nCampID = pData->Custom_nCampID;
    blow.nATK = EntityParts::FinalPropertyOf(pEntity, AttackPowerKey(*pConfig));
    blow.szBuffString = MergedAttackBuffs(pConfig->Attack_szBuffDic, pEntity);
    blow.nDamageGain = EntityParts::FinalPropertyOf(pEntity, DPropertyKey::gongji_zongzengyi);
    blow.fChargePercent = 0;
    blow.bAttackByBuff = false;
    blow.v3AttackPos = engine::Vec2(self.Position());
    blow.v3AttackDir = self.Right();
    // Only the circle is moved forward; the blow's own position stays at the creature. At (2, 1)
    // facing (1, 0) with an offset of 1.5, the circle is centred on (3.5, 1).
    const engine::Vec2 v2Centre{self.Position() + self.Right() * pConfig->Attack_fJumpOffset};
    const CLanFightUnit::Results listResult = CLanFightUnit::AttackWithCircle(
        v2Centre, pConfig->Attack_fAttackDist, blow, false, CLanFightUnit::kNoCap, false);
    // Three results make three calls, each with its own bolt and sound.
    for (const sLanFightResultData& result : listResult)
        SendToAll(&CLanAIFSM_ShanDianQuan::RpcCreateLightning, static_cast<std::uint64_t>(result.UID_Hit));
}

void CLanAIFSM_ShanDianQuan::RpcCreateLightning(std::uint64_t UID) {
    // Network ids are 32 bits; anything larger names nothing here.
    if (UID == 0 || UID > 0xffffffffu) return;
    // The bound above must come before this cast: 0x100000005 would otherwise be cut down to 5 and
    // could name another object.
    const engine::NetIdentity* pHit = engine::NetIdentity::Find(static_cast<std::uint32_t>(UID));
    if (!pHit) return;
    CUVChainLightning::Strike(kLightningTemplate, GetNode(), pHit->GetNode(), kBoltSeconds);
    PlaySound2D(kLightningSound);
}

}  // namespace LAN
