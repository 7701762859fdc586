#pragma once

#include "data/config_loader.h"

class CCampConfigLoader;

/// How one side of a fight regards the others. A camp in both lists is a friend.
struct sCampConfig {
    using Loader = CCampConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    std::vector<int> listFriend;
    std::vector<int> listEnemy;
    std::vector<int> listWatching;
};

/// One kind of soldier of an army group: its texts, its weapon's icon, its avatar and its strength.
struct sArmyConfig {
    void ReadColumns(const CRowReader& row);

    int nGroupId = 0;
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szIcon_Weapon;
    int nAvatarID = 0;
    int nPower = 0;
};

/// The camps by id, and the army groups as lists; a lookup that finds nothing gives null.
class CCampConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Camp, sCampConfig> {};
class CArmyConfigLoader final : public CListConfigLoader<eGameConfigType::Army, sArmyConfig> {};
