/*
 * Fills the records for merchants' offers, boxing opponents, boss kill counts and the diamond
 * shop, and defines the lookups that differ from a plain search by id. Offers without a group are
 * dropped while reading, so asking for one later is logged as missing. Kill counts are stored by
 * row id but looked up by unit, and are sorted afresh on each request for the whole list.
 */
#include "data/tables/trade_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "engine/base/log.h"

void sExchangeConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("GroupID", nGroupID);
    row.Column("MaterielID", nMaterielID);
    row.Column("MaterielNum", nNum);
    row.Text("Intro", nStringIntro, szStringIntro);
    row.Column("Condition", nCondition);
    row.Column("Diamond", nDiamond);
    // Derived, with no column of its own, so it must come after Diamond is read: a price of 30
    // gives true, 0 gives false.
    bCanUseDiamond = nDiamond != 0;
    row.Column("Limitless", bLimitless);
    row.Column("DiamondOnly", bDiamondOnly);
    row.Column("RefreshDaily", bRefreshDaily);
    row.Column("Condition_Show", nCondition_Show);
}

void sBoxingConfig::ReadColumns(const CRowReader& row) {
    row.Column("GroupID", nGroupID);
    row.Column("Order", eOrder);
    row.Column("PrefabConfigID", nPrefabConfigID);
    row.Column("PrefabTemplate", szPrefabTemplate);
    row.Column("PropertyMaxHP", nPropertyMaxHP);
    row.Column("PropertyAttack", nPropertyAttack);
}

void sChallegeCountConfig::ReadColumns(const CRowReader& row) {
    row.Column("UnitId", UnitId);
    row.Column("Silver", Silver);
    row.Column("Golden", Golden);
    row.Column("Order", Order);
    row.Column("Icon", Icon);
}

void sPayDiamondConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("Icon", szIcon);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Text("Button", nStringButton, szStringButton);
    row.Column("Number", nNumber);
}

ConfigPtr<sExchangeConfig> CExchangeConfigLoader::GetConfig(int nID) const {
    auto pConfig = CKeyedConfigLoader::GetConfig(nID);
    if (!pConfig) engine::LogError("交易配置没有获取到对应的配置，id={}", nID);
    return pConfig;
}

void CExchangeConfigLoader::ReadRow(const CRowReader& row) {
    if (row.Has("GroupID")) CKeyedConfigLoader::ReadRow(row);
}

std::vector<int> CBoxingConfigLoader::GetGroupIDList() const {
    // The outer map is keyed by group, so its keys are the tournaments; the fight order is the key
    // one level below.
    return m_dicConfigs.Keys();
}

// The argument is a unit id, not the row id that the base class's lookup takes. If two rows name
// unit 12, the later one in the selection wins. The empty check must stay, since back() on an
// empty list is undefined.
ConfigPtr<sChallegeCountConfig> CChallegeCountConfigLoader::GetConfig(int nUnitID) const {
    const auto listGoal = Select(&sChallegeCountConfig::UnitId, nUnitID);
    return listGoal.empty() ? nullptr : listGoal.back();
}

ConfigList<sChallegeCountConfig> CChallegeCountConfigLoader::GetAllConfig() const {
    ConfigList<sChallegeCountConfig> listGoal;
    for (const auto& pGoal : CKeyedConfigLoader::GetAllConfig()) {
        // Inserting after entries of equal Order keeps ties in the sequence the base class gives.
        // Orders 2, 1, 2 grow as [2], [1, 2], [1, 2, 2], with the third row last.
        listGoal.insert(std::ranges::upper_bound(listGoal, pGoal->Order, {}, &sChallegeCountConfig::Order), pGoal);
    }
    return listGoal;
}

std::string sExchangeConfig::Intro() const {
    return TableText(nStringIntro, szStringIntro);
}
