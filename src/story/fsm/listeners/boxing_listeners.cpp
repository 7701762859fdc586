/*
 * Turns results of the boxing tournament into story triggers. Two of the listeners name no event,
 * so the shared base asks their IsMet only when the scene starts or the listener is enabled. The
 * third does not use that base: it runs a repeating timer from launch until shutdown or release
 * and checks on each tick.
 */
#include "story/fsm/listeners/boxing_listeners.h"

#include <algorithm>

#include "buildings/staff/boxing_system.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/trade_config.h"
#include "engine/scene/schema.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kCompleteTimerID = 1;
constexpr float kCompleteCheckSeconds = 1;
/// On a tournament's day, the win counts only after this hour.
constexpr int kWinDayFromHour = 5;

const IBoxingSystem* Boxing() {
    return Systems().boxingSystem.Get();
}

}  // namespace

void CFSMTriggerListener_BoxingWin::Describe(engine::Schema<CFSMTriggerListener_BoxingWin>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
    schema.Field("m_nBoxingID", &CFSMTriggerListener_BoxingWin::m_nBoxingID);
}

bool CFSMTriggerListener_BoxingWin::IsMet() const {
    const IBoxingSystem* pBoxing = Boxing();
    return pBoxing && pBoxing->IsWin_BoxingID(m_nBoxingID);
}

void CFSMTriggerListener_CharaterBoxingWinToDay::Describe(
    engine::Schema<CFSMTriggerListener_CharaterBoxingWinToDay>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

bool CFSMTriggerListener_CharaterBoxingWinToDay::IsMet() const {
    const IBoxingSystem* pBoxing = Boxing();
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!pBoxing || !pClock) return false;
    // A last tournament within the first day divides to 0 and is raised to 1, so the day compared
    // is never below 1.
    const int nDay = std::max(1, pBoxing->GetLastOrganiseGameTime() / kSecondsPerDay);
    const sGameTime now = pClock->GetGameTimeDisplay();
    // The hour is compared strictly, so an hour of 5 does not pass yet.
    return nDay == now.days() && now.hourOfDay() > kWinDayFromHour &&
           pBoxing->IsWin_OrganiseCount(pBoxing->GetOrganiseCount());
}

void CFSMTriggerListener_CompleteBoxing::Describe(engine::Schema<CFSMTriggerListener_CompleteBoxing>& schema) {
    schema.Inherit<CFSMTriggerListener_Base>();
}

void CFSMTriggerListener_CompleteBoxing::OnMonoLaunchCreate() {
    Timers::Repeat(this, kCompleteTimerID, kCompleteCheckSeconds);
}

void CFSMTriggerListener_CompleteBoxing::OnMonoLaunchActive() {
    CheckTrigger();
}

void CFSMTriggerListener_CompleteBoxing::OnMonoLaunchShutDown() {
    Timers::Cancel(this, kCompleteTimerID);
}

// Cancels here as well as on shutdown, so that the timer does not depend on one of the two ways
// out alone.
void CFSMTriggerListener_CompleteBoxing::OnMonoLaunchRelease() {
    Timers::Cancel(this, kCompleteTimerID);
}

void CFSMTriggerListener_CompleteBoxing::OnTimer(int /*dwEventID*/) {
    CheckTrigger();
}

// The levels are won in order, so the tournament is complete when no group
// follows the last level won.
void CFSMTriggerListener_CompleteBoxing::CheckTrigger() {
    const IBoxingSystem* pBoxing = Boxing();
    // Without a boxing system or a win this is 1. With groups 1 to 5, a last win of 4 gives 5,
    // which is listed, so nothing happens; a last win of 5 gives 6, which is not, and triggers.
    // The timer runs on after that.
    const int nNext = (pBoxing ? pBoxing->GetLastWinBoxingID() : 0) + 1;
    const std::vector<int> listGroup = Table<CBoxingConfigLoader>().GetGroupIDList();
    if (std::ranges::find(listGroup, nNext) == listGroup.end()) Trigger();
}
