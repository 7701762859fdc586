#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/date_time.h"
#include "core/game_system.h"
#include "engine/scene/component.h"
#include "save/network_handler.h"

class CSaveDisk;
class CSaveFolder;

/// Where the game keeps its files under the data folder that the engine was given.
struct CFilePathUtil {
    /// The user's save folder, ending in "/".
    static std::string GetDBPath(std::int64_t userID);
    /// The folder of downloaded resource updates.
    static std::string GetHotfixResourcesPath();
};

/// The one owner of the player's save. It writes on a background thread and does all else on the main thread, one
/// operation at a time.
class CDBServer final : public engine::Component, public INetworkHandler {
public:
    static constexpr char DBName_GameWorld[] = "GameWorld.db";
    static constexpr char DBMD5_Head[] = "MD5_";
    static constexpr char DBTemp_Head[] = "Temp_";

    /// Made on first use, on a node of its own kept across loads.
    static CDBServer& Instance();

    CDBServer();
    /// Waits for a running save, so that quitting never cuts one short.
    ~CDBServer() override;

    /// The handler hears the result in a later frame, or at once when the save is refused.
    void SaveGameWorldDB(IDBServerHandler* pHandler, sDBGameWorld world, int nFlag);
    /// The handler hears the result before this returns, unless the load is refused as busy.
    bool LoadGameWorldDB(IDBServerHandler* pHandler, int nFlag);
    /// Blocks until no save is running, and reports those that end.
    void WaitForSave();
    /// Copies a save that was not applied out of harm's way. Until that has worked, every save is refused.
    std::optional<std::filesystem::path> KeepSaveAside();

    /// True while a save is running on its thread and has not been reported; every save and load is refused meanwhile.
    bool IsDBLocked() const { return m_pSave != nullptr; }
    /// Whether the last save that ended failed for want of room on the disk, or because its folder cannot be written
    /// to. Its handler was then given the text that tells the player which.
    bool WasLastSaveRefusedByTheDisk() const { return m_bToldWhy; }
    static bool IsDBExist();
    /// Whether there is no save but a temporary one that never became it, which the load keeps aside.
    static bool HasStrayTempSave();
    /// Leaves the marker and the temporary save. False when there was no save.
    bool DeleteDB();
    /// The smallest date when there is no save.
    static sDateTime GetFileTime();
    /// The displayed game time in the save; 0 when there is none to read or the server is busy.
    int GetGameTime() const;
    static std::string GetDBFilePath();
    static std::string GetDBTempFilePath();
    static std::string GetDBFolderPath();

    /// The player's choice to save on coming home, kept in the preferences (not flushed here); on until set.
    static bool IsAutoSaveInHome();
    static void SetAutoSaveInHome(bool bAuto);

    /// The ids by which the save refers to items.
    std::uint64_t GetDBID() { return ++m_DBID; }
    void RecordDBID(std::uint64_t nDBID) { m_DBID = std::max(m_DBID, nDBID); }
    void ResetDBID() { m_DBID = 0; }

    /// Sends the save to the cloud. In a later frame it either fires SaveCloudFinish, or gives back one hold of the
    /// network block and shows an error tip.
    void UploadDBToServer();

    /// The file operations that the saves go through, for a test to make fail; the real disk until replaced.
    void SetDisk(std::shared_ptr<CSaveDisk> pDisk) { m_pDisk = std::move(pDisk); }

private:
    struct sRunningSave;
    class CSaveThread;

    void OnLateFrame() override;
    void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) override;
    void OnHttpRequestFail(int nCommand, std::uint32_t nErrorCode, std::string_view szMsg, std::string_view reqStream,
                           std::string_view resStream) override;
    void OnHttpRequestError(int nCommand, std::string_view szMsg, std::string_view reqStream) override;

    CSaveFolder Folder() const;
    void SaveGameWorldFinish();
    engine::Routine WhenIdle(void (CDBServer::*step)());
    void AskToUpload();
    void SendSave();

    std::uint64_t m_DBID = 0;
    std::shared_ptr<CSaveDisk> m_pDisk;
    std::unique_ptr<sRunningSave> m_pSave;
    bool m_bMustKeepAside = false;
    bool m_bToldWhy = false;
    /// After the running save, so that the thread has finished it before the save goes.
    std::unique_ptr<CSaveThread> m_pThread;
};
