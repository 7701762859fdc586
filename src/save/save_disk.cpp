/*
 * Carries out file operations on the disk and reports their failures by throwing. Write flushes a
 * file's contents but not its name, so a new or renamed file is sure to last only after SyncFolder
 * on its folder.
 */
#include "save/save_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/files.h"

namespace fs = std::filesystem;

namespace {

class COpenFile {
public:
    // A failed open throws here, so the destructor never runs on -1.
    COpenFile(fs::path path, int nFlags)
        : m_path(std::move(path)), m_nFile(open(m_path.c_str(), nFlags | O_CLOEXEC, 0666)) {
        Check(m_nFile >= 0);
    }
    COpenFile(const COpenFile&) = delete;
    ~COpenFile() { close(m_nFile); }

    void Write(std::string_view bytes) const {
        // One call may take only part: of 10 bytes with 4 taken, the last 6 go round again. An
        // interrupted call returns -1, counted as 0 taken, so the same bytes are retried.
        while (!bytes.empty()) {
            const ssize_t nWritten = write(m_nFile, bytes.data(), bytes.size());
            Check(nWritten >= 0 || errno == EINTR);
            bytes.remove_prefix(std::max<ssize_t>(nWritten, 0));
        }
    }
    void Sync() const { Check(fsync(m_nFile) == 0); }

private:
    void Check(bool bSucc) const {
        if (!bSucc) throw std::system_error(errno, std::generic_category(), m_path.string());
    }

    // Declared before m_nFile, whose initializer opens this path.
    fs::path m_path;
    int m_nFile;
};

}  // namespace

void CSaveDisk::CreateFolder(const Path& folder) {
    fs::create_directories(folder);
}

std::vector<std::string> CSaveDisk::ListNames(const Path& folder) {
    std::vector<std::string> listName;
    for (const auto& entry : fs::directory_iterator(folder)) listName.push_back(entry.path().filename());
    // Directory iteration has no set order.
    std::ranges::sort(listName);
    return listName;
}

std::string CSaveDisk::Read(const Path& file) {
    auto bytes = engine::ReadFile(file);
    if (!bytes) throw std::runtime_error(file.string() + " cannot be read");
    return std::move(*bytes);
}

void CSaveDisk::Write(const Path& file, std::string_view bytes) {
    const COpenFile out(file, O_WRONLY | O_CREAT | O_TRUNC);
    out.Write(bytes);
    // An empty file is all in its name, which syncing the folder covers.
    if (!bytes.empty()) out.Sync();
}

void CSaveDisk::Remove(const Path& file) {
    // A file already gone is no error.
    fs::remove(file);
}

void CSaveDisk::Rename(const Path& from, const Path& to) {
    // Replaces an existing target file.
    fs::rename(from, to);
}

void CSaveDisk::SyncFolder(const Path& folder) {
    COpenFile(folder, O_RDONLY | O_DIRECTORY).Sync();
}
