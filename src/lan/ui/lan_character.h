#pragma once

#include "windows/character/character_window.h"

namespace LAN {

/// The character and bag window of a shared place, opened from the bag button of the LAN input window: the
/// single-player window over this machine's player's records, its hunger and mind and its hit-point maximum taken from
/// the player's networked character. It sends nothing: what the player does in the windows it opens changes this
/// machine's records, and the character's parts carry what shows to the other machine.
class CUI_Lan_Character final : public CUICharacterWndBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Character;
    CUI_Lan_Character() : CUICharacterWndBase(kID) {}

protected:
    int OwnerCustomID() const override;
    int OwnerConfigID() const override;
    engine::Uid OwnerUID() const override;
    const CLifeGauges* OwnerGauges() const override;
    std::optional<int> OwnerHPMax() const override;
};

}  // namespace LAN
