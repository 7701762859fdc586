/*
 * Builds and plays the content items of a dialogue: typed text, a picture, a row of materials, or
 * a set of answers. The base class takes an item through Create, Play, PlayEnd, Finish and
 * Release, and each kind supplies the steps in between. Text ends its play when the typing does,
 * pictures and material rows end at once, and answers end on a click. That click runs from the
 * button to its group, which marks the choice, then to the item, which reports its end, and last
 * to the answer's own callback. The shared node configuration carries both the content and the
 * callbacks.
 */
#include "ui/dialogue/dialog_items.h"

#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "presentation/audio_mgr.h"
#include "ui/tips/flow_information.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"

namespace {

constexpr float kTypingDelay = 0.2f;
constexpr float kTypingCharsPerSecond = 15;
constexpr float kBubblePadWidth = 60;
constexpr float kBubblePadHeight = 47.5f;
constexpr float kPopFrom = 0.2f;
constexpr engine::Color kFadedAnswer{1, 1, 1, 0.5f};

/// Characters, not bytes: a line of Chinese types as fast as one of English.
int CharacterCount(std::string_view szText) {
    int nCount = 0;
    for (const char c : engine::StripMarkup(szText)) {
        // In UTF-8 the bytes after a character's first have 10 as their top bits, so they are left
        // out: three bytes for a Chinese character and one for a Latin letter count as 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++nCount;
    }
    return nCount;
}

// Clears offset, scale and rotation, so that whatever the template carried does not shift the item
// under its new parent.
void PlaceUnder(engine::Node& node, engine::Node* pParent) {
    node.SetParent(pParent, engine::Keep::Local);
    node.SetLocalPosition({});
    node.SetLocalScale({1, 1, 1});
    node.SetLocalAngles({});
}

}  // namespace

bool CUIDialogItem_Base::Create(engine::Node* pParent, std::shared_ptr<const sUIDialogNode> pConfig) {
    // Stored before OnCreate, which reads its content from it.
    m_pConfig = std::move(pConfig);
    PlaceUnder(GetNode(), pParent);
    return OnCreate();
}

void CUIDialogItem_Base::Release() {
    // The kind cleans up first, while its configuration and node are still there.
    OnRelease();
    m_pConfig.reset();
    GetNode().Destroy();
}

void CUIDialogItem_Base::Play() {
    // Set before OnPlay, since some kinds call PlayEnd from inside it and must be left as not
    // playing.
    m_bIsPlaying = true;
    OnPlay();
}

void CUIDialogItem_Base::PlayEnd() {
    m_bIsPlaying = false;
    // The local copy keeps the configuration, and the callback being run, alive should that
    // callback release this item. The flag is already down, so the callback sees an item that has
    // stopped playing.
    if (const auto pConfig = m_pConfig) pConfig->onPlayEndCallback();
    OnPlayEnd();
}

void CUIDialogItem_Base::Finish() {
    if (const auto pConfig = m_pConfig) pConfig->onFinishCallback({});
    OnFinish();
}

void CUIDialogItem_Base::Pop() const {
    engine::Node* pContent = GetOptionalNode("Panel_Content");
    if (!pContent) return;
    // An earlier pop would otherwise go on changing the same scale.
    engine::tween::Kill(*pContent);
    pContent->SetLocalScale({kPopFrom, kPopFrom, 1});
    engine::tween::Scale(*pContent, 1, CUIDialogItem_Text::m_fScaleAnimTime).Unscaled();
}

bool CUIDialogItem_Text::OnCreate() {
    m_szText = m_pConfig ? m_pConfig->szParam : "";
    FillContent();
    return true;
}

void CUIDialogItem_Text::FillContent() {
    auto* pLabel = GetPart<engine::Text>("Lb_Content");
    auto* pBubble = GetPart<engine::Image>("Img_ContentBG");
    if (!pLabel || !pBubble) return;
    pLabel->SetText(m_szText);
    // Measured with the whole text, so the bubble has its final size before typing starts. A text
    // that fits into 300 by 40 gets a bubble of 360 by 87.5.
    const engine::Vec2 v2Size = pLabel->FitWithin(m_fLimitWidth);
    pBubble->GetNode().GetRect().SetSize(v2Size + engine::Vec2(kBubblePadWidth, kBubblePadHeight));
}

