/*
 * Shows a workshop's product and moves what is finished into the bag. Opening a window keeps its
 * record, draws once and starts the redraws; UpdateView then rebuilds the row from the building
 * system each time, and a click on the row comes back to OnClickOutputCallback. The base window
 * does this common work, while the derived ones supply the record and what drives the redraw: the
 * game clock for the workshop with a worker, a repeating timer for the other. BuildingID reads the
 * record, so KeepRecord has to come before everything else.
 */
#include "windows/buildings/production_windows.h"

#include <fmt/format.h>

#include "buildings/building_system.h"
#include "buildings/kinds/worker_bonus.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "data/tables/production_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/check.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "ui/tips_system.h"
#include "windows/buildings/building_window_kit.h"
#include "world/clock/clock_system.h"

namespace {

using namespace BuildingWindows;
using ePart = sEquipmentConfig::eEquipPart;

constexpr int kTextToolTitle = 2215;
constexpr int kMainClock = 0;
/// Real seconds in one game day.
constexpr int kRealSecondsPerDay = kSecondsPerDay / kGameSecondsPerTick;

/// A talent that speeds up one kind of work: "kind=value=percent".
struct sSpeedTalent {
    int nEnumID = 0;
    int nValue = 0;
    int nPercent = 0;
};

// Reads "3=2=10" as kind 3, value 2 and 10 percent. A different number of parts, or a part that is
// no integer, gives nothing, and the caller then leaves that talent out of the sum.
std::optional<sSpeedTalent> ParseSpeedTalent(std::string_view szParam) {
    const auto listPart = engine::Split(szParam, '=');
    if (listPart.size() != 3) return std::nullopt;
    const auto nEnum = engine::ParseInt(listPart[0]);
    const auto nValue = engine::ParseInt(listPart[1]);
    const auto nPercent = engine::ParseInt(listPart[2]);
    if (!nEnum || !nValue || !nPercent) return std::nullopt;
    return sSpeedTalent{*nEnum, *nValue, *nPercent};
}

/// Whether the hand tool speeds up any work. A worker with nothing in his hand has no such tool either.
bool HoldsWorkingTool(int nWorkerID) {
    IEquipmentSystem* pEquipment = Systems().equipmentSystem.Get();
    const CEquipment* pTool = pEquipment ? pEquipment->GetEquipmentByType(ePart::Shortcut, nWorkerID) : nullptr;
    const sEquipmentConfig* pConfig = pTool ? pTool->pEquipmentConfig() : nullptr;
    // A tool counts as working when its row lists at least one production speed, whatever kind of
    // work that is; it is not compared with the workshop's own kind.
    return pConfig && !pConfig->listProduceSpeed.empty();
}

}  // namespace

void CUIProduceItem::Describe(engine::Schema<CUIProduceItem>& schema) {
    schema.Field("m_pLb_Num", &CUIProduceItem::m_pLb_Num);
    schema.Field("m_pImg_Icon", &CUIProduceItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIProduceItem::m_pLb_Name);
    schema.Field("m_pBt_Select", &CUIProduceItem::m_pBt_Select);
    schema.Field("m_pSlider_Progress", &CUIProduceItem::m_pSlider_Progress);
    schema.Field("m_pImg_DarkBG", &CUIProduceItem::m_pImg_DarkBG);
}

void CUIProduceItem::OnInit() {
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIProduceItem::OnClickSelect});
}

void CUIProduceItem::OnRefresh(const engine::Any& data) {
    m_pCurData = data.Share<sItemData>();
    if (!SHELTER_CHECK(m_pCurData)) return;
    if (m_pImg_DarkBG) m_pImg_DarkBG->SetActive(m_pCurData->bShowDarkBG);
    if (m_pLb_Num) m_pLb_Num->SetText(m_pCurData->szNum);
    if (m_pLb_Name) m_pLb_Name->SetText(m_pCurData->szName);
    if (engine::Image* pIcon = m_pImg_Icon.Get()) {
        // Without this, a refreshed row whose icon cannot be shown would keep the picture of its
        // former data.
        if (!ItemWindows::ShowSprite(pIcon, m_pCurData->szIcon)) pIcon->SetSprite(nullptr);
    }
    if (m_pSlider_Progress) m_pSlider_Progress->SetValue(m_pCurData->fProgress);
}

