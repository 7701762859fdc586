/*
 * Turns an attack shape, a single struck area or a hit reported by another machine into calls of
 * `CLanFightObj::Hit`. The shaped attacks and the searches take colliders from `FightShapes`, let
 * `GroupVictims` gather them by fighter, and then test sight and `CanHit` until the cap is
 * reached. The shaped attacks and `ExAttack` push the touched areas onto the fighter before `Hit`,
 * which chooses among them and empties the list, so that order has to stay. `ExAttack` finds its
 * target by net id and puts the sender's identity into the record before it judges side, death and
 * reach.
 */
#include <algorithm>

#include "combat/fight/fight_shapes.h"
#include "core/game_config.h"
#include "core/navmesh_util.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

namespace {

using engine::Vec2;
using namespace FightShapes;

Vec2 PositionOf(const CLanFightObj& fightObj) {
    return Vec2(fightObj.GetNode().Position());
}

// Without `checkLOS` the navmesh is not asked and the target counts as seen. With it, the line
// ends at the fighter's own node, not at the area that was struck, so an area that sticks out from
// behind a wall does not make its owner visible.
bool InSight(Vec2 origin, const CLanFightObj& fightObj, bool checkLOS) {
    return !checkLOS || CNavmeshUtil::CheckLOS(origin, PositionOf(fightObj));
}

// The result of a blow that did not come to `Hit`: it names the area and leaves the other fields
// as a fresh result has them.
sLanFightResultData Nothing(const CLanFightHitTrigger& trigger) {
    return {.szTrigger = trigger.GetNode().Name()};
}

/// Real seconds between two lines of the log about one client's blows refused for their reach, however many come.
constexpr double kRefusedBlowsLogGap = 5.0;

// Tells near and far weapons from the rest of the equipment table, which `LongestReach` tallies as
// parts.
bool IsWeapon(const sEquipmentConfig& equipment) {
    using eOperate = sEquipmentConfig::eOperateType;
    return equipment.eOperate == eOperate::Attack_Near || equipment.eOperate == eOperate::Attack_Far;
}

// Counts every refusal but writes at most one line per gap. If a line was written at 100.0 s,
// refusals at 101 and 102 only raise the count, and one at 105 writes a line that reports 3. Count
// and time live in the caller's record, so the pace is kept for each such record on its own.
void NoteRefusedBlow(const CLanEntity& sender, std::uint32_t netID, sRefusedBlows& refused) {
    ++refused.nSinceLogged;
    const double fNow = engine::Time::Real();
    if (fNow - refused.fLoggedAt < kRefusedBlowsLogGap) return;
    engine::LogWarning(
        "A hit from {} on {} refused: the target is beyond the reach of any blow ({} so refused since "
        "the last such line)",
        sender.NetId(), netID, refused.nSinceLogged);
    refused.nSinceLogged = 0;
    refused.fLoggedAt = fNow;
}

}  // namespace

void CLanFightHitTrigger::Describe(engine::Schema<CLanFightHitTrigger>& schema) {
    schema.Field("priority", &CLanFightHitTrigger::priority);
    schema.Field("isWeakness", &CLanFightHitTrigger::isWeakness);
    schema.Field("isCollider", &CLanFightHitTrigger::isCollider);
}

void CLanFightHitTrigger::Initialized(CLanFightObj* pOwner) {
    m_pOwner = pOwner;
}

engine::Uid CLanFightHitTrigger::UID() const {
    return m_pOwner ? m_pOwner->UID() : engine::Uid::None;
}

// The shaped attacks differ only in the colliders they collect; sight is checked from `origin` in
// each of them.
CLanFightUnit::Results CLanFightUnit::AttackWithBox(Vec2 origin, Vec2 direction, float width, float height,
                                                    const sLanFightData& pFightData, bool checkLOS, int nAttackNum,
                                                    bool bClientCheckValid) {
    return ExecuteAttack(origin, InBox(origin, direction, width, height), pFightData, checkLOS, nAttackNum,
                         bClientCheckValid);
}

CLanFightUnit::Results CLanFightUnit::AttackWithCircle(Vec2 origin, float radius, const sLanFightData& pFightData,
                                                       bool checkLOS, int nAttackNum, bool bClientCheckValid) {
    return ExecuteAttack(origin, InCircle(origin, radius), pFightData, checkLOS, nAttackNum, bClientCheckValid);
}

CLanFightUnit::Results CLanFightUnit::AttackWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                                       const sLanFightData& pFightData, bool checkLOS, int nAttackNum,
                                                       bool bClientCheckValid) {
    return ExecuteAttack(origin, InSector(origin, direction, angle, distance), pFightData, checkLOS, nAttackNum,
                         bClientCheckValid);
}

// The collider alone gives the shape here; `origin` serves only the sight check.
CLanFightUnit::Results CLanFightUnit::AttackWithCollider(Vec2 origin, engine::Collider* collider,
                                                         const sLanFightData& pFightData, bool checkLOS, int nAttackNum,
                                                         bool bClientCheckValid) {
    return ExecuteAttack(origin, Touching(collider), pFightData, checkLOS, nAttackNum, bClientCheckValid);
}