void CUIDialogItem_Text::OnPlay() {
    auto* pLabel = GetPart<engine::Text>("Lb_Content");
    // Without a label there is nothing to type, but the end is still reported, so that whoever
    // waits for it can go on.
    if (!pLabel) return PlayEnd();
    engine::tween::Kill(*pLabel);
    // 45 characters take 3 seconds, counted after the delay of 0.2.
    const float fSeconds = static_cast<float>(CharacterCount(m_szText)) / kTypingCharsPerSecond;
    engine::tween::Reveal(*pLabel, m_szText, fSeconds)
        .Linear()
        .After(kTypingDelay)
        .Unscaled()
        .Then({this, &CUIDialogItem_Text::PlayEnd});
    Pop();
}

void CUIDialogItem_Text::OnSpeedUp() {
    // The typing tween belongs to the label, so it is found there and no handle has to be kept.
    if (auto* pLabel = GetPart<engine::Text>("Lb_Content")) engine::tween::Complete(*pLabel);
}

bool CUIDialogItem_Image::OnCreate() {
    m_szResName = m_pConfig ? m_pConfig->szParam : "";
    FillContent();
    return true;
}

// A picture that cannot be shown leaves the template's.
void CUIDialogItem_Image::FillContent() {
    auto* pPicture = GetPart<engine::Image>("Img_Pic");
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(m_szResName);
    // The check on the size also keeps the ratio below from dividing by zero.
    if (!pPicture || !pSprite || pSprite->size.x <= 0 || pSprite->size.y <= 0) return;
    // Copied now, because the sprite pointer is moved away on the next line.
    const engine::Vec2 vSize = pSprite->size;
    pPicture->SetSprite(std::move(pSprite));
    // Wide pictures shrink in proportion and small ones are not enlarged: 1066 by 400 becomes 533
    // by 200.
    const bool bFits = vSize.x <= m_fLimitWidth;
    pPicture->GetNode().GetRect().SetSize(bFits ? vSize
                                                : engine::Vec2{m_fLimitWidth, m_fLimitWidth / (vSize.x / vSize.y)});
}

void CUIDialogItem_Image::OnPlay() {
    Pop();
    // Does not wait for the pop, so the item no longer counts as playing when Play returns.
    PlayEnd();
}

bool CUIDialogItem_ItemList::OnCreate() {
    // "101+205" gives the ids 101 and 205, in that order.
    const std::vector<std::string> listPiece = engine::Split(m_pConfig ? m_pConfig->szParam : "", '+');
    if (listPiece.empty()) {
        engine::LogWarning("CUIDialogItem_ItemList OnCreate szParam错误");
        return false;
    }
    for (const std::string& szPiece : listPiece) {
        const auto nID = engine::ParseInt(szPiece);
        if (!nID) throw std::invalid_argument(fmt::format("\"{}\" is not a material id", szPiece));
        m_listMateriel.push_back(*nID);
    }
    FillContent();
    return true;
}

