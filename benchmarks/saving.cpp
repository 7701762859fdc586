#include <SQLiteCpp/SQLiteCpp.h>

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
constexpr Sampling kSampling{.turns = 15, .runsPerTurn = 3};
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

/// One transaction into a new file, which SQLite syncs as it commits.
void WriteBare(const std::filesystem::path& file, const sDBGameWorld& world) {
    std::filesystem::remove(file);
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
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
    return {{"save_vs_sqlite", 2, SaveVsSqlite}, {"save_stall", 0.2, SaveStall}};
}
