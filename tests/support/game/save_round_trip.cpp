#include "support/game/save_round_trip.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <map>
#include <span>
#include <variant>

#include "combat/properties/prop_value.h"
#include "core/encrypt_helper.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/building_config.h"
#include "engine/base/files.h"
#include "engine/scene/scenes.h"
#include "save/db_schema.h"
#include "save/db_server.h"
#include "save/db_tables.h"
#include "story/fsm/fsm_part.h"
#include "world/scene_system.h"

using namespace DDBContent;

namespace {

/// One value of a row: a number, a text, or a list of numbers.
using Cell = std::variant<std::int64_t, std::string, std::vector<std::int64_t>>;
using Row = std::vector<Cell>;

/// A table as rows of cells, with the columns that tell its rows apart. A table of one row has no such columns.
struct sTable {
    std::string szName;
    std::vector<std::string> listColumn;
    std::size_t nKeyColumns = 1;
    std::vector<Row> listRow;
};

/// What the game changes of its own accord between loading a save and writing the next one, judged with the whole
/// row as it was loaded.
struct sExemption {
    std::string_view szTable;
    std::string_view szColumn;
    bool (*allowed)(const sTable& table, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain);
};

std::int64_t Number(const Cell& cell) {
    return std::get<std::int64_t>(cell);
}

std::int64_t Column(const sTable& table, const Row& row, std::string_view szColumn) {
    const auto found = std::ranges::find(table.listColumn, szColumn);
    return Number(row.at(static_cast<std::size_t>(found - table.listColumn.begin())));
}

// The clock runs on from the saved time while she plays, and so do the buff's cycles and the work on a building's
// queue, which count by it; none of them runs back.
bool RanOn(const sTable&, const Row&, const Cell& loaded, const Cell& savedAgain) {
    return Number(savedAgain) >= Number(loaded);
}

// A place's story looks twice a second whether the task that it waits on is done, so a save made as the task ends
// holds the story a step behind: once loaded, the story takes that step by one of its own ways out of the state.
bool StoryMovedOn(const sTable&, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain) {
    for (const CFSMPart* pMachine : engine::Scenes::FindAll<CFSMPart>(engine::Inactive::Include)) {
        if (pMachine->GetCustomID() != Number(loadedRow[0])) continue;
        for (const CFSMState& state : pMachine->m_listState) {
            if (state.nStateID != Number(loaded)) continue;
            return std::ranges::any_of(state.listNextState,
                                       [&](const auto& way) { return way.nNextStateID == Number(savedAgain); });
        }
    }
    return false;
}

// A morning marks every place to be refreshed, the one she is in too; the place she comes to after loading is
// refreshed as she arrives, and its mark goes.
bool RefreshedOnArrival(const sTable&, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain) {
    const auto pScenes = Systems().sceneSystem;
    return pScenes && pScenes->GetCurSceneID() == Number(loadedRow[0]) && Number(loaded) == 1 &&
           Number(savedAgain) == 0;
}

// Out of a fight hit points mend as she plays, and hunger and mind run down with the clock; at home none of them
// turns the other way.
bool GaugeRanOn(const sTable& table, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain) {
    const std::int64_t nKey = Column(table, loadedRow, Field_Property_PropertyKey);
    if (nKey == DPropertyKey::hp_dangqian) return Number(savedAgain) >= Number(loaded);
    if (nKey == DPropertyKey::s_jie_cur || nKey == DPropertyKey::s_jingli_cur)
        return Number(savedAgain) <= Number(loaded);
    return false;
}

bool BurnsFuel(const sTable& table, const Row& row) {
    const auto pConfig = FindConfig<sBuildingConfig>(static_cast<int>(Column(table, row, Field_Building_ConfigID)));
    return pConfig && pConfig->nFuelMaterialID != 0;
}

// A furnace that was burning when the game saved lights a fresh unit of its fuel as it is loaded.
bool FreshFuelLit(const sTable& table, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain) {
    return Column(table, loadedRow, Field_Building_Working) != 0 && BurnsFuel(table, loadedRow) &&
           Number(savedAgain) == Number(loaded) - 1;
}

// And one that was saved burning with no fuel left is out once loaded.
bool WentOutWithoutFuel(const sTable& table, const Row& loadedRow, const Cell& loaded, const Cell& savedAgain) {
    return Column(table, loadedRow, Field_Building_FuelNum) == 0 && BurnsFuel(table, loadedRow) &&
           Number(loaded) != 0 && Number(savedAgain) == 0;
}

const sExemption kExemptions[] = {
    {Table_DBData, Field_DBData_GameTimeSecond, RanOn},
    {Table_Buff, Field_Buff_CurCycle, RanOn},
    {Table_BuildingInput, Field_BuildingInput_PassedGameTimeSecond, RanOn},
    {Table_StateObj, Field_StateObj_StateID, StoryMovedOn},
    {Table_Scene, Field_Scene_RefreshTag, RefreshedOnArrival},
    {Table_Property, Field_Property_PropertyValue, GaugeRanOn},
    {Table_Building, Field_Building_FuelNum, FreshFuelLit},
    {Table_Building, Field_Building_Working, WentOutWithoutFuel},
};

/// The columns, from the first, that name a row, where the first alone does not.
const std::map<std::string_view, std::size_t> kKeyColumns = {
    {Table_Property, 2}, {Table_Container, 2},     {Table_Buff, 2},           {Table_FSMTrigger, 2},
    {Table_Talent, 2},   {Table_BuildingInput, 2}, {Table_BuildingOutput, 2}, {Table_FurniturePoint, 2},
};

Cell CellOf(std::integral auto nValue) {
    return static_cast<std::int64_t>(nValue);
}

Cell CellOf(const std::string& szValue) {
    return szValue;
}

template <class Element>
Cell CellOf(const std::vector<Element>& list) {
    return std::vector<std::int64_t>(list.begin(), list.end());
}

Cell CellOf(const engine::OrderedMap<int, int>& dic) {
    std::vector<std::int64_t> list;
    for (const auto& [nKey, nValue] : dic) list.insert(list.end(), {nKey, nValue});
    return list;
}

std::string Show(const Cell& cell) {
    if (const auto* pNumber = std::get_if<std::int64_t>(&cell)) return std::to_string(*pNumber);
    if (const auto* pText = std::get_if<std::string>(&cell)) return fmt::format("\"{}\"", *pText);
    return fmt::format("[{}]", fmt::join(std::get<std::vector<std::int64_t>>(cell), " "));
}

template <class Record>
std::span<const Record> RowsOf(const std::vector<Record>& list) {
    return list;
}

template <class Record>
std::span<const Record> RowsOf(const std::optional<Record>& pNode) {
    return pNode ? std::span(&*pNode, 1) : std::span<const Record>();
}

std::vector<sTable> TablesOf(const sDBGameWorld& world) {
    std::vector<sTable> listTable;
    ForEachTable(world, [&](const char* szName, const auto& member, eTableRule eRule, auto... columns) {
        sTable& table = listTable.emplace_back(sTable{szName, {columns.szName...}});
        const bool bOneRow = eRule != eTableRule::Always && eRule != eTableRule::UnlessEmpty;
        const auto found = kKeyColumns.find(szName);
        table.nKeyColumns = bOneRow ? 0 : found != kKeyColumns.end() ? found->second : 1;
        for (const auto& row : RowsOf(member)) table.listRow.push_back({CellOf(row.*columns.pField)...});
    });
    return listTable;
}

const sExemption* ExemptionOf(std::string_view szTable, std::string_view szColumn) {
    for (const sExemption& exemption : kExemptions) {
        if (exemption.szTable == szTable && exemption.szColumn == szColumn) return &exemption;
    }
    return nullptr;
}

/// "Material [DBID 7]", or the table's name alone for a table of one row.
std::string KeyOf(const sTable& table, const Row& row) {
    if (table.nKeyColumns == 0) return table.szName;
    std::vector<std::string> listPart;
    for (std::size_t i = 0; i < table.nKeyColumns; ++i) {
        listPart.push_back(fmt::format("{} {}", table.listColumn[i], Show(row[i])));
    }
    return fmt::format("{} [{}]", table.szName, fmt::join(listPart, ", "));
}

std::string Describe(const sTable& table, const Row& row) {
    std::vector<std::string> listPart;
    for (std::size_t i = table.nKeyColumns; i < row.size(); ++i) {
        listPart.push_back(fmt::format("{} {}", table.listColumn[i], Show(row[i])));
    }
    return fmt::format("{}", fmt::join(listPart, ", "));
}

/// The columns that differ beyond what the game may change, as "column before -> after".
std::vector<std::string> ChangedColumns(const sTable& table, const Row& loaded, const Row& savedAgain) {
    std::vector<std::string> listChange;
    for (std::size_t i = table.nKeyColumns; i < loaded.size(); ++i) {
        if (loaded[i] == savedAgain[i]) continue;
        const sExemption* pExemption = ExemptionOf(table.szName, table.listColumn[i]);
        if (pExemption && pExemption->allowed(table, loaded, loaded[i], savedAgain[i])) continue;
        listChange.push_back(fmt::format("{} {} -> {}", table.listColumn[i], Show(loaded[i]), Show(savedAgain[i])));
    }
    return listChange;
}

/// The rows of each key of a table, in the two saves, with the keys in the order in which they first appear.
struct sRowsByKey {
    std::vector<std::string> listKey;
    std::map<std::string, std::array<std::vector<const Row*>, 2>> dicRows;

