#include "data/csv_node.h"

#include "engine/base/strings.h"

namespace BaseCore {
namespace {

constexpr std::string_view kByteOrderMark = "\uFEFF";

}  // namespace

CStringReader::CStringReader(std::string_view szContent) {
    if (szContent.starts_with(kByteOrderMark)) szContent.remove_prefix(kByteOrderMark.size());
    // Quotes are gone before the cells are split, so they do not protect a comma: a quoted a,b
    // still becomes two cells.
    m_szContent = engine::ReplaceAll(engine::ReplaceAll(szContent, "\"", ""), "<n>", "\n");
}

std::optional<std::string> CStringReader::GetLine() {
    if (index >= m_szContent.size()) return std::nullopt;
    const std::string_view szRest = std::string_view(m_szContent).substr(index);
    const std::size_t nReturn = szRest.find('\r');
    if (nReturn == std::string_view::npos) {
        index = m_szContent.size();
        return std::string(szRest);
    }
    const bool bFullEnd = szRest.substr(nReturn).starts_with("\r\n");
    index += nReturn + (bFullEnd ? 2 : 1);
    // A lone CR stays at the end of its line: "a\rb\r\n" gives "a\r" and then "b".
    return std::string(szRest.substr(0, bFullEnd ? nReturn : nReturn + 1));
}

bool CCSVNode::InitData(std::string_view szContent) {
    szHead.clear();
    m_DicHead.clear();
    m_VecData.clear();
    CStringReader reader(szContent);
    for (int nLine = 0; const auto szLine = reader.GetLine(); ++nLine) {
        if (nLine == CSV_HEAD_LINE) ReadHead(*szLine);
        // A comment line counts in nLine but takes no row index.
        if (nLine >= CSV_DATA_LINE && !szLine->starts_with('#')) m_VecData.push_back(engine::Split(*szLine, ','));
    }
    return true;
}

void CCSVNode::ReadHead(std::string_view szLine) {
    szHead = engine::Split(szLine, ',');
    for (int nCom = 0; nCom < GetTotalComs(); ++nCom) {
        // A column without a name keeps its index and can be read by that alone.
        if (!szHead[nCom].empty()) m_DicHead.emplace(szHead[nCom], nCom);
    }
}

std::string_view CCSVNode::GetValue(int nRows, int nCom) const {
    if (nRows < 0 || nRows >= GetTotalRows()) return {};
    const auto& listCell = m_VecData[nRows];
    if (nCom < 0 || nCom >= std::ssize(listCell)) return {};
    return listCell[nCom];
}

std::string_view CCSVNode::GetValue(int nRows, std::string_view szTital) const {
    const auto it = m_DicHead.find(szTital);
    return it == m_DicHead.end() ? std::string_view() : GetValue(nRows, it->second);
}

}  // namespace BaseCore
