#pragma once

#include <vector>

#include "combat/fight/hit_rules.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/schema.h"

class CTerritory;
namespace engine {
class Node;
}

/// What ends a watch: the intruder's distance, or the time that it has spent outside the territory.
enum class eWatchingReduceType { Distance, Time };

/// What the editor sets on a fight object, the same for a single-player fighter and a networked one.
struct sFightObjSettings {
    /// Lists the fields in a fight object's Describe.
    template <class T>
    static void DescribeSettings(engine::Schema<T>& schema);

    /// Shown only during a fight.
    std::vector<engine::Ref<engine::Node>> listFightStateActiveGameObj;
    engine::Ref<CTerritory> pTerritory;
    eWatchingReduceType watching_eType = eWatchingReduceType::Distance;
    /// 0 watches nobody.
    float watching_searchR = 6;
    float watching_reduceTime = 10;
    bool watcing_showSlider = true;
    float target_searchR = 5;
    float target_searchR_Fight = 10;
    /// What a unit of distance, and an observer, take off a target's score.
    float target_k1 = 20;
    float target_k2 = 100;
    /// What an observer adds to an ally's claim to support.
    float support_k = 1;
    /// Off, it neither finds a fight nor is found for one.
    bool target_canBeSearch = true;
    /// The body's radius, which attackers add to their stopping distance.
    float radius_attack = 0.25f;
    /// The kinds of buff that hits can put on it.
    std::vector<int> m_arrayBuffValidEnum{0, 1, 2, 3, 4};
    std::vector<sDefenseEnumNode> m_listDefenseEnum;
    /// The attack types that hurt it; empty for all.
    std::vector<int> m_arrayAttackValidEnum;
    /// Seconds that a target may spend outside the territory before the fight may end.
    float blockQuitFightTime = 0;
    /// Members of a group support each other; 0 is no group.
    int groupID = 0;
    int campID = 0;
    /// The buff of a teammate whom it has defeated.
    int killingBuff = 0;
    /// From this state of its scripted state machine on, it counts as dead; 0 for none.
    int nDeadStateID = 0;
    /// Heals when left in peace.
    bool m_bCanAddHP = true;
    engine::BoundCalls OnHitVantorEvent, OnHitSuccVantorEvent, OnDeadVantorEvent;
};

template <class T>
void sFightObjSettings::DescribeSettings(engine::Schema<T>& schema) {
    using S = sFightObjSettings;
    schema.Field("listFightStateActiveGameObj", &S::listFightStateActiveGameObj);
    schema.Field("pTerritory", &S::pTerritory);
    schema.Field("watching_eType", &S::watching_eType);
    schema.Field("watching_searchR", &S::watching_searchR);
    schema.Field("watching_reduceTime", &S::watching_reduceTime);
    schema.Field("watcing_showSlider", &S::watcing_showSlider);
    schema.Field("target_searchR", &S::target_searchR);
    schema.Field("target_searchR_Fight", &S::target_searchR_Fight);
    schema.Field("target_k1", &S::target_k1);
    schema.Field("target_k2", &S::target_k2);
    schema.Field("support_k", &S::support_k);
    schema.Field("target_canBeSearch", &S::target_canBeSearch);
    schema.Field("radius_attack", &S::radius_attack);
    schema.Field("m_arrayBuffValidEnum", &S::m_arrayBuffValidEnum);
    schema.Field("m_listDefenseEnum", &S::m_listDefenseEnum);
    schema.Field("m_arrayAttackValidEnum", &S::m_arrayAttackValidEnum);
    schema.Field("blockQuitFightTime", &S::blockQuitFightTime);
    schema.Field("groupID", &S::groupID);
    schema.Field("campID", &S::campID, "camp");
    schema.Field("killingBuff", &S::killingBuff, "buff");
    schema.Field("nDeadStateID", &S::nDeadStateID);
    schema.Field("m_bCanAddHP", &S::m_bCanAddHP);
    schema.Field("OnHitVantorEvent", &S::OnHitVantorEvent);
    schema.Field("OnHitSuccVantorEvent", &S::OnHitSuccVantorEvent);
    schema.Field("OnDeadVantorEvent", &S::OnDeadVantorEvent);
}
