/*
 * Turns a game world into JSON text a person can read, turns that text back into a world, and
 * lists how the story of two worlds differs. Both directions walk the tables through ForEachTable,
 * with ValueOf and Fill as opposite halves for one column, so a type stored in a column needs
 * both. Reading is strict about names and kinds: errors travel up as exceptions, and each level
 * puts its file, table or column name in front. The comparison goes another way, reducing each
 * world to a set of short sentences and comparing the sets. Its machine states are judged against
 * the ways gathered by WaysOfTheStoriesHere, which have to be collected while the wanted story
 * machines can be found in the scenes.
 */
#include "story_saves.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/encrypt_helper.h"
#include "data/config_loader.h"
#include "data/tables/material_config.h"
#include "engine/base/files.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "save/db_schema.h"
#include "save/db_server.h"
#include "save/save_disk.h"
#include "save/save_folder.h"
#include "story/fsm/fsm_part.h"

using namespace DDBContent;

namespace {

/// Tables and columns keep the order in which the save lists them.
using Json = nlohmann::ordered_json;
using IntMap = engine::OrderedMap<int, int>;

constexpr char kClockKey[] = "clockAtTheFirstStart";
constexpr char kSaveKey[] = "save";

// Takes bool too, which becomes true or false in the JSON and not 1 or 0; the bool overload of
// Fill relies on that.
Json ValueOf(std::integral auto nValue) {
    return nValue;
}

Json ValueOf(const std::string& szValue) {
    return szValue;
}

template <class Element>
Json ValueOf(const std::vector<Element>& list) {
    // Starting from an explicit array makes an empty list come out as [], where a default Json
    // would be null and Fill would refuse it as no list.
    Json array = Json::array();
    for (const Element& element : list) array.push_back(element);
    return array;
}

/// Pairs, in their order.
Json ValueOf(const IntMap& dic) {
    Json array = Json::array();
    for (const auto& [nKey, nValue] : dic) array.push_back(Json::array({nKey, nValue}));
    return array;
}

// Being no template, this overload wins over the integral one for bool, for which std::in_range
// may not be used.
void Fill(const Json& value, bool& bValue) {
    if (!value.is_boolean()) throw std::runtime_error(fmt::format("{} is not true or false", value.dump()));
    bValue = value.get<bool>();
}

template <std::integral Number>
void Fill(const Json& value, Number& nValue) {
    // The parser stores a number without a minus sign as unsigned, so a 64-bit id above the signed
    // maximum can only get through by this branch. A negative one such as -5 goes to the signed
    // branch below.
    if (value.is_number_unsigned() && std::in_range<Number>(value.get<std::uint64_t>())) {
        nValue = static_cast<Number>(value.get<std::uint64_t>());
        return;
    }
    if (value.is_number_integer() && std::in_range<Number>(value.get<std::int64_t>())) {
        nValue = static_cast<Number>(value.get<std::int64_t>());
        return;
    }
    // A number written with a fraction ends here even if it is whole: 1.0 is parsed as floating
    // point and neither branch takes it.
    throw std::runtime_error(fmt::format("{} is not a whole number in range", value.dump()));
}

void Fill(const Json& value, std::string& szValue) {
    if (!value.is_string()) throw std::runtime_error(fmt::format("{} is not a text", value.dump()));
    szValue = value.get<std::string>();
}

template <class Element>
void Fill(const Json& value, std::vector<Element>& list) {
    if (!value.is_array()) throw std::runtime_error(fmt::format("{} is not a list", value.dump()));
    list.clear();
    // The element is added first and then filled in place. The Fill overloads for the element
    // types have to be declared above this template, since plain lookup from here does not see
    // later ones.
    for (const Json& element : value) Fill(element, list.emplace_back());
}

void Fill(const Json& value, IntMap& dic) {
    if (!value.is_array()) throw std::runtime_error(fmt::format("{} is not a list of pairs", value.dump()));
    // Starts from an empty map, so [[3,1],[5,2]] gives just 3 to 1 and 5 to 2, whatever dic held
    // before.
    dic = {};
    for (const Json& pair : value) {
        if (!pair.is_array() || pair.size() != 2)
            throw std::runtime_error(fmt::format("{} is not a pair", pair.dump()));
        int nKey = 0;
        Fill(pair[0], nKey);
        Fill(pair[1], dic[nKey]);
    }
}

template <class Row>
std::span<const Row> RowsOf(const std::vector<Row>& list) {
    return list;
}

template <class Row>
std::span<const Row> RowsOf(const std::optional<Row>& pNode) {
    // The span points into the optional itself and is valid only as long as that row stays. An
    // empty optional gives no rows, so its table is written as [] and read back as empty.
    return pNode ? std::span(&*pNode, 1) : std::span<const Row>();
}

template <class Row>
void ResetRows(std::vector<Row>& list, std::size_t) {
    list.clear();
}

/// A table of one row holds none or that one.
template <class Row>
void ResetRows(std::optional<Row>& pNode, std::size_t nRows) {
    // Has to be checked before any row is read, because NextRow on an optional replaces the row
    // before it and only the last would remain.
    if (nRows > 1) throw std::runtime_error(fmt::format("{} rows where the save has one", nRows));
    pNode.reset();
}

template <class Row>
Row& NextRow(std::vector<Row>& list) {
    return list.emplace_back();
}

template <class Row>
Row& NextRow(std::optional<Row>& pNode) {
    return pNode.emplace();
}

Json SaveJson(const sDBGameWorld& world) {
    Json tables = Json::object();
    ForEachTable(world, [&](const char* szName, const auto& member, eTableRule, auto... columns) {
        // An ordered_json object keeps its entries in a vector, so adding a table can move the
        // earlier ones. The reference is good only because it is dropped before the next table is
        // added.
        Json& rows = tables[szName] = Json::array();
        for (const auto& row : RowsOf(member)) {
            Json& line = rows.emplace_back(Json::object());
            ((line[columns.szName] = ValueOf(row.*columns.pField)), ...);
        }
    });
    return tables;
}

/// One column of a row, if the row has it.
template <class Row, class Field>
void FillColumn(const Json& line, Row& row, const sColumn<Row, Field>& column, std::size_t& nFound) {
    const auto found = line.find(column.szName);
    // A column the text leaves out is no error: the row keeps the value it was created with, and
    // nFound does not grow.
    if (found == line.end()) return;
    ++nFound;
    try {
        Fill(*found, row.*column.pField);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", column.szName, error.what()));
    }
}

sDBGameWorld WorldOf(const Json& tables) {
    if (!tables.is_object()) throw std::runtime_error("the save is not a set of tables");
    sDBGameWorld world;
    // Counts the tables found by name; comparing it with the size of the object at the end reveals
    // a foreign name without a separate list of known ones.
    std::size_t nKnownTables = 0;
    ForEachTable(world, [&](const char* szName, auto& member, eTableRule, auto... columns) {
        const auto found = tables.find(szName);
        if (found == tables.end()) return;
        ++nKnownTables;
        // Thrown outside the try below, so it names the table itself and does not get the name put
        // in front a second time.
        if (!found->is_array()) throw std::runtime_error(fmt::format("the table {} is not a list of rows", szName));
        try {
            ResetRows(member, found->size());
            for (const Json& line : *found) {
                if (!line.is_object()) throw std::runtime_error(fmt::format("{} is not a row", line.dump()));
                auto& row = NextRow(member);
                std::size_t nFound = 0;
                (FillColumn(line, row, columns, nFound), ...);
                // Each known column found has been counted once, so a row with three keys of which
                // two are known gives 2 against 3 and is refused. Missing columns pass, unknown
                // ones do not.
                if (nFound != line.size())
                    throw std::runtime_error(fmt::format("{} has a column unknown", line.dump()));
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", szName, error.what()));
        }
    });
    if (nKnownTables != tables.size()) throw std::runtime_error("the save has a table that the game does not know");
    return world;
}

/// Whether anything within it is an object, which then wants lines of its own.
bool HoldsRows(const Json& value) {
    return value.is_object() || (value.is_array() && std::ranges::any_of(value, HoldsRows));
}

/// A row on one line; what holds rows, a line for each of its parts.
void Print(const Json& value, std::string& szOut, int nDepth) {
    // An object may contain lists of plain values and still fit one line, as {"a":1,"b":[1,2]}
    // does. An array is split as soon as an object sits anywhere in it, so [{"a":1}] gets a line
    // for its row.
    const bool bOneLine = value.is_object() ? std::ranges::none_of(value, HoldsRows) : !HoldsRows(value);
    if (bOneLine || value.empty()) {
        szOut += value.dump();
        return;
    }
    const std::string szIndent(static_cast<std::size_t>(2 * (nDepth + 1)), ' ');
    szOut += value.is_object() ? "{\n" : "[\n";
    bool bFirst = true;
    for (const auto& [szKey, part] : value.items()) {
        // The comma goes before each part except the first, so none trails after the last, which
        // JSON would not allow.
        if (!std::exchange(bFirst, false)) szOut += ",\n";
        szOut += szIndent;
        // For an array, items() gives the index as key, which must not be printed. Dumping the key
        // as a Json adds the quotes and escapes.
        if (value.is_object()) szOut += Json(szKey).dump() + ": ";
        Print(part, szOut, nDepth + 1);
    }
    szOut += "\n" + std::string(static_cast<std::size_t>(2 * nDepth), ' ') + (value.is_object() ? "}" : "]");
}

bool IsStoryItem(int nConfigID) {
    const auto pConfig = FindConfig<sMaterialConfig>(nConfigID);
    return pConfig && pConfig->eType == sMaterialConfig::eMaterialType::Task;
}

/// What the story rests on, a line for each fact.
std::set<std::string> StoryOf(const sDBGameWorld& world) {
    // A set holds a fact once, so two workers with the same nConfigID count as one, and amounts
    // play no part in the comparison.
    std::set<std::string> setFact;
    if (world.pNode_Task) {
        for (const int nTask : world.pNode_Task->listTaskAccept) setFact.insert(fmt::format("task {} taken", nTask));
        for (const int nTask : world.pNode_Task->listTaskFinish) setFact.insert(fmt::format("task {} done", nTask));
    }
    for (const sDBNode_Building& building : world.list_Building)
        setFact.insert(fmt::format("building {} on plot {} of place {}", building.nConfigID, building.nPointID,
                                   building.nSceneID));
    for (const sDBNode_Worker& worker : world.list_Worker) setFact.insert(fmt::format("worker {}", worker.nConfigID));
    for (const sDBNode_Scene& scene : world.list_Scene)
        if (scene.bOwn) setFact.insert(fmt::format("place {} won", scene.nSceneID));
    // Containers name their contents by DBID, while the facts speak of nConfigID, so two saves
    // that number the same things differently still agree.
    std::map<std::uint64_t, int> dicConfigOf;
    for (const sDBNode_Material& material : world.list_Material) dicConfigOf[material.DBID] = material.nConfigID;
    for (const sDBNode_Container& container : world.list_Container) {
        const auto eType = static_cast<eContainerTypeEnum>(container.eContainerType);
        for (const std::uint64_t nDBID : container.listDBID) {
            // A DBID without a material row yields 0 here, and a worn one is then reported as
            // "wears 0".
            const int nConfigID = dicConfigOf[nDBID];
            if (eType == eContainerTypeEnum::Equipment) {
                setFact.insert(fmt::format("{} wears {}", container.nCustomID, nConfigID));
            } else if (eType == eContainerTypeEnum::Map) {
                setFact.insert(fmt::format("{} has the map {}", container.nCustomID, nConfigID));
            } else if (eType == eContainerTypeEnum::Bag && IsStoryItem(nConfigID)) {
                setFact.insert(fmt::format("{} carries {}", container.nCustomID, nConfigID));
            }
        }
    }
    return setFact;
}

std::map<int, int> StatesOf(const sDBGameWorld& world) {
    std::map<int, int> dicState;
    for (const sDBNode_StateObj& machine : world.list_StateObj) dicState[machine.nCustomID] = machine.nStateID;
    return dicState;
}

/// The story machines' states as facts, where the two saves differ beyond a machine that stands a step apart.
void MachineFacts(const sDBGameWorld& expected, const sDBGameWorld& actual, const StoryWays& ways,
                  std::set<std::string>& setExpected, std::set<std::string>& setActual) {
    const std::map<int, int> dicExpected = StatesOf(expected);
    const std::map<int, int> dicActual = StatesOf(actual);
    // A step counts in either direction. With the ways 1 to 2 and 2 to 3, the states 1 and 2 are a
    // step apart, but 1 and 3 are not. A machine without an entry in ways has to match exactly.
    const auto stepApart = [&](int nCustomID, int nOne, int nOther) {
        const auto found = ways.find(nCustomID);
        return found != ways.end() &&
               (found->second.contains({nOne, nOther}) || found->second.contains({nOther, nOne}));
    };
    // The test gives the same answer from both sides, so a machine a step apart is left out of
    // both sets; leaving it out of one alone would itself show up as a difference. A machine that
    // only one save has is always entered.
    for (const auto& [nCustomID, nState] : dicExpected) {
        const auto other = dicActual.find(nCustomID);
        if (other != dicActual.end() && stepApart(nCustomID, nState, other->second)) continue;
        setExpected.insert(fmt::format("story {} in state {}", nCustomID, nState));
    }
    for (const auto& [nCustomID, nState] : dicActual) {
        const auto other = dicExpected.find(nCustomID);
        if (other != dicExpected.end() && stepApart(nCustomID, nState, other->second)) continue;
        setActual.insert(fmt::format("story {} in state {}", nCustomID, nState));
    }
}

}  // namespace

// Collects the direct transitions of each machine found, including inactive ones. Machines sharing
// a custom ID pool their ways in one set.
StoryWays WaysOfTheStoriesHere() {
    StoryWays ways;
    for (const CFSMPart* pMachine : engine::Scenes::FindAll<CFSMPart>(engine::Inactive::Include)) {
        auto& setWay = ways[pMachine->GetCustomID()];
        for (const CFSMState& state : pMachine->m_listState)
            for (const auto& way : state.listNextState) setWay.insert({state.nStateID, way.nNextStateID});
    }
    return ways;
}

// An empty result means the stories agree. Lost facts come before new ones, each group sorted as
// text, so task 10 precedes task 9. A machine that moved more than a step gives two lines, its old
// state and its new one.
std::vector<std::string> StoryDifferences(const sDBGameWorld& expected, const sDBGameWorld& actual,
                                          const StoryWays& ways) {
    std::set<std::string> setExpected = StoryOf(expected);
    std::set<std::string> setActual = StoryOf(actual);
    MachineFacts(expected, actual, ways, setExpected, setActual);
    std::vector<std::string> listDifference;
    for (const std::string& szFact : setExpected)
        if (!setActual.contains(szFact)) listDifference.push_back("not so any more: " + szFact);
    for (const std::string& szFact : setActual)
        if (!setExpected.contains(szFact)) listDifference.push_back("so now: " + szFact);
    return listDifference;
}

std::string KeptSaveText(const sKeptSave& kept) {
    Json document = Json::object();
    document[kClockKey] = kept.nClockAtTheFirstStart;
    document[kSaveKey] = SaveJson(kept.world);
    std::string szText;
    Print(document, szText, 0);
    return szText + "\n";
}

sKeptSave ReadKeptSaveText(std::string_view text) {
    const Json document = Json::parse(text);
    // The size together with both keys rules out anything further. It must come before the lookups
    // below, as operator[] on a const Json requires the key to exist.
    if (!document.is_object() || document.size() != 2 || !document.contains(kClockKey) || !document.contains(kSaveKey))
        throw std::runtime_error(
            fmt::format("a kept save holds \"{}\" and \"{}\", and nothing else", kClockKey, kSaveKey));
    sKeptSave kept;
    Fill(document[kClockKey], kept.nClockAtTheFirstStart);
    kept.world = WorldOf(document[kSaveKey]);
    return kept;
}

sKeptSave ReadKeptSave(const std::filesystem::path& file) {
    const auto text = engine::ReadFile(file);
    if (!text) throw std::runtime_error(fmt::format("there is no kept save {}", file.string()));
    try {
        // Parse errors and refused tables alike get the path in front, so a message reads from
        // file to table to column to reason.
        return ReadKeptSaveText(*text);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

void WriteKeptSave(const std::filesystem::path& file, const sKeptSave& kept) {
    // The whole text is built before ReplaceFile is called, so an exception while building it
    // leaves the file as it was.
    if (!engine::ReplaceFile(file, KeptSaveText(kept)))
        throw std::runtime_error(fmt::format("{} cannot be written", file.string()));
}

// Writes to the folder CDBServer names, the place of the game's own save. It takes the world
// alone, so whoever needs nClockAtTheFirstStart has to carry it over from sKeptSave separately.
void PutAsTheSave(const sDBGameWorld& world) {
    CSaveFolder(CDBServer::GetDBFolderPath(), CEncryptHelper::ENCRYPT_HEAD_DB(), std::make_shared<CSaveDisk>())
        .Write(world);
}
