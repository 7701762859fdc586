#include "save/db_tables.h"

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <utility>

#include "save/db_schema.h"
#include "save/sqlite_util.h"

using namespace DDBContent;
using enum DSQLDefine::eValueType;

namespace {

static_assert(std::endian::native == std::endian::little, "lists are stored as they lie in memory");

using IntMap = engine::OrderedMap<int, int>;

sSQLFieldData Encode(int nValue) {
    return {Int, nValue};
}

sSQLFieldData Encode(std::int64_t nValue) {
    return {Long, nValue};
}

sSQLFieldData Encode(std::uint64_t nValue) {
    return {Long, static_cast<std::int64_t>(nValue)};
}

sSQLFieldData Encode(const std::string& szValue) {
    return {String, 0, szValue};
}

template <class Element>
sSQLFieldData Encode(const std::vector<Element>& list) {
    const auto* pFirst = reinterpret_cast<const char*>(list.data());
    return {Bytes, 0, std::string(pFirst, pFirst + list.size() * sizeof(Element))};
}

sSQLFieldData Encode(const IntMap& dic) {
    std::vector<int> list;
    for (const auto& [nKey, nValue] : dic) list.insert(list.end(), {nKey, nValue});
    return Encode(list);
}

/// A text, a blob or a fraction where a number belongs would read as some other number: the save is damaged. An
/// empty cell reads as 0, as it always has.
std::int64_t ReadInteger(const SQLite::Column& cell) {
    if (!cell.isInteger() && !cell.isNull()) {
        throw std::runtime_error(
            fmt::format("the column {} holds something other than a whole number", cell.getName()));
    }
    return cell.getInt64();
}

template <std::integral Number>
void Decode(const SQLite::Column& cell, Number& nValue, eFlagRule) {
    const std::int64_t nStored = ReadInteger(cell);
    // The 64-bit ids are stored as signed numbers; narrower fields must hold what was stored.
    if constexpr (sizeof(Number) < sizeof(std::int64_t)) {
        if (!std::in_range<Number>(nStored)) {
            throw std::runtime_error(fmt::format("the column {} holds {}, out of range", cell.getName(), nStored));
        }
    }
    nValue = static_cast<Number>(nStored);
}

void Decode(const SQLite::Column& cell, bool& bValue, eFlagRule eRule) {
    const std::int64_t nStored = ReadInteger(cell);
    bValue = eRule == eFlagRule::NotZero ? nStored != 0 : nStored == 1;
}

void Decode(const SQLite::Column& cell, std::string& szValue, eFlagRule) {
    if (!cell.isText() && !cell.isNull()) {
        throw std::runtime_error(fmt::format("the column {} holds something other than a text", cell.getName()));
    }
    szValue = cell.getString();
}

/// Appends. Anything but a blob of whole elements adds nothing.
template <class Element>
void Decode(const SQLite::Column& cell, std::vector<Element>& list, eFlagRule) {
    const std::size_t nBytes = cell.isBlob() ? cell.getBytes() : 0;
    if (nBytes == 0 || nBytes % sizeof(Element) != 0) return;
    const std::size_t nBefore = list.size();
    list.resize(nBefore + nBytes / sizeof(Element));
    std::memcpy(list.data() + nBefore, cell.getBlob(), nBytes);
}

void Decode(const SQLite::Column& cell, IntMap& dic, eFlagRule eRule) {
    std::vector<int> list;
    Decode(cell, list, eRule);
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) dic[list[i]] = list[i + 1];
}

template <class Row>
std::span<const Row> RowsOf(const std::vector<Row>& list) {
    return list;
}

template <class Row>
std::span<const Row> RowsOf(const std::optional<Row>& pNode) {
    return pNode ? std::span(&*pNode, 1) : std::span<const Row>();
}

template <class Row>
Row& NextRow(std::vector<Row>& list, eTableRule) {
    return list.emplace_back();
}

template <class Row>
Row& NextRow(std::optional<Row>& pNode, eTableRule eRule) {
    return pNode && eRule == eTableRule::MergedRows ? *pNode : pNode.emplace();
}

/// Binds a value as Encode would store it. What is bound must last until the row is inserted.
void BindColumn(SQLite::Statement& insert, int nPlace, int nValue) {
    insert.bind(nPlace, static_cast<std::int64_t>(nValue));
}

void BindColumn(SQLite::Statement& insert, int nPlace, std::int64_t nValue) {
    insert.bind(nPlace, nValue);
}

