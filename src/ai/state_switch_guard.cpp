/*
 * Counts nested state switches and refuses those past the bound, keeping the refused id for later.
 */
#include "ai/state_switch_guard.h"

#include "engine/base/log.h"

bool CStateSwitchGuard::Enter(int nStateID, std::string_view szOwner) {
    if (m_nDepth >= kMaxNestedSwitches) {
        if (!m_bLogged) {
            m_bLogged = true;
            engine::LogError("{}: state switches nest without end; switching to {} on the next frame", szOwner,
                             nStateID);
        }
        // A later refusal overwrites an earlier one, so only the last refused id is kept. Refusals
        // do not raise the depth, so Leave must follow only a true result.
        m_nPending = nStateID;
        return false;
    }
    ++m_nDepth;
    return true;
}
