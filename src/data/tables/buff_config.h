#pragma once

#include "data/config_loader.h"

class CBuffConfigLoader;
class CEffectConfigLoader;

/// Where a buff's visual sits on its owner.
enum class eBuffDisplayRoot { Body, Head };

/// A kind of buff: its texts and icon, how long it lasts and in which units, what adding it again does, the effects
/// that it runs, the buffs that it keeps out and the item that cures it.
struct sBuffConfig {
    using Loader = CBuffConfigLoader;

    enum class eBuffJudge { Bad = -1, Normal, Good };
    /// `Cycle` counts gaps of 1,800 game seconds, `RealTime` steps of 30.
    enum class eTimeType { Infinite, Once, Cycle, RealTime };
    /// `Updata` restarts the duration when the buff is added again.
    enum class eResetType { Null, Updata };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);
    /// Whether that buff is kept out while this one is active.
    bool CanHinder(int nBuffID) const;
    /// What the player reads of it, in the chosen language where the row gives a text id, else as the row words it.
    std::string Name() const;
    std::string UITitle() const;
    std::string Desc() const;
    std::string SolveDesc() const;

    int nID = 0;
    int nName = 0;
    std::string szName;
    int nUITitle = 0;
    std::string szUITitle;
    std::string szIcon;
    eBuffJudge BuffJudge = eBuffJudge::Normal;
    eTimeType TimeType = eTimeType::Infinite;
    int nKeepCycle = 0;  ///< The duration, in the units of `TimeType`.
    eResetType ResetType = eResetType::Null;
    std::vector<int> vecEffect;
    int nSolveGoodID = 0;             ///< The item that cures it; 0 for none.
    std::vector<int> vecCoverBuffID;  ///< Removed when this buff is added.
    std::vector<int> vecHinderBuffID;
    std::vector<int> vecCancelBuffID;  ///< Removed in place of adding this buff.
    int nBuffAfterCancel = 0;
    bool bHinderNotTip = false;
    int nDesc = 0;
    std::string szDesc;
    int nSolveDesc = 0;
    std::string szSolveDesc;
    bool bShow = false;
    bool bKeepWhenDead = false;
    std::vector<int> listStartAction;
    std::vector<int> listEnableAction;
    std::vector<int> listDisableAction;
    std::string szAudio_Keep;
    int nValidEnum = 0;   ///< The category that a fight object must accept.
    int nMaxNum = 1;      ///< The largest stack.
    int nMaxNumBuff = 0;  ///< Added each time the full stack is added to.
    eBuffDisplayRoot eDisplayRoot = eBuffDisplayRoot::Body;
    std::string szDisplayPrefab;
    int nDisplayPriority = 0;
    std::string szBehaviorName;
};

/// One elementary part of a buff. Each parameter is a number, or two joined by "=".
struct sEffectConfig {
    using Loader = CEffectConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    sBuffConfig::eTimeType TimeType = sBuffConfig::eTimeType::Infinite;
    int nCycleTime = 0;   ///< Gaps or ticks per periodic operation.
    int nNumPercent = 0;  ///< Of the value, added per stack beyond the first.
    int nOperation = 0;
    std::string szActivePrarm;
    std::string szCyclePrarm;
    std::string szShutDownPrarm;
};

/// The buff that a character takes as it falls.
inline constexpr int kBuffOnDeath = 100;

/// The buffs and their effects by id; a lookup of an id that is not there gives null.
class CBuffConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Buff, sBuffConfig> {};
class CEffectConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Effect, sEffectConfig> {};