void CUIProduceItem::OnClickSelect() {
    // The local copy keeps the data, and the callback stored in it, alive during the call:
    // collecting redraws the list, which may give this row new data while the old callback is
    // still running.
    const auto pData = m_pCurData;
    if (pData && pData->onClickCallback) pData->onClickCallback();
}

bool CUIProduceWindowBase::OnLoadWidget() {
    // The button and Escape are both bound to the virtual OnClickClose, so the override of the
    // derived window answers either, including the one that asks first.
    BindSilentButton("Bt_Close", {this, &CUIProduceWindowBase::OnClickClose});
    m_onEscapeCallback.Add(this, &CUIProduceWindowBase::OnClickClose);
    return true;
}

void CUIProduceWindowBase::OnShowPre(const engine::Any& pData) {
    // Without a record there is no building to draw, so the redraws are not started either.
    if (!KeepRecord(pData)) return;
    if (const auto pBuilding = BuildingRow(BuildingID())) {
        SetNodeText("Lb_Title", TableText(pBuilding->nStringName, pBuilding->szStringName));
        SetNodeText("Lb_BuildingDesc", TableText(pBuilding->nStringDesc, pBuilding->szStringDesc));
        SetNodeSprite("Img_BuildingIcon", pBuilding->szIcon);
    }
    UpdateView();
    StartRedraw();
}

std::shared_ptr<const sProduceConfig> CUIProduceWindowBase::ProduceRow() const {
    const IBuildingSystem* pBuildings = Buildings();
    if (!pBuildings) return nullptr;
    // Production rows are looked up by the building's config id, not by the id of the building
    // itself.
    return Table<CProduceConfigLoader>().GetConfig(pBuildings->GetBuildingConfigID(BuildingID()));
}

void CUIProduceWindowBase::UpdateView() {
    auto* pList = GetPart<CScrollList>("ScrollList_Target");
    const IBuildingSystem* pBuildings = Buildings();
    if (!pList || !pBuildings) return;
    const auto pProduce = ProduceRow();
    const auto pProduct = pProduce ? FindConfig<sMaterialConfig>(pProduce->nMaterialID) : nullptr;
    // Stays empty when the building has no production row or its product has no item row;
    // refreshing with the empty list then leaves no row on show.
    ScrollListData listRow;
    if (pProduct) {
        const auto listOutput = pBuildings->GetWorkingOutputDataList(BuildingID());
        auto pRow = std::make_shared<CUIProduceItem::sItemData>();
        pRow->nIdentity = static_cast<std::uint64_t>(pProduct->nID);
        pRow->bShowDarkBG = !listOutput.empty();
        pRow->szIcon = pProduct->szIcon;
        pRow->szName = pProduct->Name();
        // Counts only the first waiting stack, the one a click takes: with stacks of 5 and 3 it
        // shows 5. With nothing waiting the text is empty rather than 0.
        pRow->szNum = listOutput.empty() ? "" : fmt::format("{}", listOutput.front().nNum);
        pRow->fProgress = RowProgress();
        const engine::Callback<> onClick{this, &CUIProduceWindowBase::OnClickOutputCallback};
        pRow->onClickCallback = [onClick] { onClick(); };
        listRow.push_back(std::move(pRow));
    }
    pList->Refresh(listRow);
}

