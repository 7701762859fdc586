/*
 * Keeps three parts of the play screen up to date: the game time, the scene's name and the notices
 * of new buffs. The first two are plain views that rewrite their text when an event, a clock
 * change or a language change reaches them. The buff notices run as a small state machine over a
 * queue: an added buff goes in at the back, ShowTips takes one from the front, and a delayed
 * OnTipsEnd clears it and calls ShowTips again. A working flag keeps two notices from overlapping,
 * and OnFrame puts a notice back into the queue when a window covers it.
 */
#include "hud/panels/status_panels.h"

#include <limits>

#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/buff_config.h"
#include "data/tables/scene_config.h"
#include "engine/animation/animator.h"
#include "engine/base/globals.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "ui/window_covers.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kMainClock = 0;
/// Seconds between two looks at whether the windows that hide a buff's notice have gone.
constexpr float kWaitForWindows = 0.2f;

}  // namespace

// This subscription lasts until OnDestroyed, unlike the language one, which follows enabling and
// disabling.
void CUIInputGameTime::OnFirstFrame() {
    if (const auto& pClock = Systems().clockSystem) pClock->SubClockChange(this, kMainClock, eClockPriority::Null);
}

void CUIInputGameTime::OnEnabled() {
    CLanguageMgr::Instance().SubHandler(this);
    // Every digit turns up as the minutes pass; laid early, none of them weighs on the frame it first shows in.
    if (auto* pText = GetNode().Get<engine::Text>()) pText->Foresee("0123456789");
    UpdateView();
}

void CUIInputGameTime::OnDisabled() {
    // The manager is looked up as a pointer that may be null, so a teardown in which it has
    // already gone passes without a call on it.
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CUIInputGameTime::OnDestroyed() {
    if (const auto& pClock = Systems().clockSystem) pClock->UnSubClockChange(this, kMainClock);
}

void CUIInputGameTime::UpdateView() {
    auto* pText = GetNode().Get<engine::Text>();
    const auto& pClock = Systems().clockSystem;
    if (pText && pClock) pText->SetText(pClock->GetGameTimeDisplay().ToString());
}

void CUIInputGameTime::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    UpdateView();
}

void CUIInputSceneName::OnEnabled() {
    Events::Sub(this, eMSG::Scene_Init_Finish);
    CLanguageMgr::Instance().SubHandler(this);
    // Scene_Init_Finish is not heard while the component is disabled, so the name is read afresh
    // here instead of waiting for the next event.
    Refresh();
}

void CUIInputSceneName::OnDisabled() {
    Events::UnSub(this, eMSG::Scene_Init_Finish);
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CUIInputSceneName::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    Refresh();
}

void CUIInputSceneName::Refresh() {
    auto* pText = GetNode().Get<engine::Text>();
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    // Without a scene or its config the text keeps what it showed before.
    if (pText && pScene && pScene->GetConfig()) pText->SetText(pScene->GetConfig()->Name());
}

void CUIInputBuffTips::Describe(engine::Schema<CUIInputBuffTips>& schema) {
    schema.Field("m_pAnimator", &CUIInputBuffTips::m_pAnimator);
    schema.Field("m_pImg_Icon", &CUIInputBuffTips::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIInputBuffTips::m_pLb_Name);
    schema.Field("m_pLb_UITitle", &CUIInputBuffTips::m_pLb_UITitle);
    schema.Field("m_fAnimTime", &CUIInputBuffTips::m_fAnimTime);
}

void CUIInputBuffTips::OnCreated() {
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->GetNode().SetActive(false);
}

void CUIInputBuffTips::OnEnabled() {
    // OnDisabled cancels the pending OnTipsEnd but leaves this flag as it was. Left true from a
    // notice that was cut short, it would make ShowTips return at once from then on.
    m_bTipsWorking = false;
    Events::Sub(this, {eMSG::Entity_AddBuff, eMSG::Entity_RemoveBuff});
}

void CUIInputBuffTips::OnDisabled() {
    // Drops both delayed calls, the retry of ShowTips and the end of a notice, so that neither
    // runs on a disabled panel. Buffs still waiting are forgotten, not kept for the next enabling.
    CancelAllCalls();
    m_listBuff.clear();
    m_nCurBuffID = 0;
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->GetNode().SetActive(false);
    Events::UnSub(this, {eMSG::Entity_AddBuff, eMSG::Entity_RemoveBuff});
}

