/*
 * Shows the chat panel and passes the player's lines on. A typed line goes from the field through
 * ReqChat to the player's character as a command and is not added to the list here; finished lines
 * enter through AddChat. The fold flag decides which panel animation plays, whether Return sends
 * and whether a new line lights the red dot. Frame and vote subscriptions last from showing to
 * hiding or release.
 */
#include "lan/ui/lan_chat.h"

#include "core/string_format.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "lan/player/main_character.h"
#include "lan/ui/lan_input.h"
#include "presentation/audio_mgr.h"
#include "ui/window_covers.h"

namespace LAN {

namespace {

constexpr int kTextOwnLine = 5099;
constexpr int kTextOtherLine = 5100;

/// After each '<' of a line that a player wrote: no tag begins there, and the letter itself is shown.
constexpr std::string_view kTagBreaker = "\u200B";

/// The chat, its fold button with it, fades as one: the panel's own fade belongs to its folding.
constexpr sSeeThroughPart kSeeThroughChat[] = {{"Chat", kSeeThroughAlpha}};

// Looked up by name on each call. It is null when the layout has no such node or the node has no
// input field, so callers test it.
engine::InputField* Field(const CUIView& view) {
    engine::Node* pNode = view.GetOptionalNode("IF_Chat");
    return pNode ? pNode->Get<engine::InputField>() : nullptr;
}

}  // namespace

void CUILanInputChatItem::Describe(engine::Schema<CUILanInputChatItem>& schema) {
    schema.Field("m_pLb_Text", &CUILanInputChatItem::m_pLb_Text);
}

void CUILanInputChatItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (pData && m_pLb_Text) m_pLb_Text->SetText(pData->szText);
}

// The limit counts code points, not bytes: 256 letters of two bytes each make 512 bytes and are
// kept whole.
std::string CUI_Lan_Chat::CutLine(std::string_view szContent) {
    std::u32string codes = engine::DecodeUtf8(szContent);
    if (codes.size() > kMostLetters) codes.resize(kMostLetters);
    return engine::EncodeUtf8(codes);
}

std::string CUI_Lan_Chat::FormatLine(bool bOwnLine, std::string_view szContent) {
    // Cut first, so the inserted breakers do not count towards the limit. The text 1<2 becomes 1,
    // <, a zero-width space and 2, which looks the same but cannot open a tag. A line already cut
    // by CutLine passes through the cut unchanged.
    const std::string szShown = engine::ReplaceAll(CutLine(szContent), "<", std::string("<").append(kTagBreaker));
    return CStringFormat::GetStringChangeColorOnBlackPanel(Tr(bOwnLine ? kTextOwnLine : kTextOtherLine, szShown));
}

// Controls missing from the layout are skipped, and the load still succeeds.
bool CUI_Lan_Chat::OnLoadWidget() {
    if (engine::InputField* pField = Field(*this)) pField->onEndEdit.Add(this, &CUI_Lan_Chat::OnEditEndCallback);
    if (GetOptionalNode("Bt_Visible")) BindSilentButton("Bt_Visible", {this, &CUI_Lan_Chat::OnClickVisible});
    if (GetOptionalNode("Bt_Send")) BindSilentButton("Bt_Send", {this, &CUI_Lan_Chat::OnClickSend});
    return true;
}

// What came while the window was hidden is dropped.
void CUI_Lan_Chat::OnShowEnd(const engine::Any& /*pData*/) {
    PlayPanelAnimation(m_bIsVisible ? "show_keep" : "hide_keep");
    m_listChatData.clear();
    if (auto* pList = GetOptionalNode("ScrollList_Chat")) {
        if (auto* pScroll = pList->Get<CScrollList>()) pScroll->Refresh(m_listChatData);
    }
    if (engine::Node* pDot = GetOptionalNode("Img_Reddot")) pDot->SetActive(false);
    Events::SubVote(this, eMSG::EVENT::Vote_NotBlockInput);
    Frames::Sub(this);
}

void CUI_Lan_Chat::OnHideEnd() {
    Unsubscribe();
}

void CUI_Lan_Chat::OnRelease() {
    Unsubscribe();
}

// Called on hiding and again on release, so it may run twice in a row or without a show before it.
void CUI_Lan_Chat::Unsubscribe() {
    Events::UnSubVote(this, eMSG::EVENT::Vote_NotBlockInput);
    Frames::UnSub(this);
}

