/*
 * Resolves attacks and target searches against the colliders of the scene. A shape query gathers
 * colliders, GroupVictims sorts them into fighters with the triggers touched on each, and CanReach
 * decides which of those count. Attacks then call Hit on each one that passes and collect the
 * results, while seeks take the same path but only return ids. The sight tests at the end work
 * apart from this and ask whether armour lies between two points. No state is kept between calls.
 */
#include "combat/fight/fight_unit.h"

#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_shapes.h"
#include "core/navmesh_util.h"
#include "data/tables/camp_config.h"
#include "engine/physics/queries.h"
#include "engine/scene/node.h"
#include "world/physics_2d_collider_mgr.h"

namespace FightShapes {

// Asks on every layer, as the other shapes do, so the result can hold colliders that belong to no
// fighter; sorting out victims is left to the caller.
Found InBox(engine::Vec2 origin, engine::Vec2 direction, float width, float height) {
    Found found;
    CPhysics2DColliderMgr::Instance().OverlapWithBox(origin, direction, width, height, found, engine::kAllLayers);
    return found;
}

Found OnLine(engine::Vec2 origin, engine::Vec2 direction, float length) {
    Found found;
    // Only the collider of each hit is kept, in the order in which CastRay gives them; the hit
    // points are dropped.
    for (const auto& hit : engine::CastRay(origin, direction, length, engine::kAllLayers))
        found.push_back(hit.collider);
    return found;
}

Found InCircle(engine::Vec2 origin, float radius) {
    Found found;
    CPhysics2DColliderMgr::Instance().OverlapWithCircle(origin, radius, found, engine::kAllLayers);
    return found;
}

Found InSector(engine::Vec2 origin, engine::Vec2 direction, float angle, float distance) {
    Found found;
    CPhysics2DColliderMgr::Instance().OverlapWithSector(origin, direction, angle, distance, found, engine::kAllLayers);
    return found;
}

// A null collider touches nothing, so an attack or seek made with one ends with an empty result.
Found Touching(engine::Collider* collider) {
    Found found;
    if (collider) CPhysics2DColliderMgr::Instance().OverlapWithCollider(*collider, found, engine::kAllLayers);
    return found;
}

// Read from the attacker's row only, so friendship can be one-sided: if the row of camp 1 lists 2
// but the row of camp 2 does not list 1, then (1, 2) is true and (2, 1) is false. A camp without a
// row has no friends, and a camp counts as its own friend only if its row lists it.
bool IsFriendCamp(int nAttackerCampID, int nCampID) {
    const auto pCamp = FindConfig<sCampConfig>(nAttackerCampID);
    return pCamp && std::ranges::find(pCamp->listFriend, nCampID) != pCamp->listFriend.end();
}

}  // namespace FightShapes

namespace {

using engine::Vec2;
using namespace FightShapes;

// The sight line is tested first, and a blocked one means that CanHit is not asked at all. Without
// checkLOS the origin plays no part.
bool CanReach(Vec2 origin, const IFightObj& fightObj, const sFightData& data, bool checkLOS) {
    return (!checkLOS || CNavmeshUtil::CheckLOS(origin, fightObj.transform().Position())) && fightObj.CanHit(data);
}

// Fixes the trigger type, so that the sight tests below need only say whose armour counts.
template <class OwnerTest>
sArmourHit<CFightHitTrigger> FindArmour(Vec2 posA, Vec2 posB, OwnerTest Counts) {
    return FightShapes::FindArmour<CFightHitTrigger>(posA, posB, Counts);
}

}  // namespace

CFightUnit::Results CFightUnit::AttackWithBox(Vec2 origin, Vec2 direction, float width, float height,
                                              const sFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteAttack(origin, InBox(origin, direction, width, height), pFightData, checkLOS, nAttackNum);
}

CFightUnit::Results CFightUnit::AttackWithLine(Vec2 origin, Vec2 direction, float length, const sFightData& pFightData,
                                               bool checkLOS, int nAttackNum) {
    return ExecuteAttack(origin, OnLine(origin, direction, length), pFightData, checkLOS, nAttackNum);
}

CFightUnit::Results CFightUnit::AttackWithCircle(Vec2 origin, float radius, const sFightData& pFightData, bool checkLOS,
                                                 int nAttackNum) {
    return ExecuteAttack(origin, InCircle(origin, radius), pFightData, checkLOS, nAttackNum);
}

CFightUnit::Results CFightUnit::AttackWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                                 const sFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteAttack(origin, InSector(origin, direction, angle, distance), pFightData, checkLOS, nAttackNum);
}

CFightUnit::Results CFightUnit::AttackWithCollider(Vec2 origin, engine::Collider* collider,
                                                   const sFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteAttack(origin, Touching(collider), pFightData, checkLOS, nAttackNum);
}

