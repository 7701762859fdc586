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
    static Results ExecuteAttack(Vec2 origin, Colliders colliders, const sFightData& pFightData, bool checkLOS,
                                 int nAttackNum);
    /// Whether a hit was resolved on that fighter, blocked and immune ones included.
    static bool ExecuteAttack(Vec2 origin, const sFightData& pFightData, IFightObj* pFightObj,
                              std::span<CFightHitTrigger* const> arrayHitTrigger, bool checkLOS,
                              sFightResultData& pResultData);
    /// Hits the trigger's owner with no choice of trigger, and spares only the attacker's own camp.
    static sFightResultData Attack(Vec2 origin, CFightHitTrigger* pTrigger, const sFightData& pFightData,
                                   bool checkLOS);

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
