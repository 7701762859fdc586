/*
 * Tests how worlds are saved, loaded, deleted and kept aside, above all when a file operation
 * fails half way. A save first goes into a temporary file, a marker file carries the MD5 of its
 * bytes in its name, and then the temporary file takes the place of the old save; a load can
 * finish a replacement that was cut short. The fixture swaps the server's disk for one that fails
 * at a chosen operation, or writes files into the save folder directly to set up what an
 * interruption leaves. Most tests then load and compare whole worlds.
 */
#include "app/register.h"
#include "core/encrypt_helper.h"
#include "core/md5_util.h"
#include "data/language_mgr.h"
#include "save/db_tables.h"
#include "save/save_disk.h"
#include "save/save_fixture.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Fails its n-th operation. A write that fails leaves half of its bytes behind, as on a full disk.
class CFailingDisk final : public CSaveDisk {
public:
    // Counted from 0: with 2, two operations succeed and the third fails.
    explicit CFailingDisk(int nFailAt) : m_nLeft(nFailAt) {}

    // The counter drops below 0 with the failure itself, which makes this true from then on. It
    // also means that the disk fails once and works again afterwards.
    bool HasFailed() const { return m_nLeft < 0; }

private:
    void Count() {
        if (m_nLeft-- == 0) throw std::runtime_error("the disk failed");
    }
    // Counting comes first, so an operation that fails has not touched the disk; Write is the
    // exception.
    void CreateFolder(const Path& folder) override { Count(), CSaveDisk::CreateFolder(folder); }
    std::vector<std::string> ListNames(const Path& folder) override { return Count(), CSaveDisk::ListNames(folder); }
    std::string Read(const Path& file) override { return Count(), CSaveDisk::Read(file); }
    void Write(const Path& file, std::string_view bytes) override {
        // Writes before it counts: a counter at 0 means that this write is the one to fail, so
        // half of the bytes go out and then Count throws.
        CSaveDisk::Write(file, m_nLeft == 0 ? bytes.substr(0, bytes.size() / 2) : bytes);
        Count();
    }
    void Remove(const Path& file) override { Count(), CSaveDisk::Remove(file); }
    void Rename(const Path& from, const Path& to) override { Count(), CSaveDisk::Rename(from, to); }
    void SyncFolder(const Path& folder) override { Count(), CSaveDisk::SyncFolder(folder); }

    int m_nLeft;
};

/// A disk that refuses to write with this error: ENOSPC when it has no room left, EROFS when it is read-only.
template <int kError>
class CRefusingDisk final : public CSaveDisk {
    void Write(const Path& file, std::string_view bytes) override {
        // Empty writes still pass, so the refusal strikes where there are bytes to store.
        if (!bytes.empty()) throw std::system_error(kError, std::generic_category(), file.string());
        CSaveDisk::Write(file, bytes);
    }
};

class SaveServer : public SaveTest {
protected:
    // Each call starts a new count from 0. The disk is returned so that a test can ask whether the
    // failure was reached.
    static std::shared_ptr<CFailingDisk> FailAt(int nOperation) {
        auto pDisk = std::make_shared<CFailingDisk>(nOperation);
        CDBServer::Instance().SetDisk(pDisk);
        return pDisk;
    }
    static std::string Scrambled(const sDBGameWorld& world) {
        return CEncryptHelper::Encrypt(WriteDatabase(world), CEncryptHelper::ENCRYPT_HEAD_DB());
    }
    // Writes past the server's disk, so it does not use up any of the counted operations.
    void Put(const std::string& szName, std::string_view bytes) { game.DataFolder().Write("db_1/" + szName, bytes); }
};

