/*
 * Keeps two relations for a camp, the lasting one and the current one. Load sets both alike; later
 * a provocation, met directly or taken over from an ally, turns the current one hostile, and calm
 * cycles bring it back. Provoke and CalmDown leave lasting friends and enemies as they are.
 */
#include "combat/fight/hatred.h"

#include "data/tables/camp_config.h"

using enum eCampEnum;

void CCampTable::Load(int nCampID) {
    const auto Set = [this](int nID, eCampEnum eCamp) { (*this)[nID] = {nID, eCamp, eCamp}; };
    if (const auto pConfig = FindConfig<sCampConfig>(nCampID)) {
        for (const int nID : pConfig->listEnemy) Set(nID, Enemy);
        for (const int nID : pConfig->listFriend) Set(nID, Friend);
        m_listWatchingCamp = pConfig->listWatching;
    }
    // Comes last, so that the fighter's own camp ends up a friend even if its config lists it as
    // an enemy.
    Set(nCampID, Friend);
}

bool CCampTable::IsFriend(int nCampID) const {
    const auto it = find(nCampID);
    return it != end() && it->second.eCurCamp == Friend;
}

bool CCampTable::IsWatched(int nCampID) const {
    return std::ranges::find(m_listWatchingCamp, nCampID) != m_listWatchingCamp.end();
}

std::vector<int> CCampTable::Enemies() const {
    std::vector<int> listCamp;
    for (const auto& [nCampID, node] : *this) {
        if (node.eCurCamp == Enemy) listCamp.push_back(nCampID);
    }
    return listCamp;
}

void CCampTable::Provoke(int nCampID) {
    sCampNode& node = try_emplace(nCampID, sCampNode{nCampID}).first->second;
    if (node.eOldCamp == Middle) node.eCurCamp = Enemy;
}

void CCampTable::AdoptProvoked(const CCampTable& ally) {
    for (const auto& [nCampID, node] : ally) {
        if (node.eOldCamp == Middle && node.eCurCamp == Enemy) (*this)[nCampID] = node;
    }
}

void CCampTable::CalmDown(std::span<const int> listFoughtCamp) {
    for (auto& [nCampID, node] : *this) {
        if (node.eOldCamp != Middle || node.eCurCamp == Middle) continue;
        const bool bFought = std::ranges::find(listFoughtCamp, nCampID) != listFoughtCamp.end();
        // With 20 added per cycle and a limit of 60, a count of 0 needs three calm cycles in a
        // row; a fought one starts it over.
        node.nResetTimeCount = bFought ? 0 : node.nResetTimeCount + CAMP_UPDATE_TIMEGAP;
        if (node.nResetTimeCount >= CAMP_RESET_TIME) node.eCurCamp = Middle;
    }
}
