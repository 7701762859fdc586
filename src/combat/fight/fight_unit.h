#pragma once

#include <limits>
#include <span>
#include <vector>

#include "combat/fight/fight_data.h"

class CFightHitTrigger;
class IFightObj;
namespace engine {
class Collider;
}

/// Turns a shape in the world into hits, one for each fighter in it, sparing the attacker, its camp and its friends.
/// `nAttackNum` caps the hits; 0 acts as 1. A seek lists those whom the same attack could hit.
struct CFightUnit {
    using Vec2 = engine::Vec2;
    using Results = std::vector<sFightResultData>;
    using Uids = std::vector<engine::Uid>;
    using Colliders = std::span<engine::Collider* const>;

    static constexpr int kNoCap = std::numeric_limits<int>::max();

    // The shapes, on all layers: a box that starts at the origin and reaches `height` along the direction, a line, a
    // circle about the origin, a fan of `angle` degrees centred on the direction, or whatever a collider touches (none
    // for null). Each gives the outcome for every fighter hit, in the order met, and resolves the hits before it
    // returns. `checkLOS` spares a fighter that the navigation mesh hides from the origin; so does `CanHit`.
    static Results AttackWithBox(Vec2 origin, Vec2 direction, float width, float height, const sFightData& pFightData,
                                 bool checkLOS, int nAttackNum);
    static Results AttackWithLine(Vec2 origin, Vec2 direction, float length, const sFightData& pFightData,
                                  bool checkLOS, int nAttackNum);
    static Results AttackWithCircle(Vec2 origin, float radius, const sFightData& pFightData, bool checkLOS,
                                    int nAttackNum);
    static Results AttackWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                    const sFightData& pFightData, bool checkLOS, int nAttackNum);
    static Results AttackWithCollider(Vec2 origin, engine::Collider* collider, const sFightData& pFightData,
                                      bool checkLOS, int nAttackNum);
    /// The same over colliders found already; the first hit may end the attacker, so the record is copied first.
    static Results ExecuteAttack(Vec2 origin, Colliders colliders, const sFightData& pFightData, bool checkLOS,
                                 int nAttackNum);
    /// Whether a hit was resolved on that fighter, blocked and immune ones included.
    static bool ExecuteAttack(Vec2 origin, const sFightData& pFightData, IFightObj* pFightObj,
                              std::span<CFightHitTrigger* const> arrayHitTrigger, bool checkLOS,
                              sFightResultData& pResultData);
    /// Hits the trigger's owner with no choice of trigger, and spares only the attacker's own camp.
    static sFightResultData Attack(Vec2 origin, CFightHitTrigger* pTrigger, const sFightData& pFightData,
                                   bool checkLOS);

    // The same shapes: the ids of the fighters that the attack would hit there, in the order met, hitting nobody.
    static Uids SeekWithLine(Vec2 origin, Vec2 direction, float length, const sFightData& pFightData, bool checkLOS);
    static Uids SeekWithBox(Vec2 origin, Vec2 direction, float width, float height, const sFightData& pFightData,
                            bool checkLOS);
    static Uids SeekWithSector(Vec2 origin, Vec2 direction, float angle, float distance, const sFightData& pFightData,
                               bool checkLOS);
    static Uids SeekWithCircle(Vec2 origin, float radius, const sFightData& pFightData, bool checkLOS);
    static Uids SeekWithCollider(Vec2 origin, engine::Collider* collider, const sFightData& pFightData, bool checkLOS);
    static Uids ExecuteSeek(Vec2 origin, Colliders colliders, const sFightData& pFightData, bool checkLOS);

    /// False when armour of that owner lies between the points; it is handed out.
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, CFightHitTrigger*& collider, const IFightObj* owner);
    /// False when armour of any other camp does; `v2Point` is where it was met.
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, Vec2& v2Point, int nCampID);
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, int nCampID);
};
