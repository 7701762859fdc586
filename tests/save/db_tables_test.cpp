/*
 * Checks that WriteDatabase turns an sDBGameWorld into the bytes of an SQLite file and that
 * ReadDatabase turns such bytes back. Some tests write a world and inspect the result by reading
 * it back, by SQL or with the command-line tool; others build a file with SQL and check how odd,
 * absent or damaged values are read. Query and ReadFrom pass through a temporary folder, because
 * SQLite opens a file while the two functions work on bytes.
 */
#include "save/db_tables.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <memory>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "save/db_schema.h"
#include "support/temp_folder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The format that existing saves have. A column without a type is an INTEGER.
constexpr std::string_view kFormat =
    R"(DBData( Version, UserID BIGINT, GameTimeSecond, GameTimeOffset, ShelterSceneID  )
StateObj( CustomID, StateID, SaveToServer  )
Property( CustomID, Key, Value, SaveToServer  )
Material( DBID BIGINT, ConfigID, Number, Endurance  )
Container( CustomID, ContainerType, List BLOB  )
Buff( CustomID, BuffID, CurCycle, AddGameTime, CurNum  )
Exchange( ExchangedList BLOB  )
Task( AcceptList BLOB, FinishList BLOB, TrackList BLOB, TriggerData BLOB  )
CharacterData( CustomID, TeamateNormal BLOB, QuicklyShortcut BLOB, Mount BIGINT  )
Hunt( HuntID, BaitID, StartTime  )
Talk( TalkID  )
Worker( ConfigID, Name TEXT, Payed  )
Scene( SceneID, Arrived, Own, RefreshTag  )
NewGuide( ID, State  )
FSMTrigger( CustomID, State, SaveID, Value, SaveToServer  )
Hire( ID  )
Talent( CustomID, TalentID, Level  )
Boxing( Count, Time, BoxingWin  )
Building( ID, ConfigID, SceneID, PointID, WorkerList BLOB, FuelNum, Working, Lv, UpgradeItem BLOB  )
BuildingInput( ID, ConfigID, Num, Time_Pass, SpeedUp, SpeedUpTime  )
BuildingOutput( ID, ConfigID, Num  )
Refit( DBID BIGINT, Items BLOB  )
FurniturePoint( ID, PointID, MaterialID  )
Information( ID BLOB, Talk BLOB  )
LanSave( ID BLOB, Tag  )
Hunter( Finish, Active, First  )
SteamOSS( ID, GameTime, Finish  )
TalentAdd( ID, TalentID, AddLevel  )
BossKillCount( ID, Count  ))";

/// Gives every field a value of its own.
struct sFiller {
    // A plain overload wins over the constrained template below, which would take a bool too, as
    // bool is an integral type.
    void Fill(bool& bValue) { bValue = ++nNext % 3 != 0; }
    // In an unsigned field the negative number wraps to the top of its range, so the high bits are
    // tested as well.
    void Fill(std::integral auto& nValue) { nValue = -++nNext; }
    void Fill(std::string& szValue) { szValue = fmt::format("阿'; DROP TABLE Worker; --{}", ++nNext); }
    // Key 9 goes in before 7, an order that sorting by key would turn round.
    void Fill(engine::OrderedMap<int, int>& dic) { dic = {{9, ++nNext}, {7, 0}}; }
    template <class Number>
    void Fill(std::vector<Number>& list) {
        list.resize(2);
        for (Number& nValue : list) Fill(nValue);
    }

    int nNext = 0;
};

// The filler starts from zero in each call, so two calls give equal worlds. The tests rely on this
// when they compare a world read back with a second FullWorld().
sDBGameWorld FullWorld() {
    sDBGameWorld world;
    sFiller filler;
    DDBContent::ForEachTable(world, [&](const char*, auto& member, auto, auto... columns) {
        const auto fill = [&](auto& row) { (filler.Fill(row.*columns.pField), ...); };
        // A member with emplace_back() is a list table and gets three rows, the count that the
        // command-line test expects of Material. Otherwise it holds a single row.
        if constexpr (requires { member.emplace_back(); }) {
            for (int i = 0; i < 3; ++i) fill(member.emplace_back());
        } else {
            fill(member.emplace());
        }
    });
    return world;
}

