#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

bool FolderLock::TryHold(const std::filesystem::path& folder) {
    Release();
    const std::filesystem::path path = folder / kFileName;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) throw std::system_error(errno, std::generic_category(), path.string());
    // An open file description of its own: a second hold in this process is refused as another process's would be.
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        if (error == EWOULDBLOCK) return false;
        throw std::system_error(error, std::generic_category(), path.string());
    }
    file_ = file;
    return true;
}

void FolderLock::Release() {
    if (file_ < 0) return;
    close(file_);
    file_ = -1;
}

}  // namespace engine
