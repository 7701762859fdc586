/*
 * Reads loot rows and rolls drops from them in two ways. A bundle rolls each of its entries
 * separately, so it can yield several materials or nothing. A group instead draws a single
 * alternative by weight and hands out all that this row lists, in fixed counts.
 */
#include "data/tables/drop_config.h"

#include "core/math_util.h"
#include "data/row_reader.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"

namespace {

constexpr int kEntriesPerRow = 6;

}  // namespace

void sDropConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    for (int n = 1; n <= kEntriesPerRow; ++n) {
        const std::string szMaterial = row.Numbered("Materiel", n);
        if (!row.Has(szMaterial)) continue;
        const auto listBound = engine::Split(row.Cell(row.Numbered("Num", n)), '+');
        const int nMin = row.ToInt(listBound[0]);
        const int nMax = listBound.size() > 1 ? row.ToInt(listBound[1]) : nMin;
        listDrop.push_back(
            {row.Int(szMaterial), std::min(nMin, nMax), std::max(nMin, nMax), row.Int(row.Numbered("Prop", n))});
    }
}

engine::OrderedMap<int, int> sDropConfig::CalculateDrop() const {
    engine::OrderedMap<int, int> dicDrop;
    for (const sDropNode& node : listDrop) {
        // The roll runs from 1 to 100, the upper bound being excluded, so a chance of 30 passes on
        // 1 to 30, 0 never passes and 100 always does.
        if (engine::RandomInt(1, 101) > node.nProp) continue;
        // The + 1 keeps nMax reachable: for 2 to 5, a roll of 0 to 3 is added to 2.
        const inte nCount = node.nMin + engine::RandomInt(0, node.nMax - node.nMin + 1);
        // Two entries that name the same material add up.
        dicDrop[node.nMaterialID] = dicDrop[node.nMaterialID] + nCount;
    }
    return dicDrop;
}

void sDropRandomConfig::ReadColumns(const CRowReader& row) {
    row.Column("Prop", nProp);
    for (int n = 1; n <= kEntriesPerRow; ++n) {
        const std::string szMaterial = row.Numbered("Materiel", n);
        // Unlike in a bundle's roll, a material repeated in the row keeps only its last count.
        if (row.Has(szMaterial)) dicDrop[row.Int(szMaterial)] = row.Int(row.Numbered("Num", n));
    }
}

engine::OrderedMap<int, int> CDropRandomConfigLoader::GetDropDic(int nGroupID) const {
    const auto pGroup = FindGroup(nGroupID);
    if (!pGroup) return {};
    std::vector<int> listWeight;
    for (const auto& pChoice : pGroup->listConfig) listWeight.push_back(pChoice->nProp);
    // listWeight was filled in listConfig's order, so the drawn index fits both.
    return pGroup->listConfig.at(CMathUtil::IndexFromRandomArray(listWeight))->dicDrop;
}
