/*
 * Stacks a line for each drop message and sends the line's icon to the bag when it leaves. The
 * panel clones a line from a template, pushes the older ones down a slot each and tells those past
 * the limit to hide; a line also hides itself when its time is up. Hiding hands the icon to the
 * flight window, which reuses idle flyers, and a landing flyer fires the event for the bag's jump.
 * Lines and flyers are held by references that may turn empty, so each use tests them first.
 */
#include "ui/tips/drop_tips.h"

#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/document.h"
#include "engine/scene/placement.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "ui/layouts.h"
#include "ui/ui_mgr.h"

namespace {

constexpr float kSlotSeconds = 0.2f;
constexpr float kFlyDelay = 0.2f;
constexpr float kFlySeconds = 0.5f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kShrinkDelay = 0.3f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kGrownScale = 2;

}  // namespace

void CUIDropTipsItem::SetIcon(std::string_view szIcon) {
    auto* pIcon = GetNode().Find<engine::Image>("Img_Icon");
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szIcon);
    // The name is kept only when the icon was really set, as Hide passes it on for the flight.
    if (!pIcon || !pSprite) return;
    pIcon->SetSprite(std::move(pSprite));
    m_szIcon = szIcon;
}

void CUIDropTipsItem::SetText(std::string_view szText) {
    engine::Node* pLabel = GetNode().Find("Lb_Text");
    auto* pText = pLabel ? pLabel->Get<engine::Text>() : nullptr;
    if (!pText) return;
    pText->SetText(std::string(szText));
    engine::RebuildLayout(*pLabel);
}

void CUIDropTipsItem::Move2Slot(int nIndex) {
    // A line may still be sliding from the drop before, and the two moves would pull against each
    // other. Slot 2 lies at 2 * -55 = -110.
    engine::tween::Kill(GetNode());
    const float fX = GetNode().GetRect().AnchoredPosition().x;
    engine::tween::MoveAnchored(GetNode(), {fX, static_cast<float>(nIndex) * -CUIInputDropTipsPanel::kSlotHeight},
                                kSlotSeconds);
}

void CUIDropTipsItem::Hide() {
    // OnFrame calls this on every frame once the time is up, and AddTips may call it again for a
    // line that is leaving; without the flag each call would launch another icon.
    if (std::exchange(m_bHiding, true)) return;
    engine::Node* pIcon = GetNode().Find("Img_Icon");
    if (auto* pFly = FindWnd<CUI_Game_FlyMaterialToBag>(); pFly && pIcon) pFly->Play(m_szIcon, pIcon->Position());
    if (auto* pAnimator = GetNode().Get<engine::Animator>()) pAnimator->Play("hide");
    GetNode().DestroyAfter(kLeaveSeconds);
}

void CUIDropTipsItem::OnFrame() {
    m_fTimeCount += engine::Time::Delta();
    if (m_fTimeCount >= kShowSeconds) Hide();
}

void CUIDropTipsItem::OnDestroyed() {
    // The line stays in the owner's list for the two seconds of its leaving and is taken out here,
    // if the panel still exists.
    if (CUIInputDropTipsPanel* pOwner = m_pOwner.Get()) pOwner->RemoveTips(this);
}

void CUIInputDropTipsPanel::Describe(engine::Schema<CUIInputDropTipsPanel>& schema) {
    schema.Field("m_nMaxCount", &CUIInputDropTipsPanel::m_nMaxCount);
    schema.Field("m_szPrefabName", &CUIInputDropTipsPanel::m_szPrefabName);
}

// In a game of two players, only the panel under the local player's own entity shows the line.
void CUIInputDropTipsPanel::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (LAN::IsClientActive() && LAN::IsClientReady()) {
        const auto* pLanEntity = GetNode().GetInParents<LAN::CLanEntity>();
        if (!pLanEntity || !pLanEntity->IsLocalPlayer()) return;
    }
    const auto* pDrop = sData.Get<eMSG::sShowTips_Drop>();
    if (eEvent == eMSG::ShowTips_Drop && pDrop) AddTips(pDrop->szIcon, pDrop->szText);
}