// While the first save runs, a second one is refused with an error, a load fails and the game time
// reads 0. The result of the first arrives with the frames that follow, and its flag 5 is the one
// reported.
TEST_F(SaveServer, ReportsOnALaterFrameAndIsBusyUntilThen) {
    CDBServer& server = CDBServer::Instance();
    ASSERT_TRUE(Save(WorldAt(1)));
    CSaveResults results;
    server.SaveGameWorldDB(&results, WorldAt(2), 5);
    server.SaveGameWorldDB(&results, WorldAt(3), 6);
    ExpectErrorLine("LoadGameWorldDB出错");
    ExpectErrorLine("GetGameTimeFromDB出错");
    EXPECT_FALSE(server.LoadGameWorldDB(&results, 0));
    EXPECT_EQ(server.GetGameTime(), 0);
    EXPECT_THAT(results.listError, ElementsAre(Tr(1951)));
    EXPECT_THAT(results.listSavedFlag, IsEmpty());

    game.Step(2);

    EXPECT_THAT(results.listSavedFlag, ElementsAre(5));
    EXPECT_EQ(server.GetGameTime(), 2);
    EXPECT_THAT(Files(), ElementsAre("GameWorld.db", "MD5_" + CMD5Util::MD5(SaveBytes())));
    EXPECT_TRUE(CEncryptHelper::IsEncrypt(SaveBytes()));
    EXPECT_EQ(CEncryptHelper::Decode(SaveBytes(), CEncryptHelper::ENCRYPT_HEAD_DB()), WriteDatabase(WorldAt(2)));
}

TEST_F(SaveServer, AFailureAtAnyFileOperationIsReportedAndLeavesAWholeWorld) {
    std::set<int> survivors;
    // Moves the failure one operation further each round until a save gets through without meeting
    // it, so the number of operations need not be known.
    for (int nOperation = 0;; ++nOperation) {
        SCOPED_TRACE(nOperation);
        ASSERT_TRUE(Save(WorldAt(1)));
        const auto pDisk = FailAt(nOperation);
        const bool bSaved = Save(WorldAt(2));
        EXPECT_NE(bSaved, pDisk->HasFailed());

        game.Restart();
        const auto world = Load();
        // A save that reported success must be the one found. After a reported failure either
        // world will do, as long as it is whole.
        ASSERT_TRUE(world == WorldAt(2) || (world == WorldAt(1) && !bSaved));
        if (bSaved) break;
        survivors.insert(CDBServer::Instance().GetGameTime());
    }
    // Both outcomes have to occur: early failures leave world 1, and late ones leave world 2
    // although the save was reported as failed.
    EXPECT_THAT(survivors, ElementsAre(1, 2));
}

TEST_F(SaveServer, TwoFailedSavesInARowStillLeaveAWholeWorld) {
    constexpr int kOperations = 8;
    for (int nPair = 0; nPair < kOperations * kOperations; ++nPair) {
        ASSERT_TRUE(Save(WorldAt(1)));
        // Runs through all 64 pairs: pair 13 fails the first save at operation 13 / 8 = 1 and the
        // second at 13 % 8 = 5. The second result is not checked, only what can be loaded
        // afterwards.
        FailAt(nPair / kOperations);
        ASSERT_FALSE(Save(WorldAt(2)));
        FailAt(nPair % kOperations);
        Save(WorldAt(3));

        // A working disk again, or a failure not yet used up would hit the load.
        CDBServer::Instance().SetDisk(std::make_shared<CSaveDisk>());
        const auto world = Load();
        ASSERT_TRUE(world == WorldAt(1) || world == WorldAt(2) || world == WorldAt(3)) << nPair;
    }
}

// A full disk has a text of its own, while read-only and forbidden share one. The flag for a
// refusal is cleared by the next save that succeeds.
TEST_F(SaveServer, ASaveThatTheDiskRefusesSaysWhyAndLeavesTheOldWorld) {
    const std::pair<std::shared_ptr<CSaveDisk>, int> kRefusals[] = {
        {std::make_shared<CRefusingDisk<ENOSPC>>(), 9109},
        {std::make_shared<CRefusingDisk<EROFS>>(), 9190},
        {std::make_shared<CRefusingDisk<EACCES>>(), 9190},
    };
    for (const auto& [pDisk, nTextID] : kRefusals) {
        ASSERT_TRUE(Save(WorldAt(1)));
        CDBServer::Instance().SetDisk(pDisk);
        CSaveResults results;

        CDBServer::Instance().SaveGameWorldDB(&results, WorldAt(2), 0);
        CDBServer::Instance().WaitForSave();

        EXPECT_THAT(results.listError, ElementsAre(Tr(nTextID)));
        EXPECT_TRUE(CDBServer::Instance().WasLastSaveRefusedByTheDisk());
        CDBServer::Instance().SetDisk(std::make_shared<CSaveDisk>());
        EXPECT_TRUE(Load() == WorldAt(1));
        ASSERT_TRUE(Save(WorldAt(3)));
        EXPECT_FALSE(CDBServer::Instance().WasLastSaveRefusedByTheDisk());
    }
}

