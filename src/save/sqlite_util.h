#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct DSQLDefine {
    enum class eValueType { Int, Long, String, Bytes };

    static constexpr std::string_view SQLValue_Int = "INTEGER";
    static constexpr std::string_view SQLValue_Long = "BIGINT";
    static constexpr std::string_view SQLValue_String = "TEXT";
    static constexpr std::string_view SQLValue_Bytes = "BLOB";
};

/// One value to bind: a number, or else a text or a blob.
struct sSQLFieldData {
    DSQLDefine::eValueType eType;
    std::int64_t nNumber = 0;
    std::string bytes;
};

/// The few statements that a save needs. Names are the program's own constants; values are always bound. Errors throw.
struct CSqliteUtil {
    static bool IsTableExist(const SQLite::Database& db, const char* szTableName);
    static std::string_view ConverValueType2String(DSQLDefine::eValueType eType);
    static void CreateTable(SQLite::Database& db, const char* szTableName,
                            std::span<const DSQLDefine::eValueType> valueTypes,
                            std::span<const char* const> valueNames);
    /// Creates the table if need be and inserts in one transaction, or in the caller's when one is open. `values` holds
    /// the rows one after another.
    static void InsertValue(SQLite::Database& db, const char* szTableName,
                            std::span<const DSQLDefine::eValueType> valueTypes, std::span<const char* const> valueNames,
                            std::span<const sSQLFieldData> values);
    /// The same for rows that `bindRow` binds to the statement one at a time, from 0 to `nRows`, without first copying
    /// every value, as a save of many items needs.
    static void InsertRows(SQLite::Database& db, const char* szTableName,
                           std::span<const DSQLDefine::eValueType> valueTypes, std::span<const char* const> valueNames,
                           std::size_t nRows, const std::function<void(SQLite::Statement&, std::size_t)>& bindRow);
    /// Inserts such rows into a table that exists, in the caller's transaction.
    static void AppendRows(SQLite::Database& db, const char* szTableName, std::span<const char* const> valueNames,
                           std::size_t nRows, const std::function<void(SQLite::Statement&, std::size_t)>& bindRow);
    static SQLite::Statement GetTableQuery(const SQLite::Database& db, const char* szTableName);
};
