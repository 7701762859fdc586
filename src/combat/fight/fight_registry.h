#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ranges.h"
#include "engine/base/signal.h"
#include "engine/base/uid.h"

/// The fighters of a scene by camp and by group, and who attacks each group: the lists of the single-player registry
/// and of the networked one alike. Group 0 is no group. A list whose last fighter goes goes with it; the fighters come
/// out camp after camp, in the order in which the camps came, and each camp's in the order in which they came.
/// `Fighter` has `CampID()`, `GroupID()` and `UID()`.
template <class Fighter>
class TFightRegistry {
public:
    using List = std::vector<Fighter*>;

    /// Raised with the group and its count whenever a group's observers are touched, changed or not.
    explicit TFightRegistry(engine::Signal<int, int>& onGroupObserverChange)
        : m_onGroupObserverChange(onGroupObserverChange) {}

    /// Once each.
    void AddFightObj(Fighter* pFightObj) {
        if (!pFightObj) return;
        engine::AddOnce(m_dicFightObj[pFightObj->CampID()], engine::Ref<Fighter>(pFightObj));
        if (pFightObj->GroupID() != kNoGroup) {
            engine::AddOnce(m_dicFightObjGroup[pFightObj->GroupID()], engine::Ref<Fighter>(pFightObj));
        }
    }
    /// Also lets go of the fighters of its lists that are gone.
    void RemoveFightObj(Fighter* pFightObj) {
        if (!pFightObj) return;
        Drop(m_dicFightObj, pFightObj->CampID(), pFightObj);
        Drop(m_dicFightObjGroup, pFightObj->GroupID(), pFightObj);
    }

    /// Fresh lists of the living fighters: all of them or those of the camps listed, camp by camp in the order that the
    /// camps first came, or one group's in the order that they joined. Empty when none match.
    List GetAll() const {
        List list;
        for (const auto& [nCampID, listMember] : m_dicFightObj) AppendAlive(list, listMember);
        return list;
    }
    List GetByCampList(const std::vector<int>& listCamp) const {
        List list;
        for (const auto& [nCampID, listMember] : m_dicFightObj) {
            if (engine::Contains(listCamp, nCampID)) AppendAlive(list, listMember);
        }
        return list;
    }
    List GetByGroup(int nGroupID) const {
        List list;
        if (const auto* pMembers = m_dicFightObjGroup.Find(nGroupID)) AppendAlive(list, *pMembers);
        return list;
    }
    /// Every camp's list as it stands, gone fighters included.
    const engine::OrderedMap<int, std::vector<engine::Ref<Fighter>>>& Camps() const { return m_dicFightObj; }

    /// Notes that the entity attacks the group, once, and raises the change; nothing for no group.
    void AddGroupObserver(int nGroupID, engine::Uid UID) {
        if (nGroupID == kNoGroup) return;
        engine::AddOnce(m_dicObserverGroup[nGroupID], UID);
        m_onGroupObserverChange(nGroupID, GetGroupObserverCount(nGroupID));
    }
    /// Nothing for a group that nobody attacks.
    void RemoveGroupObserver(int nGroupID, engine::Uid UID) {
        auto* pObservers = m_dicObserverGroup.Find(nGroupID);
        if (!pObservers) return;
        std::erase(*pObservers, UID);
        if (pObservers->empty()) m_dicObserverGroup.erase(nGroupID);
        m_onGroupObserverChange(nGroupID, GetGroupObserverCount(nGroupID));
    }
    int GetGroupObserverCount(int nGroupID) const {
        const auto* pObservers = m_dicObserverGroup.Find(nGroupID);
        return pObservers ? static_cast<int>(pObservers->size()) : 0;
    }
    std::vector<engine::Uid> GetGroupObserverList(int nGroupID) const { return m_dicObserverGroup.GetOr(nGroupID); }

    /// Has `tell(member)` run for every other member of the source's group, in the group's order. A member told may
    /// change the group, or end it, so the list is looked up again for every step.
    template <class Tell>
    void FireGroupMsg(const Fighter& source, Tell tell) {
        for (std::size_t i = 0;; ++i) {
            const auto* pMembers = m_dicFightObjGroup.Find(source.GroupID());
            if (!pMembers || i >= pMembers->size()) return;
            engine::Ref<Fighter> pMember = (*pMembers)[i];
            if (pMember && pMember->UID() != source.UID()) tell(*pMember);
        }
    }

    /// Forgets every fighter, group and observer without raising a change.
    void Clear() {
        m_dicFightObj.clear();
        m_dicFightObjGroup.clear();
        m_dicObserverGroup.clear();
    }

private:
    using Lists = engine::OrderedMap<int, std::vector<engine::Ref<Fighter>>>;

    static constexpr int kNoGroup = 0;

    static void Drop(Lists& dicList, int nKey, const Fighter* pFightObj) {
        auto* pList = dicList.Find(nKey);
        if (!pList) return;
        std::erase_if(*pList,
                      [pFightObj](const engine::Ref<Fighter>& pHeld) { return !pHeld || pHeld.Get() == pFightObj; });
        if (pList->empty()) dicList.erase(nKey);
    }
    static void AppendAlive(List& list, const std::vector<engine::Ref<Fighter>>& listHeld) {
        for (const auto& pFightObj : listHeld) {
            if (pFightObj) list.push_back(pFightObj.Get());
        }
    }

    engine::Signal<int, int>& m_onGroupObserverChange;
    Lists m_dicFightObj;
    Lists m_dicFightObjGroup;
    engine::OrderedMap<int, std::vector<engine::Uid>> m_dicObserverGroup;
};
