#pragma once

#include "data/config_loader.h"

class CLanConfigLoader;
class CSceneConfigLoader;
class CSceneEventConfigLoader;
class CSceneData;

/// A place of the world.
struct sSceneConfig {
    using Loader = CSceneConfigLoader;

    /// The window that the place's point on the world map opens.
    enum class eGoOutUIEnum { Information, Desc, Collect, LAN };

    struct sInfoThings {
        std::string szIcon;
        int nLanguageID = 0;
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    /// InforThings is a list of name and number pairs; a VantorScene loads its scene data now.
    void ReadColumns(const CRowReader& row);
    /// The place's name in the chosen language, where its row gives a text for it, else as the row writes it.
    std::string Name() const;
    /// What the map tells of the place, in the chosen language.
    std::string Desc() const;

    int nID = 0;
    int nSpawnPointID = 0;  ///< Where a traveller arrives.
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szVantorScene;  ///< The engine scene to load.
    int nBelongScene = 0;
    std::shared_ptr<const CSceneData> pSceneData;  ///< Null when the scene has no data asset.
    std::vector<int> listDropMaterialList;
    float fCameraSizeMax = 0;
    std::vector<sInfoThings> listInforThings;
    float fSmallmapScale = 1;
    std::string szImg_Scene;
    eGoOutUIEnum eGoOutUI = eGoOutUIEnum::Information;
    int nConditionShow = 0;
    int nConditionHide = 0;
    engine::OrderedMap<int, int> dicBuilding;  ///< Building to how many of it may stand here.
    int nStringBtnText = 0;
    std::string szStringBtnText;
    bool bUseCaptureTeamate = false;
    int nLimitCaptureTeamate = 0;
    bool bCannotSpawnHire = false;
    bool bCannotSpawnTeamate = false;
    bool bHideHomeButton = false;
    bool bHideWorkerButton = false;
    bool bHideNightDisplay = false;
};

/// Something to be done in a place, as the world map lists it.
struct sSceneEventConfig {
    using Loader = CSceneEventConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szIcon;
    int nBelongScene = 0;
    int nConditionShow = 0;
    int nConditionFinish = 0;
    int nConditionUnlock = 0;
    bool bIsHide = false;  ///< Listed only once it is finished.
    int nStringReward = 0;
    std::string szStringReward;
    int nRewardMaterialID = 0;  ///< Shown in place of the reward text unless 0.
};

/// An entry of a place's guide.
struct sSceneManualConfig {
    void ReadColumns(const CRowReader& row);

    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
    std::string szIcon;
    int nDropID = 0;
};

/// An entry of the two-player mode.
struct sLanConfig {
    using Loader = CLanConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nSceneID = 0;
    std::string szIcon;
};

/// The scenes and the two-player entries by id, the entries in ascending order; a lookup of an id that is not there
/// gives null.
class CSceneConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Scene, sSceneConfig> {};
class CLanConfigLoader final : public CSortedConfigLoader<eGameConfigType::LAN, sLanConfig> {};

/// The events of the scenes by id, and those that belong to one scene.
class CSceneEventConfigLoader final : public CKeyedConfigLoader<eGameConfigType::SceneEvent, sSceneEventConfig> {
public:
    /// In the table's order; empty for a scene without events.
    ConfigList<sSceneEventConfig> GetConfigList(int nSceneID) const {
        return Select(&sSceneEventConfig::nBelongScene, nSceneID);
    }
};

/// Lists its entries by scene; one row may name several scenes.
class CSceneManualConfigLoader final : public CListConfigLoader<eGameConfigType::SceneManual, sSceneManualConfig> {
    void ReadRow(const CRowReader& row) override;
};
