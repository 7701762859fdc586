/*
 * Keeps one owner's AI states by id and moves its current-state pointer from one to another.
 * States that are replaced or removed pass into a retired list rather than being destroyed, so raw
 * pointers handed out by Get hold until ReleaseAll.
 */
#include "ai/state_map.h"

#include <algorithm>

void CAIStateMap::Add(int nStateID, std::unique_ptr<IAIState> pState) {
    for (auto& [nID, pHeld] : m_dicStates) {
        if (nID == nStateID) {
            // The new state takes over the old one's place in the order, so replacing an id does
            // not change when it is released.
            m_listRetired.push_back(std::exchange(pHeld, std::move(pState)));
            return;
        }
    }
    m_dicStates.emplace_back(nStateID, std::move(pState));
}

void CAIStateMap::Remove(int nStateID) {
    const auto found = std::find_if(m_dicStates.begin(), m_dicStates.end(),
                                    [nStateID](const auto& held) { return held.first == nStateID; });
    if (found == m_dicStates.end()) return;
    m_listRetired.push_back(std::move(found->second));
    m_dicStates.erase(found);
}

IAIState* CAIStateMap::Get(int nStateID) const {
    for (const auto& [nID, pState] : m_dicStates) {
        if (nID == nStateID) return pState.get();
    }
    return nullptr;
}

void CAIStateMap::SetCur(int nStateID, std::string_view szOwner) {
    IAIState* pState = Get(nStateID);
    if (!pState || pState == m_pCurState) return;
    if (!m_guard.Enter(nStateID, szOwner)) return;
    if (m_pCurState) m_pCurState->BreakOff();
    // Set before Active, so a switch made from inside Active finds this state as the current one
    // and breaks it off.
    m_pCurState = pState;
    pState->Active();
    m_guard.Leave();
}

bool CAIStateMap::RemoveCur(IAIState* pCurState) {
    if (!pCurState || pCurState != m_pCurState) return false;
    // Cleared before ShutDown, so a second call for the same state from within it returns false.
    m_pCurState = nullptr;
    pCurState->ShutDown();
    return true;
}

void CAIStateMap::SwitchPending(std::string_view szOwner) {
    if (const auto nStateID = m_guard.TakePending()) SetCur(*nStateID, szOwner);
}

void CAIStateMap::ReleaseAll() {
    m_pCurState = nullptr;
    m_pInitState = nullptr;
    // All states are released before any is destroyed, so one state's Release can still reach
    // another object.
    for (auto& [nID, pState] : m_dicStates) pState->Release();
    for (auto& pState : m_listRetired) pState->Release();
    m_dicStates.clear();
    m_listRetired.clear();
}