void CUIInputDropTipsPanel::AddTips(std::string_view szIcon, std::string_view szText) {
    CUIDropTipsItem* pItem = CreateItem();
    if (!pItem) return;
    pItem->SetOwner(this);
    pItem->SetIcon(szIcon);
    pItem->SetText(szText);

    // Slots are counted by place in the list, so an empty reference would leave a gap in the
    // stack.
    std::erase_if(m_listItem, [](const auto& pEach) { return !pEach; });
    // A line that starts to leave flies its icon away, but stays in the list and keeps moving down.
    const auto listOld = m_listItem;
    // Slot 0 belongs to the new line, which joins the list only after the older ones have moved.
    int nSlot = 1;
    for (const auto& pOld : listOld) {
        if (pOld) pOld->Move2Slot(nSlot);
        ++nSlot;
    }
    nSlot = 1;
    for (const auto& pOld : listOld) {
        // With a limit of 3, the old lines in slots 1 and 2 stay and those from slot 3 on leave.
        // Lines already leaving count too.
        if (pOld && nSlot >= m_nMaxCount) pOld->Hide();
        ++nSlot;
    }
    m_listItem.emplace_front(pItem);
}

CUIDropTipsItem* CUIInputDropTipsPanel::CreateItem() {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(m_szPrefabName);
    if (!pTemplate) return nullptr;
    engine::Node& node = pTemplate->Root().Clone(&GetNode());
    engine::ResetLocalPlacement(node);
    auto* pItem = node.Get<CUIDropTipsItem>();
    // A template without the component would otherwise leave a stray node under the panel.
    if (!pItem) node.Destroy();
    return pItem;
}

void CUIInputDropTipsPanel::RemoveTips(CUIDropTipsItem* pItem) {
    m_listItem.remove_if([pItem](const auto& pEach) { return !pEach || pEach.Get() == pItem; });
}

void CUIFlyMaterialItem::SetIcon(std::string_view szIcon) {
    auto* pIcon = GetNode().Find<engine::Image>("Img_Icon");
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szIcon);
    if (pIcon && pSprite) pIcon->SetSprite(std::move(pSprite));
}

void CUIFlyMaterialItem::Play(engine::Vec2 v2StartAnchorPos, engine::Vec3 v3EndWorldPos) {
    engine::Node& node = GetNode();
    // Being active marks the flyer as taken, so GetItem passes it over until Arrive.
    node.SetActive(true);
    engine::tween::Kill(node);
    node.GetRect().SetAnchoredPosition(v2StartAnchorPos);
    node.SetLocalScale({1, 1, 1});

    // The icon waits 0.2 seconds and flies for 0.5, so it lands at 0.7.
    engine::tween::Move(node, v3EndWorldPos, kFlySeconds)
        .With(engine::Ease::InQuart)
        .After(kFlyDelay)
        .Then({this, &CUIFlyMaterialItem::Arrive});
    // It grows to double size by 0.2 seconds, holds until 0.5 and is back to size at 0.6, just
    // before landing.
    engine::tween::Scale(node, kGrownScale, kGrowSeconds).Linear().Then([this] {
        engine::tween::Scale(GetNode(), 1, kShrinkSeconds).Linear().After(kShrinkDelay);
    });
}

void CUIFlyMaterialItem::Arrive() {
    Events::Fire(eMSG::UI_Input_BagJump);
    // This also returns the flyer to the pool.
    GetNode().SetActive(false);
}

void CUI_Game_FlyMaterialToBag::Play(std::string_view szIcon, engine::Vec3 v3StartWorldPos) {
    const engine::Node* pTarget = GetNode("Panel_Target");
    const CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    if (!pTarget || !pLayouts) return;
    CUIFlyMaterialItem* pItem = GetItem();
    if (!pItem) return;
    pItem->SetIcon(szIcon);
    const float fScale = pLayouts->GetCanvasFactoryScale();
    // The anchored start is in canvas units: at a factor of 2, pixel 600 becomes 300. The target
    // stays a world position, as the move expects.
    const engine::Vec2 v2Start{v3StartWorldPos.x / fScale, v3StartWorldPos.y / fScale};
    pItem->Play(v2Start, pTarget->Position());
}

CUIFlyMaterialItem* CUI_Game_FlyMaterialToBag::GetItem() {
    for (const auto& pItem : m_listItem) {
        // The pool grows only when every flyer in it is in the air.
        if (pItem && !pItem->IsWorking()) return pItem.Get();
    }
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>("ui_flymaterial_item.prefab");
    if (!pTemplate || !GetRootNode()) return nullptr;
    engine::Node& node = pTemplate->Root().Clone(GetRootNode());
    node.SetPosition({});
    auto* pItem = node.Get<CUIFlyMaterialItem>();
    if (!pItem) {
        node.Destroy();
        return nullptr;
    }
    m_listItem.emplace_back(pItem);
    return pItem;
}

void CUI_Game_FlyMaterialToBag::OnRelease() {
    for (const auto& pItem : std::exchange(m_listItem, {})) {
        if (pItem) pItem->Destroy();
    }
}
