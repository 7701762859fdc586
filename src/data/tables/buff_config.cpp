/*
 * Fills buff and effect records from their table rows. Each text of a buff is kept as a pair, an
 * id and the row's own wording, and the accessors hand both to TableText on every call instead of
 * storing a result. Both records share one time enumeration, which gives their durations and
 * cycles a unit.
 */
#include "data/tables/buff_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"

void sBuffConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Text("Name", nName, szName);
    row.Text("UITitle", nUITitle, szUITitle);
    row.Column("Icon", szIcon);
    row.Column("BuffJudge", BuffJudge);
    row.Column("TimeType", TimeType);
    // The unit follows TimeType: 4 means 4 × 1,800 = 7,200 game seconds under Cycle, but 4 × 30 =
    // 120 under RealTime.
    row.Column("KeepTime", nKeepCycle);
    row.Column("ResetType", ResetType);
    row.Column("EffectID", vecEffect);
    row.Column("SolveGoodID", nSolveGoodID);
    row.Column("CoverBuffID", vecCoverBuffID);
    row.Column("HinderBuffID", vecHinderBuffID);
    row.Column("CancelBuffID", vecCancelBuffID);
    row.Column("BuffAfterCancel", nBuffAfterCancel);
    row.Column("HinderNotTip", bHinderNotTip);
    row.Text("Desc", nDesc, szDesc);
    row.Text("SolveDesc", nSolveDesc, szSolveDesc);
    row.Column("Show", bShow);
    row.Column("KeepWhenDead", bKeepWhenDead);
    row.Column("StartAction", listStartAction);
    row.Column("EnableAction", listEnableAction);
    row.Column("DisableAction", listDisableAction);
    row.Column("Audio_Keep", szAudio_Keep);
    row.Column("ValidEnum", nValidEnum);
    // An empty cell leaves the largest stack at 1, not 0.
    row.Column("MaxNum", nMaxNum);
    row.Column("MaxNumBuff", nMaxNumBuff);
    row.Column("DisplayRoot", eDisplayRoot);
    row.Column("DisplayPrefab", szDisplayPrefab);
    row.Column("DisplayPriority", nDisplayPriority);
    row.Column("BehaviorName", szBehaviorName);
}

bool sBuffConfig::CanHinder(int nBuffID) const {
    // The relation runs one way: this buff's list says nothing about whether the other buff keeps
    // this one out. An empty list hinders nothing.
    return std::ranges::count(vecHinderBuffID, nBuffID) > 0;
}

void sEffectConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("TimeType", TimeType);
    row.Column("CycleTime", nCycleTime);
    row.Column("NumPercent", nNumPercent);
    row.Column("Operation", nOperation);
    // The three parameters stay text because a cell may hold a pair such as "3=5", which the
    // integer reader would reject.
    row.Column("ActivePrarm", szActivePrarm);
    row.Column("CyclePrarm", szCyclePrarm);
    row.Column("ShutDownPrarm", szShutDownPrarm);
}

std::string sBuffConfig::Name() const {
    return TableText(nName, szName);
}

std::string sBuffConfig::UITitle() const {
    return TableText(nUITitle, szUITitle);
}

std::string sBuffConfig::Desc() const {
    return TableText(nDesc, szDesc);
}

std::string sBuffConfig::SolveDesc() const {
    return TableText(nSolveDesc, szSolveDesc);
}
