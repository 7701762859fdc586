#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

#include "core/client_global.h"
#include "core/game_system.h"
#include "figure.h"
#include "items/containers/container_system.h"
#include "items/materials/material_system.h"
#include "save/db_game_world.h"
#include "save/db_server.h"
#include "support/game/game_test.h"

namespace {

constexpr int kItems = 10000;
constexpr Sampling kSampling{.turns = 15, .runsPerTurn = 3, .timing = Timing::ProcessCpu};
constexpr int kOwner = 1;
/// Weapons and tools: each unit is an item of its own, with a durability of its own.
constexpr int kSingleItems[] = {1001, 1004, 1101, 3001, 3002};

/// Enters the game world and fills the character's Bag with items, each with durability of its own.
void CreateFullWorld() {
    CClientGlobal::Instance().EnterGameWorld();
    constexpr int nKinds = std::size(kSingleItems);
    for (int i = 0; i < nKinds; ++i) {
        const int nUnits = kItems / nKinds + (i < kItems % nKinds ? 1 : 0);
        Containers().AddMaterialToContainer(kOwner, eContainerTypeEnum::Bag, kSingleItems[i], nUnits, false);
    }
    const auto listUID = Containers().GetContainerMaterialList(kOwner, eContainerTypeEnum::Bag);
    if (listUID.size() != kItems) throw std::runtime_error("the bag does not hold every item");
    for (std::size_t i = 0; i < listUID.size(); ++i) {
        CMaterial* pItem = Materials().GetMaterialByUID(listUID[i]);
        pItem->SetEndurance(1 + static_cast<int>(i % 50), false);
    }
}

/// The rows of the items and their containers, as the game saves them.
sDBGameWorld ItemRows() {
    sDBGameWorld world;
    Materials().SaveToDB(world);
    Containers().SaveToDB(world);
    return world;
}

void StartSave() {
    const auto check = [](bool bSucc) {
        if (!bSucc) throw std::runtime_error("the save failed");
    };
    CGameSystem::Instance().SaveToDB(check, false);
}

void WholeSave() {
    StartSave();
    CDBServer::Instance().WaitForSave();
}

/// Syncs a file, or a folder with its names, to the disk.
void Sync(const std::filesystem::path& path, int nFlags) {
    const int nFile = open(path.c_str(), nFlags | O_CLOEXEC, 0666);
    if (nFile < 0 || fsync(nFile) != 0) throw std::runtime_error(path.string() + " cannot be synced");
    close(nFile);
}

/// The same rows as bare SQLite writes them with the durability of a save: built in memory, written to a new file in
/// one write, and synced with the name of that file.
void WriteBare(const std::filesystem::path& file, const sDBGameWorld& world) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    db.exec(
        "BEGIN; CREATE TABLE Material(DBID, ConfigID, Number, Endurance); CREATE TABLE Container(Owner, Type, List)");
    SQLite::Statement item(db, "INSERT INTO Material VALUES(?, ?, ?, ?)");
    for (const auto& row : world.list_Material) {
        item.bind(1, static_cast<std::int64_t>(row.DBID));
        item.bind(2, row.nConfigID);
        item.bind(3, row.nNumber);
        item.bind(4, row.nEndurance);
        item.exec();
        item.reset();
    }
    SQLite::Statement container(db, "INSERT INTO Container VALUES(?, ?, ?)");
    for (const auto& row : world.list_Container) {
        container.bind(1, row.nCustomID);
        container.bind(2, row.eContainerType);
        container.bindNoCopy(3, row.listDBID.data(), static_cast<int>(row.listDBID.size() * sizeof(std::uint64_t)));
        container.exec();
        container.reset();
    }
    db.exec("COMMIT");

    sqlite3_int64 nSize = 0;
    const std::unique_ptr<void, decltype(&sqlite3_free)> pBytes(sqlite3_serialize(db.getHandle(), "main", &nSize, 0),
                                                                &sqlite3_free);
    if (!pBytes) throw std::bad_alloc();
    std::filesystem::remove(file);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(static_cast<const char*>(pBytes.get()), static_cast<std::streamsize>(nSize));
        if (!out.flush()) throw std::runtime_error(file.string() + " cannot be written");
    }
    Sync(file, O_RDONLY);
    Sync(file.parent_path(), O_RDONLY | O_DIRECTORY);
}

double SaveVsSqlite() {
    const Game game;
    CreateFullWorld();
    const sDBGameWorld world = ItemRows();
    return RatioOfMedians({WholeSave}, {[&] { WriteBare(game.DataFolder().Path() / "bare.db", world); }}, kSampling);
}

double SaveStall() {
    const Game game;
    CreateFullWorld();
    std::vector<double> listShare;
    for (int i = 0; i < kSampling.turns * kSampling.runsPerTurn; ++i) {
        const auto start = std::chrono::steady_clock::now();
        StartSave();
        const std::chrono::duration<double> stall = std::chrono::steady_clock::now() - start;
        CDBServer::Instance().WaitForSave();
        listShare.push_back(stall / (std::chrono::steady_clock::now() - start));
    }
    std::ranges::sort(listShare);
    return listShare[listShare.size() / 2];
}

}  // namespace

std::vector<Figure> SavingFigures() {
    return {{"save_vs_sqlite", 1.5, SaveVsSqlite}, {"save_stall", 0.2, SaveStall}};
}
