#pragma once

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "combat/entity_parts.h"
#include "engine/base/object.h"
#include "engine/base/uid.h"

// Whom a fighter hates and how it stands towards the camps, apart from the component that fights.

/// The hatred rules that both games share: a hit raises the hatred for the striker by 50 up to 300, a first target
/// starts at 100 and a change of target adds 100, and each decay takes 5 away.
struct DHatred {
    static constexpr int HEATRED_MAX_LIMIT = 300;
    static constexpr int HEATRED_ADD_ONHIT = 50;
    static constexpr int HEATRED_REDUCE_CYCLE = 5;
    static constexpr int HEATRED_SET_FIRST_TARGET = 100;
    static constexpr int HEATRED_ADD_CHANGE_TARGET = 100;

    /// The hated, the near and those that nobody else attacks come first.
    static float TargetScore(int nHeatred, float fDistance, int nObservers, float fK1, float fK2) {
        return static_cast<float>(nHeatred) - fK1 * fDistance - fK2 * static_cast<float>(nObservers);
    }
    /// The hard-pressed and the near come first.
    static float SupportScore(int nObservers, float fDistance, float fK) {
        return fK * static_cast<float>(nObservers) - fDistance;
    }
};

/// How much a fighter hates one other, which stays within 0 and the limit.
template <class Entity>
struct sHatredNode {
    /// Up to the limit, never past it.
    void Raise(int nAmount) { nHeatred = std::min(nHeatred + nAmount, DHatred::HEATRED_MAX_LIMIT); }

    engine::Uid UID{};
    engine::Ref<Entity> pEntity;
    int nHeatred = 0;
};

/// Everyone that a fighter is at war with, by ascending id. `Entity` has a `UID`.
/// The nodes lie side by side in one array: a fighter weighs all of them at each search, and a node of its own in
/// memory for each of them would cost a crowd a cache miss apiece. Entering or erasing one moves those after it, so
/// no node is held across either.
template <class Entity>
class CHatredTable {
public:
    using value_type = std::pair<engine::Uid, sHatredNode<Entity>>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_listNode.begin(); }
    iterator end() { return m_listNode.end(); }
    const_iterator begin() const { return m_listNode.begin(); }
    const_iterator end() const { return m_listNode.end(); }
    std::size_t size() const { return m_listNode.size(); }
    bool empty() const { return m_listNode.empty(); }
    void clear() { m_listNode.clear(); }

    iterator find(engine::Uid UID) {
        const iterator it = LowerBound(UID);
        return it != end() && it->first == UID ? it : end();
    }
    const_iterator find(engine::Uid UID) const {
        const const_iterator it = LowerBound(UID);
        return it != end() && it->first == UID ? it : end();
    }
    bool contains(engine::Uid UID) const { return find(UID) != end(); }
    /// Throws for an id that it does not hold.
    const sHatredNode<Entity>& at(engine::Uid UID) const {
        const const_iterator it = find(UID);
        if (it == end()) throw std::out_of_range("no hatred for that id");
        return it->second;
    }
    /// How many it erased, 0 or 1.
    std::size_t erase(engine::Uid UID) {
        const iterator it = find(UID);
        if (it == end()) return 0;
        m_listNode.erase(it);
        return 1;
    }
    /// Erases the nodes for which the predicate holds, asking in order of id; gives how many.
    template <class Predicate>
    friend std::size_t erase_if(CHatredTable& table, Predicate predicate) {
        return std::erase_if(table.m_listNode, predicate);
    }

    /// The entity's node; a new one starts without hatred.
    sHatredNode<Entity>& Enter(Entity& entity) {
        const engine::Uid UID = EntityParts::UidOf(entity);
        iterator it = LowerBound(UID);
        if (it == end() || it->first != UID) it = m_listNode.insert(it, {UID, sHatredNode<Entity>{UID, &entity}});
        return it->second;
    }
    /// Each hit by it adds `HEATRED_ADD_ONHIT`.
    void OnHitBy(Entity& entity) { Enter(entity).Raise(DHatred::HEATRED_ADD_ONHIT); }
    /// A first target starts at `HEATRED_SET_FIRST_TARGET`, whatever it had; a later one gains
    /// `HEATRED_ADD_CHANGE_TARGET`.
    void OnTargetSet(Entity& entity, bool bFirst) {
        auto& node = Enter(entity);
        if (bFirst) {
            node.nHeatred = DHatred::HEATRED_SET_FIRST_TARGET;
        } else {
            node.Raise(DHatred::HEATRED_ADD_CHANGE_TARGET);
        }
    }
    /// This and Decay keep the nodes.
    void Forgive(engine::Uid UID) {
        if (const auto it = find(UID); it != end()) it->second.nHeatred = 0;
    }
    /// Every grudge loses `HEATRED_REDUCE_CYCLE`, down to 0.
    void Decay() {
        for (auto& [UID, node] : m_listNode) node.nHeatred = std::max(node.nHeatred - DHatred::HEATRED_REDUCE_CYCLE, 0);
    }

private:
    iterator LowerBound(engine::Uid UID) { return std::ranges::lower_bound(m_listNode, UID, {}, &value_type::first); }
    const_iterator LowerBound(engine::Uid UID) const {
        return std::ranges::lower_bound(m_listNode, UID, {}, &value_type::first);
    }

    std::vector<value_type> m_listNode;
};

enum class eCampEnum { Enemy, Middle, Friend };

/// How a fighter stands towards one camp: as it always does, and as it does now that it may have been provoked.
struct sCampNode {
    int nCampID = 0;
    /// The lasting relation, and the one that holds now.
    eCampEnum eOldCamp = eCampEnum::Middle;
    eCampEnum eCurCamp = eCampEnum::Middle;
    /// Seconds of calm. It is not cleared when a provoked camp turns neutral again.
    int nResetTimeCount = 0;
};

/// How a fighter stands towards each camp, by ascending id. A camp without a node is neutral.
class CCampTable : public std::map<int, sCampNode> {
public:
    static constexpr int CAMP_UPDATE_TIMEGAP = 20;
    static constexpr int CAMP_RESET_TIME = 60;

    /// Takes the lasting relations of a member of that camp.
    void Load(int nCampID);

    /// A friend as things stand now; false for a camp without a node.
    bool IsFriend(int nCampID) const;
    /// One of the camps that it keeps watch on.
    bool IsWatched(int nCampID) const;
    /// The camps that IsWatched holds.
    const std::vector<int>& Watched() const { return m_listWatchingCamp; }
    std::vector<int> Enemies() const;

    /// Turns a neutral camp hostile.
    void Provoke(int nCampID);
    /// Takes over the camps that have provoked an ally.
    void AdoptProvoked(const CCampTable& ally);
    /// One camp cycle: a provoked camp that is no longer fought comes nearer to being neutral again.
    void CalmDown(std::span<const int> listFoughtCamp);

private:
    std::vector<int> m_listWatchingCamp;
};