// Reads the target and the buff from either payload, added or removed. The buff ID is written even
// when the result is false because the buff belongs to another entity, so callers must test the
// result first.
bool CUIInputBuffTips::IsPlayers(const engine::Any& sData, int& nBuffID) {
    engine::Uid UID{};
    if (const auto* pAdd = sData.Get<eMSG::sEntity_AddBuff>()) {
        UID = pAdd->UID;
        nBuffID = pAdd->nBuffID;
    } else if (const auto* pRemove = sData.Get<eMSG::sEntity_RemoveBuff>()) {
        UID = pRemove->UID;
        nBuffID = pRemove->nBuffID;
    } else {
        return false;
    }
    return UID == CGameSceneMgr::GetCurrentCharacterUID();
}

void CUIInputBuffTips::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    int nBuffID = 0;
    if (!IsPlayers(sData, nBuffID)) return;
    if (eEvent == eMSG::Entity_AddBuff) {
        const auto pConfig = FindConfig<sBuffConfig>(nBuffID);
        // Buffs without a config or not marked to be shown never enter the queue.
        if (!pConfig || !pConfig->bShow) return;
        m_listBuff.push_back(nBuffID);
        return ShowTips();
    }
    // A buff that ends before its turn is taken out of the queue, first match only. If it is the
    // one on show, its notice is cut short and the next one starts.
    if (const auto found = std::ranges::find(m_listBuff, nBuffID); found != m_listBuff.end()) m_listBuff.erase(found);
    if (nBuffID == m_nCurBuffID) OnTipsEnd();
}

void CUIInputBuffTips::ShowTips() {
    engine::Animator* pAnimator = m_pAnimator.Get();
    // While a notice runs, new buffs only wait in the queue; OnTipsEnd comes back here for them.
    if (m_bTipsWorking || !pAnimator) return;
    if (m_listBuff.empty()) {
        m_bTipsWorking = false;
        pAnimator->GetNode().SetActive(false);
        return;
    }
    // A window over the play screen would hide the notice for the whole of its few seconds: it waits until the window
    // has gone, and then shows for all of them.
    if (StandsUnderAWindow()) {
        if (pAnimator->GetNode().IsActiveSelf()) pAnimator->GetNode().SetActive(false);
        // Cancelling before scheduling keeps a single retry pending, however many buffs arrive
        // while the window is open.
        CancelCall(&CUIInputBuffTips::ShowTips);
        CallLater(kWaitForWindows, &CUIInputBuffTips::ShowTips);
        return;
    }
    m_bTipsWorking = true;
    if (!pAnimator->GetNode().IsActiveSelf()) pAnimator->GetNode().SetActive(true);
    const int nBuffID = m_listBuff.front();
    if (const auto pConfig = FindConfig<sBuffConfig>(nBuffID)) {
        if (engine::Image* pIcon = m_pImg_Icon.Get()) {
            if (auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pConfig->szIcon)) pIcon->SetSprite(pSprite);
        }
        if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pConfig->Name());
        if (engine::Text* pTitle = m_pLb_UITitle.Get()) pTitle->SetText(pConfig->UITitle());
    }
    pAnimator->PlayFrom("show");
    // From here the buff on show is no longer in the queue, which is why OnFrame has to put it
    // back when the notice is interrupted.
    m_nCurBuffID = nBuffID;
    m_listBuff.pop_front();
    CallLater(m_fAnimTime, &CUIInputBuffTips::OnTipsEnd);
}

bool CUIInputBuffTips::StandsUnderAWindow() const {
    const engine::RectTransform* pRect = GetNode().FindRect();
    // The range ends at the largest int, so no layer above the play screens is too high to count.
    return pRect &&
           AnyStandsOver(WindowCoversBetween(kPlayScreensTop, std::numeric_limits<int>::max()), pRect->WorldRect());
}

// A window that opens over the notice hides it as it hides the rest of the play screen; the seconds of the notice are
// not spent behind it: it goes back to the head of the queue, to show whole once the window has gone.
void CUIInputBuffTips::OnFrame() {
    if (!m_bTipsWorking || !StandsUnderAWindow()) return;
    // The end that was scheduled for the interrupted showing must not fire during the repeat and
    // cut it short.
    CancelCall(&CUIInputBuffTips::OnTipsEnd);
    // With buff 7 on show and 8 waiting, the queue becomes 7, 8 again.
    if (m_nCurBuffID != 0) m_listBuff.push_front(m_nCurBuffID);
    m_nCurBuffID = 0;
    // Must be cleared before ShowTips, which would otherwise return at once and neither hide the
    // notice nor schedule the retry.
    m_bTipsWorking = false;
    ShowTips();
}

void CUIInputBuffTips::OnTipsEnd() {
    // This is also reached early, when the buff is removed; the delayed call still pending would
    // then end the next notice too soon.
    CancelCall(&CUIInputBuffTips::OnTipsEnd);
    if (engine::Animator* pAnimator = m_pAnimator.Get()) pAnimator->PlayFrom("idle");
    m_nCurBuffID = 0;
    m_bTipsWorking = false;
    ShowTips();
}
