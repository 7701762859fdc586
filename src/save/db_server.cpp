#include "save/db_server.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/encrypt_helper.h"
#include "core/game_config.h"
#include "core/kept_component.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "online/account_mgr.h"
#include "save/save_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTextSaveBusy = 1951;
constexpr int kTextSaveNoRoom = 9109;
constexpr int kTextSaveFolderLocked = 9190;

bool IsOutOfRoom(const std::error_code& code) {
    return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

/// The folder or its files refuse to be written: read-only, or not the player's to change.
bool IsRefusedToWrite(const std::error_code& code) {
    return code == std::errc::read_only_file_system || code == std::errc::permission_denied ||
           code == std::errc::operation_not_permitted;
}

/// Joined as paths are, so that a data folder given with a separator at its end makes no doubled one.
std::string InDataFolder(std::string_view szName) {
    return engine::ReplaceAll((engine::DataFolder() / szName).lexically_normal().generic_string(), "\\", "/");
}

}  // namespace

std::string CFilePathUtil::GetDBPath(std::int64_t userID) {
    return InDataFolder(fmt::format("db_{}/", userID));
}

std::string CFilePathUtil::GetHotfixResourcesPath() {
    return InDataFolder("GameResources");
}

/// A save from its start until its result is reported. The thread owns the image and writes only the last three values.
struct CDBServer::sRunningSave {
    void SaveInThread(const CSaveFolder& folder, const sDBGameWorld& world) {
        try {
            folder.Write(world);
            m_bSaveResult = true;
        } catch (const std::system_error& error) {
            m_szSaveRetMsg = error.what();
            m_bOutOfRoom = IsOutOfRoom(error.code());
            m_bRefused = IsRefusedToWrite(error.code());
        } catch (const std::exception& error) {
            m_szSaveRetMsg = error.what();
        }
        m_bSaveFinish.store(true, std::memory_order_release);
    }

    engine::Ref<IDBServerHandler> m_pCallback;
    int m_WorldFlag = 0;
    std::int64_t m_nStartFrame = 0;
    bool m_bSaveResult = false;
    std::string m_szSaveRetMsg;
    /// The disk had no room for it.
    bool m_bOutOfRoom = false;
    /// The folder cannot be written to.
    bool m_bRefused = false;
    std::atomic<bool> m_bSaveFinish = false;
};

/// The thread that writes the saves, one at a time. It is kept from one save to the next: a thread of its own for each
/// save would start on cold memory, and take half as long again as the writing itself.
class CDBServer::CSaveThread {
public:
    CSaveThread() : m_thread([this](const std::stop_token& stop) { Serve(stop); }) {}
    /// Finishes the save in hand.
    ~CSaveThread() {
        m_thread.request_stop();
        m_wake.notify_all();
    }

    void Start(std::function<void()> job) {
        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [&] { return !m_job; });
        m_job = std::move(job);
        m_wake.notify_all();
    }
    /// Blocks until the save in hand, if any, has ended and let go of all that it was given.
    void Wait() {
        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [&] { return !m_job; });
    }

