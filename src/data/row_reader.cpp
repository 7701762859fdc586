/*
 * Converts the text cells of one table row into typed record fields. The readers fetch their text
 * through Cell, Has decides whether a field is touched at all, and ToInt or ParseFloat does the
 * numeric conversion. A failed conversion throws before a single-valued field is assigned, but
 * fields that were read earlier keep their new values.
 */
#include "data/row_reader.h"

#include "core/string_format.h"
#include "data/csv_node.h"
#include "engine/base/strings.h"

std::string_view CRowReader::Cell(std::string_view szColumn) const {
    return m_Node.GetValue(m_nRow, szColumn);
}

void CRowReader::Column(std::string_view szColumn, int& nField) const {
    if (Has(szColumn)) nField = Int(szColumn);
}

void CRowReader::Column(std::string_view szColumn, inte& nField) const {
    if (Has(szColumn)) nField = Int(szColumn);
}

void CRowReader::Column(std::string_view szColumn, float& fField) const {
    if (!Has(szColumn)) return;
    const auto fValue = engine::ParseFloat(Cell(szColumn));
    if (!fValue) throw CRowError(fmt::format("'{}' is not a number", Cell(szColumn)));
    fField = *fValue;
}

void CRowReader::Column(std::string_view szColumn, bool& bField) const {
    // Any other integer, such as 0 or 2, writes false and so overrides a default of true.
    if (Has(szColumn)) bField = Int(szColumn) == 1;
}

void CRowReader::Column(std::string_view szColumn, std::string& szField) const {
    if (Has(szColumn)) szField = Cell(szColumn);
}

void CRowReader::Column(std::string_view szColumn, std::vector<int>& listField) const {
    // Entries are appended as they convert, so "1+x" leaves the 1 in the list before it throws.
    for (const auto& szEntry : Entries(szColumn)) listField.push_back(ToInt(szEntry));
}

void CRowReader::Column(std::string_view szColumn, engine::OrderedMap<int, int>& dicField) const {
    for (const auto& szEntry : Entries(szColumn)) {
        const auto listPart = Parts(szEntry, 2);
        // Converted ahead of the subscript, so that a bad value does not leave its key behind in
        // the map. In "1=5+1=7" the later entry wins and 1 maps to 7.
        const int nValue = ToInt(listPart[1]);
        dicField[ToInt(listPart[0])] = nValue;
    }
}

void CRowReader::Markup(std::string_view szColumn, std::string& szField) const {
    if (Has(szColumn)) szField = CStringFormat::GetStringAfterReplace(Cell(szColumn));
}

void CRowReader::Text(std::string_view szColumn, int& nID, std::string& szText) const {
    Column(szColumn, nID);
    // The two cells are independent: "Name" may be filled without "Name_Text", and the other way
    // round.
    Markup(fmt::format("{}_Text", szColumn), szText);
}

std::vector<std::string> CRowReader::Entries(std::string_view szColumn) const {
    return Has(szColumn) ? engine::Split(Cell(szColumn), '+') : std::vector<std::string>();
}

std::string CRowReader::Numbered(std::string_view szFamily, int nNumber) {
    return fmt::format("{}_{}", szFamily, nNumber);
}

int CRowReader::ToInt(std::string_view szText) {
    const auto nValue = engine::ParseInt(szText);
    if (!nValue) throw CRowError(fmt::format("'{}' is not an integer", szText));
    return *nValue;
}

std::vector<std::string> CRowReader::Parts(std::string_view szEntry, std::size_t nCount) {
    auto listPart = engine::Split(szEntry, '=');
    // Only the minimum is enforced: "1=5=9" passes for a count of 2 and keeps its third part.
    if (listPart.size() < nCount) throw CRowError(fmt::format("'{}' needs {} parts joined by '='", szEntry, nCount));
    return listPart;
}
