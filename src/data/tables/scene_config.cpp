/*
 * Turns rows of the scene, scene event, guide and two-player tables into records, copying cells
 * into fields by column name. A text is kept as a number and a wording side by side, and the
 * choice between them is left to TableText at the time of asking. Reading a scene row can also
 * load an asset, so filling that table costs more than parsing. Guide rows are filed under scene
 * ids, which the record itself does not hold.
 */
#include "data/tables/scene_config.h"

#include "core/asset_mgr.h"
#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "data/scene_data.h"

namespace {

std::shared_ptr<const CSceneData> LoadSceneData(std::string_view szScene) {
    const auto pHandle = CAssetMgr::Instance().Load<CSceneData>(CSceneData::AssetKey(szScene));
    // Taken before the unload below: this shared pointer is what keeps the data alive for the
    // record once the handle is let go.
    auto pData = pHandle->As<CSceneData>();
    // The row keeps the data, which is read out of its bundle; the scene's bundle is let go, rather than held open for
    // the rest of the game for every place listed.
    pHandle->Unload();
    return pData;
}

}  // namespace

std::string sSceneConfig::Name() const {
    return TableText(nStringName, szStringName);
}

std::string sSceneConfig::Desc() const {
    return TableText(nStringDesc, szStringDesc);
}

void sSceneConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("SpawnPointID", nSpawnPointID);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("BelongScene", nBelongScene);
    row.Column("DropMaterialList", listDropMaterialList);
    row.Column("CameraSizeMax", fCameraSizeMax);
    // Each entry is cut into two parts, the icon and then a language id, so an entry of "a" and 12
    // becomes {"a", 12}. Entries are appended in the order of the cell.
    for (const auto& szEntry : row.Entries("InforThings")) {
        const auto listPart = row.Parts(szEntry, 2);
        listInforThings.push_back({listPart[0], row.ToInt(listPart[1])});
    }
    row.Column("SmallmapScale", fSmallmapScale);
    row.Column("Img_Scene", szImg_Scene);
    row.Column("UIEnum", eGoOutUI);
    row.Column("ConditionShow", nConditionShow);
    row.Column("ConditionHide", nConditionHide);
    row.Column("VantorScene", szVantorScene);
    // Depends on the column read just above. An empty name skips the load and leaves pSceneData
    // null.
    if (!szVantorScene.empty()) pSceneData = LoadSceneData(szVantorScene);
    row.Column("Building", dicBuilding);
    row.Text("BtnText", nStringBtnText, szStringBtnText);
    row.Column("UseCaptureTeamate", bUseCaptureTeamate);
    row.Column("LimitCaptureTeamate", nLimitCaptureTeamate);
    row.Column("CannotSpawnHire", bCannotSpawnHire);
    // The quoted heading is what is looked up in the table, and it is spelled differently from the
    // field; renaming the field does not touch it.
    row.Column("CannotSpwanTeamate", bCannotSpawnTeamate);
    row.Column("HideHomeButton", bHideHomeButton);
    row.Column("HideWorkerButton", bHideWorkerButton);
    row.Column("HideNightDisplay", bHideNightDisplay);
}

void sSceneEventConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("Icon", szIcon);
    row.Column("BelongScene", nBelongScene);
    row.Column("ConditionShow", nConditionShow);
    row.Column("ConditionFinish", nConditionFinish);
    row.Column("ConditionUnlock", nConditionUnlock);
    row.Column("IsHide", bIsHide);
    row.Text("Reward", nStringReward, szStringReward);
    row.Column("RewardMaterialID", nRewardMaterialID);
}

void sSceneManualConfig::ReadColumns(const CRowReader& row) {
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("Icon", szIcon);
    row.Column("DropID", nDropID);
}

void sLanConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("SceneID", nSceneID);
    row.Column("Icon", szIcon);
}

// The scene ids are read into a local list, and one record is shared by every scene named. A row
// for scenes 3 and 5 puts the same pointer at the end of both lists; a row that names no scene is
// parsed but filed nowhere.
void CSceneManualConfigLoader::ReadRow(const CRowReader& row) {
    std::vector<int> listScene;
    row.Column("BelongScene", listScene);
    const auto pRecord = ReadRecord<sSceneManualConfig>(row);
    for (const int nSceneID : listScene) m_dicConfigs[nSceneID].push_back(pRecord);
}