std::string CUI_Lan_Chat::FieldText() const {
    const engine::InputField* pField = Field(*this);
    return pField ? pField->GetText() : std::string();
}

void CUI_Lan_Chat::ReqChat(const std::string& szContent) {
    engine::InputField* pField = Field(*this);
    if (szContent.empty() || !pField) return;
    // FieldText returns a copy, so emptying the field leaves szContent intact; a reference into
    // the field's own text would be wiped here before it is sent. The empty field also keeps a
    // click and Return in the same frame from sending the line twice.
    pField->SetText("");
    // Without a character of this machine's player the line is lost.
    CLanEntity* pPlayer = CLanMainCharacter::localPlayer();
    if (auto* pCharacter = pPlayer ? pPlayer->GetNode().Get<CLanMainCharacter>() : nullptr) {
        pCharacter->Send(&CLanMainCharacter::CmdAddChat, szContent);
    }
}

void CUI_Lan_Chat::OnClickSend() {
    PlaySound2D(kSoundClick);
    ReqChat(FieldText());
}

// Return sends whether or not the field has the focus, but only while the panel is unfolded. Like the controls of the
// play screen beside it, the chat is seen whole or not at all under the windows, and fades while something of note lies
// beneath it.
void CUI_Lan_Chat::OnFrameCallback(float /*fDt*/) {
    m_whole.Apply(*GetRootNode(), kPlayScreensTop, kLanChatParts);
    if (const engine::Camera* pCamera = engine::Camera::Main())
        m_seeThrough.Apply(*GetRootNode(), kSeeThroughChat, WhatTheSharedScreenMayHide(*pCamera));
    if (!m_bIsVisible) return;
    if (engine::Input::WentDown(engine::Key::Return) || engine::Input::WentDown(engine::Key::KeypadEnter)) {
        ReqChat(FieldText());
    }
}

void CUI_Lan_Chat::OnEditEndCallback(const std::string& /*szContent*/) {
    engine::InputField* pField = Field(*this);
    // Only a cancelled edit is wiped. Return may also end the edit, and OnFrameCallback must still
    // find the text in the field if it runs after this.
    if (pField && pField->WasCancelled()) pField->SetText("");
}

void CUI_Lan_Chat::OnClickVisible() {
    PlaySound2D(kSoundClick);
    m_bIsVisible = !m_bIsVisible;
    if (!m_bIsVisible) {
        PlayPanelAnimation("hide");
        return;
    }
    PlayPanelAnimation("show");
    if (engine::Node* pDot = GetOptionalNode("Img_Reddot")) pDot->SetActive(false);
}

void CUI_Lan_Chat::PlayPanelAnimation(std::string_view szAnimationName) const {
    engine::Node* pPanel = GetOptionalNode("Panel_Chat");
    if (auto* pAnimator = pPanel ? pPanel->Get<engine::Animator>() : nullptr) pAnimator->Play(szAnimationName);
}

void CUI_Lan_Chat::AddChat(const std::string& szLine) {
    auto pRow = std::make_shared<CUILanInputChatItem::sItemData>();
    pRow->szText = szLine;
    m_listChatData.push_back(std::move(pRow));
    // The oldest lines go first: with 51 lines, 51 - 50 = 1 is erased from the front.
    if (m_listChatData.size() > kMostLines) {
        m_listChatData.erase(m_listChatData.begin(),
                             m_listChatData.begin() + static_cast<std::ptrdiff_t>(m_listChatData.size() - kMostLines));
    }
    if (engine::Node* pList = GetOptionalNode("ScrollList_Chat")) {
        if (auto* pScroll = pList->Get<CScrollList>()) {
            pScroll->Refresh(m_listChatData);
            pScroll->SetVerticalPosition(0);
        }
    }
    if (!m_bIsVisible) {
        if (engine::Node* pDot = GetOptionalNode("Img_Reddot")) pDot->SetActive(true);
    }
}

bool CUI_Lan_Chat::OnVote(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::EVENT::Vote_NotBlockInput) return true;
    const engine::InputField* pField = Field(*this);
    // The answer is false only while the field is being edited; a missing field counts as not
    // being edited.
    return !pField || !pField->IsEditing();
}

}  // namespace LAN
