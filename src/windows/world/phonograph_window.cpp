/*
 * Lists the records of a gramophone that are in the current character's bag and keeps the chosen
 * one in the preferences. Both the mark on a row and the effect of a tap come from that stored id,
 * not from a member of the window. A tap stores the new choice, redraws the list and then fires an
 * event for the listeners.
 */
#include "windows/world/phonograph_window.h"

#include "core/events.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/scene/schema.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "items/windows/refit_select_window.h"

namespace {

constexpr int kTextPlaying = 17112;
constexpr int kNoRecord = 0;

bool Holds(int nMaterialID) {
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers && pContainers->GetMaterialNumInContainer(ItemWindows::CurrentCharacter(),
                                                                 eContainerTypeEnum::Bag, nMaterialID) >= 1;
}

int Chosen() {
    return engine::Preferences::Shared().GetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, kNoRecord);
}

}  // namespace

void CUI_Game_Phonograph::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Music");
    if (!m_pCurData || !pList) return;
    const int nChosen = Chosen();
    ScrollListData listRow;
    for (const CPhonograph::sMusicData& music : m_pCurData->listMusicData) {
        // A record no longer in the bag gets no row, but the stored choice is not changed here, so
        // the list may show no mark at all.
        if (!Holds(music.nMaterialID)) continue;
        const auto pConfig = ItemWindows::ConfigOf(music.nMaterialID);
        auto pRow = std::make_shared<CUIPhonographItem::sNodeData>();
        pRow->receiptID = static_cast<std::uint64_t>(music.nMaterialID);
        pRow->nIdentity = pRow->receiptID;
        pRow->szIcon = pConfig ? pConfig->szIcon : "";
        pRow->szName = music.szMusicName;
        pRow->szNumDesc = music.nMaterialID == nChosen ? Tr(kTextPlaying) : "";
        pRow->onClickCallback = {this, &CUI_Game_Phonograph::OnSelectCallback};
        listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Panel_Empty", listRow.empty());
    pList->Refresh(listRow);
}

void CUI_Game_Phonograph::OnSelectCallback(std::uint64_t nReceipt) {
    ItemWindows::PlayClick();
    const int nMaterialID = static_cast<int>(nReceipt);
    engine::Preferences& preferences = engine::Preferences::Shared();
    // With 31 stored, a tap on 31 writes 0, which means none, and a tap on 42 writes 42.
    preferences.SetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, nMaterialID == Chosen() ? kNoRecord : nMaterialID);
    preferences.Flush();
    UpdateView();
    // Fired last, so that a listener reading the preference finds the new id.
    Events::Fire(eMSG::Phonograph_ChangeID);
}

void CUIPhonographItem::Describe(engine::Schema<CUIPhonographItem>& schema) {
    schema.Inherit<CUIRefitSelectItem>();
}
