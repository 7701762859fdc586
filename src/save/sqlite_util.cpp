/*
 * Builds the SQL text that creates, fills and reads a save's tables, and runs it through
 * SQLiteCpp. InsertValue hands its flat list of values to InsertRows, which creates the table and
 * passes the rows on to AppendRows. One prepared statement serves all rows of a call, and a
 * failure throws out of the whole chain.
 */
#include "save/sqlite_util.h"

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <optional>

using enum DSQLDefine::eValueType;

namespace {

// Text and blobs are bound by pointer, so `value` must stay alive and unchanged until the row has
// been executed.
void Bind(SQLite::Statement& insert, int nPlace, const sSQLFieldData& value) {
    switch (value.eType) {
        case Int:
        case Long: return insert.bind(nPlace, value.nNumber);
        case String: return insert.bindNoCopy(nPlace, value.bytes);
        // An empty string's data is not null, so an empty list is a blob of no bytes rather than NULL.
        case Bytes: return insert.bindNoCopy(nPlace, value.bytes.data(), static_cast<int>(value.bytes.size()));
    }
}

}  // namespace

bool CSqliteUtil::IsTableExist(const SQLite::Database& db, const char* szTableName) {
    return db.tableExists(szTableName);
}

std::string_view CSqliteUtil::ConverValueType2String(DSQLDefine::eValueType eType) {
    switch (eType) {
        case Int: return DSQLDefine::SQLValue_Int;
        case Long: return DSQLDefine::SQLValue_Long;
        case String: return DSQLDefine::SQLValue_String;
        case Bytes: return DSQLDefine::SQLValue_Bytes;
    }
    return {};
}

// Needs at least as many types as names. Names {id, data} with {Int, Bytes} give the columns "id
// INTEGER, data BLOB". A table that already exists keeps the columns it has.
void CSqliteUtil::CreateTable(SQLite::Database& db, const char* szTableName,
                              std::span<const DSQLDefine::eValueType> valueTypes,
                              std::span<const char* const> valueNames) {
    std::vector<std::string> listColumn;
    for (std::size_t i = 0; i < valueNames.size(); ++i) {
        listColumn.push_back(fmt::format("{} {}", valueNames[i], ConverValueType2String(valueTypes[i])));
    }
    db.exec(fmt::format("CREATE TABLE IF NOT EXISTS {}( {}  ) ", szTableName, fmt::join(listColumn, ", ")));
}

void CSqliteUtil::InsertValue(SQLite::Database& db, const char* szTableName,
                              std::span<const DSQLDefine::eValueType> valueTypes,
                              std::span<const char* const> valueNames, std::span<const sSQLFieldData> values) {
    const std::size_t nColumns = valueNames.size();
    // Six values under three names make two rows; row 1, column 2 is value 1 * 3 + 2 = 5. The test
    // for 0 avoids a division by zero.
    InsertRows(db, szTableName, valueTypes, valueNames, nColumns == 0 ? 0 : values.size() / nColumns,
               [&](SQLite::Statement& insert, std::size_t nRow) {
                   for (std::size_t i = 0; i < nColumns; ++i)
                       Bind(insert, static_cast<int>(i) + 1, values[nRow * nColumns + i]);
               });
}

void CSqliteUtil::InsertRows(SQLite::Database& db, const char* szTableName,
                             std::span<const DSQLDefine::eValueType> valueTypes,
                             std::span<const char* const> valueNames, std::size_t nRows,
                             const std::function<void(SQLite::Statement&, std::size_t)>& bindRow) {
    // Within a caller's transaction the rows are its to commit, together with the rest of what it writes.
    std::optional<SQLite::Transaction> transaction;
    // SQLite refuses a BEGIN inside an open transaction. When this one is ours, an exception
    // before the commit rolls back the new table too.
    if (sqlite3_get_autocommit(db.getHandle())) transaction.emplace(db);
    CreateTable(db, szTableName, valueTypes, valueNames);
    AppendRows(db, szTableName, valueNames, nRows, bindRow);
    if (transaction) transaction->commit();
}

void CSqliteUtil::AppendRows(SQLite::Database& db, const char* szTableName, std::span<const char* const> valueNames,
                             std::size_t nRows, const std::function<void(SQLite::Statement&, std::size_t)>& bindRow) {
    SQLite::Statement insert(db,
                             fmt::format("INSERT INTO {} ({}) VALUES({});", szTableName, fmt::join(valueNames, ", "),
                                         fmt::join(std::string(valueNames.size(), '?'), ",")));
    for (std::size_t nRow = 0; nRow < nRows; ++nRow) {
        bindRow(insert, nRow);
        insert.exec();
        // A statement must be reset before it is bound again. The reset keeps the old bindings, so
        // `bindRow` has to bind all columns for each row.
        insert.reset();
    }
}

// Preparing the statement throws when the table is missing. The rows come in no promised order.
SQLite::Statement CSqliteUtil::GetTableQuery(const SQLite::Database& db, const char* szTableName) {
    return {db, fmt::format("SELECT * FROM {};", szTableName)};
}