// Hits the victims in the order `GroupVictims` gives them. One that is dead or out of sight is
// passed over without using up the cap: with a cap of 2 and four fighters in sight of which the
// first is dead, the second and third are hit and the fourth is left alone. No colliders give an
// empty list.
CLanFightUnit::Results CLanFightUnit::ExecuteAttack(Vec2 origin, Colliders colliders, const sLanFightData& pFightData,
                                                    bool checkLOS, int nAttackNum, bool /*bClientCheckValid*/) {
    Results results;
    if (colliders.empty()) return results;
    // The first hit may end the attacker, and the caller's record with it.
    const sLanFightData data = pFightData;
    for (const auto& [pFightObj, listTrigger] : GroupVictims<CLanFightObj, CLanFightHitTrigger>(colliders, data)) {
        sLanFightResultData result;
        // A fresh `Copy()` goes to each victim, so that the hits do not share one record.
        if (!ExecuteAttack(origin, data.Copy(), pFightObj.Get(), listTrigger, checkLOS, result)) continue;
        results.push_back(result);
        // Compared after the result is added, so the loop stops as soon as the cap is met.
        // `std::ssize` is signed like `nAttackNum`, which keeps the comparison free of unsigned
        // conversion.
        if (std::ssize(results) >= nAttackNum) break;
    }
    return results;
}

// True means that `Hit` was run, not that it did damage: a block or an immunity also returns true,
// and the caller reads the difference from `pResultData`. That is emptied first, so a false return
// never leaves an older outcome in it.
bool CLanFightUnit::ExecuteAttack(Vec2 origin, const sLanFightData& pFightData, CLanFightObj* pFightObj,
                                  std::span<CLanFightHitTrigger* const> arrayHitTrigger, bool checkLOS,
                                  sLanFightResultData& pResultData) {
    pResultData = {};
    if (!pFightObj) return false;
    // Pushed first: a target out of sight or dead keeps them for the next hit that reaches it.
    for (CLanFightHitTrigger* pTrigger : arrayHitTrigger) pFightObj->PushHitTrigger(pTrigger);
    if (!InSight(origin, *pFightObj, checkLOS) || !pFightObj->CanHit(pFightData)) return false;
    pResultData = pFightObj->Hit(pFightData);
    return true;
}

// Strikes the owner of one known area. A null area gives an empty result; a blow that is turned
// down gives one with the area's name.
sLanFightResultData CLanFightUnit::Attack(engine::Vec3 origin, CLanFightHitTrigger* pTrigger,
                                          const sLanFightData& pFightData, bool checkLOS) {
    if (!pTrigger) return {};
    CLanFightObj* pOwner = pTrigger->fightObj();
    // A single area does not pass through `GroupVictims`, so the attacker's own camp is ruled out
    // here. The owner's null test leads because the other terms dereference it.
    if (!pOwner || pOwner->campID == pFightData.nCampID || !InSight(Vec2(origin), *pOwner, checkLOS) ||
        !pOwner->CanHit(pFightData)) {
        return Nothing(*pTrigger);
    }
    return pOwner->Hit(pFightData);
}

// Resolves a hit that another machine reports, on this machine's copy of the target. The area is
// looked up by name from the target's own node. The death test stands before the reach test, so a
// late blow on a fallen target is neither logged nor counted as refused.
sLanFightResultData CLanFightUnit::ExAttack(std::uint32_t netID, const std::string& szFightHitTriggerName,
                                            sLanFightData pFightData, const CLanEntity& sender,
                                            sRefusedBlows& refused) {
    CLanEntity* pTarget = CLanEntity::Find(netID);
    CLanFightObj* pFightObj = pTarget ? pTarget->fightObj.Get() : nullptr;
    engine::Node* pNode = pFightObj ? pTarget->GetNode().Find(szFightHitTriggerName) : nullptr;
    CLanFightHitTrigger* pTrigger = pNode ? pNode->Get<CLanFightHitTrigger>() : nullptr;
    // One test covers all the lookups above, as a null at any step is handed down to the last.
    // Past it, target and fight object are known to exist.
    if (!pTrigger) return {};
    // The record comes from the other machine: the attacker is the character that sent it, never whoever it names,
    // and it hits only whom its own attack could have hit.
    const CLanFightObj* pSenderFight = sender.fightObj.Get();
    pFightData.UID = sender.UID();
    pFightData.nCampID = pSenderFight ? pSenderFight->campID : 0;
    // A blow sent here was struck directly. Left set, the flag would keep `onHit` from being
    // raised, since that signal leaves out a buff's blows.
    pFightData.bAttackByBuff = false;
    if (IsSpared(*pFightObj, pFightData)) {
        engine::LogWarning("A hit from {} on {} refused: it may not hit its own side or itself", sender.NetId(), netID);
        return {};
    }
    // A blow struck on the other machine's copy of a target that has just fallen here arrives after it: there is
    // nothing left to hit, and the player who struck did nothing wrong.
    if (pFightObj->IsDead()) return {};
    if (!WithinReach(Vec2(sender.GetNode().Position()), *pTrigger)) {
        NoteRefusedBlow(sender, netID, refused);
        return {};
    }
    // Pushed only once every check has passed, so a refused blow leaves no area behind for the
    // next `Hit`.
    pFightObj->PushHitTrigger(pTrigger);
    return pFightObj->Hit(pFightData);
}