TEST_F(SaveServer, AnImageWithoutItsHeadReplacesNothing) {
    ASSERT_TRUE(Save(WorldAt(1)));
    const auto before = Files();

    // A default world makes an image without a head. It is turned down before any file changes,
    // marker included.
    EXPECT_FALSE(Save({}));
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Load() == WorldAt(1));
}

// Three states in turn: a marker that names no hash, a temporary save cut to 5000 bytes whose hash
// does not match, and a whole one that does. The first two leave world 1 in charge, and the cut
// file stays where it is. The last wins even over a broken main file, and is then moved into its
// place.
TEST_F(SaveServer, TheLoadFinishesAReplacementOnlyWhenTheMarkerNamesTheTemporarySave) {
    const std::string next = Scrambled(WorldAt(2));
    Put("GameWorld.db", Scrambled(WorldAt(1)));
    Put("MD5_", "");
    EXPECT_TRUE(Load() == WorldAt(1));

    fs::remove(CDBServer::GetDBFolderPath() + "MD5_");
    Put("MD5_" + CMD5Util::MD5(next), "");
    Put("Temp_GameWorld.db", next.substr(0, 5000));
    EXPECT_TRUE(Load() == WorldAt(1));
    EXPECT_TRUE(fs::exists(CDBServer::GetDBTempFilePath()));

    Put("GameWorld.db", "half a copy");
    Put("Temp_GameWorld.db", next);
    EXPECT_TRUE(Load() == WorldAt(2));
    EXPECT_FALSE(fs::exists(CDBServer::GetDBTempFilePath()));
}

TEST_F(SaveServer, AFirstSaveStoppedBeforeItsRenameIsTheSaveThatTheLoadFinds) {
    const std::string first = Scrambled(WorldAt(1));
    Put("Temp_GameWorld.db", first.substr(0, 5000));
    Put("MD5_" + CMD5Util::MD5(first), "");
    EXPECT_FALSE(CDBServer::IsDBExist()) << "a temporary save cut short is no save";

    Put("Temp_GameWorld.db", first);
    EXPECT_TRUE(CDBServer::IsDBExist());
    EXPECT_TRUE(Load() == WorldAt(1));
    EXPECT_EQ(SaveBytes(), first);
    EXPECT_FALSE(fs::exists(CDBServer::GetDBTempFilePath()));
}

TEST_F(SaveServer, AFinishedSaveThatTheLoadCouldNotPutInPlaceOutlivesTheNextSave) {
    const std::string older = Scrambled(WorldAt(1)), newer = Scrambled(WorldAt(2));
    Put("GameWorld.db", older);
    Put("Temp_GameWorld.db", newer);
    Put("MD5_" + CMD5Util::MD5(newer), "");
    // The load fails while it puts the newer save in place. The same disk then works for the calls
    // below, since it fails once.
    const auto pDisk = FailAt(3);
    EXPECT_FALSE(Load());
    ASSERT_TRUE(pDisk->HasFailed());

    const auto kept = CDBServer::Instance().KeepSaveAside();
    ASSERT_TRUE(Save(WorldAt(3)));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(engine::ReadFile(*kept) == newer);
    // The older save is kept as well, under the first 8 characters of its own MD5, so the two
    // names do not clash.
    EXPECT_TRUE(Files().contains("Kept_" + CMD5Util::MD5(older).substr(0, 8) + "_GameWorld.db"));
    EXPECT_TRUE(Load() == WorldAt(3));
}

TEST_F(SaveServer, ReadingNeverWritesToAScrambledSave) {
    ASSERT_TRUE(Save(WorldAt(1)));
    // Set back by a day, so that any write during the load or the time query would show in the
    // file time.
    fs::last_write_time(CDBServer::GetDBFilePath(), fs::file_time_type::clock::now() - 24h);
    const sDateTime written = CDBServer::GetFileTime();

    EXPECT_TRUE(Load() == WorldAt(1));
    EXPECT_EQ(CDBServer::Instance().GetGameTime(), 1);
    EXPECT_EQ(CDBServer::GetFileTime(), written);
}