void CUIProduceWindowBase::OnClickOutputCallback() {
    ItemWindows::PlayClick();
    IBuildingSystem* pBuildings = Buildings();
    const auto pProduce = ProduceRow();
    if (!pBuildings || !pProduce) return;
    // Asks the building system again instead of using the number drawn in the row, since the stack
    // may have changed after the last redraw.
    const sBuildingOutputData first = pBuildings->GetWorkingOutputData(BuildingID(), 0);
    if (!first.bIsValid) return;
    const int nNum = first.nNum;
    Containers().AddMaterialToContainer(ItemWindows::CurrentCharacter(), eContainerTypeEnum::Bag, pProduce->nMaterialID,
                                        nNum, true);
    if (const auto pProduct = FindConfig<sMaterialConfig>(pProduce->nMaterialID)) {
        ItemWindows::TellReceived(*pProduct, nNum);
    }
    pBuildings->RemoveWorkingOutputData(BuildingID(), 0, nNum);
    // Virtual, so the workshop with a worker also redraws its worker and daily output here.
    UpdateView();
}

bool CUI_Game_Produce::OnLoadWidget() {
    CUIProduceWindowBase::OnLoadWidget();
    BindSilentButton("Bt_Worker", {this, &CUI_Game_Produce::OnClickWorker});
    return true;
}

bool CUI_Game_Produce::KeepRecord(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_Produce>();
    return m_pCurData != nullptr;
}

float CUI_Game_Produce::RowProgress() const {
    const IBuildingSystem* pBuildings = Buildings();
    // The progress comes from the first input place, while the waiting products come from the
    // output list.
    return pBuildings ? pBuildings->GetWorkingInputData(BuildingID(), 0).fProgress : 0;
}

void CUI_Game_Produce::StartRedraw() {
    if (const auto& pClock = Systems().clockSystem)
        pClock->SubClockChange(this, kMainClock, eClockPriority::BuildingUI);
}

// Called both when the window is hidden and when it is released, so it may run with no
// subscription left.
void CUI_Game_Produce::StopRedraw() {
    if (const auto& pClock = Systems().clockSystem) pClock->UnSubClockChange(this, kMainClock);
}

void CUI_Game_Produce::OnClockChange(int /*nClockID*/, int /*nOldGameTimeSecond*/, int /*nNewGameTimeSecond*/) {
    UpdateView();
}

void CUI_Game_Produce::UpdateView() {
    // The base draws the product row first; the worker slot and the daily output follow, so a
    // change of worker shows at the next clock change even if it was made elsewhere.
    CUIProduceWindowBase::UpdateView();
    if (!m_pCurData) return;
    DrawWorkerSlot(*this, FirstWorkerID(BuildingID()));
    const auto pProduce = ProduceRow();
    const auto pProduct = pProduce ? FindConfig<sMaterialConfig>(pProduce->nMaterialID) : nullptr;
    if (pProduct) SetNodeText("Lb_NumPerDay", Tr(kTextNumPerDay, fmt::format("{}{}", NumPerDay(), pProduct->Name())));
}

