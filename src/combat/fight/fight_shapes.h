#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/queries.h"
#include "engine/scene/node.h"

namespace engine {
class Collider;
}

/// The part of the attack geometry that both kinds of fighters share: which colliders a shape touches, which of them
/// are hit triggers with an owner, and which armour a line meets. `Trigger` has `fightObj()` and `isCollider`.
namespace FightShapes {

using Found = std::vector<engine::Collider*>;

/// Every collider on all layers; a shape of size 0 or less touches nothing.
Found InBox(engine::Vec2 origin, engine::Vec2 direction, float width, float height);
Found OnLine(engine::Vec2 origin, engine::Vec2 direction, float length);
Found InCircle(engine::Vec2 origin, float radius);
Found InSector(engine::Vec2 origin, engine::Vec2 direction, float angle, float distance);
Found Touching(engine::Collider* collider);

/// Whether the row of the attacker's camp calls that camp a friend; a camp without a row has none.
bool IsFriendCamp(int nAttackerCampID, int nCampID);

/// Null unless the collider is a hit trigger with an owner.
template <class Trigger>
Trigger* OwnedTriggerOf(const engine::Collider* collider) {
    auto* pTrigger = collider ? collider->GetNode().template Get<Trigger>() : nullptr;
    return pTrigger && pTrigger->fightObj() ? pTrigger : nullptr;
}

/// The triggers of each owner that is not spared, owners in the order they were first met.
template <class Owner, class Trigger, class Spared>
engine::OrderedMap<engine::Ref<Owner>, std::vector<Trigger*>> GroupByOwner(std::span<engine::Collider* const> colliders,
                                                                           Spared IsSpared) {
    engine::OrderedMap<engine::Ref<Owner>, std::vector<Trigger*>> victims;
    for (const engine::Collider* collider : colliders) {
        Trigger* pTrigger = OwnedTriggerOf<Trigger>(collider);
        if (pTrigger && !IsSpared(*pTrigger->fightObj())) victims[pTrigger->fightObj()].push_back(pTrigger);
    }
    return victims;
}

/// Whether a blow spares the fighter: its own attacker's, or of the attacker's camp or a camp friendly to it.
template <class Fighter, class Data>
bool IsSpared(const Fighter& fightObj, const Data& data) {
    return fightObj.UID() == data.UID || fightObj.CampID() == data.nCampID ||
           IsFriendCamp(data.nCampID, fightObj.CampID());
}

/// The triggers of each owner that the blow does not spare, owners in the order they were first met.
template <class Owner, class Trigger, class Data>
engine::OrderedMap<engine::Ref<Owner>, std::vector<Trigger*>> GroupVictims(std::span<engine::Collider* const> colliders,
                                                                           const Data& data) {
    return GroupByOwner<Owner, Trigger>(colliders, [&data](const Owner& fightObj) { return IsSpared(fightObj, data); });
}

/// The armour that stopped a shot or a blow, and where on it; no trigger when nothing stood in the way.
template <class Trigger>
struct sArmourHit {
    Trigger* pTrigger = nullptr;
    engine::Vec2 v2Point{};
};

/// The first armour between the points whose owner counts, nearest first.
template <class Trigger, class OwnerTest>
sArmourHit<Trigger> FindArmour(engine::Vec2 posA, engine::Vec2 posB, OwnerTest Counts) {
    for (const auto& hit : engine::CastRay(posA, posB - posA, glm::distance(posA, posB))) {
        Trigger* pTrigger = OwnedTriggerOf<Trigger>(hit.collider);
        if (pTrigger && pTrigger->isCollider && Counts(*pTrigger->fightObj())) return {pTrigger, hit.point};
    }
    return {};
}

}  // namespace FightShapes
