#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/ai_interfaces.h"
#include "ai/state_switch_guard.h"

/// The states of one owner by id, in insertion order, with its initial and current state. The machine and the
/// hierarchical state both keep one.
class CAIStateMap {
public:
    void Add(int nStateID, std::unique_ptr<IAIState> pState);
    void Remove(int nStateID);
    IAIState* Get(int nStateID) const;
    IAIState* Cur() const { return m_pCurState; }
    IAIState* Init() const { return m_pInitState; }
    void SetInit(IAIState* pState) { m_pInitState = pState; }
    /// Makes the state current without activating it.
    void MakeCurrent(IAIState* pState) { m_pCurState = pState; }
    /// Breaks the current state off and activates the one under the id; an unknown id or the current state's own id
    /// changes nothing.
    void SetCur(int nStateID, std::string_view szOwner);
    bool RemoveCur(IAIState* pCurState);
    /// Makes a switch that was held back for nesting too deeply.
    void SwitchPending(std::string_view szOwner);
    /// Releases every state in insertion order and forgets them.
    void ReleaseAll();

private:
    IAIState* m_pCurState = nullptr;
    IAIState* m_pInitState = nullptr;
    std::vector<std::pair<int, std::unique_ptr<IAIState>>> m_dicStates;
    // Removed or replaced states may still be running a call further up the stack; they go with the owner.
    std::vector<std::unique_ptr<IAIState>> m_listRetired;
    CStateSwitchGuard m_guard;
};
