#include "save/save_folder.h"

#include <algorithm>

#include "core/encrypt_helper.h"
#include "core/md5_util.h"
#include "engine/base/log.h"
#include "save/db_server.h"
#include "save/db_tables.h"

namespace fs = std::filesystem;

namespace {

constexpr char kScratchName[] = "Scratch";
/// Enough of the digest to tell the saves that were kept aside apart.
constexpr std::size_t kKeptDigits = 8;

}  // namespace

CSaveFolder::CSaveFolder(fs::path folder, std::string szKey, std::shared_ptr<CSaveDisk> pDisk)
    : m_folder(std::move(folder)),
      m_save(m_folder / CDBServer::DBName_GameWorld),
      m_temp(m_folder / fmt::format("{}{}", CDBServer::DBTemp_Head, CDBServer::DBName_GameWorld)),
      m_szKey(std::move(szKey)),
      m_pDisk(std::move(pDisk)) {}

void CSaveFolder::Write(const sDBGameWorld& world) const {
    const std::string bytes = CEncryptHelper::Encrypt(WriteDatabase(world), m_szKey);
    m_pDisk->CreateFolder(m_folder);
    m_pDisk->Remove(m_temp);
    m_pDisk->Write(m_temp, bytes);
    if (m_pDisk->Read(m_temp) != bytes) throw std::runtime_error(m_temp.string() + " does not read back as written");

    // The old marker is renamed rather than removed and made anew: one step, and no new file for the disk to find room
    // for on every save.
    const fs::path marker = m_folder / (CDBServer::DBMD5_Head + CMD5Util::MD5(bytes));
    if (const auto szMarker = FindMarker()) {
        m_pDisk->Rename(m_folder / *szMarker, marker);
    } else {
        m_pDisk->Write(marker, {});
    }
    m_pDisk->Rename(m_temp, m_save);
    m_pDisk->SyncFolder(m_folder);
}

sDBGameWorld CSaveFolder::Read(std::int64_t nUserID) const {
    FinishInterruptedSave();
    const std::string bytes = m_pDisk->Read(m_save);
    sDBGameWorld world = ReadDatabase(CEncryptHelper::Decode(bytes, m_szKey));
    if (CEncryptHelper::IsEncrypt(bytes) || !world.pNode_DBData || world.pNode_DBData->nUserID != nUserID) return world;

    try {
        Replace(m_save, CEncryptHelper::Encrypt(bytes, m_szKey));
    } catch (const std::exception& error) {
        engine::LogWarning("the save stays unscrambled: {}", error.what());
    }
    return world;
}

int CSaveFolder::ReadGameTime() const {
    const auto pHead = ReadDatabaseHead(CEncryptHelper::Decode(m_pDisk->Read(m_save), m_szKey));
    return pHead ? static_cast<int>(std::int64_t{pHead->nGameTimeSecond} - pHead->nGameTimeOffset) : 0;
}

// A temporary save that does not read whole is a save stopped while it was written, and holds nothing to keep.
bool CSaveFolder::HasStrayTempSave() const {
    try {
        return !Exists(m_save) && Exists(m_temp) && FindMarker() && !WholeTempDigest() && ReadsAsASave(m_temp);
    } catch (const std::exception&) {
        return false;
    }
}

// The first save of a folder makes its marker only once the temporary save is written in full; one stopped between
// the two leaves a whole world that nothing names.
bool CSaveFolder::IsFirstSaveWithoutMarker() const {
    return !FindMarker() && !Exists(m_save) && Exists(m_temp) && ReadsAsASave(m_temp);
}

bool CSaveFolder::ReadsAsASave(const fs::path& file) const {
    try {
        return ReadDatabase(CEncryptHelper::Decode(m_pDisk->Read(file), m_szKey)).pNode_DBData.has_value();
    } catch (const std::exception&) {
        return false;
    }
}

bool CSaveFolder::Exists(const fs::path& file) const {
    const std::vector<std::string> names = m_pDisk->ListNames(m_folder);
    return std::find(names.begin(), names.end(), file.filename().string()) != names.end();
}

bool CSaveFolder::HasUnfinishedSave() const {
    try {
        const auto szWanted = WholeTempDigest();
        if (!szWanted) return IsFirstSaveWithoutMarker();
        return DigestOf(m_save) != *szWanted;
    } catch (const std::exception&) {
        return false;
    }
}

// When the load could not put a finished save in its place, that save holds the newest world, and the next save would
// delete it: it is kept as well, and is the one the player is pointed to.
// A save that cannot be read at all, such as a folder in its place, holds nothing to keep once the newer world is safe.
fs::path CSaveFolder::KeepAside() const {
    const std::optional<fs::path> newest =
        WholeTempDigest() ? std::optional(KeepCopy(m_pDisk->Read(m_temp))) : std::nullopt;
    std::string bytes;
    try {
        bytes = m_pDisk->Read(m_save);
    } catch (const std::exception&) {
        if (newest) return *newest;
        if (HasStrayTempSave()) return KeepCopy(m_pDisk->Read(m_temp));
        throw;
    }
    const fs::path copy = KeepCopy(bytes);
    return newest.value_or(copy);
}

fs::path CSaveFolder::KeepCopy(std::string_view bytes) const {
    const std::string szDigest = CMD5Util::MD5(bytes).substr(0, kKeptDigits);
    fs::path copy = m_folder / fmt::format("Kept_{}_{}", szDigest, CDBServer::DBName_GameWorld);
    Replace(copy, bytes);
    return copy;
}

std::optional<std::string> CSaveFolder::FindMarker() const {
    for (std::string& szName : m_pDisk->ListNames(m_folder)) {
        if (szName.starts_with(CDBServer::DBMD5_Head)) return std::move(szName);
    }
    return std::nullopt;
}

std::string CSaveFolder::DigestOf(const fs::path& file) const {
    try {
        return CMD5Util::MD5(m_pDisk->Read(file));
    } catch (const std::runtime_error&) {
        return {};
    }
}

std::optional<std::string> CSaveFolder::WholeTempDigest() const {
    const auto szMarker = FindMarker();
    if (!szMarker) return std::nullopt;
    std::string szWanted = szMarker->substr(std::string_view(CDBServer::DBMD5_Head).size());
    if (szWanted.empty() || DigestOf(m_temp) != szWanted) return std::nullopt;
    return szWanted;
}

void CSaveFolder::FinishInterruptedSave() const {
    if (const auto szWanted = WholeTempDigest()) {
        if (DigestOf(m_save) == *szWanted) return;
    } else if (IsFirstSaveWithoutMarker()) {
        m_pDisk->Write(m_folder / (CDBServer::DBMD5_Head + CMD5Util::MD5(m_pDisk->Read(m_temp))), {});
    } else {
        return;
    }
    m_pDisk->Rename(m_temp, m_save);
    m_pDisk->SyncFolder(m_folder);
}

void CSaveFolder::Replace(const fs::path& file, std::string_view bytes) const {
    m_pDisk->Write(m_folder / kScratchName, bytes);
    m_pDisk->Rename(m_folder / kScratchName, file);
    m_pDisk->SyncFolder(m_folder);
}