// A save found unscrambled is rewritten by the load. Whichever operation fails, the file must hold
// either the plain bytes or the complete scrambled ones, never a part; the loop ends once a load
// no longer reaches the failure.
TEST_F(SaveServer, APlainSaveIsScrambledWithoutEverBeingAtRisk) {
    const std::string plain = WriteDatabase(WorldAt(1));
    for (int nOperation = 0;; ++nOperation) {
        Put("GameWorld.db", plain);
        const auto pDisk = FailAt(nOperation);
        Load();
        ASSERT_TRUE(SaveBytes() == plain || SaveBytes() == Scrambled(WorldAt(1))) << nOperation;
        if (!pDisk->HasFailed()) break;
    }
    EXPECT_TRUE(CEncryptHelper::IsEncrypt(SaveBytes()));
}

// A file that is not a world is still kept aside before a save may replace it. If that fails, the
// save fails too and the old bytes stay.
TEST_F(SaveServer, NoSaveReplacesOneThatCouldNotBeKeptAside) {
    Put("GameWorld.db", "precious");
    FailAt(1);
    EXPECT_FALSE(CDBServer::Instance().KeepSaveAside());
    FailAt(1);
    EXPECT_FALSE(Save(WorldAt(1)));
    EXPECT_EQ(SaveBytes(), "precious");

    // The disk has had its one failure, so this save can move the old file aside and go through.
    EXPECT_TRUE(Save(WorldAt(1)));
    const std::string szKept = "Kept_" + CMD5Util::MD5("precious").substr(0, 8) + "_GameWorld.db";
    EXPECT_EQ(engine::ReadFile(CDBServer::GetDBFolderPath() + szKept), "precious");
}

// The restart right after the call must not lose world 1. Deleting during a save must win over it:
// the world does not come back after the restart, a second delete finds nothing, and just the
// marker is left.
TEST_F(SaveServer, QuittingWaitsForARunningSaveAndDeletingOutlastsOne) {
    CDBServer::Instance().SaveGameWorldDB(nullptr, WorldAt(1), 0);
    game.Restart();
    EXPECT_TRUE(Load() == WorldAt(1));

    CDBServer::Instance().SaveGameWorldDB(nullptr, WorldAt(2), 0);
    EXPECT_TRUE(CDBServer::Instance().DeleteDB());
    game.Restart();
    EXPECT_FALSE(CDBServer::Instance().DeleteDB());
    EXPECT_FALSE(Load());
    EXPECT_EQ(CDBServer::GetFileTime(), sDateTime{});
    EXPECT_THAT(Files(), ElementsAre(testing::StartsWith("MD5_")));
}

TEST_F(SaveServer, ASaveThatCannotBeDeletedIsReportedAndKept) {
    // A folder in the save's place, with something in it, cannot be removed.
    game.DataFolder().Write("db_1/GameWorld.db/in the way", "");
    ExpectErrorLine("the save could not be deleted");
    EXPECT_FALSE(CDBServer::Instance().DeleteDB());
    EXPECT_TRUE(fs::exists(CDBServer::GetDBFilePath()));
}

// The lower 5 does not pull the number back: the next ID is 41 + 1.
TEST_F(SaveServer, ItemIdsContinueAboveTheHighestSeen) {
    CDBServer::Instance().RecordDBID(41);
    CDBServer::Instance().RecordDBID(5);
    EXPECT_EQ(CDBServer::Instance().GetDBID(), 42u);
}

// Outside a repeatable game the frames go on while the thread writes, and only its flag tells them when it is done.
TEST(SaveThread, HandsItsResultsToTheFramesThatRunBesideIt) {
    const TempFolder dataFolder;
    engine::Engine running({.folders = {dataFolder.Path(), PackedContent()}, .repeatable = false}, RegisterGame);
    CSaveResults results;
    for (int nSave = 0; nSave < 5; ++nSave) {
        // The third save has no head and fails, so flag 2 is missing and one error is counted.
        // Each round waits for the lock to open, as a save begun earlier would be refused.
        CDBServer::Instance().SaveGameWorldDB(&results, nSave == 2 ? sDBGameWorld() : WorldAt(nSave), nSave);
        while (CDBServer::Instance().IsDBLocked()) running.Step();
    }
    EXPECT_THAT(results.listSavedFlag, ElementsAre(0, 1, 3, 4));
    EXPECT_EQ(results.listError.size(), 1u);
}

}  // namespace
