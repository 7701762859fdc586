#include "check/table_check.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>

#include "check/table_links.h"
#include "data/config_loader.h"
#include "data/csv_node.h"
#include "data/language_mgr.h"
#include "data/row_reader.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/registry.h"

namespace check {
namespace {

using enum eGameConfigType;

/// The tables in which several rows share a key.
const std::set kGroupedTables = {Condition, Action,      DropRandom,      Army,       Talent, Boxing, PersonLibrary,
                                 Recovery,  SceneManual, BuildingUpgrade, TalentLimit};

/// The rows of `maker` that have one of these classes are exactly those that `filler` must complete.
struct Filling {
    eGameConfigType filler, maker;
    std::string_view classes;
};
constexpr Filling kFillings[] = {
    {Equipment, Materiel, "2+6"}, {Fertilizer, Materiel, "4"}, {Animal, Materiel, "5"}, {Tool, Materiel, "6"},
    {Mount, Materiel, "7"},       {Furniture, Materiel, "8"},  {Bait, Materiel, "9"},   {Worker, Unit, "3"},
};

/// Words of a table that no window shows, so that they need no text id of their own: the descriptions of creatures and
/// people (a worker's is shown, on hiring), of the player's characters and of the troops.
struct UnseenWords {
    eGameConfigType table;
    std::string_view column;
    std::string_view classes{};  ///< Only in the rows of these classes; none: in every row.
};
constexpr UnseenWords kUnseenWords[] = {
    {Unit, "Desc_Text", "1+2"}, {Character, "Desc_Text"}, {Army, "Name_Text"}, {Army, "Desc_Text"}};

/// The names that a plate shows over a creature, a person, a hired worker or the player's character.
struct ShownName {
    eGameConfigType table;
    std::string_view column;
};
constexpr ShownName kShownNames[] = {{Unit, "Name"}, {Character, "Name"}, {PersonLibrary, "Name"}};

/// Chinese letters, which an English game must not show: the lead bytes of the three-byte UTF-8 forms that hold them.
bool HasChineseLetters(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

/// What the first parameter of each use function names, if anything.
const std::map<std::string, std::optional<eGameConfigType>> kUseFunctions = {
    {"AddBuffCharacter", Buff},          {"AddHungryCharacter", {}},         {"AddMindCharacter", {}},
    {"AddTalentLevelCharacter", Talent}, {"UpgradeTalentCharacter", Talent}, {"UpgradeTalentLevelCharacter", Talent},
    {"OpenUI_Letter", Letter},
};

/// An empty kind cell reads as 0.
bool IsOneOf(std::string_view kind, std::string_view kinds) {
    return std::ranges::count(engine::Split(kinds, '+'), kind.empty() ? "0" : kind) > 0;
}

bool IsColumnOf(std::string_view column, std::string_view family) {
    if (!family.ends_with('_')) return column == family;
    return column.starts_with(family) && engine::ParseInt(column.substr(family.size()));
}

/// A packed table, which notes the columns that are asked for.
class PackedTable : public BaseCore::CCSVNode {
public:
    explicit PackedTable(eGameConfigType slot) : type(slot), file(GetTableFile(slot)) {
        if (!engine::HasAsset(file.szName)) return;
        engine::AssetEntry entry = engine::ContentEntry(file.szName);
        InitData(entry.bytes);
        info_ = std::move(entry.info);
        for (int row = 0; row < GetTotalRows(); ++row) {
            if (const auto key = Key(row)) firstRows.emplace(*key, row);
        }
    }

    using CCSVNode::GetValue;
    std::string_view GetValue(int row, std::string_view column) const override {
        asked.emplace(column);
        return CCSVNode::GetValue(row, column);
    }

    std::optional<int> Key(int row) const { return engine::ParseInt(GetValue(row, file.szKeyColumn)); }
    const engine::SourcePlace& Place(int row) const { return info_.At("rows").AsList().at(row).place; }

    eGameConfigType type;
    sTableFile file;
    std::map<int, int> firstRows;
    mutable std::set<std::string> asked;

private:
    engine::Value info_;
};

struct PackedTables {
    PackedTables() {
        for (int slot = 0; slot < static_cast<int>(End); ++slot) {
            const auto type = static_cast<eGameConfigType>(slot);
            if (!GetTableFile(type).szName.empty()) byType.try_emplace(type, type);
        }
    }

    std::map<eGameConfigType, PackedTable> byType;
};

const PackedTable& TableOf(eGameConfigType type) {
    return engine::Global<PackedTables>().byType.at(type);
}

class TableCheck {
public:
    Faults Run() {
        center_.Create();
        for (const auto& [type, table] : engine::Global<PackedTables>().byType) CheckTable(table);
        for (const Filling& filling : kFillings) CheckFilling(filling);
        CheckItemIcons();
        if (!absent_.empty())
            engine::LogWarning("The tables name {} things that do not exist: {}", absent_.size(),
                               fmt::join(absent_, " "));
        return faults_;
    }

private:
    void CheckTable(const PackedTable& table) {
        if (table.szHead.empty()) faults_.push_back(fmt::format("{}:0: there is no such table", table.file.szName));
        for (int row = 0; row < table.GetTotalRows(); ++row) {
            place_ = table.Place(row);
            if (!CheckLoading(table, row)) continue;
            for (const std::string& column : table.szHead) CheckCell(table, row, column);
        }
    }

    bool CheckLoading(const PackedTable& table, int row) {
        if (table.GetValue(row, table.file.szKeyColumn).empty())
            return Fail("the row has no {}", table.file.szKeyColumn);
        table.asked.clear();
        try {
            center_.GetConfigLoader(table.type)->AddRow(CRowReader(table, row));
        } catch (const CRowError& error) {
            return Fail("the row does not load: {}", error.what());
        }
        for (int column = 0; column < table.GetTotalComs(); ++column) {
            const std::string& name = table.szHead[column];
            if (!table.asked.contains(name) && !table.GetValue(row, column).empty())
                return Fail("nothing reads {} in this row", name);
        }
        if (kGroupedTables.contains(table.type)) return true;
        const int first = table.firstRows.at(*table.Key(row));
        return first == row || Fail("the row replaces that of {}", table.Place(first).ToString());
    }

    void CheckCell(const PackedTable& table, int row, const std::string& column) {
        const std::string cell(table.GetValue(row, column));
        if (cell.empty()) return;
        if (column == "UseFunc") CheckUseFunctions(cell);
        if (column.ends_with("_Text")) CheckTranslated(table, row, column, cell);
        if (std::ranges::any_of(
                kShownNames, [&](const ShownName& name) { return name.table == table.type && name.column == column; }))
            CheckShownName(column, cell);
        CheckAssetName(column, cell);
        for (const TableLink& link : TableLinks()) {
            if (link.from != table.type || !IsColumnOf(column, link.column)) continue;
            if (!link.kinds.empty() && !IsOneOf(table.GetValue(row, link.kindColumn), link.kinds)) continue;
            for (const auto& entry : engine::Split(cell, '+')) CheckId(column, engine::Split(entry, '=')[0], link.to);
        }
    }

    void CheckId(std::string_view column, std::string_view text, eGameConfigType target) {
        const auto id = engine::ParseInt(text);
        if (!id) {
            Fail("{}: '{}' is not an id", column, text);
        } else if (*id == 0 || (target == kTexts ? !Tr(*id).empty() : TableOf(target).firstRows.contains(*id))) {
            return;
        } else if (target == Avatar || target == AvatarResource) {
            absent_.insert(fmt::format("{}#{}", GetTableFile(target).szName, *id));
        } else {
            Fail("{}: there is no {} in {}", column, *id, target == kTexts ? "the texts" : GetTableFile(target).szName);
        }
    }

    /// Words in a table's own cell are what the game shows when the row names no text: in Chinese, they would stand
    /// untranslated in an English game.
    void CheckTranslated(const PackedTable& table, int row, std::string_view column, const std::string& cell) {
        if (!HasChineseLetters(cell)) return;
        const std::string_view idColumn = column.substr(0, column.size() - std::string_view("_Text").size());
        const auto id = engine::ParseInt(table.GetValue(row, idColumn));
        if (id && *id != 0) return;
        const bool bUnseen = std::ranges::any_of(kUnseenWords, [&](const UnseenWords& words) {
            return words.table == table.type && words.column == column &&
                   (words.classes.empty() || IsOneOf(table.GetValue(row, "Class"), words.classes));
        });
        if (!bUnseen) Fail("{}: '{}' has no text id in {}, and shows untranslated in English", column, cell, idColumn);
    }

    /// A name on a plate is shown in each of the game's languages: a text missing from one of them, or an English one
    /// in Chinese, would put the Chinese words on the plate of an English game.
    void CheckShownName(std::string_view column, const std::string& cell) {
        const auto id = engine::ParseInt(cell);
        if (!id || *id == 0) return;
        const std::vector<std::string>& texts = CLanguageMgr::Instance().GetStringInEveryLanguage(*id);
        if (texts.size() < 3 || std::ranges::any_of(texts, &std::string::empty)) {
            Fail("{}: the name {} on a plate lacks its words in one of the three languages", column, *id);
        } else if (HasChineseLetters(texts.back())) {
            Fail("{}: the name {} on a plate is '{}' in English", column, *id, texts.back());
        }
    }

    void CheckAssetName(std::string_view column, const std::string& cell) {
        if (engine::HasAsset(cell)) return;
        if (cell.ends_with(".png") || column.starts_with("Icon")) {
            Fail("{}: there is no picture '{}'", column, cell);
        } else if (cell.ends_with(".prefab") || cell.ends_with(".mp3") || cell.ends_with(".scene")) {
            absent_.insert(cell);
        }
    }

    void CheckUseFunctions(std::string_view cell) {
        for (const auto& entry : engine::Split(cell, '|')) {
            const auto parts = engine::Split(entry, '=');
            const auto function = kUseFunctions.find(parts[0]);
            if (parts.size() != 2 || function == kUseFunctions.end()) {
                Fail("UseFunc: '{}' is not a known function with its parameters", entry);
            } else if (function->second) {
                CheckId(parts[0], engine::Split(parts[1], '+')[0], *function->second);
            }
        }
    }

    /// A player tells items apart by their pictures, so no two share one.
    void CheckItemIcons() {
        const PackedTable& items = TableOf(Materiel);
        std::map<std::string, int> firstOfIcon;
        for (const auto& [id, row] : items.firstRows) {
            place_ = items.Place(row);
            const std::string icon(items.GetValue(row, "Icon"));
            if (icon.empty()) continue;
            const auto [first, isNew] = firstOfIcon.try_emplace(icon, id);
            if (!isNew) Fail("item {} has the icon '{}' of item {}", id, icon, first->second);
        }
    }

    void CheckFilling(const Filling& filling) {
        const PackedTable& maker = TableOf(filling.maker);
        for (const auto& [id, row] : maker.firstRows) {
            place_ = maker.Place(row);
            const PackedTable& filler = TableOf(filling.filler);
            if (IsOneOf(maker.GetValue(row, "Class"), filling.classes) && !filler.firstRows.contains(id)) {
                Fail("a row of this class needs one in {}", filler.file.szName);
            }
        }
    }

    /// Always false, for the steps that stop at a fault.
    template <class... Args>
    bool Fail(fmt::format_string<Args...> reason, Args&&... args) {
        faults_.emplace_back(engine::ContentError(place_, fmt::format(reason, std::forward<Args>(args)...)).what());
        return false;
    }

    /// Its own tables, because every row is read into them a second time.
    CGameDataCenter center_;
    engine::SourcePlace place_;
    Faults faults_;
    std::set<std::string> absent_;
};

}  // namespace

void AddTableIdKinds() {
    for (const auto& [type, table] : engine::Global<PackedTables>().byType) {
        const std::string_view name = table.file.szName;
        engine::Registry::Shared().AddIdKind(
            std::string(name.substr(0, name.find('.'))),
            [&ids = table.firstRows](const engine::Value& id) { return ids.contains(id.AsInt()); });
    }
}

Faults CheckTables() {
    return TableCheck().Run();
}

}  // namespace check
