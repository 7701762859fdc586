#pragma once

#include "data/config_loader.h"

class CAvatarConfigLoader;
class CAvatarResourceConfigLoader;

/// A look: the resources that dress a paper doll.
struct sAvatarConfig {
    using Loader = CAvatarConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    float fScaleIndex = 1;
    std::vector<int> listResID;
};

/// The pictures of one body part.
struct sAvatarResourceConfig {
    using Loader = CAvatarResourceConfigLoader;

    /// Head, body, pack and weapon; then the portrait's face, features, beard and glasses.
    enum class eAvatarPart {
        Null,
        Tou = 11,
        ShenTi,
        BeiBao,
        Weapon,
        BanShen_Lian = 51,
        BanShen_WuGuan,
        BanShen_HuZi,
        BanShen_YanJing
    };
    enum class eAvatarSex { All, Man, Woman };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// The sprites come from Res_Scene_1 to Res_Scene_12.
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    eAvatarSex eSex = eAvatarSex::Man;
    eAvatarPart ePart = eAvatarPart::Null;
    std::vector<int> listBelong;
    std::string szRes_HalfBody;               ///< The part's layer of the portrait.
    std::array<std::string, 12> szRes_Scene;  ///< Sprites on the figure; index 0 is the column Res_Scene_1.
};

/// The avatars and the resources of their parts, in ascending order of id; a lookup of an id that is not there gives
/// null.
class CAvatarConfigLoader final : public CSortedConfigLoader<eGameConfigType::Avatar, sAvatarConfig> {};
/// The sprites of each avatar part by id, in ascending order; null for an id that is not there.
class CAvatarResourceConfigLoader final
    : public CSortedConfigLoader<eGameConfigType::AvatarResource, sAvatarResourceConfig> {};
