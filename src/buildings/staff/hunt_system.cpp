/*
 * Holds two separate pieces of hunting state. One is a map of baited traps that fires an event
 * when a trap is added or removed. The other is the hunter's daily cycle: the start of a day
 * clears his flags, and clock changes then announce his return once the hour is reached. The
 * hunter's handlers do nothing until he is active.
 */
#include "buildings/staff/hunt_system.h"

#include "core/game_config.h"
#include "data/language_mgr.h"
#include "save/db_game_world.h"
#include "ui/tips/notify_system.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kTextHunterBackName = 4357;
constexpr int kTextHunterBackTitle = 4358;
constexpr int kTextHunterBackDesc = 4359;
constexpr char kIconHunterBack[] = "ui_tongzhi_lierenxiaowu.png";

}  // namespace

void CHuntSystem::SaveToDB(sDBGameWorld& world) {
    for (const auto& [nHuntID, data] : m_dicHuntData) {
        world.list_Hunt.push_back(
            {.nHuntID = data.nHuntID, .nBaitID = data.nBaitID, .nStartGameTime = data.nStartGameTime});
    }
}

void CHuntSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Hunt) {
        m_dicHuntData.insert_or_assign(row.nHuntID, sHuntData{row.nHuntID, row.nBaitID, row.nStartGameTime});
    }
}

bool CHuntSystem::GetHuntData(int nHuntID, sHuntData& data) const {
    const auto it = m_dicHuntData.find(nHuntID);
    // The caller's record is written only when the trap is found.
    if (it == m_dicHuntData.end()) return false;
    data = it->second;
    return true;
}

void CHuntSystem::AddHunt(int nHuntID, int nBaitID, int nStartGameTime) {
    m_dicHuntData.insert_or_assign(nHuntID, sHuntData{nHuntID, nBaitID, nStartGameTime});
    // The event goes out after the map is changed, so a listener that asks for the trap already
    // finds it.
    Events::Fire(eMSG::Hunt_Add, eMSG::sHunt_Add{.nHuntID = nHuntID});
}

void CHuntSystem::RemoveHunt(int nHuntID) {
    // Removing an unknown trap is silent; no event is fired for it.
    if (m_dicHuntData.erase(nHuntID) == 0) return;
    Events::Fire(eMSG::Hunt_Remove, eMSG::sHunt_Remove{.nHuntID = nHuntID});
}

bool CHunterSystem::Create() {
    Events::Sub(this, eMSG::Clock_Day_Enter);
    if (auto* pClock = Systems().clockSystem.Get()) pClock->SubClockChange(this, 0, eClockPriority::Null);
    return true;
}

void CHunterSystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
    if (auto* pClock = Systems().clockSystem.Get()) pClock->UnSubClockChange(this, 0);
}

void CHunterSystem::SaveToDB(sDBGameWorld& world) {
    world.pNode_Hunter =
        DDBContent::sDBNode_Hunter{.bIsActive = m_bIsActive, .bIsFinish = m_bIsFinish, .bIsFirstDay = m_bIsFirstDay};
}

void CHunterSystem::LoadFromDB(const sDBGameWorld& world) {
    // A world without this node leaves the flags as they are; in a new object that means not
    // active and on his first day.
    if (!world.pNode_Hunter) return;
    m_bIsActive = world.pNode_Hunter->bIsActive;
    m_bIsFinish = world.pNode_Hunter->bIsFinish;
    m_bIsFirstDay = world.pNode_Hunter->bIsFirstDay;
}

void CHunterSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // While he is not taken on, mornings leave the first-day flag set, so it is cleared by the
    // first morning after he becomes active.
    if (!m_bIsActive) return;
    m_bIsFirstDay = false;
    m_bNotify = false;
    m_bIsFinish = false;
}

// The hour is that of the displayed time, as for the morning and the hunting hours: after the story has moved the
// clock, the counter's own hour would announce him while he is still out.
void CHunterSystem::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int nNewGameTimeSecond) {
    if (!m_bIsActive || m_bIsFirstDay || m_bNotify || m_bIsFinish) return;
    const IClockSystem* pClock = Systems().clockSystem.Get();
    if (!pClock) return;
    // The offset turns the counter's new value into displayed time. If the counter reads 90000 and
    // the display 82800, the offset is 7200, and a new value of 90060 is judged as 82860.
    const int nOffset = pClock->GetGameTimeReal().seconds() - pClock->GetGameTimeDisplay().seconds();
    const int nHourOfDay = sGameTime{nNewGameTimeSecond - nOffset}.hourOfDay();
    if (nHourOfDay < DGameConfig::nHunterDailyFinishTime) return;
    // Set before the notice is sent, so later changes on the same day stop at the first check,
    // even if there was no notify system to show it.
    m_bNotify = true;
    if (auto* pNotify = Systems().notifySystem.Get()) {
        pNotify->AddNotifyByID(kTextHunterBackName, kIconHunterBack, kTextHunterBackTitle, kTextHunterBackDesc);
    }
}