// Every weapon's own reach is its range; a fitted part adds its range to it.
float CLanFightUnit::LongestReach() {
    // The longest weapon and the longest part are sought apart and then added, which bounds any
    // weapon with one part. Weapon ranges of 300 and 500 with part ranges of 50 and 100 give 600,
    // before the division by the property scale. An empty table gives 0.
    int nWeapon = 0;
    int nPart = 0;
    for (const auto& pEquipment : Table<CEquipmentConfigLoader>().GetAllConfig()) {
        int& nLongest = IsWeapon(*pEquipment) ? nWeapon : nPart;
        nLongest = std::max(nLongest, pEquipment->nAttackRange);
    }
    return static_cast<float>(nWeapon + nPart) / DGameConfig::fPropertyScale;
}

// The area's own collider counts, so that a large body is reached at its edge as the blow reached it.
bool CLanFightUnit::WithinReach(Vec2 attacker, const CLanFightHitTrigger& trigger) {
    // The slack widens the limit beyond what the table allows. With a limit of 6, an area whose
    // centre is 7 away but whose collider begins at 5 is still within reach.
    const float fReach = LongestReach() + kReachSlack;
    const auto* pCollider = trigger.GetNode().Get<engine::Collider>();
    // With no collider there is no edge to measure to, so the node's position stands in, and a
    // distance equal to the limit passes.
    if (!pCollider) return glm::distance(attacker, Vec2(trigger.GetNode().Position())) <= fReach;
    const auto listReached = InCircle(attacker, fReach);
    return std::ranges::find(listReached, pCollider) != listReached.end();
}

// True when the line is clear. Only armour worn by `owner` can stop it, and `collider` is
// overwritten either way: with the armour found, or with null.
bool CLanFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, CLanFightHitTrigger*& collider,
                                              const CLanFightObj* owner) {
    collider = FindArmour<CLanFightHitTrigger>(posA, posB, [owner](const CLanFightObj& wearer) {
                   return &wearer == owner;
               }).pTrigger;
    return !collider;
}

// Here the armour of every camp but `nCampID` stops the line: for camp 2, armour of camp 2 is
// passed through and that of camp 3 blocks. `v2Point` is written even when the line is clear, so
// it marks a point of impact only after a false return.
bool CLanFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, Vec2& v2Point, int nCampID) {
    const auto hit = FindArmour<CLanFightHitTrigger>(
        posA, posB, [nCampID](const CLanFightObj& wearer) { return wearer.campID != nCampID; });
    v2Point = hit.v2Point;
    return !hit.pTrigger;
}

bool CLanFightUnit::CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, int nCampID) {
    Vec2 v2Point;
    return CheckLOSWithFightCollider(posA, posB, v2Point, nCampID);
}

CLanFightUnit::Uids CLanFightUnit::SeekWithLine(Vec2 origin, Vec2 direction, float length,
                                                const sLanFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteSeek(origin, OnLine(origin, direction, length), pFightData, checkLOS, nAttackNum);
}

CLanFightUnit::Uids CLanFightUnit::SeekWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                                  const sLanFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteSeek(origin, InSector(origin, direction, angle, distance), pFightData, checkLOS, nAttackNum);
}

CLanFightUnit::Uids CLanFightUnit::SeekWithBox(Vec2 origin, Vec2 direction, float width, float height,
                                               const sLanFightData& pFightData, bool checkLOS, int nAttackNum) {
    return ExecuteSeek(origin, InBox(origin, direction, width, height), pFightData, checkLOS, nAttackNum);
}

// Applies the same tests as an attack but pushes no areas and calls no `Hit`, so the fighters
// found are left as they were. Only those that pass count towards the cap.
CLanFightUnit::Uids CLanFightUnit::ExecuteSeek(Vec2 origin, Colliders colliders, const sLanFightData& pFightData,
                                               bool checkLOS, int nAttackNum) {
    Uids listUID;
    // The caller's record is used without a copy, since nobody is hit in this loop and so nothing
    // can end its holder.
    for (const auto& [pFightObj, listTrigger] :
         GroupVictims<CLanFightObj, CLanFightHitTrigger>(colliders, pFightData)) {
        if (!InSight(origin, *pFightObj, checkLOS) || !pFightObj->CanHit(pFightData)) continue;
        listUID.push_back(pFightObj->UID());
        if (std::ssize(listUID) >= nAttackNum) break;
    }
    return listUID;
}

}  // namespace LAN
