/*
 * Runs timers on a wheel of time slots. SubTimer puts a timer in the slot where it falls due,
 * CheckTimer visits the slots passed since the last check, and AfterCall moves a called timer to
 * its next slot or removes it. A second index by handler holds iterators into the slots, so both
 * must change together.
 */
#include "core/framework/timer_axis.h"

#include "engine/base/math.h"
#include "engine/scene/guarded.h"

namespace BaseCore {
namespace {

constexpr float kShortestSeconds = 0.016f;
constexpr float kLongestSeconds = 720;

// A slot covers 16 ms and the wheel has 45000 of them: tick 100 gives slot 6, and tick 720032
// gives 45002, which wraps to slot 2.
int SlotOf(std::int64_t nTick) {
    return static_cast<int>(nTick / CTimerAxis::TIME_GRID % CTimerAxis::ARRAY_LENGTH);
}

// Turns seconds into whole milliseconds within the wheel's reach: 0 becomes 16, 1.5 becomes 1500,
// and 900 is cut to 719984, one slot short of a full turn.
int IntervalOf(float fTime) {
    if (fTime > kLongestSeconds) return CTimerAxis::TIME_AXIS_LENGTH - CTimerAxis::TIME_GRID;
    return engine::TruncToInt(std::max(kShortestSeconds, fTime) * 1000.0f);
}

}  // namespace

bool CTimerAxis::Create() {
    // SubTimer indexes the wheel, so this has to come before the first subscription.
    m_TimerAxis.resize(ARRAY_LENGTH);
    return true;
}

// The wheel itself stays, because a timer's call may be what releases the axis.
void CTimerAxis::Release() {
    // Remove erases from m_DicTimer, so the loop runs over a copy.
    const auto dicTimer = m_DicTimer;
    for (const auto& [handler, listTimer] : dicTimer) {
        for (const Timer timer : listTimer) Remove(timer);
    }
}

bool CTimerAxis::SubTimer(int nID, float fTime, ITimerHandler* handler, int nCallTimes, std::string_view szLog) {
    const engine::Ref<ITimerHandler> pHandler = handler;
    if (!pHandler) return false;
    auto& listTimer = m_DicTimer[pHandler.Identity()];
    if (std::ranges::find(listTimer, nID, &sTimer::dwTimerID) != listTimer.end()) return false;

    const int nInterval = IntervalOf(fTime);
    // The delay counts from the last check: with that at 1000, half a second falls due at 1500, in
    // slot 93.
    const int nSlot = SlotOf(m_dwLastCheckTick + nInterval);
    m_TimerAxis[nSlot].push_front({nID, pHandler, dynamic_cast<const engine::Object*>(handler), nInterval, nCallTimes,
                                   m_dwLastCheckTick, nSlot, std::string(szLog)});
    listTimer.push_back(m_TimerAxis[nSlot].begin());
    return true;
}

bool CTimerAxis::UnSubTimer(int nID, ITimerHandler* handler) {
    const auto found = m_DicTimer.find(engine::Ref(handler).Identity());
    if (found == m_DicTimer.end()) return false;
    const auto timer = std::ranges::find(found->second, nID, &sTimer::dwTimerID);
    if (timer != found->second.end()) Remove(*timer);
    return true;
}

void CTimerAxis::CheckTimer(float fDt) {
    m_dwCurTime += engine::RoundToInt(fDt * 1000.0f);
    if (m_dwCurTime - m_dwLastCheckTick < CHECK_FREQUENCY) return;

    // The slot of the current time is left for the next check, as it may hold timers not yet due:
    // from 100 to 133 slots 6 and 7 are visited, and 8 waits. The last check is moved on first, so
    // timers started by a handler count from now.
    const int nFirstSlot = SlotOf(std::exchange(m_dwLastCheckTick, m_dwCurTime));
    const int nEndSlot = SlotOf(m_dwCurTime);
    for (int nSlot = nFirstSlot; nSlot != nEndSlot; nSlot = (nSlot + 1) % ARRAY_LENGTH) VisitSlot(nSlot);
}

void CTimerAxis::VisitSlot(int nSlot) {
    auto& slot = m_TimerAxis[nSlot];
    for (auto timer = slot.begin(); timer != slot.end();) {
        // An interval of exactly 720 seconds is a full turn and lands in the slot it started from,
        // so it must be passed over until the wheel comes round again.
        if (m_dwCurTime - timer->dwLastCallTick < timer->dwInterval) {
            ++timer;
            continue;
        }
        ++timer->m_nLocked;
        // A failing timer counts as called, and holds up none of the others.
        engine::Guarded(timer->pObject, [&] {
            if (timer->handler) timer->handler->OnTimer(timer->dwTimerID);
        });
        --timer->m_nLocked;
        // The iterator steps on before AfterCall erases the node or moves it to another list.
        AfterCall(timer++);
    }
}

void CTimerAxis::AfterCall(Timer timer) {
    if (timer->bRemove || !timer->handler || (timer->dwCallTimes > 0 && --timer->dwCallTimes == 0)) {
        Remove(timer);
        return;
    }
    timer->dwLastCallTick = m_dwCurTime;
    auto& from = m_TimerAxis[std::exchange(timer->dwGridIndex, SlotOf(m_dwCurTime + timer->dwInterval))];
    auto& to = m_TimerAxis[timer->dwGridIndex];
    // Splicing moves the node itself, so the iterator kept in m_DicTimer stays valid.
    to.splice(to.end(), from, timer);
}

void CTimerAxis::Remove(Timer timer) {
    timer->bRemove = true;
    if (timer->m_nLocked > 0) return;
    const auto entry = m_DicTimer.find(timer->handler.Identity());
    std::erase(entry->second, timer);
    if (entry->second.empty()) m_DicTimer.erase(entry);
    m_TimerAxis[timer->dwGridIndex].erase(timer);
}

}  // namespace BaseCore
