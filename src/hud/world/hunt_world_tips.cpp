/*
 * Fills a world label by polling: enabling it arms a short one-shot timer, whose tick starts a
 * repeating one, and both end in UpdateView. Hunt events for the same id refresh the text between
 * ticks. No countdown is stored, as each refresh works the time out again from the hunt data, the
 * bait's config and the game clock.
 */
#include "hud/world/hunt_world_tips.h"

#include <string>

#include "buildings/staff/hunt_system.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kFirstTimer = 0;   ///< The first look, just after the label is shown.
constexpr int kRepeatTimer = 1;  ///< Every second after it.
constexpr float kFirstDelay = 0.01f;
constexpr float kRepeatSeconds = 1;
constexpr int kHuntDueTextID = 1711;
/// Game seconds for each real second, which the bait's waiting time counts in.
constexpr int kGameSecondsPerStep = 30;

const IHuntSystem* Hunts() {
    return Systems().huntSystem.Get();
}

}  // namespace

void CUIHuntWorldTips::OnCreated() {
    engine::Node* pLabel = GetNode().Find("Lb_Tips");
    m_pLb_Tips = pLabel ? pLabel->Get<engine::WorldText>() : nullptr;
}

void CUIHuntWorldTips::OnEnabled() {
    sHuntData hunt;
    const IHuntSystem* pHunts = Hunts();
    // Leaves before any timer or subscription is made, so a label without a hunt costs nothing
    // further.
    if (!pHunts || !pHunts->GetHuntData(m_nHuntID, hunt)) return GetNode().SetActive(false);
    Timers::Once(this, kFirstTimer, kFirstDelay);
    Events::Sub(this, {eMSG::Hunt_Add, eMSG::Hunt_Remove});
}

void CUIHuntWorldTips::OnDisabled() {
    Timers::Cancel(this, kFirstTimer);
    // Both are cancelled, since disabling may come before or after the first tick.
    Timers::Cancel(this, kRepeatTimer);
    Events::UnSub(this, {eMSG::Hunt_Add, eMSG::Hunt_Remove});
}

void CUIHuntWorldTips::OnTimer(int dwEventID) {
    // Only the first tick starts the repeating timer; its own ticks just refresh.
    if (dwEventID == kFirstTimer) Timers::Repeat(this, kRepeatTimer, kRepeatSeconds);
    UpdateView();
}

void CUIHuntWorldTips::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::Hunt_Add && eEvent != eMSG::Hunt_Remove) return;
    const auto* pHunt = sData.Get<eMSG::sHunt_Add>();
    if (pHunt && pHunt->nHuntID == m_nHuntID) UpdateView();
}

void CUIHuntWorldTips::UpdateView() {
    sHuntData hunt;
    const IHuntSystem* pHunts = Hunts();
    if (!pHunts || !pHunts->GetHuntData(m_nHuntID, hunt)) return;
    const auto pBait = FindConfig<sBaitConfig>(hunt.nBaitID);
    const IClockSystem* pClock = Systems().clockSystem.Get();
    engine::WorldText* pLabel = m_pLb_Tips.Get();
    if (!pBait || !pClock || !pLabel) return;
    // In game seconds: a need of 10 puts the due time 300 after the start.
    const int nRemaining =
        hunt.nStartGameTime + pBait->nNeedTime * kGameSecondsPerStep - pClock->GetGameTimeReal().seconds();
    if (nRemaining <= 0) return pLabel->SetText(Tr(kHuntDueTextID));
    // Rounds up, so 31 game seconds left show as 2 and 1 still shows as 1, never 0.
    const int nSeconds = (nRemaining + kGameSecondsPerStep - 1) / kGameSecondsPerStep;
    pLabel->SetText(pBait->Name() + "\n" + CStringFormat::GetTimeWithMath_HMS(nSeconds));
}