// Adds up the values and percentages of all the workers before multiplying, so one worker's
// percentage also raises another's value. The percentage starts at 100 and the value at 0: without
// a worker, or with none whose tools or talents match this kind of work, the result is 0. A tool
// with value 2 and 30 percent plus a talent with value 1 and 20 percent give 3 * 150 / 100 = 4.5 a
// cycle.
int CUI_Game_Produce::NumPerDay() const {
    const IBuildingSystem* pBuildings = Buildings();
    const auto pProduce = ProduceRow();
    if (!pBuildings || !pProduce) return 0;
    const int nEnum = pProduce->nEffectEnum;
    int nPercent = 100;
    int nValue = 0;
    for (const int nWorkerID : pBuildings->GetWorkerList(BuildingID())) {
        const CWorker* pWorker = WorkerOf(nWorkerID);
        if (!pWorker) continue;
        ForEachSpeedEntry(*pWorker, nEnum, [&](const sEquipmentConfig::sSpeedData& speed) {
            nValue += speed.nValue;
            nPercent += speed.nPercent;
        });
        ForEachTalent(*pWorker, sTalentConfig::eOperatePropertyEnum::ProduceSpeedupPercent,
                      [&](const sTalentConfig& talent) {
                          const auto speed = ParseSpeedTalent(talent.szOperateParam);
                          // Talents of this type may speed up other kinds of work, so those for
                          // another kind are passed over.
                          if (!speed || speed->nEnumID != nEnum) return;
                          nValue += speed->nValue;
                          nPercent += speed->nPercent;
                      });
    }
    // Whole cycles a day: a make time that does not divide the day loses the rest.
    const int nCycles = pProduce->nMakeTime == 0 ? 0 : kRealSecondsPerDay / pProduce->nMakeTime;
    // The fraction is dropped only after multiplying by the cycles: 4.5 a cycle over 11 cycles is
    // 49.5 and shows as 49, where cutting each cycle to 4 would show 44. A make time of 0 counts
    // as no cycles, which also avoids dividing by zero.
    const float fPerDay = static_cast<float>(nValue * nPercent) / 100.0f * static_cast<float>(nCycles);
    return engine::TruncToInt(fPerDay);
}

void CUI_Game_Produce::OnClickWorker() {
    ItemWindows::PlayClick();
    OpenWorkerPicker(*this, BuildingID(), true, {this, &CUI_Game_Produce::OnSelectWorkerCallback},
                     {this, &CUI_Game_Produce::OnRemoveWorkerCallback});
}

void CUI_Game_Produce::OnSelectWorkerCallback(int nWorkerID) {
    // The choice arrives after the picker was opened, so the record and the worker are both looked
    // up again before anyone is replaced.
    if (!m_pCurData || !WorkerOf(nWorkerID)) return;
    ReplaceWorkers(BuildingID(), nWorkerID);
    UpdateView();
}

void CUI_Game_Produce::OnRemoveWorkerCallback() {
    // Redraws only when a worker was really removed.
    if (m_pCurData && RemoveFirstWorker(BuildingID())) UpdateView();
}

// The first worker without a working tool brings up the warning and ends the method with the
// window still open; further workers add no second warning. With no workers, or when there is no
// tips system to ask through, the window closes at once.
void CUI_Game_Produce::OnClickClose() {
    ItemWindows::PlayClick();
    const IBuildingSystem* pBuildings = Buildings();
    for (const int nWorkerID : pBuildings ? pBuildings->GetWorkerList(BuildingID()) : std::vector<int>{}) {
        if (HoldsWorkingTool(nWorkerID)) continue;
        if (ITipsSystem* pTips = Systems().tipsSystem.Get()) {
            pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextToolTitle), Tr(kTextToolWarning),
                               {this, [this](const engine::Any&) { OnCloseWarningCallBack(); }});
            return;
        }
    }
    Hide();
}

void CUI_Game_Produce::OnCloseWarningCallBack() {
    ItemWindows::PlayClick();
    // Hides directly, because going through OnClickClose would find the same worker and ask again.
    Hide();
}

bool CUI_Game_ProduceWithoutWorker::KeepRecord(const engine::Any& pData) {
    m_pCurData = pData.Share<sUI_Game_ProduceWithoutWorker>();
    return m_pCurData != nullptr;
}

void CUI_Game_ProduceWithoutWorker::StartRedraw() {
    // Nothing here follows the clock, so this timer alone keeps the waiting count up to date. The
    // base's RowProgress is not overridden, so the bar stays at 0.
    Timers::Repeat(this, kRedrawTimer, 1);
}

void CUI_Game_ProduceWithoutWorker::StopRedraw() {
    Timers::Cancel(this, kRedrawTimer);
}

void CUI_Game_ProduceWithoutWorker::OnTimer(int dwEventID) {
    if (dwEventID == kRedrawTimer) UpdateView();
}

void CUI_Game_ProduceWithoutWorker::OnClickClose() {
    ItemWindows::PlayClick();
    Hide();
}