private:
    void Serve(const std::stop_token& stop) {
        std::unique_lock lock(m_lock);
        while (m_wake.wait(lock, stop, [&] { return m_job != nullptr; })) {
            std::function<void()> job = m_job;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            m_job = nullptr;
            m_wake.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable_any m_wake;
    /// The save in hand, empty while the thread waits.
    std::function<void()> m_job;
    /// Last, so that it is joined before the rest goes.
    std::jthread m_thread;
};

CDBServer& CDBServer::Instance() {
    return KeptComponent<CDBServer>("DBServer");
}

CDBServer::CDBServer() : m_pDisk(std::make_shared<CSaveDisk>()) {}

CDBServer::~CDBServer() = default;

CSaveFolder CDBServer::Folder() const {
    return {GetDBFolderPath(), CEncryptHelper::ENCRYPT_HEAD_DB(), m_pDisk};
}

void CDBServer::SaveGameWorldDB(IDBServerHandler* pHandler, sDBGameWorld world, int nFlag) {
    if (IsDBLocked() || (m_bMustKeepAside && IsDBExist() && !KeepSaveAside())) {
        m_bToldWhy = false;
        if (pHandler) pHandler->OnDBSaveError(Tr(IsDBLocked() ? kTextSaveBusy : Texts::kSaveNotKept), nFlag);
        return;
    }
    m_bMustKeepAside = false;
    auto pSave = std::make_unique<sRunningSave>(pHandler, nFlag, engine::Time::Frame());
    if (!m_pThread) m_pThread = std::make_unique<CSaveThread>();
    // The thread lets go of the image before the save counts as ended.
    m_pThread->Start(
        [pRunning = pSave.get(), folder = Folder(), pWorld = std::make_shared<sDBGameWorld>(std::move(world))] {
            pRunning->SaveInThread(folder, *pWorld);
        });
    m_pSave = std::move(pSave);
}

void CDBServer::OnLateFrame() {
    if (!m_pSave) return;
    const bool bDue = engine::Engine::IsRepeatable() ? engine::Time::Frame() > m_pSave->m_nStartFrame
                                                     : m_pSave->m_bSaveFinish.load(std::memory_order_acquire);
    if (bDue) SaveGameWorldFinish();
}

void CDBServer::WaitForSave() {
    while (m_pSave) SaveGameWorldFinish();
}

// The server is idle before the handler hears, because the handler may start the next operation.
void CDBServer::SaveGameWorldFinish() {
    const auto pSave = std::move(m_pSave);
    m_pThread->Wait();
    m_bToldWhy = pSave->m_bOutOfRoom || pSave->m_bRefused;
    if (pSave->m_bOutOfRoom) engine::LogWarning("the save found no room on the disk: {}", pSave->m_szSaveRetMsg);
    if (pSave->m_bRefused) engine::LogWarning("the save folder cannot be written to: {}", pSave->m_szSaveRetMsg);
    if (!pSave->m_pCallback) return;
    if (pSave->m_bSaveResult) {
        pSave->m_pCallback->OnDBSaveSucc(pSave->m_WorldFlag);
    } else {
        const std::string szWhy = pSave->m_bOutOfRoom ? Tr(kTextSaveNoRoom)
                                  : pSave->m_bRefused ? Tr(kTextSaveFolderLocked)
                                                      : pSave->m_szSaveRetMsg;
        pSave->m_pCallback->OnDBSaveError(szWhy, pSave->m_WorldFlag);
    }
}

bool CDBServer::LoadGameWorldDB(IDBServerHandler* pHandler, int nFlag) {
    if (IsDBLocked()) {
        engine::LogError("CDBServer LoadGameWorldDB出错，DB已经被占用");
        return false;
    }
    sDBGameWorld world;
    try {
        if (!IsDBExist()) throw std::runtime_error("db == null");
        world = Folder().Read(CAccountMgr::Instance().GetUserID());
    } catch (const std::exception& error) {
        if (pHandler) pHandler->OnDBLoadError(error.what(), nFlag);
        return false;
    }
    if (pHandler) pHandler->OnDBLoadSucc(world, nFlag);
    return true;
}

std::optional<fs::path> CDBServer::KeepSaveAside() {
    try {
        fs::path copy = Folder().KeepAside();
        m_bMustKeepAside = false;
        return copy;
    } catch (const std::exception& error) {
        engine::LogWarning("the save could not be kept aside: {}", error.what());
        m_bMustKeepAside = true;
        return std::nullopt;
    }
}

int CDBServer::GetGameTime() const {
    if (!IsDBExist()) return 0;
    if (IsDBLocked()) {
        engine::LogError("CDBServer GetGameTimeFromDB出错，DB已经被占用");
        return 0;
    }
    try {
        return Folder().ReadGameTime();
    } catch (const std::exception&) {
        return 0;
    }
}

// A save that was stopped between its marker and its rename still counts: it holds the newest world, which the load
// puts in place, and a new game would delete it with its first save.
bool CDBServer::IsDBExist() {
    std::error_code error;
    if (fs::exists(GetDBFilePath(), error)) return true;
    return CSaveFolder(GetDBFolderPath(), CEncryptHelper::ENCRYPT_HEAD_DB(), std::make_shared<CSaveDisk>())
        .HasUnfinishedSave();
}

bool CDBServer::HasStrayTempSave() {
    return CSaveFolder(GetDBFolderPath(), CEncryptHelper::ENCRYPT_HEAD_DB(), std::make_shared<CSaveDisk>())
        .HasStrayTempSave();
}

bool CDBServer::DeleteDB() {
    // A save that ended later would bring the file back.
    WaitForSave();
    std::error_code error;
    const bool bRemoved = fs::remove(GetDBFilePath(), error);
    if (error) engine::LogError("the save could not be deleted: {}", error.message());
    return bRemoved && !error;
}

sDateTime CDBServer::GetFileTime() {
    std::error_code error;
    const auto written = fs::last_write_time(GetDBFilePath(), error);
    if (error) return {};
    const std::chrono::duration<double> since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return sDateTime::FromCalendar(since1970.count());
}

std::string CDBServer::GetDBFilePath() {
    return GetDBFolderPath() + DBName_GameWorld;
}

std::string CDBServer::GetDBTempFilePath() {
    return GetDBFolderPath() + DBTemp_Head + DBName_GameWorld;
}

std::string CDBServer::GetDBFolderPath() {
    return CFilePathUtil::GetDBPath(CAccountMgr::Instance().GetUserID());
}

bool CDBServer::IsAutoSaveInHome() {
    return engine::Preferences::Shared().GetInt(DPlayerPrefs::SAVE_AUTO_HOME, 1) == 1;
}

void CDBServer::SetAutoSaveInHome(bool bAuto) {
    engine::Preferences::Shared().SetInt(DPlayerPrefs::SAVE_AUTO_HOME, bAuto ? 1 : 0);
}