void BindColumn(SQLite::Statement& insert, int nPlace, std::uint64_t nValue) {
    insert.bind(nPlace, static_cast<std::int64_t>(nValue));
}

void BindColumn(SQLite::Statement& insert, int nPlace, const std::string& szValue) {
    insert.bindNoCopy(nPlace, szValue);
}

// An empty list is a blob of no bytes rather than NULL, as Encode makes it.
template <class Element>
void BindColumn(SQLite::Statement& insert, int nPlace, const std::vector<Element>& list) {
    static constexpr char kNoBytes = 0;
    const void* pFirst = list.empty() ? static_cast<const void*>(&kNoBytes) : list.data();
    insert.bindNoCopy(nPlace, pFirst, static_cast<int>(list.size() * sizeof(Element)));
}

void BindColumn(SQLite::Statement& insert, int nPlace, const IntMap& dic) {
    const sSQLFieldData value = Encode(dic);
    insert.bind(nPlace, value.bytes.data(), static_cast<int>(value.bytes.size()));
}

template <class Row, class... Fields>
void CreateTable(SQLite::Database& db, const char* szName, sColumn<Row, Fields>... columns) {
    CSqliteUtil::CreateTable(db, szName, std::array{Encode(Fields{}).eType...}, std::array{columns.szName...});
}

template <class Row, class... Fields>
void AppendRows(SQLite::Database& db, const char* szName, std::span<const Row> rows, sColumn<Row, Fields>... columns) {
    CSqliteUtil::AppendRows(db, szName, std::array{columns.szName...}, rows.size(),
                            [&](SQLite::Statement& insert, std::size_t nRow) {
                                int nPlace = 0;
                                (BindColumn(insert, ++nPlace, rows[nRow].*columns.pField), ...);
                            });
}

/// Whether the image writes this table at all.
template <class Rows>
bool IsWritten(const Rows& member, eTableRule eRule) {
    return !RowsOf(member).empty() || eRule == eTableRule::Always;
}

std::optional<int> FindColumn(const SQLite::Statement& query, std::string_view szName) {
    for (int i = 0; i < query.getColumnCount(); ++i) {
        if (query.getColumnName(i) == szName) return i;
    }
    return std::nullopt;
}

// The head says whose save it is, of which version and time: an empty cell there is damage, which would otherwise
// read as another player's save.
template <class Rows, class... Columns>
void ReadTable(const SQLite::Database& db, const char* szName, Rows& rows, eTableRule eRule, Columns... columns) {
    if (!CSqliteUtil::IsTableExist(db, szName)) return;
    const bool bHead = std::string_view(szName) == Table_DBData;
    SQLite::Statement query = CSqliteUtil::GetTableQuery(db, szName);
    const std::array places{FindColumn(query, columns.szName)...};
    while (query.executeStep()) {
        auto& row = NextRow(rows, eRule);
        auto place = places.begin();
        const auto fill = [&](const auto& column) {
            const auto nIndex = *place++;
            if (!nIndex) return;
            const SQLite::Column cell = query.getColumn(*nIndex);
            if (bHead && cell.isNull())
                throw std::runtime_error(fmt::format("the save's head has no {}", column.szName));
            Decode(cell, row.*column.pField, column.eFlag);
        };
        (fill(columns), ...);
        if (eRule == eTableRule::FirstRow) break;
    }
}

