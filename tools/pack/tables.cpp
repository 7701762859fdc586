/*
 * Joins the CSV files of each table into one CSV asset and records the source place of each data
 * row beside it. Files are grouped by their top folder, or by their own name if they have none,
 * and appended to one JoinedTable. Columns are matched by the names in the first header line, so
 * files can order them differently or bring new ones. Rows keep the width the table had when they
 * were read, and Pack evens them out at the end.
 */
#include "engine/assets/message_pack.h"
#include "engine/base/strings.h"
#include "pack/job.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::ContentError;
using engine::Value;
using Cells = std::vector<std::string>;

// The first line names the columns; the other two are carried over without being interpreted.
constexpr std::size_t kHeaderLines = 3;

/// The files of one table, joined by column name.
class JoinedTable {
public:
    void Append(const SourceFile& file) {
        const Cells lines = engine::Split(engine::ReplaceAll(file.text, "\r\n", "\n"), '\n');
        if (lines.size() < kHeaderLines) throw ContentError(file.Place(), "a table begins with three header lines");
        const auto columns = JoinHeader(file, lines);
        for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
            if (engine::Trim(lines[i]).empty() || lines[i].starts_with('#')) continue;
            // Each comma separates cells; quotes have no special meaning.
            AppendRow(engine::Split(lines[i], ','), columns, file.Place(i + 1));
        }
    }

    /// The asset's info lists the place of each row, for the content check.
    PackedAsset Pack(std::string key, const engine::SourcePlace& place) {
        std::string text;
        for (Cells& cells : lines_) {
            // Rows read before a later file added columns are shorter, and get empty cells here.
            cells.resize(Names().size());
            text += fmt::format("{}\r\n", fmt::join(cells, ","));
        }
        Value info;
        info.Set("rows", rowPlaces_);
        info.place = place;
        return {std::move(key), engine::EncodeValue(info), std::move(text), place};
    }

private:
    const Cells& Names() const { return lines_.front(); }

    /// Adds the columns that are new, and gives the position in the table of each column of the file.
    std::vector<std::size_t> JoinHeader(const SourceFile& file, const Cells& lines) {
        std::array<Cells, kHeaderLines> header;
        for (std::size_t i = 0; i < kHeaderLines; ++i) {
            header[i] = engine::Split(lines[i], ',');
            // Gives the other two header lines one cell for each name, so that the indexing below
            // stays in range.
            header[i].resize(header[0].size());
        }
        std::vector<std::size_t> columns;
        for (const std::string& name : header[0]) {
            if (name.empty()) throw ContentError(file.Place(), "a column has no name");
            // Two columns of one name would share a position, and one cell of each row would
            // overwrite the other.
            if (std::ranges::count(header[0], name) > 1) {
                throw ContentError(file.Place(), fmt::format("the column \"{}\" is named twice", name));
            }
            const std::size_t column = std::ranges::find(Names(), name) - Names().begin();
            if (column == Names().size()) {
                // One position is pushed for each name, so columns.size() is the index of the
                // current name. If the table has "id,name" and the file "id,price", the result is
                // 0 and 2.
                for (std::size_t i = 0; i < kHeaderLines; ++i) lines_[i].push_back(header[i][columns.size()]);
            }
            columns.push_back(column);
        }
        return columns;
    }

    // With the positions 0 and 2, the row "7,50" becomes "7,,50". Cells missing at the end stay
    // empty, but surplus ones have no column to go to and are a fault.
    void AppendRow(Cells cells, const std::vector<std::size_t>& columns, const engine::SourcePlace& place) {
        if (cells.size() > columns.size()) {
            throw ContentError(place, fmt::format("the row has {} cells for {} columns", cells.size(), columns.size()));
        }
        Cells row(Names().size());
        for (std::size_t i = 0; i < cells.size(); ++i) row[columns[i]] = std::move(cells[i]);
        lines_.push_back(std::move(row));
        rowPlaces_.Append({}).place = place;
    }

    // Starts with three empty header lines, so that Names() works before the first file. Data rows
    // follow, in the same order as rowPlaces_.
    std::vector<Cells> lines_{kHeaderLines};
    Value rowPlaces_{Value::Kind::List};
};

}  // namespace

void PackTables(Job& job) {
    std::map<std::string, std::vector<const SourceFile*>> tables;
    for (const SourceFile* file : job.Files("tables", ".csv")) {
        tables[file->TopFolder().empty() ? file->Stem() : file->TopFolder()].push_back(file);
    }
    for (const auto& [name, files] : tables) {
        JoinedTable table;
        // Each file is attempted by itself, so the rest are still joined after a fault in one.
        for (const SourceFile* file : files) job.Attempt(file->Place(), [&] { table.Append(*file); });
        job.Add("tables", {table.Pack(name + ".csv", files.front()->Place())});
    }
}

}  // namespace pack
