/*
 * Backs several small dialogs: the maintenance message, the rows of the notice board, the last
 * prompt before quitting and the request for a rating. The maintenance message and the rating
 * request ask the platform what it can open and show only the buttons that would work. A notice
 * row keeps its data from one refresh to the next, and a click copies the body into a text that
 * lies outside the row. The quit prompt polls the database lock frame by frame, then saves, and
 * asks the engine to quit from the save's callback.
 */
#include "ui/dialogs/service_notices.h"

#include "core/game_system.h"
#include "core/string_format.h"
#include "data/translate_text.h"
#include "engine/base/log.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/schema.h"
#include "online/platform_util.h"
#include "presentation/audio_mgr.h"
#include "save/db_server.h"
#include "ui/ui_mgr.h"

// The panel needs at least one of its two buttons: with a support page and no group, the panel and
// "Bt_KeFu" show while "Bt_JoinQQGroup" stays hidden.
void ShowPlatformContacts(const CUIView& view) {
    const bool bService = CPlatformUtil::CanShowContact_Service();
    const bool bGroup = CPlatformUtil::CanShowJoinQQGroup();
    view.SetNodeActive("Panel_JoinGroup", bService || bGroup);
    view.SetNodeActive("Bt_KeFu", bService);
    view.SetNodeActive("Bt_JoinQQGroup", bGroup);
}

bool UI_Game_TipsIsMaintain::OnLoadWidget() {
    // The click sound is part of the callback, so that escape sounds like the button does; the
    // button is bound silent to keep it from sounding twice.
    const auto onClose = WithClickSound({this, &CUIBase::Hide});
    BindSilentButton("Bt_Ensure", onClose);
    m_onEscapeCallback.Add(onClose);
    BindButton("Bt_KeFu", &UI_Game_TipsIsMaintain::OnClickKeFu);
    BindButton("Bt_JoinQQGroup", &UI_Game_TipsIsMaintain::OnClickJoinQQ);
    ShowPlatformContacts(*this);
    m_maintainTxt = GetPart<engine::Text>("Lb_Content");
    return true;
}

void UI_Game_TipsIsMaintain::OnClickKeFu() {
    CPlatformUtil::ShowContact_Service();
}

void UI_Game_TipsIsMaintain::OnClickJoinQQ() {
    CPlatformUtil::JoinQQGroup();
}

void UI_Game_TipsIsMaintain::OnShowPre(const engine::Any& pData) {
    // Comes before the early return, so that the game also pauses when no text was sent.
    TakePause();
    const auto* pMessage = pData.Get<std::string>();
    if (!pMessage || !m_maintainTxt) return;
    // The server's words take the place of the translated ones for good.
    if (auto* pTranslated = dynamic_cast<CTranslateText*>(m_maintainTxt.Get())) pTranslated->m_nTranslateID = 0;
    m_maintainTxt->SetText(*pMessage);
}

void CUINoticeItem::Describe(engine::Schema<CUINoticeItem>& schema) {
    schema.Field("Lb_Name", &CUINoticeItem::Lb_Name);
    schema.Field("Lb_Dec", &CUINoticeItem::Lb_Dec);
    schema.Field("button", &CUINoticeItem::button);
}

namespace {

constexpr int kTextRateOrTellUs = 13148;
constexpr int kTextThanksForPlaying = 13162;

/// Spaces that do not break, and the colour marks as rich text.
std::string NoticeText(std::string_view szText) {
    return CStringFormat::GetStringAfterReplace(CStringFormat::RemoveSpaceN(szText));
}

}  // namespace

// Bound once: a row is refreshed again and again.
void CUINoticeItem::OnInit() {
    if (button) button->onClick.Add({this, &CUINoticeItem::ButtonOnClick});
}

// Without data the row keeps the name it showed before, and clicking it does nothing.
void CUINoticeItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (m_pCurData && Lb_Name) Lb_Name->SetText(NoticeText(m_pCurData->szName));
}

void CUINoticeItem::ButtonOnClick() const {
    // Reads whichever notice the row holds at the time of the click, so the single binding stays
    // right after each refresh.
    if (m_pCurData && Lb_Dec) Lb_Dec->SetText(NoticeText(m_pCurData->szDec));
}

bool CUI_Game_TipsSaveClose::OnLoadWidget() {
    BindSilentButton("Bt_Yes", &CUI_Game_TipsSaveClose::ExitOnClick);
    BindSilentButton("Bt_Save", {this, &CUI_Game_TipsSaveClose::SaveExitOnClick});
    return true;
}

void CUI_Game_TipsSaveClose::ExitOnClick() {
    engine::Engine::RequestQuit();
}

void CUI_Game_TipsSaveClose::SaveExitOnClick() {
    // A second click would add another block on the input, while OnSaveEnd takes off just one.
    if (m_bSaving) return;
    m_bSaving = true;
    PlaySound2D(kSoundClick);
    CUIMgr::Instance().SubBlock();
    // Subscribed before the direct call, because that call unsubscribes again when the database is
    // free; the other way round, the next frame would start a second save.
    Frames::Sub(this);
    // Tries at once, so that an unlocked database does not cost a frame of waiting.
    OnFrameCallback(0);
}

void CUI_Game_TipsSaveClose::OnFrameCallback(float /*fDt*/) {
    if (CDBServer::Instance().IsDBLocked()) return;
    // Reached once the lock is gone; leaving the frame loop first means that the save is asked for
    // only once.
    Frames::UnSub(this);
    CGameSystem::Instance().SaveToDB({this, &CUI_Game_TipsSaveClose::OnSaveEnd}, true);
}

void CUI_Game_TipsSaveClose::OnSaveEnd(bool /*bSucc*/) {
    CUIMgr::Instance().UnSubBlock();
    engine::Engine::RequestQuit();
}

bool CUI_Game_Tipscomment::OnLoadWidget() {
    BindButton("Bt_Close", {this, &CUIBase::Hide});
    BindButton("Bt_No", {this, &CUI_Game_Tipscomment::OnClickTaunt});
    BindButton("Bt_Yes", {this, &CUI_Game_Tipscomment::OnClickPraise});
    return true;
}

// Asks the platform at each showing. With rating but no support page, only "Bt_Yes" shows, under
// text 13148; with neither, both buttons are hidden and text 13162 is used.
void CUI_Game_Tipscomment::OnShowPre(const engine::Any& /*pData*/) {
    const bool bRate = CPlatformUtil::CanRequestComment();
    const bool bTell = CPlatformUtil::CanShowContact_Service();
    SetNodeActive("Bt_Yes", bRate);
    SetNodeActive("Bt_No", bTell);
    if (auto* pBody = dynamic_cast<CTranslateText*>(GetPart<engine::Text>("Lb_Content"))) {
        pBody->m_nTranslateID = bRate || bTell ? kTextRateOrTellUs : kTextThanksForPlaying;
        pBody->Refresh();
    }
}

void CUI_Game_Tipscomment::OnClickPraise() {
    engine::LogInfo("前往好评");
    CPlatformUtil::RequestComment();
    Hide();
}

void CUI_Game_Tipscomment::OnClickTaunt() {
    engine::LogInfo("前往吐槽");
    CPlatformUtil::ShowContact_Service();
    Hide();
}
