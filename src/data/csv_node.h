#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseCore {

/// Cuts a table's text into lines, after dropping every double quote and turning "<n>" into a line feed.
class CStringReader {
public:
    explicit CStringReader(std::string_view szContent);

    /// A line ends at CR LF, or after a lone CR; a lone LF is part of it. None at the end of the text.
    std::optional<std::string> GetLine();

private:
    std::string m_szContent;
    std::size_t index = 0;
};

class IFileNode {
public:
    virtual ~IFileNode() = default;
};

/// Cells by data row. A cell that does not exist reads as empty.
class ICSVFileNode : public IFileNode {
public:
    virtual std::string_view GetValue(int nRows, int nCom) const = 0;
    virtual std::string_view GetValue(int nRows, std::string_view szTital) const = 0;
    virtual int GetTotalRows() const = 0;
    virtual int GetTotalComs() const = 0;
};

/// One parsed table: column names, two lines of notes, then rows, of which those that begin with "#" are comments.
class CCSVNode : public ICSVFileNode {
public:
    static constexpr int CSV_HEAD_LINE = 0;
    static constexpr int CSV_DATA_LINE = 3;

    /// Of two columns with one name, the first counts.
    bool InitData(std::string_view szContent);

    std::string_view GetValue(int nRows, int nCom) const override;
    std::string_view GetValue(int nRows, std::string_view szTital) const override;
    int GetTotalRows() const override { return static_cast<int>(m_VecData.size()); }
    int GetTotalComs() const override { return static_cast<int>(szHead.size()); }

    std::vector<std::string> szHead;

private:
    void ReadHead(std::string_view szLine);

    std::map<std::string, int, std::less<>> m_DicHead;
    std::vector<std::vector<std::string>> m_VecData;
};

}  // namespace BaseCore
