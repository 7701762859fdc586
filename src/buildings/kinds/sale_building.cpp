/*
 * Runs the shop on clock steps. While the switch is on, goods are queued and the first worker is
 * paid, a step adds its elapsed time to every queued row. Once the first row's count reaches the
 * target time, one sale is made, the target is worked out again and the counts return to zero. The
 * row sold is picked by price, so it need not be the one whose count was checked.
 */
#include "buildings/kinds/sale_building.h"

#include <optional>

#include "buildings/kinds/worker_bonus.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "ui/tips/notify_system.h"
#include "windows/buildings/building_window_records.h"

namespace {

constexpr int kOneUnit = 1;
constexpr int kSaleTimeEnum = 3;  ///< The speed entries of clothes that change the time a sale takes.
constexpr int kTextSoldName = 4354;
constexpr int kTextSoldTitle = 4355;
constexpr int kTextSoldDesc = 4356;
constexpr char kIconSold[] = "ui_tongzhi_wupinshouchu.png";

/// The parameter is "sale enum+base sale time"; part 0 or 1 of it.
std::optional<int> ParamNumber(const sBuildingConfig& config, int nPart) {
    // "3+600" gives 3 for part 0 and 600 for part 1. A missing part and one that is no number both
    // come back as nullopt, so callers need a single check.
    const auto listPart = engine::Split(config.szParam, '+');
    if (std::ssize(listPart) <= nPart) return std::nullopt;
    return engine::ParseInt(listPart[nPart]);
}

}  // namespace

float CBuilding_Sale::CalculateInputProgress(int nIndex) const {
    const auto& listRow = InputRows();
    // The zero test keeps the division defined before a target has been worked out. With 150
    // passed of 600 the result is 0.25.
    if (nIndex < 0 || nIndex >= std::ssize(listRow) || m_nTargetRealTime == 0) return 0;
    return listRow[nIndex].fPassedGameTime / static_cast<float>(m_nTargetRealTime);
}

bool CBuilding_Sale::OnCreate() {
    SetSwitchQuietly(false);
    Events::Sub(this, eMSG::Equipment_Change);
    return true;
}

void CBuilding_Sale::OnRelease() {
    StopListeningToClock();
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CBuilding_Sale::OnActive() {
    // A shop that is switched on picks up its work here with the counts it has, whereas
    // OnStartWorking begins again from zero.
    if (!IsSwitchedOn()) return;
    CalculateTargetTime();
    ExStartWorking();
}

void CBuilding_Sale::OnShutDown() {
    StopWorking();
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CBuilding_Sale::OnReqOperate() {
    const auto nEnum = ParamNumber(*GetConfig(), 0);
    if (!nEnum) return;
    OpenWindow(CUIDefine::eUIWnd::UI_Game_BuildingSale, sUI_Game_BuildingSale{GetBuildingID(), *nEnum});
}

void CBuilding_Sale::OnStartWorking() {
    ResetTimeCount();
    CalculateTargetTime();
    ExStartWorking();
}

void CBuilding_Sale::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The counts stay as they are, so a shorter target can complete the sale on the next step.
    // Talents are drawn again too.
    if (eEvent == eMSG::Equipment_Change) CalculateTargetTime();
}

void CBuilding_Sale::ResetTimeCount() {
    for (auto& row : InputRows()) row.fPassedGameTime = 0;
}

// Whether the worker is paid plays no part here: only selling needs it.
void CBuilding_Sale::CalculateTargetTime() {
    const auto nBase = ParamNumber(*GetConfig(), 1);
    if (!nBase) return;
    const CWorker* pWorker = FirstWorker(*this);
    if (!pWorker) {
        m_nTargetRealTime = *nBase;
        return;
    }
    // Talents and clothes add to one percentage instead of multiplying. With a base of 600, a
    // talent draw of -10 and a clothes entry of -15, 75 percent is left and the target is 450.
    // Fractions are cut off.
    int nPercent = 100;
    ForEachTalent(*pWorker, sTalentConfig::eOperatePropertyEnum::BuildingSale_Time, [&](const sTalentConfig& talent) {
        if (const auto nDrawn = DrawTalentPercent(talent)) nPercent += *nDrawn;
    });
    ForEachSpeedEntry(*pWorker, kSaleTimeEnum,
                      [&](const sEquipmentConfig::sSpeedData& entry) { nPercent += entry.nPercent; });
    m_nTargetRealTime = engine::TruncToInt(static_cast<float>(nPercent) / 100.0f * static_cast<float>(*nBase));
}

bool CBuilding_Sale::WorkSubStep(int nPrev, int nCur) {
    if (!IsSwitchedOn() || InputRows().empty()) return false;
    if (!GetWorkerList().empty()) {
        const CWorker* pWorker = FirstWorker(*this);
        if (!pWorker || !pWorker->IsPayed()) return false;
        for (auto& row : InputRows()) row.fPassedGameTime += static_cast<float>(nCur - nPrev);
        // All rows advance together, so row 0 speaks for the queue. A step makes at most one sale,
        // and time beyond the target is not carried over: 440 plus a step of 20 against 450 sells
        // once and restarts at 0.
        if (InputRows()[0].fPassedGameTime >= static_cast<float>(m_nTargetRealTime)) {
            SellFrom(ChooseRowToSell());
            CalculateTargetTime();
            ResetTimeCount();
        }
    }
    // The sale may have taken the last row, so the queue is looked at again.
    if (InputRows().empty()) StopWorking();
    return true;
}

int CBuilding_Sale::ChooseRowToSell() const {
    int nChosen = 0;
    int nBestPrice = 0;
    bool bFound = false;
    for (int i = 0; i < std::ssize(InputRows()); ++i) {
        const auto pSale = FindConfig<sBuildingSaleConfig>(InputRows()[i].nConfigID);
        // Only a strictly lower price is passed over: prices 5, 8, 8 choose index 2. The fallback
        // to 0 relies on the caller having checked that the queue is not empty.
        if (!pSale || (bFound && pSale->nPrice < nBestPrice)) continue;
        nChosen = i;
        nBestPrice = pSale->nPrice;
        bFound = true;
    }
    return nChosen;
}

// Goods that the shop cannot sell go as a whole.
void CBuilding_Sale::SellFrom(int nIndex) {
    // The id is copied before a removal can change the row it came from.
    const int nMaterialID = InputRows()[nIndex].nConfigID;
    if (!FindConfig<sBuildingSaleConfig>(nMaterialID)) {
        RemoveWorkingInputData(nIndex, InputRows()[nIndex].nNum);
        return;
    }
    if (auto* pNotify = Systems().notifySystem.Get())
        pNotify->AddNotifyByID(kTextSoldName, kIconSold, kTextSoldTitle, kTextSoldDesc);
    AddWorkingOutputData(nMaterialID, kOneUnit, true);
    RemoveWorkingInputData(nIndex, kOneUnit);
}
