/*
 * Carries the character's attacks from the machine that finds them to the others, and passes on
 * its mount and footprints. Each exchange has the same shape: the player's machine sends a Cmd
 * method to the host, which either acts on it or calls SendToAll, and the matching Rpc method then
 * runs on each machine's copy. Names of templates are checked where they are used: in
 * TakePlayerSpawnable for things the host makes, and in the Rpc methods for mounts and footprints.
 * The mount calls share m_pMountPrefab, which is set on creation, read for animations and emptied
 * on destruction.
 */
#include <string>

#include "core/asset_mgr.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "data/tables/material_config.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/net/spawning.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/placement.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/player/main_character.h"
#include "player/footprints/footprints.h"

// The player's attacks, traps and throws, which the character's own machine finds and the host makes real, and the
// relays of the mount and footprints that both machines show.

namespace LAN {

namespace {

/// The width of the path in which a player's shot finds its target.
constexpr float kAmmoColliderRadius = 0.1f;
/// A trap is placed where it lands: a flight that fast is over before it starts.
constexpr float kPlaceFlySpeed = 9999;

/// Names that arrive from the other machine are loaded only when a row of this machine's own tables gives them.
bool IsMountTemplate(std::string_view szName, std::string sMountConfig::* pField) {
    // The table holds materials of several kinds, so rows that are no mounts give a null pMount
    // and are passed over. pField picks the column to compare, which lets one search serve both
    // mount templates and footprints.
    for (const auto& pConfig : Table<CMaterialConfigLoader>().GetAllConfig()) {
        const auto* pMount = pConfig ? pConfig->As<sMountConfig>() : nullptr;
        // An empty column is skipped before the comparison, so an empty name matches no mount,
        // even one that leaves the column blank.
        if (pMount && !(pMount->*pField).empty() && pMount->*pField == szName) return true;
    }
    return false;
}

}  // namespace

// The sector test and its hits are the fight unit's; this method only decides whether the results
// must travel. The answer tells what this machine found, and a client returns it without waiting
// for the host.
bool CLanMainCharacter::AttackWithSector(engine::Vec2 origin, engine::Vec2 direction, float angle, float distance,
                                         const sLanFightData& pFightData, bool checkLOS) {
    const auto listResult = CLanFightUnit::AttackWithSector(origin, direction, angle, distance, pFightData, checkLOS,
                                                            CLanFightUnit::kNoCap);
    if (listResult.empty()) return false;
    // On the host the hits have landed on the copies that count already.
    if (IsServer()) return true;
    // One command goes out for each result, so three fighters in the sector make three commands
    // with the same fight data. The fighter is named by its id, since a reference to this
    // machine's copy would mean nothing on the host.
    for (const sLanFightResultData& result : listResult) {
        Send(&CLanMainCharacter::CmdAttack, static_cast<std::uint32_t>(result.UID_Hit), result.szTrigger, pFightData);
    }
    return true;
}

// The real shot is cloned, turned, set up and started here before the others are told of it.
// Without an equipment row or a template the method ends early, and no display is sent either.
void CLanMainCharacter::AttackWithAmmo(const sLanFightData& pFightData, engine::Vec3 v3Dir, float fFlySpeed,
                                       float fFlyDist, int nConfigID) {
    const auto pConfig = FindConfig<sEquipmentConfig>(nConfigID);
    if (!pConfig) return;
    engine::Node* pTemplate = CAssetMgr::Instance().TemplateRoot(NetworkedTemplateOf(*pConfig));
    if (!pTemplate) return;
    engine::Node& shot = pTemplate->CloneAt(GetNode().Position(), GetNode().Angles());
    // The shot's right side is its front. The clone starts with the character's angles, so only
    // the difference from there to v3Dir is added on z: a shot at 30 degrees whose direction lies
    // 60 further on ends at 90.
    const float fTurn = CVectorUtil::Angle_360(shot.Right(), v3Dir);
    shot.SetAngles(shot.Angles() + engine::Vec3(0, 0, fTurn));
    if (auto* pAmmo = shot.Get<CLanAmmo>()) {
        // The shot takes its settings from the equipment row between Create and Active, so it is
        // complete before it starts. One that Create refuses is released, or it would stay in the
        // scene unused.
        if (pAmmo->Create(pFightData, fFlySpeed, fFlyDist, kAmmoColliderRadius)) {
            pAmmo->InitializeWithAmmoConfig(nConfigID);
            pAmmo->Active();
        } else {
            pAmmo->Release();
        }
    }
    // The angles are read after the turn, so the receivers can use them as they are and need no
    // direction.
    Send(&CLanMainCharacter::CmdCreateDisplayAmmo, pFightData, shot.Angles(), engine::Vec2(shot.Position()), fFlyDist,
         fFlySpeed, nConfigID);
}

void CLanMainCharacter::CmdCreateDisplayAmmo(sLanFightData pFightData, engine::Vec3 v3EulerAngle,
                                             engine::Vec2 v2StartPos, float fFlyDist, float fSpeed, int nConfigID) {
    // This goes to the shooter's machine as well; the remote call sorts that copy out by
    // IsLocalPlayer.
    SendToAll(&CLanMainCharacter::RpcCreateDisplayAmmo, pFightData, v3EulerAngle, v2StartPos, fFlyDist, fSpeed,
              nConfigID);
}

// The attacker flies the real shot already.
void CLanMainCharacter::RpcCreateDisplayAmmo(sLanFightData pFightData, engine::Vec3 v3EulerAngle,
                                             engine::Vec2 v2StartPos, float fFlyDist, float fSpeed, int nConfigID) {
    if (!IsLocalPlayer()) ExCreateDisplayAmmo(pFightData, v3EulerAngle, v2StartPos, fFlyDist, fSpeed, nConfigID);
}

// The flight and the looks are separate nodes: the outer one carries CLanDisplayAmmo and moves,
// and the visual hangs below it and follows. A row without a display template still gets the
// moving node, with nothing drawn.
void CLanMainCharacter::ExCreateDisplayAmmo(const sLanFightData& pFightData, engine::Vec3 v3EulerAngle,
                                            engine::Vec2 v2StartPos, float fFlyDist, float fSpeed, int nConfigID) {
    const auto pConfig = FindConfig<sEquipmentConfig>(nConfigID);
    if (!pConfig) return;
    engine::Node& display = engine::Node::Create("DisplayAmmo");
    display.Add<CLanDisplayAmmo>().Init(pFightData, v3EulerAngle, v2StartPos, fFlyDist, fSpeed);
    if (pConfig->szPrefabName_Display.empty()) return;
    engine::Node* pVisual = CAssetMgr::Instance().TemplateRoot(pConfig->szPrefabName_Display);
    if (!pVisual) return;
    engine::Node& visual = pVisual->Clone(&display);
    // Clears whatever offset the template was saved with, so that the visual sits on the flying
    // node.
    engine::ResetLocalPlacement(visual);
}

// The template's name comes from the other machine: only the game's own traps, throwables and shots are made, and the
// record's attacker and camp are the sender's, whatever it names.
bool CLanMainCharacter::TakePlayerSpawnable(const char* szCommand, const std::string& szPrefab,
                                            sLanFightData& pFightData) const {
    // The name is tested first, so a refused command leaves the fight data untouched and makes
    // nothing.
    if (!IsPlayerSpawnable(szPrefab)) {
        engine::LogWarning("{} from player {} refused: '{}' is no trap or throwable of the game", szCommand, NetId(),
                           szPrefab);
        return false;
    }
    if (const CLanEntity* pSender = entity()) {
        pFightData.UID = pSender->UID();
        // A sender without a fight object is given camp 0.
        pFightData.nCampID = pSender->fightObj ? pSender->fightObj->campID : 0;
    }
    // A registered name is still refused when its template can't be had, so a caller may spawn it
    // on true.
    return CAssetMgr::Instance().TemplateRoot(szPrefab) != nullptr;
}

void CLanMainCharacter::CmdPlace(std::string szPrefab, sLanFightData pFightData, engine::Vec3 v3Pos,
                                 engine::Vec3 v3Rotation) {
    if (!TakePlayerSpawnable("CmdPlace", szPrefab, pFightData)) return;
    // Start and target are the same point, so a trap uses the throw's path with no distance to
    // cover.
    CLanPlaceObj::SpawnAndFly(szPrefab, pFightData, v3Pos, v3Rotation, kPlaceFlySpeed, v3Pos);
}

void CLanMainCharacter::CmdThrow(std::string szPrefab, sLanFightData pFightData, engine::Vec3 v3SourcePos,
                                 engine::Vec3 v3Rotation, engine::Vec3 v3TargetPos, float fFlySpeed) {
    if (!TakePlayerSpawnable("CmdThrow", szPrefab, pFightData)) return;
    // Here the two points differ, and the speed is the one the thrower sent. Mind the order of the
    // arguments: the speed stands before the target.
    CLanPlaceObj::SpawnAndFly(szPrefab, pFightData, v3SourcePos, v3Rotation, fFlySpeed, v3TargetPos);
}

void CLanMainCharacter::CmdCreateMountPrefab(std::string szPrefabName) {
    SendToAll(&CLanMainCharacter::RpcCreateMountPrefab, szPrefabName);
}

void CLanMainCharacter::RpcCreateMountPrefab(std::string szPrefabName) {
    // The host relays the name as it came, so each machine makes this check against its own
    // tables.
    if (!IsMountTemplate(szPrefabName, &sMountConfig::szPrefab)) {
        engine::LogWarning("Mount '{}' of player {} ignored: no mount of the game looks so", szPrefabName, NetId());
        return;
    }
    engine::Node* pTemplate = CAssetMgr::Instance().TemplateRoot(szPrefabName);
    if (!pTemplate) return;
    engine::Node& mount = pTemplate->Clone(&GetNode());
    m_pMountPrefab = &mount;
    // The mount is a child of the character, so zero local position and angles put it on the
    // character's own place and facing; its scale stays the template's.
    mount.SetLocalPosition({});
    mount.SetLocalAngles({});
}

void CLanMainCharacter::CmdPlayMountAnimation(std::string szAnimationName, float fSpeed) {
    SendToAll(&CLanMainCharacter::RpcPlayMountAnimation, szAnimationName, fSpeed);
}

void CLanMainCharacter::RpcPlayMountAnimation(std::string szAnimationName, float fSpeed) {
    // The animator is looked up afresh on each call, so an animation that arrives while there is
    // no mount is simply dropped.
    engine::Node* pMount = m_pMountPrefab.Get();
    auto* pAnimator = pMount ? pMount->GetInChildren<engine::Animator>() : nullptr;
    if (!pAnimator) return;
    pAnimator->speed = fSpeed;
    pAnimator->Play(szAnimationName);
}

void CLanMainCharacter::CmdDestroyMountPrefab() {
    SendToAll(&CLanMainCharacter::RpcDestroyMountPrefab);
}

void CLanMainCharacter::RpcDestroyMountPrefab() {
    // Node and reference go together, so that a later animation call finds null and not a
    // destroyed mount.
    engine::DestroyAndClear(m_pMountPrefab);
}

void CLanMainCharacter::CmdPushFootprint(std::string szFootprint) {
    SendToAll(&CLanMainCharacter::RpcPushFootprint, szFootprint);
}

void CLanMainCharacter::RpcPushFootprint(std::string szFootprint) {
    // The player's own footprint is compared first because it needs no mount row to be accepted.
    if (szFootprint != kPlayerFootprint && !IsMountTemplate(szFootprint, &sMountConfig::szFootprint)) {
        engine::LogWarning("Footprint '{}' of player {} ignored: no mount of the game leaves it", szFootprint, NetId());
        return;
    }
    // Inactive children are searched too, here and in RpcPopFootprint, so that a footprint changed
    // while that node is switched off isn't lost.
    if (auto* pCreater = GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include))
        pCreater->PushFootprint(szFootprint);
}

void CLanMainCharacter::CmdPopFootprint() {
    SendToAll(&CLanMainCharacter::RpcPopFootprint);
}

// A pop names no footprint, so it depends on pushes and pops arriving in the order they were made.
void CLanMainCharacter::RpcPopFootprint() {
    if (auto* pCreater = GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include))
        pCreater->PopFootPrint();
}

}  // namespace LAN
