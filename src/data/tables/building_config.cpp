/*
 * Maps the columns of the building, upgrade, rent and sale tables onto their records. Conditions,
 * materials and scenes are stored as plain numbers, with no lookup while the row is read.
 */
#include "data/tables/building_config.h"

#include "data/row_reader.h"

void sBuildingConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("Class", eClass);
    // Left unparsed, since the class decides its form: for Sale, "2+600" is shop kind 2 with 600
    // game seconds between sales.
    row.Column("Param", szParam);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("Icon", szIcon);
    row.Column("Condition", nCondition);
    row.Column("DependenBlueprint", nDependenBlueprint);
    row.Column("Prefab", szPrefab);
    row.Column("WorkingInputNum", nWorkingInputNum);
    row.Column("FuelMaterialID", nFuelMaterialID);
    // A value of 20 makes one unit last 20 × 30 = 600 game seconds; an empty cell leaves 0, which
    // means no fuel.
    row.Column("FuelKeepTime", nFuelKeepTime);
    row.Column("WorkerEnum", nWorkerEnum);
}

void sBuildingUpgradeConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("Level", nLevel);
    row.Column("Condition", nCondition);
    row.Text("UpgradeDesc", nStringUpgradeDesc, szStringUpgradeDesc);
    // A total over level 0, not a step: with 2 base slots and rows of 1 and 3, the second level
    // has 2 + 3 = 5 slots, not 6.
    row.Column("AddInput", nAddInput);
}

void sRentConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("BindScene", nBindScene);
    row.Column("RentValue", nRentValue);
    row.Column("NeedWorker", bNeedWorker);
}

void sBuildingSaleConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nMaterialID);
    row.Column("Enum", nEnum);
    row.Column("Price", nPrice);
}

void sSaleConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nMaterialID);
    row.Column("Price", nPrice);
    row.Column("HidePrice", bHidePrice);
    row.Column("NumberMin", nNumberMin);
    row.Column("NumberMax", nNumberMax);
    row.Column("RandomReply", listRandomReply);
}