SQLite::Database OpenInMemory() {
    return {":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX};
}

/// A database in memory that starts as a copy of these bytes and grows as it is written.
SQLite::Database OpenCopyOf(std::string_view bytes) {
    SQLite::Database db = OpenInMemory();
    const auto nSize = static_cast<sqlite3_int64>(bytes.size());
    auto* pCopy = static_cast<unsigned char*>(sqlite3_malloc64(std::max<sqlite3_uint64>(bytes.size(), 1)));
    if (!pCopy) throw std::bad_alloc();
    std::memcpy(pCopy, bytes.data(), bytes.size());
    db.check(sqlite3_deserialize(db.getHandle(), "main", pCopy, nSize, nSize,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
    return db;
}

/// The bytes of a database in memory.
std::string BytesOf(SQLite::Database& db) {
    sqlite3_int64 nSize = 0;
    const std::unique_ptr<void, decltype(&sqlite3_free)> pBytes(sqlite3_serialize(db.getHandle(), "main", &nSize, 0),
                                                                &sqlite3_free);
    if (!pBytes) throw std::bad_alloc();
    return {static_cast<const char*>(pBytes.get()), static_cast<std::size_t>(nSize)};
}

/// The bytes of a database that OpenCopyOf opened, read where they lie rather than copied twice.
std::string BytesOfCopy(SQLite::Database& db) {
    sqlite3_int64 nSize = 0;
    const unsigned char* pBytes = sqlite3_serialize(db.getHandle(), "main", &nSize, SQLITE_SERIALIZE_NOCOPY);
    if (!pBytes) return BytesOf(db);
    return {reinterpret_cast<const char*>(pBytes), static_cast<std::size_t>(nSize)};
}

/// The tables of a save, made once while empty. Making a table costs SQLite a parse of its statement and a change of
/// its schema, and a game saves the same tables again and again; a copy of the empty ones costs a few pages.
class CEmptyTables {
public:
    /// The empty tables that this image writes, as the bytes of a database.
    std::string For(const sDBGameWorld& world) {
        std::string szNames;
        ForEachTable(world, [&](const char* szName, const auto& member, eTableRule eRule, auto...) {
            if (IsWritten(member, eRule)) szNames.append(szName).push_back('\n');
        });
        const std::scoped_lock lock(m_lock);
        if (szNames != m_szNames) {
            SQLite::Database db = OpenInMemory();
            SQLite::Transaction transaction(db);
            ForEachTable(world, [&](const char* szName, const auto& member, eTableRule eRule, auto... columns) {
                if (IsWritten(member, eRule)) CreateTable(db, szName, columns...);
            });
            transaction.commit();
            m_bytes = BytesOf(db);
            m_szNames = std::move(szNames);
        }
        return m_bytes;
    }

private:
    std::mutex m_lock;
    std::string m_szNames;
    std::string m_bytes;
};

/// A database over the bytes, which must outlive it.
SQLite::Database OpenOver(std::string& bytes) {
    SQLite::Database db = OpenInMemory();
    const auto nSize = static_cast<sqlite3_int64>(bytes.size());
    db.check(sqlite3_deserialize(db.getHandle(), "main", reinterpret_cast<unsigned char*>(bytes.data()), nSize, nSize,
                                 SQLITE_DESERIALIZE_READONLY));
    if (!CSqliteUtil::IsTableExist(db, Table_DBData)) throw std::runtime_error("the file is not a save");
    return db;
}

/// SQLite fills a short last page with zeros, and by itself notices only the damage that a query runs into.
void CheckIntact(SQLite::Database& db, std::size_t nFileSize) {
    if (nFileSize % db.execAndGet("PRAGMA page_size").getInt() != 0) throw std::runtime_error("the save is cut short");
    const std::string szVerdict = db.execAndGet("PRAGMA quick_check(1)").getString();
    if (szVerdict != "ok") throw std::runtime_error(szVerdict);
}

}  // namespace

std::string WriteDatabase(const sDBGameWorld& world) {
    if (!world.pNode_DBData) throw std::invalid_argument("the image has no DBData node");
    static CEmptyTables emptyTables;
    SQLite::Database db = OpenCopyOf(emptyTables.For(world));
    // One transaction for the whole image: a commit for each table would only copy pages about in memory.
    SQLite::Transaction transaction(db);
    ForEachTable(world, [&](const char* szName, const auto& member, eTableRule eRule, auto... columns) {
        if (IsWritten(member, eRule)) AppendRows(db, szName, RowsOf(member), columns...);
    });
    transaction.commit();
    return BytesOfCopy(db);
}

sDBGameWorld ReadDatabase(std::string bytes) {
    SQLite::Database db = OpenOver(bytes);
    CheckIntact(db, bytes.size());
    sDBGameWorld world;
    ForEachTable(world, [&](const char* szName, auto& member, eTableRule eRule, auto... columns) {
        ReadTable(db, szName, member, eRule, columns...);
    });
    return world;
}

std::optional<sDBNode_DBData> ReadDatabaseHead(std::string bytes) {
    const SQLite::Database db = OpenOver(bytes);
    sDBGameWorld world;
    ForEachTable(world, [&](const char* szName, auto& member, eTableRule eRule, auto... columns) {
        if (szName == std::string_view(Table_DBData)) ReadTable(db, szName, member, eRule, columns...);
    });
    return world.pNode_DBData;
}
