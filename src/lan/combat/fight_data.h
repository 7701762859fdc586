#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "combat/fight/fight_data.h"
#include "engine/base/math.h"
#include "engine/base/uid.h"
#include "engine/net/wire.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;

/// The kinds, strengths and ids of the fight records travel as their integers: the enumerations in 32 bits, the ids
/// in 64.
template <class T>
    requires std::is_enum_v<T>
struct Wire<T> {
    using Number = std::underlying_type_t<T>;
    static void Write(WireWriter& writer, const T& value) { writer.Put(static_cast<Number>(value)); }
    static void Read(WireReader& reader, T& value) {
        Number number{};
        reader.Get(number);
        value = static_cast<T>(number);
    }
};
}  // namespace engine

namespace LAN {

class CLanEntity;
class CLanFightObj;

/// One attack of the two-player game, as the machines send it to each other. The fields travel in this order.
struct sLanFightData {
    sLanFightData Copy() const { return *this; }

    /// No defence applies to kind 0.
    int nAttackEnum = 0;
    /// The attacker; a hit never lands on the one it names.
    engine::Uid UID{};
    eFightStrength eStrength = eFightStrength::Null;
    int nCampID = 0;
    int nATK = 0;
    /// "id=chance" pieces joined by "+".
    std::string szBuffString;
    int nDamageGain = 0;
    float fChargePercent = 0;
    bool bAttackByBuff = false;
    /// Where the blow comes from, as in `sFightData`: a point in the plane despite its name, sent as a Vec2.
    engine::Vec2 v3AttackPos{};
    engine::Vec3 v3AttackDir{};

    bool operator==(const sLanFightData&) const = default;

    template <class Visit>
    void WireFields(Visit& visit) {
        visit(nAttackEnum);
        visit(UID);
        visit(eStrength);
        visit(nCampID);
        visit(nATK);
        visit(szBuffString);
        visit(nDamageGain);
        visit(fChargePercent);
        visit(bAttackByBuff);
        visit(v3AttackPos);
        visit(v3AttackDir);
    }
};

/// What became of one attack on one target. An all-default record means that nothing happened.
struct sLanFightResultData {
    engine::Uid UID{};
    engine::Uid UID_Hit{};
    int nCampID = 0;
    bool bSucc = false;
    eFightResultEnum eResult = eFightResultEnum::Attack_Normal;
    int nDamageValue = 0;
    /// The name of the hit area's node that took the blow; empty when none was touched.
    std::string szTrigger;
    /// The attack's own: a point in the plane.
    engine::Vec2 v3AttackPos{};
    engine::Vec3 v3AttackDir{};

    bool operator==(const sLanFightResultData&) const = default;

    template <class Visit>
    void WireFields(Visit& visit) {
        visit(UID);
        visit(UID_Hit);
        visit(nCampID);
        visit(bSucc);
        visit(eResult);
        visit(nDamageValue);
        visit(szTrigger);
        visit(v3AttackPos);
        visit(v3AttackDir);
    }
};

/// A hit area of a networked fighter: makes the collider on its node a place where the fighter can be hit, as a weak
/// point or as armour. The two-player twin of `CFightHitTrigger`; `HitRules::ChooseHitTrigger` picks among the areas
/// that a blow touched, and a client names the one it struck to the host by its node's name (`CmdAttack`).
class CLanFightHitTrigger : public engine::Component {
public:
    static void Describe(engine::Schema<CLanFightHitTrigger>& schema);

    /// Binds it to the fighter that it is a part of; null unbinds it.
    void Initialized(CLanFightObj* pOwner);
    /// The fighter it was bound to, or null before `Initialized` and after that fighter has gone.
    CLanFightObj* fightObj() const { return m_pOwner.Get(); }
    /// The owner's, or none.
    engine::Uid UID() const;
    /// The record to use for a hit that lands here.
    virtual sLanFightData Hit(sLanFightData pFightData) { return pFightData; }

    int priority = 10;
    bool isWeakness = false;
    /// Armour: it stops the hits that would pass through it, and is never a weak point.
    bool isCollider = false;

private:
    engine::Ref<CLanFightObj> m_pOwner;
};

/// The blows from one client that the host refused as out of reach: how many since the last line of the log, and the
/// real time of that line.
struct sRefusedBlows {
    int nSinceLogged = 0;
    double fLoggedAt = -1e9;
};

/// The blows of the two-player game: turns a shape in the world into hits on networked fighters, sparing the
/// attacker, its camp and its friends, and the host's side of a hit that a client reports (`ExAttack`). The twin of
/// `CFightUnit`, over the same shapes and sorting (`FightShapes`); it holds nothing, and each call resolves its hits by
/// `CLanFightObj::Hit` before it returns. `nAttackNum` caps the hits; 0 acts as 1. `bClientCheckValid` is taken and
/// changes nothing: on a client `Hit` already only finds what was struck.
struct CLanFightUnit {
    using Vec2 = engine::Vec2;
    using Results = std::vector<sLanFightResultData>;
    using Uids = std::vector<engine::Uid>;
    using Colliders = std::span<engine::Collider* const>;

