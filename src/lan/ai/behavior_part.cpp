/*
 * Builds a creature's behaviours from their configurations and carries what they show from the
 * host to every machine. A public call first passes HostOnly, then sends its Rpc counterpart,
 * which does the work on each machine's own objects. Indicators and the attached effect are
 * remembered where they were made, so that a later call can end, move or animate them. Shots go
 * another way: AttackWithAmmo spawns them through the network on the host. The frame hooks drive
 * only the head of the behaviour queue.
 */
#include "lan/ai/behavior_part.h"

#include <cmath>

#include "combat/fight/fight_system.h"
#include "core/asset_mgr.h"
#include "core/game_obj_util.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/net/identity.h"
#include "engine/net/spawning.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/combat/ammo.h"

namespace LAN {

namespace {

// False for NaN or an infinity in any component. For a vector argument this plain overload wins
// over the template below, whose std::isfinite takes numbers only; PlayIndicatorHere relies on
// that to check mixed arguments.
bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <class... Floats>
bool Finite(Floats... values) {
    return (std::isfinite(values) && ...);
}

/// The transform that an indicator follows on this machine; null for 0 or an object that is not here.
engine::Node* FollowTarget(std::uint32_t nFollowNetID) {
    if (nFollowNetID == 0) return nullptr;
    engine::NetIdentity* pIdentity = engine::NetIdentity::Find(nFollowNetID);
    return pIdentity ? &pIdentity->GetNode() : nullptr;
}

// Null when there is no fight system; PlayIndicatorHere then shows nothing.
IIndicatorSystem* Indicators() {
    const IFightSystem* pFight = Systems().fightSystem.Get();
    return pFight ? pFight->indicatorSystem() : nullptr;
}

/// A template by a name that came over the network, or null. Unknown names are never looked up in the cache.
std::shared_ptr<engine::Template> KnownTemplate(const std::string& szPrefabName) {
    if (!IsKnownTemplate(szPrefabName)) {
        engine::LogWarning("behaviours: no template named '{}'", szPrefabName);
        return nullptr;
    }
    return CAssetMgr::Instance().Get<engine::Template>(szPrefabName);
}

}  // namespace

bool IsKnownTemplate(const std::string& szPrefabName) {
    // The asset lookup comes last and is reached only by names of the right form:
    // "fx/burst.prefab" counts if it is an asset, while "fx/burst.png" is refused even if it is
    // one.
    return !szPrefabName.empty() && szPrefabName.ends_with(".prefab") && engine::HasAsset(szPrefabName);
}

// Each Rpc that the host methods hand to SendToAll is registered here under its own name.
void CLanBehaviorPart::Describe(engine::Schema<CLanBehaviorPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_listConfigBehavior", &CLanBehaviorPart::m_listConfigBehavior);
    schema.Rpc("RpcPlayIndicator_Circle", &CLanBehaviorPart::RpcPlayIndicator_Circle);
    schema.Rpc("RpcPlayIndicator_Box", &CLanBehaviorPart::RpcPlayIndicator_Box);
    schema.Rpc("RpcPlayIndicator_Sector", &CLanBehaviorPart::RpcPlayIndicator_Sector);
    schema.Rpc("RpcShutDownIndicator", &CLanBehaviorPart::RpcShutDownIndicator);
    schema.Rpc("RpcCreatePrefab", &CLanBehaviorPart::RpcCreatePrefab);
    schema.Rpc("RpcUpdatePrefabParent", &CLanBehaviorPart::RpcUpdatePrefabParent);
    schema.Rpc("RpcClearPrefab", &CLanBehaviorPart::RpcClearPrefab);
    schema.Rpc("RpcPlayPrefabAnimation", &CLanBehaviorPart::RpcPlayPrefabAnimation);
    schema.Rpc("RpcAttackCreatePrefab", &CLanBehaviorPart::RpcAttackCreatePrefab);
}

void CLanBehaviorPart::OnCreated() {
    CLanEntity* pEntity = GetNode().Get<CLanEntity>();
    // Without a CLanEntity on the same node no behaviour is built, and the queue has nothing to
    // run.
    if (!pEntity) return;
    for (const auto& pConfig : m_listConfigBehavior) {
        if (!pConfig) continue;
        // What the creature shoots or throws is spawned on every machine: both let the host name it.
        if (engine::HasAsset(pConfig->Attack_szPrefabName)) engine::RegisterSpawnable(pConfig->Attack_szPrefabName);
        auto pBehavior = CLanBehaviorFactory::Create(pConfig->eBehavior, pConfig, pEntity, pConfig->szBehaviorName);
        // The factory may return null, and such an entry is left out, so positions in the runtime
        // list need not match those in the configuration list.
        if (pBehavior) m_listRuntimeBehavior.push_back(std::move(pBehavior));
    }
}

void CLanBehaviorPart::OnDestroyed() {
    ReleaseBehaviors();
    // The exchange empties the member before the first handle is shut down, so the same handles
    // cannot be walked a second time from here or from RpcShutDownIndicator.
    for (const CIndicatorHandle& indicator : std::exchange(m_listIndicator, {})) indicator.ShutDown();
    if (m_pPrefabRoutine) StopRoutine(m_pPrefabRoutine);
    m_pPrefabRoutine = nullptr;
}

void CLanBehaviorPart::ReleaseBehaviors() {
    // A creature destroyed without being shut down still lets go of everything its behaviours hold.
    auto listRuntime = std::exchange(m_listRuntimeBehavior, {});
    // Emptied before the first Release, so that neither a frame hook nor code called from a
    // Release finds a head that is being let go. The local list holds the behaviours until the
    // loop is done.
    m_queue = {};
    for (const auto& pBehavior : listRuntime) pBehavior->Release();
}

// Behaviours waiting behind the head get no updates, and an empty queue does nothing. The late and
// physics hooks below work the same way.
void CLanBehaviorPart::OnFrame() {
    if (CLanBehavior* pHead = m_queue.Head()) pHead->OnMonoUpdate();
}

void CLanBehaviorPart::OnLateFrame() {
    if (CLanBehavior* pHead = m_queue.Head()) pHead->OnMonoLateUpdate();
}

void CLanBehaviorPart::OnPhysicsStep() {
    if (CLanBehavior* pHead = m_queue.Head()) pHead->OnMonoFixedUpdate();
}

// The gate at the start of each host method: silent on the host, elsewhere a warning with the
// method's name and false, on which the caller leaves before anything is sent.
bool CLanBehaviorPart::HostOnly(const char* szWhat) const {
    if (IsServer()) return true;
    engine::LogWarning("behaviours: {} is for the host, and the host is not running here", szWhat);
    return false;
}

void CLanBehaviorPart::PlayIndicator_Circle(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, float fRadius,
                                            float fTime_FadeIn, float fTime_Keep) {
    if (!HostOnly("PlayIndicator_Circle")) return;
    // The values are sent unchecked; each machine tests them in PlayIndicatorHere before it shows
    // anything.
    SendToAll(&CLanBehaviorPart::RpcPlayIndicator_Circle, nFollowNetID, v3Pos, fRadius, fTime_FadeIn, fTime_Keep);
}

void CLanBehaviorPart::PlayIndicator_Box(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                         float fWidth, float fHeight, float fTime_FadeIn, float fTime_Keep) {
    if (!HostOnly("PlayIndicator_Box")) return;
    SendToAll(&CLanBehaviorPart::RpcPlayIndicator_Box, nFollowNetID, v3Pos, v3Dir, fWidth, fHeight, fTime_FadeIn,
              fTime_Keep);
}

void CLanBehaviorPart::PlayIndicator_Sector(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                            float fDist, float fAngle, float fTime_FadeIn, float fTime_Keep) {
    if (!HostOnly("PlayIndicator_Sector")) return;
    SendToAll(&CLanBehaviorPart::RpcPlayIndicator_Sector, nFollowNetID, v3Pos, v3Dir, fDist, fAngle, fTime_FadeIn,
              fTime_Keep);
}

void CLanBehaviorPart::ShutDownIndicator() {
    if (!HostOnly("ShutDownIndicator")) return;
    SendToAll(&CLanBehaviorPart::RpcShutDownIndicator);
}

void CLanBehaviorPart::AttackCreatePrefab(const std::string& szPrefabName, engine::Vec3 v3Pos, engine::Vec3 v3Rot,
                                          float fDestroyTime) {
    if (!HostOnly("AttackCreatePrefab")) return;
    SendToAll(&CLanBehaviorPart::RpcAttackCreatePrefab, szPrefabName, v3Pos, v3Rot, fDestroyTime);
}

// A template without a shot in it would stay where it was made: it is taken away again.
void CLanBehaviorPart::AttackWithAmmo(const std::string& szPrefab, const sLanFightData& pFightData, engine::Vec3 v3Dir,
                                      float fFlySpeed, float fFlyDist, float fColliderRadius) {
    // The host test stands first, so a call on a client is logged, while a missing asset on the
    // host ends the call silently.
    if (!HostOnly("AttackWithAmmo") || !engine::HasAsset(szPrefab)) return;
    const engine::Node& owner = GetNode();
    // The angle from the creature's right axis to the direction, added to its own rotation about
    // z: a creature at 30 with a turn of 60 spawns the shot at 90.
    const float fTurn = CVectorUtil::Angle_360(owner.Right(), v3Dir);
    engine::Node* pShot = engine::NetSpawn(szPrefab, owner.Position(), owner.Angles() + engine::Vec3(0, 0, fTurn));
    if (!pShot) return;
    auto* pAmmo = pShot->Get<CLanAmmo>();
    if (!pAmmo) return engine::NetDestroy(*pShot);
    // The shot gets a copy of the record because the attack refills its own for later hits. Active
    // follows only a Create that succeeded; otherwise the shot gets Release.
    if (pAmmo->Create(pFightData.Copy(), fFlySpeed, fFlyDist, fColliderRadius)) {
        pAmmo->Active();
    } else {
        pAmmo->Release();
    }
}

void CLanBehaviorPart::CreatePrefab(const std::string& szPrefabName, const std::string& szParent) {
    if (!HostOnly("CreatePrefab")) return;
    // No result comes back. A machine that lacks the parent node or the template keeps the effect
    // it had, while the others change theirs.
    SendToAll(&CLanBehaviorPart::RpcCreatePrefab, szPrefabName, szParent);
}

void CLanBehaviorPart::UpdatePrefabParent(const std::string& szParent) {
    if (!HostOnly("UpdatePrefabParent")) return;
    SendToAll(&CLanBehaviorPart::RpcUpdatePrefabParent, szParent);
}

void CLanBehaviorPart::ClearPrefab() {
    if (!HostOnly("ClearPrefab")) return;
    SendToAll(&CLanBehaviorPart::RpcClearPrefab);
}

void CLanBehaviorPart::PlayPrefabAnimation(const std::string& szAnimationName) {
    if (!HostOnly("PlayPrefabAnimation")) return;
    SendToAll(&CLanBehaviorPart::RpcPlayPrefabAnimation, szAnimationName);
}

// Play is a pointer to one of the indicator system's member functions, fixed at compile time. The
// follow target goes in front and the other arguments pass through in order, so each Rpc must list
// them as that function takes them.
template <auto Play, class... Args>
void CLanBehaviorPart::PlayIndicatorHere(std::uint32_t nFollowNetID, Args... args) {
    // One bad value, such as an infinite radius, drops the whole warning, and no handle is stored.
    if (!(Finite(args) && ...)) return;
    if (IIndicatorSystem* pIndicators = Indicators())
        m_listIndicator.push_back((pIndicators->*Play)(FollowTarget(nFollowNetID), args...));
}

void CLanBehaviorPart::RpcPlayIndicator_Circle(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, float fRadius,
                                               float fTime_FadeIn, float fTime_Keep) {
    PlayIndicatorHere<&IIndicatorSystem::PlayCircle>(nFollowNetID, v3Pos, fRadius, fTime_FadeIn, fTime_Keep);
}

void CLanBehaviorPart::RpcPlayIndicator_Box(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                            float fWidth, float fHeight, float fTime_FadeIn, float fTime_Keep) {
    PlayIndicatorHere<&IIndicatorSystem::PlayBox>(nFollowNetID, v3Pos, v3Dir, fWidth, fHeight, fTime_FadeIn,
                                                  fTime_Keep);
}

void CLanBehaviorPart::RpcPlayIndicator_Sector(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir,
                                               float fDist, float fAngle, float fTime_FadeIn, float fTime_Keep) {
    PlayIndicatorHere<&IIndicatorSystem::PlaySector>(nFollowNetID, v3Pos, v3Dir, fDist, fAngle, fTime_FadeIn,
                                                     fTime_Keep);
}

void CLanBehaviorPart::RpcShutDownIndicator() {
    // A handle whose indicator went back to its pool meanwhile shuts nothing down.
    for (const CIndicatorHandle& indicator : std::exchange(m_listIndicator, {})) indicator.ShutDown();
}

// Searches from this creature's own node; null when the name is not found, on which both callers
// leave the effect as it is.
engine::Node* CLanBehaviorPart::FindParentNode(const std::string& szParent) {
    return CGameObjUtil::SeekNodeFromRootNode(&GetNode(), szParent);
}

void CLanBehaviorPart::RpcCreatePrefab(std::string szPrefabName, std::string szParent) {
    // Parent and template are both found before the old effect is destroyed, so a request that
    // cannot be met leaves the old one standing.
    engine::Node* pNode = FindParentNode(szParent);
    if (!pNode) return;
    const auto pTemplate = KnownTemplate(szPrefabName);
    if (!pTemplate) return;
    // The new effect takes the place of the one before, which would otherwise stay in the world with no one to end it.
    engine::DestroyAndClear(m_pPrefab);
    engine::Node& prefab = pTemplate->Root().Clone(pNode);
    // Discards the placement that the template's root brought along, so that the effect sits at
    // the parent node itself.
    engine::ResetLocalPlacement(prefab);
    m_pPrefab = &prefab;
}

void CLanBehaviorPart::RpcUpdatePrefabParent(std::string szParent) {
    engine::Node* pPrefab = m_pPrefab.Get();
    engine::Node* pNode = FindParentNode(szParent);
    if (!pPrefab || !pNode) return;
    pPrefab->SetParent(pNode);
    // Without this the effect would not be sure to sit at its new parent, as RpcCreatePrefab
    // places it.
    engine::ResetLocalPlacement(*pPrefab);
}

void CLanBehaviorPart::RpcClearPrefab() {
    engine::DestroyAndClear(m_pPrefab);
}

void CLanBehaviorPart::RpcPlayPrefabAnimation(std::string szAnimationName) {
    if (szAnimationName.empty()) return;
    // Stored ahead of the activity test, so PrefabAnimation reports the name even when an inactive
    // creature starts no routine.
    m_szPrefabAnimation = std::move(szAnimationName);
    if (!GetNode().IsActiveInHierarchy()) return;
    m_pPrefabRoutine = StartRoutine(PlayPrefabAnimationCoroutine(engine::Ref<CLanBehaviorPart>(this)));
}

// The handle is a parameter, so it lives in the coroutine's own frame across the waits; the
// members are reached through it and not through this.
engine::Routine CLanBehaviorPart::PlayPrefabAnimationCoroutine(engine::Ref<CLanBehaviorPart> pSelf) {
    // Only the handles are trusted after a wait: the object may be gone meanwhile.
    engine::Ref<engine::Node> pPrefab = pSelf->m_pPrefab;
    // Bound to the effect attached at the start: one that replaces it during the wait is not
    // animated by this routine.
    engine::Ref<engine::Animator> pAnimator = pPrefab ? pPrefab->Get<engine::Animator>() : nullptr;
    if (!pAnimator) co_return;
    float fWaited = 0;
    // The handle is tested on each pass, because the animator may be destroyed between frames; the
    // loop then ends and the check below leaves.
    while (pAnimator && !pAnimator->IsActiveAndEnabled()) {
        fWaited += engine::Time::Delta();
        co_await engine::NextFrame{};
    }
    if (!pAnimator || !pSelf) co_return;
    // The name is read after the wait, so a newer request wins: "idle" followed by "burst" while
    // the animator is off plays "burst".
    pAnimator->PlayFrom(pSelf->m_szPrefabAnimation, 0);
    // Catches up on the time spent waiting: three waited frames of 0.02 seconds start the
    // animation 0.06 seconds in. An animator that was live from the start advances by 0.
    pAnimator->Advance(fWaited);
}

void CLanBehaviorPart::RpcAttackCreatePrefab(std::string szPrefabName, engine::Vec3 v3Pos, engine::Vec3 v3Rot,
                                             float fDestroyTime) {
    // A bad position or rotation drops the effect altogether, while a bad time below only shortens
    // its life.
    if (!Finite(v3Pos) || !Finite(v3Rot)) return;
    const auto pTemplate = KnownTemplate(szPrefabName);
    if (!pTemplate) return;
    // A time that cannot be waited out ends the effect at once.
    if (!std::isfinite(fDestroyTime) || fDestroyTime < 0) fDestroyTime = 0;
    // Not kept in m_pPrefab, so RpcClearPrefab does not touch it; it ends by its own timer.
    engine::Node& effect = pTemplate->Root().CloneAt(v3Pos, v3Rot);
    effect.DestroyAfter(fDestroyTime);
}

}  // namespace LAN
