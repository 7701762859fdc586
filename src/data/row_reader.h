#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/inte.h"
#include "engine/base/ordered_map.h"

namespace BaseCore {
class ICSVFileNode;
}

/// A cell that does not convert. It costs the table its row.
class CRowError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One row of a table, read column by column into the fields of a record. The field's type says how its cell
/// converts; an empty or missing cell leaves the field alone, and a cell that does not convert throws a CRowError.
class CRowReader {
public:
    CRowReader(const BaseCore::ICSVFileNode& node, int nRow) : m_Node(node), m_nRow(nRow) {}

    /// The cell as written; empty for an empty cell or a column that the table lacks. Good while the table lives.
    std::string_view Cell(std::string_view szColumn) const;
    bool Has(std::string_view szColumn) const { return !Cell(szColumn).empty(); }
    /// An integer that must be there.
    int Int(std::string_view szColumn) const { return ToInt(Cell(szColumn)); }

    /// Numbers by the strict parser.
    void Column(std::string_view szColumn, int& nField) const;
    void Column(std::string_view szColumn, inte& nField) const;
    void Column(std::string_view szColumn, float& fField) const;
    /// True for 1 alone.
    void Column(std::string_view szColumn, bool& bField) const;
    /// A name, unchanged.
    void Column(std::string_view szColumn, std::string& szField) const;
    /// "1+2", appended.
    void Column(std::string_view szColumn, std::vector<int>& listField) const;
    /// "1=5+2=7", merged in.
    void Column(std::string_view szColumn, engine::OrderedMap<int, int>& dicField) const;
    /// Any integer, whether or not the enumeration names it.
    template <class TEnum>
        requires std::is_enum_v<TEnum>
    void Column(std::string_view szColumn, TEnum& eField) const {
        if (Has(szColumn)) eField = static_cast<TEnum>(Int(szColumn));
    }

    /// A text for the player, with its markup expanded.
    void Markup(std::string_view szColumn, std::string& szField) const;
    /// The pair of a text id in "X" and its wording in "X_Text".
    void Text(std::string_view szColumn, int& nID, std::string& szText) const;
    /// The parts between the "+" of a cell; none for an empty cell.
    std::vector<std::string> Entries(std::string_view szColumn) const;

    /// The name of a member of a numbered family of columns: "Item_3".
    static std::string Numbered(std::string_view szFamily, int nNumber);
    static int ToInt(std::string_view szText);
    /// The parts between the "=" of an entry, of which there must be that many at least.
    static std::vector<std::string> Parts(std::string_view szEntry, std::size_t nCount);

private:
    const BaseCore::ICSVFileNode& m_Node;
    int m_nRow;
};
