/*
 * Keeps the game time counter and tells listeners as it moves. A timer, or a caller such as the
 * sleep window, enters through AddGameTime, which sets the new time first and then walks the gap,
 * change and end lists before firing day or night events. Callbacks may subscribe, unsubscribe or
 * move the clock again, so removed nodes are only marked until the outermost walk of their list
 * ends. Every walk gets its own number, by which a node knows whether it has been called in it.
 */
#include "world/clock/clock_system.h"

#include "core/clock_listeners.h"
#include "core/events.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/scene/guarded.h"
#include "online/real_time_mgr.h"
#include "presentation/audio_mgr.h"
#include "save/db_game_world.h"

namespace {

constexpr int kTickTimerID = 0;
constexpr float kTickSeconds = 1;
constexpr int kTextGameTime = 5001;
constexpr char kMorningSound[] = "sound_clock_day.mp3";

/// Two digits at least.
std::string Padded(int nValue) {
    std::string szText = std::to_string(nValue);
    return szText.size() == 1 ? "0" + szText : szText;
}

bool IsDayHour(int nHour) {
    // The end is exclusive: 18:59 is still day and 19:00 is night.
    return nHour >= CClockSystem::m_nDayStart && nHour < CClockSystem::m_nNightStart;
}

}  // namespace

std::string sGameTime::FormatString(int nSecond) {
    // Days count from 0 and odd seconds are dropped: 93900 seconds give day 1, 02:05.
    const sGameTime time{nSecond};
    return Tr(kTextGameTime, std::to_string(time.days()), Padded(time.hourOfDay()), Padded(time.minuteOfHour()));
}

template <class Handler>
auto CClockSystem::CClockList<Handler>::Find(const Handler* pHandler, int nClockID, bool bWhileCalled) -> Node* {
    for (Node& node : m_list) {
        if (node.pHandler.Get() != pHandler || node.nClockID != nClockID) continue;
        // A pair can have two nodes for a while, the marked one whose call is running and its
        // renewal, so marked nodes are passed over by default.
        if (!node.bRemoveFlag || (bWhileCalled && node.isLock())) return &node;
    }
    return nullptr;
}

// A renewal made inside the call of the subscription it replaces is not called again in that walk.
template <class Handler>
void CClockSystem::CClockList<Handler>::Subscribe(Handler* pHandler, int nClockID, int nOrderID) {
    if (!pHandler) return;
    std::uint64_t nCalledInWalk = 0;
    if (Node* pOld = Find(pHandler, nClockID)) {
        // Must be read before Remove, which frees the node at once when no walk is running.
        nCalledInWalk = pOld->nCalledInWalk;
        Remove(*pOld);
    }
    // Higher priorities come first and equal ones keep the order of subscription: a new 20 in 30,
    // 20, 10 goes between 20 and 10.
    const auto comesLater = [nOrderID](const Node& node) { return node.nOrderID < nOrderID; };
    m_list.insert(std::ranges::find_if(m_list, comesLater),
                  Node{.pHandler = pHandler,
                       .pObject = dynamic_cast<const engine::Object*>(pHandler),
                       .nClockID = nClockID,
                       .nOrderID = nOrderID,
                       .nCalledInWalk = nCalledInWalk});
}

template <class Handler>
void CClockSystem::CClockList<Handler>::PushFront(Handler* pHandler, int nClockID, int nEndTime) {
    // A walk under way has already passed the front, so an end listener added from a callback
    // waits for the next walk.
    m_list.push_front(Node{.pHandler = pHandler,
                           .pObject = dynamic_cast<const engine::Object*>(pHandler),
                           .nClockID = nClockID,
                           .nOrderID = nEndTime});
}

template <class Handler>
void CClockSystem::CClockList<Handler>::Remove(Node& node) {
    node.bRemoveFlag = true;
    // The count covers nested walks too, as when a listener calls AddGameTime. After this line the
    // caller must not use the node again.
    if (m_nWalks == 0) Sweep();
}

template <class Handler>
void CClockSystem::CClockList<Handler>::Sweep() {
    m_list.remove_if([](const Node& node) { return node.bRemoveFlag && !node.isLock(); });
}

