/*
 * Carries a notification from a caller to a card on the HUD. The CNotifySystem methods translate
 * the texts where needed and fire Notify_Add, and the panel, subscribed while enabled, clones its
 * template for the event, fills the clone and slides it in. The ids and the text maker travel with
 * the finished texts, so that the card can renew them after a language change. A tap hands title
 * and text to the yes/no box, whose Yes destroys the card.
 */
#include "ui/tips/notify_system.h"

#include "core/asset_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "presentation/audio_mgr.h"
#include "ui/tips_system.h"
#include "ui/ui_view.h"

namespace {

constexpr float kEntryStagger = 0.5f;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kSlideFrom = 500;

}  // namespace

void CNotifySystem::AddNotify(std::string_view szName, std::string_view szIcon, std::string_view szTitle,
                              std::string_view szDesc) {
    Events::Fire(eMSG::Notify_Add, eMSG::sNotify_Add{std::string(szName), std::string(szIcon), std::string(szTitle),
                                                     std::string(szDesc)});
}

void CNotifySystem::AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID, int nDescID) {
    Events::Fire(eMSG::Notify_Add, eMSG::sNotify_Add{.szName = Tr(nNameID),
                                                     .szIcon = std::string(szIcon),
                                                     .szTitle = Tr(nTitleID),
                                                     .szDesc = Tr(nDescID),
                                                     .nNameID = nNameID,
                                                     .nTitleID = nTitleID,
                                                     .nDescID = nDescID});
}

// makeDesc runs here for the first text and again in the card, at once and after later language
// changes, so it must be repeatable, and what it refers to must live as long as the card.
void CNotifySystem::AddNotifyByID(int nNameID, std::string_view szIcon, int nTitleID,
                                  std::function<std::string()> makeDesc) {
    // An empty std::function throws when called, so none gives an empty text. The call stands
    // before the event is built, which moves makeDesc away.
    std::string szDesc = makeDesc ? makeDesc() : std::string();
    Events::Fire(eMSG::Notify_Add, eMSG::sNotify_Add{.szName = Tr(nNameID),
                                                     .szIcon = std::string(szIcon),
                                                     .szTitle = Tr(nTitleID),
                                                     .szDesc = std::move(szDesc),
                                                     .nNameID = nNameID,
                                                     .nTitleID = nTitleID,
                                                     .makeDesc = std::move(makeDesc)});
}

void CUIInputNotifyItem::Describe(engine::Schema<CUIInputNotifyItem>& schema) {
    schema.Field("m_pBt_Select", &CUIInputNotifyItem::m_pBt_Select);
    schema.Field("m_pImg_Icon", &CUIInputNotifyItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIInputNotifyItem::m_pLb_Name);
    schema.Field("m_pCanvasGroup", &CUIInputNotifyItem::m_pCanvasGroup);
}

void CUIInputNotifyItem::OnCreated() {
    if (engine::Button* pButton = m_pBt_Select.Get()) pButton->onClick.Add({this, &CUIInputNotifyItem::OnClick});
}

// Title and text are copied into strings of the card, because the box needs them long after the
// views passed in have ended.
void CUIInputNotifyItem::Init(std::string_view szName, std::string_view szIcon, std::string_view szTitle,
                              std::string_view szDesc) {
    if (engine::Image* pIcon = m_pImg_Icon.Get()) pIcon->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(szIcon));
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(std::string(szName));
    m_szTitle = szTitle;
    m_szDesc = szDesc;
}

void CUIInputNotifyItem::SetTextIDs(int nNameID, int nTitleID, int nDescID) {
    m_nNameID = nNameID;
    m_nTitleID = nTitleID;
    m_nDescID = nDescID;
    OnLanguageChange(CLanguageMgr::Instance().GetCurrentLanguage());
}

void CUIInputNotifyItem::SetDescMaker(std::function<std::string()> makeDesc) {
    m_makeDesc = std::move(makeDesc);
    OnLanguageChange(CLanguageMgr::Instance().GetCurrentLanguage());
}

// An id of 0 skips its text and leaves what Init gave it. The maker comes last and so wins over
// nDescID when both are set.
void CUIInputNotifyItem::OnLanguageChange(LanguageEnum /*eLanguage*/) {
    engine::Text* pName = m_pLb_Name.Get();
    if (m_nNameID != 0 && pName) pName->SetText(Tr(m_nNameID));
    if (m_nTitleID != 0) m_szTitle = Tr(m_nTitleID);
    if (m_nDescID != 0) m_szDesc = Tr(m_nDescID);
    if (m_makeDesc) m_szDesc = m_makeDesc();
}