    void Add(const sTable& table, std::size_t nSave) {
        for (const Row& row : table.listRow) {
            std::string szKey = KeyOf(table, row);
            auto [found, bNew] = dicRows.try_emplace(szKey);
            if (bNew) listKey.push_back(std::move(szKey));
            found->second[nSave].push_back(&row);
        }
    }
};

/// Rows are matched by their key, and rows of one key in their order; rows of different keys may change places.
void CompareTable(const sTable& loaded, const sTable& savedAgain, std::vector<std::string>& listDifference) {
    sRowsByKey rows;
    rows.Add(loaded, 0);
    rows.Add(savedAgain, 1);
    for (const std::string& szKey : rows.listKey) {
        const auto& [listBefore, listAfter] = rows.dicRows[szKey];
        for (std::size_t i = 0; i < std::max(listBefore.size(), listAfter.size()); ++i) {
            if (i >= listAfter.size()) {
                listDifference.push_back(fmt::format("{}: lost ({})", szKey, Describe(loaded, *listBefore[i])));
            } else if (i >= listBefore.size()) {
                listDifference.push_back(fmt::format("{}: added ({})", szKey, Describe(loaded, *listAfter[i])));
            } else if (const auto listChange = ChangedColumns(loaded, *listBefore[i], *listAfter[i]);
                       !listChange.empty()) {
                listDifference.push_back(fmt::format("{}: {}", szKey, fmt::join(listChange, ", ")));
            }
        }
    }
}

}  // namespace

sDBGameWorld ReadTheSave() {
    const auto bytes = engine::ReadFile(CDBServer::GetDBFilePath());
    if (!bytes) throw std::runtime_error("the game has no save to read");
    return ReadDatabase(CEncryptHelper::Decode(*bytes, CEncryptHelper::ENCRYPT_HEAD_DB()));
}

std::vector<std::string> SaveRoundTripDifferences(const sDBGameWorld& loaded, const sDBGameWorld& savedAgain) {
    const std::vector<sTable> listBefore = TablesOf(loaded);
    const std::vector<sTable> listAfter = TablesOf(savedAgain);
    std::vector<std::string> listDifference;
    for (std::size_t i = 0; i < listBefore.size(); ++i) CompareTable(listBefore[i], listAfter[i], listDifference);
    return listDifference;
}
