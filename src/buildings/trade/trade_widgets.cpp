/*
 * Fills the parts that the merchants' windows have in common: item slots, the portrait and the
 * speech bubble. The functions hold no state; each call builds a new slot or writes straight into
 * panels that it looks up by name in the given view. A view that lacks the panel is left as it is.
 */
#include "buildings/trade/trade_widgets.h"

#include "player/avatar/avatar_system.h"
#include "ui/ui_view.h"
#include "ui/widgets/avatar.h"
#include "windows/buildings/panel_talk.h"

namespace TradeWidgets {

std::shared_ptr<CUIMaterialItem::sItemData> MaterialSlot(std::uint64_t receiptID, int nNum,
                                                         const sMaterialConfig& material,
                                                         const CUIMaterialItem::PointerCallback& onPointer) {
    auto pSlot = std::make_shared<CUIMaterialItem::sItemData>();
    pSlot->receiptID = receiptID;
    pSlot->nIdentity = receiptID;
    pSlot->nNum = nNum;
    pSlot->nClassID = static_cast<int>(material.eType);
    pSlot->szIcon = material.szIcon;
    pSlot->szName = material.Name();
    pSlot->ReportPresses(onPointer);
    return pSlot;
}

void ShowMerchantPortrait(const CUIView& view, int nAvatarID) {
    engine::Node* pPanel = view.GetNode("Panel_HalfBody");
    // Inactive children are searched too, so a portrait that is still hidden gets its picture.
    auto* pAvatar = pPanel ? pPanel->GetInChildren<CUIAvatar>(engine::Inactive::Include) : nullptr;
    const auto* pAvatars = Systems().avatarSystem.Get();
    if (pAvatar && pAvatars) pAvatar->UpdateView(pAvatars->GetAvatarRes_Base(nAvatarID));
}

void ShowMerchantLine(const CUIView& view, std::string_view szLine) {
    engine::Node* pPanel = view.GetNode("Panel_HeadTalk");
    if (!pPanel) return;
    // The bubble is switched on before the line is given to it, and an empty line ends here with
    // the bubble hidden.
    pPanel->SetActive(!szLine.empty());
    if (szLine.empty()) return;
    if (auto* pTalk = pPanel->Get<CUIPanelTalk>()) pTalk->Show(szLine, false, 0);
}

}  // namespace TradeWidgets
