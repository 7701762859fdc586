#pragma once

#include "data/config_loader.h"

class CTalentConfigLoader;
class CTalentLimitConfigLoader;

/// One level of one talent.
struct sTalentConfig {
    using Loader = CTalentConfigLoader;

    enum class eOperatePropertyEnum {
        Null = 0,
        PROPERTY_START = 1,
        MoveSpeed = 1,
        HPUpper = 2,
        Energy = 3,
        PROPERTY_END = 50,
        AttackGain = 51,
        BuildingSale_Time = 101,
        BuildingSale_Price = 102,
        ProduceSpeedupPercent = 201,
        RentValuePercent = 202,
        TeamateUpper = 203,
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    int nLevel = 0;
    int nStringName = 0;
    std::string szStringName;
    eOperatePropertyEnum eOperateProperty = eOperatePropertyEnum::Null;
    std::string szOperateParam;  ///< Its form depends on the property.
};

/// The level up to which a character may raise a talent.
struct sTalentLimitConfig {
    using Loader = CTalentLimitConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;  ///< The character's custom id.
    int nTalentId = 0;
    int nBaseLevel = 0;
};

/// The levels of every talent, several rows to a talent.
class CTalentConfigLoader final : public CListConfigLoader<eGameConfigType::Talent, sTalentConfig> {
public:
    /// The first row of that talent that describes the level; null when none does.
    ConfigPtr<sTalentConfig> GetConfig(int nTalentID, int nLevel) const { return FindLevel(nTalentID, nLevel); }
};

/// The talent limits by character (the Id column) and then by talent; null when either is missing.
class CTalentLimitConfigLoader final : public CNestedConfigLoader<eGameConfigType::TalentLimit, sTalentLimitConfig, int,
                                                                  &sTalentLimitConfig::nTalentId> {};
