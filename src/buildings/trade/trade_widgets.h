#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/tables/material_config.h"
#include "ui/widgets/material_item.h"

class CUIView;

// What the merchants' windows show alike.
namespace TradeWidgets {

/// A slot of one material whose click, long press and release all go to the one callback.
std::shared_ptr<CUIMaterialItem::sItemData> MaterialSlot(std::uint64_t receiptID, int nNum,
                                                         const sMaterialConfig& material,
                                                         const CUIMaterialItem::PointerCallback& onPointer);
/// The merchant's half-body portrait on "Panel_HalfBody".
void ShowMerchantPortrait(const CUIView& view, int nAvatarID);
/// His line typed into "Panel_HeadTalk", which stays until replaced; no line hides the bubble.
void ShowMerchantLine(const CUIView& view, std::string_view szLine);

}  // namespace TradeWidgets
