#pragma once

#include "core/inte.h"
#include "data/config_loader.h"

class CBoxingConfigLoader;
class CChallegeCountConfigLoader;
class CExchangeConfigLoader;
class CPayDiamondConfigLoader;

/// One offer of a merchant.
struct sExchangeConfig {
    using Loader = CExchangeConfigLoader;
    void ReadColumns(const CRowReader& row);
    /// What the merchant says of it, in the chosen language where the row gives a text id, else as the row words it.
    std::string Intro() const;

    int nGroupID = 0;
    int nID = 0;
    int nMaterielID = 0;
    inte nNum;
    int nStringIntro = 0;
    std::string szStringIntro;
    int nCondition = 0;  ///< The condition group that is the price.
    inte nDiamond;
    bool bCanUseDiamond = false;
    bool bDiamondOnly = false;
    bool bLimitless = false;
    int nCondition_Show = 0;
    bool bRefreshDaily = false;
};

/// One opponent of a boxing tournament.
struct sBoxingConfig {
    using Loader = CBoxingConfigLoader;

    enum class eFightOrder { First = 1, Second, Last };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nGroupID = 0;
    eFightOrder eOrder = eFightOrder::First;
    int nPrefabConfigID = 0;  ///< The opponent's unit.
    std::string szPrefabTemplate;
    int nPropertyMaxHP = 0;
    int nPropertyAttack = 0;
};

/// The kills of a boss that earn its marks.
struct sChallegeCountConfig {
    using Loader = CChallegeCountConfigLoader;
    void ReadColumns(const CRowReader& row);

    int UnitId = 0;
    int Silver = 0;
    int Golden = 0;
    int Order = 0;
    std::string Icon;
};

/// An offer of the diamond shop: its icon, texts and the number of diamonds that it gives.
struct sPayDiamondConfig {
    using Loader = CPayDiamondConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    std::string szIcon;
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    int nStringButton = 0;
    std::string szStringButton;
    int nNumber = 0;
};

/// The merchants' trades by id; a row without a group is skipped.
class CExchangeConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Exchange, sExchangeConfig> {
public:
    /// Null, with an error logged, for an id that is not there.
    ConfigPtr<sExchangeConfig> GetConfig(int nID) const;
    ConfigList<sExchangeConfig> GetConfigListByGroupID(int nGroupID) const {
        return Select(&sExchangeConfig::nGroupID, nGroupID);
    }

private:
    void ReadRow(const CRowReader& row) override;
};

/// The opponents of each tournament, by group and then by their place in the order; null when either is missing.
class CBoxingConfigLoader final : public CNestedConfigLoader<eGameConfigType::Boxing, sBoxingConfig,
                                                             sBoxingConfig::eFightOrder, &sBoxingConfig::eOrder> {
public:
    /// The tournaments' group ids, in the order the table first names them.
    std::vector<int> GetGroupIDList() const;
};

/// The kills of each boss that earn its marks, by the row's id.
class CChallegeCountConfigLoader final
    : public CKeyedConfigLoader<eGameConfigType::ChallegeCount, sChallegeCountConfig> {
public:
    /// The last row that names the boss.
    ConfigPtr<sChallegeCountConfig> GetConfig(int nUnitID) const;
    /// By ascending `Order`.
    ConfigList<sChallegeCountConfig> GetAllConfig() const;
};

/// The diamond shop's offers by id.
class CPayDiamondConfigLoader final : public CKeyedConfigLoader<eGameConfigType::PayDiamond, sPayDiamondConfig> {};
