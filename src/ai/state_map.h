#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ai/ai_interfaces.h"
#include "ai/state_switch_guard.h"

// The ids of a kind's states, written once for both games' machines.
namespace state_ids {

/// A state of a kind's `eAIState` as the id that its machine keeps it under.
template <class E>
    requires std::is_enum_v<E>
constexpr int Id(E eState) {
    return static_cast<int>(eState);
}

}  // namespace state_ids

/// The states of one owner by id, in insertion order, with its initial and current state. The machine and the
/// hierarchical state keep one each, in the single-player game and the two-player game alike: `TState` is the state
/// contract of either, which has `Active`, `BreakOff`, `ShutDown` and `Release`.
template <class TState>
class TAIStateMap {
public:
    void Add(int nStateID, std::unique_ptr<TState> pState) {
        for (auto& [nID, pHeld] : m_dicStates) {
            if (nID == nStateID) {
                m_listRetired.push_back(std::exchange(pHeld, std::move(pState)));
                return;
            }
        }
        m_dicStates.emplace_back(nStateID, std::move(pState));
    }

    void Remove(int nStateID) {
        const auto found = std::find_if(m_dicStates.begin(), m_dicStates.end(),
                                        [nStateID](const auto& held) { return held.first == nStateID; });
        if (found == m_dicStates.end()) return;
        m_listRetired.push_back(std::move(found->second));
        m_dicStates.erase(found);
    }

    TState* Get(int nStateID) const {
        for (const auto& [nID, pState] : m_dicStates) {
            if (nID == nStateID) return pState.get();
        }
        return nullptr;
    }

    TState* Cur() const { return m_pCurState; }
    TState* Init() const { return m_pInitState; }
    void SetInit(TState* pState) { m_pInitState = pState; }
    /// Makes the state current without activating it.
    void MakeCurrent(TState* pState) { m_pCurState = pState; }

    /// Breaks the current state off and activates the one under the id; an unknown id or the current state's own id
    /// changes nothing. Switches that nest too deeply wait for the next frame (`SwitchPending`).
    void SetCur(int nStateID, std::string_view szOwner) {
        TState* pState = Get(nStateID);
        if (!pState || pState == m_pCurState) return;
        if (!m_guard.Enter(nStateID, szOwner)) return;
        if (m_pCurState) m_pCurState->BreakOff();
        m_pCurState = pState;
        pState->Active();
        m_guard.Leave();
    }

    bool RemoveCur(TState* pCurState) {
        if (!pCurState || pCurState != m_pCurState) return false;
        m_pCurState = nullptr;
        pCurState->ShutDown();
        return true;
    }

    /// Makes a switch that was held back for nesting too deeply; false when none was.
    bool SwitchPending(std::string_view szOwner) {
        const auto nStateID = m_guard.TakePending();
        if (nStateID) SetCur(*nStateID, szOwner);
        return nStateID.has_value();
    }

    /// Releases every state in insertion order and forgets them.
    void ReleaseAll() {
        m_pCurState = nullptr;
        m_pInitState = nullptr;
        for (auto& [nID, pState] : m_dicStates) pState->Release();
        for (auto& pState : m_listRetired) pState->Release();
        m_dicStates.clear();
        m_listRetired.clear();
    }

private:
    TState* m_pCurState = nullptr;
    TState* m_pInitState = nullptr;
    std::vector<std::pair<int, std::unique_ptr<TState>>> m_dicStates;
    // Removed or replaced states may still be running a call further up the stack; they go with the owner.
    std::vector<std::unique_ptr<TState>> m_listRetired;
    CStateSwitchGuard m_guard;
};

using CAIStateMap = TAIStateMap<IAIState>;
