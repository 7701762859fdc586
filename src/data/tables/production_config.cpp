/*
 * Reads what farmland, furnaces and production buildings make and how long it takes, with
 * ReadOutput splitting each of the furnace's two output cells.
 */
#include "data/tables/production_config.h"

#include "data/row_reader.h"

namespace {

void ReadOutput(std::string_view szCell, sFurnaceConfig::sSplitItemConfig& output) {
    // An empty cell leaves the output untouched, which in a new record means nID 0 and so no
    // output. Otherwise the cell holds an id and then an amount: 2001 and 3 give nID 2001 and nNum
    // 3.
    if (szCell.empty()) return;
    const auto listPart = CRowReader::Parts(szCell, 2);
    output = {CRowReader::ToInt(listPart[0]), CRowReader::ToInt(listPart[1])};
}

}  // namespace

void sFarmlandConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialID", nMaterialID);
    row.Column("MakeTime", nMakeTime);
    row.Column("MakeMaterialID", nMakeMaterialID);
    row.Column("MakeNum", nMakeNum);
    row.Column("FertilizerList", listFertilizer);
    row.Column("Prefab_Input", szPrefab_Input);
    row.Column("Prefab_Output", szPrefab_Output);
}

void sFurnaceConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialID", nMaterialID);
    ReadOutput(row.Cell("Item_1"), pItem_1);
    ReadOutput(row.Cell("Item_2"), pItem_2);
    row.Column("MakeTime", nMakeTime);
}

void sProduceConfig::ReadColumns(const CRowReader& row) {
    row.Column("BuildingID", nBuildingID);
    row.Column("MaterialID", nMaterialID);
    row.Column("MakeTime", nMakeTime);
    row.Column("EffectEnum", nEffectEnum);
}
