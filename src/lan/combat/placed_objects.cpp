/*
 * Brings thrown and placed items into the networked scene and runs the attacks they make there.
 * `SpawnAndFly` creates the object, gives it and its stay a copy of the fight record, and starts
 * the flight; however the flight ends, `TriggerAfterInit` passes the landing to the state machine.
 * A stay works on the host: `Active` sets its flag and calls the variant's `OnActive`, the
 * variants strike through `CLanFightUnit`, and `Finish` closes their work. `Create` has to come
 * before any strike, because the strikes reuse the stored record and only refresh its position or
 * direction.
 */
#include "lan/combat/placed_objects.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/base/plane.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/scene/fsm_part.h"
#include "presentation/animation_triggers.h"

namespace LAN {

namespace {

using namespace PlacedRules;

/// The stay's work belongs to the host; anywhere else it says so and does nothing.
bool OnTheHost(std::string_view szOperation) {
    if (engine::NetworkManager::ServerActiveHere()) return true;
    engine::LogWarning("CLanPlaceObjStay_Base.{} runs only where the server runs", szOperation);
    return false;
}

}  // namespace

// A prefab named "mine" becomes "lan_mine". Registration goes through this function, so a spawn
// has to use the same name.
std::string NetworkedTemplateOf(const sEquipmentConfig& config) {
    return "lan_" + config.szPrefabName;
}

bool IsPlacedOrThrown(const sEquipmentConfig& config) {
    using eOperate = sEquipmentConfig::eOperateType;
    return config.eOperate == eOperate::Throw || config.eOperate == eOperate::Place;
}

void CLanPlaceObj::Describe(engine::Schema<CLanPlaceObj>& schema) {
    schema.Method("TriggerAfterInit", &CLanPlaceObj::TriggerAfterInit);
    schema.Method("Release", &CLanPlaceObj::Release);
}

// Table entries without a networked asset are skipped, so an item may be listed before it has one.
void CLanPlaceObj::RegisterItemTemplates() {
    for (const auto& pConfig : Table<CEquipmentConfigLoader>().GetAllConfig()) {
        if (!IsPlacedOrThrown(*pConfig)) continue;
        const std::string szTemplate = NetworkedTemplateOf(*pConfig);
        if (engine::HasAsset(szTemplate)) engine::RegisterSpawnable(szTemplate);
    }
}

// Null means that nothing stays in the scene: an object that lacks the component or fails in
// `Create` is taken away again on every machine.
CLanPlaceObj* CLanPlaceObj::SpawnAndFly(const std::string& szPrefab, const sLanFightData& pFightData,
                                        engine::Vec3 v3Pos, engine::Vec3 v3Rotation, float fFlySpeed,
                                        engine::Vec3 v3EndPos) {
    engine::Node* pObject = engine::NetSpawn(szPrefab, v3Pos, v3Rotation);
    if (!pObject) return nullptr;
    auto* pPlaceObj = pObject->Get<CLanPlaceObj>();
    if (!pPlaceObj) {
        engine::NetDestroy(*pObject);
        return nullptr;
    }
    if (!pPlaceObj->Create(pFightData)) {
        pPlaceObj->Release();
        return nullptr;
    }
    // Comes last because a flight that cannot start lands within this call, and by then the object
    // and its stay need their records.
    pPlaceObj->Fly(fFlySpeed, v3EndPos);
    return pPlaceObj;
}

bool CLanPlaceObj::Create(const sLanFightData& pFightData) {
    m_pFightData = pFightData.Copy();
    // The stay may still be inactive at this point; a search of active children alone would miss
    // it and leave it without a record. An object without a stay is valid.
    auto* pStay = GetNode().GetInChildren<CLanPlaceObjStay_Base>(engine::Inactive::Include);
    if (!pStay) return true;
    sLanFightData stayData = pFightData.Copy();
    stayData.v3AttackPos = engine::Flat(GetNode().Position());
    pStay->Create(stayData);
    return true;
}

// When `Start` declines, the object counts as landed at once, so the state machine gets its
// trigger either way.
void CLanPlaceObj::Fly(float fFlySpeed, engine::Vec3 v3EndPos) {
    if (!m_flight.Start(GetNode(), fFlySpeed, v3EndPos, {this, &CLanPlaceObj::OnFlyUpdate},
                        {this, &CLanPlaceObj::TriggerAfterInit})) {
        TriggerAfterInit();
    }
}

// Run during the flight: once `KeepsClear` fails, the object takes the landed path without waiting
// for the end point.
void CLanPlaceObj::OnFlyUpdate() {
    if (!m_flight.KeepsClear(GetNode())) TriggerAfterInit();
}

void CLanPlaceObj::TriggerAfterInit() {
    if (auto* pFSM = GetNode().Get<CLanFSMPart>()) pFSM->Trigger(kTriggerLanded);
}

// Every machine's copy of the state machine gets here; the host's takes the object away from all of them.
void CLanPlaceObj::Release() {
    if (engine::NetworkManager::ServerActiveHere()) engine::NetDestroy(GetNode());
}

void CLanPlaceObjStay_Base::Describe(engine::Schema<CLanPlaceObjStay_Base>& schema) {
    schema.Field("m_onFinishCallback", &CLanPlaceObjStay_Base::m_onFinishCallback);
    schema.Method("Active", &CLanPlaceObjStay_Base::Active);
    schema.Method("ShutDown", &CLanPlaceObjStay_Base::ShutDown);
    schema.Method("Release", &CLanPlaceObjStay_Base::Release);
    schema.Method("Finish", &CLanPlaceObjStay_Base::Finish);
    schema.Method("ArmOnTheHost", &CLanPlaceObjStay_Base::ArmOnTheHost);
}

void CLanPlaceObjStay_Base::Create(const sLanFightData& pFightData) {
    if (!OnTheHost("Create")) return;
    m_pFightData = pFightData.Copy();
}

void CLanPlaceObjStay_Base::Active() {
    if (!OnTheHost("Active")) return;
    // Set before `OnActive`, so that whatever the variant starts there already finds the stay
    // active.
    m_bActive = true;
    OnActive();
}

// For callers that run on every machine: it does nothing away from the host, where a direct
// `Active` would log a warning each time.
void CLanPlaceObjStay_Base::ArmOnTheHost() {
    if (engine::NetworkManager::ServerActiveHere()) Active();
}

void CLanPlaceObjStay_Base::ShutDown() {
    if (!OnTheHost("ShutDown")) return;
    m_bActive = false;
    OnShutDown();
}

void CLanPlaceObjStay_Base::Release() {
    OnTheHost("Release");
}

void CLanPlaceObjStay_ColliderOnce::Describe(engine::Schema<CLanPlaceObjStay_ColliderOnce>& schema) {
    schema.Inherit<CLanPlaceObjStay_Base>();
    schema.Field("m_pAnimator", &CLanPlaceObjStay_ColliderOnce::m_pAnimator);
    schema.Field("m_pAnimationTrigger", &CLanPlaceObjStay_ColliderOnce::m_pAnimationTrigger);
    schema.Field("m_pColliderAttack", &CLanPlaceObjStay_ColliderOnce::m_pColliderAttack);
}

// Strikes until one attack succeeds. A collider without a hit area, or a target that is spared,
// hidden or dead, leaves `m_bAttacked` false, so the next collider can still set it off.
void CLanPlaceObjStay_ColliderOnce::TryExecute(engine::Collider& collider) {
    if (!m_bActive || m_bAttacked) return;
    CLanFightHitTrigger* pTrigger = collider.GetNode().Get<CLanFightHitTrigger>();
    if (!pTrigger) return;
    const engine::Vec3 v3Pos = GetNode().Position();
    m_pFightData.v3AttackPos = engine::Flat(v3Pos);
    if (!CLanFightUnit::Attack(v3Pos, pTrigger, m_pFightData, true).bSucc) return;
    m_bAttacked = true;
    // Hooked up before the animation starts, so that its end finds the callback in place.
    if (auto* pRelay = m_pAnimationTrigger.Get()) pRelay->SetOnEndCallback({this, &CLanPlaceObjStay_Base::Finish});
    if (auto* pAnimator = m_pAnimator.Get()) pAnimator->Play(kStateAttack);
    // The strike is the host's, and so is the shake.
    ShakeFor(m_pFightData.eStrength);
}

void CLanPlaceObjStay_Once::Describe(engine::Schema<CLanPlaceObjStay_Once>& schema) {
    schema.Inherit<CLanPlaceObjStay_Base>();
    schema.Field("m_nAttackNum", &CLanPlaceObjStay_Once::m_nAttackNum);
    schema.Field("m_pAnimator", &CLanPlaceObjStay_Once::m_pAnimator);
    schema.Field("m_pAnimationTrigger", &CLanPlaceObjStay_Once::m_pAnimationTrigger);
    schema.Field("m_pColliderAttack", &CLanPlaceObjStay_Once::m_pColliderAttack);
}

void CLanPlaceObjStay_Once::ExecuteAttack() {
    auto* pAnimator = m_pAnimator.Get();
    auto* pRelay = m_pAnimationTrigger.Get();
    auto* pCollider = m_pColliderAttack.Get();
    // Tested before anything starts: if one of the three is missing, neither the animation nor the
    // strike takes place.
    if (!pAnimator || !pRelay || !pCollider) return;
    pRelay->SetOnEndCallback({this, &CLanPlaceObjStay_Base::Finish});
    pAnimator->Play(kStateAttack);
    const engine::Vec2 v2Pos = engine::Flat(GetNode().Position());
    m_pFightData.v3AttackPos = v2Pos;
    // At most `m_nAttackNum` fighters are hit, and the results are dropped: `Finish` follows the
    // end of the animation whether or not anyone was struck.
    CLanFightUnit::AttackWithCollider(v2Pos, pCollider, m_pFightData, true, m_nAttackNum, false);
}

void CLanPlaceObjStay_Jicixianjing::Describe(engine::Schema<CLanPlaceObjStay_Jicixianjing>& schema) {
    schema.Inherit<CLanPlaceObjStay_Base>();
    schema.Field("m_pAnimator", &CLanPlaceObjStay_Jicixianjing::m_pAnimator);
}

void CLanPlaceObjStay_Jicixianjing::OnActive() {
    auto* pAnimator = m_pAnimator.Get();
    if (!pAnimator) return;
    pAnimator->Play(kStateAttack);
    // The first spike waits `kFirstSpikeSeconds`, the later ones `kSpikeSeconds` each, until
    // `Fire` cancels the repetition itself.
    CallRepeating(kFirstSpikeSeconds, kSpikeSeconds, &CLanPlaceObjStay_Jicixianjing::Fire);
}

// One spike for each call, which strikes at most one fighter. The list of those struck is emptied
// as a sweep starts, so a fighter is hit once in a sweep but may be hit again in the next.
void CLanPlaceObjStay_Jicixianjing::Fire() {
    const engine::Vec2 v2Dir = SpikeDirection(engine::Flat(GetNode().Right()), m_nSpawnIndex);
    if (StartsSweep(m_nSpawnIndex)) m_listAttackedUID.clear();

    const engine::Vec2 v2From = engine::Flat(GetNode().Position());
    // Searched without a cap, because the first one found may have been struck already. If the
    // line gives A, B and C and A is in the list, B is struck and C is left for a later spike.
    for (const engine::Uid uid :
         CLanFightUnit::SeekWithLine(v2From, v2Dir, kSpikeLength, m_pFightData, true, CLanFightUnit::kNoCap)) {
        if (std::ranges::find(m_listAttackedUID, uid) != m_listAttackedUID.end()) continue;
        CLanEntity* pEntity = CLanEntity::Find(uid);
        if (!pEntity) continue;
        // All the hit areas below the entity are handed over, not only those that the line
        // crossed.
        std::vector<CLanFightHitTrigger*> listTrigger = pEntity->GetNode().GetAllInChildren<CLanFightHitTrigger>();
        if (listTrigger.empty()) continue;
        m_pFightData.v3AttackDir = {v2Dir.x, v2Dir.y, 0};
        m_pFightData.v3AttackPos = v2From;
        sLanFightResultData result;
        if (!CLanFightUnit::ExecuteAttack(v2From, m_pFightData, pEntity->fightObj.Get(), listTrigger, true, result)) {
            continue;
        }
        // Noted only after `Hit` has run, so a fighter that could not be reached may still be
        // struck later in the sweep. A blocked hit is noted too.
        m_listAttackedUID.push_back(uid);
        break;
    }
    // The index is raised after its use: with a count of 8, the calls use 0 to 7, and the eighth
    // stops the repetition and leaves `Finish` to follow after `kFinishSeconds`.
    if (++m_nSpawnIndex >= kSpikeCount) {
        CancelCall(&CLanPlaceObjStay_Jicixianjing::Fire);
        CallLater(kFinishSeconds, [this] { Finish(); });
    }
}

}  // namespace LAN