void CUIDialogItem_ItemList::FillContent() {
    auto* pList = GetPart<CScrollList>("Container_Item");
    if (!GetNode("Img_ContentBG") || !pList) return;
    ScrollListData listRow;
    for (const int nID : m_listMateriel) {
        const auto pMaterial = FindConfig<sMaterialConfig>(nID);
        // An unknown id gets no icon and takes no width, but stays in Materials().
        if (!pMaterial) continue;
        auto pRow = std::make_shared<CUIMaterialItem::sItemData>();
        pRow->szIcon = pMaterial->szIcon;
        pRow->szName = pMaterial->Name();
        // Carries the material id, by which OnPress finds the material again.
        pRow->receiptID = static_cast<std::uint64_t>(nID);
        pRow->onPointerDownCallback = {this, &CUIDialogItem_ItemList::OnPress};
        pRow->onPointerUpCallback = {this, &CUIDialogItem_ItemList::OnPress};
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);

    const auto* pGrid = pList->content ? pList->content->Get<engine::GridLayout>() : nullptr;
    if (!pGrid) return;
    // Counts the rows really made, up to the column limit. Three cells of 100 with spacing 10 and
    // padding 5 on each side give 300 + 20 + 10 = 330. With no rows the lower bound of 0 keeps a
    // spacing from being subtracted, and only the padding is left.
    const float n = static_cast<float>(std::min(static_cast<int>(listRow.size()), m_nMaxColumn));
    const float fWidth =
        n * pGrid->cell.x + std::max(n - 1, 0.0f) * pGrid->spacing.x + pGrid->padding.left + pGrid->padding.right;
    engine::RectTransform& rect = pList->GetNode().GetRect();
    rect.SetSize({fWidth, rect.Size().y});
}

void CUIDialogItem_ItemList::OnDestroyed() {
    CUIDialogItem_Base::OnDestroyed();
    m_listMateriel.clear();
}

void CUIDialogItem_ItemList::OnPlay() {
    Pop();
    PlayEnd();
}

void CUIDialogItem_ItemList::OnPress(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                     engine::Node* pPressed) const {
    const auto pMaterial = FindConfig<sMaterialConfig>(static_cast<int>(nReceiptID));
    if (!pMaterial) return;
    using eContentAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor;
    if (eType == eUIPointerCallbackType::PointerDown) {
        // The information is anchored left for an item in the left slot, and right for any other
        // slot or without a configuration.
        const bool bLeft = m_pConfig && m_pConfig->eSlot == sReplyConfig::eSlotType::Left;
        CUI_Game_FlowInformation::Open({.szTitle = pMaterial->Name(),
                                        .szContent = TableText(pMaterial->nStringDesc, pMaterial->szStringDesc),
                                        .pRectTransform = pPressed,
                                        .eAnchor = bLeft ? eContentAnchor::Left : eContentAnchor::Right});
    } else if (eType == eUIPointerCallbackType::PointerUp) {
        CUI_Game_FlowInformation::LetGo();
    }
}

bool CUIDialogItem_Choose::OnCreate() {
    FillContent();
    return true;
}

void CUIDialogItem_Choose::FillContent() {
    engine::Node* pButtons = GetNode("Panel_Buttons");
    auto* pGroup = pButtons ? pButtons->Get<CUIDialogButtonGroup>() : nullptr;
    if (!pGroup) return;
    // Must come before RefreshButtons, which hands the callback to each button as it makes it.
    pGroup->SetOnEndCallback({this, &CUIDialogItem_Choose::OnClickEnd});
    if (m_pConfig) pGroup->RefreshButtons(m_pConfig->listChooseNode);
}

// OnPlay does nothing for this kind, so the item counts as playing until an answer is clicked; the
// click then ends the play and finishes the item together.
void CUIDialogItem_Choose::OnClickEnd() {
    PlayEnd();
    Finish();
}

void CUIDialogButtonGroup::Describe(engine::Schema<CUIDialogButtonGroup>& schema) {
    schema.Field("m_szPrefabName", &CUIDialogButtonGroup::m_szPrefabName);
    schema.Field("m_pGrid", &CUIDialogButtonGroup::m_pGrid);
}

void CUIDialogButtonGroup::RefreshButtons(const std::vector<std::shared_ptr<sUIDialogNode::sChooseNode>>& listChoice) {
    for (const auto& pChoice : listChoice) {
        if (!pChoice) continue;
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(m_szPrefabName);
        if (!pTemplate) continue;
        engine::Node& node = pTemplate->Root().Clone();
        auto* pButton = node.Get<CUIDialogButtonItem>();
        if (!pButton) {
            // A template without the button component is of no use here, and its clone would
            // otherwise be left behind without a parent.
            node.Destroy();
            continue;
        }
        pButton->Attach(m_pGrid.Get(), this);
        pButton->SetOnEndCallback(m_onEndCallback);
        pButton->Refresh(pChoice);
        m_listItems.emplace_back(pButton);
    }
}

