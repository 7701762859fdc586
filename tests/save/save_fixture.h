/*
 * Gives the save tests worlds to write and a blocking way to save and load them through CDBServer.
 * The server reports to a CSaveResults, which SaveTest makes afresh for each call and turns into a
 * plain return value, while checking that exactly one result came of a save.
 */
#pragma once

#include "save/db_game_world.h"
#include "save/db_server.h"
#include "support/game/game_test.h"

/// A world that is told from others by its game time.
inline sDBGameWorld WorldAt(int nGameTime) {
    sDBGameWorld world;
    // The offset of 7 is added to the seconds as well, so WorldAt(100) stores 107 and 7, and their
    // difference is 100.
    world.pNode_DBData = {.nUserID = 1, .nGameTimeSecond = nGameTime + 7, .nGameTimeOffset = 7};
    world.list_Material = {{.DBID = 1, .nConfigID = 6001, .nNumber = nGameTime}};
    return world;
}

/// Notes the save server's results.
struct CSaveResults : engine::Object, IDBServerHandler {
    void OnDBLoadSucc(const sDBGameWorld& world, int) override { loaded = world; }
    void OnDBLoadError(std::string_view szReason, int nFlag) override { OnDBSaveError(szReason, nFlag); }
    void OnDBSaveSucc(int nFlag) override { listSavedFlag.push_back(nFlag); }
    void OnDBSaveError(std::string_view szReason, int) override { listError.emplace_back(szReason); }

    std::optional<sDBGameWorld> loaded;
    std::vector<int> listSavedFlag;
    std::vector<std::string> listError;
};

class SaveTest : public GameTest {
protected:
    static bool Save(const sDBGameWorld& world) {
        CSaveResults results;
        CDBServer::Instance().SaveGameWorldDB(&results, world, 0);
        // The results are a local that the server reports to, so the save must be over before they
        // are read and destroyed.
        CDBServer::Instance().WaitForSave();
        EXPECT_EQ(results.listSavedFlag.size() + results.listError.size(), 1u);
        return results.listError.empty();
    }
    static std::optional<sDBGameWorld> Load() {
        CSaveResults results;
        const bool bLoaded = CDBServer::Instance().LoadGameWorldDB(&results, 0);
        EXPECT_EQ(results.listError.size(), bLoaded ? 0u : 1u);
        return results.loaded;
    }
    static std::string SaveBytes() { return engine::ReadFile(CDBServer::GetDBFilePath()).value(); }
    static std::set<std::string> Files() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(CDBServer::GetDBFolderPath())) {
            names.insert(entry.path().filename());
        }
        return names;
    }
};