template <class Handler>
template <class Call>
void CClockSystem::CClockList<Handler>::Walk(std::uint64_t nWalk, Call call) {
    ++m_nWalks;
    // A std::list keeps every node in place while others are added, and nothing is erased before the walk ends.
    for (Node& node : m_list) {
        if (node.bRemoveFlag || node.nCalledInWalk == nWalk) continue;
        // The handler is gone without having unsubscribed, so its node is dropped here.
        if (!node.pHandler) {
            node.bRemoveFlag = true;
            continue;
        }
        // Stamped before the call, so that a renewal made inside it copies this walk's number.
        node.nCalledInWalk = nWalk;
        ++node.m_nLocked;
        // A listener's failure is logged with its class, and the clock goes on with the others.
        engine::Guarded(node.pObject, [&] { call(node); });
        node.m_nLocked = std::max(node.m_nLocked - 1, 0);
    }
    if (--m_nWalks == 0) Sweep();
}

bool CClockSystem::Create() {
    Timers::Repeat(this, kTickTimerID, kTickSeconds);
    m_nGameSeconds = DGameConfig::nClockSystemDefaultSecond;
    return true;
}

void CClockSystem::Release() {
    Timers::Cancel(this, kTickTimerID);
    // Clear frees nodes at once instead of marking them, so Release must not run from inside a
    // listener's call.
    m_listGapClock.Clear();
    m_listClockChange.Clear();
    m_listEndClock.Clear();
}

void CClockSystem::SaveToDB(sDBGameWorld& world) {
    auto& data = world.pNode_DBData.value();
    data.nGameTimeSecond = m_nGameSeconds;
    data.nGameTimeOffset = m_nGameSecondOffset;
}

void CClockSystem::LoadFromDB(const sDBGameWorld& world) {
    // Without saved data the time set in Create stands. Loading sets the fields directly and calls
    // no listener.
    if (!world.pNode_DBData) return;
    m_nGameSeconds = world.pNode_DBData->nGameTimeSecond;
    m_nGameSecondOffset = world.pNode_DBData->nGameTimeOffset;
}

void CClockSystem::OnTimer(int /*dwEventID*/) {
    AddGameTime(m_LogicTimeUnit);
}

void CClockSystem::AddGameTime(int nSeconds) {
    const eClockDayAndNight eBefore = IsCurDayOrNight();
    const int nOld = m_nGameSeconds;
    // Set before any listener runs: in a jump over many gaps, even the first gap's listener reads
    // the final time from the clock.
    m_nGameSeconds = nOld + nSeconds;
    // The times and both day states are kept in locals, since a listener may move the clock again
    // before the later steps run.
    const int nNew = m_nGameSeconds;
    const eClockDayAndNight eAfter = IsCurDayOrNight();

    // Counts the boundaries crossed: with gaps of 1800, going from 1790 to 5400 gives 3 - 0 = 3.
    // Moving back gives no calls.
    CallGaps(nOld, nNew / m_GapTime - nOld / m_GapTime);
    CallChanges(nOld, nNew);
    CallEnds(nNew);
    AnnounceDayOrNight(eBefore, eAfter);
}

// The time handed on is the old time plus whole gaps, not the boundary that was crossed.
void CClockSystem::CallGaps(int nOldSeconds, int nCount) {
    for (int i = 1; i <= nCount; ++i) {
        // From 1790 with gaps of 1800 the listeners are handed 3590 and then 5390, though the
        // boundaries lie at 1800 and 3600.
        const int nGameTime = nOldSeconds + i * m_GapTime;
        // A new walk number for each gap, or the nodes would count as called after the first.
        m_listGapClock.Walk(++m_nWalks,
                            [nGameTime](auto& node) { node.pHandler->OnClockGap(node.nClockID, 1, nGameTime); });
    }
}

void CClockSystem::CallChanges(int nOldSeconds, int nNewSeconds) {
    m_listClockChange.Walk(++m_nWalks,
                           [&](auto& node) { node.pHandler->OnClockChange(node.nClockID, nOldSeconds, nNewSeconds); });
}

// An end listener is removed once called, whatever it did in its call, a renewal of its own included.
void CClockSystem::CallEnds(int nNewSeconds) {
    m_listEndClock.Walk(++m_nWalks, [&](auto& node) {
        // The end time has to be passed, not just reached: an end at 3600 waits while the counter
        // is 3600 and is called at 3630.
        if (node.nOrderID >= nNewSeconds) {
            // Walk has stamped the node already; as it was not due, the stamp is taken back.
            node.nCalledInWalk = 0;
            return;
        }
        try {
            node.pHandler->OnClockEnd(node.nClockID);
        } catch (...) {
            // A listener that throws is used up as well, or it would fail again at each change.
            // The exception goes on to Walk's guard, which logs it.
            node.bRemoveFlag = true;
            throw;
        }
        node.bRemoveFlag = true;
    });
}