    static constexpr int kNoCap = std::numeric_limits<int>::max();

    // The shapes as `CFightUnit`'s: each gives the outcome for every fighter hit, in the order met, and resolves the
    // hits on this machine's copies before it returns. A fighter out of sight, or whom `CanHit` refuses, keeps the hit
    // areas pushed for the next hit that reaches it.
    static Results AttackWithBox(Vec2 origin, Vec2 direction, float width, float height,
                                 const sLanFightData& pFightData, bool checkLOS, int nAttackNum,
                                 bool bClientCheckValid = false);
    static Results AttackWithCircle(Vec2 origin, float radius, const sLanFightData& pFightData, bool checkLOS,
                                    int nAttackNum, bool bClientCheckValid = false);
    static Results AttackWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                                    const sLanFightData& pFightData, bool checkLOS, int nAttackNum,
                                    bool bClientCheckValid = false);
    static Results AttackWithCollider(Vec2 origin, engine::Collider* collider, const sLanFightData& pFightData,
                                      bool checkLOS, int nAttackNum, bool bClientCheckValid = false);
    static Results ExecuteAttack(Vec2 origin, Colliders colliders, const sLanFightData& pFightData, bool checkLOS,
                                 int nAttackNum, bool bClientCheckValid = false);
    /// Whether a hit was resolved on that fighter; a dead one or one out of sight keeps the triggers pushed.
    static bool ExecuteAttack(Vec2 origin, const sLanFightData& pFightData, CLanFightObj* pFightObj,
                              std::span<CLanFightHitTrigger* const> arrayHitTrigger, bool checkLOS,
                              sLanFightResultData& pResultData);
    /// Hits the trigger's owner without a choice of trigger; spares only the attacker's own camp.
    static sLanFightResultData Attack(engine::Vec3 origin, CLanFightHitTrigger* pTrigger,
                                      const sLanFightData& pFightData, bool checkLOS);
    /// The host's side of a hit that a client's character reports. The attacker is the sending character, whatever
    /// the record says: its id and camp are taken from it, and it cannot hit itself, its friends or the dead, nor
    /// anything beyond the longest reach of a player's blow (`WithinReach`). Refusals for the reach are counted in
    /// `refused`, the sender's own, and logged at most once every few seconds.
    static sLanFightResultData ExAttack(std::uint32_t netID, const std::string& szFightHitTriggerName,
                                        sLanFightData pFightData, const CLanEntity& sender, sRefusedBlows& refused);
    /// Whether a player's blow or shot from `attacker` could have struck that hit area: the area lies within the
    /// longest reach of any weapon with the longest part fitted, and a slack for what the attacker's machine saw late
    /// and for a shot that flies on while its archer runs. The host cannot know which weapon the other machine holds,
    /// since each machine keeps only its own player's equipment.
    static bool WithinReach(Vec2 attacker, const CLanFightHitTrigger& trigger);
    /// The longest reach of a player's blow or shot, in world units, from the equipment table.
    static float LongestReach();
    /// What the host allows beyond the longest reach, in world units.
    static constexpr float kReachSlack = 6.0f;

    /// False when armour of that owner lies between the points; it is handed out.
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, CLanFightHitTrigger*& collider,
                                          const CLanFightObj* owner);
    /// False when armour of any other camp does; `v2Point` is where it was met.
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, Vec2& v2Point, int nCampID);
    static bool CheckLOSWithFightCollider(Vec2 posA, Vec2 posB, int nCampID);

    // The same shapes: the ids of at most `nAttackNum` fighters that the attack would hit there, hitting nobody.
    static Uids SeekWithLine(Vec2 origin, Vec2 direction, float length, const sLanFightData& pFightData, bool checkLOS,
                             int nAttackNum);
    static Uids SeekWithSector(Vec2 origin, Vec2 direction, float angle, float distance,
                               const sLanFightData& pFightData, bool checkLOS, int nAttackNum);
    static Uids SeekWithBox(Vec2 origin, Vec2 direction, float width, float height, const sLanFightData& pFightData,
                            bool checkLOS, int nAttackNum);
    static Uids ExecuteSeek(Vec2 origin, Colliders colliders, const sLanFightData& pFightData, bool checkLOS,
                            int nAttackNum);
};

}  // namespace LAN
