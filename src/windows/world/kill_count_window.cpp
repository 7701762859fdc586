/*
 * Lists the challenge's bosses with the player's kills and two trophies each. The window joins
 * three sources for a row: the kill counts from the opener, the challenge table for picture and
 * trophy thresholds, and the unit table for the name. The row then decides how each trophy looks
 * by comparing kills with threshold.
 */
#include "windows/world/kill_count_window.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/check.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"

namespace {

constexpr int kTextKills = 14540;
constexpr int kTextTrophyAt = 14541;
/// A trophy not yet earned is shown faintly.
constexpr float kUnearnedAlpha = 0.3f;

}  // namespace

void CUIKillCountItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sItemData>();
    if (!SHELTER_CHECK(pData)) return;
    SetNodeSprite("Img_Icon", pData->szIcon);
    SetNodeText("Lb_Name", pData->szName);
    SetNodeText("Lb_Count", Tr(kTextKills, std::to_string(pData->nKillCount)));
    // With a threshold of 10, 9 kills leave the trophy at alpha 0.3 and 10 bring it to 1. A layout
    // without the trophy node is passed over, and one without a canvas group still gets its label.
    const auto showTrophy = [&](std::string_view szNode, std::string_view szLabel, int nNeeded) {
        engine::Node* pTrophy = GetOptionalNode(szNode);
        if (!pTrophy) return;
        if (auto* pGroup = pTrophy->Get<engine::CanvasGroup>())
            pGroup->alpha = pData->nKillCount >= nNeeded ? 1 : kUnearnedAlpha;
        SetNodeText(szLabel, Tr(kTextTrophyAt, std::to_string(nNeeded)));
    };
    showTrophy("Img_Silver", "Lb_Silver", pData->nSilver);
    showTrophy("Img_Golden", "Lb_Golden", pData->nGolden);
}

bool CUI_Game_KillCount::OnLoadWidget() {
    BindClose();
    return true;
}

void CUI_Game_KillCount::OnShowPre(const engine::Any& pData) {
    auto* pList = GetPart<CScrollList>("ScrollList_KillCount");
    if (!pList) return;
    // The table gives each boss its trophies; bosses that it does not know are left out.
    const auto listChallenge = Table<CChallegeCountConfigLoader>().GetAllConfig();
    ScrollListData listRow;
    // The record is read without a null test because CanShow refuses any other payload. Rows keep
    // the order of the opener's map.
    for (const auto& [nUnitID, nKills] : pData.Get<sUI_Game_KillCount>()->KillCountData) {
        const auto found = std::ranges::find(listChallenge, nUnitID, [](const auto& pRow) { return pRow->UnitId; });
        if (found == listChallenge.end()) continue;
        const auto& pChallenge = *found;
        auto pItem = std::make_shared<CUIKillCountItem::sItemData>();
        const auto pUnit = FindConfig<sUnitConfig>(nUnitID);
        pItem->szIcon = pChallenge->Icon;
        // A boss missing from the unit table keeps its row with a blank name.
        pItem->szName = pUnit ? pUnit->Name() : "";
        pItem->nKillCount = nKills;
        pItem->nSilver = pChallenge->Silver;
        pItem->nGolden = pChallenge->Golden;
        listRow.push_back(std::move(pItem));
    }
    pList->Refresh(listRow);
}