void CClockSystem::AnnounceDayOrNight(eClockDayAndNight eBefore, eClockDayAndNight eAfter) {
    // Only the two ends of a move are compared, so a jump of exactly 24 hours announces nothing.
    if (eBefore == eAfter) return;
    if (eAfter == eClockDayAndNight::Night) {
        Events::Fire(eMSG::Clock_Day_Exit);
        Events::Fire(eMSG::Clock_Night_Enter);
        return;
    }
    PlaySound2D(kMorningSound);
    Events::Fire(eMSG::Clock_Night_Exit);
    Events::Fire(eMSG::Clock_Day_Enter);
}

void CClockSystem::AddGameTimeOffset(int nSeconds) {
    m_nGameSecondOffset += nSeconds;
    // The offset has already changed, so the day state is equal before and after and no event
    // fires. Change listeners are still called, with equal old and new times.
    AddGameTime(0);
}

int CClockSystem::GetNextDayGameTimeSeconds() const {
    const int nDisplay = DisplaySeconds();
    const int nHour = sGameTime{nDisplay}.hourOfDay();
    // From hour 6 on, the next morning is tomorrow's: 22:00 gives 28800 seconds, 02:00 gives
    // 14400, and 06:00 sharp a whole day, not 0.
    const int nDays = nDisplay / kSecondsPerDay + (nHour >= m_nDayStart ? 1 : 0);
    return nDays * kSecondsPerDay + m_nDayStart * kSecondsPerHour - nDisplay;
}

eClockDayAndNight CClockSystem::IsCurDayOrNight() const {
    return IsDayHour(sGameTime{DisplaySeconds()}.hourOfDay()) ? eClockDayAndNight::Day : eClockDayAndNight::Night;
}

eClockDayAndNight CClockSystem::IsDayOrNight(int nGameTimeSeconds) const {
    // Takes the time as given; a counter value needs the story's offset subtracted first.
    return IsDayHour(sGameTime{nGameTimeSeconds}.hourOfDay()) ? eClockDayAndNight::Day : eClockDayAndNight::Night;
}

int CClockSystem::GetTimeStamp() const {
    return CRealTimeMgr::Instance().GetTimeStamp();
}

std::int64_t CClockSystem::GetTimeStampMill() const {
    return CRealTimeMgr::Instance().GetTimeStampMill();
}

void CClockSystem::SubClockGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder) {
    m_listGapClock.Subscribe(pHandler, nClockID, static_cast<int>(eOrder));
}

void CClockSystem::UnSubClockGap(IClockGapHandler* pHandler, int nClockID) {
    if (auto* pNode = m_listGapClock.Find(pHandler, nClockID)) m_listGapClock.Remove(*pNode);
}

void CClockSystem::SubClockChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder) {
    m_listClockChange.Subscribe(pHandler, nClockID, static_cast<int>(eOrder));
}

void CClockSystem::UnSubClockChange(IClockChangeHandler* pHandler, int nClockID) {
    if (auto* pNode = m_listClockChange.Find(pHandler, nClockID)) m_listClockChange.Remove(*pNode);
}

void CClockSystem::SubClockEnd(IClockEndHandler* pHandler, int nEndTime, int nClockID) {
    if (!pHandler) return;
    if (auto* pNode = m_listEndClock.Find(pHandler, nClockID, true)) {
        // Only the end time changes; the node keeps its place in the list.
        pNode->nOrderID = nEndTime;
        return;
    }
    m_listEndClock.PushFront(pHandler, nClockID, nEndTime);
}

void CClockSystem::UnSubClockEnd(IClockEndHandler* pHandler, int nClockID) {
    if (auto* pNode = m_listEndClock.Find(pHandler, nClockID, true)) m_listEndClock.Remove(*pNode);
}

bool CDailySystem::Create() {
    // Release has to undo each subscription made here.
    Events::Sub(this, eMSG::Clock_Day_Enter);
    return true;
}

void CDailySystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
}
