#include <SQLiteCpp/SQLiteCpp.h>

#include "core/game_system.h"
#include "figure.h"
#include "save/db_game_world.h"
#include "save/db_server.h"
#include "save/game_system_data_base.h"
#include "support/game/game_test.h"

namespace {

constexpr int kItems = 10000;
constexpr Sampling kSampling{.turns = 15, .runsPerTurn = 3};

/// A bag of items, each an object of its own in an ordered map.
// TODO: fill a real bag instead, once the material and container systems are there.
class CFullBag final : public IGameSubsystem {
public:
    CFullBag() {
        for (int i = 1; i <= kItems; ++i) {
            (m_dicItem[i] = engine::MakeOwned<sItem>())->row = {std::uint64_t(i), 1000 + i % 200, 1 + i % 50, i % 100};
        }
    }

    void SaveToDB(sDBGameWorld& world) override {
        auto& bag = world.list_Container.emplace_back();
        for (const auto& [nID, pItem] : m_dicItem) world.list_Material.push_back(pItem->row);
        for (const auto& [nID, pItem] : m_dicItem) bag.listDBID.push_back(pItem->row.DBID);
    }

private:
    struct sItem : CGameSystemDataBase {
        DDBContent::sDBNode_Material row;
    };

    std::map<int, engine::Owned<sItem>> m_dicItem;
};

void CreateFullWorld() {
    const auto construct = [](sGameSystems&) -> engine::Owned<IGameSubsystem> { return engine::MakeOwned<CFullBag>(); };
    CGameSystem::SetSystemList({{1, construct}});
    CGameSystem::Instance().Create();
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
    db.exec("BEGIN; CREATE TABLE Material(DBID, ConfigID, Number, Endurance); CREATE TABLE Container(List)");
    SQLite::Statement item(db, "INSERT INTO Material VALUES(?, ?, ?, ?)");
    for (const auto& row : world.list_Material) {
        item.bind(1, static_cast<std::int64_t>(row.DBID));
        item.bind(2, row.nConfigID);
        item.bind(3, row.nNumber);
        item.bind(4, row.nEndurance);
        item.exec();
        item.reset();
    }
    SQLite::Statement bag(db, "INSERT INTO Container VALUES(?)");
    bag.bindNoCopy(1, world.list_Container.front().listDBID.data(), kItems * sizeof(std::uint64_t));
    bag.exec();
    db.exec("COMMIT");
}

double SaveVsSqlite() {
    const Game game;
    CreateFullWorld();
    sDBGameWorld world;
    CFullBag().SaveToDB(world);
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