std::string Query(const sDBGameWorld& world, const char* szSql) {
    const TempFolder folder;
    return SQLite::Database(folder.Write("db", WriteDatabase(world))).execAndGet(szSql).getString();
}

// SQLite takes an empty file for an empty database, so the file is made first: OPEN_READWRITE
// alone does not create one. The Database is a temporary that closes at the end of its statement,
// before the bytes are read.
sDBGameWorld ReadFrom(const char* szSql) {
    const TempFolder folder;
    SQLite::Database(folder.Write("db", ""), SQLite::OPEN_READWRITE).exec(szSql);
    return ReadDatabase(engine::ReadFile(folder.Path() / "db").value());
}

TEST(SaveTables, AWorldWithEveryTableFilledComesBackEqual) {
    EXPECT_TRUE(ReadDatabase(WriteDatabase(FullWorld())) == FullWorld());
}

// The command-line tool is what a player or a support desk would open a save with.
TEST(SaveTables, TheFileOpensInTheSqliteToolWithTheAgreedTablesAndColumns) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Write("GameWorld.db", WriteDatabase(FullWorld()));
    const std::string szCommand = fmt::format(
        "sqlite3 -batch -bail -readonly '{}' .schema 'PRAGMA integrity_check' "
        "'SELECT count(*) FROM Material' 2>&1",
        file.string());
    std::string szOutput;
    const std::unique_ptr<FILE, decltype(&pclose)> pTool(popen(szCommand.c_str(), "r"), &pclose);
    ASSERT_TRUE(pTool);
    for (char buffer[4096]; const std::size_t nRead = fread(buffer, 1, sizeof buffer, pTool.get());) {
        szOutput.append(buffer, nRead);
    }

    // What is left of the schema has the form of kFormat, with BIGINT, TEXT and BLOB still in
    // place. The "ok" comes from the integrity check.
    for (const char* szNoise : {"CREATE TABLE ", " INTEGER", ";"}) szOutput = engine::ReplaceAll(szOutput, szNoise, "");
    EXPECT_EQ(szOutput, fmt::format("{}\nok\n3\n", kFormat));
}

TEST(SaveTables, ANewWorldHasOnlyTheTablesThatAreAlwaysThereAndListsAreLittleEndianBlobs) {
    sDBGameWorld world;
    // Writing is refused until the world has a DBData row.
    EXPECT_THROW(WriteDatabase(world), std::invalid_argument);
    world.pNode_DBData.emplace();
    // 258 is 0x0102 and is stored as 02 01 00 00, so a wrong byte order would show.
    world.pNode_Task->listTaskAccept = {1, 258};
    world.pNode_Task->dicTaskTriggerData = {{9, 0}, {7, 1}};

    EXPECT_EQ(Query(world, "SELECT group_concat(name, ' ') FROM sqlite_master"),
              "DBData Exchange Task NewGuide FSMTrigger Hire Talent Refit Information LanSave Hunter SteamOSS "
              "TalentAdd BossKillCount");
    EXPECT_EQ(Query(world, "SELECT quote(AcceptList) || quote(FinishList) || quote(TriggerData) FROM Task"),
              "X'0100000002010000'X''X'09000000000000000700000001000000'");
}

// The empty tables are made once for each set of tables written in a row, so a set that changes must change them too.
TEST(SaveTables, SavesOfDifferentTablesInTurnEachHoldTheirOwnTablesAndRows) {
    sDBGameWorld small;
    small.pNode_DBData.emplace();
    small.list_Worker.push_back({.nConfigID = 4});
    constexpr const char* kTables = "SELECT group_concat(name, ' ') FROM sqlite_master";
    const std::string szSmallTables = Query(small, kTables);

    // A turn goes from the full set to the small one and then writes the small one twice in a row;
    // the second turn goes back to the full set. So both a change of tables and their reuse are
    // tested.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(ReadDatabase(WriteDatabase(FullWorld())) == FullWorld());
        EXPECT_EQ(Query(small, kTables), szSmallTables);
        EXPECT_TRUE(ReadDatabase(WriteDatabase(small)) == small);
    }
    EXPECT_THAT(szSmallTables, testing::HasSubstr("Worker"));
    EXPECT_THAT(szSmallTables, testing::Not(testing::HasSubstr("Material")));
}

