/*
 * Builds the records for making, dismantling, refitting, buying back and default equipment,
 * largely from numbered columns. ReadItems collects item and count pairs for three of them, and
 * each caller decides how repeats combine: the two recipe records keep the last count, while
 * dismantling adds them up. Two loaders override ReadRow to check a row before a record is made
 * from it.
 */
#include "data/tables/crafting_config.h"

#include "data/language_mgr.h"
#include "data/row_reader.h"

namespace {

/// The pairs "Item_n" and "Num_n" in which both cells are filled.
std::vector<std::pair<int, int>> ReadItems(const CRowReader& row, int nFirst, int nLast) {
    std::vector<std::pair<int, int>> listItem;
    for (int n = nFirst; n <= nLast; ++n) {
        const std::string szItem = row.Numbered("Item", n);
        const std::string szNum = row.Numbered("Num", n);
        // A gap does not end the scan: if "Num_2" is empty, pair 2 is skipped and pair 3 is still
        // read.
        if (row.Has(szItem) && row.Has(szNum)) listItem.emplace_back(row.Int(szItem), row.Int(szNum));
    }
    return listItem;
}

}  // namespace

void sMakeConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialID", nMaterialID);
    row.Column("BuildingID", nBuildingID);
    row.Column("MakeEnum", nMakeEnum);
    row.Column("DependentPart", nDependentPart);
    row.Column("ShowAddButton", bShowAddButton);
    row.Column("MakeTime", fMakeTime);
    row.Column("Sound", szSound);
    for (const auto& [nItem, nNum] : ReadItems(row, 1, 5)) dicItems[nItem] = nNum;
}

void sMakeOverrideConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialID", nMaterialID);
    row.Column("MakeTime", fMakeTime);
    for (const auto& [nItem, nNum] : ReadItems(row, 1, 4)) dicItems[nItem] = nNum;
}

void sDismantleConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialId", nMaterialID);
    // Item 7 listed with 2 and again with 3 gives back 5; plain assignment would keep only the 3.
    for (const auto& [nItem, nNum] : ReadItems(row, 0, 5)) dicMaterial[nItem] = inte(dicMaterial[nItem]) + nNum;
}

void sRefitConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nMaterialID);
    // Slots must be numbered without gaps: with 1, 2 and 4 filled, the loop stops at 3 and slot 4
    // is not read.
    for (int n = 1; row.Has(row.Numbered("SlotItem", n)); ++n) {
        sRefitSlotNode& slot = listNode.emplace_back();
        row.Column(row.Numbered("SlotItem", n), slot.listItems);
        row.Column(row.Numbered("SlotImg", n), slot.szImg_Icon);
        row.Column(row.Numbered("SlotName", n), slot.nStringName);
        row.Markup(row.Numbered("SlotNameText", n), slot.szStringName);
    }
}

void sRecoveryConfig::ReadColumns(const CRowReader& row) {
    row.Column("MaterialId", nMaterialID);
    row.Column("Price", nPrice);
}

void sDefaultWeaponConfig::ReadColumns(const CRowReader& row) {
    using eEquipPart = sEquipmentConfig::eEquipPart;
    row.Column("CustomID", nCustomID);
    for (int n = 0; n < static_cast<int>(eEquipPart::End); ++n) {
        // The subscript creates the entry even when the cell is empty, which is what gives every
        // slot a value. The slot's enumeration value is also its column number, so renumbering
        // eEquipPart would shift the columns.
        row.Column(row.Numbered("Equipment", n), dicEquipment[static_cast<eEquipPart>(n)]);
    }
}

std::string CMakeConfigLoader::GetEnumString(int nMakeEnum) const {
    // Maps a category to a text id: 3 gives 4453, which Tr then puts into words.
    static const engine::OrderedMap<int, int> kCategoryNames = {{2, 4452}, {3, 4453}, {4, 4454}};
    return Tr(kCategoryNames.GetOr(nMakeEnum));
}

void CRecoveryConfigLoader::ReadRow(const CRowReader& row) {
    const int nGroupID = ReadKey(row);
    if (!row.Has("MaterialId")) return;
    // Read before the subscript below, so that a row that throws does not leave an empty list for
    // its group.
    auto pRecord = ReadRecord<sRecoveryConfig>(row);
    m_dicConfigs[nGroupID].push_back(std::move(pRecord));
}

void CDefaultWeaponConfigLoader::ReadRow(const CRowReader& row) {
    if (ReadKey(row) != 0) CKeyedConfigLoader::ReadRow(row);
}