void CUIInputNotifyItem::OnEnabled() {
    CLanguageMgr::Instance().SubHandler(this);
    // A change while the card was hidden is read now.
    OnLanguageChange(CLanguageMgr::Instance().GetCurrentLanguage());
}

void CUIInputNotifyItem::OnDisabled() {
    CLanguageMgr::Instance().UnsubHandler(this);
}

// nIndex counts from 1. With 3 the delay is (3 - 1) * 0.5 = 1 second, and the slide is over after
// 1.4.
void CUIInputNotifyItem::PlayTween(int nIndex, engine::Callback<> onEndCallback) {
    m_onTweenEndCallback = std::move(onEndCallback);
    engine::Node* pContent = GetNode().FindChild("Content");
    if (!pContent) return;
    const float fDelay = static_cast<float>(nIndex - 1) * kEntryStagger;
    if (engine::CanvasGroup* pGroup = m_pCanvasGroup.Get()) {
        // Clear at once, not when the delay is over, or a waiting card would be seen standing at
        // its start position.
        pGroup->alpha = 0;
        engine::tween::Kill(*pGroup);
        engine::tween::Fade(*pGroup, 1, kFadeInSeconds).Linear().After(fDelay);
    }
    // A slide still running would go on writing the position that is set next.
    engine::tween::Kill(*pContent);
    engine::RectTransform& rect = pContent->GetRect();
    rect.SetAnchoredPosition({kSlideFrom, rect.AnchoredPosition().y});
    engine::tween::MoveAnchored(*pContent, {0, rect.AnchoredPosition().y}, kSlideSeconds)
        .With(engine::Ease::OutQuad)
        .After(fDelay)
        .Then({this, &CUIInputNotifyItem::OnTweenEnd});
}

void CUIInputNotifyItem::OnTweenEnd() {
    // The member is emptied before the call, so one entry is reported once and a callback that
    // starts a new PlayTween does not lose the callback it sets.
    std::exchange(m_onTweenEndCallback, nullptr)();
}

// No action is given for No: the box then just closes and the card stays.
void CUIInputNotifyItem::OnClick() {
    PlaySound2D(kSoundClick);
    const auto& pTips = Systems().tipsSystem;
    if (!pTips) return;
    // The box holds the card weakly: a card that is gone by the time of the answer is not confirmed.
    pTips->ShowWndTips(eTipsUrgentType::Normal, m_szTitle, m_szDesc, {this, &CUIInputNotifyItem::OnClickConfirm});
}

void CUIInputNotifyItem::OnClickConfirm(const engine::Any& /*pObj*/) {
    PlaySound2D(kSoundClick);
    GetNode().Destroy();
}

void CUIInputNotifyPanel::Describe(engine::Schema<CUIInputNotifyPanel>& schema) {
    schema.Field("m_pContent", &CUIInputNotifyPanel::m_pContent);
    schema.Field("m_pTemplate", &CUIInputNotifyPanel::m_pTemplate);
}

void CUIInputNotifyPanel::OnCreated() {
    if (!m_pContent) return SetEnabled(false);
    if (CUIInputNotifyItem* pTemplate = m_pTemplate.Get()) pTemplate->GetNode().SetActive(false);
}

void CUIInputNotifyPanel::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pNotify = sData.Get<eMSG::sNotify_Add>();
    CUIInputNotifyItem* pTemplate = m_pTemplate.Get();
    if (eEvent != eMSG::Notify_Add || !pNotify || !pTemplate || !m_pContent) return;
    engine::Node& card = pTemplate->GetNode().Clone(m_pContent.Get());
    card.SetAsLastSibling();
    card.SetActive(true);
    auto* pItem = card.Get<CUIInputNotifyItem>();
    if (!pItem) return;
    // Init comes first because the ids and then the maker overwrite what it sets; the other way
    // round, the texts of the event would replace the renewed ones.
    pItem->Init(pNotify->szName, pNotify->szIcon, pNotify->szTitle, pNotify->szDesc);
    pItem->SetTextIDs(pNotify->nNameID, pNotify->nTitleID, pNotify->nDescID);
    if (pNotify->makeDesc) pItem->SetDescMaker(pNotify->makeDesc);
    // The count includes this card: three posted together get 1, 2 and 3 and enter after 0, 0.5
    // and 1 second. OnTweenEnd takes each off again, so a card posted when all are in starts
    // without delay.
    pItem->PlayTween(++m_nTweenID, {this, &CUIInputNotifyPanel::OnTweenEnd});
}