TEST(SaveTables, OddRowsAreReadByTheRulesOfTheirTables) {
    const sDBGameWorld world = ReadFrom(R"(
        CREATE TABLE DBData(UserID, Extra); INSERT INTO DBData VALUES(5, 0), (6, 0);
        CREATE TABLE Scene(Arrived, Own); INSERT INTO Scene VALUES(2, 1);
        CREATE TABLE Building(Working, WorkerList, UpgradeItem); INSERT INTO Building VALUES(2, x'010000000200', NULL);
        CREATE TABLE Task(AcceptList, TriggerData);
        INSERT INTO Task VALUES(x'01000000', NULL), (x'02000000', x'0700000001000000070000000300000009000000');
        CREATE TABLE LanSave(ID, Tag); INSERT INTO LanSave VALUES(x'01000000', 1), (x'02000000', 0), ('text', 0);
        CREATE TABLE Hunter(Active); INSERT INTO Hunter VALUES(1);)");

    EXPECT_EQ(world.pNode_DBData->nUserID, 5);
    // The 2 in Arrived is read as false, but the 2 in Working below is read as true: the two
    // columns follow different rules.
    EXPECT_THAT(world.list_Scene, ElementsAre(DDBContent::sDBNode_Scene{.bOwn = true}));
    // Six bytes are one number and half of another; the whole blob is dropped, not just its end.
    EXPECT_THAT(world.list_Building, ElementsAre(DDBContent::sDBNode_Building{.bWorking = true}));
    EXPECT_THAT(world.pNode_Task->listTaskAccept, ElementsAre(2));
    // The blob holds 7, 1, 7, 3, 9: the later value of key 7 wins, and the 9 without a value is
    // dropped.
    EXPECT_THAT(world.pNode_Task->dicTaskTriggerData, ElementsAre(std::pair(7, 3)));
    // The rows are joined: the blobs give 1 and 2, the text adds nothing, and the tag is not that
    // of the first row.
    EXPECT_EQ(world.pNode_LanSave, (DDBContent::sDBNode_LanSave{false, {1, 2}}));
    EXPECT_TRUE(world.pNode_Hunter->bIsActive && world.pNode_Hunter->bIsFirstDay);
    EXPECT_THAT(world.list_Buff, IsEmpty());
}

TEST(SaveTables, TheHeadTableMustExistButMayBeEmpty) {
    EXPECT_THROW(ReadFrom("CREATE TABLE Hire(ID)"), std::runtime_error);
    EXPECT_FALSE(ReadFrom("CREATE TABLE DBData(UserID)").pNode_DBData);
}

TEST(SaveTables, AnythingButAWholeNumberInANumberColumnIsDamage) {
    constexpr std::string_view kHead = "CREATE TABLE DBData(UserID); INSERT INTO DBData VALUES(1);";
    // These columns have no declared type, so SQLite keeps the values as given, and '1' stays
    // text. 4294967296 is 2^32, one more than 32 bits can hold.
    const char* kDamaged[] = {
        "CREATE TABLE Material(Number); INSERT INTO Material VALUES('seven');",
        "CREATE TABLE Material(Number); INSERT INTO Material VALUES(x'07000000');",
        "CREATE TABLE Material(Number); INSERT INTO Material VALUES(1.5);",
        "CREATE TABLE Material(Number); INSERT INTO Material VALUES(4294967296);",
        "CREATE TABLE Scene(Arrived); INSERT INTO Scene VALUES('1');",
        "UPDATE DBData SET UserID = 'me';",
    };
    for (const char* szSql : kDamaged) {
        EXPECT_THROW(ReadFrom(fmt::format("{} {}", kHead, szSql).c_str()), std::runtime_error) << szSql;
    }

    const sDBGameWorld world = ReadFrom(fmt::format("{} {}", kHead,
                                                    "CREATE TABLE Material(DBID, Number);"
                                                    "INSERT INTO Material VALUES(-1, NULL);")
                                            .c_str());
    EXPECT_THAT(world.list_Material, ElementsAre(DDBContent::sDBNode_Material{.DBID = ~std::uint64_t{0}}));
}

}  // namespace