CFightUnit::Results CFightUnit::ExecuteAttack(Vec2 origin, Colliders colliders, const sFightData& pFightData,
                                              bool checkLOS, int nAttackNum) {
    // The first hit may end the attacker, and the caller's record with it.
    const sFightData data = pFightData;
    Results results;
    // Grouping by fighter means that one whose several triggers lie in the shape is hit once, with
    // all of those triggers at hand.
    for (const auto& [pFightObj, listTrigger] : GroupVictims<IFightObj, CFightHitTrigger>(colliders, data)) {
        sFightResultData result;
        // A victim out of reach uses up none of nAttackNum: with a limit of 2 and victims A, B, C
        // and D, of whom A is behind a wall, B and C are hit and D is not tried.
        if (!ExecuteAttack(origin, data, pFightObj.Get(), listTrigger, checkLOS, result)) continue;
        results.push_back(result);
        if (std::ssize(results) >= nAttackNum) break;
    }
    return results;
}

// True means that Hit was called, whatever its result says; on false, pResultData is left at its
// defaults.
bool CFightUnit::ExecuteAttack(Vec2 origin, const sFightData& pFightData, IFightObj* pFightObj,
                               std::span<CFightHitTrigger* const> arrayHitTrigger, bool checkLOS,
                               sFightResultData& pResultData) {
    pResultData = {};
    // A Ref gives null once its fighter has ended, which an earlier hit of the same attack may
    // have brought about.
    if (!pFightObj) return false;
    pFightObj->ClearHitTrigger();
    // Triggers are pushed only for a hit that comes: left behind, they would block or sharpen the next buff's tick.
    if (!CanReach(origin, *pFightObj, pFightData, checkLOS)) return false;

    // Pushed before Hit, so that the fighter already holds the triggers touched by this attack
    // when the blow is worked out.
    for (CFightHitTrigger* pTrigger : arrayHitTrigger) pFightObj->PushHitTrigger(pTrigger);
    pResultData = pFightObj->Hit(pFightData);
    return true;
}

sFightResultData CFightUnit::Attack(Vec2 origin, CFightHitTrigger* pTrigger, const sFightData& pFightData,
                                    bool checkLOS) {
    IFightObj* pOwner = pTrigger ? pTrigger->fightObj() : nullptr;
    // Only the very same camp is spared here; the friend list is not consulted. A refused attack
    // gives a default result, just as one out of reach does.
    if (!pOwner || pOwner->CampID() == pFightData.nCampID) return {};
    return CanReach(origin, *pOwner, pFightData, checkLOS) ? pOwner->Hit(pFightData) : sFightResultData();
}

CFightUnit::Uids CFightUnit::SeekWithLine(Vec2 origin, Vec2 direction, float length, const sFightData& pFightData,
                                          bool checkLOS) {
    return ExecuteSeek(origin, OnLine(origin, direction, length), pFightData, checkLOS);
}

CFightUnit::Uids CFightUnit::SeekWithBox(Vec2 origin, Vec2 direction, float width, float height,
                                         const sFightData& pFightData, bool checkLOS) {
    return ExecuteSeek(origin, InBox(origin, direction, width, height), pFightData, checkLOS);
}

CFightUnit::Uids CFightUnit::SeekWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                            const sFightData& pFightData, bool checkLOS) {
    return ExecuteSeek(origin, InSector(origin, direction, angle, distance), pFightData, checkLOS);
}

CFightUnit::Uids CFightUnit::SeekWithCircle(Vec2 origin, float radius, const sFightData& pFightData, bool checkLOS) {
    return ExecuteSeek(origin, InCircle(origin, radius), pFightData, checkLOS);
}

CFightUnit::Uids CFightUnit::SeekWithCollider(Vec2 origin, engine::Collider* collider, const sFightData& pFightData,
                                              bool checkLOS) {
    return ExecuteSeek(origin, Touching(collider), pFightData, checkLOS);
}

// Has no limit on how many it returns, and neither hits anyone nor touches their stored triggers.
CFightUnit::Uids CFightUnit::ExecuteSeek(Vec2 origin, Colliders colliders, const sFightData& pFightData,
                                         bool checkLOS) {
    Uids listUID;
    for (const auto& [pFightObj, listTrigger] : GroupVictims<IFightObj, CFightHitTrigger>(colliders, pFightData)) {
        if (CanReach(origin, *pFightObj, pFightData, checkLOS)) listUID.push_back(pFightObj->UID());
    }
    return listUID;
}

// True when the way is clear, and collider is then null; otherwise it is the trigger in the way.
// Wearers are compared by address, so only the armour of this owner blocks, and a null owner
// matches nobody.
bool CFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, CFightHitTrigger*& collider, const IFightObj* owner) {
    collider = FindArmour(posA, posB, [owner](const IFightObj& wearer) { return &wearer == owner; }).pTrigger;
    return !collider;
}

bool CFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, Vec2& v2Point, int nCampID) {
    // Armour worn by nCampID itself lets the line through: for camp 1, a wearer of camp 1 is
    // passed over and one of camp 2 blocks.
    const auto hit = FindArmour(posA, posB, [nCampID](const IFightObj& wearer) { return wearer.CampID() != nCampID; });
    // Written on a clear line too, so the point means something only when the call returns false.
    v2Point = hit.v2Point;
    return !hit.pTrigger;
}

bool CFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, int nCampID) {
    Vec2 v2Point;
    return CheckLOSWithFightCollider(posA, posB, v2Point, nCampID);
}
