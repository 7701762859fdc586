/*
 * Lists what the buildings of one scene have produced and moves it all into the current
 * character's bag. The list and the confirm button each walk the scene's buildings and their
 * outputs on their own; the scene comes from the derived window through SceneID. Confirming
 * therefore collects what is waiting at the click, not what the rows showed when they were drawn.
 */
#include "windows/buildings/collect_output_window.h"

#include <fmt/format.h>

#include "buildings/building_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "engine/base/check.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"

namespace {

using namespace ItemWindows;

// Filled with the building's name first, then the item's.
constexpr int kTextBuildingOutput = 5085;

}  // namespace

// The strings are the names under which the two label references are described to the schema.
void CUICollectBuildingnOutputItem::Describe(engine::Schema<CUICollectBuildingnOutputItem>& schema) {
    schema.Field("m_pLb_Name", &CUICollectBuildingnOutputItem::m_pLb_Name);
    schema.Field("m_pLb_NumDesc", &CUICollectBuildingnOutputItem::m_pLb_NumDesc);
}

void CUICollectBuildingnOutputItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    // A row handed data of another type is left as it was.
    if (!SHELTER_CHECK(pData)) return;
    if (engine::Text* pName = m_pLb_Name.Get()) pName->SetText(pData->szName);
    if (engine::Text* pNum = m_pLb_NumDesc.Get()) pNum->SetText(pData->szNumDesc);
}

bool CUICollectSceneOutput::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUICollectSceneOutput::OnClickClose});
    m_onEscapeCallback.Add(this, &CUICollectSceneOutput::OnClickClose);
    BindSilentButton("Bt_Confirm", {this, &CUICollectSceneOutput::OnClickConfirm});
    return true;
}

void CUICollectSceneOutput::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Item");
    const IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pList || !pBuildings) return;
    ScrollListData listRow;
    for (const int nBuildingID : pBuildings->GetBuildingAllBySceneID(SceneID())) {
        const auto pBuilding = FindConfig<sBuildingConfig>(pBuildings->GetBuildingConfigID(nBuildingID));
        // A building without a row has no name to show, so its outputs get no line.
        if (!pBuilding) continue;
        for (const sBuildingOutputData& output : pBuildings->GetWorkingOutputDataList(nBuildingID)) {
            const auto pItem = ConfigOf(output.nConfigID);
            if (!pItem) continue;
            auto pRow = std::make_shared<CUICollectBuildingnOutputItem::sNodeData>();
            // The identity is the row's position, because an item id could repeat: two buildings
            // that both made the same item get rows 0 and 1.
            pRow->nIdentity = listRow.size();
            pRow->szName =
                Tr(kTextBuildingOutput, TableText(pBuilding->nStringName, pBuilding->szStringName), pItem->Name());
            pRow->szNumDesc = fmt::format("+{}", output.nNum);
            listRow.push_back(std::move(pRow));
        }
    }
    pList->Refresh(listRow);
    // Also on when outputs exist but none of them has an item row.
    SetNodeActive("Panel_Empty", listRow.empty());
}

void CUICollectSceneOutput::OnClickConfirm() {
    PlayClick();
    IBuildingSystem* pBuildings = Systems().buildingSystem.Get();
    if (!pBuildings) return;
    bool bCollected = false;
    for (const int nBuildingID : pBuildings->GetBuildingAllBySceneID(SceneID())) {
        for (const sBuildingOutputData& output : pBuildings->GetWorkingOutputDataList(nBuildingID)) {
            const auto pItem = ConfigOf(output.nConfigID);
            // An unknown item is neither added nor counted as collected.
            if (!pItem) continue;
            Containers().AddMaterialToContainer(CurrentCharacter(), eContainerTypeEnum::Bag, output.nConfigID,
                                                output.nNum, true);
            TellReceived(*pItem, output.nNum);
            bCollected = true;
        }
        // Outputs that no item row names go with the rest.
        pBuildings->ClearWorkingOutputData(nBuildingID);
    }
    // Leaves before Hide, so the window stays open after the tip.
    if (!bCollected) return TellError(kTextNothingToCollect);
    Hide();
}

void CUICollectSceneOutput::OnClickClose() {
    PlayClick();
    Hide();
}
