#pragma once

#include <cstdint>

#include "items/windows/refit_select_window.h"
#include "ui/ui_base.h"
#include "windows/world/phonograph_record.h"

/// A record that the player holds, marked when it plays; drawn as a part of the refit popup is.
class CUIPhonographItem final : public CUIRefitSelectItem {
public:
    static void Describe(engine::Schema<CUIPhonographItem>& schema);
};

/// The gramophone's records that the player holds, with the one that plays marked. A tap chooses a record, or takes
/// back the choice of the one that plays; every gramophone follows.
class CUI_Game_Phonograph : public CUIRecordViewWnd<sUI_Game_Phonograph> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Phonograph;
    CUI_Game_Phonograph() : CUIRecordViewWnd(kID) {}

    /// Plays that record on every gramophone, or stops it when it is the one playing; the choice is kept in the
    /// preferences.
    void OnSelectCallback(std::uint64_t nReceipt);

private:
    void UpdateView() override;
};
