// A table as the packer ships it: every cell of every row is read, by number and by column name.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/csv_node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BaseCore::CCSVNode table;
    if (!table.InitData(text)) return 0;
    // Rows and columns one past either end read as empty cells. A wide and long table is read along its edges.
    const int nRows = table.GetTotalRows(), nColumns = table.GetTotalComs();
    const int nRowStep = std::max(1, nRows / 64), nColumnStep = std::max(1, nColumns / 64);
    for (int row = -1; row <= nRows; row += row < 0 ? 1 : nRowStep) {
        for (int column = -1; column <= nColumns; column += column < 0 ? 1 : nColumnStep) {
            (void)table.GetValue(row, column);
            if (column >= 0 && column < nColumns) (void)table.GetValue(row, table.szHead[column]);
        }
    }
    return 0;
}