void CUIDialogButtonGroup::OnButtonClick(int nIndex) {
    for (const auto& pButton : m_listItems) {
        // The number compared is the answer's receipt, not its place in the list; answers that
        // share a receipt would all stay unfaded.
        if (pButton) pButton->SetSelectedCondition(pButton->GetIndex() == nIndex);
    }
}

void CUIDialogButtonGroup::OnDestroyed() {
    m_pGrid = nullptr;
    m_listItems.clear();
    m_onEndCallback = nullptr;
}

bool CUIDialogButtonItem::Attach(engine::Node* pParent, CUIDialogButtonGroup* pGroup) {
    m_pMaster = pGroup;
    PlaceUnder(GetNode(), pParent);
    if (pParent) engine::RebuildLayout(*pParent);
    return true;
}

void CUIDialogButtonItem::Refresh(std::shared_ptr<const sUIDialogNode::sChooseNode> pChoice) {
    // Looks up the parts and binds the click on the first call only; binding again at each refresh
    // would make one click count several times.
    if (!m_bInit) {
        pLb_Text = GetNode("Lb_Text");
        if (auto* pButton = GetNode().Get<engine::Button>())
            pButton->onClick.Add({this, &CUIDialogButtonItem::OnClick});
        pLb_Index = GetNode("Lb_Index");
        pImg_BG = GetNode("Img_BG");
        m_bInit = true;
    }
    if (!pChoice) return;
    m_pConfig = std::move(pChoice);
    if (auto* pText = pLb_Text ? pLb_Text->Get<engine::Text>() : nullptr) pText->SetText(Tr(m_pConfig->nStringID));
    if (auto* pText = pLb_Index ? pLb_Index->Get<engine::Text>() : nullptr) {
        // Index 0 is shown as "1".
        pText->SetText(std::to_string(m_pConfig->nIndex + 1));
    }
    if (auto* pImage = pImg_BG ? pImg_BG->Get<engine::Image>() : nullptr) {
        const char* szSprite =
            m_pConfig->bImportent ? "ui_duihua_xuanzeanniu_zhongyao.png" : "ui_duihua_xuanzeanniu.png";
        pImage->SetSprite(CAssetMgr::Instance().Get<engine::Sprite>(szSprite));
    }
}

void CUIDialogButtonItem::SetSelectedCondition(bool bSelected) {
    // Applies to the chosen button too, which then returns with its colour unchanged.
    if (auto* pButton = GetNode().Get<engine::Button>()) pButton->SetEnabled(false);
    if (bSelected) return;
    if (auto* pImage = pImg_BG ? pImg_BG->Get<engine::Image>() : nullptr) pImage->SetColor(kFadedAnswer);
}

// The answer replaces this very button's item, so what the click needs is taken first.
void CUIDialogButtonItem::OnClick() {
    PlaySound2D(kSoundClick);
    const auto pChoice = m_pConfig;
    // Copied as well, since OnDestroyed clears the member.
    const engine::Callback<> onEnd = m_onEndCallback;
    if (CUIDialogButtonGroup* pGroup = m_pMaster.Get(); pGroup && pChoice) pGroup->OnButtonClick(pChoice->nReceiptID);
    // Leads to the item's PlayEnd and Finish, whose callbacks may release the item and this button
    // with it; from here on only the local copies are used.
    onEnd();
    if (pChoice && pChoice->onSelectCallback) pChoice->onSelectCallback(pChoice->nReceiptID);
}

void CUIDialogButtonItem::OnDestroyed() {
    m_pConfig.reset();
    m_pMaster = nullptr;
    pLb_Text = nullptr;
    pLb_Index = nullptr;
    pImg_BG = nullptr;
    m_onEndCallback = nullptr;
}
