#include "buildings/kinds/production.h"

#include <functional>

#include "buildings/kinds/worker_bonus.h"
#include "buildings/staff/worker_system.h"
#include "engine/base/strings.h"
#include "windows/buildings/building_window_records.h"

namespace {

constexpr int kOneUnit = 1;
constexpr char kTalentParamSeparator = '=';

/// Value and percent that the worker brings to a kind of work.
struct sSpeed {
    int nValue = 0;
    int nPercent = 100;
};

// A talent's parameter is "work kind=value=percent"; one of another form counts for nothing.
void AddTalentSpeed(const sTalentConfig& talent, int nEffectEnum, sSpeed& speed) {
    const auto listPart = engine::Split(talent.szOperateParam, kTalentParamSeparator);
    if (listPart.size() < 3) return;
    const auto nEnum = engine::ParseInt(listPart[0]);
    const auto nValue = engine::ParseInt(listPart[1]);
    const auto nPercent = engine::ParseInt(listPart[2]);
    if (!nEnum || !nValue || !nPercent || *nEnum != nEffectEnum) return;
    speed.nValue += *nValue;
    speed.nPercent += *nPercent;
}

/// How far the unit that row `nIndex` carries has come; 0 for no such row or no production row.
template <class TRows>
float UnitProgress(const TRows& listRow, int nIndex, const ConfigPtr<sProduceConfig>& pRow) {
    if (!pRow || nIndex < 0 || nIndex >= std::ssize(listRow)) return 0;
    return WorkProgress(listRow[nIndex].fPassedGameTime, pRow->nMakeTime);
}

/// Adds the time of one step to the unit in hand, at the speed given, and gives the unit out once it is done. The
/// step's own share of a tick scales it as well, so a short last step of a jump counts with the square of its length.
template <class TRows>
void AddWorkTime(TRows& listRow, const sProduceConfig& produce, sSpeed speed, int nPrev, int nCur,
                 const std::function<void()>& onUnitMade) {
    const float fStep = static_cast<float>(nCur - nPrev);
    const float fScale = static_cast<float>(speed.nPercent) / 100.0f * static_cast<float>(speed.nValue) * fStep;
    listRow[0].fPassedGameTime += fStep / static_cast<float>(kGameSecondsPerTick) * fScale;
    if (WorkProgress(listRow[0].fPassedGameTime, produce.nMakeTime) < 1) return;
    listRow[0].fPassedGameTime = 0;
    onUnitMade();
}

sSpeed SpeedOf(const CWorker& worker, int nEffectEnum) {
    sSpeed speed;
    ForEachSpeedEntry(worker, nEffectEnum, [&](const sEquipmentConfig::sSpeedData& entry) {
        speed.nValue += entry.nValue;
        speed.nPercent += entry.nPercent;
    });
    ForEachTalent(worker, sTalentConfig::eOperatePropertyEnum::ProduceSpeedupPercent,
                  [&](const sTalentConfig& talent) { AddTalentSpeed(talent, nEffectEnum, speed); });
    return speed;
}

}  // namespace

void CBuilding_Produce::ResetInputDataTime(int /*nGameTimeSeconds*/) {
    for (auto& row : InputRows()) row.fPassedGameTime = 0;
}

ConfigPtr<sProduceConfig> CBuilding_Produce::ProduceRow() const {
    return Table<CProduceConfigLoader>().GetConfig(GetBuildingConfigID());
}

float CBuilding_Produce::CalculateInputProgress(int nIndex) const {
    return UnitProgress(InputRows(), nIndex, ProduceRow());
}

bool CBuilding_Produce::OnCreate() {
    SetSwitchQuietly(true);
    return true;
}

void CBuilding_Produce::OnActive() {
    const auto pRow = ProduceRow();
    if (InputRows().empty() && pRow) AddWorkingInputData(pRow->nMaterialID, kOneUnit, -1);
    ListenToClock(eClockPriority::Null);
}

void CBuilding_Produce::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_Produce, sUI_Game_Produce{GetBuildingID()});
}

bool CBuilding_Produce::WorkSubStep(int nPrev, int nCur) {
    const auto pRow = ProduceRow();
    if (!pRow || !IsSwitchedOn() || InputRows().empty()) return false;
    const CWorker* pWorker = FirstWorker(*this);
    if (!pWorker || !pWorker->IsPayed()) {
        ResetInputDataTime(nCur);
        return false;
    }
    AddWorkTime(InputRows(), *pRow, SpeedOf(*pWorker, pRow->nEffectEnum), nPrev, nCur,
                [&] { AddWorkingOutputData(pRow->nMaterialID, kOneUnit, true); });
    return true;
}

ConfigPtr<sProduceConfig> CBuilding_ProduceWithoutWorker::ProduceRow() const {
    return Table<CProduceConfigLoader>().GetConfig(GetBuildingConfigID());
}

float CBuilding_ProduceWithoutWorker::CalculateInputProgress(int nIndex) const {
    return UnitProgress(InputRows(), nIndex, ProduceRow());
}

bool CBuilding_ProduceWithoutWorker::OnCreate() {
    SetSwitchQuietly(true);
    return true;
}

void CBuilding_ProduceWithoutWorker::OnActive() {
    const auto pRow = ProduceRow();
    if (InputRows().empty() && pRow) AddWorkingInputData(pRow->nMaterialID, kOneUnit, -1);
    ListenToClock(eClockPriority::Null);
}

// Nobody works it, so it goes at the speed of one worker with nothing to help him.
bool CBuilding_ProduceWithoutWorker::WorkSubStep(int nPrev, int nCur) {
    const auto pRow = ProduceRow();
    if (!pRow || !IsSwitchedOn() || InputRows().empty()) return false;
    AddWorkTime(InputRows(), *pRow, sSpeed{.nValue = 1, .nPercent = 100}, nPrev, nCur,
                [&] { AddWorkingOutputData(pRow->nMaterialID, kOneUnit, true); });
    return true;
}

void CBuilding_ProduceWithoutWorker::OnReqOperate() {
    OpenWindow(CUIDefine::eUIWnd::UI_Game_ProduceWithoutWorker, sUI_Game_ProduceWithoutWorker{GetBuildingID()});
}
